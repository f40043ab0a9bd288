// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a document through pandoc beside the event loop, an EPUB in
// parts of its spine.

#include "document/PandocJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"
#include "core/ToolJob.h"
#include "document/DocxParts.h"
#include "document/EpubParts.h"
#include "document/PandocInput.h"

namespace orv {

namespace {

// How one part's JSON was read.
struct PartRead {
    bool ok = false;
    QString problem;
};

}  // namespace

struct PandocJob::Part {
    int first = 0;  // of an EPUB's pages
    int count = 0;
    QString input;  // what pandoc reads
    QString json;   // what it writes
    std::unique_ptr<ToolJob> tool;
    bool ran = false;
};

struct PandocJob::Reading {
    ~Reading() {
        // A run that ended, or the timer, may be the one telling of it right
        // now: it goes once it is done telling. A run still going is ended.
        for (auto& part : parts) {
            if (part->tool && !part->tool->running()) part->tool.release()->deleteLater();
        }
        deadline->stop();
        deadline.release()->deleteLater();
    }
    quint64 serial = 0;  // which of the job's readings this is
    DocumentKind kind = DocumentKind::Unknown;
    int limitMs = kPandocTimeLimitMs;
    int limitMb = kPandocMemoryLimitMb;
    PandocOutcome outcome;
    std::unique_ptr<ScratchFolder> folder;
    std::optional<EpubBook> epub;
    std::optional<DocxBook> docx;
    QString source;  // the DOCX its parts are made of
    std::vector<std::unique_ptr<Part>> parts;
    std::size_t launched = 0;
    std::size_t read = 0;  // parts whose JSON was read
    int running = 0;
    // Read on a worker thread, one part at a time, in order.
    std::shared_ptr<PandocParts> reader = std::make_shared<PandocParts>();
    std::unique_ptr<QFutureWatcher<PartRead>> parsing;
    std::unique_ptr<QFutureWatcher<std::optional<DocxBook>>> cutting;
    std::unique_ptr<QTimer> deadline = std::make_unique<QTimer>();
    qsizetype givenOut = 0;  // of the text, gone out in partCame()
    qsizetype chaptersGiven = 0;
    // Read, not yet given out: its chapters placed in it.
    QString pending;
    QVector<Chapter> pendingChapters;
    bool passing = false;    // a piece is to go out at the next turn
    bool finishing = false;  // the last part is read
};

void PandocJob::AddParts(Reading& r, const QList<std::pair<int, int>>& plan) {
    for (const auto& [first, count] : plan) {
        r.parts.push_back(std::make_unique<Part>());
        r.parts.back()->first = first;
        r.parts.back()->count = count;
    }
}

PandocJob::PandocJob(const QString& programFolder, QObject* parent)
    : QObject(parent), programFolder_(programFolder) {}

PandocJob::~PandocJob() = default;

bool PandocJob::current(quint64 serial) const {
    return reading_ && reading_->serial == serial;
}

QString PandocJob::document() const {
    return reading_ ? reading_->outcome.path : QString();
}

void PandocJob::start(const QString& path, DocumentKind kind, int limitMs, int limitMb) {
    if (reading_) stop();
    reading_ = std::make_unique<Reading>();
    Reading& r = *reading_;
    r.serial = ++readings_;
    r.outcome.path = path;
    r.kind = kind;
    r.reader = std::make_shared<PandocParts>(notes_);
    r.limitMs = limitMs;
    r.limitMb = std::max(limitMb, kPandocLeastMemoryMb);
    const bool prepared = prepare(r);
    if (prepared) {
        r.deadline->setSingleShot(true);
        connect(r.deadline.get(), &QTimer::timeout, this, [this, x = r.serial] {
            if (!current(x)) return;
            fail(QCoreApplication::translate(
                     "Orvalen", "the document %1 took longer than %2 s to read and was stopped")
                     .arg(reading_->outcome.path)
                     .arg((reading_->limitMs + 999) / 1000));
        });
        r.deadline->start(limitMs);
    }
    // Runs start, and a refusal is told, from the event loop, never from
    // inside start().
    QTimer::singleShot(0, this, [this, x = r.serial, prepared] {
        if (!current(x)) return;
        if (!prepared) return end();
        if (reading_->parts.empty()) return cutDocx();
        fill();
    });
}

// Why the document is not to be given to pandoc at all; "" when it is.
QString PandocJob::refusal(const QString& path, DocumentKind kind) const {
    const QString unreadable = UnreadableReason(path);
    if (!unreadable.isEmpty())
        return QCoreApplication::translate("Orvalen", "the document %1 cannot be read (%2)")
            .arg(path, unreadable);
    // The package only recommends pandoc: its link may point nowhere.
    if (KindOf(JoinPath(programFolder_, QLatin1String(kPandocTool))) == FileKind::Missing) {
        return QCoreApplication::translate(
                   "Orvalen", "%1: reading %2 documents needs pandoc, which is not installed")
            .arg(path, DocumentKindName(kind));
    }
    return ToolProblem(programFolder_, QLatin1String(kPandocTool), QLatin1String(kPandocRole));
}

// Makes the folder the runs write into and plans the parts; false, with
// the problem in the outcome, when no run is to start.
bool PandocJob::prepare(Reading& r) {
    r.outcome.problem = refusal(r.outcome.path, r.kind);
    if (!r.outcome.problem.isEmpty()) return false;
    // pandoc writes into a folder of our own, never beside the document.
    r.folder = std::make_unique<ScratchFolder>(TemporaryFolder(),
                                               QStringLiteral("orvalen-pdftext-XXXXXX"));
    if (!r.folder->isValid()) {
        r.outcome.unexpected =
            StepFailure{QCoreApplication::translate(
                            "Orvalen", "No temporary folder for the document's text: %1")
                            .arg(r.folder->errorString()),
                        QLatin1String(locators::ExtractPdfText), 100};
        r.outcome.problem =
            QCoreApplication::translate("Orvalen", "no temporary folder could be made in %1")
                .arg(TemporaryFolder());
        r.folder.reset();
        return false;
    }
    if (r.kind == DocumentKind::Epub) {
        r.epub = ReadEpubBook(r.outcome.path, r.outcome.problem);
        if (!r.epub) return false;
        const int processes = processes_ > 0 ? processes_ : QThread::idealThreadCount();
        AddParts(r, PlanEpubParts(*r.epub, processes));
        return true;
    }
    // What pandoc would misread is mended into the same folder first.
    const PandocInput input = PrepareForPandoc(r.outcome.path, r.kind, r.folder->path());
    if (!input.problem.isEmpty()) {
        r.outcome.problem = input.problem;
        return false;
    }
    // A DOCX is cut into parts beside the event loop first (cutDocx).
    if (r.kind == DocumentKind::Docx) {
        r.source = input.path;
        return true;
    }
    r.parts.push_back(std::make_unique<Part>());
    r.parts.back()->input = input.path;
    return true;
}

// Reads a DOCX's body on a worker thread (a long one's document.xml takes
// a tenth of a second or more), then reads the DOCX in the parts it cuts
// into, or whole when it does not cut.
void PandocJob::cutDocx() {
    Reading& r = *reading_;
    auto promise = std::make_shared<QPromise<std::optional<DocxBook>>>();
    promise->start();
    r.cutting = std::make_unique<QFutureWatcher<std::optional<DocxBook>>>();
    connect(r.cutting.get(), &QFutureWatcherBase::finished, this, [this, x = r.serial] {
        if (!current(x)) return;
        planDocx();
    });
    r.cutting->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, path = r.source] {
        promise->addResult(ReadDocxBook(path));
        promise->finish();
    });
}

// Plans the DOCX's parts once its body is read.
void PandocJob::planDocx() {
    Reading& r = *reading_;
    r.docx = r.cutting->result();
    r.cutting.release()->deleteLater();
    const QList<std::pair<int, int>> plan =
        r.docx ? PlanDocxParts(*r.docx) : QList<std::pair<int, int>>();
    if (plan.size() > 1) {
        AddParts(r, plan);
    } else {
        r.docx.reset();  // short enough for one run of the document itself
        r.parts.push_back(std::make_unique<Part>());
        r.parts.back()->input = r.source;
    }
    fill();
}

// Starts parts in order while fewer runs go than allowed.
void PandocJob::fill() {
    Reading* r = reading_.get();
    const int processes = processes_ > 0 ? processes_ : std::max(1, QThread::idealThreadCount());
    while (r->running < processes && r->launched < r->parts.size()) {
        if (!launch(*r->parts[r->launched++])) return;
    }
}

bool PandocJob::launch(Part& part) {
    Reading& r = *reading_;
    const int index = int(r.launched - 1);
    if (r.epub) {
        QString problem;
        part.input = r.folder->filePath(QStringLiteral("part-%1.epub").arg(index));
        if (!WriteEpubPart(*r.epub, part.first, part.count, part.input, r.outcome.path, problem)) {
            fail(problem);
            return false;
        }
        // Written: the pages are pandoc's now.
        for (int i = part.first; i < part.first + part.count; ++i) r.epub->pages[i].clear();
    } else if (r.docx) {
        QString problem;
        part.input = r.folder->filePath(QStringLiteral("part-%1.docx").arg(index));
        if (!WriteDocxPart(*r.docx, part.first, part.count, r.source, part.input, problem)) {
            fail(problem);
            return false;
        }
        for (int i = part.first; i < part.first + part.count; ++i) r.docx->blocks[i].clear();
    }
    part.json = r.folder->filePath(QStringLiteral("part-%1.json").arg(index));
    part.tool = std::make_unique<ToolJob>();
    connect(part.tool.get(), &ToolJob::finished, this,
            [this, x = r.serial, p = &part](const ToolRun& run) {
                if (current(x)) ran(*p, run);
            });
    ++r.running;
    part.tool->start(PandocArguments(programFolder_, part.input, r.kind, part.json, r.limitMb),
                     true, false, r.limitMs);
    return true;
}

void PandocJob::ran(Part& part, const ToolRun& run) {
    Reading* r = reading_.get();
    --r->running;
    if (run.timedOut) {
        return fail(QCoreApplication::translate(
                        "Orvalen", "the document %1 took longer than %2 s to read and was stopped")
                        .arg(r->outcome.path)
                        .arg((r->limitMs + 999) / 1000));
    }
    if (run.exitCode != 0 || run.stopped)
        return fail(PandocProblem(r->outcome.path, r->kind, run, r->limitMb));
    part.ran = true;
    if (r->epub || r->docx) DeleteFileQuietly(part.input);
    const quint64 serial = r->serial;
    fill();
    if (current(serial)) parseNext();
}

// Reads the next part's JSON on a worker thread, once its run is done and
// the part before it is read.
void PandocJob::parseNext() {
    Reading& r = *reading_;
    if (r.parsing || r.read >= r.parts.size() || !r.parts[r.read]->ran) return;
    auto promise = std::make_shared<QPromise<PartRead>>();
    promise->start();
    r.parsing = std::make_unique<QFutureWatcher<PartRead>>();
    connect(r.parsing.get(), &QFutureWatcherBase::finished, this, [this, x = r.serial] {
        if (!current(x)) return;
        const PartRead read = reading_->parsing->result();
        reading_->parsing.release()->deleteLater();
        parsed(read.ok, read.problem);
    });
    r.parsing->setFuture(promise->future());
    QThreadPool::globalInstance()->start(
        [promise, reader = r.reader, json = r.parts[r.read]->json] {
            PartRead read;
            QFile file;
            if (OpenFile(file, json, QIODevice::ReadOnly, &read.problem))
                read.ok = reader->read(file, &read.problem);
            promise->addResult(read);
            promise->finish();
        });
}

void PandocJob::parsed(bool ok, const QString& problem) {
    Reading& r = *reading_;
    if (!ok) {
        return fail(QCoreApplication::translate("Orvalen", "the document %1 could not be read: %2")
                        .arg(r.outcome.path, problem));
    }
    DeleteFileQuietly(r.parts[r.read]->json);
    ++r.read;
    giveOut(r.read == r.parts.size());
}

// Queues the text read since the last part to be given out, and ends
// once the last is out.
void PandocJob::giveOut(bool last) {
    Reading* r = reading_.get();
    if (last) r->outcome.book = r->reader->finish();
    const QString& text = last ? r->outcome.book->text : r->reader->text();
    const QVector<Chapter>& chapters = last ? r->outcome.book->chapters : r->reader->chapters();
    for (qsizetype i = r->chaptersGiven; i < chapters.size(); ++i) {
        r->pendingChapters << chapters[i];
        r->pendingChapters.back().position += r->pending.size() - r->givenOut;
    }
    r->pending += QStringView(text).mid(r->givenOut);
    r->givenOut = text.size();
    r->chaptersGiven = chapters.size();
    r->finishing = last;
    const quint64 serial = r->serial;
    if (!r->passing) pass();
    if (!last && current(serial)) parseNext();
}

// Gives out the next piece of the text queued: a long text goes in pieces
// of its lines, one a turn of the event loop, since a window takes each in
// a few milliseconds where the whole of a long book would hold it up.
void PandocJob::pass() {
    constexpr qsizetype kPiece = 100000;
    Reading* r = reading_.get();
    r->passing = !r->pending.isEmpty();
    if (!r->passing) {
        if (r->finishing) end();
        return;
    }
    qsizetype cut = r->pending.size();
    if (cut > kPiece) {
        cut = r->pending.lastIndexOf(u'\n', kPiece - 1) + 1;
        if (cut <= 0) cut = kPiece;
    }
    QVector<Chapter> chapters;
    while (!r->pendingChapters.isEmpty() && r->pendingChapters.front().position < cut)
        chapters << r->pendingChapters.takeFirst();
    for (Chapter& chapter : r->pendingChapters) chapter.position -= cut;
    const QString piece = r->pending.left(cut);
    r->pending.remove(0, cut);
    const quint64 serial = r->serial;
    emit partCame(piece, chapters);
    // Whoever heard it may have stopped this reading, or started another.
    if (!current(serial)) return;
    QTimer::singleShot(0, this, [this, serial] {
        if (current(serial)) pass();
    });
}

void PandocJob::fail(const QString& problem) {
    reading_->outcome.problem = problem;
    reading_->outcome.book.reset();
    end();
}

void PandocJob::stop() {
    if (!reading_) return;
    // The runs' ends are not waited for by anyone: their results go.
    const std::unique_ptr<Reading> gone = std::move(reading_);
    PandocOutcome stopped;
    stopped.path = gone->outcome.path;
    stopped.stopped = true;
    emit finished(stopped);
}

void PandocJob::end() {
    const std::unique_ptr<Reading> done = std::move(reading_);
    emit finished(done->outcome);
}

}  // namespace orv
