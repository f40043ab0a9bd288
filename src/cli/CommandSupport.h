// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "cli/Cli.h"
#include "document/Book.h"

namespace orv {

class PronunciationList;
class VoiceList;

// The exit status of a run that a stop signal ended: 128 + its number.
int InterruptedStatus();

// "orvalen: message" on standard error.
void Fail(Console& console, const QString& message);

// The remembered choices, as the window would start with them. A stored
// value the window would refuse falls back to the window's default.
struct Remembered {
    std::optional<int> voiceIndex;  // as stored, before the identifier was
    QString voiceId;
    int volume = 50;
    int rate = 0;
    QString outputFolder;
    bool tidy = false;
    bool chapterFiles = false;
    NotesChoice notes = NotesChoice::ChapterEnd;
};
Remembered ReadRemembered(const Platform& platform);

// The voice a run speaks with, as an index into the list: the one --voice
// names, else the remembered one (RememberedVoice), -1 for the list's first.
// --voice takes an identifier ("flite:slt", "gmw/en", "espeak-ng:gmw/en"),
// which always wins; else a voice whose name or description is the text or
// that speaks it as a language, else the first whose description holds it:
// espeak-ng's voices first, in their order of old, so that what chose one of
// them before chooses it still. A number counts espeak-ng's voices, as the
// list was numbered when espeak-ng was the only engine.
// Nothing when --voice names no voice; the console has been told.
std::optional<int> ChosenVoice(const CommandLine& command, const Remembered& remembered,
                               const VoiceList& voices, Console& console);

// The pronunciation list a run says words by: the file --pronunciations
// names, else the user's list and then the list for the language
// (VoiceInfo::languages' first), so that among equal matches the user's
// entry wins. A line a list cannot take is told on standard error as
// "FILE:LINE: why", a file that cannot be read as itself, and the run goes
// on without them. Null when no entry is left.
std::shared_ptr<const PronunciationList> RunPronunciations(const CommandLine& command,
                                                           const QString& language,
                                                           Console& console);
// The first language of the voice a run speaks with (ChosenVoice's index, -1
// for the first), "" when there is none.
QString VoiceLanguage(const VoiceList& voices, int index);

// True when the document can be opened for reading; the console is told
// why when not.
bool Readable(const QString& file, Console& console);

// Writes one path on a line of its own, as the bytes the file system holds.
// False when standard output is closed or full.
bool WritePath(QTextStream& out, const QString& path);

// Flushes standard output. A reader that went away (`| head`) ends the run
// quietly with the status SIGPIPE would give, as GNU tools end; any other
// failure to write it is said.
int Flushed(Console& console);

// A title as it can stand on a terminal: a control character (an escape
// sequence could clear the screen or retitle the window) or an invisible
// format character (one that turns the text's direction) is written as an
// escape ("\x1b", "\u202e"), a tab as a space so the columns hold.
QString TerminalSafe(const QString& title);

}  // namespace orv
