// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "support/Printing.h"

namespace orv {
namespace {

ParsedCommandLine Parse(std::initializer_list<const char*> args) {
    QStringList list;
    for (const char* a : args) list << QString::fromUtf8(a);
    return ParseCommandLine(list);
}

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

TEST(CommandLineTest, BatchOptionsGoWithSaveAndAListStandsForTheFiles) {
    const auto p =
        Parse({"--save-mp3", "--files-from=-", "--null", "--skip-existing", "--report", "r.jsonl"});
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    EXPECT_EQ(p.command.filesFrom, QStringLiteral("-"));
    EXPECT_TRUE(p.command.nullSeparated && p.command.skipExisting);
    EXPECT_EQ(p.command.report, QStringLiteral("r.jsonl"));
    EXPECT_EQ(Parse({"--save-mp3", "--null", "a.pdf"}).error,
              QStringLiteral("--null goes with --files-from"));
    EXPECT_FALSE(Parse({"--speak", "--skip-existing", "a.pdf"}).ok());
    EXPECT_FALSE(Parse({"--save-mp3", "--report="}).ok());
}

TEST(CommandLineTest, UsageErrorsSayWhatIsWrong) {
    EXPECT_EQ(Parse({"--save-mp3", "--bogus", "a.pdf"}).error,
              QStringLiteral("unrecognized option '--bogus'"));
    EXPECT_EQ(Parse({"-x"}).error, QStringLiteral("invalid option -- 'x'"));
    EXPECT_EQ(Parse({"--save-mp3", "a.pdf", "--out"}).error,
              QStringLiteral("option '--out' requires an argument"));
    EXPECT_FALSE(Parse({"--save-mp3"}).ok());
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
    EXPECT_EQ(Parse({"--save-mp3", "--split", "chapters", "a.pdf"}).command.chapterFiles, true);
    EXPECT_EQ(Parse({"--save-mp3", "--split=pieces", "a.pdf"}).command.chapterFiles, false);
    EXPECT_FALSE(Parse({"--save-mp3", "a.pdf"}).command.chapterFiles.has_value());
    EXPECT_EQ(Parse({"--save-mp3", "--split=Chapters", "a.pdf"}).error,
              QStringLiteral("invalid split 'Chapters' (chapters or pieces)"));
    EXPECT_FALSE(Parse({"--save-mp3", "a.pdf", "--split"}).ok());
    EXPECT_FALSE(Parse({"--speak", "--split=chapters", "a.pdf"}).ok());
    EXPECT_FALSE(Parse({"--split=chapters", "a.pdf"}).ok());
}

TEST(CommandLineTest, NumbersMustBeWholeAndInRange) {
    for (const char* bad : {"101", "-1", "50%", "5.5", "", " 5", "ten"}) {
        EXPECT_FALSE(Parse({"--save-mp3", "--volume", bad, "a.pdf"}).ok()) << bad;
    }
    for (const char* bad : {"11", "-11", "+x"}) {
        EXPECT_FALSE(Parse({"--speak", "--rate", bad, "a.pdf"}).ok()) << bad;
    }
    EXPECT_EQ(Parse({"--speak", "--rate=+10", "-"}).command.rate, 10);
    EXPECT_EQ(Parse({"--speak", "--volume=0", "-"}).command.volume, 0);
    for (const char* bad : {"0", "-2", "two", "1.5"}) {
        EXPECT_FALSE(Parse({"--save-mp3", "--jobs", bad, "a.pdf"}).ok()) << bad;
    }
    EXPECT_EQ(Parse({"--save-mp3", "--jobs=3", "a.pdf"}).command.jobs, 3);
    // Encoders are for saving only.
    EXPECT_FALSE(Parse({"--speak", "--jobs", "2", "a.pdf"}).ok());
    EXPECT_FALSE(Parse({"--jobs", "2", "a.pdf"}).ok());
}

TEST(CommandLineTest, HeadlessModesAreRecognisedBeforeParsing) {
    EXPECT_TRUE(IsHeadless({QStringLiteral("a.pdf"), QStringLiteral("--save-mp3")}));
    EXPECT_TRUE(IsHeadless({QStringLiteral("-V")}));
    EXPECT_FALSE(IsHeadless({QStringLiteral("--"), QStringLiteral("--help")}));
    EXPECT_FALSE(IsHeadless({QStringLiteral("a.pdf")}));
}

TEST(CommandLineTest, QtsOwnOptionsAreLeftToQt) {
    const QStringList args = {QStringLiteral("-platform"),      QStringLiteral("offscreen"),
                              QStringLiteral("--style=fusion"), QStringLiteral("-reverse"),
                              QStringLiteral("a.pdf"),          QStringLiteral("--"),
                              QStringLiteral("-style")};
    EXPECT_EQ(WithoutQtOptions(args), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("--"),
                                                   QStringLiteral("-style")}));
    EXPECT_EQ(WithoutQtOptions({QStringLiteral("--bogus")}),
              QStringList{QStringLiteral("--bogus")});
}

}  // namespace
}  // namespace orv
