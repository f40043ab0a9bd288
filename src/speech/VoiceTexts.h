// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace orv {

// What the program says of its voices, wherever it lists or refuses one.
namespace voiceText {
// A voice list's entry: "Flite: slt — English (United States)", or without
// the language when the voice's name already says it.
inline constexpr char Entry[] = "%1: %2";
inline constexpr char EntryWithLanguage[] = "%1: %2 \u2014 %3";
// A language spoken in one region: "English (United States)".
inline constexpr char LanguageInRegion[] = "%1 (%2)";
// A save asked of a voice whose server plays its sound itself.
inline constexpr char ReadsAloudOnly[] = QT_TRANSLATE_NOOP(
    "Orvalen", "The voice \"%1\" reads aloud only and cannot be saved into files.");
inline constexpr char SaveWithInstead[] =
    QT_TRANSLATE_NOOP("Orvalen", "Save with the voice \"%1\" instead?");
// Beside such a voice in the window's list.
inline constexpr char AloudOnly[] =
    QT_TRANSLATE_NOOP("Orvalen", "Reads aloud only: cannot be saved into files");
inline constexpr char NoVoiceCanSave[] =
    QT_TRANSLATE_NOOP("Orvalen", "No installed voice can be saved into files.");
// The same as a save's problem, and on the command line, which names the
// voice to pass instead.
inline constexpr char CannotSave[] = QT_TRANSLATE_NOOP(
    "Orvalen", "the voice \"%1\" reads aloud only and cannot be saved into files");
inline constexpr char PassInstead[] =
    QT_TRANSLATE_NOOP("Orvalen", "; to save with \"%1\" instead, pass --voice %2");
inline constexpr char NoneCanSave[] = QT_TRANSLATE_NOOP("Orvalen", ", and no installed voice can");
// The voice list's new choice, said by the window (translated there, context "Orvalen").
inline constexpr char Chosen[] = QT_TRANSLATE_NOOP("Orvalen", "Voice: %1");
// The same during a reading, which takes it up at its next sentence.
inline constexpr char ChosenFromNextSentence[] =
    QT_TRANSLATE_NOOP("Orvalen", "Voice: %1, from the next sentence");
}  // namespace voiceText

}  // namespace orv
