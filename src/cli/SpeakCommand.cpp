// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SpeakCommand.h"

#include <QCoreApplication>
#include <QFile>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "core/TextSplitter.h"
#include "document/BookLoader.h"
#include "document/Chapters.h"
#include "document/Places.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// A problem with the places file is said, and the reading goes on.
void TellPlacesProblem(const PlaceStore& places, Console& console) {
    if (!places.problem().isEmpty()) Fail(console, places.problem());
}

}  // namespace

SpeakCommand::SpeakCommand(const CommandLine& command, const Platform& platform, Console& console)
    : Command(platform, console), command_(command), file_(command.files.constFirst()) {}

SpeakCommand::~SpeakCommand() = default;

void SpeakCommand::begin() {
    fromInput_ = file_ == QLatin1String("-");
    remembered_ = ReadRemembered(platform_);
    // Standard input is no document to come back to: it keeps no place.
    places_ = std::make_unique<PlaceStore>(fromInput_ ? QString() : platform_.placesFile);
    if (fromInput_) {
        if (readWhole()) speakWhole();
        return;
    }
    if (!Readable(file_, console_)) return finish(kExitFailure);
    LoadOptions options;
    options.tidy = command_.tidy.value_or(remembered_.tidy);
    options.notes = command_.notes.value_or(remembered_.notes);
    const bool toChapterEnd = command_.stopAfterMs == CommandLine::kStopAtChapterEnd;
    // Only a chapter's end to stop at needs the chapters.
    options.chapters = toChapterEnd;
    options.toolTimeScale = platform_.toolTimeScale;
    // Tidy text, and a place to go on from, need the whole text first;
    // else the text is spoken as it comes.
    streamed_ = !command_.resume && !options.tidy && !toChapterEnd;
    loader_ = std::make_unique<BookLoader>(platform_.programFolder);
    connect(loader_.get(), &BookLoader::textCame, this, [this](const QString& text) {
        if (!streamed_) return;
        text_ += text;
        if (voice_) queue(text);
    });
    connect(loader_.get(), &BookLoader::loaded, this, &SpeakCommand::loaded);
    connect(loader_.get(), &BookLoader::failed, this, &SpeakCommand::failed);
    loader_->start(AbsolutePath(file_), options);
    // The voice starts while the loader's tools run.
    if (streamed_ && startVoice()) startTimer();
}

bool SpeakCommand::readWhole() {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        Fail(console_,
             QCoreApplication::translate("Orvalen", "standard input: ") + in.errorString());
        finish(kExitFailure);
        return false;
    }
    // Decoded as a text file is: a UTF-16 mark makes it UTF-16.
    const QByteArray bytes = in.read(kLargestTextBytes + 1);
    if (bytes.size() > kLargestTextBytes) {
        Fail(console_, QCoreApplication::translate("Orvalen", "standard input: ") + TextTooLarge());
        finish(kExitFailure);
        return false;
    }
    try {
        text_ = DecodeText(bytes);
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        finish(kExitFailure);
        return false;
    }
    return true;
}

void SpeakCommand::loaded(const Book& book) {
    extracted_ = true;
    if (book.unexpected) ReportError(*platform_.dialogs, *book.unexpected);
    if (done()) return;
    if (StopSignal() != 0) {
        // stopAsked() ends a reading under way.
        if (!streamed_) finish(InterruptedStatus());
        return;
    }
    if (!streamed_) {
        // Tidied where tidying applies, as the loader decided.
        text_ = book.text;
        for (const Chapter& chapter : book.chapters) chapterStarts_ << chapter.position;
        return speakWhole();
    }
    if (text_.trimmed().isEmpty()) return noText();
    heardEnd(lastHeard_);
}

void SpeakCommand::failed(const BookFailure& failure) {
    extracted_ = true;
    if (failure.unexpected) ReportError(*platform_.dialogs, *failure.unexpected);
    if (done()) return;
    if (failure.stopped || StopSignal() != 0) {
        if (!streamed_) finish(InterruptedStatus());
        return;  // stopAsked() ends the reading
    }
    // Pages already heard do not make a document that could not be read.
    if (voice_) voice_->pause();
    Fail(console_, failure.problem);
    ended(kExitFailure, false);
}

void SpeakCommand::noText() {
    Fail(console_, (fromInput_ ? QCoreApplication::translate("Orvalen", "standard input") : file_) +
                       QCoreApplication::translate("Orvalen", ": there is no text to read"));
    finish(kExitFailure);
}

void SpeakCommand::speakWhole() {
    if (text_.trimmed().isEmpty()) return noText();
    qsizetype from = 0;
    if (command_.resume) {
        const std::optional<ListenerPlace> kept = places_->find(file_);
        TellPlacesProblem(*places_, console_);
        const qsizetype found = kept ? FindPlace(text_, *kept) : -1;
        if (found >= 0) {
            from = found;
            console_.err << QCoreApplication::translate("Orvalen", "Continuing at: ")
                         << SentenceOpening(text_, static_cast<int>(from)) << Qt::endl;
        } else if (kept) {
            console_.err << file_
                         << QCoreApplication::translate(
                                "Orvalen",
                                ": the place kept for it is no longer in its text; "
                                "reading from the start")
                         << Qt::endl;
        }
    }
    at_ = from;
    // The chapter the reading starts in ends where the next one starts.
    for (const qsizetype start : chapterStarts_) {
        if (start > from && (stopAt_ < 0 || start < stopAt_)) stopAt_ = start;
    }
    if (!startVoice()) return;
    queue(text_.mid(from));
    if (!done()) startTimer();
}

bool SpeakCommand::startVoice() {
    try {
        voice_ = std::make_unique<Voice>(platform_.speech, platform_.audio);
        // Told on this thread; nothing more once the voice goes.
        connect(voice_.get(), &Voice::heard, this, [this](const HeardMark& mark) {
            last_ = mark;
            const std::optional<qsizetype> position = heardPosition();
            if (stopAt_ >= 0 && position && *position >= stopAt_) stopAfterReached();
        });
        connect(voice_.get(), &Voice::finished, this, &SpeakCommand::heardEnd);
        connect(voice_.get(), &Voice::failed, this, &SpeakCommand::speechFailed);
        const VoiceList voices = voice_->voices();
        const std::optional<int> index = ChosenVoice(command_, remembered_, voices, console_);
        if (!index) {
            ended(kExitUsage, false);
            return false;
        }
        if (*index >= 0) voice_->setVoice(voices.at(*index));
        voice_->setPronunciations(
            RunPronunciations(command_, VoiceLanguage(voices, *index), console_));
        voice_->setVolume(command_.volume.value_or(remembered_.volume));
        voice_->setRate(command_.rate.value_or(remembered_.rate));
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        ended(kExitFailure);
        return false;
    }
    return true;
}

void SpeakCommand::queue(const QString& more) {
    try {
        for (const QString& piece : SplitText(more, kPieceSize)) {
            if (piece.isEmpty()) continue;
            lastQueued_ = voice_->speak(piece, SpeakMode::Queue);
            starts_.insert(lastQueued_, at_);
            at_ += piece.size();
        }
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        ended(kExitFailure);
    }
}

void SpeakCommand::heardEnd(int text) {
    lastHeard_ = std::max(lastHeard_, text);
    if (done() || !voice_ || lastQueued_ == 0 || lastHeard_ < lastQueued_) return;
    if (streamed_ && !extracted_) return;
    // All was heard; a failure on the way was told as it came (speechFailed).
    ended(kExitOk);
}

// The voice stopped at a failure: what was queued behind it is dropped, and
// its end will never be heard.
void SpeakCommand::speechFailed(const QString& description) {
    if (done()) return;
    Fail(console_, description);
    ended(kExitFailure);
}

std::optional<qsizetype> SpeakCommand::heardPosition() const {
    if (!last_ || !starts_.contains(last_->text)) return std::nullopt;
    int offset = last_->mark.position;
    // A text's end stands after its last sentence, which is what was heard.
    if (last_->mark.kind == SpeechMark::Kind::End) offset = std::max(0, offset - 1);
    return starts_.value(last_->text) + offset;
}

void SpeakCommand::startTimer() {
    if (!command_.stopAfterMs || *command_.stopAfterMs == CommandLine::kStopAtChapterEnd) return;
    connect(&timer_, &SleepTimer::fadeChanged, this, [this](double fade) {
        if (voice_) voice_->setFade(fade);
    });
    connect(&timer_, &SleepTimer::expired, this, &SpeakCommand::stopAfterReached);
    // Listening time counts from the start of the speech.
    timer_.setRunning(true);
    timer_.start(*command_.stopAfterMs);
}

void SpeakCommand::stopAfterReached() {
    if (done()) return;
    // Silent at once: the place kept is the last one heard.
    if (voice_) voice_->pause();
    console_.err << QCoreApplication::translate("Orvalen", "Stopped as --stop-after asked")
                 << Qt::endl;
    ended(kExitOk);
}

void SpeakCommand::stopAsked() {
    // Silent at once, so nothing is heard past the place taken; the voice
    // drops the rest as it goes.
    if (voice_) voice_->pause();
    if (loader_) loader_->stop();
    ended(InterruptedStatus());
}

void SpeakCommand::ended(int status, bool keepPlace) {
    if (done()) return;
    voice_.reset();
    if (loader_) loader_->stop();
    // The sentence last heard is the document's place. A reading that made
    // no sound (no sound server) leaves the place kept before as it was.
    if (const std::optional<qsizetype> position = heardPosition(); position && keepPlace) {
        const int start = Sentences(text_).around(static_cast<int>(*position)).start;
        places_->remember(file_, PlaceIn(text_, start));
        TellPlacesProblem(*places_, console_);
    }
    finish(status);
}

}  // namespace orv
