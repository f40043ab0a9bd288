// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <memory>

#include "core/Translations.h"
#include "gui/Artwork.h"
#include "gui/Startup.h"

namespace orv {
namespace {

// exitCode stays -1 unless the process ended normally, and finished is false when the timeout ran
// out; output holds stdout and stderr together because the channels are merged.
struct ProcessRun {
    int exitCode = -1;
    bool finished = false;
    QString output;
};

// Waits up to timeoutMs (two minutes by default) and kills a process that is still running then,
// so an unfinished run reports finished false and exitCode -1 rather than blocking the suite.
ProcessRun RunProgram(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = 120000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProcessRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) process.kill();
    // A crash or the kill above gives a CrashExit status, and -1 keeps that apart from any real
    // exit code the program could return.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// True only when CI is exactly "true"; tests use it to fail on a missing tool there instead of
// skipping.
bool Required() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// Installs the build into a prefix of its own once for all the tests here.
// The prefix has a blank in it, as a user's folders may.
class InstalledTree : public ::testing::Test {
protected:
    // cmake --install runs once per suite, and its result is kept in install_ rather than asserted
    // here, so every test reports the install's output through SetUp.
    static void SetUpTestSuite() {
        root_ = std::make_unique<QTemporaryDir>();
        prefix_ = root_->path() + QStringLiteral("/my prefix");
        // The prefix holds a blank ("my prefix"), so any unquoted path in the installed files
        // would break the checks below.
        install_ = RunProgram(QStringLiteral(ORVALEN_CMAKE_COMMAND),
                              {QStringLiteral("--install"), QStringLiteral(ORVALEN_BINARY_DIR),
                               QStringLiteral("--prefix"), prefix_});
    }
    // Dropping the temporary folder deletes the whole installed tree.
    static void TearDownTestSuite() { root_.reset(); }

    // Stops each test early when the install failed, printing what cmake said.
    void SetUp() override {
        ASSERT_TRUE(install_.finished && install_.exitCode == 0) << qPrintable(install_.output);
    }

    // The program and its tools live under lib/orvalen; bin/orvalen is the launcher the user runs.
    static QString programFolder() { return prefix_ + QStringLiteral("/lib/orvalen"); }
    static QString launcher() { return prefix_ + QStringLiteral("/bin/orvalen"); }

    // The installed program's environment: no display, its own settings
    // and places.
    static QProcessEnvironment environment(const QString& configHome) {
        // Built on the system environment so PATH and the sanitizer settings of the test run still
        // reach the program.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("XDG_STATE_HOME"), configHome + QStringLiteral("/state"));
        // The program is stopped mid-start: what it had in its temporary
        // folder goes with the test's own folder.
        env.insert(QStringLiteral("TMPDIR"), configHome);
        // Leaks are the sanitizer suite's business, not the installer's.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return env;
    }

    // root_ owns the temporary folder that prefix_ lies in; all three are shared by every test of
    // the suite.
    static std::unique_ptr<QTemporaryDir> root_;
    static QString prefix_;
    static ProcessRun install_;
};

std::unique_ptr<QTemporaryDir> InstalledTree::root_;
QString InstalledTree::prefix_;
ProcessRun InstalledTree::install_;

TEST_F(InstalledTree, ProgramFolderHoldsTheProgramItsToolsAndItsPictures) {
    const QFileInfo program(programFolder() + QStringLiteral("/orvalen"));
    EXPECT_TRUE(program.isFile() && program.isExecutable());

    // The tool links lead to programs that run, and name them relative to the
    // folder, as Debian wants links within /usr to be.
    const QStringList tools{QStringLiteral("pdftotext"), QStringLiteral("lame")};
    // Paired by index with tools: pdftotext gets -v, lame gets --version.
    const QStringList versionArgs{QStringLiteral("-v"), QStringLiteral("--version")};
    for (int i = 0; i < tools.size(); ++i) {
        const QFileInfo tool(programFolder() + QLatin1Char('/') + tools[i]);
        ASSERT_TRUE(tool.exists()) << qPrintable(tool.filePath());
        // read_symlink throws if the tool is a plain file, so a copied tool fails the test as well
        // as an absolute link does.
        EXPECT_TRUE(std::filesystem::read_symlink(QFile::encodeName(tool.filePath()).toStdString())
                        .is_relative())
            << qPrintable(tool.filePath());
        // The canonical path follows the link to its target, and it is the target that must be
        // executable.
        EXPECT_TRUE(QFileInfo(tool.canonicalFilePath()).isExecutable());
        const ProcessRun run = RunProgram(tool.filePath(), {versionArgs[i]});
        EXPECT_EQ(run.exitCode, 0) << qPrintable(tools[i]) << qPrintable(run.output);
    }

    // The hot spot read from the installed cursor must equal the one the artwork defines, so a
    // damaged or wrong file fails.
    EXPECT_EQ(LoadCursorFile(programFolder() + QStringLiteral("/HAND-M.CUR")).hotSpot(),
              artwork::kHandHotSpot);
    const QStringList pictures =
        QDir(programFolder() + QStringLiteral("/Splash")).entryList(QDir::Files);
    // At least one splash picture must be present, and the first must load as an image.
    ASSERT_FALSE(pictures.isEmpty());
    EXPECT_FALSE(QImage(programFolder() + QStringLiteral("/Splash/") + pictures.first()).isNull());

    // Samples/ as the build left it.
    const QStringList built =
        QDir(QStringLiteral(ORVALEN_PROGRAM_DIR "/Samples")).entryList(QDir::Files, QDir::Name);
    // Both lists are sorted by name, so the comparison does not depend on the order the file
    // system lists them in.
    const QStringList installed =
        QDir(programFolder() + QStringLiteral("/Samples")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(installed, built);
}

TEST_F(InstalledTree, LauncherInBinStartsTheProgramInItsFolder) {
    const QFileInfo link(launcher());
    ASSERT_TRUE(link.exists());
    // Comparing canonical paths shows the launcher resolves to the program in lib/orvalen, not to
    // a copy.
    EXPECT_EQ(link.canonicalFilePath(),
              QFileInfo(programFolder() + QStringLiteral("/orvalen")).canonicalFilePath());
    QTemporaryDir config;
    // A fresh config folder keeps the user's own settings out of the run; --version should finish
    // well within 60 s.
    const ProcessRun run =
        RunProgram(launcher(), {QStringLiteral("--version")}, environment(config.path()), 60000);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("orvalen (Orvalen) " ORVALEN_VERSION)))
        << qPrintable(run.output);
}

TEST_F(InstalledTree, DesktopEntryIsValidAndOpensEveryKindOfDocument) {
    const QString entry =
        prefix_ + QStringLiteral("/share/applications/org.orvalen.Orvalen.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Only the first MimeType= line is looked at.
    const auto mimeTypes = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QLatin1String("MimeType="));
    });
    ASSERT_NE(mimeTypes, lines.end());
    // Each type is matched with its trailing ';' so that only a whole entry of the list counts.
    for (const char* type : {"application/pdf;", "application/epub+zip;", "text/markdown;"})
        EXPECT_TRUE(mimeTypes->contains(QLatin1String(type))) << type;
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=orvalen")));
    // The full path of the launcher, quoted for the blank in it.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"%1\" %f").arg(launcher())))
        << qPrintable(lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(lines.contains(QStringLiteral("TryExec=") + launcher()));

    // desktop-file-validate is optional on a developer's machine but required under CI.
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
        if (Required()) FAIL() << "desktop-file-validate is not installed";
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    const ProcessRun run = RunProgram(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(run.exitCode, 0);
    // Besides exiting with 0, the validator must print no warnings at all.
    EXPECT_TRUE(run.output.trimmed().isEmpty()) << qPrintable(run.output);
}

// The installed program finds its translations, wherever the prefix.
TEST_F(InstalledTree, TheProgramFindsItsTranslations) {
    // For each language, the .qm file must sit under the prefix's share folder and
    // InstallTranslations must report that language; removing it afterwards lets the next language
    // start from none.
    const QStringList folders = TranslationFolders(programFolder());
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("fr")}) {
        EXPECT_TRUE(QFileInfo::exists(
            QStringLiteral("%1/share/orvalen/translations/orvalen_%2.qm").arg(prefix_, language)));
        EXPECT_EQ(InstallTranslations(*QCoreApplication::instance(), folders, {language}),
                  language);
        RemoveTranslations(*QCoreApplication::instance());
    }
}

TEST_F(InstalledTree, IconIsInTheThemeAtEverySize) {
    for (int size : artwork::kIconSizes) {
        // The second arg fills both %2 markers, so size 48 gives
        // ".../hicolor/48x48/apps/orvalen.png"; the image must be exactly that many pixels square.
        const QImage icon(
            QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/orvalen.png").arg(prefix_).arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

TEST_F(InstalledTree, InstalledProgramStartsOffscreenWithThePdfItWasGiven) {
    QTemporaryDir work;
    const QString pdf = work.path() + QStringLiteral("/A Book.pdf");
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Hello from the installed program."));
    }
    const QString configHome = work.path() + QStringLiteral("/config");

    QProcess process;
    process.setProcessEnvironment(environment(configHome));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(launcher(), {pdf});
    ASSERT_TRUE(process.waitForStarted(30000));

    // It runs from its own folder, whichever way it was started.
    EXPECT_EQ(
        QFileInfo(QStringLiteral("/proc/%1/exe").arg(process.processId())).canonicalFilePath(),
        QFileInfo(programFolder() + QStringLiteral("/orvalen")).canonicalFilePath());

    // Start-up gets past the cursor and the splash (a file it could not load
    // would stop it at an error box) and takes the PDF into pdfPathEdit, which
    // stores it.
    const QString settingsFile = configHome + QStringLiteral("/Pellucor.conf");
    QString stored;
    QElapsedTimer clock;
    clock.start();
    // Polls every 100 ms for up to 60 s, stopping early if the program exits or once it has stored
    // the PDF's path.
    while (clock.elapsed() < 60000 && process.state() == QProcess::Running) {
        if (QFileInfo::exists(settingsFile)) {
            // The settings file is read anew on each round so that what the program has written
            // since is seen.
            QSettings settings(settingsFile, QSettings::IniFormat);
            stored = settings.value(QStringLiteral("Orvalen/Text1")).toString();
            if (!stored.isEmpty()) break;
        }
        QThread::msleep(100);
    }
    // Taken before the kill, so a program that quit on its own during start-up fails the check
    // below.
    const bool stillRunning = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(10000);
    EXPECT_TRUE(stillRunning) << qPrintable(QString::fromLocal8Bit(process.readAll()));
    // The stored path must be the PDF given on the command line, blank included.
    EXPECT_EQ(stored, pdf);
}

}  // namespace
}  // namespace orv
