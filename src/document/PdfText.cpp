// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text out of a PDF document with pdftotext.

#include "document/PdfText.h"

#include <QFile>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"

namespace orv {

QStringList PdfTextArguments(const QString& programFolder, const QString& pdfPath,
                             const QString& textPath) {
    QString pdf = pdfPath;
    if (pdf.startsWith(QLatin1Char('-'))) pdf.prepend(QStringLiteral("./"));
    return {programFolder + QStringLiteral("/pdftotext"), pdf, textPath};
}

namespace {

// pdftotext writes a form feed after every page; a document of pictures
// gives nothing else.
bool HoldsNoText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isSpace()) return false;
    }
    return true;
}

}  // namespace

QString PdfToTextProblem(const QString& pdfPath, int exitCode, const QByteArray& errorOutput) {
    const QString errors = QString::fromLocal8Bit(errorOutput);
    const QString last = LastErrorLine(errorOutput);
    if (errors.contains(QLatin1String("Incorrect password"))) {
        return QStringLiteral("the document %1 is protected by a password").arg(pdfPath);
    }
    if (errors.contains(QLatin1String("May not be a PDF file"))) {
        return QStringLiteral("the document %1 is not a PDF file").arg(pdfPath);
    }
    if (errors.contains(QLatin1String("Couldn't open text file"))) {
        return QStringLiteral("the text of %1 could not be written (%2)").arg(pdfPath, last);
    }
    if (errors.contains(QLatin1String("Couldn't read xref table")) ||
        errors.contains(QLatin1String("Couldn't find trailer"))) {
        return QStringLiteral("the document %1 is damaged (%2)").arg(pdfPath, last);
    }
    if (exitCode >= 128) {
        return QStringLiteral("pdftotext was ended by signal %1 while reading %2")
            .arg(exitCode - 128)
            .arg(pdfPath);
    }
    return QStringLiteral("pdftotext failed on the document %1 (exit code %2%3)")
        .arg(pdfPath)
        .arg(exitCode)
        .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}

PdfText ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath) {
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    PdfText result;
    std::unique_ptr<ScratchFolder> folder;
    QString textPath;
    QStringList arguments;
    ToolRun run;

    const QString unreadable = UnreadableReason(pdfPath);
    if (!unreadable.isEmpty()) {
        result.problem =
            QStringLiteral("the document %1 cannot be read (%2)").arg(pdfPath, unreadable);
        return result;
    }
    result.problem =
        ToolProblem(programFolder, QStringLiteral("pdftotext"), QStringLiteral("the PDF reader"));
    if (!result.problem.isEmpty()) return result;

    // The tool writes into a folder of our own, never beside the document:
    // a file of the user's that has the text file's name stays untouched,
    // and documents in read-only folders work.
    s.run(100, [&] {
        folder = std::make_unique<ScratchFolder>(TemporaryFolder(),
                                                 QStringLiteral("orvalen-pdftext-XXXXXX"));
        if (!folder->isValid()) {
            const QString reason = folder->errorString();
            folder.reset();
            throw Failure(QStringLiteral("No temporary folder for the document's text: ") + reason);
        }
    });
    if (!folder) {
        result.problem =
            QStringLiteral("no temporary folder could be made in %1").arg(TemporaryFolder());
        return result;
    }

    // A name of our own: the document's may be too long to take ".txt".
    s.run(102, [&] { textPath = folder->filePath(QStringLiteral("text.txt")); });
    s.run(104, [&] { arguments = PdfTextArguments(programFolder, pdfPath, textPath); });
    s.run(106, [&] { run = RunTool(arguments, true, true); });
    if (run.stopped) {
        result.stopped = true;
        return result;
    }
    if (run.exitCode != 0) {
        // A tool that failed may have written part of the text: a part is
        // not the document.
        result.problem = PdfToTextProblem(pdfPath, run.exitCode, run.errorOutput);
        return result;
    }
    if (s.test(108, [&] { return !textPath.isEmpty() && KindOf(textPath) == FileKind::Regular; })) {
        s.run(110, [&] {
            QFile file;
            QString reason;
            if (!OpenFile(file, textPath, QIODevice::ReadOnly, &reason)) {
                throw Failure(QStringLiteral("The document's text could not be read: ") + reason);
            }
            result.text = QString::fromLocal8Bit(file.readAll());
            if (HoldsNoText(result.text)) result.text.clear();
        });
        s.run(112, [&] { DeleteFileQuietly(textPath); });
    } else {
        result.problem = QStringLiteral("pdftotext wrote no text for %1").arg(pdfPath);
    }
    s.run(114, [&] { folder->remove(); });
    return result;
}

}  // namespace orv
