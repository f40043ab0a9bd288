#include "support/Tools.h"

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

}  // namespace orv::test
