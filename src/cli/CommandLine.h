// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "document/Book.h"
#include "export/AudioFormat.h"

namespace orv {

// What the command line asks for.
struct CommandLine {
    enum class Mode { Window, SaveMp3, Speak, Text, Chapters, ListVoices, Help, Version };
    Mode mode = Mode::Window;
    std::optional<QString> outDir;
    std::optional<QString> voice;  // a voice's number in the list, or part of its name
    std::optional<int> volume;
    std::optional<int> rate;
    std::optional<int> jobs;   // encoders at once, at most
    std::optional<bool> tidy;  // --tidy / --no-tidy: leave out running heads and page numbers
    std::optional<NotesChoice> notes;  // --notes skip|end|in-place
    std::optional<bool> chapterFiles;  // --split chapters (true) or pieces (false)
    // --format: MP3 unless asked, whatever the window last saved.
    AudioFormat format = AudioFormat::Mp3;
    std::optional<QString> cover;  // --cover: a picture for every file
    bool resume = false;           // --resume: --speak goes on from the listener's kept place
    // --stop-after: --speak fades out and stops after so many milliseconds of
    // listening, or, with kStopAtChapterEnd, where the next chapter starts.
    std::optional<qint64> stopAfterMs;
    static constexpr qint64 kStopAtChapterEnd = -1;
    // --skip-existing: a document whose audio files are all there and whole
    // is not saved again.
    bool skipExisting = false;
    std::optional<QString> report;     // --report: one JSON line per document appended
    std::optional<QString> filesFrom;  // --files-from: more documents, one a line; "-" stdin
    bool nullSeparated = false;        // --null: that list is separated by NULs
    // --pronunciations: the list of how words are said, instead of the
    // user's and the voice language's.
    std::optional<QString> pronunciations;
    bool asSpoken = false;  // --as-spoken: --text writes the text as the voice receives it
    QStringList files;
};

struct ParsedCommandLine {
    CommandLine command;
    QString error;  // a usage error, without the program name; empty when fine
    bool ok() const { return error.isEmpty(); }
};

// Parses the arguments after the program name, GNU style: long options with
// "--name value" or "--name=value", -h and -V, options and files in any
// order, and "--" ending the options.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// A --stop-after value: "90s", "30m", "1h" in milliseconds, "chapter" as
// CommandLine::kStopAtChapterEnd; nothing when it is none of those.
std::optional<qint64> ParseStopAfter(const QString& value);

// True when the arguments ask for work without a window.
bool IsHeadless(const QStringList& arguments);

// The arguments without the options the Qt application object takes for
// itself ("-platform offscreen", "-style=fusion", "-reverse", ...).
QStringList WithoutQtOptions(const QStringList& arguments);

QString UsageText(const QString& program);

}  // namespace orv
