// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace orv {

// A DOCX's body as pandoc is to be given it part by part: word/document.xml
// cut between the body's own elements, so that each part is a DOCX of its
// own with every other member (styles, numbering, footnotes) as it stands.
struct DocxBook {
    QString head;         // document.xml up to the body's first element
    QStringList blocks;   // the body's elements, each whole, as written
    QList<bool> heading;  // whether a block is a paragraph styled as a heading of level 1 or 2
    QString tail;         // from the body's section properties to the end
};

// The body of the DOCX at `path`; nothing when the DOCX is better read
// whole: its document.xml cannot be read (pandoc then says why), unpacks
// to more than kMostMendedBytes, or has no heading to cut before.
std::optional<DocxBook> ReadDocxBook(const QString& path);

// The body's blocks in parts for pandoc runs beside each other, as (first,
// count): a short first part, so that the book's start comes at once, then
// parts of a size that keeps each run's memory small. Parts are cut only
// before headings, so that a chapter, its lists and its notes stay in one.
QList<std::pair<int, int>> PlanDocxParts(const DocxBook& book);

// Writes a DOCX holding `count` of the book's blocks from `first`, every
// other member of the DOCX at `path` copied as it is; false, with the
// problem given, when it cannot.
bool WriteDocxPart(const DocxBook& book, int first, int count, const QString& path,
                   const QString& file, QString& problem);

}  // namespace orv
