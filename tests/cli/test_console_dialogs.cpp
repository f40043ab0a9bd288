// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/ConsoleDialogs.h"
#include "support/Printing.h"

namespace orv {
namespace {

// A report with a line break and a later double carriage return keeps its first line, puts the
// second line in parentheses after it and drops the rest; text without breaks passes unchanged.
TEST(ConsoleDialogsTest, ErrorReportBecomesOneLine) {
    EXPECT_EQ(
        ConsoleDialogs::OneLine(QStringLiteral(
            "File not found\r\nin Orvalen11/7/2013.Read.GetPDFText at line 104\r\rPlease email")),
        QStringLiteral("File not found (in Orvalen11/7/2013.Read.GetPDFText at line 104)"));
    EXPECT_EQ(ConsoleDialogs::OneLine(QStringLiteral("Done.")), QStringLiteral("Done."));
}

}  // namespace
}  // namespace orv
