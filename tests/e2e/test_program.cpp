#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "support/Pdfs.h"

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

TEST(CliProgram, CtrlCEndsTheEncoderAtOnceAndLeavesNoFileBehind) {
    // The program in a folder of its own, beside the real pdftotext and an
    // encoder that never ends.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("program"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    const QString started = dir.filePath(QStringLiteral("started"));
    for (const QString& made : {folder, out, tmp, dir.filePath(QStringLiteral("config"))}) {
        ASSERT_TRUE(QDir().mkpath(made));
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_PROGRAM_DIR "/orvalen"),
                            folder + QStringLiteral("/orvalen")));
    QFile::link(QStringLiteral(ORVALEN_PROGRAM_DIR "/pdftotext"),
                folder + QStringLiteral("/pdftotext"));
    QFile lame(folder + QStringLiteral("/lame"));
    ASSERT_TRUE(lame.open(QIODevice::WriteOnly));
    lame.write("#!/bin/sh\necho $$ > '" + started.toLocal8Bit() + "'\nexec sleep 60\n");
    lame.close();
    lame.setPermissions(lame.permissions() | QFileDevice::ExeOwner);
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    test::WriteTextPdf(pdf, {QStringLiteral("A few words to save.")});

    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), tmp);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(environment);
    p.start(folder + QStringLiteral("/orvalen"),
            {QStringLiteral("--save-mp3"), QStringLiteral("--out"), out, pdf});
    for (int i = 0; i < 600 && !(QFile::exists(started) && QFile(started).size() > 0); ++i) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(QFile::exists(started)) << p.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 128 + SIGINT);
    EXPECT_TRUE(p.readAllStandardError().endsWith("orvalen: interrupted\n"));
    auto ours = [](const QString& path, const QString& pattern) {
        return QDir(path)
            .entryList({pattern}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
            .join(QLatin1Char(' '))
            .toStdString();
    };
    EXPECT_EQ(ours(out, QStringLiteral("*")), "");
    // The sound library may leave a folder of its own there.
    EXPECT_EQ(ours(tmp, QStringLiteral("orvalen*")), "");
    QFile pid(started);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    EXPECT_NE(::kill(pid.readAll().trimmed().toInt(), 0), 0) << "the encoder still runs";
}

}  // namespace
}  // namespace orv
