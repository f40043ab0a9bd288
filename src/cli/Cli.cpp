// The command-line front end: the window's own commands without the window.

#include "cli/Cli.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <optional>

#include "app/Failure.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "export/SaveAudio.h"
#include "import/PdfText.h"
#include "speech/ReadAloud.h"
#include "speech/SpVoice.h"
#include "util/FileUtil.h"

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
    auto number = [&](const char* key, int fallback, int low, int high) {
        try {
            const int value =
                LenientWholeNumber(store.read(QLatin1String(key), QString::number(fallback)));
            return value >= low && value <= high ? value : fallback;
        } catch (const Failure&) {
            return fallback;
        }
    };
    r.voiceIndex = number("Combo1", 0, -1, 1 << 20);
    r.volume = number("Volume Level", 50, 0, 100);
    r.rate = number("Speech Rate", 0, -10, 10);
    QString desktop;
    try {
        if (platform.desktop) desktop = GetDesktopFolder(*platform.desktop);
    } catch (const Failure&) {
    }
    r.outputFolder = store.read(QStringLiteral("Text3"), desktop);
    return r;
}

// The index of the voice the option names: its number in the list, else the
// first voice whose name, identifier or language matches the text exactly,
// else the first whose description contains it.
std::optional<int> FindVoice(const SpObjectTokens& tokens, const QString& wanted) {
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    if (isNumber) {
        if (number >= 0 && number < tokens.Count()) return number;
        return std::nullopt;
    }
    for (int i = 0; i < tokens.Count(); ++i) {
        const VoiceInfo& info = tokens.Item(i).info();
        if (info.identifier.compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.name.compare(wanted, Qt::CaseInsensitive) == 0 ||
            tokens.Item(i).GetDescription().compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.languages.contains(wanted.toLower())) {
            return i;
        }
    }
    for (int i = 0; i < tokens.Count(); ++i) {
        if (tokens.Item(i).GetDescription().contains(wanted, Qt::CaseInsensitive)) return i;
    }
    return std::nullopt;
}

void Fail(Console& console, const QString& message) {
    console.err << console.program << QStringLiteral(": ") << message << Qt::endl;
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

    std::unique_ptr<SpVoice> enumVoice;
    std::optional<SpObjectTokens> tokens;
    try {
        enumVoice = std::make_unique<SpVoice>(platform.speech, platform.audio);
        tokens = enumVoice->GetVoices();
    } catch (const Failure& failure) {
        Fail(console, failure.description());
        return kExitFailure;
    }
    if (command.voice) {
        const std::optional<int> index = FindVoice(*tokens, *command.voice);
        if (!index) {
            Fail(console,
                 QStringLiteral("no voice matches '%1' (see --list-voices)").arg(*command.voice));
            return kExitUsage;
        }
        base.voiceIndex = *index;
    } else {
        base.voiceIndex = remembered.voiceIndex < tokens->Count() ? remembered.voiceIndex : -1;
    }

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
            SaveDocumentAsMp3(platform, *platform.dialogs, enumVoice.get(), nullptr, request, host);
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
            text = GetPDFText(*platform.dialogs, platform.programFolder,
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
        SpVoice voice(platform.speech, platform.audio);
        const SpObjectTokens tokens = voice.GetVoices();
        if (command.voice) {
            const std::optional<int> index = FindVoice(tokens, *command.voice);
            if (!index) {
                Fail(console, QStringLiteral("no voice matches '%1' (see --list-voices)")
                                  .arg(*command.voice));
                return kExitUsage;
            }
            voice.setVoice(tokens.Item(*index));
        } else if (remembered.voiceIndex >= 0 && remembered.voiceIndex < tokens.Count()) {
            voice.setVoice(tokens.Item(remembered.voiceIndex));
        }
        voice.setVolume(command.volume.value_or(remembered.volume));
        voice.setRate(command.rate.value_or(remembered.rate));
        for (const QString& piece : SplitText(text, kPieceSize))
            voice.Speak(piece, speakflags::Async);
        while (!voice.WaitUntilDone(100)) {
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
        SpVoice voice(platform.speech, platform.audio);
        const SpObjectTokens tokens = voice.GetVoices();
        if (tokens.Count() == 0) {
            Fail(console, QStringLiteral("no voices are installed"));
            return kExitFailure;
        }
        const int width = QString::number(tokens.Count() - 1).size();
        for (int i = 0; i < tokens.Count(); ++i) {
            console.out << QString::number(i).rightJustified(width) << QStringLiteral("  ")
                        << tokens.Item(i).GetDescription() << QStringLiteral("  (")
                        << tokens.Item(i).info().identifier << QStringLiteral(")") << Qt::endl;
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
    const QString name = QFileInfo(p.document).fileName();
    if (p.piece == 0) return name + QStringLiteral(": taking out the text");
    return QStringLiteral("%1: part %2 of %3, %4% of the text spoken, %5 MP3 written")
        .arg(name)
        .arg(p.piece)
        .arg(p.pieces)
        .arg(qRound(p.textDone * 100))
        .arg(p.mp3Written);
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
