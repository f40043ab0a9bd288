// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

#include "core/Failure.h"
#include "document/Chapters.h"
#include "document/DocumentKind.h"
#include "document/PandocBook.h"
#include "document/PandocText.h"

namespace orv {

// How reading a document through pandoc ended.
struct PandocOutcome {
    QString path;                    // the document, as given to start()
    std::optional<PandocBook> book;  // the whole book, when it was read
    QString problem;                 // why it could not be read
    bool stopped = false;            // stop() ended it: nothing to say
    // A failure of the program's own (no temporary folder) for the window to
    // show as its box; the problem says it too.
    std::optional<StepFailure> unexpected;
    bool ok() const { return book.has_value(); }
};

// Reads a document of a kind pandoc reads (EPUB, DOCX, ODT, HTML, Markdown,
// RTF) as a job beside the event loop: start() returns at once, and the
// job tells by signals only.
//
// An EPUB is read in parts of its spine, a short first part and then
// larger ones, by several pandoc runs at once (one per core): partCame()
// brings each part's text as soon as it and every part before it are read,
// so the start of a long book is there at once. Joined, the parts are the
// text one pandoc run over the whole book gives, with the same chapters and
// footnotes. A DOCX with headings is read the same way, in parts of its
// body cut before headings, each run's memory small. Every other kind is
// read by one run and comes in one part.
//
// A document that is no regular file, or a pandoc that is missing or
// broken, is refused before anything runs, with a problem that says so.
// What pandoc would misread is mended first (PrepareForPandoc). Each run
// gets the memory limit; the whole document the time limit. A failure of
// any part is the failure of the document, worded as PandocProblem words
// it. A new start() or stop() ends the reading under way, which then
// finishes as stopped; destroying the job ends its runs without a word.
class PandocJob : public QObject {
    Q_OBJECT

public:
    explicit PandocJob(const QString& programFolder, QObject* parent = nullptr);
    ~PandocJob() override;

    void start(const QString& path, DocumentKind kind, int limitMs = kPandocTimeLimitMs,
               int limitMb = kPandocMemoryLimitMb);
    // At most this many pandoc runs at once; one per core unless set.
    void setProcesses(int count) { processes_ = count; }
    // Where the notes are read, for the readings started after it.
    void setNotes(NotesChoice notes) { notes_ = notes; }
    void stop();
    bool running() const { return reading_ != nullptr; }
    QString document() const;

signals:
    // The next part of the book's text, to be appended to the parts before
    // it, with the chapters that start in it (placed in this part's text).
    // A long part comes in pieces of its lines, one a turn of the event loop.
    void partCame(const QString& text, const QVector<orv::Chapter>& chapters);
    void finished(const orv::PandocOutcome& outcome);

private:
    struct Reading;
    struct Part;
    // Whether the reading of that serial is still the one under way.
    bool current(quint64 serial) const;
    QString refusal(const QString& path, DocumentKind kind) const;
    bool prepare(Reading& r);
    static void AddParts(Reading& r, const QList<std::pair<int, int>>& plan);
    void cutDocx();
    void planDocx();
    void fill();
    bool launch(Part& part);
    void ran(Part& part, const ToolRun& run);
    void parseNext();
    void parsed(bool ok, const QString& problem);
    void giveOut(bool last);
    void pass();
    void fail(const QString& problem);
    void end();

    QString programFolder_;
    int processes_ = 0;
    NotesChoice notes_ = NotesChoice::ChapterEnd;
    quint64 readings_ = 0;
    std::unique_ptr<Reading> reading_;
};

}  // namespace orv
