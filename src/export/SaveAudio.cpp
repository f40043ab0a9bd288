// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a document as audio files: how many encoders run at once, and the
// words that tell how a save goes. The save itself is in SaveSession.cpp.

#include "export/SaveAudio.h"

#include <QCoreApplication>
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
    if (seconds < 60) return QCoreApplication::translate("Orvalen", "less than a minute left");
    const int minutes = qCeil(seconds / 60);
    const auto minuteCount = [](int n) {
        return n == 1 ? QCoreApplication::translate("Orvalen", "1 minute")
                      : QCoreApplication::translate("Orvalen", "%1 minutes").arg(n);
    };
    QString count;
    if (minutes < 60) {
        count = minuteCount(minutes);
    } else {
        const int hours = minutes / 60;
        count = hours == 1 ? QCoreApplication::translate("Orvalen", "1 hour")
                           : QCoreApplication::translate("Orvalen", "%1 hours").arg(hours);
        if (minutes % 60 != 0) count += QLatin1Char(' ') + minuteCount(minutes % 60);
    }
    //: %1 is a count of hours and minutes, as in "2 hours 5 minutes".
    return QCoreApplication::translate("Orvalen", "about %1 left").arg(count);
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
    if (p.piece == 0) return QCoreApplication::translate("Orvalen", "taking out the text");
    QString summary = QCoreApplication::translate("Orvalen", "%1% done").arg(Percent(p.done));
    if (p.secondsLeft > 0 && p.done < 1) summary += QStringLiteral(", ") + TimeLeft(p.secondsLeft);
    return summary +
           QCoreApplication::translate(
               "Orvalen", ": part %1 of %2, %3% spoken, %4% encoded, %5 %6 file(s) written")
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
    const QString savedList =
        saved.isEmpty()
            ? QString()
            : QStringLiteral("\r\n\r\n") + QCoreApplication::translate("Orvalen", "Saved: %1.")
                                               .arg(saved.join(QStringLiteral(", ")));
    QString notes;
    for (const QString& note : outcome.notes) {
        notes +=
            QStringLiteral("\r\n\r\n") + note.left(1).toUpper() + note.mid(1) + QLatin1Char('.');
    }
    if (outcome.cancelled)
        return QCoreApplication::translate("Orvalen", "Saving was stopped.") + savedList + notes;
    if (outcome.savedAll()) return QCoreApplication::translate("Orvalen", "Done.") + notes;
    if (outcome.mp3Files.isEmpty()) {
        if (outcome.problems.isEmpty())
            return QCoreApplication::translate("Orvalen", "Nothing was saved.") + notes;
        return QCoreApplication::translate("Orvalen", "Nothing was saved: %1.")
                   .arg(outcome.problems.join(QStringLiteral("; "))) +
               notes;
    }
    return QCoreApplication::translate("Orvalen", "Not everything could be saved: %1.")
               .arg(outcome.problems.join(QStringLiteral("; "))) +
           savedList + notes;
}

}  // namespace orv
