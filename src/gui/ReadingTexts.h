// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace orv {

// The read button's captions; "&" marks the letter that presses it with Alt.
// They are translated where they are shown (context "Orvalen").
namespace readCaption {
inline constexpr char Start[] = QT_TRANSLATE_NOOP("Orvalen", "Start &Reading");
inline constexpr char Pause[] = QT_TRANSLATE_NOOP("Orvalen", "&Pause");
inline constexpr char Resume[] = QT_TRANSLATE_NOOP("Orvalen", "&Resume");
}  // namespace readCaption

// What the status bar says about a reading.
namespace readingStatus {
// Translated where they are said (context "Orvalen").
inline constexpr char Reading[] = QT_TRANSLATE_NOOP("Orvalen", "Reading\u2026");
inline constexpr char Paused[] = QT_TRANSLATE_NOOP("Orvalen", "Paused");
// A paused reading moved to another sentence: "Paused at: <its opening>".
inline constexpr char PausedAt[] = QT_TRANSLATE_NOOP("Orvalen", "Paused at: %1");
inline constexpr char Finished[] = QT_TRANSLATE_NOOP("Orvalen", "Finished reading");
// Another text, Clear Text or Escape after an edit ended a reading.
inline constexpr char Stopped[] = QT_TRANSLATE_NOOP("Orvalen", "Stopped reading");
inline constexpr char NoDocument[] = QT_TRANSLATE_NOOP(
    "Orvalen", "Choose a document first: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text");
// A jump to a chapter landed: "Chapter: <its title>".
inline constexpr char Chapter[] = QT_TRANSLATE_NOOP("Orvalen", "Chapter: %1");
inline constexpr char LastChapter[] = QT_TRANSLATE_NOOP("Orvalen", "This is the last chapter");
inline constexpr char NoChapters[] = QT_TRANSLATE_NOOP("Orvalen", "This text has no chapters");
inline constexpr char Top[] = QT_TRANSLATE_NOOP("Orvalen", "Top of the text");
// The document was opened at the place last heard in it.
inline constexpr char ContinuingAt[] = QT_TRANSLATE_NOOP("Orvalen", "Continuing at: %1");
inline constexpr char ContinuingInChapter[] =
    QT_TRANSLATE_NOOP("Orvalen", "Continuing at: %1 (%2)");
inline constexpr char PlaceNotKept[] =
    QT_TRANSLATE_NOOP("Orvalen", "The place in the document could not be kept: %1");
// The speech failed during a reading: said at once, so the silence that
// follows is never unexplained; the next click shows the error itself.
inline constexpr char SpeechFailed[] = QT_TRANSLATE_NOOP("Orvalen", "The reading stopped: %1");
}  // namespace readingStatus

}  // namespace orv
