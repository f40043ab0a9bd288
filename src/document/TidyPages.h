// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What tidying a document's text is built of: its pages and lines, and the
// body that is left of them once running heads and page numbers are taken
// out. For TextTidy.cpp and TidyPages.cpp only.

#include <QChar>
#include <QString>
#include <vector>

#include "document/TextTidy.h"

namespace orv {

inline constexpr char16_t kSoftHyphen = u'\u00AD';
inline constexpr char16_t kHyphen = u'\u2010';

inline bool IsHyphen(QChar c) {
    return c == u'-' || c == kHyphen;
}

inline bool IsOtherWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark();
}

// Letters, digits and combining marks; the words of a book are scanned with
// it, so plain ASCII takes a short way.
inline bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return (u >= u'0' && u <= u'9') || ((u | 0x20) >= u'a' && (u | 0x20) <= u'z');
    return IsOtherWordChar(c);
}

// Lower case, with both hyphens as one.
inline char16_t Folded(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 0x20) : u;
    return u == kHyphen ? u'-' : c.toLower().unicode();
}

// One line of a page, trimmed. A soft hyphen at its end marks a word broken
// by the typesetter; it and soft hyphens inside words go.
struct PageLine {
    QString text;
    bool softBreak = false;
    QString key;  // HeadKey, for the lines at either end of a page
};

using Page = std::vector<PageLine>;

// The pages of the text, their lines trimmed. The lines share the text's
// memory, so it must outlive them.
std::vector<Page> SplitPages(const QString& text);

// Ligatures as their letters. Poppler passes on what the document's fonts
// map their glyphs to, and many map a ligature to one character, which the
// speech engine cannot read. Fonts that also carry "fi" and "fl" at U+F001
// and U+F002 (the Liberation and Times families) often get those back.
QString WithoutLigatures(const QString& text);

// What stands between a body line and the one before it.
enum class Boundary { SameBlock, NewBlock, NewPage };

struct BodyLine {
    QString text;
    Boundary before = Boundary::SameBlock;
    int block = 0;
    bool softBreak = false;
    bool alone = false;  // a line of a list that is read line by line (contents, an index)
    int page = 0;
    // It opens with a footnote's mark that a line above it on its page
    // refers to ("1 A mesh is ..." below "the mesh1 is").
    bool noteMark = false;
};

// The mark a footnote's line opens with ("1", "*", "\u2020", "\u00b9"),
// followed by its text; "" when it opens with none.
QString FootnoteMark(const QString& line);

// The body of the document: every line that is not a running head or a page
// number, in order.
std::vector<BodyLine> BodyLines(std::vector<Page> pages, TidyReport& report);

}  // namespace orv
