// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/VoiceChoice.h"

#include <algorithm>

namespace orv {

// The prefix is matched ignoring case whatever cs says; cs governs only the comparison of the
// identifier with the voice's own.
bool NamesVoice(const VoiceInfo& voice, const QString& identifier, Qt::CaseSensitivity cs) {
    if (voice.identifier.compare(identifier, cs) == 0) return true;
    const QLatin1String prefix(engines::kEspeakPrefix);
    return voice.engine == QLatin1String(engines::kEspeak) &&
           identifier.startsWith(prefix, Qt::CaseInsensitive) &&
           voice.identifier.compare(QStringView(identifier).mid(prefix.size()), cs) == 0;
}

int FindIdentifier(const VoiceList& voices, const QString& identifier, Qt::CaseSensitivity cs) {
    int i = 0;
    for (const VoiceInfo& voice : voices) {
        if (NamesVoice(voice, identifier, cs)) return i;
        ++i;
    }
    return -1;
}

int RememberedVoice(const VoiceList& voices, const QString& storedId,
                    std::optional<int> storedIndex) {
    if (voices.count() == 0) return -1;
    // A stored identifier that names no voice gives -1 from FindIdentifier, which std::max turns
    // into 0, the list's first voice.
    if (!storedId.isEmpty()) return std::max(FindIdentifier(voices, storedId), 0);
    if (!storedIndex) return 0;
    return EspeakVoiceAt(voices, *storedIndex);
}

int EspeakVoiceAt(const VoiceList& voices, int number) {
    int espeak = 0;
    int i = 0;
    for (const VoiceInfo& voice : voices) {
        // The post-increment compares the espeak count before this voice, so number 0 picks the
        // first espeak voice; with [other, espeak, espeak], number 1 gives position 2.
        if (voice.engine == QLatin1String(engines::kEspeak) && espeak++ == number) return i;
        ++i;
    }
    return -1;
}

int SavableVoiceFor(const VoiceList& voices, int index) {
    const QStringList languages = voices.at(index).languages;
    const QString tag = languages.value(0);
    // "en-US" gives base "en"; with an empty tag both stay empty, so only the first voice that can
    // save is chosen.
    const QString base = tag.section(QLatin1Char('-'), 0, 0);
    int sameBase = -1;
    int first = -1;
    int i = 0;
    for (const VoiceInfo& voice : voices) {
        if (voice.canSave) {
            const QString own = voice.languages.value(0);
            // An exact tag returns at once, while sameBase and first keep the earliest match of
            // their kind.
            if (!tag.isEmpty() && own == tag) return i;
            if (sameBase < 0 && !base.isEmpty() && own.section(QLatin1Char('-'), 0, 0) == base)
                sameBase = i;
            if (first < 0) first = i;
        }
        ++i;
    }
    return sameBase >= 0 ? sameBase : first;
}

}  // namespace orv
