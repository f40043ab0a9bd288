// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "support/Printing.h"

namespace orv {
namespace {

// Wraps each UTF-8 argument in a QString and hands the list to ParseCommandLine. The list has no
// program name in front, so its first entry is parsed as an argument: "a.pdf" alone comes back as
// the one file.
ParsedCommandLine Parse(std::initializer_list<const char*> args) {
    QStringList list;
    for (const char* a : args) list << QString::fromUtf8(a);
    return ParseCommandLine(list);
}

// Without a mode, the result is the window, which takes at most one document. A second file, or an
// option such as --volume given with no mode, makes the result not ok.
TEST(CommandLineTest, NoArgumentsOrOneDocumentOpenTheWindow) {
    EXPECT_EQ(Parse({}).command.mode, CommandLine::Mode::Window);
    const auto one = Parse({"/docs/a b.pdf"});
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.command.mode, CommandLine::Mode::Window);
    EXPECT_EQ(one.command.files, QStringList{QStringLiteral("/docs/a b.pdf")});
    EXPECT_FALSE(Parse({"a.pdf", "b.pdf"}).ok());
    EXPECT_FALSE(Parse({"--volume", "5"}).ok());
}

TEST(CommandLineTest, SaveTakesOptionsInEitherFormAndInAnyOrder) {
    // Options and files may be mixed freely. The separate value "-4" after --rate is taken as the
    // rate, not as an option. "--" ends option parsing, so "--odd name.pdf" becomes a file. Files
    // keep the order given: a, b, then the odd one.
    const auto p = Parse({"a.pdf", "--save-mp3", "--out", "/tmp/x y", "--voice=German", "b.pdf",
                          "--volume=80", "--rate", "-4", "--", "--odd name.pdf"});
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    EXPECT_EQ(p.command.mode, CommandLine::Mode::SaveMp3);
    EXPECT_EQ(p.command.outDir, QStringLiteral("/tmp/x y"));
    EXPECT_EQ(p.command.voice, QStringLiteral("German"));
    EXPECT_EQ(p.command.volume, 80);
    EXPECT_EQ(p.command.rate, -4);
    EXPECT_EQ(p.command.files, (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"),
                                            QStringLiteral("--odd name.pdf")}));
}

// "--files-from=-" names standard input as the list of files. No document argument is then needed,
// though a bare --save-mp3 with no documents is refused.
TEST(CommandLineTest, BatchOptionsGoWithSaveAndAListStandsForTheFiles) {
    const auto p =
        Parse({"--save-mp3", "--files-from=-", "--null", "--skip-existing", "--report", "r.jsonl"});
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    EXPECT_EQ(p.command.filesFrom, QStringLiteral("-"));
    EXPECT_TRUE(p.command.nullSeparated && p.command.skipExisting);
    EXPECT_EQ(p.command.report, QStringLiteral("r.jsonl"));
    // The error text is compared exactly, so rewording a message in the parser breaks this check.
    EXPECT_EQ(Parse({"--save-mp3", "--null", "a.pdf"}).error,
              QStringLiteral("--null goes with --files-from"));
    EXPECT_FALSE(Parse({"--speak", "--skip-existing", "a.pdf"}).ok());
    // An empty value after "=" is refused rather than read as no report.
    EXPECT_FALSE(Parse({"--save-mp3", "--report="}).ok());
}

TEST(CommandLineTest, UsageErrorsSayWhatIsWrong) {
    EXPECT_EQ(Parse({"--save-mp3", "--bogus", "a.pdf"}).error,
              QStringLiteral("unrecognized option '--bogus'"));
    // A single-dash option is reported by its letter alone, with a different message shape from
    // the long options.
    EXPECT_EQ(Parse({"-x"}).error, QStringLiteral("invalid option -- 'x'"));
    EXPECT_EQ(Parse({"--save-mp3", "a.pdf", "--out"}).error,
              QStringLiteral("option '--out' requires an argument"));
    EXPECT_FALSE(Parse({"--save-mp3"}).ok());
    // A lone "-" means standard input, which a save does not accept as a document.
    EXPECT_FALSE(Parse({"--save-mp3", "-"}).ok());
    EXPECT_FALSE(Parse({"--speak"}).ok());
    EXPECT_FALSE(Parse({"--speak", "a.pdf", "b.pdf"}).ok());
    EXPECT_FALSE(Parse({"--speak", "--save-mp3", "a.pdf"}).ok());
    EXPECT_FALSE(Parse({"--list-voices", "a.pdf"}).ok());
    EXPECT_FALSE(Parse({"--speak", "--out", "/tmp", "a.pdf"}).ok());
    EXPECT_EQ(Parse({"--chapters", "a.pdf"}).command.mode, CommandLine::Mode::Chapters);
    EXPECT_FALSE(Parse({"--chapters", "a.pdf", "b.pdf"}).ok());
    EXPECT_FALSE(Parse({"--chapters", "--tidy", "a.pdf"}).ok());
}

TEST(CommandLineTest, SplitChoosesChapterFilesOrPiecesForASaveOnly) {
    // chapterFiles is optional: true for "chapters", false for "pieces", and empty when --split is
    // absent. Matching here is case-sensitive, so "Chapters" is refused.
    EXPECT_EQ(Parse({"--save-mp3", "--split", "chapters", "a.pdf"}).command.chapterFiles, true);
    EXPECT_EQ(Parse({"--save-mp3", "--split=pieces", "a.pdf"}).command.chapterFiles, false);
    EXPECT_FALSE(Parse({"--save-mp3", "a.pdf"}).command.chapterFiles.has_value());
    EXPECT_EQ(Parse({"--save-mp3", "--split=Chapters", "a.pdf"}).error,
              QStringLiteral("invalid split 'Chapters' (chapters or pieces)"));
    EXPECT_FALSE(Parse({"--save-mp3", "a.pdf", "--split"}).ok());
    EXPECT_FALSE(Parse({"--speak", "--split=chapters", "a.pdf"}).ok());
    EXPECT_FALSE(Parse({"--split=chapters", "a.pdf"}).ok());
}

// The format is MP3 unless asked, and any case names one; the cover is
// taken as given, for the save to read.
TEST(CommandLineTest, FormatAndCoverGoWithASaveAndABadFormatIsRefused) {
    // With no --format, the save format is Mp3.
    EXPECT_EQ(Parse({"--save-mp3", "a.pdf"}).command.format, AudioFormat::Mp3);
    EXPECT_EQ(Parse({"--save-mp3", "--format", "m4b", "a.pdf"}).command.format, AudioFormat::M4b);
    EXPECT_EQ(Parse({"--save-mp3", "--format=Opus", "a.pdf"}).command.format, AudioFormat::Opus);
    // "-front.jpg" follows the separate form of --cover, so it is taken as the picture path even
    // though it starts with a dash.
    const ParsedCommandLine covered =
        Parse({"--save-mp3", "--cover", "-front.jpg", "--format=mp3", "a.pdf"});
    ASSERT_TRUE(covered.ok()) << covered.error.toStdString();
    EXPECT_EQ(covered.command.cover, QStringLiteral("-front.jpg"));
    EXPECT_EQ(covered.command.format, AudioFormat::Mp3);
    // cover stays unset when --cover is not given.
    EXPECT_FALSE(Parse({"--save-mp3", "a.pdf"}).command.cover);

    EXPECT_EQ(Parse({"--save-mp3", "--format=wav", "a.pdf"}).error,
              QStringLiteral("invalid format 'wav' (mp3, m4b or opus)"));
    // An empty format is refused, and the message shows the empty value between the quotes.
    EXPECT_EQ(Parse({"--save-mp3", "--format=", "a.pdf"}).error,
              QStringLiteral("invalid format '' (mp3, m4b or opus)"));
    EXPECT_EQ(Parse({"--save-mp3", "--cover=", "a.pdf"}).error,
              QStringLiteral("option '--cover' needs a picture file"));
    EXPECT_EQ(Parse({"--save-mp3", "a.pdf", "--format"}).error,
              QStringLiteral("option '--format' requires an argument"));
    // The third list has no mode at all, yet it gives the same message. The format and cover rule
    // therefore applies in window mode too, not only with --speak or --text.
    for (auto args : {std::initializer_list<const char*>{"--speak", "--format=m4b", "a.pdf"},
                      {"--text", "--cover=c.png", "a.pdf"},
                      {"--format=opus", "a.pdf"}}) {
        EXPECT_EQ(Parse(args).error, QStringLiteral("--format and --cover go with --save-mp3"));
    }
}

TEST(CommandLineTest, StopAfterTakesSecondsMinutesHoursOrTheChapter) {
    // ParseStopAfter returns milliseconds: 90s is 90 × 1000 = 90000, 30m is 30 × 60000 = 1800000,
    // and 1h is 3600000. "chapter" maps to the kStopAtChapterEnd constant instead of a duration.
    EXPECT_EQ(ParseStopAfter(QStringLiteral("90s")), 90000);
    EXPECT_EQ(ParseStopAfter(QStringLiteral("30m")), 30 * 60000);
    EXPECT_EQ(ParseStopAfter(QStringLiteral("1h")), 3600000);
    EXPECT_EQ(ParseStopAfter(QStringLiteral("chapter")), CommandLine::kStopAtChapterEnd);
    // Refused: empty text, a number with no unit, a unit with no number, zero, either sign, an
    // unknown unit, fractions and leading spaces. 200h is refused although its form is valid, so
    // the count has an upper limit.
    for (const char* bad : {"", "30", "m", "0m", "-5m", "+5m", "5x", "1.5h", " 5m", "200h"}) {
        EXPECT_FALSE(ParseStopAfter(QString::fromUtf8(bad))) << bad;
    }
    // With --speak, "-" reads standard input, and 10m gives 10 × 60000 = 600000.
    EXPECT_EQ(Parse({"--speak", "--stop-after=10m", "-"}).command.stopAfterMs, 600000);
    // --stop-after without --speak is a rule error, reported before the value is checked.
    EXPECT_EQ(Parse({"--stop-after", "10m", "a.pdf"}).error,
              QStringLiteral("--stop-after goes with --speak"));
    EXPECT_EQ(Parse({"--speak", "--stop-after", "soon", "-"}).error,
              QStringLiteral("invalid stop time 'soon' (a number of seconds, minutes or hours, "
                             "as 90s, 30m or 1h, or chapter)"));
}

// Volume must be a whole number from 0 to 100. Percent signs, decimals, empty text, leading spaces
// and words are all refused.
TEST(CommandLineTest, NumbersMustBeWholeAndInRange) {
    for (const char* bad : {"101", "-1", "50%", "5.5", "", " 5", "ten"}) {
        EXPECT_FALSE(Parse({"--save-mp3", "--volume", bad, "a.pdf"}).ok()) << bad;
    }
    for (const char* bad : {"11", "-11", "+x"}) {
        EXPECT_FALSE(Parse({"--speak", "--rate", bad, "a.pdf"}).ok()) << bad;
    }
    // Rate runs from -10 to 10 and accepts a leading "+", so "+10" gives 10. Volume 0 is allowed
    // at the bottom of its range.
    EXPECT_EQ(Parse({"--speak", "--rate=+10", "-"}).command.rate, 10);
    EXPECT_EQ(Parse({"--speak", "--volume=0", "-"}).command.volume, 0);
    // --jobs must be a whole number of at least 1.
    for (const char* bad : {"0", "-2", "two", "1.5"}) {
        EXPECT_FALSE(Parse({"--save-mp3", "--jobs", bad, "a.pdf"}).ok()) << bad;
    }
    EXPECT_EQ(Parse({"--save-mp3", "--jobs=3", "a.pdf"}).command.jobs, 3);
    // Encoders are for saving only.
    EXPECT_FALSE(Parse({"--speak", "--jobs", "2", "a.pdf"}).ok());
    // --jobs is refused without any mode as well as with --speak.
    EXPECT_FALSE(Parse({"--jobs", "2", "a.pdf"}).ok());
}

// IsHeadless scans the raw list before full parsing. A mode counts wherever it appears, even after
// a file, and "-V" counts too.
TEST(CommandLineTest, HeadlessModesAreRecognisedBeforeParsing) {
    EXPECT_TRUE(IsHeadless({QStringLiteral("a.pdf"), QStringLiteral("--save-mp3")}));
    EXPECT_TRUE(IsHeadless({QStringLiteral("-V")}));
    // After "--", "--help" is a file name, so it does not make the run headless. A lone document
    // is not headless either.
    EXPECT_FALSE(IsHeadless({QStringLiteral("--"), QStringLiteral("--help")}));
    EXPECT_FALSE(IsHeadless({QStringLiteral("a.pdf")}));
}

// WithoutQtOptions removes Qt's own options: a separate value goes with its option ("-platform
// offscreen"), the "--name=value" form ("--style=fusion") and plain flags ("-reverse"). Removal
// stops at "--", so the "-style" after it is kept.
TEST(CommandLineTest, QtsOwnOptionsAreLeftToQt) {
    const QStringList args = {QStringLiteral("-platform"),      QStringLiteral("offscreen"),
                              QStringLiteral("--style=fusion"), QStringLiteral("-reverse"),
                              QStringLiteral("a.pdf"),          QStringLiteral("--"),
                              QStringLiteral("-style")};
    EXPECT_EQ(WithoutQtOptions(args), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("--"),
                                                   QStringLiteral("-style")}));
    // Options Qt does not know are kept, so ParseCommandLine can report them.
    EXPECT_EQ(WithoutQtOptions({QStringLiteral("--bogus")}),
              QStringList{QStringLiteral("--bogus")});
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Every "goes with", "needs" and "only one" rule, each with the words it
// gives; the first rule broken is the one told.
TEST(CommandLineTest, EachRuleGivesItsOwnMessage) {
    // Each case pairs an argument list with its exact expected message. Some cases break two rules
    // at once: {"--save-mp3", "--null", "--speak"} also lacks --files-from, yet the message is the
    // mode conflict. "--tidy=yes" shows that flag options refuse an "=value" and are then reported
    // as unrecognized.
    const struct {
        std::initializer_list<const char*> args;
        const char* error;
    } cases[] = {
        {{"--speak", "--text", "a.pdf"},
         "only one of --save-mp3, --speak, --text, --chapters, --list-voices, --help and "
         "--version may be given"},
        {{"--tidy", "a.pdf"}, "--tidy and --no-tidy go with --save-mp3, --speak or --text"},
        {{"--list-voices", "--no-tidy"},
         "--tidy and --no-tidy go with --save-mp3, --speak or --text"},
        {{"--text", "--split=pieces", "a.pdf"}, "--split goes with --save-mp3"},
        {{"--speak", "--report=r", "a.pdf"},
         "--skip-existing, --report and --files-from go with --save-mp3"},
        {{"--save-mp3", "--null", "--speak"},
         "only one of --save-mp3, --speak, --text, --chapters, --list-voices, --help and "
         "--version may be given"},
        {{"--resume", "--text", "a.pdf"}, "--resume goes with --speak"},
        {{"--voice=x", "a.pdf"},
         "--out, --voice, --volume and --rate go with --save-mp3 or --speak"},
        {{"--jobs=2"}, "--jobs goes with --save-mp3"},
        {{"a.pdf", "b.pdf"}, "the window opens one document; use --save-mp3 for several"},
        {{"--save-mp3", "--out=o"}, "--save-mp3 needs at least one document"},
        {{"--save-mp3", "a.pdf", "-"}, "--save-mp3 reads document files, not standard input"},
        {{"--speak", "--out=o"}, "--speak reads one document (or - for standard input)"},
        {{"--speak", "--out=o", "a.pdf"}, "--out goes with --save-mp3"},
        {{"--speak", "--jobs=1", "-"}, "--jobs goes with --save-mp3"},
        {{"--speak", "--resume", "-"}, "--resume goes on in a document file, not standard input"},
        {{"--text", "-"}, "--text reads one document file"},
        {{"--text", "--rate=1", "a.pdf"},
         "--out, --voice, --volume and --rate do not go with --text"},
        {{"--text", "--jobs=1", "a.pdf"}, "--jobs goes with --save-mp3"},
        {{"--chapters"}, "--chapters reads one document file"},
        {{"--chapters", "--jobs=1", "a.pdf"}, "--chapters takes no other options"},
        {{"--list-voices", "a.pdf"}, "--list-voices takes no other arguments"},
        {{"-h", "--volume=1"}, "--help takes no other arguments"},
        {{"-V", "--jobs=1"}, "--version takes no other arguments"},
        {{"--save-mp3", "--out=", "a.pdf"}, "option '--out' needs a folder"},
        {{"--save-mp3", "--files-from", ""},
         "option '--files-from' needs a file, or - for standard input"},
        {{"--speak", "--voice="}, "option '--voice' needs a voice"},
        {{"--speak", "--volume=x", "-"}, "invalid volume 'x' (a whole number from 0 to 100)"},
        {{"--speak", "--rate=11", "-"}, "invalid rate '11' (a whole number from -10 to 10)"},
        {{"--tidy=yes"}, "unrecognized option '--tidy'"},
        {{"--chapters", "--notes=skip", "a.pdf"},
         "--notes goes with --save-mp3, --speak or --text"},
        {{"--text", "--notes=all", "a.pdf"}, "invalid notes 'all' (skip, end or in-place)"},
        {{"--save-mp3", "--jobs"}, "option '--jobs' requires an argument"},
    };
    // On a mismatch, the case's first argument is printed to show which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.args).error, QString::fromUtf8(c.error)) << *c.args.begin();
    }
    // Some that are fine: a file that starts with a dash after "--", a lone
    // "-" for --speak, and --tidy with --help.
    EXPECT_EQ(Parse({"--text", "--", "-a.pdf"}).command.files,
              QStringList{QStringLiteral("-a.pdf")});
    // A lone "-" is accepted as --speak's one document.
    EXPECT_TRUE(Parse({"--speak", "--tidy", "-"}).ok());
    // --tidy passes with --help, even though the tidy message names only --save-mp3, --speak and
    // --text.
    EXPECT_TRUE(Parse({"--help", "--tidy"}).ok());
}

}  // namespace
}  // namespace orv
