// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandSupport.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "core/StopSignal.h"
#include "speech/PronunciationFiles.h"
#include "speech/Voice.h"
#include "speech/VoiceChoice.h"

namespace orv {

// A run counted as interrupted with no stop signal recorded still ends with kExitInterrupted, so
// the status stays nonzero.
int InterruptedStatus() {
    return StopSignal() != 0 ? ExitStatusForSignal(StopSignal()) : kExitInterrupted;
}

void Fail(Console& console, const QString& message) {
    console.err << console.program << QStringLiteral(": ") << message << Qt::endl;
}

// Each number goes through the lambda below: a value outside its range, or a read that throws a
// Failure, becomes the range's initial value, so a damaged stored number does not stop the run.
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
    // The index is set only when one was stored, so voiceIndex stays empty otherwise; the stored
    // number is read back through LenientWholeNumber and bounded like the others.
    if (choices.voiceIndexStored()) {
        r.voiceIndex =
            number([&] { return LenientWholeNumber(QString::number(choices.voiceIndex())); },
                   ChoiceRange{-1, 1 << 20, 0});
    }
    r.voiceId = choices.voiceId();
    r.volume = number([&] { return choices.volume(); }, kVolumeRange);
    r.rate = number([&] { return choices.rate(); }, kRateRange);
    // Failing to find the desktop is swallowed: desktop stays empty, and that empty string is what
    // outputFolder receives as its fallback.
    QString desktop;
    try {
        if (platform.desktop) desktop = DesktopFolder(*platform.desktop);
    } catch (const Failure&) {
    }
    r.outputFolder = choices.outputFolder(desktop);
    r.tidy = choices.tidyText();
    r.chapterFiles = choices.chapterFiles();
    r.notes = NotesChoiceFromSetting(choices.notes());
    return r;
}

namespace {

bool IsEspeak(const VoiceInfo& voice) {
    return voice.engine == QLatin1String(engines::kEspeak);
}

// The first voice, espeak-ng's before the others', that fits.
template <typename Fits>
std::optional<int> FindFitting(const VoiceList& voices, Fits fits) {
    // Two passes over the whole list, espeak-ng voices in the first and the rest in the second,
    // with i counting every voice, so the result indexes the full list: in [flite A, espeak-ng B]
    // where both fit, the answer is 1.
    for (const bool espeak : {true, false}) {
        int i = 0;
        for (const VoiceInfo& voice : voices) {
            if (IsEspeak(voice) == espeak && fits(voice)) return i;
            ++i;
        }
    }
    return std::nullopt;
}

// A number is looked up only through EspeakVoiceAt and never falls back to names, so a number it
// cannot place gives nothing; the language test compares with the lowered text, so it matches only
// languages stored in lower case.
std::optional<int> FindVoice(const VoiceList& voices, const QString& wanted) {
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    if (isNumber) {
        const int index = EspeakVoiceAt(voices, number);
        return index >= 0 ? std::optional<int>(index) : std::nullopt;
    }
    const int byId = FindIdentifier(voices, wanted, Qt::CaseInsensitive);
    if (byId >= 0) return byId;
    const std::optional<int> exact = FindFitting(voices, [&](const VoiceInfo& info) {
        return info.name.compare(wanted, Qt::CaseInsensitive) == 0 ||
               info.description().compare(wanted, Qt::CaseInsensitive) == 0 ||
               info.languages.contains(wanted.toLower());
    });
    if (exact) return exact;
    return FindFitting(voices, [&](const VoiceInfo& info) {
        return info.description().contains(wanted, Qt::CaseInsensitive);
    });
}

}  // namespace

// Without --voice nothing is said and the remembered choice decides; an unmatched --voice is
// reported here, so a caller need only turn the empty result into an exit status.
std::optional<int> ChosenVoice(const CommandLine& command, const Remembered& remembered,
                               const VoiceList& voices, Console& console) {
    if (!command.voice) return RememberedVoice(voices, remembered.voiceId, remembered.voiceIndex);
    const std::optional<int> index = FindVoice(voices, *command.voice);
    if (!index) {
        Fail(console,
             QCoreApplication::translate("Orvalen", "no voice matches '%1' (see --list-voices)")
                 .arg(*command.voice));
    }
    return index;
}

// Each file is read in turn even when it was just reported missing; its read error and line
// problems go to standard error, and whatever entries it yielded are still appended, the user's
// before the language's.
std::shared_ptr<const PronunciationList> RunPronunciations(const CommandLine& command,
                                                           const QString& language,
                                                           Console& console) {
    QStringList files;
    if (command.pronunciations) {
        files << *command.pronunciations;
        // A list asked for by name that is not there is a mistake worth telling.
        if (!QFileInfo::exists(files.first()))
            Fail(console, QCoreApplication::translate("Orvalen",
                                                      "the pronunciation list %1 does not exist; "
                                                      "words are said as written")
                              .arg(files.first()));
    } else {
        files << UserPronunciationsPath();
        const QString own = LanguagePronunciationsPath(language);
        if (!own.isEmpty()) files << own;
    }
    QVector<Pronunciation> entries;
    for (const QString& file : files) {
        QVector<PronunciationProblem> problems;
        QString error;
        const PronunciationList list = ReadPronunciationFile(file, &problems, &error);
        if (!error.isEmpty()) Fail(console, error);
        for (const PronunciationProblem& problem : problems)
            console.err << file << QLatin1Char(':') << problem.line << QStringLiteral(": ")
                        << problem.why << Qt::endl;
        entries += list.entries();
    }
    if (entries.isEmpty()) return nullptr;
    return std::make_shared<const PronunciationList>(entries);
}

// -1 and any other negative index mean the first voice; an index past the end, an empty list or a
// voice with no languages gives an empty string.
QString VoiceLanguage(const VoiceList& voices, int index) {
    const int at = index < 0 ? 0 : index;
    if (at >= voices.count()) return QString();
    return voices.at(at).languages.value(0);
}

bool Readable(const QString& file, Console& console) {
    const QString reason = UnreadableReason(file);
    if (reason.isEmpty()) return true;
    Fail(console, file + QStringLiteral(": ") + reason);
    return false;
}

// Flushing first keeps text already queued ahead of the path, and writing the bytes to the device
// directly keeps the stream's encoding from changing them; a file device is flushed as well, so a
// closed pipe or full disk shows in the result now.
bool WritePath(QTextStream& out, const QString& path) {
    if (QIODevice* device = out.device()) {
        out.flush();
        const QByteArray line = PathToBytes(path) + '\n';
        const bool written = device->write(line) == line.size();
        if (auto* file = qobject_cast<QFileDevice*>(device)) return file->flush() && written;
        return written;
    }
    // A stream without a device, such as one over a string, gets the path as text.
    out << path << Qt::endl;
    return out.status() == QTextStream::Ok;
}

int Flushed(Console& console) {
    console.out.flush();
    if (console.out.status() == QTextStream::Ok) return kExitOk;
    auto* file = qobject_cast<QFileDevice*>(console.out.device());
    // Without a file device there is no handle to test, so the failure is worded with the EPIPE
    // message.
    if (file && ReaderGone(file->handle())) return ExitStatusForSignal(SIGPIPE);
    Fail(console, QCoreApplication::translate("Orvalen", "standard output: ") +
                      (file ? file->errorString() : QString::fromLocal8Bit(std::strerror(EPIPE))));
    return kExitFailure;
}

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

}  // namespace orv
