// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpeechEngine.h"

#include <QRegularExpression>

namespace orv {

QString VoiceInfo::description() const {
    QString readable = name;
    readable.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (languages.isEmpty() || readable.contains(languages.first(), Qt::CaseInsensitive)) {
        return readable;
    }
    return readable + QStringLiteral(" [") + languages.first() + QLatin1Char(']');
}

namespace {

// "de_DE.UTF-8@euro" -> "de-de"; "C" and "POSIX" -> "".
QString LanguageTag(const QString& locale) {
    QString tag = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    tag = tag.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (tag == QLatin1String("c") || tag == QLatin1String("posix")) return {};
    return tag;
}

// Index of the first voice with a language equal to tag, or -1.
int FindLanguage(const QVector<VoiceInfo>& voices, const QString& tag) {
    if (tag.isEmpty()) return -1;
    // The engine's main voice for a language is named after it ("gmw/en" for
    // "en"); then a voice that names the tag as its own language; then one
    // that merely also speaks it.
    for (int i = 0; i < voices.size(); ++i) {
        if (voices[i].identifier.section(QLatin1Char('/'), -1).compare(tag, Qt::CaseInsensitive) ==
            0) {
            return i;
        }
    }
    for (int i = 0; i < voices.size(); ++i) {
        if (!voices[i].languages.isEmpty() && voices[i].languages.first() == tag) return i;
    }
    for (int i = 0; i < voices.size(); ++i) {
        if (voices[i].languages.contains(tag)) return i;
    }
    return -1;
}

}  // namespace

QVector<VoiceInfo> OrderVoicesForLocale(const QVector<VoiceInfo>& voices, const QString& locale) {
    const QString tag = LanguageTag(locale);
    int best = FindLanguage(voices, tag);
    if (best < 0) best = FindLanguage(voices, tag.section(QLatin1Char('-'), 0, 0));
    if (best < 0) best = FindLanguage(voices, QStringLiteral("en"));
    if (best < 0) best = FindLanguage(voices, QStringLiteral("en-gb"));
    if (best <= 0) return voices;
    QVector<VoiceInfo> ordered;
    ordered.reserve(voices.size());
    ordered.append(voices[best]);
    for (int i = 0; i < voices.size(); ++i) {
        if (i != best) ordered.append(voices[i]);
    }
    return ordered;
}

QString UserLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return {};
}

}  // namespace orv
