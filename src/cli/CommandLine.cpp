// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QCoreApplication>
#include <array>
#include <climits>

namespace orv {

// The parser is our own, not QCommandLineParser: that one words its errors
// its own way ("Unknown option 'x'."), where ours are GNU's, word for word,
// and it takes "-abc" for three short options where GNU tools say which is
// unknown. Scripts and users rely on both.

namespace {

using Mode = CommandLine::Mode;

// Every text of the command line is in the user's language; the option
// names, the values they take and the --help's left column are not, as
// scripts and the manual page's readers type them.
QString Tr(const char* text) {
    // Looks texts up under the context "Orvalen", the same context every QT_TRANSLATE_NOOP in this
    // file marks, so each marked text is found by this lookup.
    return QCoreApplication::translate("Orvalen", text);
}

// The options a command line gave, as a set.
enum class Opt {
    // Each value is a bit position: Bit shifts 1u by it, so the values must stay below the bit
    // width of unsigned. The order here is free; kOptions alone sets the help's order.
    SaveMp3,
    Speak,
    Resume,
    Text,
    Chapters,
    ListVoices,
    Out,
    Voice,
    Volume,
    Rate,
    Tidy,
    NoTidy,
    Notes,
    Split,
    Format,
    Cover,
    Jobs,
    SkipExisting,
    Report,
    FilesFrom,
    Null,
    StopAfter,
    Pronunciations,
    AsSpoken,
    Help,
    Version
};
using Opts = unsigned;
// For example, Opt::Volume is the ninth value (8), so Bit gives 1u << 8, which is 256.
constexpr Opts Bit(Opt o) {
    return 1u << unsigned(o);
}
template <typename... O>
constexpr Opts Any(O... o) {
    return (Bit(o) | ...);
}

using Modes = unsigned;
// The same scheme as Bit, over Mode's values; In(m) tested against a Modes set asks whether m is
// among them.
constexpr Modes In(Mode m) {
    return 1u << unsigned(m);
}
// AllBut and the "no rule unless the mode is listed" test both rest on this set, so a Mode left
// out of it is never matched by an AllBut rule.
constexpr Modes kAllModes = In(Mode::Window) | In(Mode::SaveMp3) | In(Mode::Speak) |
                            In(Mode::Text) | In(Mode::Chapters) | In(Mode::ListVoices) |
                            In(Mode::Help) | In(Mode::Version);
// For example, AllBut(In(Mode::SaveMp3)) is every mode listed in kAllModes but SaveMp3: the modes
// in which a save-only option is refused.
constexpr Modes AllBut(Modes modes) {
    return kAllModes & ~modes;
}

// Takes an option's value into the command line: "" when it is fine, else
// the usage error.
using Apply = QString (*)(CommandLine& c, const QString& value);

// Text with spaces around it is refused, because the trimmed form must equal the text; an empty
// text, "12a" or a number past int's range fails toInt and gives nullopt.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed() != text) return std::nullopt;
    return value;
}

// `what` is a translatable text.
QString Needs(const QString& value, const char* option, const char* what) {
    // Only emptiness is tested; the lambdas store the value before calling this, but an error ends
    // the parse anyway. For example, "--out=" gives "option '--out' needs a folder", with the
    // second part translated.
    return value.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Orvalen", "option '%1' needs %2"))
                                 .arg(QLatin1String(option), Tr(what))
                           : QString();
}

// `message` is a translatable text: the value as %1, the range as %2.
QString Ranged(const QString& value, const char* message, int low, int high,
               std::optional<int>& to) {
    // On failure `to` is left as it was; it is set only to a number within low..high, both ends
    // included.
    const auto number = WholeNumber(value);
    if (!number || *number < low || *number > high) {
        // INT_MAX as the high end means "no upper bound", so --jobs=0 is told as "(a whole number
        // from 1)", and --volume=150 as "(a whole number from 0 to 100)".
        const QString range =
            high == INT_MAX ? Tr(QT_TRANSLATE_NOOP("Orvalen", "from %1")).arg(low)
                            : Tr(QT_TRANSLATE_NOOP("Orvalen", "from %1 to %2")).arg(low).arg(high);
        return Tr(message).arg(value, range);
    }
    to = number;
    return {};
}

// One row per option: its table drives lookup (FindOption), the command option's mode
// (TakeOption), the %1 of rule messages (ModeOption) and the help (UsageText).
struct OptionRow {
    // The bit this option sets in `given` when it appears, which the rules in kRules test.
    Opt id;
    const char* name;
    char shortName;        // 0 for none
    const char* argument;  // the value's name in the help, nullptr for a flag
    Mode selects;          // the command a command option selects; Window for the others
    Apply apply;           // nullptr for a command option
    const char* help;      // lines after the first are indented under it
};

// Every option, in the order the help lists them.
const std::array<OptionRow, 26> kOptions{{
    {Opt::SaveMp3, "save-mp3", 0, nullptr, Mode::SaveMp3, nullptr,
     QT_TRANSLATE_NOOP("Orvalen",
                       "save each document's speech as MP3 files, as the\n"
                       "window's \"Save Audio As MP3\" button does")},
    {Opt::Speak, "speak", 0, nullptr, Mode::Speak, nullptr,
     QT_TRANSLATE_NOOP("Orvalen",
                       "read DOCUMENT aloud through the sound server, or - for\n"
                       "standard input; the sentence last heard is kept as\n"
                       "the document's place")},
    {Opt::Resume, "resume", 0, nullptr, Mode::Window,
     [](CommandLine& c, const QString&) {
         c.resume = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "with --speak, go on from the document's kept place\n"
                       "(where the last reading of it stopped); places are\n"
                       "kept in $XDG_STATE_HOME/orvalen/places.json\n"
                       "(~/.local/state/orvalen/places.json)")},
    {Opt::StopAfter, "stop-after", 0, "WHEN", Mode::Window,
     [](CommandLine& c, const QString& v) {
         // stopAfterMs is overwritten even when the text is refused; the returned error then ends
         // the parse.
         c.stopAfterMs = ParseStopAfter(v);
         if (c.stopAfterMs) return QString();
         return Tr(QT_TRANSLATE_NOOP("Orvalen",
                                     "invalid stop time '%1' (a number of seconds, minutes or "
                                     "hours, as 90s, 30m or 1h, or chapter)"))
             .arg(v);
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "with --speak, fade out and stop after WHEN of\n"
                       "listening (90s, 30m, 1h) or, with chapter, where\n"
                       "the next chapter starts; the place is kept")},
    {Opt::Text, "text", 0, nullptr, Mode::Text, nullptr,
     QT_TRANSLATE_NOOP("Orvalen", "write the text that would be read to standard output")},
    {Opt::Chapters, "chapters", 0, nullptr, Mode::Chapters, nullptr,
     QT_TRANSLATE_NOOP("Orvalen",
                       "list the document's chapters (a PDF's outline, the\n"
                       "headings of the other kinds), one a line: level,\n"
                       "page (PDF only) and title, separated by tabs")},
    {Opt::ListVoices, "list-voices", 0, nullptr, Mode::ListVoices, nullptr,
     QT_TRANSLATE_NOOP("Orvalen",
                       "list the installed voices, one a line: engine,\n"
                       "identifier, language and whether it can be saved\n"
                       "into files (yes or no), separated by tabs")},
    {Opt::Out, "out", 0, "DIR", Mode::Window,
     [](CommandLine& c, const QString& v) {
         // The folder is stored as given, not checked against the file system here.
         c.outDir = v;
         return Needs(v, "--out", QT_TRANSLATE_NOOP("Orvalen", "a folder"));
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "save audio files into DIR (default: the remembered\n"
                       "folder)")},
    {Opt::Voice, "voice", 0, "VOICE", Mode::Window,
     [](CommandLine& c, const QString& v) {
         c.voice = v;
         return Needs(v, "--voice", QT_TRANSLATE_NOOP("Orvalen", "a voice"));
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "a voice's identifier from --list-voices, or its name,\n"
                       "its language or part of its description (default:\n"
                       "the remembered voice)")},
    {Opt::Volume, "volume", 0, "N", Mode::Window,
     [](CommandLine& c, const QString& v) {
         return Ranged(v, QT_TRANSLATE_NOOP("Orvalen", "invalid volume '%1' (a whole number %2)"),
                       0, 100, c.volume);
     },
     QT_TRANSLATE_NOOP("Orvalen", "volume from 0 (silent) to 100 (default: remembered)")},
    {Opt::Rate, "rate", 0, "N", Mode::Window,
     [](CommandLine& c, const QString& v) {
         return Ranged(v, QT_TRANSLATE_NOOP("Orvalen", "invalid rate '%1' (a whole number %2)"),
                       -10, 10, c.rate);
     },
     QT_TRANSLATE_NOOP("Orvalen", "speed from -10 (slow) to 10 (fast) (default: remembered)")},
    {Opt::Tidy, "tidy", 0, nullptr, Mode::Window,
     [](CommandLine& c, const QString&) {
         c.tidy = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "leave out a PDF's running headers, footers and page\n"
                       "numbers and join words broken at line ends")},
    {Opt::NoTidy, "no-tidy", 0, nullptr, Mode::Window,
     [](CommandLine& c, const QString&) {
         c.tidy = false;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen", "read a PDF's text as it stands (default: remembered)")},
    {Opt::Notes, "notes", 0, "WHERE", Mode::Window,
     [](CommandLine& c, const QString& v) {
         // Matched exactly and case-sensitively, so "End" or "in place" is refused with the list
         // of the three words.
         if (v == QLatin1String("skip")) {
             c.notes = NotesChoice::Skip;
         } else if (v == QLatin1String("end")) {
             c.notes = NotesChoice::ChapterEnd;
         } else if (v == QLatin1String("in-place")) {
             c.notes = NotesChoice::InPlace;
         } else {
             return Tr(QT_TRANSLATE_NOOP("Orvalen", "invalid notes '%1' (skip, end or in-place)"))
                 .arg(v);
         }
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "where a document's notes are read: skip (not at\n"
                       "all), end (at the end of their chapter) or in-place\n"
                       "(where the text refers to them); a PDF's footnotes\n"
                       "go only with --tidy, and in-place leaves them where\n"
                       "they stand (default: remembered)")},
    {Opt::Split, "split", 0, "HOW", Mode::Window,
     [](CommandLine& c, const QString& v) {
         // Any word but these two is refused before chapterFiles changes; "pieces" sets it to
         // false.
         if (v != QLatin1String("chapters") && v != QLatin1String("pieces"))
             return Tr(QT_TRANSLATE_NOOP("Orvalen", "invalid split '%1' (chapters or pieces)"))
                 .arg(v);
         c.chapterFiles = v == QLatin1String("chapters");
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "chapters: one file per chapter of the document,\n"
                       "named \"NAME - 01 - TITLE.mp3\" (or .m4b, .opus);\n"
                       "pieces: for MP3, NAME.mp3, NAME2.mp3, ... of at\n"
                       "most 100000 characters each, for M4B and Opus the\n"
                       "whole book in one file, NAME.m4b or NAME.opus\n"
                       "(default: remembered); every file marks its chapters")},
    {Opt::Format, "format", 0, "FORMAT", Mode::Window,
     [](CommandLine& c, const QString& v) {
         // The name is turned into a format by FormatNamed; when that gives none, the three names
         // are offered and c.format keeps its value.
         const std::optional<AudioFormat> format = FormatNamed(v);
         if (!format)
             return Tr(QT_TRANSLATE_NOOP("Orvalen", "invalid format '%1' (mp3, m4b or opus)"))
                 .arg(v);
         c.format = *format;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "mp3 (lame), m4b: an M4B audiobook (ffmpeg), or opus\n"
                       "(opusenc, of opus-tools) (default: mp3)")},
    {Opt::Cover, "cover", 0, "FILE", Mode::Window,
     [](CommandLine& c, const QString& v) {
         c.cover = v;
         return Needs(v, "--cover", QT_TRANSLATE_NOOP("Orvalen", "a picture file"));
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "put the picture FILE (JPEG or PNG) into every file\n"
                       "as its cover (default: the document's own, if any)")},
    {Opt::Jobs, "jobs", 0, "N", Mode::Window,
     [](CommandLine& c, const QString& v) {
         // The upper end INT_MAX means no upper limit, so any whole number from 1 up is taken.
         return Ranged(
             v, QT_TRANSLATE_NOOP("Orvalen", "invalid number of jobs '%1' (a whole number %2)"), 1,
             INT_MAX, c.jobs);
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "run at most N encoders at once (MP3 pieces, M4B or\n"
                       "Opus files) (default: one per core, or ORVALEN_JOBS\n"
                       "when that is fewer)")},
    {Opt::SkipExisting, "skip-existing", 0, nullptr, Mode::Window,
     [](CommandLine& c, const QString&) {
         c.skipExisting = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "with --save-mp3, leave out a document whose files\n"
                       "in the format and split asked for (for M4B and Opus\n"
                       "in pieces, the one file of the whole book) are all\n"
                       "there, whole and tagged as saved from it")},
    {Opt::Report, "report", 0, "FILE", Mode::Window,
     [](CommandLine& c, const QString& v) {
         c.report = v;
         return Needs(v, "--report", QT_TRANSLATE_NOOP("Orvalen", "a file"));
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "append one JSON line per document to FILE: its path,\n"
                       "status (saved, skipped, failed, stopped), audio files,\n"
                       "characters, seconds of audio and of work, and why\n"
                       "it failed; many runs can share one FILE")},
    {Opt::FilesFrom, "files-from", 0, "FILE", Mode::Window,
     [](CommandLine& c, const QString& v) {
         c.filesFrom = v;
         return Needs(v, "--files-from",
                      QT_TRANSLATE_NOOP("Orvalen", "a file, or - for standard input"));
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "save the documents FILE lists, one a line (- for\n"
                       "standard input), besides those named")},
    {Opt::Null, "null", 0, nullptr, Mode::Window,
     [](CommandLine& c, const QString&) {
         // Only a flag is set here; the rule "--null goes with --files-from" refuses it alone once
         // all arguments are read.
         c.nullSeparated = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "the --files-from list is separated by NULs (find\n"
                       "-print0), so names may hold line breaks")},
    {Opt::Pronunciations, "pronunciations", 0, "FILE", Mode::Window,
     [](CommandLine& c, const QString& v) {
         c.pronunciations = v;
         return Needs(v, "--pronunciations", QT_TRANSLATE_NOOP("Orvalen", "a file"));
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "say words as the list FILE tells (lines such as\n"
                       "\"Hermione = her MY oh nee\"); a line it cannot take\n"
                       "is told as FILE:LINE and passed over (default:\n"
                       "~/.config/orvalen/pronunciations.txt, then\n"
                       "pronunciations-LANG.txt there for the voice's\n"
                       "language LANG, such as de)")},
    {Opt::AsSpoken, "as-spoken", 0, nullptr, Mode::Window,
     [](CommandLine& c, const QString&) {
         c.asSpoken = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Orvalen",
                       "with --text, write the text as the voice receives it:\n"
                       "with the pronunciation list applied")},
    {Opt::Help, "help", 'h', nullptr, Mode::Help, nullptr,
     QT_TRANSLATE_NOOP("Orvalen", "display this help and exit")},
    {Opt::Version, "version", 'V', nullptr, Mode::Version, nullptr,
     QT_TRANSLATE_NOOP("Orvalen", "output version information and exit")},
}};

// What the files named must be like for a rule to be broken.
enum class Files {
    Any,            // whatever they are
    Some,           // at least one
    None,           // none at all
    MoreThanOne,    // two or more
    NotOne,         // not exactly one
    // A single "-" counts as breaking this, unlike NotOne, so commands that need a real file
    // refuse standard input.
    NotOneFile,     // not exactly one, or standard input
    StandardInput,  // "-" among them
};

// A rule of the command line: with the command one of `modes`, an option of
// `given` (when any are listed) given, none of `absent` given and the files
// as `files` says, the command line is refused with the message; "%1" is
// the command's own option.
struct Rule {
    // A rule applies only when the parsed command is one of these.
    Modes modes;
    // When 0, no option is needed for the rule to apply; otherwise any one of these bits given is
    // enough.
    Opts given;
    // Any of these given turns the rule off; for example --null is refused only when --files-from
    // is absent.
    Opts absent;
    Files files;
    // A translatable text; "%1", where present, becomes the command's own option through
    // ModeOption.
    const char* message;
};

// The options that shape how speech is made or saved, refused together by several rules below.
constexpr Opts kShaping = Any(Opt::Out, Opt::Voice, Opt::Volume, Opt::Rate);

// In the order they are looked at: the first broken is told.
const Rule kRules[] = {
    {In(Mode::Window) | In(Mode::ListVoices) | In(Mode::Chapters), Any(Opt::Tidy, Opt::NoTidy), 0,
     Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--tidy and --no-tidy go with --save-mp3, --speak or --text")},
    {In(Mode::Window) | In(Mode::ListVoices) | In(Mode::Chapters), Any(Opt::Notes), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--notes goes with --save-mp3, --speak or --text")},
    {AllBut(In(Mode::SaveMp3)), Any(Opt::Split), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--split goes with --save-mp3")},
    {AllBut(In(Mode::SaveMp3)), Any(Opt::Format, Opt::Cover), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--format and --cover go with --save-mp3")},
    {AllBut(In(Mode::SaveMp3)), Any(Opt::SkipExisting, Opt::Report, Opt::FilesFrom), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--skip-existing, --report and --files-from go with --save-mp3")},
    {kAllModes, Any(Opt::Null), Any(Opt::FilesFrom), Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--null goes with --files-from")},
    {AllBut(In(Mode::Speak)), Any(Opt::Resume), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--resume goes with --speak")},
    {AllBut(In(Mode::Speak)), Any(Opt::StopAfter), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--stop-after goes with --speak")},
    {AllBut(In(Mode::Text)), Any(Opt::AsSpoken), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--as-spoken goes with --text")},
    {AllBut(In(Mode::SaveMp3) | In(Mode::Speak) | In(Mode::Text)), Any(Opt::Pronunciations), 0,
     Files::Any,
     QT_TRANSLATE_NOOP("Orvalen",
                       "--pronunciations goes with --save-mp3, --speak or --text --as-spoken")},
    {In(Mode::Text), Any(Opt::Pronunciations), Any(Opt::AsSpoken), Files::Any,
     QT_TRANSLATE_NOOP("Orvalen",
                       "--pronunciations goes with --save-mp3, --speak or --text --as-spoken")},

    {In(Mode::Window), kShaping, 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen",
                       "--out, --voice, --volume and --rate go with --save-mp3 or --speak")},
    {In(Mode::Window), Any(Opt::Jobs), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--jobs goes with --save-mp3")},
    {In(Mode::Window), 0, 0, Files::MoreThanOne,
     QT_TRANSLATE_NOOP("Orvalen", "the window opens one document; use --save-mp3 for several")},

    {In(Mode::SaveMp3), 0, Any(Opt::FilesFrom), Files::None,
     QT_TRANSLATE_NOOP("Orvalen", "--save-mp3 needs at least one document")},
    {In(Mode::SaveMp3), 0, 0, Files::StandardInput,
     QT_TRANSLATE_NOOP("Orvalen", "--save-mp3 reads document files, not standard input")},

    {In(Mode::Speak), 0, 0, Files::NotOne,
     QT_TRANSLATE_NOOP("Orvalen", "--speak reads one document (or - for standard input)")},
    {In(Mode::Speak), Any(Opt::Out), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--out goes with --save-mp3")},
    {In(Mode::Speak), Any(Opt::Jobs), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--jobs goes with --save-mp3")},
    {In(Mode::Speak), Any(Opt::Resume), 0, Files::StandardInput,
     QT_TRANSLATE_NOOP("Orvalen", "--resume goes on in a document file, not standard input")},

    {In(Mode::Text), 0, 0, Files::NotOneFile,
     QT_TRANSLATE_NOOP("Orvalen", "--text reads one document file")},
    {In(Mode::Text), kShaping, 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--out, --voice, --volume and --rate do not go with --text")},
    {In(Mode::Text), Any(Opt::Jobs), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--jobs goes with --save-mp3")},

    {In(Mode::Chapters), 0, 0, Files::NotOneFile,
     QT_TRANSLATE_NOOP("Orvalen", "--chapters reads one document file")},
    {In(Mode::Chapters), kShaping | Bit(Opt::Jobs), 0, Files::Any,
     QT_TRANSLATE_NOOP("Orvalen", "--chapters takes no other options")},

    {In(Mode::ListVoices) | In(Mode::Help) | In(Mode::Version), kShaping | Bit(Opt::Jobs), 0,
     Files::Any, QT_TRANSLATE_NOOP("Orvalen", "%1 takes no other arguments")},
    {In(Mode::ListVoices) | In(Mode::Help) | In(Mode::Version), 0, 0, Files::Some,
     QT_TRANSLATE_NOOP("Orvalen", "%1 takes no other arguments")},
};

// True means the files meet the rule's condition, so the rule is broken. For example, NotOneFile
// with files ["-"]: the size is 1, but "-" is there, so true.
bool FilesAre(Files rule, const QStringList& files) {
    const bool standardInput = files.contains(QStringLiteral("-"));
    switch (rule) {
        case Files::Any:
            return true;
        case Files::Some:
            return !files.isEmpty();
        case Files::None:
            return files.isEmpty();
        case Files::MoreThanOne:
            return files.size() > 1;
        case Files::NotOne:
            return files.size() != 1;
        case Files::NotOneFile:
            return files.size() != 1 || standardInput;
        case Files::StandardInput:
            return standardInput;
    }
    // Reached only for a value outside the enum; it gives every path a return value.
    return false;
}

// Matches the whole argument, dashes included, exactly: "--sav" or "--Help" is not found, and
// "--help=x" is split at '=' by the caller before this runs.
const OptionRow* FindLong(const QString& name) {
    for (const OptionRow& row : kOptions) {
        if (name == QLatin1String("--") + QLatin1String(row.name)) return &row;
    }
    return nullptr;
}

const OptionRow* FindOption(const QString& argument) {
    // Only a two-character "-x" is taken as a short option; "-hV" falls through to FindLong, is
    // not found, and is told as "invalid option -- 'hV'".
    if (argument.size() == 2 && argument[0] == u'-') {
        for (const OptionRow& row : kOptions) {
            if (row.shortName && argument[1] == QLatin1Char(row.shortName)) return &row;
        }
        return nullptr;
    }
    return FindLong(argument);
}

// The first command row (one with no apply) that selects the mode; Window has no such row, so it
// gives an empty string, and only the rules for list-voices, help and version use %1.
QString ModeOption(Mode mode) {
    for (const OptionRow& row : kOptions) {
        if (!row.apply && row.selects == mode) return QLatin1String("--") + QLatin1String(row.name);
    }
    return {};
}

// The rules, over a command line read whole.
QString BrokenRule(const CommandLine& c, Opts given) {
    // Rules are tried in kRules's order and the first broken one is the only message, so a rule
    // placed earlier hides later ones. For example, "--text --voice x a.pdf" passes the Text file
    // rule (one file, not "-") and stops at the Text shaping rule.
    for (const Rule& rule : kRules) {
        if (!(rule.modes & In(c.mode))) continue;
        if (rule.given && !(given & rule.given)) continue;
        if (given & rule.absent) continue;
        if (!FilesAre(rule.files, c.files)) continue;
        const QString message = Tr(rule.message);
        // Only messages with "%1" get the command's option; for example "--help --voice x" reads
        // "--help takes no other arguments".
        return message.contains(QLatin1String("%1")) ? message.arg(ModeOption(c.mode)) : message;
    }
    return {};
}

// One option with its value, when it takes one, from the arguments at i;
// i ends on the last argument used.
QString TakeOption(const QStringList& arguments, int& i, CommandLine& c, Opts& given,
                   bool& modeGiven) {
    // The argument is looked up by name only: for "--name=value", the part before the first '=' is
    // the name and the rest, possibly empty, is the value.
    const QString& argument = arguments[i];
    QString name = argument;
    std::optional<QString> value;
    const int equals = argument.indexOf(QLatin1Char('='));
    // Short options are never split at '=': "-h=1" is looked up whole, is not found, and is told
    // as "invalid option -- 'h=1'".
    if (argument.startsWith(QLatin1String("--")) && equals > 0) {
        name = argument.left(equals);
        value = argument.mid(equals + 1);
    }
    const OptionRow* row = FindOption(name);
    // A value given with '=' to a flag is told as an unknown option, with the name without its
    // value, such as "unrecognized option '--tidy'" for "--tidy=1".
    if (!row || (value && !row->argument)) {
        if (argument.startsWith(QLatin1String("--")))
            return Tr(QT_TRANSLATE_NOOP("Orvalen", "unrecognized option '%1'")).arg(name);
        return Tr(QT_TRANSLATE_NOOP("Orvalen", "invalid option -- '%1'")).arg(argument.mid(1));
    }
    // Set before the value is checked; any error returned ends the parse, so the rules never see a
    // failed option.
    given |= Bit(row->id);
    if (!row->apply) {
        // Repeating the same command option is allowed; a different one is refused with every
        // command option listed in table order, giving "only one of --save-mp3, --speak, --text,
        // --chapters, --list-voices, --help and --version may be given" before translation.
        if (modeGiven && c.mode != row->selects) {
            QStringList modes;
            for (const OptionRow& s : kOptions)
                if (!s.apply) modes << QLatin1String("--") + QLatin1String(s.name);
            const QString last = modes.takeLast();
            return Tr(QT_TRANSLATE_NOOP("Orvalen", "only one of %1 and %2 may be given"))
                .arg(modes.join(QStringLiteral(", ")), last);
        }
        c.mode = row->selects;
        modeGiven = true;
        return {};
    }
    // A value not given with '=' is the next argument, whatever it is, even one starting with '-',
    // so "--out --speak" makes "--speak" the folder. i moves onto it, so the caller's loop skips
    // it.
    if (row->argument && !value) {
        if (i + 1 >= arguments.size())
            return Tr(QT_TRANSLATE_NOOP("Orvalen", "option '%1' requires an argument")).arg(name);
        value = arguments[++i];
    }
    // Flags get an empty string, which their lambdas ignore.
    return row->apply(c, value.value_or(QString()));
}

}  // namespace

// Gives milliseconds, or the chapter-end sentinel for the exact word "chapter"; anything else that
// is not a count with a unit gives nullopt.
std::optional<qint64> ParseStopAfter(const QString& value) {
    if (value == QLatin1String("chapter")) return CommandLine::kStopAtChapterEnd;
    // A single character can't hold both a digit and a unit: "5" and "m" alone are refused here.
    if (value.size() < 2) return std::nullopt;
    // The unit is the last character, matched case-sensitively, so "90S" or "30min" leaves scale
    // at 0 and is refused.
    const QChar unit = value.back();
    qint64 scale = 0;
    if (unit == u's') scale = 1000;
    if (unit == u'm') scale = 60 * 1000;
    if (unit == u'h') scale = 60 * 60 * 1000;
    const std::optional<int> count = WholeNumber(value.chopped(1));
    // A sign is no part of a time: "+5m" and "-5m" are refused.
    if (scale == 0 || !count || *count <= 0 || !value.front().isDigit()) return std::nullopt;
    // Up to a week: a typo of many digits is refused rather than obeyed.
    constexpr qint64 kWeekMs = 7LL * 24 * 60 * 60 * 1000;
    // 7 × 24 × 60 × 60 × 1000 is 604800000 ms, so "168h" (168 × 3600000, the same number) is taken
    // and "169h" is refused. The product is taken in qint64, so even INT_MAX hours can't overflow.
    if (qint64(*count) * scale > kWeekMs) return std::nullopt;
    // For example, "90s" gives 90 × 1000 = 90000 and "30m" gives 30 × 60000 = 1800000.
    return qint64(*count) * scale;
}

// Checks before a full parse whether any command option appears before "--". Arguments are matched
// whole, so "--speak=x" doesn't count, and a value that follows an option is tested like any other
// argument.
bool IsHeadless(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        const OptionRow* row = FindOption(argument);
        if (row && !row->apply) return true;
    }
    return false;
}

// Reads the arguments left to right and stops at the first option error; the rules in kRules are
// checked only once all arguments have been read, since most depend on the final mode and the
// whole file list.
ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    CommandLine& c = result.command;
    Opts given = 0;
    bool modeGiven = false;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // "-" and anything not starting with '-', the empty string included, is a document; after
        // "--", every argument is, even those starting with '-'.
        if (optionsEnded || argument == QLatin1String("-") ||
            !argument.startsWith(QLatin1Char('-'))) {
            c.files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (QString error = TakeOption(arguments, i, c, given, modeGiven);
                   !error.isEmpty()) {
            result.error = error;
            return result;
        }
    }
    // An empty error means the command line is accepted; the first broken rule otherwise.
    result.error = BrokenRule(c, given);
    return result;
}

// Drops the options Qt takes for itself, with one dash or two, so that ParseCommandLine doesn't
// refuse them as unknown.
QStringList WithoutQtOptions(const QStringList& arguments) {
    static const QStringList withValue = {QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("display"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("title"),
                                          QStringLiteral("name"),
                                          QStringLiteral("session"),
                                          QStringLiteral("qmljsdebugger")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync")};
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            // "--" and everything after it are kept as they stand, so a document named like a Qt
            // option after "--" survives.
            rest += arguments.mid(i);
            break;
        }
        // Documents and "-" pass through untouched.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            rest << argument;
            continue;
        }
        // For example, "--style=fusion" gives the name "style" with hasValue true and is dropped
        // alone; "-style fusion" drops both arguments.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool hasValue = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        if (flags.contains(name)) continue;
        if (withValue.contains(name)) {
            // When the value is the next argument, it is skipped too; if none follows, the loop
            // simply ends.
            if (!hasValue) ++i;
            continue;
        }
        // Anything else, our own options included, is kept in its place.
        rest << argument;
    }
    return rest;
}

QString UsageText(const QString& program) {
    QString text = Tr(QT_TRANSLATE_NOOP(
                          "Orvalen",
                          "Usage: %1 [DOCUMENT]\n"
                          "  or:  %1 --save-mp3 [OPTION]... DOCUMENT...\n"
                          "  or:  %1 --speak [--resume] [OPTION]... DOCUMENT\n"
                          "  or:  %1 --text [--tidy] [--notes=WHERE] [--as-spoken] DOCUMENT\n"
                          "  or:  %1 --chapters DOCUMENT\n"
                          "  or:  %1 --list-voices\n"
                          "Read documents aloud, or save them as audio: MP3, M4B audiobooks or "
                          "Opus.\n"
                          "A DOCUMENT is a PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text "
                          "file\n"
                          "(all but PDF and text are read through pandoc).\n"
                          "\n"
                          "With no option, open the window, showing DOCUMENT if one is given.\n"
                          "\n"))
                       .arg(program);
    // "  -h, --help           display ...": the help starts in one column,
    // further lines two further in.
    constexpr int kHelpColumn = 23;
    // Continuation lines of a help text are indented 25 spaces, two past the column where the
    // first line's text begins.
    const QString under(kHelpColumn + 2, QLatin1Char(' '));
    for (const OptionRow& row : kOptions) {
        // A row with a short name starts "  -h, "; the others get six spaces, so every long name
        // lines up under "--help".
        QString left = row.shortName ? QStringLiteral("  -%1, ").arg(QLatin1Char(row.shortName))
                                     : QStringLiteral("      ");
        left += QLatin1String("--") + QLatin1String(row.name);
        if (row.argument) left += QLatin1Char('=') + QLatin1String(row.argument);
        // The left column is padded to 21 characters plus two spaces, so "  -h, --help" (12
        // characters) puts its help at column 23. leftJustified doesn't cut, so "
        // --pronunciations=FILE" (27 characters) pushes its first line to column 29.
        text += left.leftJustified(kHelpColumn - 2) + QStringLiteral("  ");
        // Line breaks are replaced after translation, so a translated help may use its own number
        // of lines and each stays indented.
        text += Tr(row.help).replace(QLatin1Char('\n'), QLatin1Char('\n') + under);
        text += QLatin1Char('\n');
    }
    // The exit statuses close the help, after the last option's row.
    return text + Tr(QT_TRANSLATE_NOOP(
                      "Orvalen",
                      "\n"
                      "Exit status is 0 when everything asked for was done, 1 when something "
                      "failed,\n"
                      "2 for a mistake on the command line, and 128+N when signal N ended the "
                      "run\n"
                      "(130 for Ctrl+C).\n"));
}

}  // namespace orv
