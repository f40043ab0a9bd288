// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/AudioFormat.h"

#include <QCoreApplication>

namespace orv {

namespace {

struct FormatData {
    AudioFormat format;
    const char* name;
    const char* caption;
    const char* tool;
    const char* role;
    const char* package;
};

// The captions are the window's words too, translated where it shows them.
constexpr FormatData kFormats[] = {
    {AudioFormat::Mp3, "mp3", QT_TRANSLATE_NOOP("Orvalen", "MP3"), "lame",
     QT_TRANSLATE_NOOP("Orvalen", "the MP3 encoder"), "lame"},
    {AudioFormat::M4b, "m4b", QT_TRANSLATE_NOOP("Orvalen", "M4B audiobook"), "ffmpeg",
     QT_TRANSLATE_NOOP("Orvalen", "the M4B encoder"), "ffmpeg"},
    {AudioFormat::Opus, "opus", QT_TRANSLATE_NOOP("Orvalen", "Opus"), "opusenc",
     QT_TRANSLATE_NOOP("Orvalen", "the Opus encoder"), "opus-tools"},
};

const FormatData& DataOf(AudioFormat format) {
    for (const FormatData& data : kFormats) {
        if (data.format == format) return data;
    }
    return kFormats[0];
}

}  // namespace

QString FormatName(AudioFormat format) {
    return QString::fromLatin1(DataOf(format).name);
}

std::optional<AudioFormat> FormatNamed(const QString& name) {
    for (const FormatData& data : kFormats) {
        if (name.compare(QLatin1String(data.name), Qt::CaseInsensitive) == 0) return data.format;
    }
    return std::nullopt;
}

QString FormatExtension(AudioFormat format) {
    return FormatName(format);
}

QString FormatCaption(AudioFormat format) {
    return QString::fromLatin1(DataOf(format).caption);
}

QString TranslatedFormatCaption(AudioFormat format) {
    return QCoreApplication::translate("Orvalen", DataOf(format).caption);
}

QString EncoderTool(AudioFormat format) {
    return QString::fromLatin1(DataOf(format).tool);
}

QString EncoderRole(AudioFormat format) {
    return QString::fromLatin1(DataOf(format).role);
}

QString EncoderPackage(AudioFormat format) {
    return QString::fromLatin1(DataOf(format).package);
}

bool HoldsWholeBook(AudioFormat format) {
    return format != AudioFormat::Mp3;
}

}  // namespace orv
