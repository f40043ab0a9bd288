// Taking the text out of a PDF document with pdftotext.

#include "document/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "core/ErrorReport.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"
#include "core/FileUtil.h"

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

QString ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath) {
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    QString text;
    std::unique_ptr<QTemporaryDir> folder;
    QString textPath;
    QStringList arguments;

    // The tool writes into a folder of our own, never beside the document:
    // a file of the user's that has the text file's name stays untouched,
    // and documents in read-only folders work.
    s.run(100, [&] {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                 QStringLiteral("/orvalen-pdftext-XXXXXX"));
        if (!folder->isValid()) {
            const QString reason = folder->errorString();
            folder.reset();
            throw Failure(QStringLiteral("No temporary folder for the document's text: ") + reason);
        }
    });
    if (!folder) return text;

    s.run(102, [&] {
        // The text file is named after the document: report.final.pdf gives
        // report.final.txt, a name without a dot is kept whole.
        const QString name = QFileInfo(pdfPath).fileName();
        const QString stem = name.contains(QLatin1Char('.')) ? StripExtension(name) : name;
        textPath = folder->path() + QLatin1Char('/') + stem + QStringLiteral(".txt");
    });
    s.run(104, [&] { arguments = PdfTextArguments(programFolder, pdfPath, textPath); });
    // Whether the tool succeeded is judged by the file it leaves.
    s.run(106, [&] { RunAndWait(arguments, true); });
    if (s.test(108, [&] { return !textPath.isEmpty() && QFileInfo(textPath).isFile(); })) {
        s.run(110, [&] {
            QFile file(textPath);
            if (!file.open(QIODevice::ReadOnly)) {
                throw Failure(QStringLiteral("The document's text could not be read: ") +
                              file.errorString());
            }
            text = QString::fromLocal8Bit(file.readAll());
            if (HoldsNoText(text)) text.clear();
        });
        s.run(112, [&] { DeleteFileQuietly(textPath); });
    }
    s.run(114, [&] { folder->remove(); });
    return text;
}

}  // namespace orv
