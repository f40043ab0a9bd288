// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SpeakCommand.h"

#include <QFile>
#include <QHash>
#include <functional>
#include <mutex>

#include "cli/WatchedSpeech.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "core/TextSplitter.h"
#include "document/PdfText.h"
#include "document/Places.h"
#include "document/TextTidy.h"
#include "speech/Voice.h"

namespace orv {

// Where a reading has got to, as the voice tells it from its sound's thread:
// the last sentence, word or end that was heard. The end of each text is
// handed on to the command's thread.
class HeardSoFar {
public:
    using EndTold = std::function<void(int text)>;
    explicit HeardSoFar(EndTold endTold) : endTold_(std::move(endTold)) {}

    Voice::HeardListener listener(const std::shared_ptr<HeardSoFar>& self) {
        return [self](const HeardMark& mark) {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->last_ = mark;
            if (mark.mark.kind == SpeechMark::Kind::End && self->endTold_)
                self->endTold_(mark.text);
        };
    }
    // Nothing more is handed on: whoever was told goes away.
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        endTold_ = nullptr;
    }
    // The queued text of that number starts at that position in the whole.
    void queued(int number, qsizetype at) {
        std::lock_guard<std::mutex> lock(mutex_);
        starts_.insert(number, at);
    }
    // The position in the whole text last heard; nothing before any sound.
    std::optional<qsizetype> position() const {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!last_ || !starts_.contains(last_->text)) return std::nullopt;
        int offset = last_->mark.position;
        // A text's end stands after its last sentence, which is what was heard.
        if (last_->mark.kind == SpeechMark::Kind::End) offset = std::max(0, offset - 1);
        return starts_.value(last_->text) + offset;
    }

private:
    mutable std::mutex mutex_;
    EndTold endTold_;
    std::optional<HeardMark> last_;
    QHash<int, qsizetype> starts_;
};

namespace {

// A problem with the places file is said, and the reading goes on.
void TellPlacesProblem(const PlaceStore& places, Console& console) {
    if (!places.problem().isEmpty()) Fail(console, places.problem());
}

}  // namespace

SpeakCommand::SpeakCommand(const CommandLine& command, const Platform& platform, Console& console)
    : Command(platform, console), command_(command), file_(command.files.constFirst()) {
    heard_ = std::make_shared<HeardSoFar>([this](int text) {
        QMetaObject::invokeMethod(
            this, [this, text] { heardEnd(text); }, Qt::QueuedConnection);
    });
    watched_ = std::make_unique<WatchedSpeech>(
        platform.speech, platform.audio, [this](const QString& description) {
            QMetaObject::invokeMethod(
                this, [this, description] { speechFailed(description); }, Qt::QueuedConnection);
        });
}

SpeakCommand::~SpeakCommand() {
    heard_->forget();
    watched_->forget();
    voice_.reset();
}

void SpeakCommand::begin() {
    fromInput_ = file_ == QLatin1String("-");
    remembered_ = ReadRemembered(platform_);
    tidy_ = command_.tidy.value_or(remembered_.tidy);
    // Standard input is no document to come back to: it keeps no place.
    places_ = std::make_unique<PlaceStore>(fromInput_ ? QString() : platform_.placesFile);
    if (!fromInput_ && !Readable(file_, console_)) return finish(kExitFailure);
    DocumentKind kind = DocumentKind::Text;
    try {
        if (!fromInput_) kind = KindOfDocument(file_);
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        return finish(kExitFailure);
    }
    if (kind != DocumentKind::Pdf || command_.resume || tidy_) {
        if (kind == DocumentKind::Text || kind == DocumentKind::Unknown) {
            if (readWhole()) speakWhole();
            return;
        }
        // A PDF to tidy or go on in, or a document pandoc reads.
        extraction_ = std::make_unique<PdfTextJob>(*platform_.dialogs, platform_.programFolder);
        connect(extraction_.get(), &PdfTextJob::pagesCame, this,
                [this](const QString& pages) { text_ += pages; });
        connect(extraction_.get(), &PdfTextJob::finished, this, &SpeakCommand::wholeExtracted);
        extraction_->start(AbsolutePath(file_));
        return;
    }
    // The extraction starts before the voice: its tools run while the
    // speech engine starts.
    streamed_ = true;
    extraction_ = std::make_unique<PdfTextJob>(*platform_.dialogs, platform_.programFolder);
    extraction_->setToolTimeScale(platform_.toolTimeScale);
    connect(extraction_.get(), &PdfTextJob::pagesCame, this, [this](const QString& pages) {
        text_ += pages;
        if (voice_) queue(pages);
    });
    connect(extraction_.get(), &PdfTextJob::finished, this, &SpeakCommand::pagesExtracted);
    extraction_->start(AbsolutePath(file_));
    startVoice();
}

bool SpeakCommand::readWhole() {
    try {
        if (!fromInput_) {
            text_ = FileSize(file_) > 0 ? ReadTextFile(file_) : QString();
        } else {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly)) {
                Fail(console_, QStringLiteral("standard input: ") + in.errorString());
                finish(kExitFailure);
                return false;
            }
            // Decoded as a text file is: a UTF-16 mark makes it UTF-16.
            const QByteArray bytes = in.read(kLargestTextBytes + 1);
            if (bytes.size() > kLargestTextBytes) {
                Fail(console_, QStringLiteral("standard input: ") + TextTooLarge());
                finish(kExitFailure);
                return false;
            }
            text_ = DecodeText(bytes);
        }
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        finish(kExitFailure);
        return false;
    }
    return true;
}

void SpeakCommand::wholeExtracted(const PdfText& result) {
    if (result.stopped || StopSignal() != 0) return finish(InterruptedStatus());
    if (!result.problem.isEmpty()) {
        Fail(console_, result.problem);
        return finish(kExitFailure);
    }
    // Only a paged document has running heads and page numbers to tidy.
    if (tidy_ && result.kind == DocumentKind::Pdf) text_ = TidyText(text_);
    speakWhole();
}

void SpeakCommand::noText() {
    Fail(console_, (fromInput_ ? QStringLiteral("standard input") : file_) +
                       QStringLiteral(": there is no text to read"));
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
            console_.err << QStringLiteral("Continuing at: ")
                         << SentenceOpening(text_, static_cast<int>(from)) << Qt::endl;
        } else if (kept) {
            console_.err << file_
                         << QStringLiteral(
                                ": the place kept for it is no longer in its text; "
                                "reading from the start")
                         << Qt::endl;
        }
    }
    at_ = from;
    if (startVoice()) queue(text_.mid(from));
}

bool SpeakCommand::startVoice() {
    try {
        voice_ = std::make_unique<Voice>(watched_->engine(), watched_->audio());
        const VoiceList voices = voice_->voices();
        const std::optional<int> index = ChosenVoice(command_, remembered_, voices, console_);
        if (!index) {
            ended(kExitUsage, false);
            return false;
        }
        if (*index >= 0) voice_->setVoice(voices.at(*index));
        voice_->setVolume(command_.volume.value_or(remembered_.volume));
        voice_->setRate(command_.rate.value_or(remembered_.rate));
        voice_->setHeardListener(heard_->listener(heard_));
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
            heard_->queued(lastQueued_, at_);
            at_ += piece.size();
        }
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        ended(kExitFailure);
    }
}

void SpeakCommand::pagesExtracted(const PdfText& result) {
    extracted_ = true;
    if (done()) return;
    if (result.stopped || StopSignal() != 0) return;  // stopAsked() ends the reading
    if (!result.problem.isEmpty()) {
        // Pages already heard do not make a document that could not be read.
        if (voice_) voice_->pause();
        Fail(console_, result.problem);
        return ended(kExitFailure, false);
    }
    if (text_.trimmed().isEmpty()) return noText();
    heardEnd(lastHeard_);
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

void SpeakCommand::stopAsked() {
    // Silent at once, so nothing is heard past the place taken; the voice
    // drops the rest as it goes.
    try {
        if (voice_) voice_->pause();
    } catch (const Failure&) {
    }
    if (extraction_) extraction_->stop();
    ended(InterruptedStatus());
}

void SpeakCommand::ended(int status, bool keepPlace) {
    if (done()) return;
    heard_->forget();
    watched_->forget();
    voice_.reset();
    if (extraction_) extraction_->stop();
    // The sentence last heard is the document's place. A reading that made
    // no sound (no sound server) leaves the place kept before as it was.
    if (const std::optional<qsizetype> position = heard_->position(); position && keepPlace) {
        const int start = Sentences(text_).around(static_cast<int>(*position)).start;
        places_->remember(file_, PlaceIn(text_, start));
        TellPlacesProblem(*places_, console_);
    }
    finish(status);
}

}  // namespace orv
