// SPDX-License-Identifier: GPL-3.0-or-later
// Running pandoc over a document, and what its run and its JSON say.

#include "document/PandocText.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/FileUtil.h"

namespace orv {

namespace {

// "an EPUB", "a DOCX": for messages.
QString WithArticle(DocumentKind kind) {
    const QString name = DocumentKindName(kind);
    const bool vowel = QStringLiteral("AEIOU").contains(name.at(0)) ||
                       name.startsWith(QLatin1String("RTF")) ||
                       name.startsWith(QLatin1String("HTML"));
    //: An article before a document kind's name, as in "an EPUB" or "a DOCX";
    //: only the name where the sentence it goes into carries the article.
    return (vowel ? QCoreApplication::translate("Orvalen", "an %1")
                  : QCoreApplication::translate("Orvalen", "a %1"))
        .arg(name);
}

// pandoc's exit codes for a document it could not take apart or parse.
bool IsParseFailure(int exitCode) {
    return exitCode == 61 || exitCode == 63 || exitCode == 64 || exitCode == 65 || exitCode == 92;
}

}  // namespace

const char* PandocReader(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Epub:
            return "epub";
        case DocumentKind::Docx:
            return "docx";
        case DocumentKind::Odt:
            return "odt";
        case DocumentKind::Html:
            return "html";
        case DocumentKind::Markdown:
            return "markdown";
        case DocumentKind::Rtf:
            return "rtf";
        default:
            return nullptr;
    }
}

QStringList PandocArguments(const QString& programFolder, const QString& path, DocumentKind kind,
                            const QString& jsonPath, int megabytes) {
    QString document = path;
    if (document.startsWith(QLatin1Char('-')) || document.startsWith(QLatin1Char('+')))
        document.prepend(QStringLiteral("./"));
    const char* reader = PandocReader(kind);
    return {programFolder + QStringLiteral("/pandoc"),
            QStringLiteral("+RTS"),
            QStringLiteral("-M%1m").arg(std::max(megabytes, kPandocLeastMemoryMb)),
            QStringLiteral("-RTS"),
            QStringLiteral("--sandbox"),
            QStringLiteral("-f"),
            QLatin1String(reader ? reader : "markdown"),
            QStringLiteral("-t"),
            QStringLiteral("json"),
            QStringLiteral("-o"),
            jsonPath,
            document};
}

QString PandocProblem(const QString& path, DocumentKind kind, const ToolRun& run, int megabytes) {
    const QString last = LastErrorLine(run.errorOutput);
    const QString said = last.isEmpty()
                             ? QString()
                             : QCoreApplication::translate("Orvalen", " (pandoc: %1)").arg(last);
    if (run.errorOutput.contains("Heap exhausted") || run.exitCode == 251) {
        return QCoreApplication::translate(
                   "Orvalen", "the document %1 needed more than %2 MB to be read and was stopped")
            .arg(path)
            .arg(std::max(megabytes, kPandocLeastMemoryMb));
    }
    if (run.statusLost()) {
        return QCoreApplication::translate(
                   "Orvalen",
                   "pandoc ran on the document %1, but how it ended could not be learnt, so its "
                   "text is not trusted")
            .arg(path);
    }
    if (!run.started()) {
        return QCoreApplication::translate("Orvalen",
                                           "pandoc could not be started for the document %1 (%2)")
            .arg(path, ErrnoText(run.exitCode - kLaunchFailureBase));
    }
    if (run.exitCode >= 128) {
        return QCoreApplication::translate("Orvalen",
                                           "pandoc was ended by signal %1 while reading %2")
            .arg(run.exitCode - 128)
            .arg(path);
    }
    if (IsParseFailure(run.exitCode)) {
        return QCoreApplication::translate(
                   "Orvalen", "the document %1 is damaged or is not %2 document Orvalen can read%3")
            .arg(path, WithArticle(kind), said);
    }
    return QCoreApplication::translate("Orvalen",
                                       "pandoc failed on the document %1 (exit code %2%3)")
        .arg(path)
        .arg(run.exitCode)
        .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}

}  // namespace orv
