// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "document/Book.h"

namespace orv {

// What TidyText took out or mended.
struct TidyReport {
    int headerLines = 0;    // running headers and footers dropped
    int pageNumbers = 0;    // lines that were only a page number, dropped
    int joinedWords = 0;    // words broken at a line end, joined without their hyphen
    int keptHyphens = 0;    // compounds broken at (or joined over) their hyphen, kept with it
    int contentsMarks = 0;  // leader dots and page numbers of a table of contents, dropped
    int numberLines = 0;    // lines made only of numbers (a figure's labels), dropped
    int marks = 0;          // footnote numbers and citation marks, dropped
    int footnotes = 0;      // pages whose footnotes were dropped or moved
};

// Where the footnotes at the foot of a PDF's pages go: left where they are
// (in place), taken out (skipped), or read at the end of their chapter, the
// chapters starting on the pages given (counted from 1; the whole book one
// chapter without them). A page's footnotes are its last blocks, a few lines
// each, whose lines that open with a mark ("1", "*", "†") all open with
// one that a word above them on the page ends in ("mesh1", as pdftotext
// gives a superscript) and whose last lines end as sentences do; anything
// less sure stays text.
struct TidyNotes {
    NotesChoice choice = NotesChoice::InPlace;
    QList<int> chapterPages;
};

// The text of a document as pdftotext writes it (pages ended by form feeds,
// lines as on the page, blocks separated by a blank line), made for
// listening:
// - running headers and footers (lines that repeat at the top or bottom of
//   most pages, numbers in them aside) and page numbers that follow the page
//   sequence are dropped;
// - a word broken at a line end is joined again; a compound keeps its hyphen;
// - the lines of a paragraph are joined by spaces, and paragraphs are
//   separated by one blank line; page breaks go;
// - a table of contents reads as a list of titles, without leader dots and
//   page numbers; blocks made only of numbers (a figure's labels) go, and so
//   do footnote numbers glued to a word and numeric citation marks;
// - ligatures become their letters and soft hyphens go.
// Nothing else is taken out, and no word that was not broken at a line end
// is changed. Text without form feeds is one page.
// pageStarts, when given, gets where each page's text starts in the result
// (a page that left nothing: where the next one starts).
QString TidyText(const QString& pdftotextOutput, TidyReport* report = nullptr,
                 QList<qsizetype>* pageStarts = nullptr, const TidyNotes& notes = {});

}  // namespace orv
