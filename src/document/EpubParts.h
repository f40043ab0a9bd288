// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace orv {

class ZipReader;

// What pandoc is given of an EPUB: its package's title, authors and
// language, and the documents its spine names, in order, each once (found
// through META-INF/container.xml, also where the whole book lies one folder
// down, or as the archive's only .opf member; manifest links with
// "#fragments" name their document; links to documents it does not hold
// are left out).
struct EpubBook {
    QStringList titles;
    QStringList creators;
    QString language;
    QStringList members;      // the spine's documents, as the archive names them
    QList<QByteArray> pages;  // their content, declared entities expanded, notes marked
};

// The book of the EPUB at `path`; nothing, with the problem given (worded
// as PrepareForPandoc words it), when it is damaged, names no document or
// unpacks to more than kMostMendedBytes.
std::optional<EpubBook> ReadEpubBook(const QString& path, QString& problem);

// The member of an opened EPUB that is its package document, found as
// ReadEpubBook finds it; -1 when there is none.
qint64 FindEpubPackage(const ZipReader& zip);
// The member a link (an href) in a member of the folder `base` names:
// without its fragment, percent escapes decoded, "." and ".." walked.
QString ResolveEpubLink(const QString& base, const QString& href);

// Writes an EPUB of its own (a package at the top, the pages where they
// lay) holding `count` of the book's pages from `first`, with the book's
// title, authors and language; false, with the problem given, when it
// cannot. `path` is the document's, for the problem.
bool WriteEpubPart(const EpubBook& book, int first, int count, const QString& file,
                   const QString& path, QString& problem);

// The book's pages in parts for pandoc runs beside each other, as (first,
// count): a short first part, so that the book's start comes at once, then
// parts of about a quarter of each process's share.
QList<std::pair<int, int>> PlanEpubParts(const EpubBook& book, int processes);

}  // namespace orv
