// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Tools.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>

#include <QFile>

namespace orv::test {

void LinkPdfToText(const QString& programFolder) {
    QFile::link(QStringLiteral(ORVALEN_PROGRAM_DIR "/pdftotext"),
                programFolder + QStringLiteral("/pdftotext"));
}

void LinkTools(const QString& programFolder) {
    LinkPdfToText(programFolder);
    QFile::link(QStringLiteral(ORVALEN_PROGRAM_DIR "/lame"),
                programFolder + QStringLiteral("/lame"));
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
