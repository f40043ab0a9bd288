// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Mp3Encoding.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"
#include "core/ToolJob.h"
#include "speech/SpeechEngine.h"

namespace orv {

QString SaveAudioBaseName(const QString& documentPath) {
    const QString name = FileNameOf(documentPath);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1);
}

QString Mp3FileName(const QString& baseName, int ordinal) {
    return PieceFileName(baseName, ordinal, QStringLiteral("mp3"));
}

QString PieceFileName(const QString& baseName, int ordinal, const QString& extension) {
    if (ordinal <= 1) return baseName + extension;
    return baseName.chopped(1) + QString::number(ordinal) + QLatin1Char('.') + extension;
}

QString NotAnOption(const QString& path) {
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

QStringList WavToMp3Arguments(const QString& programFolder, const QString& wavPath,
                              const QString& mp3Path) {
    return {programFolder + QStringLiteral("/lame"), QStringLiteral("-h"), NotAnOption(wavPath),
            NotAnOption(mp3Path)};
}

bool StartWavToMp3(const QString& programFolder, const QString& wavPath, const QString& mp3Path,
                   ToolJob& encoder, int limitMs,
                   const std::function<void(const StepFailure&)>& handUp) {
    Statements s(QLatin1String(locators::WavToMp3), handUp);
    QStringList arguments;
    bool started = false;
    s.run(100, [&] { arguments = WavToMp3Arguments(programFolder, wavPath, mp3Path); });
    s.run(102, [&] {
        encoder.start(arguments, true, false, limitMs);
        started = encoder.running();
    });
    return started;
}

int EncoderLimitMs(const QString& wavPath, double timeScale) {
    // 16-bit mono samples: the file's bytes give the sound's length.
    constexpr qint64 kBytesPerSecond = 2 * SpeechEngine::kSampleRate;
    const qint64 seconds = std::max<qint64>(FileSize(wavPath), 0) / kBytesPerSecond;
    const double ms = double(120 + seconds / 2) * 1000 * std::max(timeScale, 0.0);
    return int(std::min<double>(ms, std::numeric_limits<int>::max()));
}

int EncoderPercent(const QByteArray& errorOutput) {
    // "  1234/56789 (12%)|  0:01/ 0:09| ...", redrawn in place with \r.
    for (qsizetype close = errorOutput.lastIndexOf("%)"); close > 0;
         close = errorOutput.lastIndexOf("%)", close - 1)) {
        const qsizetype open = errorOutput.lastIndexOf('(', close);
        if (open < 0) return -1;
        bool ok = false;
        const int percent = errorOutput.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (ok && percent >= 0 && percent <= 100) return percent;
    }
    return -1;
}

QString EncoderMessage(const QByteArray& errorOutput) {
    // The progress display is redrawn with carriage returns and terminal
    // codes; what is left of it is a table ("|"), its headings and figures.
    static const QRegularExpression terminalCode(QStringLiteral("\x1b\\[[0-9;]*[A-Za-z]"));
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{3}"));
    QString text = QString::fromLocal8Bit(errorOutput);
    text.remove(terminalCode);
    const QStringList lines =
        text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (trimmed.contains(QLatin1Char('|')) || trimmed.startsWith(QLatin1String("kbps")) ||
            !trimmed.contains(words)) {
            continue;
        }
        return trimmed;
    }
    return {};
}

}  // namespace orv
