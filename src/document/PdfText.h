// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/ToolJob.h"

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
    QString document;      // the PDF's path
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

// The same extraction as a job beside the event loop: start() returns at
// once and finished() brings the text, from the event loop, also for a
// document refused before the tool ran. A new start() or stop() ends the
// extraction under way, which then finishes as stopped; destroying the job
// ends its tool and removes its files without a word.
class PdfTextJob : public QObject {
    Q_OBJECT

public:
    PdfTextJob(Dialogs& dialogs, const QString& programFolder, QObject* parent = nullptr);
    ~PdfTextJob() override;

    void start(const QString& pdfPath);
    void stop();
    bool running() const;
    // The document whose text is being taken out; "" when none is.
    QString document() const;

signals:
    void finished(const orv::PdfText& text);

private:
    struct Extraction;
    void end();

    Dialogs& dialogs_;
    QString programFolder_;
    // Declared before the tool: the tool goes first, ending its process
    // before the folder it writes into is removed.
    std::unique_ptr<Extraction> extraction_;
    ToolJob tool_;
};

}  // namespace orv
