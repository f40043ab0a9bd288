// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextCommand.h"

#include "cli/CommandSupport.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "document/PdfText.h"
#include "document/TextTidy.h"

namespace orv {

TextCommand::TextCommand(const CommandLine& command, const Platform& platform, Console& console)
    : Command(platform, console), command_(command) {}

TextCommand::~TextCommand() = default;

void TextCommand::begin() {
    const QString file = command_.files.constFirst();
    if (!Readable(file, console_)) return finish(kExitFailure);
    tidy_ = command_.tidy.value_or(ReadRemembered(platform_).tidy);
    extraction_ = std::make_unique<PdfTextJob>(*platform_.dialogs, platform_.programFolder);
    extraction_->setToolTimeScale(platform_.toolTimeScale);
    connect(extraction_.get(), &PdfTextJob::pagesCame, this, [this](const QString& pages) {
        if (tidy_) {
            whole_ += pages;
            return;
        }
        console_.out << pages;
        console_.out.flush();
        if (console_.out.status() != QTextStream::Ok) extraction_->stop();
    });
    connect(extraction_.get(), &PdfTextJob::finished, this, &TextCommand::extracted);
    extraction_->start(AbsolutePath(file));
}

void TextCommand::stopAsked() {
    // It finishes as stopped, from the loop.
    extraction_->stop();
}

void TextCommand::extracted(const PdfText& result) {
    if (StopSignal() != 0) return finish(InterruptedStatus());
    if (!result.problem.isEmpty()) {
        Fail(console_, result.problem);
        return finish(kExitFailure);
    }
    // Only a paged document has running heads and page numbers to tidy.
    if (tidy_ && !result.stopped) {
        console_.out << (result.kind == DocumentKind::Pdf ? TidyText(whole_) : whole_);
    }
    finish(Flushed(console_));
}

}  // namespace orv
