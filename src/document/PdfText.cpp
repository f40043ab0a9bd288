// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the text out of a PDF document with pdftotext.

#include "document/PdfText.h"

#include <QFile>
#include <QTimer>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/ProcessRunner.h"
#include "core/ToolJob.h"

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
    if (exitCode == kStatusLost) {
        return QStringLiteral(
                   "pdftotext ran on the document %1, but how it ended could not be learnt, so "
                   "its text is not trusted")
            .arg(pdfPath);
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

namespace {

// One extraction's state from its start to its end.
struct Extraction {
    QString pdfPath;
    std::unique_ptr<ScratchFolder> folder;
    QString textPath;
    QStringList arguments;
    PdfText result;
};

// Checks the document and the tool and makes the folder the text goes to;
// false, with the problem in the result, when the tool is not to run.
bool Prepare(Statements& s, const QString& programFolder, Extraction& e) {
    const QString unreadable = UnreadableReason(e.pdfPath);
    if (!unreadable.isEmpty()) {
        e.result.problem =
            QStringLiteral("the document %1 cannot be read (%2)").arg(e.pdfPath, unreadable);
        return false;
    }
    e.result.problem =
        ToolProblem(programFolder, QStringLiteral("pdftotext"), QStringLiteral("the PDF reader"));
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
            throw Failure(QStringLiteral("No temporary folder for the document's text: ") + reason);
        }
    });
    if (!e.folder) {
        e.result.problem =
            QStringLiteral("no temporary folder could be made in %1").arg(TemporaryFolder());
        return false;
    }
    // A name of our own: the document's may be too long to take ".txt".
    s.run(102, [&] { e.textPath = e.folder->filePath(QStringLiteral("text.txt")); });
    s.run(104, [&] { e.arguments = PdfTextArguments(programFolder, e.pdfPath, e.textPath); });
    return true;
}

// Reads the text the tool wrote, and removes it with its folder.
void Finish(Statements& s, Extraction& e, const ToolRun& run) {
    if (run.stopped) {
        e.result.stopped = true;
        return;
    }
    if (run.exitCode != 0) {
        // A tool that failed may have written part of the text: a part is
        // not the document.
        e.result.problem = PdfToTextProblem(e.pdfPath, run.exitCode, run.errorOutput);
        return;
    }
    if (s.test(108,
               [&] { return !e.textPath.isEmpty() && KindOf(e.textPath) == FileKind::Regular; })) {
        s.run(110, [&] {
            QFile file;
            QString reason;
            if (!OpenFile(file, e.textPath, QIODevice::ReadOnly, &reason)) {
                throw Failure(QStringLiteral("The document's text could not be read: ") + reason);
            }
            e.result.text = QString::fromLocal8Bit(file.readAll());
            if (HoldsNoText(e.result.text)) e.result.text.clear();
        });
        s.run(112, [&] { DeleteFileQuietly(e.textPath); });
    } else {
        e.result.problem = QStringLiteral("pdftotext wrote no text for %1").arg(e.pdfPath);
    }
    s.run(114, [&] { e.folder->remove(); });
}

}  // namespace

PdfText ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath) {
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    Extraction e;
    e.pdfPath = e.result.document = pdfPath;
    if (!Prepare(s, programFolder, e)) return e.result;
    ToolRun run;
    s.run(106, [&] { run = RunTool(e.arguments, true, true); });
    Finish(s, e, run);
    return e.result;
}

struct PdfTextJob::Extraction : orv::Extraction {};

PdfTextJob::PdfTextJob(Dialogs& dialogs, const QString& programFolder, QObject* parent)
    : QObject(parent), dialogs_(dialogs), programFolder_(programFolder) {
    connect(&tool_, &ToolJob::finished, this, [this](const ToolRun& run) {
        if (!extraction_) return;
        Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
        Finish(s, *extraction_, run);
        end();
    });
}

PdfTextJob::~PdfTextJob() = default;

void PdfTextJob::start(const QString& pdfPath) {
    if (extraction_) stop();
    extraction_ = std::make_unique<Extraction>();
    extraction_->pdfPath = extraction_->result.document = pdfPath;
    Statements s(dialogs_, QLatin1String(locators::ExtractPdfText));
    if (Prepare(s, programFolder_, *extraction_) &&
        s.run(106, [&] { tool_.start(extraction_->arguments, true); }))
        return;
    // Refused before the tool ran: said from the event loop, as a tool's
    // end would be.
    QTimer::singleShot(0, this, [this, e = extraction_.get()] {
        if (extraction_.get() == e) end();
    });
}

void PdfTextJob::stop() {
    if (!extraction_) return;
    // The tool's end is not waited for by anyone: its result goes.
    const std::unique_ptr<Extraction> gone = std::move(extraction_);
    tool_.stop();
    PdfText stopped;
    stopped.document = gone->pdfPath;
    stopped.stopped = true;
    emit finished(stopped);
}

bool PdfTextJob::running() const {
    return extraction_ != nullptr;
}

QString PdfTextJob::document() const {
    return extraction_ ? extraction_->pdfPath : QString();
}

void PdfTextJob::end() {
    const std::unique_ptr<Extraction> done = std::move(extraction_);
    emit finished(done->result);
}

}  // namespace orv
