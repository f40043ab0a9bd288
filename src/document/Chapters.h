// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/ProcessRunner.h"

namespace orv {

// One entry of a PDF's outline (its bookmarks).
struct OutlineEntry {
    int level = 1;  // 1 for the top level
    int page = 0;   // counted from 1; 0 when the entry points nowhere
    QString title;
};

// The outline that `pdftohtml -xml` printed: <outline> lists of <item
// page="N">title</item>, a nested <outline> after an item holding its
// children. Entities are decoded, markup inside a title is dropped and its
// white space collapsed; entries without a title are left out. Anything
// that is not an outline is passed over, so a damaged document gives what
// could be read.
QVector<OutlineEntry> ParsePdfOutline(const QByteArray& pdftohtmlXml);

// <folder>/pdftohtml -xml -i -q -f 1 -l 1 <pdf> -stdout: the whole outline
// and the first page only. A relative PDF path that starts with a dash is
// given as "./-...".
QStringList PdfOutlineArguments(const QString& programFolder, const QString& pdfPath);
// True when the program folder's pdftohtml can be run; without it a PDF
// has no chapters.
bool CanReadPdfOutline(const QString& programFolder);
// "pdftohtml is missing from <folder>" when it cannot be run; "" when it can.
QString PdfOutlineToolProblem(const QString& programFolder);

// The outline from a run of those arguments (within PdfOutlineLimitMs()):
// empty for a document without one, nothing when the run failed (a
// password, a damaged file, a crash, its time ran out) or was stopped.
std::optional<QVector<OutlineEntry>> OutlineFromRun(const ToolRun& run);
// Why such a run gave no outline ("pdftohtml was ended by signal 11"); ""
// when it gave one.
QString OutlineProblem(const QString& pdfPath, const ToolRun& run, double timeScale = 1.0);

// A chapter of a document: where it starts in the text.
struct Chapter {
    int level = 1;
    int page = 0;
    QString title;
    qsizetype position = 0;  // in the text the chapters were placed in
};

// The chapters of a text that pdftotext wrote (a form feed after every
// page), from the outline's entries: each starts at the first line of its
// page (after the entry before it, on the same page) that reads as its
// title (case, spaces and the chapter's number aside), else at the first
// that opens with the title as the outline writes it (a heading run into
// its paragraph), else at its page's start. Entries without a page, or with
// one past the text's end, are left out; the order is the outline's.
QVector<Chapter> PlaceChapters(const QVector<OutlineEntry>& outline, const QString& text);
// The same for any text whose pages start at the positions given (the tidy
// text, with the page starts TidyText gave).
QVector<Chapter> PlaceChapters(const QVector<OutlineEntry>& outline, const QString& text,
                               const QList<qsizetype>& pageStarts);

// A document as it is read: its text, tidied or as pdftotext wrote it,
// where each of its pages starts in that text, and its chapters placed in it.
struct BookText {
    QString text;
    QList<qsizetype> pageStarts;
    QVector<Chapter> chapters;
};
// Tidied, the footnotes at the pages' feet go as `notes` says (TidyNotes),
// the outline's pages starting the chapters; they stay where they are
// without it.
BookText MakeBookText(const QString& pdftotextOutput, const QVector<OutlineEntry>& outline,
                      bool tidy);
enum class NotesChoice;
BookText MakeBookText(const QString& pdftotextOutput, const QVector<OutlineEntry>& outline,
                      bool tidy, NotesChoice notes);

// The top-level chapter (or the chapter of any level when topLevelOnly is
// false) that holds the text position: the index of the last chapter that
// starts at or before it, -1 before the first.
int ChapterAt(const QVector<Chapter>& chapters, qsizetype position, bool topLevelOnly = false);

}  // namespace orv
