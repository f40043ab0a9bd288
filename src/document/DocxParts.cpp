// SPDX-License-Identifier: GPL-3.0-or-later
// A DOCX cut into parts for pandoc, between the elements of its body.

#include "document/DocxParts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "document/PandocInput.h"
#include "document/ZipReader.h"
#include "document/ZipWriter.h"

namespace orv {

namespace {

const QString kDocument = QStringLiteral("word/document.xml");

// A first part of about this much of document.xml, so that pandoc gives it
// at once; then parts of about kPartChars, which pandoc reads within a
// hundred megabytes or so (a run's memory grows with its part).
constexpr qsizetype kFirstPartChars = 32 * 1024;
constexpr qsizetype kPartChars = 256 * 1024;

// Where the body's own elements start in document.xml, whether each is a
// heading, and where the body ends.
struct Cuts {
    QList<qsizetype> starts;
    QStringList names;  // as written, to check each start against the text
    QList<bool> heading;
    qsizetype end = -1;  // of the body's content, before </w:body>
};

bool IsHeadingStyle(QStringView style) {
    static const QRegularExpression heading(QStringLiteral("^heading ?[12]$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return heading.match(style).hasMatch();
}

// The value of an element's w:val.
QStringView ValueOf(const QXmlStreamReader& xml) {
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == u"val") return attribute.value();
    }
    return {};
}

// Reads where the body's elements start: document (1), body (2), its
// elements (3), a paragraph's properties (4) and their style or outline
// level (5).
bool FindCuts(const QString& doc, Cuts& cuts) {
    QXmlStreamReader xml(doc);
    QStringList open;
    while (!xml.atEnd()) {
        const qint64 before = xml.characterOffset();
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
            if (open.size() == 1) cuts.end = before;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        open << xml.name().toString();
        if (open.size() == 3) {
            cuts.starts << before;
            cuts.names << xml.qualifiedName().toString();
            cuts.heading << false;
        } else if (open.size() == 5 && open[2] == u"p" && open[3] == u"pPr") {
            const QStringView value = ValueOf(xml);
            if ((open[4] == u"pStyle" && IsHeadingStyle(value)) ||
                (open[4] == u"outlineLvl" && (value == u"0" || value == u"1")))
                cuts.heading.last() = true;
        }
    }
    if (xml.hasError() || cuts.starts.isEmpty() || cuts.end < 0) return false;
    // Each start must be where its element's tag is, or the offsets are
    // not the text's.
    for (qsizetype i = 0; i < cuts.starts.size(); ++i) {
        if (!QStringView(doc).mid(cuts.starts[i]).startsWith(u'<' + cuts.names[i])) return false;
    }
    return QStringView(doc).mid(cuts.end).startsWith(u"</");
}

}  // namespace

std::optional<DocxBook> ReadDocxBook(const QString& path) {
    const ZipReader zip(path);
    const qint64 index = zip.isOpen() ? zip.find(kDocument) : -1;
    if (index < 0) return std::nullopt;
    const std::optional<QByteArray> bytes = zip.read(index, kMostMendedBytes);
    if (!bytes) return std::nullopt;
    const QString doc = QString::fromUtf8(*bytes);
    Cuts cuts;
    if (!FindCuts(doc, cuts)) return std::nullopt;
    // The section properties at the body's end stay with every part.
    qsizetype tail = cuts.end;
    if (cuts.names.last().endsWith(QLatin1String("sectPr"))) {
        tail = cuts.starts.takeLast();
        cuts.heading.removeLast();
    }
    if (!cuts.heading.mid(1).contains(true)) return std::nullopt;
    DocxBook book;
    book.head = doc.left(cuts.starts.first());
    for (qsizetype i = 0; i < cuts.starts.size(); ++i) {
        const qsizetype next = i + 1 < cuts.starts.size() ? cuts.starts[i + 1] : tail;
        book.blocks << doc.mid(cuts.starts[i], next - cuts.starts[i]);
    }
    book.heading = cuts.heading;
    book.tail = doc.mid(tail);
    return book;
}

QList<std::pair<int, int>> PlanDocxParts(const DocxBook& book) {
    QList<std::pair<int, int>> parts;
    const int blocks = int(book.blocks.size());
    int first = 0;
    qsizetype size = 0;
    for (int i = 0; i < blocks; ++i) {
        const qsizetype target = parts.isEmpty() ? kFirstPartChars : kPartChars;
        if (i > first && book.heading[i] && size >= target) {
            parts.append({first, i - first});
            first = i;
            size = 0;
        }
        size += book.blocks[i].size();
    }
    parts.append({first, blocks - first});
    return parts;
}

bool WriteDocxPart(const DocxBook& book, int first, int count, const QString& path,
                   const QString& file, QString& problem) {
    const ZipReader from(path);
    ZipWriter writer(file);
    bool written = from.isOpen();
    QString why = from.errorString();
    for (qint64 i = 0; written && i < from.count(); ++i) {
        if (from.name(i) != kDocument) {
            written = writer.copy(from, i);
            continue;
        }
        QString doc = book.head;
        for (int block = first; block < first + count; ++block) doc += book.blocks[block];
        written = writer.add(kDocument, (doc + book.tail).toUtf8());
    }
    written = written && writer.close();
    if (!written) {
        problem = QCoreApplication::translate(
                      "Orvalen", "the document %1 could not be prepared for reading (%2)")
                      .arg(path, why.isEmpty() ? writer.errorString() : why);
    }
    return written;
}

}  // namespace orv
