// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextCommand.h"

#include "cli/CommandSupport.h"
#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "document/BookLoader.h"

namespace orv {

TextCommand::TextCommand(const CommandLine& command, const Platform& platform, Console& console)
    : Command(platform, console), command_(command) {}

TextCommand::~TextCommand() = default;

void TextCommand::begin() {
    const QString file = command_.files.constFirst();
    if (!Readable(file, console_)) return finish(kExitFailure);
    LoadOptions options;
    const Remembered remembered = ReadRemembered(platform_);
    options.tidy = command_.tidy.value_or(remembered.tidy);
    options.notes = command_.notes.value_or(remembered.notes);
    options.chapters = false;
    options.toolTimeScale = platform_.toolTimeScale;
    // Tidy text needs the whole document first; the rest goes out as it
    // comes.
    streamed_ = !options.tidy;
    loader_ = std::make_unique<BookLoader>(platform_.programFolder);
    connect(loader_.get(), &BookLoader::textCame, this, [this](const QString& text) {
        if (!streamed_) return;
        console_.out << text;
        console_.out.flush();
        if (console_.out.status() != QTextStream::Ok) loader_->stop();
    });
    connect(loader_.get(), &BookLoader::loaded, this, &TextCommand::loaded);
    connect(loader_.get(), &BookLoader::failed, this, &TextCommand::failed);
    loader_->start(AbsolutePath(file), options);
}

void TextCommand::stopAsked() {
    // It finishes as stopped, from the loop.
    loader_->stop();
}

void TextCommand::loaded(const Book& book) {
    if (book.unexpected) ReportError(*platform_.dialogs, *book.unexpected);
    if (StopSignal() != 0) return finish(InterruptedStatus());
    // Tidied where tidying applies, as the loader decided.
    if (!streamed_) console_.out << book.text;
    finish(Flushed(console_));
}

void TextCommand::failed(const BookFailure& failure) {
    if (failure.unexpected) ReportError(*platform_.dialogs, *failure.unexpected);
    if (StopSignal() != 0) return finish(InterruptedStatus());
    if (!failure.problem.isEmpty()) {
        Fail(console_, failure.problem);
        return finish(kExitFailure);
    }
    // Stopped because the reader of the output went away.
    finish(Flushed(console_));
}

}  // namespace orv
