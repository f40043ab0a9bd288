// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

class Dialogs;

// The arguments that make the program folder's pdftotext write the PDF's
// text into the given text file: <folder>/pdftotext <pdf> <text file>. A
// relative PDF path that starts with a dash is given as "./-..." so the tool
// does not take it for an option.
QStringList PdfTextArguments(const QString& programFolder, const QString& pdfPath,
                             const QString& textPath);

// What came out of a document.
struct PdfText {
    QString text;          // "" when the document holds no text (only pictures)
    QString problem;       // why it could not be read; "" when it could
    bool stopped = false;  // the program is stopping: nothing was read
    bool ok() const { return problem.isEmpty() && !stopped; }
};

// Why pdftotext failed on the document, from its exit code and what it wrote
// to standard error: a password, a file that is not a PDF, a text file it
// could not write, or its own last words.
QString PdfToTextProblem(const QString& pdfPath, int exitCode, const QByteArray& errorOutput);

// The text of a PDF document, extracted by pdftotext into a private
// temporary folder that is removed afterwards; nothing is written beside the
// PDF. Anything but a regular file is refused before the tool runs, so a
// pipe cannot hold the program up; a missing or broken tool is named. An
// unexpected failure (no temporary folder) is reported through the dialogs
// and gives a problem too.
PdfText ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath);

}  // namespace orv
