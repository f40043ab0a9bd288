// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text out of a document: a PDF with pdftotext, text as it
// stands.

#include "document/TextExtraction.h"

#include <QCoreApplication>
#include <QFile>

#include "core/ErrorReport.h"
#include "document/PdfInfo.h"
#include "document/ToolLimits.h"

namespace orv {

QList<std::pair<QString, QString>> ToolsToRead(DocumentKind kind) {
    if (PandocReader(kind)) return {{QLatin1String(kPandocTool), QLatin1String(kPandocRole)}};
    if (kind == DocumentKind::Pdf)
        return {{QStringLiteral("pdftotext"),
                 QLatin1String(QT_TRANSLATE_NOOP("Orvalen", "the PDF reader"))}};
    return {};
}

bool HoldsNoText(const QString& text) {
    for (const QChar c : text) {
        if (!c.isSpace()) return false;
    }
    return true;
}

QString PdfToTextRunProblem(const QString& pdfPath, const ToolRun& run, int limitMs) {
    if (!run.timedOut) return PdfToTextProblem(pdfPath, run.exitCode, run.errorOutput);
    return QCoreApplication::translate(
               "Orvalen", "pdftotext took longer than %1 s over the document %2 and was stopped")
        .arg(LimitSeconds(limitMs))
        .arg(pdfPath);
}

namespace {

// Which way the document goes, from its kind; false, with the problem in
// the result, for a document no way can read.
bool ChooseRoute(DocumentKind kind, Extraction& e) {
    e.result.kind = kind;
    if (kind == DocumentKind::Pdf) {
        e.route = Route::PdfToText;
        return true;
    }
    if (kind == DocumentKind::Text) {
        e.route = Route::Text;
        return true;
    }
    if (IsLockedOfficeDocument(e.pdfPath)) {
        e.result.problem =
            QCoreApplication::translate("Orvalen", "the document %1 is protected by a password")
                .arg(e.pdfPath);
    } else {
        e.result.problem = QCoreApplication::translate(
                               "Orvalen",
                               "the document %1 is not a document Orvalen can read (it is no PDF, "
                               "EPUB, DOCX, ODT, HTML, Markdown, RTF or text file)")
                               .arg(e.pdfPath);
    }
    return false;
}

}  // namespace

// Checks the document and the tool and makes the folder the text goes to;
// false, with the problem in the result, when no tool is to run. A text
// file needs no tool and no folder.
bool Prepare(Statements& s, const QString& programFolder, DocumentKind kind, Extraction& e) {
    const QString unreadable = UnreadableReason(e.pdfPath);
    if (!unreadable.isEmpty()) {
        e.result.problem =
            QCoreApplication::translate("Orvalen", "the document %1 cannot be read (%2)")
                .arg(e.pdfPath, unreadable);
        return false;
    }
    if (!ChooseRoute(kind, e)) return false;
    if (e.route == Route::Text) return true;
    const auto [name, role] = ToolsToRead(DocumentKind::Pdf).constFirst();
    e.result.problem = ToolProblem(programFolder, name, role);
    if (!e.result.problem.isEmpty()) return false;

    // The tool writes into a folder of our own, never beside the document:
    // a file of the user's that has the text file's name stays untouched,
    // and documents in read-only folders work.
    s.run(100, [&] {
        e.folder = std::make_unique<ScratchFolder>(TemporaryFolder(),
                                                   QStringLiteral("orvalen-pdftext-XXXXXX"));
        if (!e.folder->isValid()) {
            const QString reason = e.folder->errorString();
            e.folder.reset();
            throw Failure(QCoreApplication::translate(
                              "Orvalen", "No temporary folder for the document's text: %1")
                              .arg(reason));
        }
    });
    if (!e.folder) {
        e.result.problem =
            QCoreApplication::translate("Orvalen", "no temporary folder could be made in %1")
                .arg(TemporaryFolder());
        return false;
    }
    // pdftotext's ranges name their own files in the folder.
    return true;
}

// The text of a text file, as the window reads one; an empty file holds no
// text.
void ReadPlainText(Statements& s, Extraction& e) {
    if (FileSize(e.pdfPath) > kLargestTextBytes) {
        e.result.problem =
            QCoreApplication::translate("Orvalen", "the document %1 cannot be read: %2")
                .arg(e.pdfPath, TextTooLarge());
        return;
    }
    const bool read = s.run(124, [&] {
        e.result.text = FileSize(e.pdfPath) > 0 ? ReadTextFile(e.pdfPath) : QString();
    });
    if (read) {
        e.result.info = PdfInfo{TitleFromFileName(e.pdfPath), QString(), 0};
        e.result.chapters = QVector<Chapter>();
    } else {
        e.result.problem =
            QCoreApplication::translate("Orvalen", "the document %1 could not be read (%2)")
                .arg(e.pdfPath, s.lastFailure());
    }
}

// Reads the text the tool wrote into textPath and removes the file; false,
// with the problem given, when there is none to read.
bool TakeText(Statements& s, const QString& pdfPath, const QString& textPath, QString& text,
              QString& problem) {
    if (!s.test(108,
                [&] { return !textPath.isEmpty() && KindOf(textPath) == FileKind::Regular; })) {
        problem =
            QCoreApplication::translate("Orvalen", "pdftotext wrote no text for %1").arg(pdfPath);
        return false;
    }
    s.run(110, [&] {
        QFile file;
        QString reason;
        if (!OpenFile(file, textPath, QIODevice::ReadOnly, &reason)) {
            throw Failure(
                QCoreApplication::translate("Orvalen", "The document's text could not be read: %1")
                    .arg(reason));
        }
        text = QString::fromLocal8Bit(file.readAll());
    });
    s.run(112, [&] { DeleteFileQuietly(textPath); });
    return true;
}

}  // namespace orv
