// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

struct ToolRun;

// What a document says about itself.
struct PdfInfo {
    QString title;   // "" when it names none
    QString author;  // "" when it names none
    int pages = 0;   // 0 when pdfinfo did not tell
};

// The title and author that pdfinfo -enc UTF-8 printed ("Title:   ..."
// lines), trimmed; "" for a field it left out or left empty. A value that
// runs over several lines is joined with spaces.
PdfInfo ParsePdfInfo(const QByteArray& pdfinfoOutput);

// <folder>/pdfinfo -enc UTF-8 <pdf>. A relative PDF path that starts with a
// dash is given as "./-..." so the tool does not take it for an option.
QStringList PdfInfoArguments(const QString& programFolder, const QString& pdfPath);

// The title a document gets when it names none: its file name without the
// extension, bytes that are not UTF-8 read as Latin-1.
QString TitleFromFileName(const QString& pdfPath);

// The document's title and author from a run of PdfInfoArguments, within
// PdfInfoLimitMs(): whether pdfinfo is to run at all (it is in the program
// folder and the document is a regular file), and the information from its
// run. When the document names no title, or pdfinfo did not run (run is
// null) or failed (a password, a damaged file), the title comes from the
// file name; without a run there is no author.
bool CanReadPdfInfo(const QString& programFolder, const QString& pdfPath);
PdfInfo PdfInfoFromRun(const QString& pdfPath, const ToolRun* run);
// What the user is told of a pdfinfo run that failed (its limit ran out, it
// crashed): the tags come from the file name. "" for a run that ended well.
QString PdfInfoProblem(const QString& pdfPath, const ToolRun& run, double timeScale = 1.0);

}  // namespace orv
