// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

namespace orv {

// What the window says of a save, translated where it is shown (context
// "Orvalen").
namespace savingText {
inline constexpr char ProgressName[] = QT_TRANSLATE_NOOP("Orvalen", "Save progress");
// On the bar: its share done, and the time left once there is an estimate.
inline constexpr char BarDone[] = QT_TRANSLATE_NOOP("Orvalen", "%p% done");
inline constexpr char BarDoneAndLeft[] = QT_TRANSLATE_NOOP("Orvalen", "%p% done, %1");
inline constexpr char TakingOut[] = QT_TRANSLATE_NOOP("Orvalen", "Saving %1: taking out the text");
// "Saving book.pdf: part 2 of 5, 40% done, about 3 minutes left".
inline constexpr char Part[] = QT_TRANSLATE_NOOP("Orvalen", "Saving %1: part %2 of %3, %4% done");
inline constexpr char Stopping[] = QT_TRANSLATE_NOOP("Orvalen", "Stopping the save...");
// The status that stays after a save: how many files went where.
inline constexpr char Saved[] = QT_TRANSLATE_NOOP("Orvalen", "Saved %1 in %2");
inline constexpr char Stopped[] = QT_TRANSLATE_NOOP("Orvalen", "Saving was stopped; %1 kept");
inline constexpr char StoppedIn[] =
    QT_TRANSLATE_NOOP("Orvalen", "Saving was stopped; %1 kept in %2");
inline constexpr char NothingSaved[] = QT_TRANSLATE_NOOP("Orvalen", "Nothing was saved");
// %1 (%2 in Files) is the format: "1 MP3 file", "3 M4B files".
inline constexpr char OneFile[] = QT_TRANSLATE_NOOP("Orvalen", "1 %1 file");
inline constexpr char Files[] = QT_TRANSLATE_NOOP("Orvalen", "%1 %2 files");
inline constexpr char NoFiles[] = QT_TRANSLATE_NOOP("Orvalen", "no %1 files");
// The window is closed while a save runs.
inline constexpr char CloseQuestion[] =
    QT_TRANSLATE_NOOP("Orvalen", "A save is under way. Stop it and close?");
inline constexpr char CloseKeeps[] = QT_TRANSLATE_NOOP("Orvalen", "Finished and kept: %1.");
inline constexpr char CloseKeepsMore[] =
    QT_TRANSLATE_NOOP("Orvalen", "Finished and kept: %1, and %2 more.");
inline constexpr char CloseKeepsNone[] =
    QT_TRANSLATE_NOOP("Orvalen", "No %1 file is finished yet.");
// The choice of format, said as it changes.
inline constexpr char FormatChosen[] = QT_TRANSLATE_NOOP("Orvalen", "Save as: %1");
}  // namespace savingText

}  // namespace orv
