// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "document/Book.h"
#include "document/Chapters.h"

class QIODevice;

namespace orv {

// A document as pandoc gave it, made into what a listener hears.
struct PandocBook {
    // The text, without any markup:
    // - paragraphs, headings, code blocks, tables and lists are each a
    //   paragraph of their own, paragraphs separated by a blank line;
    // - a list has one item a line (an ordered list keeps its numbers, as
    //   "3. ", since they may be referred to; bullets are dropped);
    //   a definition list gives each term and then its definitions a line;
    // - block quotes, divisions and figures give their content as
    //   paragraphs; a line block (a poem) keeps its lines;
    // - a code block keeps its text as written;
    // - a table gives its caption first, then each row a line, its
    //   non-empty cells joined with ", ", the heading rows first;
    // - an image gives its alt text only, never its file name (alt text
    //   that is just the file name is dropped); a link gives its text; math
    //   gives its TeX source; raw HTML, LaTeX and other raw formats give
    //   nothing (so a page's scripts are never read);
    // - footnotes leave no mark where they stand: they are read at the end
    //   of their chapter (before the next heading of level 1 or 2, or at the
    //   end of the text), as a paragraph "Notes:" followed by each note a
    //   paragraph, numbered through the book ("1. ..."). So are the notes of
    //   HTML and EPUB pages that MarkNotes marked. Skipped, they are not read
    //   at all; read in place, each is read where it is referred to, as
    //   "(Note: ...)", or a marked note no reference was found for, where it
    //   stands (a note in a heading follows the heading).
    QString text;
    QString title;   // meta.title as plain text; "" when none
    QString author;  // meta.author as plain text, several joined with ", "
    // The headings of level 1 and 2 that have text, page 0, each at the
    // position its paragraph starts in the text.
    QVector<Chapter> chapters;
    // Every footnote of the book, numbered, one paragraph each, as they
    // stand at the chapters' ends in the text ("" when there are none, or
    // when they are not read at the chapters' ends): for a caller that
    // wants to show or count them on their own.
    QString footnotes;
};

// The book from pandoc's JSON (pandoc-api-version 1.x, as `pandoc -t json`
// writes it: {"pandoc-api-version": [...], "meta": {...}, "blocks": [...]}).
// Elements it does not know are passed over. Nothing, with the problem
// given, when the bytes are no such JSON.
std::optional<PandocBook> ParsePandocJson(const QByteArray& json, QString* problem = nullptr,
                                          NotesChoice notes = NotesChoice::ChapterEnd);

// The same, from a file of pandoc's JSON, which is read one block at a time:
// a long book's JSON is many times the size of its text.
std::optional<PandocBook> ReadPandocJsonFile(const QString& path, QString* problem = nullptr,
                                             NotesChoice notes = NotesChoice::ChapterEnd);

// Makes a book of one or more of pandoc's outputs read one after another,
// as the parts of one document: the text of each follows the last, the
// footnotes are numbered through them all and wait for their chapter's end
// across parts, and the title and author are the first part's. Each output
// is read one block at a time, never held whole.
class PandocParts {
public:
    explicit PandocParts(NotesChoice notes = NotesChoice::ChapterEnd);
    ~PandocParts();
    PandocParts(const PandocParts&) = delete;
    PandocParts& operator=(const PandocParts&) = delete;

    // Reads the next output; false, with the problem given, when its bytes
    // are no such JSON (what came before the fault is kept).
    bool read(QIODevice& json, QString* problem = nullptr);
    // The text and chapters so far; footnotes still waiting are not in it.
    const QString& text() const;
    const QVector<Chapter>& chapters() const;
    // The book: the footnotes still waiting are read at its end.
    PandocBook finish();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orv
