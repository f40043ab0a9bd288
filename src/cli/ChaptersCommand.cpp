// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChaptersCommand.h"

#include <QCoreApplication>

#include "cli/CommandSupport.h"
#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "document/BookLoader.h"

namespace orv {

ChaptersCommand::ChaptersCommand(const CommandLine& command, const Platform& platform,
                                 Console& console)
    : Command(platform, console), file_(command.files.constFirst()) {}

ChaptersCommand::~ChaptersCommand() = default;

// Before anything loads, the file is checked for readability and the run ends with kExitFailure if
// it fails. The loader then works on the absolute path, and the run continues only through the
// loaded or failed signal connected here.
void ChaptersCommand::begin() {
    if (!Readable(file_, console_)) return finish(kExitFailure);
    // A PDF's outline needs none of its text.
    LoadOptions options;
    options.text = false;
    options.toolTimeScale = platform_.toolTimeScale;
    loader_ = std::make_unique<BookLoader>(platform_.programFolder);
    connect(loader_.get(), &BookLoader::loaded, this, &ChaptersCommand::loaded);
    connect(loader_.get(), &BookLoader::failed, this, &ChaptersCommand::failed);
    loader_->start(AbsolutePath(file_), options);
}

void ChaptersCommand::stopAsked() {
    // It finishes as stopped, from the loop.
    loader_->stop();
}

// Only the title passes through TerminalSafe; the level and page are written as they are. A
// heading of level 1 in a document without pages prints as "1", two tabs, then the title.
void ChaptersCommand::line(int level, const QString& page, const QString& title) {
    console_.out << level << u'\t' << page << u'\t' << TerminalSafe(title) << u'\n';
}

// Any unexpected error is reported first, whatever follows. A loader stop or a pending stop signal
// ends the run with the interrupted status; only a plain failure prints its problem and exits with
// kExitFailure.
void ChaptersCommand::failed(const BookFailure& failure) {
    if (failure.unexpected) ReportError(*platform_.dialogs, *failure.unexpected);
    if (failure.stopped || StopSignal() != 0) return finish(InterruptedStatus());
    Fail(console_, failure.problem);
    finish(kExitFailure);
}

void ChaptersCommand::loaded(const Book& book) {
    if (book.unexpected) ReportError(*platform_.dialogs, *book.unexpected);
    // The stop signal is checked after a successful load too, so a stop that arrives while loading
    // still ends as interrupted.
    if (StopSignal() != 0) return finish(InterruptedStatus());
    if (book.kind == DocumentKind::Pdf) return outlineCame(book);
    // The other kinds have their headings for chapters, and no pages.
    if (book.chapters.isEmpty()) {
        Fail(console_,
             file_ + QCoreApplication::translate("Orvalen",
                                                 ": the document has no chapters (no headings of "
                                                 "levels 1 and 2)"));
    }
    for (const Chapter& chapter : book.chapters) line(chapter.level, QString(), chapter.title);
    finish(Flushed(console_));
}

// A PDF's entries as its outline holds them, those without a page too.
void ChaptersCommand::outlineCame(const Book& book) {
    // A missing outline means it could not be read, which is a failure; the problem is added in
    // parentheses only when the loader gave one.
    if (!book.outline) {
        const QString& problem = book.outlineProblem;
        Fail(console_,
             file_ + QCoreApplication::translate("Orvalen", ": the outline could not be read") +
                 (problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problem)));
        return finish(kExitFailure);
    }
    // An empty outline is only announced: nothing is listed and the status comes from Flushed.
    if (book.outline->isEmpty())
        Fail(console_, file_ + QCoreApplication::translate(
                                   "Orvalen", ": the document has no chapters in its outline"));
    for (const OutlineEntry& entry : *book.outline)
        line(entry.level, QString::number(entry.page), entry.title);
    finish(Flushed(console_));
}

}  // namespace orv
