// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

// The per-user settings: string values under one application file and
// section. Every write reaches the disk before it returns.
class SettingsStore {
public:
    // The file ~/.config/Pellucor.conf (or under $XDG_CONFIG_HOME).
    static QString defaultFile();

    explicit SettingsStore(QString filePath) : file_(std::move(filePath)) {}

    // The stored text, or the default when the key is absent or the file
    // cannot be read.
    QString read(const QString& key, const QString& defaultValue) const;
    // Whether a value is stored under the key (false when the file cannot
    // be read).
    bool contains(const QString& key) const;
    // Throws Failure when the value could not be stored.
    void write(const QString& key, const QString& value);

    const QString& file() const { return file_; }

private:
    QString file_;
};

inline constexpr char kSettingsSection[] = "Orvalen";

// The keys of the remembered choices, as earlier versions stored them.
namespace keys {
inline constexpr char PdfPath[] = "Text1";
inline constexpr char OutputFolder[] = "Text3";
inline constexpr char VoiceIndex[] = "Combo1";
// The voice's identifier beside its index: the list's order follows the
// locale, the identifier does not.
inline constexpr char VoiceId[] = "Voice Identifier";
inline constexpr char Volume[] = "Volume Level";
inline constexpr char Rate[] = "Speech Rate";
inline constexpr char ShowAgain[] = "ShowAgain";
// "1" when running heads, page numbers and broken words are tidied away.
inline constexpr char TidyText[] = "Tidy Text";
// "1" when a save writes one MP3 file per chapter of the document.
inline constexpr char ChapterFiles[] = "One MP3 File Per Chapter";
// The kind of audio file the window saves: "mp3", "m4b" or "opus".
inline constexpr char SaveFormat[] = "Save Format";
// Where notes are read: "skip", "chapter end" or "in place".
inline constexpr char Notes[] = "Read Notes";
// The window's size when it last closed, as "760x640".
inline constexpr char WindowSize[] = "Window Size";
}  // namespace keys

// A number the user chooses on a slider: its range and its value before
// anything was stored.
struct ChoiceRange {
    int low;
    int high;
    int initial;
    bool contains(int value) const { return value >= low && value <= high; }
};
inline constexpr ChoiceRange kVolumeRange{0, 100, 50};
inline constexpr ChoiceRange kRateRange{-10, 10, 0};

// The choices a run starts with, read from the store as both the window and
// the command line take them. Numbers are read leniently; a value too large
// for a whole number throws Failure, a value outside its range is returned
// as stored for the caller to refuse or replace.
class RememberedChoices {
public:
    explicit RememberedChoices(const SettingsStore& store) : store_(store) {}

    // The position of the voice in the voice list, as stored ("0" when none).
    double voiceIndex() const;
    // Whether a position was stored at all: "0" stored and nothing stored
    // choose different voices.
    bool voiceIndexStored() const;
    // The identifier of the voice, "" when none was stored.
    QString voiceId() const;
    int volume() const;
    int rate() const;
    // The output folder; the fallback when none was stored.
    QString outputFolder(const QString& fallback) const;
    QString pdfPath() const;
    // Whether the text is tidied for listening; off unless "1" was stored.
    bool tidyText() const;
    // Whether a save writes one MP3 file per chapter; off unless "1" was stored.
    bool chapterFiles() const;
    // The format the window saves in, as stored, lower case; "mp3" when
    // none was stored. The caller takes a name it does not know for MP3.
    QString saveFormat() const;
    // Where notes are read, as stored ("skip", "chapter end", "in place");
    // "chapter end" when none was stored. The caller takes a value it does
    // not know for the chapter's end.
    QString notes() const;

private:
    const SettingsStore& store_;
};

// Numbers read leniently: the longest leading decimal number counts, text
// without one reads as 0, and the result is rounded half to even.
double LenientNumber(const QString& text);
int LenientWholeNumber(const QString& text);

}  // namespace orv
