// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text out of a document as a job beside the event loop.

#include "document/PdfText.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ToolJob.h"
#include "document/TextExtraction.h"
#include "document/ToolLimits.h"

namespace orv {

QStringList PdfTextArguments(const QString& programFolder, const QString& pdfPath,
                             const QString& textPath, int firstPage, int lastPage) {
    QString pdf = pdfPath;
    if (pdf.startsWith(QLatin1Char('-'))) pdf.prepend(QStringLiteral("./"));
    QStringList arguments{programFolder + QStringLiteral("/pdftotext")};
    if (firstPage > 0) arguments << QStringLiteral("-f") << QString::number(firstPage);
    if (firstPage > 0 && lastPage > 0)
        arguments << QStringLiteral("-l") << QString::number(lastPage);
    return arguments << pdf << textPath;
}

QString PdfToTextProblem(const QString& pdfPath, int exitCode, const QByteArray& errorOutput) {
    const QString errors = QString::fromLocal8Bit(errorOutput);
    const QString last = LastErrorLine(errorOutput);
    if (errors.contains(QLatin1String("Incorrect password"))) {
        return QCoreApplication::translate("Orvalen", "the document %1 is protected by a password")
            .arg(pdfPath);
    }
    if (errors.contains(QLatin1String("May not be a PDF file"))) {
        return QCoreApplication::translate("Orvalen", "the document %1 is not a PDF file")
            .arg(pdfPath);
    }
    if (errors.contains(QLatin1String("Couldn't open text file"))) {
        return QCoreApplication::translate("Orvalen", "the text of %1 could not be written (%2)")
            .arg(pdfPath, last);
    }
    if (errors.contains(QLatin1String("Couldn't read xref table")) ||
        errors.contains(QLatin1String("Couldn't find trailer"))) {
        return QCoreApplication::translate("Orvalen", "the document %1 is damaged (%2)")
            .arg(pdfPath, last);
    }
    if (exitCode == kStatusLost) {
        return QCoreApplication::translate(
                   "Orvalen",
                   "pdftotext ran on the document %1, but how it ended could not be learnt, so "
                   "its text is not trusted")
            .arg(pdfPath);
    }
    if (exitCode >= 128) {
        return QCoreApplication::translate("Orvalen",
                                           "pdftotext was ended by signal %1 while reading %2")
            .arg(exitCode - 128)
            .arg(pdfPath);
    }
    return QCoreApplication::translate("Orvalen",
                                       "pdftotext failed on the document %1 (exit code %2%3)")
        .arg(pdfPath)
        .arg(exitCode)
        .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}

namespace {

// The first pages, read on their own so that they come at once.
constexpr int kFirstPages = 2;
// The pages after them go in ranges of about a quarter of each process's
// share, so that the processes stay busy to the end, and never of fewer
// pages than kLeastRange: each process reads the whole document's
// structure again before its first page.
constexpr int kRangesPerProcess = 4;
constexpr int kLeastRange = 16;

// pdftotext's complaint about a first page past the document's last.
bool PastTheEnd(const ToolRun& run) {
    return run.errorOutput.contains("Wrong page range given");
}

}  // namespace

struct PdfTextJob::Range {
    int first = 1;
    int last = 0;  // 0: to the end
    int limitMs = 0;
    QString textPath;
    std::unique_ptr<ToolJob> tool;
    bool done = false;
    QString text;
};

// The folder (in the base) outlives the tools that write into it.
struct PdfTextJob::Extraction : orv::Extraction {
    ~Extraction() {
        // A tool that ended may be the one telling of its end right now: it
        // goes once it is done telling. One still running is ended now.
        for (auto& range : ranges) {
            if (range->tool && !range->tool->running()) range->tool.release()->deleteLater();
        }
        if (counter && !counter->running()) counter.release()->deleteLater();
    }
    std::unique_ptr<ToolJob> counter;  // pdfinfo, counting the pages
    std::vector<std::unique_ptr<Range>> ranges;
    std::size_t passed = 0;  // ranges whose text went out
    int running = 0;
    bool planned = false;  // every range is known
};

PdfText TextFromPandoc(const PandocOutcome& outcome, DocumentKind kind) {
    PdfText text;
    text.document = outcome.path;
    text.kind = kind;
    text.stopped = outcome.stopped;
    if (!outcome.book) {
        text.problem = outcome.problem;
        return text;
    }
    const PandocBook& book = *outcome.book;
    text.text = book.text;
    text.info = PdfInfo{book.title.isEmpty() ? TitleFromFileName(outcome.path) : book.title,
                        book.author, 0};
    text.chapters = book.chapters;
    return text;
}

PdfTextJob::PdfTextJob(const QString& programFolder, QObject* parent)
    : QObject(parent), programFolder_(programFolder), pandoc_(new PandocJob(programFolder, this)) {
    connect(pandoc_, &PandocJob::partCame, this, [this](const QString& text) {
        if (extraction_) emit pagesCame(text);
    });
    connect(pandoc_, &PandocJob::finished, this, &PdfTextJob::pandocEnded);
}

Statements PdfTextJob::steps() {
    return Statements(QLatin1String(locators::ExtractPdfText),
                      [this](const StepFailure& failure) { emit stepFailed(failure); });
}

PdfTextJob::~PdfTextJob() = default;

void PdfTextJob::setProcesses(int count) {
    processes_ = count;
}

void PdfTextJob::setLimits(int milliseconds, int megabytes) {
    limitMs_ = milliseconds;
    limitMb_ = std::max(megabytes, kPandocLeastMemoryMb);
}

void PdfTextJob::start(const QString& pdfPath) {
    start(pdfPath, KindToReadAs(pdfPath));
}

void PdfTextJob::start(const QString& pdfPath, DocumentKind kind) {
    if (extraction_) stop();
    extraction_ = std::make_unique<Extraction>();
    Extraction& e = *extraction_;
    e.pdfPath = e.result.document = pdfPath;
    if (PandocReader(kind)) {
        e.route = Route::Pandoc;
        e.result.kind = kind;
        pandoc_->setProcesses(processes_);
        pandoc_->start(pdfPath, kind, limitMs_, limitMb_);
        return;
    }
    Statements s = steps();
    const bool prepared = Prepare(s, programFolder_, kind, e);
    if (!prepared || e.route == Route::Text) {
        // Refused before a tool ran, or a text file that needs none: said
        // from the event loop, as a tool's end would be.
        if (prepared) ReadPlainText(s, e);
        QTimer::singleShot(0, this, [this, x = &e] {
            if (extraction_.get() != x) return;
            if (!x->result.text.isEmpty()) emit pagesCame(x->result.text);
            if (extraction_.get() == x) end();
        });
        return;
    }
    e.ranges.push_back(std::make_unique<Range>());
    e.ranges.back()->last = kFirstPages;
    if (CanReadPdfInfo(programFolder_, pdfPath)) {
        e.counter = std::make_unique<ToolJob>();
        connect(e.counter.get(), &ToolJob::finished, this, [this, x = &e](const ToolRun& run) {
            if (extraction_.get() == x) counted(run);
        });
        e.counter->start(PdfInfoArguments(programFolder_, pdfPath), false, true,
                         PdfInfoLimitMs(pdfPath, toolTimeScale_));
    } else {
        counted(ToolRun{});
    }
    fill();
}

void PdfTextJob::counted(const ToolRun& run) {
    Extraction& e = *extraction_;
    if (e.counter) {
        e.result.info = PdfInfoFromRun(e.pdfPath, &run);
        const QString problem = PdfInfoProblem(e.pdfPath, run, toolTimeScale_);
        if (!problem.isEmpty()) e.result.notes.append(problem);
    }
    e.result.pages = e.result.info ? e.result.info->pages : 0;
    const int pages = e.result.pages;
    const int processes = processes_ > 0 ? processes_ : std::max(1, QThread::idealThreadCount());
    if (pages <= 0) {
        // Not counted: the rest of the document in one.
        e.ranges.push_back(std::make_unique<Range>());
        e.ranges.back()->first = kFirstPages + 1;
    } else if (pages > kFirstPages) {
        const int rest = pages - kFirstPages;
        const int share = processes * kRangesPerProcess;
        const int size = processes == 1 ? rest : std::max(kLeastRange, (rest + share - 1) / share);
        for (int first = kFirstPages + 1; first <= pages; first += size) {
            e.ranges.push_back(std::make_unique<Range>());
            e.ranges.back()->first = first;
            e.ranges.back()->last = std::min(first + size - 1, pages);
        }
    }
    e.planned = true;
    fill();
    pass();
}

void PdfTextJob::pandocEnded(const PandocOutcome& outcome) {
    // A stopped extraction stopped its reading: no one waits for its end.
    Extraction* e = extraction_.get();
    if (!e || e->route != Route::Pandoc) return;
    e->result = TextFromPandoc(outcome, e->result.kind);
    if (outcome.unexpected) emit stepFailed(*outcome.unexpected);
    // Whoever heard of the failed step may have stopped this extraction.
    if (extraction_.get() == e) end();
}

// Starts ranges in page order while fewer processes run than allowed.
void PdfTextJob::fill() {
    if (!extraction_) return;
    Extraction& e = *extraction_;
    const int processes = processes_ > 0 ? processes_ : std::max(1, QThread::idealThreadCount());
    for (auto& range : e.ranges) {
        if (e.running >= processes) break;
        if (!range->tool) launch(*range);
    }
}

void PdfTextJob::launch(Range& range) {
    Extraction& e = *extraction_;
    range.textPath = e.folder->filePath(QStringLiteral("pages-%1.txt").arg(range.first));
    range.tool = std::make_unique<ToolJob>();
    connect(range.tool.get(), &ToolJob::finished, this,
            [this, x = &e, r = &range](const ToolRun& run) {
                if (extraction_.get() == x) rangeEnded(*r, run);
            });
    ++e.running;
    range.limitMs = PdfTextLimitMs(e.pdfPath, range.last > 0 ? range.last - range.first + 1 : 0,
                                   toolTimeScale_);
    range.tool->start(
        PdfTextArguments(programFolder_, e.pdfPath, range.textPath, range.first, range.last), true,
        false, range.limitMs);
}

void PdfTextJob::rangeEnded(Range& range, const ToolRun& run) {
    Extraction& e = *extraction_;
    --e.running;
    if (run.stopped) {
        e.result.stopped = true;
        return end();
    }
    Statements s = steps();
    if (run.exitCode != 0) {
        // Pages past the end of a document whose pages were not counted
        // are no pages; any other failure fails the document, whose text
        // is not there whole.
        if (!(range.last == 0 && PastTheEnd(run)))
            return fail(PdfToTextRunProblem(e.pdfPath, run, range.limitMs));
    } else {
        QString problem;
        if (!TakeText(s, e.pdfPath, range.textPath, range.text, problem)) return fail(problem);
    }
    range.done = true;
    pass();
    fill();
}

// Gives out the text of the ranges done, in page order, and ends once all
// are.
void PdfTextJob::pass() {
    Extraction* e = extraction_.get();
    while (e->passed < e->ranges.size() && e->ranges[e->passed]->done) {
        QString text = std::move(e->ranges[e->passed]->text);
        ++e->passed;
        e->result.text += text;
        if (!text.isEmpty()) emit pagesCame(text);
        // Whoever heard it may have stopped this extraction, or started
        // another.
        if (extraction_.get() != e) return;
    }
    if (!e->planned || e->passed < e->ranges.size()) return;
    if (HoldsNoText(e->result.text)) e->result.text.clear();
    Statements s = steps();
    s.run(114, [&] { e->folder->remove(); });
    end();
}

void PdfTextJob::fail(const QString& problem) {
    extraction_->result.problem = problem;
    extraction_->result.text.clear();
    end();
}

void PdfTextJob::stop() {
    if (!extraction_) return;
    // The tools' ends are not waited for by anyone: their results go.
    const std::unique_ptr<Extraction> gone = std::move(extraction_);
    if (gone->route == Route::Pandoc) pandoc_->stop();  // its end finds no extraction
    PdfText stopped;
    stopped.document = gone->pdfPath;
    stopped.stopped = true;
    emit finished(stopped);
}

bool PdfTextJob::running() const {
    return extraction_ != nullptr;
}

QString PdfTextJob::document() const {
    return extraction_ ? extraction_->pdfPath : QString();
}

void PdfTextJob::end() {
    const std::unique_ptr<Extraction> done = std::move(extraction_);
    emit finished(done->result);
}

}  // namespace orv
