// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "support/Printing.h"

namespace orv {
namespace {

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

TEST_F(FileUtil, StripExtensionCutsAtTheLastDotOfThePath) {
    EXPECT_EQ(StripExtension(QStringLiteral("/d/report.final.pdf")),
              QStringLiteral("/d/report.final"));
    EXPECT_EQ(StripExtension(QStringLiteral("/a.b/report")), QStringLiteral("/a"));
    try {
        StripExtension(QStringLiteral("/d/report"));
        ADD_FAILURE() << "no failure for a path without a dot";
    } catch (const Failure& f) {
        EXPECT_EQ(f.description(), QLatin1String(errors::kInvalidArgument));
    }
}

TEST_F(FileUtil, ReadTextFileHandlesMissingEmptyAndEncodedFiles) {
    EXPECT_EQ(ReadTextFile(path(QStringLiteral("missing.txt"))), QString());
    EXPECT_EQ(ReadTextFile(QString()), QString());
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("empty.txt"), {})), QStringLiteral("empty file"));
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("u8.txt"),
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e\r\nzwei")),
              QStringLiteral(u"Grüße\r\nzwei"));
    // UTF-16 little- and big-endian, the byte-order mark kept as first character.
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("le.txt"), QByteArray("\xff\xfe"
                                                                      "A\0\xe9\0",
                                                                      6))),
              QStringLiteral(u"\uFEFFAé"));
    EXPECT_EQ(ReadTextFile(write(QStringLiteral("be.txt"), QByteArray("\xfe\xff\0A\x03\xa9", 6))),
              QStringLiteral(u"\uFEFFAΩ"));
    EXPECT_THROW(ReadTextFile(dir.path()), Failure);  // a folder exists but is no file
}

TEST_F(FileUtil, ReadWholeFileReadsEverythingOrSaysWhy) {
    EXPECT_EQ(ReadWholeFile(write(QStringLiteral("a"), "caf\xc3\xa9\n\f")),
              QStringLiteral(u"café\n\f"));
    try {
        ReadWholeFile(path(QStringLiteral("gone")));
        ADD_FAILURE() << "no failure for a missing file";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.description().contains(QStringLiteral("No such file or directory")));
    }
}

TEST_F(FileUtil, WriteTextFileReplacesTheWholeFileWithoutAddingAnything) {
    const QString target = write(QStringLiteral("notes"), QByteArray(5000, 'x'));
    WriteTextFile(QStringLiteral(u"Ærø — 日本"), target);
    EXPECT_EQ(bytesOf(target), QStringLiteral(u"Ærø — 日本").toUtf8());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes")});
    EXPECT_THROW(WriteTextFile(QStringLiteral("x"), path(QStringLiteral("no/such/folder.txt"))),
                 Failure);
}

TEST_F(FileUtil, AFailedSaveLeavesTheOldFileWhole) {
    const QString target = write(QStringLiteral("keep.txt"), "the old text");
    // Writes past 4 KiB fail for this process, even for root.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        WriteTextFile(QString(100000, QLatin1Char('n')), target);
    } catch (const Failure&) {
        failed = true;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(failed);
    EXPECT_EQ(bytesOf(target), QByteArray("the old text"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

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

TEST_F(FileUtil, ListFolderFilesGivesRegularFilesSortedByName) {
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

TEST_F(FileUtil, MakeFoldersMakesTheMissingOnesAndSaysWhyWhenItCannot) {
    QString reason;
    EXPECT_TRUE(MakeFolders(path(QStringLiteral("home/reader/Desktop/")), &reason));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("home/reader/Desktop"))).isDir());
    EXPECT_TRUE(MakeFolders(path(QStringLiteral("home")), &reason));
    write(QStringLiteral("file"), "x");
    EXPECT_FALSE(MakeFolders(path(QStringLiteral("file/Desktop")), &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_FALSE(MakeFolders(path(QStringLiteral("file")), &reason));
}

TEST_F(FileUtil, PathsJoinWithExactlyOneSeparator) {
    EXPECT_EQ(JoinPath(QStringLiteral("/out/"), QStringLiteral("a.mp3")),
              QStringLiteral("/out/a.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/out"), QStringLiteral("a.mp3")),
              QStringLiteral("/out/a.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("a.mp3")), QStringLiteral("/a.mp3"));
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(path(QStringLiteral("missing.pdf"))));
}

}  // namespace
TEST(FileNames, BytesThatAreNotUtf8SurviveTheRoundTrip) {
    for (const QByteArray& name :
         {QByteArray("caf\xe9.pdf"), QByteArray("\xff\xfe"), QByteArray("ok \xc3\xa9 \xe2\x82"),
          QByteArray("\xed\xa0\x80 surrogate"), QByteArray("\xf0\x9f\x93\x96 book")}) {
        EXPECT_EQ(PathToBytes(PathFromBytes(name)), name);
    }
    EXPECT_EQ(PathFromBytes("caf\xc3\xa9"), QStringLiteral(u"café"));
}

TEST(FileNames, TextWithAUtf16MarkIsDecodedAsUtf16) {
    EXPECT_EQ(DecodeText(QByteArray("\xff\xfeh\0i\0", 6)), QStringLiteral(u"\ufeffhi"));
    EXPECT_EQ(DecodeText(QByteArray("\xfe\xff\0h\0i", 6)), QStringLiteral(u"\ufeffhi"));
    EXPECT_EQ(DecodeText("plain"), QStringLiteral("plain"));
}

}  // namespace orv
