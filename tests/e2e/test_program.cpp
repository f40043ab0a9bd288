// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>

#include "cli/CommandLine.h"

namespace orv {
namespace {

// The built program itself, as a shell would run it.
TEST(CliProgram, ExitStatusesFollowGnuConventions) {
    // ORVALEN_PROGRAM_DIR is a string macro set at build time and pasted before "/orvalen", so the
    // test runs the binary just built rather than whatever a PATH lookup would find.
    const QString program = QStringLiteral(ORVALEN_PROGRAM_DIR "/orvalen");
    QProcess p;
    // An unknown option must give status 2 and exactly the two-line hint on standard error, the
    // same shape GNU tools use for usage errors.
    p.start(program, {QStringLiteral("--frobnicate")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              QStringLiteral("orvalen: unrecognized option '--frobnicate'\n"
                             "Try 'orvalen --help' for more information.\n"));
    // The same QProcess is started again after the first run has finished. A volume that is not a
    // number is a usage error as well, so the status is 2 even though a document is named.
    p.start(program, {QStringLiteral("--save-mp3"), QStringLiteral("--volume"),
                      QStringLiteral("loud"), QStringLiteral("a.pdf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    // Help goes to standard output with status 0, and only the opening words are checked, so the
    // rest of the text can change without breaking this test.
    p.start(program, {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("Usage: orvalen"));
}

// The program in the language its environment asks for, except its English
// and C, which stay word for word what they were.
TEST(CliProgram, SpeaksTheUsersLanguage) {
    // The first loop clears every locale variable, and then each "NAME=value" pair is applied. The
    // language therefore depends only on what the test sets. The output and the errors are joined,
    // so a message is matched whichever stream it went to.
    const auto run = [](const QStringList& arguments, const QStringList& variables,
                        int expectedStatus) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        for (const QString& variable : variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(ORVALEN_PROGRAM_DIR "/orvalen"), arguments);
        EXPECT_TRUE(p.waitForFinished(30000));
        // The variables are printed next to a wrong status, so the output shows which environment
        // failed.
        EXPECT_EQ(p.exitCode(), expectedStatus) << variables.join(u' ').toStdString();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    };
    // Help is checked once in German, with only LANGUAGE set, and then under two English
    // environments. In the English cases it must equal UsageText byte for byte.
    const QStringList help{QStringLiteral("--help")};
    const QString german = run(help, {QStringLiteral("LANGUAGE=de")}, 0);
    EXPECT_TRUE(german.startsWith(QStringLiteral("Aufruf: orvalen [DOCUMENT]\n")))
        << german.toStdString();
    EXPECT_TRUE(german.contains(
        QStringLiteral("\n  -h, --help           diese Hilfe anzeigen und beenden\n")));
    // LC_ALL=C is English even with a language listed, as for gettext's programs.
    for (const QStringList& english :
         {QStringList{QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=de"),
                      QStringLiteral("LANG=de_DE.UTF-8")},
          QStringList{QStringLiteral("LANG=en_US.UTF-8")}})
        EXPECT_EQ(run(help, english, 0), UsageText(QStringLiteral("orvalen")));
    // Told before the window's display is looked for.
    EXPECT_EQ(run({QStringLiteral("--notes=all")}, {QStringLiteral("LANG=fr_FR.UTF-8")}, 2),
              QStringLiteral("orvalen: notes « all » invalides (skip, end ou in-place)\n"
                             "Saisissez « orvalen --help » pour plus d’informations.\n"));
}

}  // namespace
}  // namespace orv
