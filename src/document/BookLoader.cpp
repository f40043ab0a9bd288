// SPDX-License-Identifier: GPL-3.0-or-later
// A document's road from its file to a Book: the kind, the tools, tidying
// and the chapters, decided here and nowhere else.

#include "document/BookLoader.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/FileUtil.h"
#include "core/ToolJob.h"
#include "document/DocumentCover.h"
#include "document/PandocJob.h"
#include "document/PdfInfo.h"
#include "document/PdfText.h"
#include "document/TextExtraction.h"
#include "document/ToolLimits.h"

namespace orv {

bool TidyingApplies(DocumentKind kind) {
    return kind == DocumentKind::Pdf;
}

QString NotesSetting(NotesChoice choice) {
    switch (choice) {
        case NotesChoice::Skip:
            return QStringLiteral("skip");
        case NotesChoice::InPlace:
            return QStringLiteral("in place");
        case NotesChoice::ChapterEnd:
            break;
    }
    return QStringLiteral("chapter end");
}

NotesChoice NotesChoiceFromSetting(const QString& value) {
    if (value == QLatin1String("skip")) return NotesChoice::Skip;
    if (value == QLatin1String("in place")) return NotesChoice::InPlace;
    return NotesChoice::ChapterEnd;
}

struct BookLoader::Load {
    ~Load() {
        // An outline run that ended may be the one telling of its end right
        // now: it goes once it is done telling. One still running is ended.
        if (outlineJob && !outlineJob->running()) outlineJob.release()->deleteLater();
    }
    QString path;
    DocumentKind kind = DocumentKind::Unknown;
    LoadOptions options;
    std::unique_ptr<ToolJob> outlineJob;  // pdftohtml, for a PDF's chapters
    bool outlineDone = true;
    bool outlineAlone = false;  // a PDF's outline without its text
    std::optional<QVector<OutlineEntry>> outline;
    QString outlineProblem;
    std::optional<PdfText> text;  // once the text is all out
    bool coverDone = true;
    CoverImage cover;
    QString coverProblem;
    std::optional<StepFailure> unexpected;
};

BookLoader::BookLoader(QString programFolder, QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)) {
    text_ = new PdfTextJob(programFolder_, this);
    connect(text_, &PdfTextJob::pagesCame, this, [this](const QString& text) {
        if (load_) emit textCame(text);
    });
    connect(text_, &PdfTextJob::finished, this, &BookLoader::textEnded);
    connect(text_, &PdfTextJob::stepFailed, this, [this](const StepFailure& failure) {
        if (load_ && !load_->unexpected) load_->unexpected = failure;
    });
    pandoc_ = new PandocJob(programFolder_, this);
    connect(pandoc_, &PandocJob::partCame, this, [this](const QString& text) {
        if (load_) emit textCame(text);
    });
    connect(pandoc_, &PandocJob::finished, this, &BookLoader::pandocEnded);
    cover_ = new CoverJob(programFolder_, this);
    connect(cover_, &CoverJob::finished, this, &BookLoader::coverEnded);
}

// A load the loader's end cuts short ends its tools without a word.
BookLoader::~BookLoader() = default;

DocumentKind BookLoader::KindOf(const QString& path) {
    return KindToReadAs(path);
}

QList<std::pair<QString, QString>> BookLoader::ToolsFor(DocumentKind kind) {
    return ToolsToRead(kind);
}

void BookLoader::start(const QString& path, const LoadOptions& options) {
    // A load that a listener of the stopped one started goes too: this
    // start is the newest.
    while (load_) stop();
    load_ = std::make_unique<Load>();
    Load& load = *load_;
    load.path = path;
    load.options = options;
    const DocumentKind kind = load.kind = KindOf(path);
    // Without its text a readable PDF needs pdftohtml alone; one that
    // cannot be read is refused by the text job, as ever.
    const bool outlined =
        kind == DocumentKind::Pdf && options.chapters && UnreadableReason(path).isEmpty();
    const bool outlineAlone = outlined && !options.text;
    load.outlineAlone = outlineAlone;
    if (outlineAlone) {
        load.text.emplace();
        load.text->document = path;
    } else if (PandocReader(kind)) {
        pandoc_->setProcesses(options.processes);
        pandoc_->setNotes(options.notes);
        pandoc_->start(path, kind, options.pandocLimitMs, options.pandocLimitMb);
    } else {
        text_->setProcesses(options.processes);
        text_->setToolTimeScale(options.toolTimeScale);
        text_->start(path, kind);
    }
    if (options.cover && CoverJob::Finds(kind)) {
        load.coverDone = false;
        cover_->start(path, kind, options.toolTimeScale);
    }
    if (!outlined) return;
    load.outlineProblem = PdfOutlineToolProblem(programFolder_);
    if (!load.outlineProblem.isEmpty()) {
        // Told from the event loop, as a tool's end would be.
        if (outlineAlone) {
            QTimer::singleShot(0, this, [this, x = &load] {
                if (load_.get() == x && x->coverDone) finish();
            });
        }
        return;
    }
    // The outline comes beside the text; a hostile document may hold
    // pdftohtml up, and past its limit the book is there without chapters.
    load.outlineDone = false;
    load.outlineJob = std::make_unique<ToolJob>();
    connect(load.outlineJob.get(), &ToolJob::finished, this, [this, x = &load](const ToolRun& run) {
        if (load_.get() == x) outlineEnded(run);
    });
    load.outlineJob->start(PdfOutlineArguments(programFolder_, path), true, true,
                           PdfOutlineLimitMs(path, options.toolTimeScale));
}

void BookLoader::stop() {
    if (!load_) return;
    const std::unique_ptr<Load> gone = std::move(load_);
    // Their ends, stopped, find no load.
    text_->stop();
    pandoc_->stop();
    cover_->stop();
    BookFailure failure;
    failure.stopped = true;
    emit failed(failure);
}

bool BookLoader::running() const {
    return load_ != nullptr;
}

QString BookLoader::document() const {
    return load_ ? load_->path : QString();
}

void BookLoader::textEnded(const PdfText& text) {
    if (!load_) return;
    if (text.ok()) {
        load_->text = text;
        if (load_->outlineDone && load_->coverDone) finish();
        return;
    }
    const std::unique_ptr<Load> done = std::move(load_);
    cover_->stop();
    BookFailure failure;
    failure.problem = text.problem;
    failure.stopped = text.stopped;
    failure.unexpected = done->unexpected;
    emit failed(failure);
}

void BookLoader::pandocEnded(const PandocOutcome& outcome) {
    if (!load_) return;
    if (outcome.unexpected && !load_->unexpected) load_->unexpected = outcome.unexpected;
    textEnded(TextFromPandoc(outcome, load_->kind));
}

void BookLoader::outlineEnded(const ToolRun& run) {
    Load& load = *load_;
    load.outlineDone = true;
    load.outline = OutlineFromRun(run);
    load.outlineProblem = OutlineProblem(load.path, run, load.options.toolTimeScale);
    if (load.text && load.coverDone) finish();
}

void BookLoader::coverEnded(const CoverImage& cover, const QString& problem) {
    if (!load_ || load_->coverDone) return;
    Load& load = *load_;
    load.coverDone = true;
    load.cover = cover;
    load.coverProblem = problem;
    if (load.text && load.outlineDone) finish();
}

void BookLoader::finish() {
    const std::unique_ptr<Load> done = std::move(load_);
    PdfText& text = *done->text;
    Book book;
    book.path = done->path;
    book.kind = text.kind;
    book.pages = text.pages;
    const PdfInfo info = text.info.value_or(PdfInfoFromRun(done->path, nullptr));
    book.title = info.title;
    book.author = info.author;
    book.notes = text.notes;
    book.tidied = done->options.tidy && TidyingApplies(text.kind);
    if (text.kind == DocumentKind::Pdf) {
        // An outline read alone has no text to be placed in.
        if (!done->outlineAlone) {
            BookText made = MakeBookText(text.text, done->outline.value_or(QVector<OutlineEntry>()),
                                         book.tidied, done->options.notes);
            book.text = std::move(made.text);
            book.pageStarts = std::move(made.pageStarts);
            book.chapters = std::move(made.chapters);
        }
        book.outline = std::move(done->outline);
        book.outlineProblem = done->outlineProblem;
        // Without pdftohtml a PDF simply has no chapters; a run that failed
        // is worth a word.
        if (done->outlineJob && !book.outlineProblem.isEmpty()) {
            book.notes.append(
                QCoreApplication::translate("Orvalen", "the outline of %1 could not be read (%2)")
                    .arg(book.path, book.outlineProblem));
        }
    } else {
        book.text = std::move(text.text);
        if (done->options.chapters) book.chapters = text.chapters.value_or(QVector<Chapter>());
    }
    book.cover = std::move(done->cover);
    book.coverProblem = std::move(done->coverProblem);
    // A statement that failed without failing the book (a folder that
    // would not go) is still said.
    if (done->unexpected) book.notes.append(done->unexpected->description);
    book.unexpected = std::move(done->unexpected);
    emit loaded(book);
}

}  // namespace orv
