// SPDX-License-Identifier: GPL-3.0-or-later
// Books saved as M4B and Opus files with the real encoders, read back by
// ffprobe and mutagen as players read them.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <cmath>

#include "document/Chapters.h"
#include "export/AudioFormat.h"
#include "export/SaveFixture.h"
#include "support/AudioProbe.h"
#include "support/Loading.h"
#include "support/Tools.h"

namespace orv {
namespace {

// The fake voice gives 8 samples a character.
double Seconds(qsizetype characters) {
    // Turns a count of characters into seconds of sound: 8 samples each at 22050 samples a second,
    // so 22050 characters give 176400 samples, which is 8 s.
    return double(characters) * 8 / 22050;
}

// Each test gets its own fixture. Before any test body runs, the four tools below are linked into
// the program folder, so saves use the real encoders unless a test removes or replaces one.
class SaveFormats : public SaveByChapter {
protected:
    SaveFormats() {
        for (const char* tool : {"pdftoppm", "ffmpeg", "opusenc", "pandoc"})
            test::LinkTool(temp.programFolder(), QLatin1String(tool));
    }
    // Sets only the format and whether each chapter gets its own file. Every other field keeps its
    // default, so a test that wants a cover sets coverPath on the returned copy.
    static SaveAudioRequest As(AudioFormat format, bool chapterFiles = false) {
        SaveAudioRequest request;
        request.format = format;
        request.chapterFiles = chapterFiles;
        return request;
    }
    // Two chapters, each of more than one piece's characters.
    QString longMarkdown() {
        // Each chapter body is 4000 copies of a 31-character sentence, which is 124000 characters,
        // and the same text fills both chapters.
        const QString path = temp.path(QStringLiteral("long.md"));
        QFile file(path);
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros need a function that
        // returns void, and this one returns the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QString words = QStringLiteral("A long chapter goes on and on. ").repeated(4000);
        file.write(QStringLiteral("# First\n\n%1\n\n# Second\n\n%1\n").arg(words).toUtf8());
        return path;
    }
};

TEST_F(SaveFormats, AWholeBookIsOneM4bWithItsChaptersAtTheSamplesSpokenAndItsFirstPageAsCover) {
    const QString document = book();
    // An empty path from book() means the PDF could not be made, so the test goes no further and
    // names ghostscript as the tool to blame.
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    const SaveOutcome outcome = save(document, As(AudioFormat::M4b));
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("my book.m4b")});
    // A whole save must leave no scratch files behind in the temporary folder.
    EXPECT_TRUE(leftInTemp().isEmpty());

    // The same document is loaded through the loader to get the text length and chapter positions
    // the saved sound must match.
    const std::optional<Book> text = test::LoadBook(temp.programFolder(), document).book;
    ASSERT_TRUE(text);
    const test::Probed probed = test::Probe(out + QStringLiteral("/my book.m4b"));
    EXPECT_EQ(probed.codec, QStringLiteral("aac"));
    // The length may differ by up to 0.05 s from characters × 8 / 22050.
    EXPECT_NEAR(probed.seconds, Seconds(text->text.size()), 0.05);
    // The preface before the first chapter is heard under the book's title.
    ASSERT_EQ(probed.chapters.size(), text->chapters.size() + 1);
    EXPECT_EQ(probed.chapters[0].title, QStringLiteral("A Book \u00E9"));
    EXPECT_EQ(probed.chapters[0].start, 0);
    for (int c = 0; c < text->chapters.size(); ++c) {
        EXPECT_EQ(probed.chapters[c + 1].title, text->chapters[c].title);
        // Each chapter's start is its character position turned into seconds, with a tolerance of
        // 1.5 ms. For example, position 22050 should start at 8 s.
        EXPECT_NEAR(probed.chapters[c + 1].start, Seconds(text->chapters[c].position), 0.0015) << c;
    }
    // Mutagen reports MP4 atoms: ©nam is the title, ©alb the album, and trkn the track number over
    // the track total. One file makes "1/1".
    const QJsonObject tags = test::MutagenTags(out + QStringLiteral("/my book.m4b"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("\u00A9nam")), QStringLiteral("A Book \u00E9"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("\u00A9alb")), QStringLiteral("A Book \u00E9"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("trkn")), QStringLiteral("1/1"));
    const QStringList covers = test::Covers(tags);
    ASSERT_EQ(covers.size(), 1);
    // The cover taken from the first page is a JPEG. Each entry from Covers starts with its MIME
    // type, followed by a space.
    EXPECT_TRUE(covers[0].startsWith(QLatin1String("image/jpeg "))) << covers[0].toStdString();
}

TEST_F(SaveFormats, ChaptersOfManyPiecesSpokenTwoAtOnceAreFedInTheirOrder) {
    const QString document = longMarkdown();
    const std::optional<Book> text = test::LoadBook(temp.programFolder(), document).book;
    ASSERT_TRUE(text);
    ASSERT_EQ(text->chapters.size(), 2);
    // The speech makes two pieces at once, yet the pieces must still reach the encoder in book
    // order.
    temp.speech.parallel = 2;
    const SaveOutcome whole = save(document, As(AudioFormat::M4b), nullptr, 2);
    ASSERT_TRUE(whole.savedAll()) << SaveOutcomeMessage(whole).toStdString();
    const test::Probed probed = test::Probe(out + QStringLiteral("/long.m4b"));
    EXPECT_NEAR(probed.seconds, Seconds(text->text.size()), 0.05);
    ASSERT_EQ(probed.chapters.size(), 2);
    EXPECT_NEAR(probed.chapters[1].start, Seconds(text->chapters[1].position), 0.0015);
    // The first chapter ends exactly where the second begins. A gap or overlap here would show
    // pieces fed out of order.
    EXPECT_NEAR(probed.chapters[0].end, probed.chapters[1].start, 0.0015);

    // This second save writes into the same output folder, so the M4B from the first save is still
    // listed alongside the two Opus files.
    const SaveOutcome byChapter = save(document, As(AudioFormat::Opus, true), nullptr, 2);
    ASSERT_TRUE(byChapter.savedAll()) << SaveOutcomeMessage(byChapter).toStdString();
    EXPECT_EQ(outputs(),
              (QStringList{QStringLiteral("long - 01 - First.opus"),
                           QStringLiteral("long - 02 - Second.opus"), QStringLiteral("long.m4b")}));
    // The second chapter's position splits the text: the first file holds the characters before it
    // and the second holds the rest.
    const qsizetype second = text->chapters[1].position;
    EXPECT_NEAR(test::Probe(out + QStringLiteral("/long - 01 - First.opus")).seconds,
                Seconds(second), 0.05);
    EXPECT_NEAR(test::Probe(out + QStringLiteral("/long - 02 - Second.opus")).seconds,
                Seconds(text->text.size() - second), 0.05);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(SaveFormats, OpusFilesByChapterCarryTheirChaptersTagsAndTheCoverGivenByHand) {
    const QString document = book();
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    const QString cover = temp.path(QStringLiteral("cover.png"));
    // A plain 60×90 picture made by hand. Its byte size on disk is what the expected cover entry
    // is built from.
    QImage picture(60, 90, QImage::Format_RGB32);
    picture.fill(QColor(20, 90, 160));
    ASSERT_TRUE(picture.save(cover));
    SaveAudioRequest request = As(AudioFormat::Opus, true);
    request.coverPath = cover;
    const SaveOutcome outcome = save(document, request);
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    // The untitled preface before the first chapter is file 00, with no title in its name.
    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("my book - 00.opus"),
                                      QStringLiteral("my book - 01 - Chapter One.opus"),
                                      QStringLiteral("my book - 02 - Two Ends.opus")}));
    const QJsonObject tags =
        test::MutagenTags(out + QStringLiteral("/my book - 01 - Chapter One.opus"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("TITLE")), QStringLiteral("Chapter One"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("ALBUM")), QStringLiteral("A Book \u00E9"));
    // Track 2, because the preface is track 1.
    EXPECT_EQ(test::TagText(tags, QStringLiteral("TRACKNUMBER")), QStringLiteral("2"));
    // Chapter times count from the start of each file, and a section within the chapter becomes a
    // second chapter mark.
    EXPECT_EQ(test::TagText(tags, QStringLiteral("CHAPTER001")), QStringLiteral("00:00:00.000"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("CHAPTER001NAME")), QStringLiteral("Chapter One"));
    EXPECT_EQ(test::TagText(tags, QStringLiteral("CHAPTER002NAME")), QStringLiteral("Section A"));
    // The expected entry pairs the PNG type with the file's exact byte size, so the picture must
    // be embedded at that size.
    EXPECT_EQ(test::Covers(tags),
              QStringList{QStringLiteral("image/png %1").arg(QFile(cover).size())});
}

TEST_F(SaveFormats, ACoverThatIsNoPictureLeavesTheFileWithoutOneAndTheNoteSaysSo) {
    const QString document = pdf(QStringLiteral("short.pdf"), {QStringLiteral("A few words.")});
    SaveAudioRequest request = As(AudioFormat::M4b);
    request.coverPath = temp.path(QStringLiteral("cover.jpg"));
    QFile cover(request.coverPath);
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    // These bytes exist on disk but decode as no image.
    cover.write("not a picture at all");
    cover.close();
    const SaveOutcome outcome = save(document, request);
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    // A cover that will not read is only a note: the save still counts as saved in full.
    ASSERT_EQ(outcome.notes.size(), 1);
    EXPECT_TRUE(outcome.notes[0].contains(request.coverPath) &&
                outcome.notes[0].endsWith(QLatin1String("saved without a cover")))
        << outcome.notes[0].toStdString();
    EXPECT_TRUE(test::Covers(test::MutagenTags(out + QStringLiteral("/short.m4b"))).isEmpty());
}

TEST_F(SaveFormats, AMissingEncoderSaysWhatToInstallAndMp3FilesStillSave) {
    const QString document = pdf(QStringLiteral("short.pdf"), {QStringLiteral("A few words.")});
    // Removing the linked opusenc leaves the program folder without the Opus encoder.
    ASSERT_TRUE(QFile::remove(temp.programFolder() + QStringLiteral("/opusenc")));
    const SaveOutcome opus = save(document, As(AudioFormat::Opus));
    // A failed Opus save lists no files in mp3Files and reports exactly one problem.
    EXPECT_TRUE(opus.mp3Files.isEmpty());
    ASSERT_EQ(opus.problems.size(), 1);
    EXPECT_TRUE(opus.problems[0].contains(QLatin1String("install the package opus-tools")))
        << opus.problems[0].toStdString();
    // Saving as MP3 still succeeds with opusenc gone, and only the MP3 appears in the output.
    const SaveOutcome mp3 = save(document, As(AudioFormat::Mp3));
    EXPECT_TRUE(mp3.savedAll()) << SaveOutcomeMessage(mp3).toStdString();
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("short.mp3")});
}

TEST_F(SaveFormats, AFullDiskInTheMiddleOfAnM4bKeepsTheOldFileAndLeavesNoHalfOne) {
    const QString document = longMarkdown();
    // An earlier save at the same name must survive a failed one.
    write(QStringLiteral("long.m4b"), "an older save");
    // Takes some of the sound, then finds the disk full.
    fakeTool("ffmpeg",
             "head -c 300000 >/dev/null\n"
             "echo 'Error writing trailer of sound.m4a: No space left on device' >&2\n"
             "exit 1\n");
    // The fake ffmpeg reads 300000 bytes of sound, then fails with a disk-full message on stderr.
    const SaveOutcome outcome = save(document, As(AudioFormat::M4b));
    EXPECT_TRUE(outcome.mp3Files.isEmpty());
    ASSERT_FALSE(outcome.problems.isEmpty());
    // The encoder's own stderr words reach the problems shown to the user.
    EXPECT_TRUE(outcome.problems.join(QLatin1Char(' ')).contains(QLatin1String("No space left")))
        << outcome.problems.join(QLatin1Char(' ')).toStdString();
    // The old file keeps its exact contents.
    EXPECT_EQ(read(QStringLiteral("long.m4b")), QByteArray("an older save"));
    // Only the old file is in the output folder, and no part-written M4B sits beside it.
    EXPECT_EQ(everythingInOut(), QStringList{QStringLiteral("long.m4b")});
    EXPECT_TRUE(leftInTemp().isEmpty());
}

}  // namespace
}  // namespace orv
