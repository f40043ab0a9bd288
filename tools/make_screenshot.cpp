// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: a picture of the main window, as the software centre shows it.
//
//   make_screenshot PROGRAM_FOLDER OUTPUT.png
//
// Starts the real window on the program folder the build made (its sample
// documents, its pdftotext link, espeak-ng's voices), with settings of its
// own in a temporary folder, and saves what the window draws. Run it with
// QT_QPA_PLATFORM=offscreen. The PNG is the one published as
// https://www.orvalen.org/screenshots/main-window.png.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/Failure.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "gui/MainWindow.h"
#include "speech/AudioOutput.h"
#include "speech/EspeakEngine.h"

namespace {

// Any box the window shows means start-up went wrong: it is printed, and
// the tool fails.
class PrintingDialogs : public orv::Dialogs {
public:
    Answer message(const QString& text, const QString& title, Buttons, Icon) override {
        std::fprintf(stderr, "make_screenshot: the window said: %s: %s\n", qPrintable(title),
                     qPrintable(text));
        failed = true;
        return Answer::No;
    }
    QString openFile(const orv::FileDialogState&) override { return {}; }
    QString saveFile(const orv::FileDialogState&) override { return {}; }
    QString browseForFolder(const QString&) override { return {}; }
    bool failed = false;
};

class ReaderDesktop : public orv::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    QString desktopFolder() override { return QStringLiteral("/home/reader/Desktop"); }
};

// Never opens the home page.
class FixedRandom : public orv::RandomSource {
public:
    int between(int low, int) override { return low; }
};

// Nothing is played for a picture.
class NoSound : public orv::AudioOutput {
public:
    std::unique_ptr<orv::AudioStream> open() override {
        throw orv::Failure(QLatin1String(orv::kNoSoundDevice));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_screenshot PROGRAM_FOLDER OUTPUT.png\n");
        return 2;
    }
    const QString programFolder = QDir(args.at(1)).absolutePath();
    const QString output = args.at(2);
    const QString document = QStringLiteral("About Orvalen.pdf");

    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "make_screenshot: no temporary folder\n");
        return 1;
    }
    const QString settingsFile = home.filePath(QStringLiteral("Pellucor.conf"));
    orv::SettingsStore settings(settingsFile);
    namespace keys = orv::keys;
    settings.write(QLatin1String(keys::ShowAgain), QStringLiteral("1"));
    settings.write(QLatin1String(keys::PdfPath),
                   programFolder + QStringLiteral("/Samples/") + document);
    settings.write(QLatin1String(keys::OutputFolder), QStringLiteral("/home/reader/Audiobooks"));
    settings.write(QLatin1String(keys::Volume), QStringLiteral("80"));
    settings.write(QLatin1String(keys::Rate), QStringLiteral("2"));

    PrintingDialogs dialogs;
    ReaderDesktop desktop;
    FixedRandom random;
    orv::EspeakEngine speech;
    NoSound audio;
    orv::Platform platform;
    platform.dialogs = &dialogs;
    platform.desktop = &desktop;
    platform.random = &random;
    platform.speech = &speech;
    platform.audio = &audio;
    platform.programFolder = programFolder;
    platform.settingsFile = settingsFile;
    platform.splashSeconds = 0;

    QImage picture;
    {
        orv::MainWindow window(platform);
        window.startUp();
        // The window shows at once; the document's text follows.
        QElapsedTimer waited;
        waited.start();
        while (window.isTakingOutText() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (dialogs.failed || window.controls().textEdit->toPlainText().isEmpty()) {
            std::fprintf(stderr, "make_screenshot: the sample document did not open\n");
            return 1;
        }
        // The document is shown where a reader would keep it, not in the
        // build tree.
        {
            const QSignalBlocker blocker(window.controls().pdfPathEdit);
            window.controls().pdfPathEdit->setText(QStringLiteral("/home/reader/Documents/") +
                                                   document);
        }
        window.show();
        QApplication::processEvents();
        picture = window.grab().toImage();
        window.releaseVoices();
    }

    QDir().mkpath(QFileInfo(output).absolutePath());
    QSaveFile file(output);
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") ||
        !file.commit()) {
        std::fprintf(stderr, "make_screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
