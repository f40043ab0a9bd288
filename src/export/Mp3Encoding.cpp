#include "export/Mp3Encoding.h"

#include <QFileInfo>

#include "app/ErrorReport.h"
#include "app/Locators.h"
#include "import/Runner.h"

namespace orv {

QString SaveAudioBaseName(const QString& documentPath) {
    const QString name = QFileInfo(documentPath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1);
}

QString Mp3FileName(const QString& baseName, int ordinal) {
    if (ordinal <= 1) return baseName + QStringLiteral("mp3");
    return baseName.chopped(1) + QString::number(ordinal) + QStringLiteral(".mp3");
}

QString JoinPath(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

namespace {

// A relative path that starts with a dash would read as an option.
QString NotAnOption(const QString& path) {
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

}  // namespace

QString WavToMp3CommandLine(const QString& programFolder, const QString& wavPath,
                            const QString& mp3Path) {
    return QuoteProgram(programFolder + QStringLiteral("/lame")) + QStringLiteral("  -h ") +
           QuoteArgument(NotAnOption(wavPath)) + QLatin1Char(' ') +
           QuoteArgument(NotAnOption(mp3Path));
}

std::int32_t WavToMp3(Dialogs& dialogs, const QString& programFolder, const QString& wavPath,
                      const QString& mp3Path) {
    Statements s(dialogs, QLatin1String(locators::WavToMp3));
    QString commandLine;
    std::int32_t result = 0;
    s.run(100, [&] { commandLine = WavToMp3CommandLine(programFolder, wavPath, mp3Path); });
    s.run(102, [&] { result = RunAndWait(commandLine, 0); });
    return result;
}

}  // namespace orv
