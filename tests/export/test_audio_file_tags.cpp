// SPDX-License-Identifier: GPL-3.0-or-later
// Tags written into real M4B and Opus files, made by ffmpeg and opusenc
// from a short tone, and read back by mutagen and ffprobe.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "export/AudioFileTags.h"
#include "export/ChapterFiles.h"
#include "export/SavedParts.h"
#include "support/AudioProbe.h"
#include "support/Printing.h"

namespace orv {
namespace {

// On a timeout or a non-zero exit, this records a non-fatal failure with the tool's errors and
// returns empty. The setup then fails at its check that the files exist.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

QString First(const QJsonObject& read, const QString& key) {
    // Mutagen's JSON holds each tag as an array of values. This returns the first one as text, or
    // empty if the key is absent.
    return read[QStringLiteral("tags")][key].toArray().at(0).toString();
}

// Each key's first value is the text given.
void ExpectFirsts(const QJsonObject& read, const std::map<QString, QString>& expected) {
    for (const auto& [key, value] : expected)
        EXPECT_EQ(First(read, key), value) << key.toStdString();
}

// Copies only the first length bytes, making a truncated copy of the file.
void Cut(const QString& from, const QString& to, qint64 length) {
    QFile in(from);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(to);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.read(length));
}

class AudioFileTags : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString chapters = dir.filePath(QStringLiteral("chapters.txt"));
        QFile list(chapters);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // Two chapters in milliseconds, 0–1500 and 1500–3000, covering the three-second tone.
        list.write(
            ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Dawn\n"
            "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Dusk\n");
        list.close();
        const QString ffmpeg = QStringLiteral(ORVALEN_PROGRAM_DIR "/ffmpeg");
        const QString tone = QStringLiteral("sine=frequency=440:duration=3");
        // The metadata file is the second input, and -map_chapters 1 takes the chapters from it.
        // The ipod muxer writes an MP4 audio file, and +faststart puts its index first.
        RunTool(ffmpeg, {"-v",     "error", "-f",        "lavfi",         "-i", tone,   "-i",
                         chapters, "-map",  "0:a",       "-map_chapters", "1",  "-c:a", "aac",
                         "-b:a",   "32k",   "-movflags", "+faststart",    "-f", "ipod", m4b});
        const QString wav = dir.filePath(QStringLiteral("tone.wav"));
        RunTool(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", tone, "-ar", "48000", wav});
        // opusenc is given a 48 kHz WAV made from the same tone.
        RunTool(QStringLiteral(ORVALEN_PROGRAM_DIR "/opusenc"), {"--quiet", wav, opus});
        ASSERT_TRUE(QFile::exists(m4b) && QFile::exists(opus));

        // A 3×2 image; the Opus test checks these dimensions in the picture block.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&pngBuffer, "PNG"));
        QBuffer jpegBuffer(&jpeg);
        jpegBuffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&jpegBuffer, "JPEG"));
        book.cover = {png, QStringLiteral("image/png")};
    }

    QTemporaryDir dir;
    const QString m4b = dir.filePath(QStringLiteral("book.m4b"));
    const QString opus = dir.filePath(QStringLiteral("book.opus"));
    QByteArray png;
    QByteArray jpeg;
    // Going by later use: title, author, a voice text shown in the comment tag, source, split and
    // cover. The non-ASCII title and author check the text encoding.
    AudioTags book{QStringLiteral(u"Die Straße"),      QStringLiteral(u"Zoë"),
                   QStringLiteral("English (gmw/en)"), QStringLiteral("size=1 sha256=ab"),
                   QStringLiteral("chapters"),         {}};
    // Going by later use: title, track 2 of 3, no marks, and 1234 characters.
    const FileTags file{QStringLiteral("Chapter two"), 2, 3, {}, 1234};
};

TEST_F(AudioFileTags, AnM4bTakesItsTagsAndCoverAndKeepsItsChapters) {
    // Success is an empty string; otherwise the returned text is the error.
    ASSERT_EQ(WriteFileTags(AudioFormat::M4b, m4b, book, file), QString());
    const QJsonObject read = test::MutagenTags(m4b);
    // The © keys are MP4's title, album, artist, genre and comment atoms. The "----:com.orvalen:"
    // keys are free-form atoms holding the program's own values as text.
    ExpectFirsts(read,
                 {{QStringLiteral(u"\u00a9nam"), file.title},
                  {QStringLiteral(u"\u00a9alb"), book.title},
                  {QStringLiteral(u"\u00a9ART"), book.author},
                  {QStringLiteral(u"\u00a9gen"), QStringLiteral("Speech")},
                  {QStringLiteral(u"\u00a9cmt"),
                   QStringLiteral("Read aloud with the voice English (gmw/en)")},
                  {QStringLiteral("----:com.orvalen:ORVALEN SOURCE"), book.source},
                  {QStringLiteral("----:com.orvalen:ORVALEN SPLIT"), book.split},
                  {QStringLiteral("----:com.orvalen:ORVALEN CHARACTERS"), QStringLiteral("1234")}});
    const QJsonObject tags = read[QStringLiteral("tags")].toObject();
    EXPECT_EQ(tags[QStringLiteral("trkn")].toArray().at(0).toArray(), QJsonArray({2, 3}));
    EXPECT_EQ(tags[QStringLiteral("stik")].toArray(), QJsonArray({2}));
    const QJsonObject cover = tags[QStringLiteral("covr")].toArray().at(0).toObject();
    EXPECT_TRUE(cover[QStringLiteral("png")].toBool());
    EXPECT_EQ(cover[QStringLiteral("data")].toString(), QString::fromLatin1(png.toBase64()));
    // The chapters ffmpeg wrote must survive the tag rewrite.
    const QList<test::ProbedChapter> chapters = test::Probe(m4b).chapters;
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[1].title, QStringLiteral("Dusk"));
    EXPECT_EQ(chapters[1].start, 1.5);

    // The program reads its own values back: track, track count, source and characters.
    const std::optional<SavedTags> saved = ReadFileTags(AudioFormat::M4b, m4b);
    ASSERT_TRUE(saved);
    EXPECT_EQ(QStringList({QString::number(saved->track), QString::number(saved->tracks),
                           saved->source, QString::number(saved->characters)}),
              QStringList({"2", "3", book.source, "1234"}));
}

TEST_F(AudioFileTags, AnOpusFileTakesItsTagsChaptersAndPictureInPlaceOfItsOld) {
    // The first write uses three marks and no cover. The second write must replace both the marks
    // and the picture rather than add to them.
    FileTags marked = file;
    marked.marks = {{QStringLiteral("One"), 0, 1000},
                    {QStringLiteral("Two"), 1000, 2000},
                    {QStringLiteral("Three"), 2000, 3000}};
    book.cover = {};
    ASSERT_EQ(WriteFileTags(AudioFormat::Opus, opus, book, marked), QString());
    // 3723004 ms is 1 h 2 min 3.004 s, written as "01:02:03.004".
    marked.marks = {{QStringLiteral("One"), 0, 1000}, {QStringLiteral("Two"), 3723004, 3800000}};
    book.cover = {jpeg, QStringLiteral("image/jpeg")};
    ASSERT_EQ(WriteFileTags(AudioFormat::Opus, opus, book, marked), QString());
    const QJsonObject read = test::MutagenTags(opus);
    ExpectFirsts(read, {{QStringLiteral("TITLE"), file.title},
                        {QStringLiteral("ALBUM"), book.title},
                        {QStringLiteral("ARTIST"), book.author},
                        {QStringLiteral("TRACKNUMBER"), QStringLiteral("2")},
                        {QStringLiteral("TRACKTOTAL"), QStringLiteral("3")},
                        {QStringLiteral("GENRE"), QStringLiteral("Speech")},
                        {QStringLiteral("ORVALEN SOURCE"), book.source},
                        {QStringLiteral("ORVALEN CHARACTERS"), QStringLiteral("1234")},
                        {QStringLiteral("CHAPTER001"), QStringLiteral("00:00:00.000")},
                        {QStringLiteral("CHAPTER002"), QStringLiteral("01:02:03.004")},
                        {QStringLiteral("CHAPTER002NAME"), QStringLiteral("Two")}});
    // The first tags are gone, and opusenc's own.
    const QJsonObject tags = read[QStringLiteral("tags")].toObject();
    // The first write's third chapter and opusenc's ENCODER tag are both gone, and TITLE holds a
    // single value.
    EXPECT_FALSE(tags.contains(QStringLiteral("CHAPTER003")));
    EXPECT_FALSE(tags.contains(QStringLiteral("ENCODER")));
    EXPECT_EQ(tags[QStringLiteral("TITLE")].toArray().size(), 1);
    const QJsonArray pictures = read[QStringLiteral("pictures")].toArray();
    ASSERT_EQ(pictures.size(), 1);
    // The expected picture block is the JPEG with the 3×2 size; the test's own comment marks type
    // 3 as a front cover.
    EXPECT_EQ(pictures[0].toObject(),  // a front cover
              QJsonObject({{"type", 3},
                           {"mime", "image/jpeg"},
                           {"width", 3},
                           {"height", 2},
                           {"data", QString::fromLatin1(jpeg.toBase64())}}));
    EXPECT_EQ(ReadFileTags(AudioFormat::Opus, opus)->characters, 1234);
}

TEST_F(AudioFileTags, TextsAreCutCleanlyInEveryFormat) {
    // Escapes, a bell, a newline, a line separator and a lone surrogate; and
    // a title whose cut falls between the halves of a surrogate pair.
    const QString noisy = QStringLiteral(u"Bad\x01title\x1b[1m\n\u2028next ") + QChar(0xD800) +
                          QStringLiteral(u"\x85 end");
    const QString clean = QStringLiteral("Bad title [1m next end");
    // 248 units, a two-unit emoji, then 9750 more: 10000 UTF-16 units in all. The expected cut
    // keeps the 248 x and adds an ellipsis, never half of the pair.
    const QString endless =
        QString(248, u'x') + QStringLiteral(u"\U0001F600") + QString(9750, u'y');
    const QString cut = QString(248, u'x') + QChar(0x2026);
    book.title = endless;
    FileTags noisyFile = file;
    noisyFile.title = noisy;
    noisyFile.marks = {{endless, 0, 1000}, {noisy, 1000, 2000}};
    // The same texts go into the M4B title and album and the Opus chapter names, so every format
    // must clean and cut alike.
    ASSERT_EQ(WriteFileTags(AudioFormat::M4b, m4b, book, noisyFile), QString());
    ExpectFirsts(test::MutagenTags(m4b),
                 {{QStringLiteral(u"\u00a9nam"), clean}, {QStringLiteral(u"\u00a9alb"), cut}});
    ASSERT_EQ(WriteFileTags(AudioFormat::Opus, opus, book, noisyFile), QString());
    ExpectFirsts(test::MutagenTags(opus), {{QStringLiteral("TITLE"), clean},
                                           {QStringLiteral("ALBUM"), cut},
                                           {QStringLiteral("CHAPTER001NAME"), cut},
                                           {QStringLiteral("CHAPTER002NAME"), clean}});
}

TEST_F(AudioFileTags, OnlyAFileThatRunsToItsEndIsWhole) {
    ASSERT_EQ(WriteFileTags(AudioFormat::M4b, m4b, book, file), QString());
    // The M4B carries fresh tags and the Opus file is as opusenc wrote it; both must count as
    // whole.
    for (const QString& path : {m4b, opus}) {
        const AudioFormat format = path == m4b ? AudioFormat::M4b : AudioFormat::Opus;
        EXPECT_TRUE(AudioFileIsWhole(format, path)) << path.toStdString();
        const qint64 size = QFileInfo(path).size();
        const QString shorter = path + QStringLiteral(".cut");
        // Three bytes short, half the file and only 40 bytes: each cut must be seen.
        for (const qint64 length : {size - 3, size / 2, qint64(40)}) {
            Cut(path, shorter, length);
            EXPECT_FALSE(AudioFileIsWhole(format, shorter))
                << path.toStdString() << " cut at " << length;
        }
    }
    // A file of the other format, or a missing file, is never whole.
    EXPECT_FALSE(AudioFileIsWhole(AudioFormat::Opus, m4b));
    EXPECT_FALSE(AudioFileIsWhole(AudioFormat::M4b, opus));
    EXPECT_FALSE(AudioFileIsWhole(AudioFormat::M4b, dir.filePath(QStringLiteral("gone.m4b"))));
}

TEST_F(AudioFileTags, AWholeM4bSaveIsFoundByBookAndByChapter) {
    const QString document = dir.filePath(QStringLiteral("Book.txt"));
    QFile text(document);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Dawn. Dusk.\n");
    text.close();
    QTemporaryDir out;
    book.source = SourceTagValue(document);

    // By book: one file, track 1/1.
    const QString whole = out.filePath(QStringLiteral("Book.m4b"));
    ASSERT_TRUE(QFile::copy(m4b, whole));
    book.split = SplitTagValue(false);
    // 12 is the length of "Dawn. Dusk.\n".
    ASSERT_EQ(WriteFileTags(AudioFormat::M4b, whole, book, {book.title, 1, 1, {}, 12}), QString());
    std::optional<EarlierSave> found = FindWholeSave(document, out.path(), false, AudioFormat::M4b);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->files, QStringList{whole});
    EXPECT_EQ(found->characters, 12);
    // A different split setting or format finds nothing.
    EXPECT_FALSE(FindWholeSave(document, out.path(), true, AudioFormat::M4b));
    EXPECT_FALSE(FindWholeSave(document, out.path(), false, AudioFormat::Opus));

    // By chapter: tracks k/n, the characters summed, and none when one is cut.
    book.split = SplitTagValue(true);
    QStringList files;
    for (int k = 1; k <= 2; ++k) {
        files.append(out.filePath(ChapterFileName(
            QStringLiteral("Book"), k, 2, k == 1 ? "Dawn" : "Dusk", 0, QStringLiteral("m4b"))));
        ASSERT_TRUE(QFile::copy(m4b, files.last()));
        // The chapters hold 6 and 7 characters, which is where the expected sum of 13 comes from.
        ASSERT_EQ(WriteFileTags(AudioFormat::M4b, files.last(), book, {"", k, 2, {}, 5 + k}),
                  QString());
    }
    found = FindWholeSave(document, out.path(), true, AudioFormat::M4b);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->files, files);
    EXPECT_EQ(found->characters, 13);
    QFile last(files[1]);
    // Removing three bytes from the last chapter makes the whole set count as not found.
    ASSERT_TRUE(last.resize(last.size() - 3));
    EXPECT_FALSE(FindWholeSave(document, out.path(), true, AudioFormat::M4b));
}

}  // namespace
}  // namespace orv
