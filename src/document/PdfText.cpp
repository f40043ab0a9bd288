// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text out of a document: a PDF with pdftotext, the other kinds
// with pandoc, text as it stands.

#include "document/PdfText.h"

#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"
#include "core/ToolJob.h"
#include "document/PandocBook.h"
#include "document/PandocInput.h"
#include "document/PdfInfo.h"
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

// As PdfToTextProblem, and for a run that ran out of time, says so.
QString PdfToTextRunProblem(const QString& pdfPath, const ToolRun& run, int limitMs) {
    if (!run.timedOut) return PdfToTextProblem(pdfPath, run.exitCode, run.errorOutput);
    return QStringLiteral("pdftotext took longer than %1 s over the document %2 and was stopped")
        .arg(LimitSeconds(limitMs))
        .arg(pdfPath);
}

// pandoc's reader for each kind it reads; nullptr for the others.
const char* PandocReader(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Epub:
            return "epub";
        case DocumentKind::Docx:
            return "docx";
        case DocumentKind::Odt:
            return "odt";
        case DocumentKind::Html:
            return "html";
        case DocumentKind::Markdown:
            return "markdown";
        case DocumentKind::Rtf:
            return "rtf";
        default:
            return nullptr;
    }
}

// "an EPUB", "a DOCX": for messages.
QString WithArticle(DocumentKind kind) {
    const QString name = DocumentKindName(kind);
    const bool vowel = QStringLiteral("AEIOU").contains(name.at(0)) ||
                       name.startsWith(QLatin1String("RTF")) ||
                       name.startsWith(QLatin1String("HTML"));
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + name;
}

// pandoc's exit codes for a document it could not take apart or parse.
bool IsParseFailure(int exitCode) {
    return exitCode == 61 || exitCode == 63 || exitCode == 64 || exitCode == 65 || exitCode == 92;
}

}  // namespace

QStringList PandocArguments(const QString& programFolder, const QString& path, DocumentKind kind,
                            const QString& jsonPath, int megabytes) {
    QString document = path;
    if (document.startsWith(QLatin1Char('-')) || document.startsWith(QLatin1Char('+')))
        document.prepend(QStringLiteral("./"));
    const char* reader = PandocReader(kind);
    return {programFolder + QStringLiteral("/pandoc"),
            QStringLiteral("+RTS"),
            QStringLiteral("-M%1m").arg(std::max(megabytes, kPandocLeastMemoryMb)),
            QStringLiteral("-RTS"),
            QStringLiteral("--sandbox"),
            QStringLiteral("-f"),
            QLatin1String(reader ? reader : "markdown"),
            QStringLiteral("-t"),
            QStringLiteral("json"),
            QStringLiteral("-o"),
            jsonPath,
            document};
}

QString PandocProblem(const QString& path, DocumentKind kind, const ToolRun& run, int megabytes) {
    const QString last = LastErrorLine(run.errorOutput);
    const QString said = last.isEmpty() ? QString() : QStringLiteral(" (pandoc: %1)").arg(last);
    if (run.errorOutput.contains("Heap exhausted") || run.exitCode == 251) {
        return QStringLiteral("the document %1 needed more than %2 MB to be read and was stopped")
            .arg(path)
            .arg(std::max(megabytes, kPandocLeastMemoryMb));
    }
    if (run.statusLost()) {
        return QStringLiteral(
                   "pandoc ran on the document %1, but how it ended could not be learnt, so its "
                   "text is not trusted")
            .arg(path);
    }
    if (!run.started()) {
        return QStringLiteral("pandoc could not be started for the document %1 (%2)")
            .arg(path, ErrnoText(run.exitCode - kLaunchFailureBase));
    }
    if (run.exitCode >= 128) {
        return QStringLiteral("pandoc was ended by signal %1 while reading %2")
            .arg(run.exitCode - 128)
            .arg(path);
    }
    if (IsParseFailure(run.exitCode)) {
        return QStringLiteral("the document %1 is damaged or is not %2 document Orvalen can read%3")
            .arg(path, WithArticle(kind), said);
    }
    return QStringLiteral("pandoc failed on the document %1 (exit code %2%3)")
        .arg(path)
        .arg(run.exitCode)
        .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}

namespace {

// How a document's text is taken out.
enum class Route { PdfToText, Pandoc, Text };

// One extraction's state from its start to its end.
struct Extraction {
    QString pdfPath;
    Route route = Route::PdfToText;
    int limitMb = kPandocMemoryLimitMb;
    std::unique_ptr<ScratchFolder> folder;
    QString textPath;  // pandoc's JSON for Route::Pandoc
    QStringList arguments;
    PdfText result;
};

bool HasPdfExtension(const QString& path) {
    return FileNameOf(path).endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// Which way the document goes, from its kind; false, with the problem in
// the result, for a document no way can read.
bool ChooseRoute(const QString& programFolder, Extraction& e) {
    const DocumentKind kind = KindOfDocument(e.pdfPath);
    e.result.kind = kind;
    if (PandocReader(kind)) {
        e.route = Route::Pandoc;
        const QString tool = JoinPath(programFolder, QStringLiteral("pandoc"));
        // The package only recommends pandoc: its link may point nowhere.
        if (KindOf(tool) == FileKind::Missing) {
            e.result.problem =
                QStringLiteral("%1: reading %2 documents needs pandoc, which is not installed")
                    .arg(e.pdfPath, DocumentKindName(kind));
            return false;
        }
        e.result.problem = ToolProblem(programFolder, QStringLiteral("pandoc"),
                                       QStringLiteral("the document reader"));
        return e.result.problem.isEmpty();
    }
    // A file named as a PDF that is no other document goes to pdftotext as
    // it always did: it says what is wrong with it.
    if (kind == DocumentKind::Pdf || HasPdfExtension(e.pdfPath)) {
        e.route = Route::PdfToText;
        e.result.kind = DocumentKind::Pdf;
        return true;
    }
    if (kind == DocumentKind::Text) {
        e.route = Route::Text;
        return true;
    }
    if (IsLockedOfficeDocument(e.pdfPath)) {
        e.result.problem =
            QStringLiteral("the document %1 is protected by a password").arg(e.pdfPath);
    } else {
        e.result.problem = QStringLiteral(
                               "the document %1 is not a document Orvalen can read (it is no PDF, "
                               "EPUB, DOCX, ODT, HTML, Markdown, RTF or text file)")
                               .arg(e.pdfPath);
    }
    return false;
}

// Checks the document and the tool and makes the folder the text goes to;
// false, with the problem in the result, when no tool is to run. A text
// file needs no tool and no folder.
bool Prepare(Statements& s, const QString& programFolder, Extraction& e) {
    const QString unreadable = UnreadableReason(e.pdfPath);
    if (!unreadable.isEmpty()) {
        e.result.problem =
            QStringLiteral("the document %1 cannot be read (%2)").arg(e.pdfPath, unreadable);
        return false;
    }
    if (!ChooseRoute(programFolder, e)) return false;
    if (e.route == Route::Text) return true;
    if (e.route == Route::PdfToText) {
        e.result.problem = ToolProblem(programFolder, QStringLiteral("pdftotext"),
                                       QStringLiteral("the PDF reader"));
        if (!e.result.problem.isEmpty()) return false;
    }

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
    if (e.route == Route::Pandoc) {
        // What pandoc would misread is mended into the same folder first.
        const PandocInput input = PrepareForPandoc(e.pdfPath, e.result.kind, e.folder->path());
        if (!input.problem.isEmpty()) {
            e.result.problem = input.problem;
            s.run(128, [&] { e.folder->remove(); });
            return false;
        }
        // pandoc's JSON goes to a file: it can be far larger than what a
        // tool's standard output is kept of.
        s.run(120, [&] { e.textPath = e.folder->filePath(QStringLiteral("book.json")); });
        s.run(122, [&] {
            e.arguments =
                PandocArguments(programFolder, input.path, e.result.kind, e.textPath, e.limitMb);
        });
        return true;
    }
    // A name of our own: the document's may be too long to take ".txt".
    s.run(102, [&] { e.textPath = e.folder->filePath(QStringLiteral("text.txt")); });
    s.run(104, [&] { e.arguments = PdfTextArguments(programFolder, e.pdfPath, e.textPath); });
    return true;
}

// The text of a text file, as the window reads one; an empty file holds no
// text.
void ReadPlainText(Statements& s, Extraction& e) {
    if (FileSize(e.pdfPath) > kLargestTextBytes) {
        e.result.problem =
            QStringLiteral("the document %1 cannot be read: %2").arg(e.pdfPath, TextTooLarge());
        return;
    }
    const bool read = s.run(124, [&] {
        e.result.text = FileSize(e.pdfPath) > 0 ? ReadTextFile(e.pdfPath) : QString();
    });
    if (read) {
        e.result.info = PdfInfo{TitleFromFileName(e.pdfPath), QString(), 0};
        e.result.chapters = QVector<Chapter>();
    } else {
        e.result.problem = QStringLiteral("the document %1 could not be read (%2)")
                               .arg(e.pdfPath, s.lastFailure());
    }
}

// What pandoc's JSON gave: the book, or why there is none.
struct ParsedBook {
    std::optional<PandocBook> book;
    QString problem;
};

ParsedBook ParseBookFile(const QString& jsonPath) {
    ParsedBook parsed;
    QFile file;
    QString reason;
    if (!OpenFile(file, jsonPath, QIODevice::ReadOnly, &reason)) {
        parsed.problem = reason;
        return parsed;
    }
    parsed.book = ParsePandocJson(file.readAll(), &parsed.problem);
    return parsed;
}

void TakeParsedBook(Extraction& e, ParsedBook parsed) {
    if (!parsed.book) {
        e.result.problem =
            QStringLiteral("the document %1 could not be read: %2").arg(e.pdfPath, parsed.problem);
        return;
    }
    e.result.text = std::move(parsed.book->text);
    e.result.info =
        PdfInfo{parsed.book->title.isEmpty() ? TitleFromFileName(e.pdfPath) : parsed.book->title,
                parsed.book->author, 0};
    e.result.chapters = std::move(parsed.book->chapters);
}

// The book out of pandoc's run: its JSON read, the folder removed.
void TakeBook(Statements& s, Extraction& e, const ToolRun& run, bool timedOut, int limitMs) {
    if (timedOut) {
        e.result.problem =
            QStringLiteral("the document %1 took longer than %2 s to read and was stopped")
                .arg(e.pdfPath)
                .arg((limitMs + 999) / 1000);
    } else if (run.stopped) {
        e.result.stopped = true;
    } else if (run.exitCode != 0) {
        e.result.problem = PandocProblem(e.pdfPath, e.result.kind, run, e.limitMb);
    } else {
        TakeParsedBook(e, ParseBookFile(e.textPath));
    }
    if (e.folder) s.run(128, [&] { e.folder->remove(); });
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
        e.result.problem = PdfToTextRunProblem(e.pdfPath, run, PdfTextLimitMs(e.pdfPath, 0));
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

PdfText ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath,
                       int limitMs, int limitMb) {
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    Extraction e;
    e.pdfPath = e.result.document = pdfPath;
    e.limitMb = limitMb;
    if (!Prepare(s, programFolder, e)) return e.result;
    if (e.route == Route::Text) {
        ReadPlainText(s, e);
        return e.result;
    }
    if (e.route == Route::Pandoc) {
        bool timedOut = false;
        const ToolRun run = RunTool(e.arguments, true, true, false, limitMs, &timedOut);
        TakeBook(s, e, run, timedOut, limitMs);
        return e.result;
    }
    ToolRun run;
    s.run(106,
          [&] { run = RunTool(e.arguments, true, true, false, PdfTextLimitMs(e.pdfPath, 0)); });
    Finish(s, e, run);
    return e.result;
}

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
        if (pandoc && !pandoc->running()) pandoc.release()->deleteLater();
    }
    std::unique_ptr<ToolJob> counter;  // pdfinfo, counting the pages
    std::unique_ptr<ToolJob> pandoc;
    std::unique_ptr<QTimer> deadline;  // pandoc's time limit
    bool timedOut = false;
    // pandoc's JSON taken apart beside the event loop, looked at by a timer.
    std::future<ParsedBook> parsing;
    std::unique_ptr<QTimer> parsed;
    qsizetype givenOut = 0;  // of the book's text, gone out in pagesCame()
    int limitMs = kPandocTimeLimitMs;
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

void PdfTextJob::setLimits(int milliseconds, int megabytes) {
    limitMs_ = milliseconds;
    limitMb_ = std::max(megabytes, kPandocLeastMemoryMb);
}

void PdfTextJob::start(const QString& pdfPath) {
    if (extraction_) stop();
    extraction_ = std::make_unique<Extraction>();
    Extraction& e = *extraction_;
    e.pdfPath = e.result.document = pdfPath;
    e.limitMs = limitMs_;
    e.limitMb = limitMb_;
    Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
    const bool prepared = Prepare(s, programFolder_, e);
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
    if (e.route == Route::Pandoc) {
        e.pandoc = std::make_unique<ToolJob>();
        connect(e.pandoc.get(), &ToolJob::finished, this, [this, x = &e](const ToolRun& run) {
            if (extraction_.get() == x) converted(run);
        });
        e.deadline = std::make_unique<QTimer>();
        e.deadline->setSingleShot(true);
        connect(e.deadline.get(), &QTimer::timeout, this, [this, x = &e] {
            if (extraction_.get() != x || !x->pandoc->running()) return;
            x->timedOut = true;
            x->pandoc->stop();
        });
        e.deadline->start(e.limitMs);
        e.pandoc->start(e.arguments, true);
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

void PdfTextJob::converted(const ToolRun& run) {
    Extraction* e = extraction_.get();
    e->deadline->stop();
    if (e->timedOut || run.stopped || run.exitCode != 0) {
        Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
        TakeBook(s, *e, run, e->timedOut, e->limitMs);
        return end();
    }
    // A long book's JSON takes a second or more to take apart: that is done
    // beside the event loop, so the window stays with its user.
    e->parsing = std::async(std::launch::async, ParseBookFile, e->textPath);
    e->parsed = std::make_unique<QTimer>();
    connect(e->parsed.get(), &QTimer::timeout, this, [this, e] {
        if (extraction_.get() != e ||
            e->parsing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        e->parsed->stop();
        TakeParsedBook(*e, e->parsing.get());
        Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
        if (e->folder) s.run(128, [&] { e->folder->remove(); });
        giveOut();
    });
    e->parsed->start(10);
}

// The book's text goes out in parts of its lines, one part a turn of the
// event loop: a window takes each in a few milliseconds, where the whole
// of a long book would hold it up for a tenth of a second or more.
void PdfTextJob::giveOut() {
    Extraction* e = extraction_.get();
    constexpr qsizetype kPart = 100000;
    const QString& text = e->result.text;
    if (e->givenOut < text.size()) {
        qsizetype end = std::min(text.size(), e->givenOut + kPart);
        if (end < text.size()) {
            const qsizetype line = text.lastIndexOf(u'\n', end - 1);
            if (line > e->givenOut) end = line + 1;
        }
        emit pagesCame(text.mid(e->givenOut, end - e->givenOut));
        // Whoever heard it may have stopped this extraction, or started
        // another.
        if (extraction_.get() != e) return;
        e->givenOut = end;
        if (e->givenOut < text.size()) {
            QTimer::singleShot(0, this, [this, e] {
                if (extraction_.get() == e) giveOut();
            });
            return;
        }
    }
    end();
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
    Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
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
