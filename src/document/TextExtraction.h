// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of PdfTextJob: which tool reads a document, the checks and the
// folder before pdftotext runs, and taking its text afterwards.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/ProcessRunner.h"
#include "document/DocumentKind.h"
#include "document/PandocText.h"
#include "document/PdfText.h"

namespace orv {

// The tools a document of the kind is read with, as (name, role) pairs:
// pdftotext for a PDF, pandoc for the kinds it reads, none for text.
QList<std::pair<QString, QString>> ToolsToRead(DocumentKind kind);

// How a document's text is taken out: PandocJob reads the kinds pandoc
// reads.
enum class Route { PdfToText, Pandoc, Text };

// One extraction's state from its start to its end.
struct Extraction {
    QString pdfPath;
    Route route = Route::PdfToText;
    std::unique_ptr<ScratchFolder> folder;
    PdfText result;
};

// pdftotext writes a form feed after every page; a document of pictures
// gives nothing else.
bool HoldsNoText(const QString& text);

// As PdfToTextProblem, and for a run that ran out of time, says so.
QString PdfToTextRunProblem(const QString& pdfPath, const ToolRun& run, int limitMs);

// Checks the document, read as `kind` (KindToReadAs; no kind pandoc
// reads), and its tool, and makes the folder the text goes to; false, with
// the problem in the result, when no tool is to run. A text file needs no
// tool and no folder.
bool Prepare(Statements& s, const QString& programFolder, DocumentKind kind, Extraction& e);

// The text of a text file, as the window reads one; an empty file holds no
// text.
void ReadPlainText(Statements& s, Extraction& e);

// Reads the text the tool wrote into textPath and removes the file; false,
// with the problem given, when there is none to read.
bool TakeText(Statements& s, const QString& pdfPath, const QString& textPath, QString& text,
              QString& problem);

}  // namespace orv
