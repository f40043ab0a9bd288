// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line front end: the window's own commands without the window.

#include "cli/Cli.h"

#include "cli/BatchReport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "core/StopSignal.h"
#include "core/TextSplitter.h"
#include "document/Chapters.h"
#include "document/PdfText.h"
#include "document/Places.h"
#include "document/TextTidy.h"
#include "export/Mp3Encoding.h"
#include "export/SaveAudio.h"
#include "export/SavedParts.h"
#include "speech/Voice.h"

namespace orv {

namespace {

bool Interrupted(const Console& console) {
    return StopSignal() != 0 || (console.interrupted && console.interrupted->load());
}

int InterruptedStatus() {
    return StopSignal() != 0 ? ExitStatusForSignal(StopSignal()) : kExitInterrupted;
}

// Writes one path on a line of its own, as the bytes the file system holds.
// False when standard output is closed or full.
bool WritePath(QTextStream& out, const QString& path) {
    if (QIODevice* device = out.device()) {
        out.flush();
        const QByteArray line = PathToBytes(path) + '\n';
        const bool written = device->write(line) == line.size();
        if (auto* file = qobject_cast<QFileDevice*>(device)) return file->flush() && written;
        return written;
    }
    out << path << Qt::endl;
    return out.status() == QTextStream::Ok;
}

// The remembered choices, as the window would start with them. A stored
// value the window would refuse falls back to the window's default.
struct Remembered {
    int voiceIndex = 0;
    QString voiceId;
    int volume = 50;
    int rate = 0;
    QString outputFolder;
    bool tidy = false;
    bool chapterFiles = false;
};

Remembered ReadRemembered(const Platform& platform) {
    Remembered r;
    const SettingsStore store(platform.settingsFile);
    const RememberedChoices choices(store);
    auto number = [](auto read, const ChoiceRange& range) {
        try {
            const int value = read();
            return range.contains(value) ? value : range.initial;
        } catch (const Failure&) {
            return range.initial;
        }
    };
    r.voiceIndex = number([&] { return LenientWholeNumber(QString::number(choices.voiceIndex())); },
                          ChoiceRange{-1, 1 << 20, 0});
    r.voiceId = choices.voiceId();
    r.volume = number([&] { return choices.volume(); }, kVolumeRange);
    r.rate = number([&] { return choices.rate(); }, kRateRange);
    QString desktop;
    try {
        if (platform.desktop) desktop = DesktopFolder(*platform.desktop);
    } catch (const Failure&) {
    }
    r.outputFolder = choices.outputFolder(desktop);
    r.tidy = choices.tidyText();
    r.chapterFiles = choices.chapterFiles();
    return r;
}

// The index of the voice the option names: its number in the list, else the
// first voice whose name, identifier or language matches the text exactly,
// else the first whose description contains it.
std::optional<int> FindVoice(const VoiceList& voices, const QString& wanted) {
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    if (isNumber) {
        if (number >= 0 && number < voices.count()) return number;
        return std::nullopt;
    }
    for (int i = 0; i < voices.count(); ++i) {
        const VoiceInfo& info = voices.at(i);
        if (info.identifier.compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.name.compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.description().compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.languages.contains(wanted.toLower())) {
            return i;
        }
    }
    for (int i = 0; i < voices.count(); ++i) {
        if (voices.at(i).description().contains(wanted, Qt::CaseInsensitive)) return i;
    }
    return std::nullopt;
}

void Fail(Console& console, const QString& message) {
    console.err << console.program << QStringLiteral(": ") << message << Qt::endl;
}

// The voice a run speaks with, as an index into the list: the one --voice
// names, else the remembered one, else -1 (the list's first, the locale's
// voice). Nothing when --voice names no voice; the console has been told.
std::optional<int> ChosenVoice(const CommandLine& command, const Remembered& remembered,
                               const VoiceList& voices, Console& console) {
    if (!command.voice) {
        const int byId = remembered.voiceId.isEmpty() ? -1 : voices.indexOf(remembered.voiceId);
        if (byId >= 0) return byId;
        return remembered.voiceIndex >= 0 && remembered.voiceIndex < voices.count()
                   ? remembered.voiceIndex
                   : -1;
    }
    const std::optional<int> index = FindVoice(voices, *command.voice);
    if (!index) {
        Fail(console,
             QStringLiteral("no voice matches '%1' (see --list-voices)").arg(*command.voice));
    }
    return index;
}

// A save's message as the terminal gives it after the document's name: the
// document is not named a second time.
QString WithoutDocumentPath(QString message, const QString& documentPath) {
    if (documentPath.isEmpty()) return message;
    // The whole path only: a file beside it may begin with the same name.
    const QString path =
        QRegularExpression::escape(documentPath) + QStringLiteral("(?=[\\s),;:]|$)");
    message.replace(QRegularExpression(QStringLiteral("the document ") + path),
                    QStringLiteral("the document"));
    message.replace(QRegularExpression(path), QStringLiteral("the document"));
    return message;
}

// The terminal's side of a save of many documents: progress on standard
// error, and, as each document is done, its MP3 files on standard output
// and what went wrong on standard error.
class ConsoleSaveHost : public SaveAudioHost {
public:
    ConsoleSaveHost(Console& console, BatchReport* report) : console_(console), report_(report) {}

    // The next document added to the session, as the command line named it;
    // its time is counted from now.
    void expect(const QString& file) {
        files_.append(file);
        clocks_.append(QElapsedTimer());
        clocks_.back().start();
    }

    // Appends the document's line to the report, when there is one; a line
    // that cannot be written is said, and makes the run a failure.
    void record(const BatchEntry& entry) {
        if (!report_) return;
        const QString problem = report_->write(entry);
        if (problem.isEmpty()) return;
        Fail(console_, report_->path() + QStringLiteral(": ") + problem);
        ++failures_;
    }

    void progress(const SaveProgress& p) override {
        if (console_.errIsTerminal) {
            QString line = ProgressBarLine(p);
            // A line that wraps could not be redrawn in place.
            if (console_.columns > 1 && line.size() >= console_.columns) {
                line.truncate(console_.columns - 1);
            }
            if (line == last_) return;
            last_ = line;
            // Back to the start of the line, and clear what a longer line left.
            console_.err << '\r' << line << "\x1b[K" << Qt::flush;
            drawn_ = true;
            return;
        }
        // Plain lines only when something a reader cares about changed.
        const int quarter = int(p.done * 4);
        if (p.document == lastDocument_ && p.piece == lastPiece_ && p.mp3Written == lastWritten_ &&
            quarter == lastQuarter_)
            return;
        lastDocument_ = p.document;
        lastPiece_ = p.piece;
        lastWritten_ = p.mp3Written;
        lastQuarter_ = quarter;
        console_.err << PlainProgressLine(p) << Qt::endl;
    }

    bool cancelled() const override { return Interrupted(console_); }

    void finished(const SaveOutcome& outcome) override {
        if (drawn_) {
            // The bar goes; the next progress draws it again.
            console_.err << "\r\x1b[K" << Qt::flush;
            drawn_ = false;
            last_.clear();
        }
        const QString file = files_.isEmpty() ? outcome.document : files_.takeFirst();
        const double wall = clocks_.isEmpty() ? 0 : clocks_.takeFirst().elapsed() / 1000.0;
        if (report_) {
            BatchEntry entry{file,
                             outcome.cancelled    ? QStringLiteral("stopped")
                             : outcome.savedAll() ? QStringLiteral("saved")
                                                  : QStringLiteral("failed"),
                             outcome.mp3Files,
                             outcome.characters,
                             Mp3Seconds(outcome.mp3Files),
                             wall,
                             {}};
            if (entry.status == QLatin1String("failed")) {
                entry.reason = outcome.problems.isEmpty()
                                   ? QStringLiteral("nothing was saved")
                                   : outcome.problems.join(QStringLiteral("; "));
            }
            record(entry);
        }
        for (const QString& mp3 : outcome.mp3Files) {
            if (!outputClosed_ && !WritePath(console_.out, mp3)) {
                // The files are saved; only the list of them has nowhere to go.
                Fail(console_, QStringLiteral("standard output: ") +
                                   QString::fromLocal8Bit(std::strerror(EPIPE)));
                outputClosed_ = true;
                ++failures_;
            }
        }
        for (const QString& note : outcome.notes)
            Fail(console_,
                 file + QStringLiteral(": ") + WithoutDocumentPath(note, outcome.document));
        if (outcome.cancelled || outcome.savedAll()) return;
        ++failures_;
        Fail(console_,
             file + QStringLiteral(": ") +
                 (outcome.mp3Files.isEmpty() ? QStringLiteral("nothing was saved")
                                             : QStringLiteral("not everything was saved")) +
                 (outcome.problems.isEmpty()
                      ? QString()
                      : QStringLiteral(": ") +
                            WithoutDocumentPath(outcome.problems.join(QStringLiteral("; ")),
                                                outcome.document)));
    }

    int failures() const { return failures_; }
    bool outputClosed() const { return outputClosed_; }

private:
    Console& console_;
    BatchReport* report_;
    QStringList files_;
    QList<QElapsedTimer> clocks_;
    QString last_;
    bool drawn_ = false;
    QString lastDocument_;
    int lastPiece_ = -1;
    int lastWritten_ = -1;
    int lastQuarter_ = -1;
    int failures_ = 0;
    bool outputClosed_ = false;
};

// True when the document can be opened for reading; the console is told
// why when not.
bool Readable(const QString& file, Console& console) {
    const QString reason = UnreadableReason(file);
    if (reason.isEmpty()) return true;
    Fail(console, file + QStringLiteral(": ") + reason);
    return false;
}

// Flushes standard output. A reader that went away (`| head`) ends the run
// quietly with the status SIGPIPE would give, as GNU tools end; any other
// failure to write it is said.
int Flushed(Console& console) {
    console.out.flush();
    if (console.out.status() == QTextStream::Ok) return kExitOk;
    auto* file = qobject_cast<QFileDevice*>(console.out.device());
    if (file && ReaderGone(file->handle())) return ExitStatusForSignal(SIGPIPE);
    Fail(console, QStringLiteral("standard output: ") +
                      (file ? file->errorString() : QString::fromLocal8Bit(std::strerror(EPIPE))));
    return kExitFailure;
}

// The --files-from list as messages name it.
QString ListName(const QString& list) {
    return list == QLatin1String("-") ? QStringLiteral("standard input") : list;
}

int SaveMp3(const CommandLine& command, const Platform& platform, Console& console) {
    // The list and the report are looked at before any work: a batch that
    // could not say what it did should not start.
    QStringList files = command.files;
    if (command.filesFrom) {
        QString reason;
        const std::optional<QStringList> listed =
            ReadFileList(*command.filesFrom, command.nullSeparated, &reason);
        if (!listed) {
            // A list from a pipe waits for its writer; a stop signal ends that wait.
            if (Interrupted(console)) return InterruptedStatus();
            Fail(console, ListName(*command.filesFrom) +
                              QStringLiteral(": the list of documents could not be read: ") +
                              reason);
            return kExitFailure;
        }
        // No file name holds a NUL: such a list was written by find -print0
        // and read as lines, and its names run together.
        if (!command.nullSeparated &&
            std::any_of(listed->begin(), listed->end(),
                        [](const QString& name) { return name.contains(QChar(0)); })) {
            Fail(console, ListName(*command.filesFrom) +
                              QStringLiteral(": the list of documents holds NUL characters, "
                                             "which no file name can; add --null to read a "
                                             "NUL-separated list (find -print0)"));
            return kExitUsage;
        }
        files += *listed;
    }
    std::unique_ptr<BatchReport> report;
    if (command.report) {
        QString reason;
        report = BatchReport::open(*command.report, &reason);
        if (!report) {
            if (Interrupted(console)) return InterruptedStatus();
            Fail(console,
                 *command.report + QStringLiteral(": the report cannot be written: ") + reason);
            return kExitFailure;
        }
    }
    if (files.isEmpty()) {
        // An empty list (a search that found nothing) is nothing to do.
        console.err << QStringLiteral("no documents to save") << Qt::endl;
        return kExitOk;
    }

    const Remembered remembered = ReadRemembered(platform);
    SaveAudioRequest base;
    base.outputFolder = command.outDir.value_or(remembered.outputFolder);
    base.volume = command.volume.value_or(remembered.volume);
    base.rate = command.rate.value_or(remembered.rate);
    base.tidy = command.tidy.value_or(remembered.tidy);
    base.chapterFiles = command.chapterFiles.value_or(remembered.chapterFiles);

    std::unique_ptr<Voice> voiceLister;
    std::optional<VoiceList> voices;
    try {
        voiceLister = std::make_unique<Voice>(platform.speech, platform.audio);
        voices = voiceLister->voices();
    } catch (const Failure& failure) {
        Fail(console, failure.description());
        return kExitFailure;
    }
    const std::optional<int> voiceIndex = ChosenVoice(command, remembered, *voices, console);
    if (!voiceIndex) return kExitUsage;
    base.voiceIndex = *voiceIndex;

    int failures = 0;
    int skipped = 0;
    ConsoleSaveHost host(console, report.get());
    QHash<QString, QString> given;  // documents as saved, and as the command line named them
    // The first MP3 file of each document skipped, and the document: a later
    // document of that name must not save over what was kept.
    QHash<QString, QString> kept;
    const auto failed = [&](const QString& file, const QString& reason) {
        host.record({file, QStringLiteral("failed"), {}, -1, 0, 0, reason});
        ++failures;
    };
    {
        // One set of encoders for all documents: while one document is
        // spoken, the pieces of those before it are still being encoded.
        SaveSession session(platform, *platform.dialogs, EncoderCount(command.jobs.value_or(0)));
        QObject::connect(&session, &SaveSession::stepFailed,
                         [&](const StepFailure& f) { ReportError(*platform.dialogs, f); });
        for (const QString& file : std::as_const(files)) {
            if (Interrupted(console) || session.stopped() || host.outputClosed()) break;
            if (!Readable(file, console)) {
                failed(file, UnreadableReason(file));
                continue;
            }
            SaveAudioRequest request = base;
            request.documentPath = AbsolutePath(file);
            // Two documents of one name would write the same files: the
            // second is not saved, so the first one's files stay.
            const QString first =
                JoinPath(request.outputFolder, Mp3FileName(SaveAudioBaseName(file), 1));
            QString earlier = session.savedFrom(first);
            if (earlier.isEmpty()) earlier = kept.value(first);
            if (!earlier.isEmpty()) {
                const QString reason =
                    QStringLiteral("not saved: its MP3 file %1 would replace the one saved from %2")
                        .arg(first, given.value(earlier, earlier));
                Fail(console, file + QStringLiteral(": ") + reason);
                failed(file, reason);
                continue;
            }
            if (command.skipExisting) {
                QElapsedTimer clock;
                clock.start();
                const std::optional<EarlierSave> save =
                    FindWholeSave(request.documentPath, request.outputFolder, request.chapterFiles);
                if (save) {
                    console.err << file
                                << QStringLiteral(
                                       ": skipped, its %1 MP3 file(s) are already saved "
                                       "whole")
                                       .arg(save->files.size())
                                << Qt::endl;
                    host.record({file,
                                 QStringLiteral("skipped"),
                                 save->files,
                                 save->characters,
                                 report ? Mp3Seconds(save->files) : 0,
                                 clock.elapsed() / 1000.0,
                                 {}});
                    kept.insert(first, request.documentPath);
                    given.insert(request.documentPath, file);
                    ++skipped;
                    continue;
                }
            }
            given.insert(request.documentPath, file);
            host.expect(file);
            session.add(voiceLister.get(), request, host);
        }
        session.finish();
    }
    failures += host.failures();
    if (Interrupted(console)) {
        Fail(console, QStringLiteral("interrupted"));
        return InterruptedStatus();
    }
    if (skipped == files.size())
        console.err << QStringLiteral("everything was already done") << Qt::endl;
    return failures == 0 ? kExitOk : kExitFailure;
}

// The text a document is read with, a PDF's tidied when tidy is asked;
// nothing when it cannot be read, the console told why and status set.
std::optional<QString> PdfTextToRead(const QString& file, bool tidy, const Platform& platform,
                                     Console& console, int& status) {
    const PdfText pdf =
        ExtractPdfText(*platform.dialogs, platform.programFolder, AbsolutePath(file));
    if (pdf.stopped) {
        status = InterruptedStatus();
        return std::nullopt;
    }
    if (!pdf.problem.isEmpty()) {
        Fail(console, pdf.problem);
        status = kExitFailure;
        return std::nullopt;
    }
    // Only a paged document has running heads and page numbers to tidy.
    return tidy && pdf.kind == DocumentKind::Pdf ? TidyText(pdf.text) : pdf.text;
}

// Where a reading has got to, as the voice tells it from its sound's thread:
// the last sentence, word or end that was heard.
class HeardSoFar {
public:
    Voice::HeardListener listener() {
        return [this](const HeardMark& mark) {
            std::lock_guard<std::mutex> lock(mutex_);
            last_ = mark;
        };
    }
    // The queued text of that number starts at that position in the whole.
    void queued(int number, qsizetype at) { starts_.insert(number, at); }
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
    std::optional<HeardMark> last_;
    QHash<int, qsizetype> starts_;  // only touched by the thread that queues
};

// A problem with the places file is said, and the reading goes on.
void TellPlacesProblem(const PlaceStore& places, Console& console) {
    if (!places.problem().isEmpty()) Fail(console, places.problem());
}

int Speak(const CommandLine& command, const Platform& platform, Console& console) {
    const QString file = command.files.constFirst();
    const bool fromInput = file == QLatin1String("-");
    const Remembered remembered = ReadRemembered(platform);
    const bool tidy = command.tidy.value_or(remembered.tidy);
    QString text;
    // A PDF read as pdftotext writes it is spoken from its first pages on
    // while the rest is taken out; tidy text, and a place to go on from,
    // need the whole text first.
    bool streamed = false;
    if (fromInput) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            Fail(console, QStringLiteral("standard input: ") + in.errorString());
            return kExitFailure;
        }
        // Decoded as a text file is: a UTF-16 mark makes it UTF-16.
        const QByteArray bytes = in.read(kLargestTextBytes + 1);
        if (bytes.size() > kLargestTextBytes) {
            Fail(console, QStringLiteral("standard input: ") + TextTooLarge());
            return kExitFailure;
        }
        text = DecodeText(bytes);
    } else {
        if (!Readable(file, console)) return kExitFailure;
        try {
            const DocumentKind kind = KindOfDocument(file);
            if (kind == DocumentKind::Pdf && !command.resume && !tidy) {
                streamed = true;
            } else if (kind != DocumentKind::Text && kind != DocumentKind::Unknown) {
                // A PDF to tidy or go on in, or a document pandoc reads.
                int status = kExitOk;
                const std::optional<QString> pdf =
                    PdfTextToRead(file, tidy, platform, console, status);
                if (!pdf) return status;
                text = *pdf;
            } else {
                text = FileSize(file) > 0 ? ReadTextFile(file) : QString();
            }
        } catch (const Failure& failure) {
            Fail(console, failure.description());
            return kExitFailure;
        }
    }
    const auto noText = [&] {
        Fail(console, (fromInput ? QStringLiteral("standard input") : file) +
                          QStringLiteral(": there is no text to read"));
        return kExitFailure;
    };
    if (!streamed && text.trimmed().isEmpty()) return noText();

    // Standard input is no document to come back to: it keeps no place.
    PlaceStore places(fromInput ? QString() : platform.placesFile);
    qsizetype from = 0;
    if (command.resume) {
        const std::optional<ListenerPlace> kept = places.find(file);
        TellPlacesProblem(places, console);
        const qsizetype found = kept ? FindPlace(text, *kept) : -1;
        if (found >= 0) {
            from = found;
            console.err << QStringLiteral("Continuing at: ")
                        << SentenceOpening(text, static_cast<int>(from)) << Qt::endl;
        } else if (kept) {
            console.err << file
                        << QStringLiteral(
                               ": the place kept for it is no longer in its text; "
                               "reading from the start")
                        << Qt::endl;
        }
    }

    HeardSoFar heard;  // outlives the voice, which tells it what was heard
    int status = kExitOk;
    // The extraction starts before the voice: its tools run while the
    // speech engine starts.
    PdfTextJob extraction(*platform.dialogs, platform.programFolder);
    extraction.setToolTimeScale(platform.toolTimeScale);
    std::optional<PdfText> extracted;
    if (streamed) {
        QObject::connect(&extraction, &PdfTextJob::finished,
                         [&](const PdfText& result) { extracted = result; });
        extraction.start(AbsolutePath(file));
    }
    try {
        Voice voice(platform.speech, platform.audio);
        const VoiceList voices = voice.voices();
        const std::optional<int> index = ChosenVoice(command, remembered, voices, console);
        if (!index) return kExitUsage;
        if (*index >= 0) voice.setVoice(voices.at(*index));
        voice.setVolume(command.volume.value_or(remembered.volume));
        voice.setRate(command.rate.value_or(remembered.rate));
        voice.setHeardListener(heard.listener());
        qsizetype at = from;
        const auto queue = [&](const QString& more) {
            for (const QString& piece : SplitText(more, kPieceSize)) {
                if (piece.isEmpty()) continue;
                heard.queued(voice.speak(piece, SpeakMode::Queue), at);
                at += piece.size();
            }
        };
        if (streamed) {
            QObject::connect(&extraction, &PdfTextJob::pagesCame, [&](const QString& pages) {
                text += pages;
                queue(pages);
            });
        } else {
            queue(text.mid(from));
        }
        // The loop runs while pages come (their tools' ends wake it) and
        // looks at the voice and at Ctrl+C a few times a second.
        QTimer awake;
        awake.start(20);
        while (streamed ? !extracted || !voice.waitUntilDone(0) : !voice.waitUntilDone(100)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const bool failed = extracted && !extracted->ok();
            if (Interrupted(console) || failed) {
                // Silent at once, so nothing is heard past the place taken
                // below; the voice drops the rest as it goes.
                voice.pause();
                break;
            }
        }
    } catch (const Failure& failure) {
        Fail(console, failure.description());
        status = kExitFailure;
    }
    if (streamed && Interrupted(console)) extraction.stop();
    if (Interrupted(console)) {
        status = InterruptedStatus();
    } else if (streamed && extracted && !extracted->problem.isEmpty()) {
        // Pages already heard do not make a document that could not be read.
        Fail(console, extracted->problem);
        return kExitFailure;
    } else if (streamed && status == kExitOk && text.trimmed().isEmpty()) {
        return noText();
    }

    // The sentence last heard is the document's place. A reading that made
    // no sound (no sound server) leaves the place kept before as it was.
    if (const std::optional<qsizetype> position = heard.position()) {
        const int start = Sentences(text).around(static_cast<int>(*position)).start;
        places.remember(file, PlaceIn(text, start));
        TellPlacesProblem(places, console);
    }
    return status;
}

// The text a PDF would be read with, on standard output.
int WriteText(const CommandLine& command, const Platform& platform, Console& console) {
    const QString file = command.files.constFirst();
    if (!Readable(file, console)) return kExitFailure;
    int status = kExitOk;
    if (command.tidy.value_or(ReadRemembered(platform).tidy)) {
        // Tidying needs the whole document.
        const std::optional<QString> text = PdfTextToRead(file, true, platform, console, status);
        if (!text) return status;
        console.out << *text;
        return Flushed(console);
    }
    // As pdftotext writes it: the first pages go out at once, the rest as
    // it is taken out, until the reader of the output goes away.
    PdfTextJob extraction(*platform.dialogs, platform.programFolder);
    extraction.setToolTimeScale(platform.toolTimeScale);
    std::optional<PdfText> extracted;
    QObject::connect(&extraction, &PdfTextJob::pagesCame, [&](const QString& pages) {
        console.out << pages;
        console.out.flush();
        if (console.out.status() != QTextStream::Ok) extraction.stop();
    });
    QObject::connect(&extraction, &PdfTextJob::finished,
                     [&](const PdfText& result) { extracted = result; });
    extraction.start(AbsolutePath(file));
    QTimer awake;  // Ctrl+C is looked at a few times a second
    awake.start(50);
    while (!extracted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (Interrupted(console)) extraction.stop();
    }
    if (Interrupted(console)) return InterruptedStatus();
    if (!extracted->problem.isEmpty()) {
        Fail(console, extracted->problem);
        return kExitFailure;
    }
    return Flushed(console);
}

// A title as it can stand on a terminal: a control character (an escape
// sequence could clear the screen or retitle the window) or an invisible
// format character (one that turns the text's direction) is written as an
// escape ("\x1b", "\u202e"), a tab as a space so the columns hold.
QString TerminalSafe(const QString& title) {
    QString out;
    out.reserve(title.size());
    for (const QChar c : title) {
        if (c == u'\t') {
            out += u' ';
        } else if (c.category() == QChar::Other_Control) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else if (c.category() == QChar::Other_Format) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// One line of the chapter list: level, page (empty for a document without
// pages), title.
void WriteChapterLine(Console& console, int level, const QString& page, const QString& title) {
    console.out << level << u'\t' << page << u'\t' << TerminalSafe(title) << u'\n';
}

// The chapters of a PDF's outline, one a line: level, page, title.
int WriteChapters(const CommandLine& command, const Platform& platform, Console& console) {
    const QString file = command.files.constFirst();
    if (!Readable(file, console)) return kExitFailure;
    // A document that is no PDF has its headings for chapters, and no pages.
    const DocumentKind kind = KindOfDocument(file);
    if (kind != DocumentKind::Pdf && kind != DocumentKind::Unknown) {
        const PdfText book =
            ExtractPdfText(*platform.dialogs, platform.programFolder, AbsolutePath(file));
        if (book.stopped) return InterruptedStatus();
        if (!book.problem.isEmpty()) {
            Fail(console, book.problem);
            return kExitFailure;
        }
        const QVector<Chapter> chapters = book.chapters.value_or(QVector<Chapter>());
        if (chapters.isEmpty()) {
            Fail(console, file + QStringLiteral(": the document has no chapters (no headings of "
                                                "levels 1 and 2)"));
        }
        for (const Chapter& chapter : chapters)
            WriteChapterLine(console, chapter.level, QString(), chapter.title);
        return Flushed(console);
    }
    QString problem;
    const std::optional<QVector<OutlineEntry>> outline = ReadPdfOutline(
        platform.programFolder, AbsolutePath(file), &problem, platform.toolTimeScale);
    if (!outline) {
        if (StopSignal() != 0) return InterruptedStatus();
        Fail(console, file + QStringLiteral(": the outline could not be read") +
                          (problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(problem)));
        return kExitFailure;
    }
    if (outline->isEmpty())
        Fail(console, file + QStringLiteral(": the document has no chapters in its outline"));
    for (const OutlineEntry& entry : *outline)
        WriteChapterLine(console, entry.level, QString::number(entry.page), entry.title);
    return Flushed(console);
}

int ListVoices(const Platform& platform, Console& console) {
    try {
        Voice voice(platform.speech, platform.audio);
        const VoiceList voices = voice.voices();
        if (voices.count() == 0) {
            Fail(console, QStringLiteral("no voices are installed"));
            return kExitFailure;
        }
        const int width = QString::number(voices.count() - 1).size();
        for (int i = 0; i < voices.count(); ++i) {
            console.out << QString::number(i).rightJustified(width) << QStringLiteral("  ")
                        << voices.at(i).description() << QStringLiteral("  (")
                        << voices.at(i).identifier << QStringLiteral(")") << Qt::endl;
        }
    } catch (const Failure& failure) {
        Fail(console, failure.description());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

QString ProgressBarLine(const SaveProgress& p, int barWidth) {
    // Redrawn in place on the terminal: a control character in a name
    // would move the cursor or worse.
    const QString name = TerminalSafe(FileNameOf(p.document));
    if (p.piece == 0) return name + QStringLiteral("  taking out the text...");
    const int filled = qBound(0, int(p.done * barWidth), barWidth);
    return QStringLiteral("%1  [%2%3] %4")
        .arg(name, QString(filled, QLatin1Char('#')), QString(barWidth - filled, QLatin1Char('.')),
             SaveProgressSummary(p));
}

QString PlainProgressLine(const SaveProgress& p) {
    return FileNameOf(p.document) + QStringLiteral(": ") + SaveProgressSummary(p);
}

int RunHeadless(const CommandLine& command, const Platform& platform, Console& console) {
    switch (command.mode) {
        case CommandLine::Mode::Help:
            console.out << UsageText(console.program);
            return kExitOk;
        case CommandLine::Mode::Version:
            console.out << console.program << QStringLiteral(" (Orvalen) ")
                        << QLatin1String(ORVALEN_VERSION) << Qt::endl;
            return kExitOk;
        case CommandLine::Mode::ListVoices:
            return ListVoices(platform, console);
        case CommandLine::Mode::SaveMp3:
            return SaveMp3(command, platform, console);
        case CommandLine::Mode::Speak:
            return Speak(command, platform, console);
        case CommandLine::Mode::Text:
            return WriteText(command, platform, console);
        case CommandLine::Mode::Chapters:
            return WriteChapters(command, platform, console);
        case CommandLine::Mode::Window:
            break;
    }
    Fail(console, QStringLiteral("this command opens the window"));
    return kExitUsage;
}

}  // namespace orv
