// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>

namespace orv {
namespace {

// The built program itself, as a shell would run it.
TEST(CliProgram, ExitStatusesFollowGnuConventions) {
    const QString program = QStringLiteral(ORVALEN_PROGRAM_DIR "/orvalen");
    QProcess p;
    p.start(program, {QStringLiteral("--frobnicate")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              QStringLiteral("orvalen: unrecognized option '--frobnicate'\n"
                             "Try 'orvalen --help' for more information.\n"));
    p.start(program, {QStringLiteral("--save-mp3"), QStringLiteral("--volume"),
                      QStringLiteral("loud"), QStringLiteral("a.pdf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    p.start(program, {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("Usage: orvalen"));
}

}  // namespace
}  // namespace orv
