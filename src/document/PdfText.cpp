// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text out of a PDF document with pdftotext.

#include "document/PdfText.h"

#include <QFile>
#include <QThread>
#include <QTimer>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"
#include "core/ToolJob.h"
#include "document/PdfInfo.h"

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

namespace {

// pdftotext writes a form feed after every page; a document of pictures
// gives nothing else.
bool HoldsNoText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isSpace()) return false;
    }
    return true;
}

}  // namespace

QString PdfToTextProblem(const QString& pdfPath, int exitCode, const QByteArray& errorOutput) {
    const QString errors = QString::fromLocal8Bit(errorOutput);
    const QString last = LastErrorLine(errorOutput);
    if (errors.contains(QLatin1String("Incorrect password"))) {
        return QStringLiteral("the document %1 is protected by a password").arg(pdfPath);
    }
    if (errors.contains(QLatin1String("May not be a PDF file"))) {
        return QStringLiteral("the document %1 is not a PDF file").arg(pdfPath);
    }
    if (errors.contains(QLatin1String("Couldn't open text file"))) {
        return QStringLiteral("the text of %1 could not be written (%2)").arg(pdfPath, last);
    }
    if (errors.contains(QLatin1String("Couldn't read xref table")) ||
        errors.contains(QLatin1String("Couldn't find trailer"))) {
        return QStringLiteral("the document %1 is damaged (%2)").arg(pdfPath, last);
    }
    if (exitCode == kStatusLost) {
        return QStringLiteral(
                   "pdftotext ran on the document %1, but how it ended could not be learnt, so "
                   "its text is not trusted")
            .arg(pdfPath);
    }
    if (exitCode >= 128) {
        return QStringLiteral("pdftotext was ended by signal %1 while reading %2")
            .arg(exitCode - 128)
            .arg(pdfPath);
    }
    return QStringLiteral("pdftotext failed on the document %1 (exit code %2%3)")
        .arg(pdfPath)
        .arg(exitCode)
        .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}

namespace {

// One extraction's state from its start to its end.
struct Extraction {
    QString pdfPath;
    std::unique_ptr<ScratchFolder> folder;
    QString textPath;
    QStringList arguments;
    PdfText result;
};

// Checks the document and the tool and makes the folder the text goes to;
// false, with the problem in the result, when the tool is not to run.
bool Prepare(Statements& s, const QString& programFolder, Extraction& e) {
    const QString unreadable = UnreadableReason(e.pdfPath);
    if (!unreadable.isEmpty()) {
        e.result.problem =
            QStringLiteral("the document %1 cannot be read (%2)").arg(e.pdfPath, unreadable);
        return false;
    }
    e.result.problem =
        ToolProblem(programFolder, QStringLiteral("pdftotext"), QStringLiteral("the PDF reader"));
    if (!e.result.problem.isEmpty()) return false;

    // The tool writes into a folder of our own, never beside the document:
    // a file of the user's that has the text file's name stays untouched,
    // and documents in read-only folders work.
    s.run(100, [&] {
        e.folder = std::make_unique<ScratchFolder>(TemporaryFolder(),
                                                   QStringLiteral("orvalen-pdftext-XXXXXX"));
        if (!e.folder->isValid()) {
            const QString reason = e.folder->errorString();
            e.folder.reset();
            throw Failure(QStringLiteral("No temporary folder for the document's text: ") + reason);
        }
    });
    if (!e.folder) {
        e.result.problem =
            QStringLiteral("no temporary folder could be made in %1").arg(TemporaryFolder());
        return false;
    }
    // A name of our own: the document's may be too long to take ".txt".
    s.run(102, [&] { e.textPath = e.folder->filePath(QStringLiteral("text.txt")); });
    s.run(104, [&] { e.arguments = PdfTextArguments(programFolder, e.pdfPath, e.textPath); });
    return true;
}

// Reads the text the tool wrote into textPath and removes the file; false,
// with the problem given, when there is none to read.
bool TakeText(Statements& s, const QString& pdfPath, const QString& textPath, QString& text,
              QString& problem) {
    if (!s.test(108,
                [&] { return !textPath.isEmpty() && KindOf(textPath) == FileKind::Regular; })) {
        problem = QStringLiteral("pdftotext wrote no text for %1").arg(pdfPath);
        return false;
    }
    s.run(110, [&] {
        QFile file;
        QString reason;
        if (!OpenFile(file, textPath, QIODevice::ReadOnly, &reason)) {
            throw Failure(QStringLiteral("The document's text could not be read: ") + reason);
        }
        text = QString::fromLocal8Bit(file.readAll());
    });
    s.run(112, [&] { DeleteFileQuietly(textPath); });
    return true;
}

// Reads the text the tool wrote, and removes it with its folder.
void Finish(Statements& s, Extraction& e, const ToolRun& run) {
    if (run.stopped) {
        e.result.stopped = true;
        return;
    }
    if (run.exitCode != 0) {
        // A tool that failed may have written part of the text: a part is
        // not the document.
        e.result.problem = PdfToTextProblem(e.pdfPath, run.exitCode, run.errorOutput);
        return;
    }
    if (TakeText(s, e.pdfPath, e.textPath, e.result.text, e.result.problem) &&
        HoldsNoText(e.result.text)) {
        e.result.text.clear();
    }
    s.run(114, [&] { e.folder->remove(); });
}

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

PdfText ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath) {
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    Extraction e;
    e.pdfPath = e.result.document = pdfPath;
    if (!Prepare(s, programFolder, e)) return e.result;
    ToolRun run;
    s.run(106, [&] { run = RunTool(e.arguments, true, true); });
    Finish(s, e, run);
    return e.result;
}

struct PdfTextJob::Range {
    int first = 1;
    int last = 0;  // 0: to the end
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

PdfTextJob::PdfTextJob(Dialogs& dialogs, const QString& programFolder, QObject* parent)
    : QObject(parent), dialogs_(dialogs), programFolder_(programFolder) {}

PdfTextJob::~PdfTextJob() = default;

void PdfTextJob::setProcesses(int count) {
    processes_ = count;
}

void PdfTextJob::start(const QString& pdfPath) {
    if (extraction_) stop();
    extraction_ = std::make_unique<Extraction>();
    Extraction& e = *extraction_;
    e.pdfPath = e.result.document = pdfPath;
    Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
    if (!Prepare(s, programFolder_, e)) {
        // Refused before the tool ran: said from the event loop, as a tool's
        // end would be.
        QTimer::singleShot(0, this, [this, x = &e] {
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
        e.counter->start(PdfInfoArguments(programFolder_, pdfPath), false, true);
    } else {
        counted(ToolRun{});
    }
    fill();
}

void PdfTextJob::counted(const ToolRun& run) {
    Extraction& e = *extraction_;
    if (e.counter) e.result.info = PdfInfoFromRun(e.pdfPath, &run);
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
    range.tool->start(
        PdfTextArguments(programFolder_, e.pdfPath, range.textPath, range.first, range.last), true);
}

void PdfTextJob::rangeEnded(Range& range, const ToolRun& run) {
    Extraction& e = *extraction_;
    --e.running;
    if (run.stopped) {
        e.result.stopped = true;
        return end();
    }
    Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
    if (run.exitCode != 0) {
        // Pages past the end of a document whose pages were not counted
        // are no pages; any other failure fails the document, whose text
        // is not there whole.
        if (!(range.last == 0 && PastTheEnd(run)))
            return fail(PdfToTextProblem(e.pdfPath, run.exitCode, run.errorOutput));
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
    Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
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
