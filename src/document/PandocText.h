// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "core/ProcessRunner.h"
#include "document/DocumentKind.h"

namespace orv {

// How long pandoc may take over one document, and how much memory it may
// use: a hostile or enormous document must not hold the program up or take
// the machine's memory. A book of a few thousand pages takes pandoc
// seconds and a few hundred megabytes; these leave it ample room.
inline constexpr int kPandocTimeLimitMs = 120 * 1000;
inline constexpr int kPandocMemoryLimitMb = 1024;
// pandoc's runtime refuses a heap limit below its own allocation area.
inline constexpr int kPandocLeastMemoryMb = 16;

// pandoc as the program folder names it, and what it is for there.
inline constexpr char kPandocTool[] = "pandoc";
inline constexpr char kPandocRole[] = QT_TRANSLATE_NOOP("Orvalen", "the document reader");

// pandoc's reader for a kind it reads ("epub", "docx", ...); nullptr for
// the kinds it does not read (PDF, text).
const char* PandocReader(DocumentKind kind);

// The arguments that make the program folder's pandoc write the document's
// content as JSON into jsonPath, within the memory limit and without
// reaching for any file but the document (--sandbox):
// <folder>/pandoc +RTS -M<megabytes>m -RTS --sandbox -f <reader> -t json
// -o <json> <document>, the reader being epub, docx, odt, html, markdown or
// rtf. A relative path that starts with "-" or "+" is given as "./..." so
// neither pandoc nor its runtime takes it for an option.
QStringList PandocArguments(const QString& programFolder, const QString& path, DocumentKind kind,
                            const QString& jsonPath, int megabytes = kPandocMemoryLimitMb);

// Why pandoc failed on the document, from how its run ended: more memory
// than the limit, a document that is damaged or not of its kind, a signal,
// or its own last words.
QString PandocProblem(const QString& path, DocumentKind kind, const ToolRun& run,
                      int megabytes = kPandocMemoryLimitMb);

}  // namespace orv
