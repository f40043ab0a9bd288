// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/ToolJob.h"
#include "document/Chapters.h"
#include "document/DocumentKind.h"
#include "document/PandocJob.h"
#include "document/PandocText.h"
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
    QString document;  // the document's path
    // What the document was read as: a PDF, or a kind pandoc reads, or text.
    DocumentKind kind = DocumentKind::Pdf;
    // "" when the document holds no text (only pictures, or an empty file).
    // For the kinds pandoc reads, the text as PandocBook gives it, footnotes
    // at their chapters' ends; for a text file, its content as
    // ReadTextFile decodes it.
    QString text;
    QString problem;  // why it could not be read; "" when it could
    int pages = 0;    // as pdfinfo counted them; 0 when it could not, or no PDF
    // Title, author and pages as the job's pdfinfo run gave them, or as
    // pandoc found them (pages 0); the title from the file's name where the
    // document names none. Nothing when pdfinfo did not run.
    std::optional<PdfInfo> info;
    // The chapters of a document that is no PDF (its headings of level 1
    // and 2, page 0, placed in `text`; none for a text file). Nothing for a
    // PDF, whose chapters come from its outline.
    std::optional<QVector<Chapter>> chapters;
    bool stopped = false;  // the program is stopping: nothing was read
    // What the user should know besides: a tool that failed on the way
    // without failing the text (pdfinfo: the title comes from the name).
    QStringList notes;
    bool ok() const { return problem.isEmpty() && !stopped; }
};

// What came out of pandoc's reading of a document of the kind, as the text
// of any other document comes: the title from the file's name where the
// document names none.
PdfText TextFromPandoc(const PandocOutcome& outcome, DocumentKind kind);

// Why pdftotext failed on the document, from its exit code and what it wrote
// to standard error: a password, a file that is not a PDF, a text file it
// could not write, or its own last words.
QString PdfToTextProblem(const QString& pdfPath, int exitCode, const QByteArray& errorOutput);

// The text of a document, whatever its kind (KindToReadAs tells), as a job
// beside the event loop:
// - a PDF is extracted by pdftotext into a private temporary folder that is
//   removed afterwards; nothing is written beside the PDF. A file named
//   ".pdf" that is no other kind of document by its content goes to
//   pdftotext too, which says what is wrong with it;
// - EPUB, DOCX, ODT, HTML, Markdown and RTF documents are read by a
//   PandocJob, and stopped when they take longer or more memory than
//   setLimits() allows; without pandoc they are refused with a problem that
//   says so;
// - text is read as ReadTextFile reads it;
// - anything else is refused with a problem that says what it is not.
// Anything but a regular file is refused before a tool runs, so a pipe
// cannot hold the program up; a missing or broken tool is named.
//
// start() returns at once and finished() brings the text, from the event
// loop, also for a document refused before the tool ran. A statement of its
// work that fails unexpectedly (no temporary folder) is signalled by
// stepFailed() at once, and the document then fails with a problem too. A
// new start() or stop() ends the extraction under way, which then finishes
// as stopped; destroying the job ends its tools and removes their files
// without a word.
//
// The first pages come out on their own, at once, while pdfinfo counts the
// pages; the rest is read in ranges of pages by several pdftotext processes
// at once (one per core). pagesCame() brings the text of each range as soon
// as it and every range before it are out, so a long book can be shown and
// read from its first page on; joined, those texts are the text one
// pdftotext run over the whole document gives. A failure of any range is
// the failure of the document.
//
// Every pdftotext and pdfinfo run ends at its time limit (ToolLimits.h): a
// range past it fails the document; pdfinfo past it, or failing, leaves the
// pages uncounted, the title from the file name, and a note that says so.
//
// A kind pandoc reads comes as PandocJob gives it, an EPUB part by part,
// each part in pieces of its lines, one pagesCame() a turn of the event
// loop; a text file's text comes whole, just before finished().
class PdfTextJob : public QObject {
    Q_OBJECT

public:
    explicit PdfTextJob(const QString& programFolder, QObject* parent = nullptr);
    ~PdfTextJob() override;

    // Reads the document as KindToReadAs tells.
    void start(const QString& pdfPath);
    // Reads the document as the kind given (the caller's KindToReadAs).
    void start(const QString& pdfPath, DocumentKind kind);
    // At most this many pdftotext processes at once; one per core unless set.
    void setProcesses(int count);
    // The time and memory pandoc may take over each document from the next
    // start() on (kPandocTimeLimitMs and kPandocMemoryLimitMb unless set;
    // at least kPandocLeastMemoryMb).
    void setLimits(int milliseconds, int megabytes);
    // poppler's tools' time limits (ToolLimits.h) are multiplied by this.
    void setToolTimeScale(double scale) { toolTimeScale_ = scale; }
    void stop();
    bool running() const;
    // The document whose text is being taken out; "" when none is.
    QString document() const;

signals:
    // The text of the document's next pages, in page order.
    void pagesCame(const QString& text);
    void finished(const orv::PdfText& text);
    void stepFailed(const orv::StepFailure& failure);

private:
    struct Extraction;
    struct Range;
    void launch(Range& range);
    void rangeEnded(Range& range, const ToolRun& run);
    void counted(const ToolRun& run);
    void pandocEnded(const PandocOutcome& outcome);
    void fill();
    void pass();
    void fail(const QString& problem);
    void end();
    Statements steps();

    QString programFolder_;
    int processes_ = 0;
    int limitMs_ = kPandocTimeLimitMs;
    int limitMb_ = kPandocMemoryLimitMb;
    double toolTimeScale_ = 1.0;
    PandocJob* pandoc_ = nullptr;  // the kinds pandoc reads, for the callers not on BookLoader
    std::unique_ptr<Extraction> extraction_;
};

}  // namespace orv
