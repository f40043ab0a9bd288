// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The routine names that the error report shows, one per reporting routine.
// They are shown to the user exactly as written here, trailing blank included.
namespace orv::locators {

inline constexpr char startUp[] = "in Orvalen11/7/2013.Form1.Form_Load ";
inline constexpr char choosePdf[] = "in Orvalen11/7/2013.Form1.PushButton1_Click ";
inline constexpr char toggleReading[] = "in Orvalen.Form1.PushButton2_Click ";
inline constexpr char showHelp[] = "in Orvalen11/7/2013.Form1.PushButton3_Click ";
inline constexpr char loadTextFile[] = "in Orvalen11/7/2013.Form1.PushButton4_Click ";
inline constexpr char saveTextFile[] = "in Orvalen11/7/2013.Form1.PushButton5_Click ";
inline constexpr char clearText[] = "in Orvalen11/7/2013.Form1.PushButton6_Click ";
inline constexpr char loadSamples[] = "in Orvalen11/7/2013.Form1.PushButton7_Click ";
inline constexpr char saveAsMp3[] = "in Orvalen11/7/2013.Form1.PushButton8_Click ";
inline constexpr char chooseOutputFolder[] = "in Orvalen11/7/2013.Form1.PushButton9_Click ";
inline constexpr char ExtractPdfText[] = "in Orvalen11/7/2013.Read.GetPDFText ";
inline constexpr char RenderToWav[] = "in Orvalen11/7/2013.Form1.SaveToWav ";
inline constexpr char WavToMp3[] = "in Orvalen11/7/2013.Form1.WavToMp3 ";

// Handlers without a report of their own name themselves this way when a
// failure in them (a setting that cannot be written) was fired by the user
// directly rather than by a reporting routine.
inline constexpr char pdfPathChanged[] = "in Orvalen.Form1.Text1_Change ";
inline constexpr char outputFolderChanged[] = "in Orvalen.Form1.Text3_Change ";
inline constexpr char voiceChosen[] = "in Orvalen.Form1.Combo1_Click ";
inline constexpr char volumeChanged[] = "in Orvalen.Form1.Slider1_Change ";
inline constexpr char rateChanged[] = "in Orvalen.Form1.Slider2_Change ";
inline constexpr char hideNextTimeClicked[] = "in Orvalen.Splash.Check1_Click ";
// The tidy-text box came later than the others and names itself plainly.
inline constexpr char tidyChanged[] = "in Orvalen.MainWindow.tidyChanged ";
inline constexpr char chapterFilesChanged[] = "in Orvalen.MainWindow.chapterFilesChanged ";
inline constexpr char notesChosen[] = "in Orvalen.MainWindow.notesChosen ";
inline constexpr char saveFormatChosen[] = "in Orvalen.MainWindow.saveFormatChosen ";

}  // namespace orv::locators
