// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextCommand.h"

#include "cli/CommandSupport.h"
#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "document/BookLoader.h"
#include "speech/Pronunciations.h"
#include "speech/Voice.h"
#include "speech/VoiceChoice.h"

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
    // Tidy text needs the whole document first, and so does a list's phrase
    // that may stand across what comes; the rest goes out as it comes.
    streamed_ = !options.tidy && !command_.asSpoken;
    if (command_.asSpoken) pronunciations_ = RunPronunciations(command_, voiceLanguage(), console_);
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

// The language of the voice a reading would start with; "" when no
// --pronunciations names the list, or no voice can be listed.
QString TextCommand::voiceLanguage() const {
    if (command_.pronunciations) return QString();
    try {
        const Voice lister(platform_.speech, platform_.audio);
        const VoiceList voices = lister.voices();
        const Remembered remembered = ReadRemembered(platform_);
        return VoiceLanguage(voices,
                             RememberedVoice(voices, remembered.voiceId, remembered.voiceIndex));
    } catch (const Failure&) {
        return QString();
    }
}

void TextCommand::stopAsked() {
    // It finishes as stopped, from the loop.
    loader_->stop();
}

void TextCommand::loaded(const Book& book) {
    if (book.unexpected) ReportError(*platform_.dialogs, *book.unexpected);
    if (StopSignal() != 0) return finish(InterruptedStatus());
    // Tidied where tidying applies, as the loader decided.
    if (!streamed_)
        console_.out << (pronunciations_ ? pronunciations_->apply(book.text).text() : book.text);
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
