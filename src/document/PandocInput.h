// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "document/DocumentKind.h"

namespace orv {

// The most of an archive's members (an EPUB's chapters together, an ODT's
// content), or of a page, that is mended before pandoc reads it: far more
// than any real book's text, far less than a ZIP bomb unpacks to.
inline constexpr qint64 kMostMendedBytes = 256 * 1024 * 1024;

// The most an EPUB chapter's or a page's declared entities may add to it.
inline constexpr qsizetype kMostEntityGrowth = 16 * 1024 * 1024;

// What pandoc is to read for a document.
struct PandocInput {
    QString path;     // the document itself, or a mended copy of it
    QString problem;  // why the document cannot be given to pandoc; "" when it can
};

// Mends, into `folder` (a private folder of the caller's), what pandoc 2.17
// would misread in a document of the given kind, and says which file pandoc
// is to read:
// - an EPUB is rebuilt from its package document, found through
//   META-INF/container.xml (also where the whole book lies one folder down)
//   or, without one, as the archive's only .opf member: its title and
//   authors, and the documents its spine names, in order, each once
//   (manifest links with "#fragments" name their document; links to
//   documents it does not hold are left out);
// - an ODT's headings that stand inside lists (numbered headings) are taken
//   out of their lists, so that they stay headings;
// - an HTML page that has a <main> or <article> loses its navigation: its
//   <nav> elements and those whose role is navigation, and the <header> and
//   <footer> elements that are not inside the main text (a header that holds
//   a main or article stays);
// - an HTML page's or an EPUB chapter's internal DTD subset is taken out
//   and the general entities it declares are put in their place (within a
//   limit: entities that expand beyond it refuse the document);
// - an HTML page's notes are marked (MarkNotes), as ReadEpubBook marks an
//   EPUB's;
// - an RTF \bin that claims more bytes than the file holds is taken as
//   ending with the last byte that is not text.
// A document that needs no mending is read as it is.
PandocInput PrepareForPandoc(const QString& path, DocumentKind kind, const QString& folder);

// A page (HTML or XHTML) with its internal DTD subset taken out and the
// general entities it declares expanded; the same bytes when it has none;
// nothing when the entities expand past kMostEntityGrowth.
std::optional<QByteArray> ExpandInternalSubset(const QByteArray& page);

// The classes MarkNotes gives a page's notes, which pandoc keeps on
// divisions and spans: a note's division, with the second class too when a
// reference to it was found, and the span beside each reference holding the
// note's text.
inline constexpr char kNoteClass[] = "orvalen-note";
inline constexpr char kReferencedNoteClass[] = "orvalen-note-referenced";
inline constexpr char kNoteTextClass[] = "orvalen-note-text";
// The heading of a list of notes, with kReferencedNoteClass too when every
// note of the list was referred to.
inline constexpr char kNotesHeadingClass[] = "orvalen-notes-heading";

// Marks the notes of a document's pages (an EPUB's spine, or one HTML page),
// which pandoc would read as ordinary text. A note is an element marked as
// one (epub:type footnote, endnote or rearnote; role doc-footnote,
// doc-endnote or doc-rearnote), an aside a note reference leads to, or an
// item, paragraph or division a reference leads to inside a list of notes
// (epub:type footnotes, endnotes or rearnotes; role doc-endnotes; class
// footnotes). Each is
// put in a division of kNoteClass, and its links back to its references go;
// each reference (a link whose epub:type is noteref, role doc-noteref, class
// noteref or footnote-ref) is followed by a span of kNoteTextClass holding
// its note's text, inline markup kept. An element whose end cannot be told
// for sure (an HTML page may leave ends implied) is left as it is. The
// headings of a list of notes are put in a division of kNotesHeadingClass.
// `members` name the pages, for the links between them (ResolveEpubLink).
void MarkNotes(QList<QByteArray>& pages, const QStringList& members);

// "the document <path> is damaged or is not <kind> document Orvalen can
// read (<why>)", kind being "an EPUB", "an ODT", ...
QString DamagedDocument(const QString& path, const QString& kind, const QString& why);

}  // namespace orv
