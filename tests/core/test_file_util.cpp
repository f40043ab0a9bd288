// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "support/Printing.h"

namespace orv {
namespace {

// Each test gets a fresh temporary folder. path builds a name inside it, write creates a file
// there from the given bytes and returns its path, and bytesOf reads a file back, yielding a
// marker when the file cannot be opened.
class FileUtil : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

// ReadTextFile gives an empty string for a missing or empty path. A file of zero bytes instead
// gives a fixed text, so the two cases give different results.
TEST_F(FileUtil, ReadTextFileHandlesMissingEmptyAndEncodedFiles) {
    EXPECT_EQ(ReadTextFile(path(QStringLiteral("missing.txt"))), QString());
    EXPECT_EQ(ReadTextFile(QString()), QString());
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("empty.txt"), {})), QStringLiteral("empty file"));
    // Bytes without a byte-order mark are decoded as UTF-8, and CRLF line ends are kept as they
    // are.
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("u8.txt"),
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e\r\nzwei")),
              QStringLiteral(u"Grüße\r\nzwei"));
    // UTF-16 little- and big-endian, the byte-order mark kept as first character.
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("le.txt"), QByteArray("\xff\xfe"
                                                                      "A\0\xe9\0",
                                                                      6))),
              QStringLiteral(u"\uFEFFAé"));
    // A leading FE FF selects big-endian UTF-16, so each following pair of bytes is read high byte
    // first.
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("be.txt"), QByteArray("\xfe\xff\0A\x03\xa9", 6))),
              QStringLiteral(u"\uFEFFAΩ"));
    // A missing path yields an empty string, but an existing folder throws Failure.
    EXPECT_THROW(ReadTextFile(dir.path()), Failure);  // a folder exists but is no file
}

// WriteTextFile writes the text as UTF-8 with no byte-order mark or trailing newline, and replaces
// all 5000 old bytes rather than overwriting a prefix.
TEST_F(FileUtil, WriteTextFileReplacesTheWholeFileWithoutAddingAnything) {
    const QString target = write(QStringLiteral("notes"), QByteArray(5000, 'x'));
    // Mode 0640 is set beforehand so the check at the end shows that the replaced file keeps the
    // mode of the file it replaced.
    QFile::setPermissions(
        target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // Through a link: the file is replaced, the link stays.
    const QString link = path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    WriteTextFile(QStringLiteral(u"Ærø — 日本"), link);
    EXPECT_EQ(bytesOf(target), QStringLiteral(u"Ærø — 日本").toUtf8());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // No temporary or backup file is left beside the link and the target after the write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("link"), QStringLiteral("notes")}));
    // A missing parent folder is not created; the write throws Failure instead.
    EXPECT_THROW(WriteTextFile(QStringLiteral("x"), path(QStringLiteral("no/such/folder.txt"))),
                 Failure);
}

// The write is made to fail partway, so this checks that the old content survives and that no
// partial file is left in the folder.
TEST_F(FileUtil, AFailedSaveLeavesTheOldFileWhole) {
    const QString target = write(QStringLiteral("keep.txt"), "the old text");
    // Writes past 4 KiB fail for this process, even for root.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Passing the file size limit raises SIGXFSZ, which would end the process; while it is
    // ignored, the over-long write fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 4096 bytes lies above the 12 bytes of the old file but far below the 100000 characters being
    // written.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        WriteTextFile(QString(100000, QLatin1Char('n')), target);
    } catch (const Failure&) {
        failed = true;
    }
    // The limit and the signal handler are restored before any check runs, so later tests write
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(failed);
    EXPECT_EQ(bytesOf(target), QByteArray("the old text"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("keep.txt")});
}

// DeleteFileQuietly removes exactly the named file even when the name holds ?, * or brackets,
// which as patterns would also match other files here.
TEST_F(FileUtil, DeleteFileQuietlyTakesWildcardsAsPlainCharacters) {
    const QStringList names = {QStringLiteral("a?.txt"),   QStringLiteral("*.txt"),
                               QStringLiteral("[ab].txt"), QStringLiteral("ab.txt"),
                               QStringLiteral("a.txt"),    QStringLiteral("b.txt"),
                               QStringLiteral("c.pdf")};
    for (const QString& name : names) write(name, "x");
    QDir(dir.path()).mkdir(QStringLiteral("e.txt"));
    const auto left = [&] {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    };
    QStringList expected = left();
    // Each call removes only the one file of that name; a.txt, b.txt and ab.txt, which these
    // patterns would match, stay.
    for (const QString& name :
         {QStringLiteral("a?.txt"), QStringLiteral("*.txt"), QStringLiteral("[ab].txt")}) {
        DeleteFileQuietly(path(name));
        expected.removeOne(name);
        EXPECT_EQ(left(), expected) << name.toStdString();
    }
    // A pattern that names no file deletes nothing; neither does a folder
    // or a file that is already gone.
    DeleteFileQuietly(path(QStringLiteral("?.pdf")));
    DeleteFileQuietly(path(QStringLiteral("e.txt")));
    DeleteFileQuietly(path(QStringLiteral("gone")));
    EXPECT_EQ(left(), expected);
}

// Only regular files are listed, hidden ones included and folders left out, in plain character
// order, so f10.pdf comes before f2.pdf.
TEST_F(FileUtil, ListFolderFilesGivesRegularFilesSortedByName) {
    // A folder that is empty and a folder that is missing both give an empty list, not an error.
    EXPECT_EQ(ListFolderFiles(dir.path()), QStringList());
    EXPECT_EQ(ListFolderFiles(path(QStringLiteral("missing"))), QStringList());
    for (const char* name : {"f10.pdf", "f2.pdf", ".hidden", "noext", "*.pdf"})
        write(QString::fromUtf8(name), "x");
    QDir(dir.path()).mkdir(QStringLiteral("folder.pdf"));
    EXPECT_EQ(
        ListFolderFiles(dir.path()),
        (QStringList{QStringLiteral("*.pdf"), QStringLiteral(".hidden"), QStringLiteral("f10.pdf"),
                     QStringLiteral("f2.pdf"), QStringLiteral("noext")}));
}

// MakeFolders creates every missing level, accepts a trailing separator and succeeds on an
// existing folder. On failure it returns false and puts the system's error text into reason.
TEST_F(FileUtil, MakeFoldersMakesTheMissingOnesAndSaysWhyWhenItCannot) {
    QString reason;
    EXPECT_TRUE(MakeFolders(path(QStringLiteral("home/reader/Desktop/")), &reason));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("home/reader/Desktop"))).isDir());
    EXPECT_TRUE(MakeFolders(path(QStringLiteral("home")), &reason));
    write(QStringLiteral("file"), "x");
    // A plain file standing where a folder is needed makes it fail with the ENOTDIR message.
    EXPECT_FALSE(MakeFolders(path(QStringLiteral("file/Desktop")), &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_FALSE(MakeFolders(path(QStringLiteral("file")), &reason));
}

// JoinPath adds a separator only when the folder does not already end in one, so the root joins as
// /a.mp3.
TEST_F(FileUtil, PathsJoinWithExactlyOneSeparator) {
    EXPECT_EQ(JoinPath(QStringLiteral("/out/"), QStringLiteral("a.mp3")),
              QStringLiteral("/out/a.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/out"), QStringLiteral("a.mp3")),
              QStringLiteral("/out/a.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("a.mp3")), QStringLiteral("/a.mp3"));
    // FileExists is true for a folder as well, and false for an empty path.
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(path(QStringLiteral("missing.pdf"))));
}

}  // namespace
// PathFromBytes and PathToBytes must give back the exact bytes of any name, including sequences
// that are not valid UTF-8.
TEST(FileNames, BytesThatAreNotUtf8SurviveTheRoundTrip) {
    for (const QByteArray& name :
         {QByteArray("caf\xe9.pdf"), QByteArray("\xff\xfe"), QByteArray("ok \xc3\xa9 \xe2\x82"),
          QByteArray("\xed\xa0\x80 surrogate"), QByteArray("\xf0\x9f\x93\x96 book")}) {
        EXPECT_EQ(PathToBytes(PathFromBytes(name)), name);
    }
    // Valid UTF-8 still becomes ordinary characters.
    EXPECT_EQ(PathFromBytes("caf\xc3\xa9"), QStringLiteral(u"café"));
    // Percent escapes in a file URL are taken as raw bytes, so %E9 and %C3%A9 come back as exactly
    // the bytes they escape.
    EXPECT_EQ(PathToBytes(PathFromUrl(QUrl(QStringLiteral("file:///d/caf%E9%20%C3%A9.pdf")))),
              QByteArray("/d/caf\xe9 \xc3\xa9.pdf"));
}

// Every routine that takes a path finds, makes and lists a name that is
// not UTF-8 by its very bytes.
TEST(FileNames, NamesThatAreNotUtf8AreUsedByTheirBytes) {
    // rawKind looks at the name through lstat with its exact bytes, apart from the code under
    // test, and gives 0 when nothing is there.
    const auto rawKind = [](const QByteArray& name) {
        struct stat info {};
        return ::lstat(name.constData(), &info) != 0 ? 0 : info.st_mode & S_IFMT;
    };
    QByteArray folder;
    {
        // The scratch folder is made under the system temporary folder with a name that is not
        // UTF-8, and it is removed when this block ends.
        const ScratchFolder scratch(TemporaryFolder(), PathFromBytes("caf\xe9-XXXXXX"));
        ASSERT_TRUE(scratch.isValid()) << scratch.errorString().toStdString();
        folder = PathToBytes(scratch.path());
        EXPECT_TRUE(folder.contains("/caf\xe9-"));
        EXPECT_EQ(rawKind(folder), S_IFDIR);
        EXPECT_EQ(KindOf(scratch.path()), FileKind::Folder);

        const QByteArray name("r\xe9sum\xe9.txt");
        const QByteArray raw = folder + '/' + name;
        const QString file = scratch.filePath(PathFromBytes(name));
        EXPECT_EQ(KindOf(file), FileKind::Missing);
        // Before the file exists, reading gives an empty string, as for any missing file.
        EXPECT_EQ(ReadTextFile(file), QString());
        WriteTextFile(QStringLiteral("one"), file);
        // The second write replaces the first, so only two remains.
        WriteTextFile(QStringLiteral("two"), file);
        EXPECT_EQ(rawKind(raw), S_IFREG);
        EXPECT_EQ(ReadFileBytes(file), QByteArray("two"));
        EXPECT_EQ(ReadTextFile(file), QStringLiteral("two"));
        EXPECT_TRUE(IsNormalFile(file));
        EXPECT_FALSE(IsNormalFile(scratch.path()));
        ASSERT_EQ(ListFolderFiles(scratch.path()).size(), 1);
        EXPECT_EQ(PathToBytes(ListFolderFiles(scratch.path()).first()), name);

        // The hidden file is made with open directly; IsNormalFile is false for it, as it is for a
        // folder.
        const QByteArray hidden = folder + "/.\xe9";
        ASSERT_EQ(::close(::open(hidden.constData(), O_WRONLY | O_CREAT, 0600)), 0);
        EXPECT_FALSE(IsNormalFile(PathFromBytes(hidden)));
        // The delete must reach the file by its raw bytes, which rawKind then no longer finds.
        DeleteFileQuietly(file);
        EXPECT_EQ(rawKind(raw), 0);
        // What is left, a folder among it, goes with the scratch folder.
        ASSERT_EQ(::mkdir((folder + "/\xe9t\xe9").constData(), 0700), 0);
        WriteTextFile(QStringLiteral("x"), PathFromBytes(folder + "/\xe9t\xe9/" + name));
    }
    EXPECT_EQ(rawKind(folder), 0);
}

// DecodeText picks UTF-16 from a leading FF FE or FE FF, keeps the mark as U+FEFF, and otherwise
// decodes as UTF-8.
TEST(FileNames, TextWithAUtf16MarkIsDecodedAsUtf16) {
    EXPECT_EQ(DecodeText(QByteArray("\xff\xfeh\0i\0", 6)), QStringLiteral(u"\ufeffhi"));
    EXPECT_EQ(DecodeText(QByteArray("\xfe\xff\0h\0i", 6)), QStringLiteral(u"\ufeffhi"));
    EXPECT_EQ(DecodeText("plain"), QStringLiteral("plain"));
}

}  // namespace orv
