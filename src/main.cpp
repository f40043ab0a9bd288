// Wires the real platform services to the main window and runs it.

#include <QApplication>

#include "app/Form1.h"
#include "app/QtPlatform.h"
#include "app/Settings.h"
#include "speech/EspeakEngine.h"
#include "speech/QtAudioOutput.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    QApplication::setApplicationVersion(QStringLiteral(ORVALEN_VERSION));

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
        form.Form_Load();
        form.show();
        status = QApplication::exec();
        dialogs.setOwner(nullptr);
    }
    // Every sink is gone before the connection to the sound server closes.
    audio.shutdown();
    return status;
}
