// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandSupport.h"

#include <QFileDevice>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "core/StopSignal.h"
#include "speech/Voice.h"

namespace orv {

int InterruptedStatus() {
    return StopSignal() != 0 ? ExitStatusForSignal(StopSignal()) : kExitInterrupted;
}

void Fail(Console& console, const QString& message) {
    console.err << console.program << QStringLiteral(": ") << message << Qt::endl;
}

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

namespace {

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

}  // namespace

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

bool Readable(const QString& file, Console& console) {
    const QString reason = UnreadableReason(file);
    if (reason.isEmpty()) return true;
    Fail(console, file + QStringLiteral(": ") + reason);
    return false;
}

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

int Flushed(Console& console) {
    console.out.flush();
    if (console.out.status() == QTextStream::Ok) return kExitOk;
    auto* file = qobject_cast<QFileDevice*>(console.out.device());
    if (file && ReaderGone(file->handle())) return ExitStatusForSignal(SIGPIPE);
    Fail(console, QStringLiteral("standard output: ") +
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
