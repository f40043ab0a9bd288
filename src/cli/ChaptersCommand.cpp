// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChaptersCommand.h"

#include "cli/CommandSupport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "core/ToolJob.h"
#include "document/Chapters.h"
#include "document/PdfText.h"
#include "document/ToolLimits.h"

namespace orv {

ChaptersCommand::ChaptersCommand(const CommandLine& command, const Platform& platform,
                                 Console& console)
    : Command(platform, console), file_(command.files.constFirst()) {}

ChaptersCommand::~ChaptersCommand() = default;

void ChaptersCommand::begin() {
    if (!Readable(file_, console_)) return finish(kExitFailure);
    DocumentKind kind = DocumentKind::Unknown;
    try {
        kind = KindOfDocument(file_);
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        return finish(kExitFailure);
    }
    const QString path = AbsolutePath(file_);
    // A document that is no PDF has its headings for chapters, and no pages.
    if (kind != DocumentKind::Pdf && kind != DocumentKind::Unknown) {
        extraction_ = std::make_unique<PdfTextJob>(*platform_.dialogs, platform_.programFolder);
        connect(extraction_.get(), &PdfTextJob::finished, this, &ChaptersCommand::headingsCame);
        extraction_->start(path);
        return;
    }
    if (!CanReadPdfOutline(platform_.programFolder)) {
        Fail(console_, file_ + QStringLiteral(": the outline could not be read (pdftohtml is "
                                              "missing from %1)")
                                   .arg(platform_.programFolder));
        return finish(kExitFailure);
    }
    outline_ = std::make_unique<ToolJob>();
    connect(outline_.get(), &ToolJob::finished, this, &ChaptersCommand::outlineCame);
    outline_->start(PdfOutlineArguments(platform_.programFolder, path), false, true,
                    PdfOutlineLimitMs(path, platform_.toolTimeScale));
}

void ChaptersCommand::stopAsked() {
    // Either finishes as stopped, from the loop.
    if (extraction_) extraction_->stop();
    if (outline_) outline_->stop();
}

void ChaptersCommand::line(int level, const QString& page, const QString& title) {
    console_.out << level << u'\t' << page << u'\t' << TerminalSafe(title) << u'\n';
}

void ChaptersCommand::headingsCame(const PdfText& book) {
    if (book.stopped || StopSignal() != 0) return finish(InterruptedStatus());
    if (!book.problem.isEmpty()) {
        Fail(console_, book.problem);
        return finish(kExitFailure);
    }
    const QVector<Chapter> chapters = book.chapters.value_or(QVector<Chapter>());
    if (chapters.isEmpty()) {
        Fail(console_, file_ + QStringLiteral(": the document has no chapters (no headings of "
                                              "levels 1 and 2)"));
    }
    for (const Chapter& chapter : chapters) line(chapter.level, QString(), chapter.title);
    finish(Flushed(console_));
}

void ChaptersCommand::outlineCame(const ToolRun& run) {
    if (run.stopped || StopSignal() != 0) return finish(InterruptedStatus());
    const std::optional<QVector<OutlineEntry>> outline = OutlineFromRun(run);
    if (!outline) {
        const QString problem = OutlineProblem(AbsolutePath(file_), run, platform_.toolTimeScale);
        Fail(console_, file_ + QStringLiteral(": the outline could not be read") +
                           (problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problem)));
        return finish(kExitFailure);
    }
    if (outline->isEmpty())
        Fail(console_, file_ + QStringLiteral(": the document has no chapters in its outline"));
    for (const OutlineEntry& entry : *outline)
        line(entry.level, QString::number(entry.page), entry.title);
    finish(Flushed(console_));
}

}  // namespace orv
