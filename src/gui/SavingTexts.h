// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {

// What the window says of a save.
namespace savingText {
inline constexpr char ProgressName[] = "Save progress";
// On the bar: its share done, and the time left once there is an estimate.
inline constexpr char BarDone[] = "%p% done";
inline constexpr char BarDoneAndLeft[] = "%p% done, %1";
inline constexpr char TakingOut[] = "Saving %1: taking out the text";
// "Saving book.pdf: part 2 of 5, 40% done, about 3 minutes left".
inline constexpr char Part[] = "Saving %1: part %2 of %3, %4% done";
inline constexpr char Stopping[] = "Stopping the save...";
// The status that stays after a save: how many files went where.
inline constexpr char Saved[] = "Saved %1 in %2";
inline constexpr char Stopped[] = "Saving was stopped; %1 kept";
inline constexpr char StoppedIn[] = "Saving was stopped; %1 kept in %2";
inline constexpr char NothingSaved[] = "Nothing was saved";
// %1 (%2 in Files) is the format: "1 MP3 file", "3 M4B files".
inline constexpr char OneFile[] = "1 %1 file";
inline constexpr char Files[] = "%1 %2 files";
inline constexpr char NoFiles[] = "no %1 files";
// The window is closed while a save runs.
inline constexpr char CloseQuestion[] = "A save is under way. Stop it and close?";
inline constexpr char CloseKeeps[] = "Finished and kept: %1.";
inline constexpr char CloseKeepsMore[] = "Finished and kept: %1, and %2 more.";
inline constexpr char CloseKeepsNone[] = "No %1 file is finished yet.";
// The choice of format, said as it changes.
inline constexpr char FormatChosen[] = "Save as: %1";
}  // namespace savingText

}  // namespace orv
