// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Pdfs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

namespace orv::test {

// Builds PDF files for document tests: a text PDF drawn with Qt, a PDF that holds only a picture
// of words, and, when the qpdf and Ghostscript command-line tools are found, an encrypted copy and
// a copy with an outline and a title. The tool-based writers return false when the tool is missing
// or the output file does not exist afterwards, so tests can skip. WriteOutlinedPdf turns the flat
// outline list into pdfmark commands in a temporary file that gs reads after the source.
void WriteTextPdf(const QString& path, const QStringList& pages) {
    QPdfWriter writer(path);
    // At 72 dpi one unit is one point, so the text rectangle's coordinates are in points.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    font.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures
    painter.setFont(font);
    for (int i = 0; i < pages.size(); ++i) {
        // A new page goes between pages, never before the first.
        if (i > 0) writer.newPage();
        painter.drawText(QRect(40, 40, 500, 700), Qt::TextWordWrap, pages[i]);
    }
}

void WriteImagePdf(const QString& path) {
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Scanned words"));
    }
    QPdfWriter writer(path);
    QPainter painter(&writer);
    // The words exist only as pixels, with no text layer to extract.
    painter.drawImage(QRect(0, 0, 4000, 1000), picture);
}

bool WriteLockedPdf(const QString& source, const QString& path) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) return false;
    // The exit status is not checked; success is judged by whether the output file exists.
    QProcess::execute(
        qpdf, {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
               QStringLiteral("256"), QStringLiteral("--"), source, path});
    return QFile::exists(path);
}

namespace {

// A pdfmark string: UTF-16 with its byte-order mark, in hex, so any title
// goes through whole.
QByteArray PdfMarkString(const QString& text) {
    // FE FF is the big-endian byte-order mark; "A" becomes <FEFF0041>.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        // Each UTF-16 unit goes high byte first; a character outside the basic plane passes as its
        // two surrogate units.
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex() + '>';
}

}  // namespace

bool WriteOutlinedPdf(const QString& source, const QString& path, const QList<OutlineMark>& outline,
                      const QString& title) {
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty()) return false;
    QByteArray marks;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        // /Count gives the number of children, the entries right after it
        // one level further in.
        int children = 0;
        // Only direct children count: for levels 1, 2, 3, 2, 1 the first entry has 2 children, and
        // the scan stops at the next entry at the same or a shallower level.
        for (qsizetype j = i + 1; j < outline.size() && outline[j].level > outline[i].level; ++j)
            children += outline[j].level == outline[i].level + 1 ? 1 : 0;
        marks += "[/Title " + PdfMarkString(outline[i].title) + " /Page " +
                 QByteArray::number(outline[i].page) +
                 (children ? " /Count " + QByteArray::number(children) : QByteArray()) +
                 " /OUT pdfmark\n";
    }
    // After the document, whose own information would otherwise win.
    if (!title.isEmpty()) marks += "[/Title " + PdfMarkString(title) + " /DOCINFO pdfmark\n";
    const QString marksFile = path + QStringLiteral(".marks");
    QFile file(marksFile);
    // Failing to open the marks file or a short write gives false before gs runs.
    if (!file.open(QIODevice::WriteOnly) || file.write(marks) != marks.size()) return false;
    file.close();
    QProcess::execute(
        gs, {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
             QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-o"),
             path, source, marksFile});
    // The marks file is removed whatever gs did.
    QFile::remove(marksFile);
    return QFile::exists(path);
}

}  // namespace orv::test
