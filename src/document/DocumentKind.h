// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

// The kinds of document the program reads: PDFs through pdftotext, plain
// text as it stands, and the rest through pandoc.
enum class DocumentKind { Pdf, Epub, Docx, Odt, Html, Markdown, Rtf, Text, Unknown };

// What a document is, by its content first and its name second:
// - "%PDF-" within its first kilobyte (where PDF readers look for it): Pdf;
// - a ZIP archive, by the members its central directory names (the archive
//   is never unpacked; only the first bytes of its mimetype are): a
//   "mimetype" member holding application/epub+zip is an EPUB (so is one
//   with META-INF/container.xml and no mimetype to say otherwise, and one
//   whose mimetype and container lie one folder down), one holding
//   application/vnd.oasis.opendocument.text an ODT, a member
//   word/document.xml a DOCX; any other archive, and one whose directory
//   is damaged, is Unknown;
// - "{\rtf" at the start: Rtf;
// - "<!DOCTYPE html" or "<html" (any case) after a byte-order mark, white
//   space, an XML declaration and comments: Html;
// - by name: .html and .htm are Html, .md and .markdown Markdown, as long as
//   the content is text; .txt is Text whatever it holds;
// - any other text (valid UTF-8 without NUL bytes, or UTF-16 with its
//   byte-order mark; an empty file too): Text;
// - everything else, and anything that is not a regular file (a folder, a
//   pipe, a device: never opened), or cannot be read: Unknown.
// Reads at most a few kilobytes from the start of the file, and the whole
// of a ZIP's central directory.
DocumentKind KindOfDocument(const QString& path);

// The kind a document is read as: its KindOfDocument, except that a file
// named ".pdf" that is no EPUB, DOCX, ODT, HTML, Markdown or RTF by its
// content is read as a PDF, so that pdftotext says what is wrong with it.
DocumentKind KindToReadAs(const QString& path);

// The kind's name for messages: "PDF", "EPUB", "DOCX", "ODT", "HTML",
// "Markdown", "RTF", "text", "unknown".
QString DocumentKindName(DocumentKind kind);

// True for an Office document locked with a password: such a file is no
// ZIP but an OLE compound file holding an "EncryptedPackage" stream (looked
// for in its first 64 KiB, where the directory of a document's streams
// stands).
bool IsLockedOfficeDocument(const QString& path);

}  // namespace orv
