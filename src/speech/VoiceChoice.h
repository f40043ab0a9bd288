// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "speech/VoiceList.h"

namespace orv {

// Whether the identifier names the voice: espeak-ng's voices answer to
// their bare identifier ("gmw/en") and to it behind "espeak-ng:".
bool NamesVoice(const VoiceInfo& voice, const QString& identifier,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The position of the voice the identifier names, or -1.
int FindIdentifier(const VoiceList& voices, const QString& identifier,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The voice a run starts with, for the window and the command line alike,
// as a position in the list (ordered as Voice::voices orders it). A stored
// identifier chooses its voice, or the list's first when that voice is
// gone. A stored index without an identifier was stored when espeak-ng was
// the only engine: it counts espeak-ng's voices alone, and one beyond them
// chooses nothing (-1). Nothing stored: the list's first. -1 for an empty
// list.
int RememberedVoice(const VoiceList& voices, const QString& storedId,
                    std::optional<int> storedIndex);
// The position of espeak-ng's voice number `number` (counted from 0 among
// espeak-ng's voices alone, as they were numbered when it was the only
// engine), or -1.
int EspeakVoiceAt(const VoiceList& voices, int number);

// The voice that can save closest in language to the voice at index: one of
// the same language tag, else of the same base language, else the list's
// first that can save; -1 when none can.
int SavableVoiceFor(const VoiceList& voices, int index);

}  // namespace orv
