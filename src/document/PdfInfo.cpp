// SPDX-License-Identifier: GPL-3.0-or-later
// A document's title and author, from poppler's pdfinfo.

#include "document/PdfInfo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

#include "core/FileUtil.h"
#include "core/ProcessRunner.h"
#include "document/ToolLimits.h"

namespace orv {

namespace {

// pdfinfo writes "Key:" padded with spaces so that every value starts in
// column 17. Only its own keys, padded so, start a field: a title that holds
// a line break and then "Author: ..." goes on with the title.
constexpr qsizetype kValueColumn = 17;

const QRegularExpression& FieldStart() {
    static const QRegularExpression field(QStringLiteral(
        "^(Title|Subject|Keywords|Author|Creator|Producer|CreationDate|ModDate|"
        "Custom Metadata|Metadata Stream|Tagged|UserProperties|Suspects|Form|JavaScript|"
        "Pages|Encrypted|Page size|Page rot|File size|Optimized|PDF version|"
        "Page +[0-9]+ size|Page +[0-9]+ rot):( *)(.*)$"));
    return field;
}

}  // namespace

PdfInfo ParsePdfInfo(const QByteArray& pdfinfoOutput) {
    PdfInfo info;
    QString* value = nullptr;  // the field being read
    const QStringList lines = QString::fromUtf8(pdfinfoOutput).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        const QRegularExpressionMatch field = FieldStart().match(line);
        if (field.hasMatch() && field.capturedEnd(2) >= std::min(kValueColumn, line.size())) {
            const QString key = field.captured(1);
            if (key == QLatin1String("Pages")) info.pages = field.captured(3).trimmed().toInt();
            value = key == QLatin1String("Title")    ? &info.title
                    : key == QLatin1String("Author") ? &info.author
                                                     : nullptr;
            if (value) *value = field.captured(3).trimmed();
        } else if (value && !line.trimmed().isEmpty()) {
            *value += (value->isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
        }
    }
    return info;
}

QStringList PdfInfoArguments(const QString& programFolder, const QString& pdfPath) {
    QString pdf = pdfPath;
    if (pdf.startsWith(u'-')) pdf.prepend(QStringLiteral("./"));
    return {JoinPath(programFolder, QStringLiteral("pdfinfo")), QStringLiteral("-enc"),
            QStringLiteral("UTF-8"), pdf};
}

QString TitleFromFileName(const QString& pdfPath) {
    QString name = FileNameOf(pdfPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot > 0) name.truncate(dot);
    // PathFromBytes keeps a byte that is not UTF-8 as U+DC80..U+DCFF; such a
    // name most likely comes from an old Latin-1 system.
    for (QChar& c : name) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) c = QChar(c.unicode() - 0xDC00);
    }
    return name;
}

bool CanReadPdfInfo(const QString& programFolder, const QString& pdfPath) {
    return ToolProblem(programFolder, QStringLiteral("pdfinfo"), QString()).isEmpty() &&
           UnreadableReason(pdfPath).isEmpty();
}

PdfInfo PdfInfoFromRun(const QString& pdfPath, const ToolRun* run) {
    PdfInfo info;
    if (run && run->exitCode == 0 && !run->stopped) info = ParsePdfInfo(run->output);
    if (info.title.isEmpty()) info.title = TitleFromFileName(pdfPath);
    return info;
}

QString PdfInfoProblem(const QString& pdfPath, const ToolRun& run, double timeScale) {
    const QString why =
        ToolRunProblem(QStringLiteral("pdfinfo"), run, PdfInfoLimitMs(pdfPath, timeScale));
    if (why.isEmpty()) return {};
    return QCoreApplication::translate(
               "Orvalen",
               "the title and author of %1 could not be read (%2), so its tags come "
               "from its file name")
        .arg(pdfPath, why);
}

}  // namespace orv
