#pragma once

// The routine names that the error report shows, one per reporting routine.
// They are shown to the user exactly as written here, trailing blank included.
namespace orv::locators {

inline constexpr char Form_Load[] = "in Orvalen11/7/2013.Form1.Form_Load ";
inline constexpr char PushButton1_Click[] = "in Orvalen11/7/2013.Form1.PushButton1_Click ";
inline constexpr char PushButton2_Click[] = "in Orvalen.Form1.PushButton2_Click ";
inline constexpr char PushButton3_Click[] = "in Orvalen11/7/2013.Form1.PushButton3_Click ";
inline constexpr char PushButton4_Click[] = "in Orvalen11/7/2013.Form1.PushButton4_Click ";
inline constexpr char PushButton5_Click[] = "in Orvalen11/7/2013.Form1.PushButton5_Click ";
inline constexpr char PushButton6_Click[] = "in Orvalen11/7/2013.Form1.PushButton6_Click ";
inline constexpr char PushButton7_Click[] = "in Orvalen11/7/2013.Form1.PushButton7_Click ";
inline constexpr char PushButton8_Click[] = "in Orvalen11/7/2013.Form1.PushButton8_Click ";
inline constexpr char PushButton9_Click[] = "in Orvalen11/7/2013.Form1.PushButton9_Click ";
inline constexpr char GetPDFText[] = "in Orvalen11/7/2013.Read.GetPDFText ";
inline constexpr char SaveToWav[] = "in Orvalen11/7/2013.Form1.SaveToWav ";
inline constexpr char WavToMp3[] = "in Orvalen11/7/2013.Form1.WavToMp3 ";

// Handlers without a report of their own name themselves this way when a
// failure in them (a setting that cannot be written) was fired by the user
// directly rather than by a reporting routine.
inline constexpr char Text1_Change[] = "in Orvalen.Form1.Text1_Change ";
inline constexpr char Text3_Change[] = "in Orvalen.Form1.Text3_Change ";
inline constexpr char Combo1_Click[] = "in Orvalen.Form1.Combo1_Click ";
inline constexpr char Slider1_Change[] = "in Orvalen.Form1.Slider1_Change ";
inline constexpr char Slider2_Change[] = "in Orvalen.Form1.Slider2_Change ";
inline constexpr char Check1_Click[] = "in Orvalen.Splash.Check1_Click ";

}  // namespace orv::locators
