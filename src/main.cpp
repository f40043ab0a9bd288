// Wires the real platform services to the main window and runs it.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

#include "app/Form1.h"
#include "app/QtPlatform.h"
#include "app/Settings.h"
#include "speech/EspeakEngine.h"
#include "speech/QtAudioOutput.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral(ORVALEN_VERSION));

    // "orvalen FILE.pdf", as a file manager's "Open with" starts it.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reads PDF documents aloud."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A PDF document to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);
    QString document;
    if (!parser.positionalArguments().isEmpty()) {
        const QString given = parser.positionalArguments().constFirst();
        const QUrl url(given);
        document = QFileInfo(url.isLocalFile() ? url.toLocalFile() : given).absoluteFilePath();
    }

    orv::QtDialogs dialogs;
    orv::QtDesktop desktop;
    orv::TimeSeededRandom random;
    orv::EspeakEngine speech;
    orv::QtAudioOutput audio;

    orv::Platform platform;
    platform.dialogs = &dialogs;
    platform.desktop = &desktop;
    platform.random = &random;
    platform.speech = &speech;
    platform.audio = &audio;
    platform.programFolder = QCoreApplication::applicationDirPath();
    platform.settingsFile = orv::SettingsStore::defaultFile();

    int status = 0;
    {
        // The window and its voices go before the application object, so no
        // sound stream outlives the connection to the sound server.
        orv::Form1 form(platform);
        dialogs.setOwner(&form);
        if (!document.isEmpty()) form.setDocumentToOpen(document);
        form.Form_Load();
        form.show();
        status = QApplication::exec();
        dialogs.setOwner(nullptr);
    }
    // Every sink is gone before the connection to the sound server closes.
    audio.shutdown();
    return status;
}
