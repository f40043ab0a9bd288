// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpeechEngine.h"

#include <QLocale>
#include <QRegularExpression>

#include "speech/VoiceTexts.h"

namespace orv {

// Always in English, whatever the program's language: Qt names a language
// only in English or in its own tongue, never in a third one, and --voice
// matches the voices' descriptions as --voices lists them.
QString LanguageName(const QString& tag) {
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    const QStringList parts = tag.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) return tag;
    const QLocale::Language language = QLocale::codeToLanguage(parts.first());
    if (language == QLocale::AnyLanguage || language == QLocale::C) return tag;
    const QString name = QLocale::languageToString(language);
    // "en-us", "es-419", "sr-latn-rs": a script of four letters may stand
    // before the region; what follows the region (a dialect) is not named.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4) continue;
        if (parts[i].size() != 2 && parts[i].size() != 3) break;
        const QLocale::Territory territory = QLocale::codeToTerritory(parts[i]);
        if (territory == QLocale::AnyTerritory) break;
        return QString::fromUtf8(voiceText::LanguageInRegion)
            .arg(name, QLocale::territoryToString(territory));
    }
    return name;
}

QString VoiceInfo::description() const {
    QString readable = name.isEmpty() ? identifier : name;
    const bool espeak = engine == QLatin1String(engines::kEspeak);
    // espeak-ng writes the spaces of its voices' names as underscores.
    if (espeak) readable.replace(QLatin1Char('_'), QLatin1Char(' '));
    readable = readable.trimmed();
    if (languages.isEmpty()) return QString::fromUtf8(voiceText::Entry).arg(engine, readable);
    const QString language = LanguageName(languages.first());
    // "English (Great Britain)" and "German" say their language already, as
    // does every espeak-ng voice named after its language ("inc/bn" is
    // "Bengali", which Qt spells "Bangla").
    const QString bare = language.section(QStringLiteral(" ("), 0, 0);
    const bool mainVoice =
        espeak &&
        identifier.section(QLatin1Char('/'), -1).compare(languages.first(), Qt::CaseInsensitive) ==
            0;
    if (mainVoice || readable.contains(bare, Qt::CaseInsensitive))
        return QString::fromUtf8(voiceText::Entry).arg(engine, readable);
    return QString::fromUtf8(voiceText::EntryWithLanguage).arg(engine, readable, language);
}

namespace {

// "de_DE.UTF-8@euro" -> "de-de"; "C" and "POSIX" -> "".
QString LanguageTag(const QString& locale) {
    QString tag = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    tag = tag.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (tag == QLatin1String("c") || tag == QLatin1String("posix")) return {};
    return tag;
}

// Index of the first voice with a language equal to tag, or -1; with
// savableOnly, of the voices that can save.
int FindLanguage(const QVector<VoiceInfo>& voices, const QString& tag, bool savableOnly) {
    if (tag.isEmpty()) return -1;
    const auto counts = [&](const VoiceInfo& voice) { return voice.canSave || !savableOnly; };
    // The engine's main voice for a language is named after it ("gmw/en" for
    // "en"); then a voice that names the tag as its own language; then one
    // that merely also speaks it.
    for (int i = 0; i < voices.size(); ++i) {
        if (counts(voices[i]) &&
            voices[i].identifier.section(QLatin1Char('/'), -1).compare(tag, Qt::CaseInsensitive) ==
                0) {
            return i;
        }
    }
    for (int i = 0; i < voices.size(); ++i) {
        if (counts(voices[i]) && !voices[i].languages.isEmpty() &&
            voices[i].languages.first() == tag)
            return i;
    }
    for (int i = 0; i < voices.size(); ++i) {
        if (counts(voices[i]) && voices[i].languages.contains(tag)) return i;
    }
    return -1;
}

// The voice for the locale's language tag: of its region, else of its
// language, else English; at each step one that can save before one that
// cannot. -1 when none fits; english tells whether the voice found is there
// for English.
int FindForLocale(const QVector<VoiceInfo>& voices, const QString& tag, bool* english) {
    const QString base = tag.section(QLatin1Char('-'), 0, 0);
    const QString steps[] = {tag, base, QStringLiteral("en"), QStringLiteral("en-gb")};
    for (int step = 0; step < 4; ++step) {
        int found = FindLanguage(voices, steps[step], true);
        if (found < 0) found = FindLanguage(voices, steps[step], false);
        if (found >= 0) {
            *english = step >= 2 || base == QLatin1String("en");
            return found;
        }
    }
    *english = true;
    return -1;
}

bool SpeaksEnglish(const VoiceInfo& voice) {
    if (voice.languages.isEmpty()) return true;
    for (const QString& language : voice.languages) {
        if (language.section(QLatin1Char('-'), 0, 0) == QLatin1String("en")) return true;
    }
    return false;
}

// The most natural English voice installed that is not espeak-ng's, -1 for none.
int FindNaturalEnglish(const QVector<VoiceInfo>& voices) {
    const auto find = [&](const char* engine, auto fits) {
        for (int i = 0; i < voices.size(); ++i) {
            const VoiceInfo& voice = voices[i];
            if (voice.engine == QLatin1String(engine) && voice.canSave && SpeaksEnglish(voice) &&
                fits(voice))
                return i;
        }
        return -1;
    };
    // By name or identifier: "cmu_us_slt_arctic_hts", "slt" or "cmu_us_slt".
    const auto named = [](const char* part) {
        return [part](const VoiceInfo& voice) {
            return voice.name.contains(QLatin1String(part), Qt::CaseInsensitive) ||
                   voice.identifier.contains(QLatin1String(part), Qt::CaseInsensitive);
        };
    };
    const int hts = find(engines::kFestival, named("hts"));
    if (hts >= 0) return hts;
    return find(engines::kFlite, named("slt"));
}

// One engine's voices with its voice for the locale first.
QVector<VoiceInfo> OrderWithinEngine(const QVector<VoiceInfo>& voices, const QString& tag) {
    bool english = false;
    const int best = FindForLocale(voices, tag, &english);
    if (best <= 0) return voices;
    QVector<VoiceInfo> ordered;
    ordered.reserve(voices.size());
    ordered.append(voices[best]);
    for (int i = 0; i < voices.size(); ++i) {
        if (i != best) ordered.append(voices[i]);
    }
    return ordered;
}

}  // namespace

QVector<VoiceInfo> OrderVoicesForLocale(const QVector<VoiceInfo>& voices, const QString& locale) {
    const QString tag = LanguageTag(locale);
    bool english = false;
    int best = FindForLocale(voices, tag, &english);
    if (english) {
        const int natural = FindNaturalEnglish(voices);
        if (natural >= 0) best = natural;
    }

    QStringList engineOrder;
    for (const VoiceInfo& voice : voices) {
        if (!engineOrder.contains(voice.engine)) engineOrder.append(voice.engine);
    }
    QVector<VoiceInfo> ordered;
    ordered.reserve(voices.size());
    if (best >= 0) ordered.append(voices[best]);
    for (const QString& engine : engineOrder) {
        QVector<VoiceInfo> own;
        for (const VoiceInfo& voice : voices) {
            if (voice.engine == engine) own.append(voice);
        }
        // Ordered whole, then without the first voice: what was the only
        // engine keeps its order.
        for (const VoiceInfo& voice : OrderWithinEngine(own, tag)) {
            if (best < 0 || voice.identifier != voices[best].identifier) ordered.append(voice);
        }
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
