// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QThread>

#include "export/Mp3Encoding.h"
#include "export/SaveAudio.h"
#include "support/Printing.h"
#include "support/Tools.h"

namespace orv {
namespace {

// The base name keeps its trailing dot, so an ordinal and "mp3" can follow it. Dots in folder
// names are ignored, and a name without an extension gains a dot ("report" gives "report.").
TEST(Mp3Names, BaseNameKeepsEverythingBeforeTheLastDotOfTheFileName) {
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/a.b/c.d.pdf")), QStringLiteral("c.d."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/docs/report.final.pdf")),
              QStringLiteral("report.final."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/my.docs/report")), QStringLiteral("report."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("file.")), QStringLiteral("file."));
}

// Piece 1 carries no number. From piece 2 on, the ordinal goes in just before the base name's
// final dot: "c.d." with 21 gives "c.d21.mp3".
TEST(Mp3Names, OrdinalGoesBeforeTheExtensionFromTheSecondPieceOn) {
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 1), QStringLiteral("file.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 2), QStringLiteral("file2.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 10), QStringLiteral("file10.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("c.d."), 21), QStringLiteral("c.d21.mp3"));
}

// The program is lame inside the given folder, followed by -h and then the input and output, each
// as one list element, so the quotes and space in the output path need no escaping.
TEST(WavToMp3Arguments, EachPathIsOneArgumentAndNeverAnOption) {
    EXPECT_EQ(
        WavToMp3Arguments(QStringLiteral("/opt/orvalen"), QStringLiteral("/tmp/x/output.wav"),
                          QStringLiteral("/home/a \"b\"/c.mp3")),
        (QStringList{QStringLiteral("/opt/orvalen/lame"), QStringLiteral("-h"),
                     QStringLiteral("/tmp/x/output.wav"), QStringLiteral("/home/a \"b\"/c.mp3")}));
    // A relative path that begins with "-" gets "./" in front, so lame cannot read it as an
    // option; mid(2) skips the program and -h.
    EXPECT_EQ(WavToMp3Arguments(QStringLiteral("."), QStringLiteral("-in.wav"),
                                QStringLiteral("-out.mp3"))
                  .mid(2),
              (QStringList{QStringLiteral("./-in.wav"), QStringLiteral("./-out.mp3")}));
}

// The display mixes newlines, carriage returns and terminal escape codes; the latest "(NN%)"
// counts, so 42 wins over the earlier 0%, and text without any percent gives -1.
TEST(EncoderOutput, ProgressAndTheReasonForAFailureAreReadFromLamesDisplay) {
    const QByteArray display =
        "LAME 3.100 64bits (http://lame.sf.net)\n"
        "Encoding a.wav to b.part\n"
        "    Frame          |  CPU time/estim | REAL time/estim | play/CPU |    ETA \n"
        "     0/141283 ( 0%)|    0:00/    0:00|    0:00/    0:00|   0.0000x|    0:00 \n"
        "1:01:30-------------------------------------------------------------\x1b[K\n"
        "   kbps      %     %\x1b[K\n"
        "    0.0           \x1b[K\x1b[A\x1b[A\x1b[A\r  59338/141283 (42%)|    0:07/    0:18|";
    EXPECT_EQ(EncoderPercent(display), 42);
    EXPECT_EQ(EncoderPercent("LAME 3.100\n"), -1);
    // Without an error, the message is the "Encoding ..." line and not the progress table; an
    // error line printed later takes its place.
    EXPECT_EQ(EncoderMessage(display), QStringLiteral("Encoding a.wav to b.part"));
    EXPECT_EQ(EncoderMessage(display + "\nError writing b.part: No space left on device\n"),
              QStringLiteral("Error writing b.part: No space left on device"));
}

// The jobs variable set to 1 limits the automatic count to 1, a count given on the command line
// overrides it but is held to the number of cores, and a value that is not a number falls back to
// one encoder per core.
TEST(EncoderCount, OnePerCoreUnlessFewerAreAskedFor) {
    const int cores = QThread::idealThreadCount();
    test::ScopedEnv jobs("ORVALEN_JOBS", "1");
    EXPECT_EQ(EncoderCount(), 1);
    EXPECT_EQ(EncoderCount(cores + 5), cores);  // the command line's, never above the cores
    qputenv("ORVALEN_JOBS", "two");
    EXPECT_EQ(EncoderCount(), cores);
}

}  // namespace
}  // namespace orv
