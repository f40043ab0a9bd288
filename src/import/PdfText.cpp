// The PDF document: choosing it, remembering it and taking its text.

#include "import/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Locators.h"
#include "import/Runner.h"
#include "util/FileUtil.h"

namespace orv {

QString PdfTextCommandLine(const QString& programFolder, const QString& pdfPath,
                           const QString& textPath) {
    QString pdf = pdfPath;
    if (pdf.startsWith(QLatin1Char('-'))) pdf.prepend(QStringLiteral("./"));
    return QuoteProgram(programFolder + QStringLiteral("/pdftotext")) + QLatin1Char(' ') +
           QuoteArgument(pdf) + QLatin1Char(' ') + QuoteArgument(textPath);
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

QString GetPDFText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath) {
    Statements s(dialogs, QLatin1String(locators::GetPDFText));
    QString text;
    std::unique_ptr<QTemporaryDir> folder;
    QString textPath;
    QString commandLine;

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
    s.run(104, [&] { commandLine = PdfTextCommandLine(programFolder, pdfPath, textPath); });
    // Whether the tool succeeded is judged by the file it leaves.
    s.run(106, [&] { RunAndWait(commandLine, 0); });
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

void Form1::Text1_Change() {
    RunUnreportedHandler(dialogs(), locators::Text1_Change,
                         [&] { settings().write(QStringLiteral("Text1"), Text1->text()); });
}

void Form1::PushButton1_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton1_Click));
    s.run(100, [&] { CommonDialog1.fileName = QString(); });
    s.run(102, [&] { CommonDialog1.title = QStringLiteral("Select PDF File"); });
    s.run(104, [&] { CommonDialog1.filter = QStringLiteral("PDF Documents (*.pdf)|*.pdf"); });
    // The flags stay as the last command left them.
    s.run(106, [&] { CommonDialog1.fileName = dialogs().openFile(CommonDialog1); });
    if (s.test(108, [&] { return CommonDialog1.fileName.isEmpty(); })) return;
    s.run(110, [&] { Text1->setText(CommonDialog1.fileName); });
    s.run(112, [&] { setMousePointer(pointer::Hourglass); });
    s.run(114, [&] {
        Text2->setPlainText(GetPDFText(dialogs(), platform().programFolder, Text1->text()));
    });
    s.run(116, [&] { setMousePointer(pointer::Default); });
}

}  // namespace orv
