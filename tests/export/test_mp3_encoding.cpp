#include <gtest/gtest.h>

#include "export/Mp3Encoding.h"
#include "support/Printing.h"

namespace orv {
namespace {

TEST(Mp3Names, BaseNameKeepsEverythingBeforeTheLastDotOfTheFileName) {
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/a.b/c.d.pdf")), QStringLiteral("c.d."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/docs/report.final.pdf")),
              QStringLiteral("report.final."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/my.docs/report")), QStringLiteral("report."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("file.")), QStringLiteral("file."));
}

TEST(Mp3Names, OrdinalGoesBeforeTheExtensionFromTheSecondPieceOn) {
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 1), QStringLiteral("file.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 2), QStringLiteral("file2.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 10), QStringLiteral("file10.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("c.d."), 21), QStringLiteral("c.d21.mp3"));
}

TEST(WavToMp3Arguments, EachPathIsOneArgumentAndNeverAnOption) {
    EXPECT_EQ(
        WavToMp3Arguments(QStringLiteral("/opt/orvalen"), QStringLiteral("/tmp/x/output.wav"),
                          QStringLiteral("/home/a \"b\"/c.mp3")),
        (QStringList{QStringLiteral("/opt/orvalen/lame"), QStringLiteral("-h"),
                     QStringLiteral("/tmp/x/output.wav"), QStringLiteral("/home/a \"b\"/c.mp3")}));
    EXPECT_EQ(WavToMp3Arguments(QStringLiteral("."), QStringLiteral("-in.wav"),
                                QStringLiteral("-out.mp3"))
                  .mid(2),
              (QStringList{QStringLiteral("./-in.wav"), QStringLiteral("./-out.mp3")}));
}

}  // namespace
}  // namespace orv
