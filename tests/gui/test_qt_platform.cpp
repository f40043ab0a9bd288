// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "gui/QtPlatform.h"
#include "support/Printing.h"

namespace orv {
namespace {

// Checks that QtDialogs::QtFilter turns bar-separated description and pattern pairs into Qt's
// double-semicolon filter list, and that LineBreaks turns carriage returns into newlines.
TEST(QtDialogsTest, FiltersAndLineBreaksBecomeQtsOwn) {
    EXPECT_EQ(QtDialogs::QtFilter(QStringLiteral("PDF Documents (*.pdf)|*.pdf")),
              QStringLiteral("PDF Documents (*.pdf)"));
    EXPECT_EQ(QtDialogs::QtFilter(QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|")),
              QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    // A description with no parenthesised patterns gets them appended, with the semicolons turned
    // into spaces.
    EXPECT_EQ(QtDialogs::QtFilter(QStringLiteral("Pictures|*.png;*.jpg")),
              QStringLiteral("Pictures (*.png *.jpg)"));
    // A carriage return followed by a newline becomes one newline, and each lone carriage return
    // becomes one too.
    EXPECT_EQ(QtDialogs::LineBreaks(QStringLiteral("a\r\nb\r\rc")), QStringLiteral("a\nb\n\nc"));
}

}  // namespace
}  // namespace orv
