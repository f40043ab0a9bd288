#include "export/Mp3Encoding.h"

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"

namespace orv {

QString SaveAudioBaseName(const QString& documentPath) {
    const QString name = FileNameOf(documentPath);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1);
}

QString Mp3FileName(const QString& baseName, int ordinal) {
    if (ordinal <= 1) return baseName + QStringLiteral("mp3");
    return baseName.chopped(1) + QString::number(ordinal) + QStringLiteral(".mp3");
}

namespace {

// A relative path that starts with a dash would read as an option.
QString NotAnOption(const QString& path) {
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

}  // namespace

QStringList WavToMp3Arguments(const QString& programFolder, const QString& wavPath,
                              const QString& mp3Path) {
    return {programFolder + QStringLiteral("/lame"), QStringLiteral("-h"), NotAnOption(wavPath),
            NotAnOption(mp3Path)};
}

ToolRun WavToMp3(Dialogs& dialogs, const QString& programFolder, const QString& wavPath,
                 const QString& mp3Path) {
    Statements s(dialogs, QLatin1String(locators::WavToMp3));
    QStringList arguments;
    ToolRun result;
    s.run(100, [&] { arguments = WavToMp3Arguments(programFolder, wavPath, mp3Path); });
    s.run(102, [&] { result = RunTool(arguments, true, true); });
    return result;
}

}  // namespace orv
