// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/Failure.h"
#include "document/Chapters.h"
#include "document/CoverImage.h"
#include "document/DocumentKind.h"
#include "document/PandocText.h"

namespace orv {

// A document as it is read: what BookLoader made of its file.
struct Book {
    QString path;  // as given to start()
    DocumentKind kind = DocumentKind::Unknown;
    // What is read: tidied when tidying applies; a PDF's pages end in \f
    // when it is not tidied. "" for a document that holds no text.
    QString text;
    QList<qsizetype> pageStarts;  // where each page starts in text (a PDF); else empty
    int pages = 0;                // as pdfinfo counted them; 0 when not counted or not paged
    QString title, author;        // the title from the file name where the document names none
    // Placed in text: a PDF's from its outline, the other kinds' from their
    // headings of level 1 and 2 (page 0); none for text, or when chapters
    // were not asked for.
    QVector<Chapter> chapters;
    bool tidied = false;  // tidying was asked for and applies to this kind
    // A PDF's outline as pdftohtml gave it (entries without a page or past
    // the end too); nothing when it was not read or could not be.
    std::optional<QVector<OutlineEntry>> outline;
    // Why a PDF's outline could not be read ("pdftohtml took longer than
    // 30 s and was stopped", "pdftohtml is missing from ..."); "" when it
    // was, or was not to be read.
    QString outlineProblem;
    // What the user should know besides, a sentence each: pdfinfo failed
    // (the title comes from the file name), the outline failed (why).
    QStringList notes;
    // The document's own cover picture, when it was asked for and it has
    // one: an EPUB's cover image, a PDF's first page, the picture a DOCX or
    // ODT file holds as its cover. Empty otherwise.
    CoverImage cover;
    // Why the document's cover could not be had ("pdftoppm failed ...",
    // "the cover image ... is not a picture"); "" when it was, or when the
    // document has none.
    QString coverProblem;
    // A statement that failed on the way without failing the book (a
    // folder that would not go); its description is among the notes too.
    std::optional<StepFailure> unexpected;
};

// Where the notes of a document are read: not at all, at the end of their
// chapter, or where they are referred to (a note no reference is found for,
// where it stands).
enum class NotesChoice { Skip, ChapterEnd, InPlace };

// How a book is to be loaded.
struct LoadOptions {
    bool tidy = false;     // the user's choice; the loader decides whether it applies
    bool chapters = true;  // read the outline / headings
    // Read the text. Without it a PDF gives its outline alone (no text,
    // pages or chapters placed, and pdftotext need not be there); the
    // other kinds are read whole all the same, their headings being in it.
    bool text = true;
    bool cover = false;  // find the document's cover picture too
    NotesChoice notes = NotesChoice::ChapterEnd;
    int processes = 0;           // pdftotext or pandoc processes at once; one per core when 0
    double toolTimeScale = 1.0;  // multiplies poppler's limits (ToolLimits.h)
    int pandocLimitMs = kPandocTimeLimitMs;
    int pandocLimitMb = kPandocMemoryLimitMb;
};

// Why a book could not be loaded.
struct BookFailure {
    // Why the document could not be read ("the document ... is protected
    // by a password"): worded to follow other words, as Failure::fromProblem
    // takes it. "" when stopped.
    QString problem;
    bool stopped = false;  // stop() or a stop signal: nothing to say
    // A statement that failed unexpectedly on the way (no temporary
    // folder), which the window shows as its error box.
    std::optional<StepFailure> unexpected;
};

// Whether tidying applies to a kind: only paged documents have running
// heads and page numbers to take out.
bool TidyingApplies(DocumentKind kind);

// The notes choice as it is stored ("skip", "chapter end", "in place"), and
// back: what is not one of them is the chapter's end.
QString NotesSetting(NotesChoice choice);
NotesChoice NotesChoiceFromSetting(const QString& value);

}  // namespace orv
