// SPDX-License-Identifier: GPL-3.0-or-later
// Wires the real platform services to the window or to the command line.

#include <sys/ioctl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleDialogs.h"
#include "core/FileUtil.h"
#include "core/Settings.h"
#include "core/StopSignal.h"
#include "core/Translations.h"
#include "document/Places.h"
#include "gui/MainWindow.h"
#include "gui/QtPlatform.h"
#include "speech/EspeakEngine.h"
#include "speech/FestivalEngine.h"
#include "speech/FliteEngine.h"
#include "speech/PronunciationFiles.h"
#include "speech/QtAudioOutput.h"
#include "speech/SpeechDispatcherEngine.h"
#include "speech/SpeechEngines.h"

namespace {

// Arguments are file names, and file names are bytes: they are kept so.
QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << orv::PathFromBytes(argv[i]);
    return arguments;
}

int UsageError(const QString& error) {
    QTextStream err(stderr);
    err << "orvalen: " << error << '\n'
        << QCoreApplication::translate("Orvalen", "Try 'orvalen --help' for more information.")
        << '\n';
    return orv::kExitUsage;
}

orv::Platform RealPlatform(orv::Dialogs& dialogs, orv::Desktop& desktop, orv::RandomSource& random,
                           orv::SpeechEngine& speech, orv::AudioOutput& audio) {
    orv::Platform platform;
    platform.dialogs = &dialogs;
    platform.desktop = &desktop;
    platform.random = &random;
    platform.speech = &speech;
    platform.audio = &audio;
    platform.programFolder = QCoreApplication::applicationDirPath();
    platform.settingsFile = orv::SettingsStore::defaultFile();
    platform.placesFile = orv::PlaceStore::DefaultFile();
    platform.pronunciationsFile = orv::UserPronunciationsPath();
    return platform;
}

// Every engine of the program, behind the one set the rest is given.
struct Engines {
    explicit Engines(bool desktopVoices) {
        if (desktopVoices) dispatcher.emplace();
        all.add(&espeak);
        all.add(&flite);
        all.add(&festival);
        if (dispatcher) all.add(&*dispatcher);
    }
    orv::EspeakEngine espeak;
    orv::FliteEngine flite;
    orv::FestivalEngine festival;
    std::optional<orv::SpeechDispatcherEngine> dispatcher;
    orv::SpeechEngines all;
};

bool UsesVoices(orv::CommandLine::Mode mode) {
    using Mode = orv::CommandLine::Mode;
    return mode == Mode::SaveMp3 || mode == Mode::Speak || mode == Mode::ListVoices;
}

int RunWithoutWindow(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvalen"));
    orv::InstallTranslations(app, orv::TranslationFolders(QCoreApplication::applicationDirPath()));
    const orv::ParsedCommandLine parsed = orv::ParseCommandLine(Arguments(argc, argv));
    if (!parsed.ok()) return UsageError(parsed.error);

    QFile standardOutput;
    standardOutput.open(stdout, QIODevice::WriteOnly);
    QTextStream out(&standardOutput);
    QTextStream err(stderr);
    orv::CatchStopSignals();
    orv::Console console{out, err, isatty(fileno(stderr)) != 0};
    struct winsize terminal {};
    if (console.errIsTerminal && ::ioctl(fileno(stderr), TIOCGWINSZ, &terminal) == 0) {
        console.columns = terminal.ws_col;
    }

    orv::ConsoleDialogs dialogs(err, console.program);
    orv::QtDesktop desktop;
    orv::TimeSeededRandom random;
    // The desktop's speech server is asked only by the commands that speak
    // or list voices: it may be started for the asking.
    Engines engines(UsesVoices(parsed.command.mode));
    orv::QtAudioOutput audio;
    const orv::Platform platform = RealPlatform(dialogs, desktop, random, engines.all, audio);
    int status = orv::kExitOk;
    {
        // The command and its voices go before the sound output.
        const std::unique_ptr<orv::Command> command =
            orv::MakeCommand(parsed.command, platform, console);
        QObject::connect(command.get(), &orv::Command::finished, &app,
                         [](int done) { QCoreApplication::exit(done); });
        command->start();
        status = QCoreApplication::exec();
    }
    // Every sink is gone before the connection to the sound server closes.
    audio.shutdown();
    return status;
}

int RunWithWindow(int argc, char* argv[], const QStringList& arguments) {
    // A mistake on the command line is said before a display is needed.
    const orv::ParsedCommandLine early = orv::ParseCommandLine(orv::WithoutQtOptions(arguments));
    if (!early.ok()) {
        // Told in the user's language, which needs an application, not a
        // display.
        QCoreApplication app(argc, argv);
        orv::InstallTranslations(app,
                                 orv::TranslationFolders(QCoreApplication::applicationDirPath()));
        return UsageError(orv::ParseCommandLine(orv::WithoutQtOptions(arguments)).error);
    }

    orv::CatchStopSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral(ORVALEN_VERSION));
    // Ties the window to its menu entry on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalen.Orvalen"));
    // In the user's language before any text is made.
    orv::InstallTranslations(app, orv::TranslationFolders(QCoreApplication::applicationDirPath()));

    // Qt has taken its own options; what is left is ours: "orvalen FILE.pdf",
    // as a file manager's "Open with" starts it.
    const orv::ParsedCommandLine parsed =
        orv::ParseCommandLine(orv::WithoutQtOptions(Arguments(argc, argv)));
    if (!parsed.ok()) return UsageError(parsed.error);
    QString document;
    if (!parsed.command.files.isEmpty()) {
        const QString given = parsed.command.files.constFirst();
        const QUrl url(given);
        document = orv::AbsolutePath(url.isLocalFile() ? orv::PathFromUrl(url) : given);
    }

    orv::QtDialogs dialogs;
    orv::QtDesktop desktop;
    orv::TimeSeededRandom random;
    Engines engines(true);
    orv::QtAudioOutput audio;
    const orv::Platform platform = RealPlatform(dialogs, desktop, random, engines.all, audio);

    int status = 0;
    {
        // The window and its voices go before the application object, so no
        // sound stream outlives the connection to the sound server.
        orv::MainWindow form(platform);
        dialogs.setOwner(&form);
        // A stop signal closes the window, which ends what it was doing.
        QSocketNotifier stopNotifier(orv::StopSignalDescriptor(), QSocketNotifier::Read);
        QObject::connect(&stopNotifier, &QSocketNotifier::activated, &form, [&] {
            stopNotifier.setEnabled(false);
            form.close();
            QCoreApplication::exit(orv::ExitStatusForSignal(orv::StopSignal()));
        });
        if (!document.isEmpty()) form.setDocumentToOpen(document);
        // The window shows once start-up is done (after the splash).
        QObject::connect(&form, &orv::MainWindow::startedUp, &form, [&] {
            if (orv::StopSignal() == 0) form.show();
        });
        form.startUp();
        if (orv::StopSignal() == 0) status = QApplication::exec();
        if (orv::StopSignal() != 0) {
            form.close();
            status = orv::ExitStatusForSignal(orv::StopSignal());
        }
        dialogs.setOwner(nullptr);
    }
    // Every sink is gone before the connection to the sound server closes.
    audio.shutdown();
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    orv::ResetChildSignal();
    const QStringList arguments = Arguments(argc, argv);
    orv::EndProcess(orv::IsHeadless(arguments) ? RunWithoutWindow(argc, argv)
                                               : RunWithWindow(argc, argv, arguments));
}
