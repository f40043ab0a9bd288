// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Tools.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace orv::test {

namespace {

// Links the tool into the program folder where the build's link points, not
// to the build's link itself: a test that runs as another user
// (AsOrdinaryUser) must reach the tool even when the build tree sits in a
// folder that user cannot enter. A tool the build did not link is linked
// as it is, and is missing just the same.
void LinkBuildTool(const QString& programFolder, const QString& name) {
    const QString built = QStringLiteral(ORVALEN_PROGRAM_DIR "/") + name;
    const QString target = QFile::symLinkTarget(built);
    QFile::link(target.isEmpty() ? built : target, programFolder + QLatin1Char('/') + name);
}

}  // namespace

void LinkPdfToText(const QString& programFolder) {
    LinkBuildTool(programFolder, QStringLiteral("pdftotext"));
    LinkBuildTool(programFolder, QStringLiteral("pdftohtml"));
}

void LinkTool(const QString& programFolder, const QString& name) {
    LinkBuildTool(programFolder, name);
}

void LinkTools(const QString& programFolder) {
    LinkPdfToText(programFolder);
    // A PDF's cover is its first page, drawn by the same poppler.
    LinkBuildTool(programFolder, QStringLiteral("pdftoppm"));
    LinkBuildTool(programFolder, QStringLiteral("lame"));
}

QString WriteWithPandoc(const QString& pandoc, const QString& source, const QString& path,
                        const QStringList& options) {
    QProcess tool;
    tool.start(pandoc, QStringList{QStringLiteral("-s"), QStringLiteral("-o"), path} + options +
                           QStringList{source});
    if (!tool.waitForFinished(60000)) return tool.errorString();
    if (tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0) return {};
    const QString said = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
    return said.isEmpty() ? QStringLiteral("pandoc failed") : said;
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        qputenv(name_, old_);
    else
        qunsetenv(name_);
}

ScopedSignal::ScopedSignal(int signal, void (*handler)(int)) : signal_(signal) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &old_);
}

ScopedSignal::~ScopedSignal() {
    sigaction(signal_, &old_, nullptr);
}

AsOrdinaryUser::AsOrdinaryUser(const QStringList& folders) {
    if (::geteuid() != 0) return;
    constexpr uid_t kNobody = 65534;
    for (const QString& folder : folders) {
        ::chmod(QFile::encodeName(folder).constData(), 0777);
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isSymLink()) continue;
            struct stat info {};
            if (::stat(QFile::encodeName(path).constData(), &info) != 0) continue;
            ::chmod(QFile::encodeName(path).constData(),
                    S_ISDIR(info.st_mode) ? 0777 : (info.st_mode & 07777) | 0444);
        }
    }
    // The saved ids stay root's, so the test can switch back.
    switched_ = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!switched_) return;
    [[maybe_unused]] const int uid = ::setresuid(0, 0, 0);
    [[maybe_unused]] const int gid = ::setresgid(0, 0, 0);
}

}  // namespace orv::test
