// The command-line front end: the window's own commands without the window.

#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <optional>

#include "core/Failure.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "export/SaveAudio.h"
#include "document/PdfText.h"
#include "core/TextSplitter.h"
#include "speech/Voice.h"
#include "core/FileUtil.h"

namespace orv {

namespace {

std::atomic<bool>* interruptFlag = nullptr;

extern "C" void OnInterrupt(int) {
    if (interruptFlag) interruptFlag->store(true);
}

bool Interrupted(const Console& console) {
    return console.interrupted && console.interrupted->load();
}

// The remembered choices, as the window would start with them. A stored
// value the window would refuse falls back to the window's default.
struct Remembered {
    int voiceIndex = 0;
    int volume = 50;
    int rate = 0;
    QString outputFolder;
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
    r.volume = number([&] { return choices.volume(); }, kVolumeRange);
    r.rate = number([&] { return choices.rate(); }, kRateRange);
    QString desktop;
    try {
        if (platform.desktop) desktop = DesktopFolder(*platform.desktop);
    } catch (const Failure&) {
    }
    r.outputFolder = choices.outputFolder(desktop);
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

// Why a document cannot be read, or "".
QString UnreadableReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("No such file or directory");
    if (info.isDir()) return QStringLiteral("Is a directory");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    return {};
}

class ConsoleSaveHost : public SaveAudioHost {
public:
    explicit ConsoleSaveHost(Console& console) : console_(console) {}

    void progress(const SaveProgress& p) override {
        if (console_.errIsTerminal) {
            const QString line = ProgressBarLine(p);
            if (line == last_) return;
            last_ = line;
            // Back to the start of the line, and clear what a longer line left.
            console_.err << '\r' << line << "\x1b[K" << Qt::flush;
            drawn_ = true;
            return;
        }
        // Plain lines only when something a reader cares about changed.
        const int quarter = int(p.textDone * 4);
        if (p.piece == lastPiece_ && p.mp3Written == lastWritten_ && quarter == lastQuarter_)
            return;
        lastPiece_ = p.piece;
        lastWritten_ = p.mp3Written;
        lastQuarter_ = quarter;
        console_.err << PlainProgressLine(p) << Qt::endl;
    }

    void keepAlive() override { QCoreApplication::processEvents(); }
    bool cancelled() const override { return Interrupted(console_); }

    void finished(const SaveOutcome&) override {
        if (drawn_) console_.err << Qt::endl;
    }

private:
    Console& console_;
    QString last_;
    bool drawn_ = false;
    int lastPiece_ = -1;
    int lastWritten_ = -1;
    int lastQuarter_ = -1;
};

int SaveMp3(const CommandLine& command, const Platform& platform, Console& console) {
    const Remembered remembered = ReadRemembered(platform);
    SaveAudioRequest base;
    base.outputFolder = command.outDir.value_or(remembered.outputFolder);
    base.volume = command.volume.value_or(remembered.volume);
    base.rate = command.rate.value_or(remembered.rate);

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
    for (const QString& file : command.files) {
        if (Interrupted(console)) break;
        const QString reason = UnreadableReason(file);
        if (!reason.isEmpty()) {
            Fail(console, file + QStringLiteral(": ") + reason);
            ++failures;
            continue;
        }
        SaveAudioRequest request = base;
        request.documentPath = QFileInfo(file).absoluteFilePath();
        ConsoleSaveHost host(console);
        const SaveOutcome outcome =
            SaveDocumentAsMp3(platform, *platform.dialogs, voiceLister.get(), nullptr, request, host);
        for (const QString& mp3 : outcome.mp3Files) console.out << mp3 << Qt::endl;
        if (outcome.cancelled) break;
        if (!outcome.savedAll()) {
            ++failures;
            Fail(console,
                 file + QStringLiteral(": ") +
                     (outcome.mp3Files.isEmpty() ? QStringLiteral("nothing was saved")
                                                 : QStringLiteral("not everything was saved")) +
                     (outcome.problems.isEmpty()
                          ? QString()
                          : QStringLiteral(": ") + outcome.problems.join(QStringLiteral("; "))));
        }
    }
    if (Interrupted(console)) {
        Fail(console, QStringLiteral("interrupted"));
        return kExitInterrupted;
    }
    return failures == 0 ? kExitOk : kExitFailure;
}

int Speak(const CommandLine& command, const Platform& platform, Console& console) {
    const QString file = command.files.constFirst();
    QString text;
    if (file == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            Fail(console, QStringLiteral("standard input: ") + in.errorString());
            return kExitFailure;
        }
        text = QString::fromLocal8Bit(in.readAll());
    } else {
        const QString reason = UnreadableReason(file);
        if (!reason.isEmpty()) {
            Fail(console, file + QStringLiteral(": ") + reason);
            return kExitFailure;
        }
        QFile probe(file);
        const bool isPdf = probe.open(QIODevice::ReadOnly) && probe.read(5) == "%PDF-";
        probe.close();
        if (isPdf) {
            text = ExtractPdfText(*platform.dialogs, platform.programFolder,
                              QFileInfo(file).absoluteFilePath());
        } else {
            try {
                text = QFileInfo(file).size() > 0 ? ReadTextFile(file) : QString();
            } catch (const Failure& failure) {
                Fail(console, file + QStringLiteral(": ") + failure.description());
                return kExitFailure;
            }
        }
    }
    if (text.trimmed().isEmpty()) {
        Fail(console, (file == QLatin1String("-") ? QStringLiteral("standard input") : file) +
                          QStringLiteral(": there is no text to read"));
        return kExitFailure;
    }

    const Remembered remembered = ReadRemembered(platform);
    try {
        Voice voice(platform.speech, platform.audio);
        const VoiceList voices = voice.voices();
        const std::optional<int> index = ChosenVoice(command, remembered, voices, console);
        if (!index) return kExitUsage;
        if (*index >= 0) voice.setVoice(voices.at(*index));
        voice.setVolume(command.volume.value_or(remembered.volume));
        voice.setRate(command.rate.value_or(remembered.rate));
        for (const QString& piece : SplitText(text, kPieceSize))
            voice.speak(piece, SpeakMode::Queue);
        while (!voice.waitUntilDone(100)) {
            QCoreApplication::processEvents();
            if (Interrupted(console)) return kExitInterrupted;  // the voice stops as it goes
        }
    } catch (const Failure& failure) {
        Fail(console, failure.description());
        return kExitFailure;
    }
    return Interrupted(console) ? kExitInterrupted : kExitOk;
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
    const QString name = QFileInfo(p.document).fileName();
    if (p.piece == 0) return name + QStringLiteral("  taking out the text...");
    const int filled = qBound(0, int(p.textDone * barWidth), barWidth);
    return QStringLiteral("%1  [%2%3] %4%  part %5/%6  %7 MP3 written")
        .arg(name, QString(filled, QLatin1Char('#')), QString(barWidth - filled, QLatin1Char('.')))
        .arg(qRound(p.textDone * 100), 3)
        .arg(p.piece)
        .arg(p.pieces)
        .arg(p.mp3Written);
}

QString PlainProgressLine(const SaveProgress& p) {
    return QFileInfo(p.document).fileName() + QStringLiteral(": ") + SaveProgressSummary(p);
}

void CatchInterrupts(std::atomic<bool>& flag) {
    interruptFlag = &flag;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
        case CommandLine::Mode::Window:
            break;
    }
    Fail(console, QStringLiteral("this command opens the window"));
    return kExitUsage;
}

}  // namespace orv
