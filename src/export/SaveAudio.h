// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "export/AudioFormat.h"
#include "export/SaveAudioHost.h"

namespace orv {

// How many encoders run at once: one per core, or fewer when requested
// (--jobs) or, without that, the environment variable ORVALEN_JOBS asks
// for fewer. Values below 1 and numbers that are not whole ask nothing.
int EncoderCount(int requested = 0);

// "MP3", "M4B", "Opus": the format as "3 MP3 files" names it.
QString FormatWord(AudioFormat format);

// How far a save has come, for the window's status bar and the terminal
// alike: "40% done, about 3 minutes left: part 2 of 5, 62% spoken, 31%
// encoded, 1 MP3 file(s) written" (or M4B, Opus), or "taking out the text".
QString SaveProgressSummary(const SaveProgress& progress, AudioFormat format = AudioFormat::Mp3);

// The time a save still needs, in words a screen reader says as they are
// written: "less than a minute left", "about 3 minutes left".
QString SaveTimeLeft(double seconds);

// The message that ends a save in the window: "Done." when every piece was
// saved, otherwise what went wrong and what was saved.
QString SaveOutcomeMessage(const SaveOutcome& outcome);

}  // namespace orv
