// SPDX-License-Identifier: GPL-3.0-or-later
// Marks on a printed page that a listener does not want: the leader dots and
// page numbers of a table of contents, figure labels made only of numbers,
// footnote numbers and numeric citation marks. Used by TidyText.
#pragma once

#include <QString>
#include <QStringView>
#include <set>
#include <vector>

#include "document/TextTidy.h"

namespace orv {

// A line made only of numbers: "1961 1950 1940 1942", "0.5", "-2 25%".
bool IsNumberLine(QStringView line);

// The body lines of one page, trimmed, an empty line between blocks; lines
// to drop are made empty. On a page of contents, leader dots and the page
// numbers after them go, and a chapter number alone on its line joins its
// title; elsewhere, a block made only of number lines (a figure's labels)
// goes. A footnote number glued to a word goes where its footnote starts a
// line further down the page. Returns whether the page is one of contents
// (or an index), whose lines each stand alone.
bool TidyPageMarks(std::vector<QString>& lines, TidyReport& report);

// The numbers of a reference list's entries: lines that start "[12] ".
void CollectReferenceNumbers(const QString& line, std::set<int>& numbers);

// The text without its numeric citation marks ("[12]", "[3, 7]", "[4-6]")
// after a word or a sentence, where the numbers rise and each is an entry of
// the document's reference list, numbered from [1] with three entries at
// least; without such a list, nothing is taken out
// ("[1,64]" may be a range, "x[3]" and "f (a, [1, 2])" code).
// Positions in the text, when given, move with what is taken out.
QString WithoutCitationMarks(const QString& text, const std::set<int>& references,
                             TidyReport& report, QList<qsizetype>* positions = nullptr);

}  // namespace orv
