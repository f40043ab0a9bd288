// SPDX-License-Identifier: GPL-3.0-or-later
// Tags written into a real MP3 file, made by lame from a short tone, and
// read back with TagLib.

#include <gtest/gtest.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

#include "core/FileUtil.h"
#include "export/Id3Tags.h"
#include "speech/WavWriter.h"
#include "support/Printing.h"

namespace orv {
namespace {

// The ID3v2 frames of a file, as id -> texts, with the tag's version and
// the length of the audio.
struct ReadBack {
    // Stays 0 when TagLib cannot read the file or finds no ID3v2 tag in it, so the last test can
    // use 0 to tell that a file was left untagged.
    int version = 0;
    // The length TagLib reads from the audio frames; the tests expect it to stay near one second
    // after tagging, which shows that writing tags left the sound alone.
    int milliseconds = 0;
    // Each frame id maps to the texts of every frame with that id, in tag order, so a test can
    // count duplicates after a file was tagged twice.
    std::map<std::string, std::vector<QString>> frames;

    // Gives the first text for the id, or an empty string when the id is absent or holds no text,
    // so a test can compare without first checking that the frame exists.
    QString text(const char* id) const {
        const auto it = frames.find(id);
        return it == frames.end() || it->second.empty() ? QString() : it->second.front();
    }
};

// Returns whatever could be read: a file TagLib rejects gives version 0 and no length, and a file
// without an ID3v2 tag gives a length but version 0 and no frames.
ReadBack Read(const QString& path) {
    ReadBack result;
    // The path goes to TagLib as raw bytes, so a file whose name is not valid UTF-8, like the
    // fixture's, can still be opened.
    const QByteArray bytes = PathToBytes(path);
    TagLib::MPEG::File file(bytes.constData());
    if (!file.isValid()) return result;
    if (file.audioProperties())
        result.milliseconds = file.audioProperties()->lengthInMilliseconds();
    if (!file.hasID3v2Tag()) return result;
    const TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    // A major version of 4 means the tag was written as ID3v2.4, which the first test expects.
    result.version = static_cast<int>(tag->header()->majorVersion());
    for (const auto* frame : tag->frameList()) {
        const TagLib::ByteVector id = frame->frameID();
        // A frame id is four raw bytes with no terminator, so its size is passed explicitly;
        // to8Bit(true) gives UTF-8, so accented text compares equal to the QString.
        result.frames[std::string(id.data(), id.size())].push_back(
            QString::fromStdString(frame->toString().to8Bit(true)));
    }
    return result;
}

// Each test gets a new temporary folder holding one newly encoded MP3, and the tags of a book
// whose title and author are not plain ASCII.
class Id3Tags : public ::testing::Test {
protected:
    // One second of a 440 Hz tone, encoded by the build's lame into a file
    // whose name holds a Latin-1 byte.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString wav = dir.filePath(QStringLiteral("tone.wav"));
        {
            QFile file(wav);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            WavWriter writer(file, 22050, 1);
            writer.begin();
            // 22050 samples at 22050 samples a second in one channel make exactly one second, the
            // length later checked to within 100 ms.
            std::vector<qint16> samples(22050);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / 22050));
            writer.write(samples.data(), static_cast<int>(samples.size()));
            writer.finish();
        }
        QProcess lame;
        // The output name "-" makes lame write the MP3 to standard output, so its bytes can be
        // stored under a file name that QFile could not create.
        lame.start(QStringLiteral(ORVALEN_PROGRAM_DIR "/lame"),
                   {QStringLiteral("--quiet"), wav, QStringLiteral("-")});
        // Waits at most 30000 ms for the encoder to finish.
        ASSERT_TRUE(lame.waitForFinished(30000));
        const QByteArray audio = lame.readAllStandardOutput();
        // More than 1000 bytes shows that lame produced real frames and did not fail silently.
        ASSERT_GT(audio.size(), 1000);
        // QFile cannot name a file with bytes that are not UTF-8.
        const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9 part.mp3";
        std::FILE* out = std::fopen(name.constData(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(audio.constData(), 1, static_cast<std::size_t>(audio.size()), out);
        std::fclose(out);
        // Both the tagging code and Read get this QString; Read turns it back into bytes with
        // PathToBytes to open the same file.
        mp3 = PathFromBytes(name);
    }

    QTemporaryDir dir;
    QString mp3;
    // Only the title, author and voice are set; the other three members stay empty, and the cover
    // test fills one of them in a copy.
    const AudioTags book{QStringLiteral(u"Die Straße am Meer"),
                         QStringLiteral(u"Zoë Ångström"),
                         QStringLiteral("English (gmw/en)"),
                         {},
                         {},
                         {}};
};

TEST_F(Id3Tags, PiecesOfADocumentAreOneAlbumInOrder) {
    // Piece 2 of 3, where an empty string means no problem. The title gains "(part 2 of 3)", while
    // the album keeps the plain title, so players group the pieces as one album.
    ASSERT_EQ(WriteId3Tags(mp3, book, 2, 3), QString());
    const ReadBack piece = Read(mp3);
    EXPECT_EQ(piece.version, 4);
    EXPECT_EQ(piece.text("TIT2"), QStringLiteral(u"Die Straße am Meer (part 2 of 3)"));
    EXPECT_EQ(piece.text("TALB"), book.title);
    EXPECT_EQ(piece.text("TPE1"), book.author);
    // TRCK holds piece/total, here 2/3.
    EXPECT_EQ(piece.text("TRCK"), QStringLiteral("2/3"));
    EXPECT_EQ(piece.text("TCON"), QStringLiteral("Speech"));
    // The voice is put into the comment frame; there is no field of its own for it.
    EXPECT_TRUE(piece.text("COMM").contains(book.voice));
    EXPECT_NEAR(piece.milliseconds, 1000, 100);  // the audio is still there

    // Tagged again as the only piece, of a document without an author: the
    // old tags are replaced, not added to.
    ASSERT_EQ(WriteId3Tags(mp3, {book.title, QString(), book.voice, {}, {}, {}}, 1, 1), QString());
    const ReadBack whole = Read(mp3);
    EXPECT_EQ(whole.text("TIT2"), book.title);
    EXPECT_EQ(whole.text("TRCK"), QStringLiteral("1/1"));
    // An empty author gives no TPE1 frame at all, not an empty one.
    EXPECT_EQ(whole.frames.count("TPE1"), 0u);
    // Exactly one frame for each id shows that the second write replaced the frames of the first
    // instead of adding to them.
    for (const char* id : {"TIT2", "TALB", "TRCK", "TCON", "COMM"})
        EXPECT_EQ(whole.frames.at(id).size(), 1u) << id;
    EXPECT_NEAR(whole.milliseconds, 1000, 100);
}

TEST_F(Id3Tags, TitlesKeepOnlyPrintableTextAndALongOneIsCutBetweenWholeCharacters) {
    // A title that clears the terminal, rings, holds a NUL, and runs on:
    // the cut falls inside an accented letter (e and a combining accent).
    const QString title = QStringLiteral("Clear\x1b[2J now\a\x7f") + QChar(0) +
                          QStringLiteral(" end ") + QString(231, u'x') +
                          QStringLiteral(u"e\u0301") + QString(100, u'y');
    // Each run of control characters and spaces becomes one space: ESC before "[2J" turns into a
    // space, and BEL, DEL, NUL and the following space shrink to the single space in "now end".
    ASSERT_EQ(
        WriteId3Tags(mp3, {title, QStringLiteral("An\tauthor"), book.voice, {}, {}, {}}, 1, 1),
        QString());
    const ReadBack tags = Read(mp3);
    const QString expected =
        QStringLiteral("Clear [2J now end ") + QString(231, u'x') + QChar(0x2026);
    EXPECT_EQ(tags.text("TIT2"), expected);
    EXPECT_EQ(tags.text("TALB"), expected);
    // A tab in the author becomes a space as well.
    EXPECT_EQ(tags.text("TPE1"), QStringLiteral("An author"));
}

TEST_F(Id3Tags, TheCoverIsTheFrontPictureAndChapterTitlesAreCutAsTitlesAre) {
    AudioTags covered = book;
    // A few bytes labelled image/jpeg; the test only checks that they come back unchanged, so they
    // need not be a whole picture.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 not much of a picture");
    covered.cover = {jpeg, QStringLiteral("image/jpeg")};
    const QString noisy = QStringLiteral("One\x01\x1b\nmore");
    // The first chapter title has 10000 characters and must be cut like a long title; in the
    // second, the \x01, ESC and newline between the two words leave "One more".
    const FileTags file{book.title, 1, 1, {{QString(10000, u'z'), 0, 500}, {noisy, 500, 900}}, 5};
    ASSERT_EQ(WriteId3Tags(mp3, covered, file), QString());
    // Tagged again: one picture still.
    ASSERT_EQ(WriteId3Tags(mp3, covered, file), QString());
    TagLib::MPEG::File read(PathToBytes(mp3).constData());
    ASSERT_TRUE(read.hasID3v2Tag());
    const TagLib::ID3v2::FrameList pictures = read.ID3v2Tag()->frameList("APIC");
    // Still one APIC frame after two writes: the cover replaces the earlier picture instead of
    // piling up beside it.
    ASSERT_EQ(pictures.size(), 1u);
    const auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(pictures.front());
    ASSERT_NE(picture, nullptr);
    // FrontCover is the picture type players show as album art.
    EXPECT_EQ(picture->type(), TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    EXPECT_EQ(picture->mimeType(), TagLib::String("image/jpeg"));
    // The QByteArray is built from data and an explicit size, so the whole picture is compared
    // byte for byte.
    EXPECT_EQ(QByteArray(picture->picture().data(), static_cast<int>(picture->picture().size())),
              jpeg);
    std::vector<QString> titles;
    // CHAP frames come in tag order, so the titles can be compared as an ordered list.
    for (const auto* frame : read.ID3v2Tag()->frameList("CHAP")) {
        const auto* chapter = dynamic_cast<const TagLib::ID3v2::ChapterFrame*>(frame);
        ASSERT_NE(chapter, nullptr);
        titles.push_back(QString::fromStdString(
            chapter->embeddedFrameList("TIT2").front()->toString().to8Bit(true)));
    }
    // The 10000-character title keeps kLongestTagText - 1 characters plus the ellipsis, so the cut
    // text is exactly kLongestTagText long.
    EXPECT_EQ(titles, (std::vector<QString>{QString(kLongestTagText - 1, u'z') + QChar(0x2026),
                                            QStringLiteral("One more")}));
}

TEST_F(Id3Tags, AFileThatCannotBeTaggedIsAProblemAndStaysAsItWas) {
    // A text file with an .mp3 name, which TagLib cannot read as MPEG audio.
    const QString text = dir.filePath(QStringLiteral("notes.mp3"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an MP3 file at all\n");
    }
    // The problem text names the path, so the user can see which file failed.
    const QString problem = WriteId3Tags(text, book, 1, 1);
    EXPECT_TRUE(problem.contains(text)) << problem.toStdString();
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The content is byte for byte unchanged: a failed tag write leaves the file as it was.
    EXPECT_EQ(file.readAll(), QByteArray("not an MP3 file at all\n"));

    // A path that does not exist also gives a problem; the call does not create a file.
    EXPECT_FALSE(WriteId3Tags(dir.filePath(QStringLiteral("gone.mp3")), book, 1, 1).isEmpty());
    // Piece 4 of 3 is refused, and the check below shows that nothing was written before the
    // refusal.
    EXPECT_FALSE(WriteId3Tags(mp3, book, 4, 3).isEmpty());
    // Version 0 means Read found no ID3v2 tag: the refused call added none to the file lame made.
    EXPECT_EQ(Read(mp3).version, 0);  // left untagged
}

}  // namespace
}  // namespace orv
