// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/ToolJob.h"
#include "document/PdfInfo.h"

namespace orv {

class Dialogs;

// The arguments that make the program folder's pdftotext write the PDF's
// text into the given text file: <folder>/pdftotext <pdf> <text file>, or,
// with a first page, -f <first> [-l <last>] before them (a last page of 0
// reads to the end). A relative PDF path that starts with a dash is given as
// "./-..." so the tool does not take it for an option.
QStringList PdfTextArguments(const QString& programFolder, const QString& pdfPath,
                             const QString& textPath, int firstPage = 0, int lastPage = 0);

// What came out of a document.
struct PdfText {
    QString document;  // the PDF's path
    QString text;      // "" when the document holds no text (only pictures)
    QString problem;   // why it could not be read; "" when it could
    int pages = 0;     // as pdfinfo counted them; 0 when it could not
    // Title, author and pages as the job's pdfinfo run gave them (the title
    // from the file's name where the document names none); nothing when
    // pdfinfo did not run.
    std::optional<PdfInfo> info;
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
// ends its tools and removes their files without a word.
//
// The first pages come out on their own, at once, while pdfinfo counts the
// pages; the rest is read in ranges of pages by several pdftotext processes
// at once (one per core). pagesCame() brings the text of each range as soon
// as it and every range before it are out, so a long book can be shown and
// read from its first page on; joined, those texts are the text one
// pdftotext run over the whole document gives. A failure of any range is
// the failure of the document.
class PdfTextJob : public QObject {
    Q_OBJECT

public:
    PdfTextJob(Dialogs& dialogs, const QString& programFolder, QObject* parent = nullptr);
    ~PdfTextJob() override;

    void start(const QString& pdfPath);
    // At most this many pdftotext processes at once; one per core unless set.
    void setProcesses(int count);
    void stop();
    bool running() const;
    // The document whose text is being taken out; "" when none is.
    QString document() const;

signals:
    // The text of the document's next pages, in page order.
    void pagesCame(const QString& text);
    void finished(const orv::PdfText& text);

private:
    struct Extraction;
    struct Range;
    void launch(Range& range);
    void rangeEnded(Range& range, const ToolRun& run);
    void counted(const ToolRun& run);
    void fill();
    void pass();
    void fail(const QString& problem);
    void end();

    Dialogs& dialogs_;
    QString programFolder_;
    int processes_ = 0;
    std::unique_ptr<Extraction> extraction_;
};

}  // namespace orv
