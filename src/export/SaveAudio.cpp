// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a document as audio files: how many encoders run at once, and the
// words that tell how a save goes. The save itself is in SaveSession.cpp.

#include "export/SaveAudio.h"

#include <QThread>
#include <QtMath>

#include "core/FileUtil.h"

namespace orv {

int EncoderCount(int requested) {
    const int cores = qMax(1, QThread::idealThreadCount());
    int wanted = requested;
    if (wanted < 1) {
        bool ok = false;
        wanted = qEnvironmentVariable("ORVALEN_JOBS").trimmed().toInt(&ok);
        if (!ok) wanted = 0;
    }
    // More encoders than cores would only take turns on them.
    return wanted >= 1 ? qMin(wanted, cores) : cores;
}

namespace {

// "less than a minute left", "about 3 minutes left", "about 2 hours 5
// minutes left": words a screen reader says as they are written.
QString TimeLeft(double seconds) {
    if (seconds < 60) return QStringLiteral("less than a minute left");
    const int minutes = qCeil(seconds / 60);
    auto count = [](int n, const char* one, const char* many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    if (minutes < 60)
        return QStringLiteral("about ") + count(minutes, "minute", "minutes") +
               QStringLiteral(" left");
    QString text = QStringLiteral("about ") + count(minutes / 60, "hour", "hours");
    if (minutes % 60 != 0) text += QLatin1Char(' ') + count(minutes % 60, "minute", "minutes");
    return text + QStringLiteral(" left");
}

// Whole percent, rounded down: 100% only once all is done.
int Percent(double share) {
    return qBound(0, int(share * 100 + 1e-9), 100);
}

}  // namespace

QString SaveTimeLeft(double seconds) {
    return TimeLeft(seconds);
}

QString FormatWord(AudioFormat format) {
    switch (format) {
        case AudioFormat::Mp3:
            return QStringLiteral("MP3");
        case AudioFormat::M4b:
            return QStringLiteral("M4B");
        case AudioFormat::Opus:
            return QStringLiteral("Opus");
    }
    return QStringLiteral("audio");
}

QString SaveProgressSummary(const SaveProgress& p, AudioFormat format) {
    if (p.piece == 0) return QStringLiteral("taking out the text");
    QString summary = QStringLiteral("%1% done").arg(Percent(p.done));
    if (p.secondsLeft > 0 && p.done < 1) summary += QStringLiteral(", ") + TimeLeft(p.secondsLeft);
    return summary +
           QStringLiteral(": part %1 of %2, %3% spoken, %4% encoded, %5 %6 file(s) written")
               .arg(p.piece)
               .arg(p.pieces)
               .arg(Percent(p.spoken))
               .arg(Percent(p.encoded))
               .arg(p.mp3Written)
               .arg(FormatWord(format));
}

QString SaveOutcomeMessage(const SaveOutcome& outcome) {
    QStringList saved;
    for (const QString& file : outcome.mp3Files) saved.append(FileNameOf(file));
    const QString savedList = saved.isEmpty()
                                  ? QString()
                                  : QStringLiteral("\r\n\r\nSaved: ") +
                                        saved.join(QStringLiteral(", ")) + QLatin1Char('.');
    QString notes;
    for (const QString& note : outcome.notes) {
        notes +=
            QStringLiteral("\r\n\r\n") + note.left(1).toUpper() + note.mid(1) + QLatin1Char('.');
    }
    if (outcome.cancelled) return QStringLiteral("Saving was stopped.") + savedList + notes;
    if (outcome.savedAll()) return QStringLiteral("Done.") + notes;
    if (outcome.mp3Files.isEmpty()) {
        if (outcome.problems.isEmpty()) return QStringLiteral("Nothing was saved.") + notes;
        return QStringLiteral("Nothing was saved: ") + outcome.problems.join(QStringLiteral("; ")) +
               QLatin1Char('.') + notes;
    }
    return QStringLiteral("Not everything could be saved: ") +
           outcome.problems.join(QStringLiteral("; ")) + QLatin1Char('.') + savedList + notes;
}

}  // namespace orv
