// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/ErrorReport.h"
#include "core/Locators.h"
#include "support/Fakes.h"

namespace orv {
namespace {

// When a statement throws a Failure, Statements shows one box whose text is built from three
// parts: the description, a line giving the locator name and the line number passed to run, and a
// support request. A CRLF separates the first two parts and a double CR separates the last two.
TEST(ErrorReport, BoxJoinsDescriptionLocatorLineAndSupportRequest) {
    test::FakeDialogs dialogs;
    Statements s(dialogs, QLatin1String(locators::toggleReading));
    s.run(144, [] { throw Failure(QStringLiteral("File not found")); });
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("File not found\r\nin Orvalen.Form1.PushButton2_Click at line 144\r\r"
                             "Please email screenshot of this message to support@orvalen.org"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Application Error"));
    EXPECT_EQ(dialogs.messages[0].buttons, Dialogs::Buttons::Ok);
    EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Warning);
}

// run catches each failure, whether a Failure or a standard exception, reports it and returns, so
// the routine goes on after two failures in a row.
TEST(ErrorReport, RoutineResumesAfterTwoFailuresInARow) {
    test::FakeDialogs dialogs;
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    QStringList ran;
    s.run(100, [&] { ran << QStringLiteral("a"); });
    s.run(102, [&] { throw Failure(QStringLiteral("first")); });
    s.run(104, [&] { throw std::runtime_error("second"); });
    s.run(106, [&] { ran << QStringLiteral("d"); });
    // Only the statements that did not throw added to ran; the throwing ones were reported once
    // each and not retried.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("first\r\n")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("at line 102\r\r")));
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("second\r\n")));
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("at line 104\r\r")));
}

// A std::bad_alloc gets a plain sentence as its description instead of the exception's own what()
// text.
TEST(ErrorReport, RunningOutOfMemoryIsSaidInWordsNotByTheLibrarysTypeName) {
    test::FakeDialogs dialogs;
    Statements s(dialogs, QLatin1String(locators::ExtractPdfText));
    s.run(100, [] { throw std::bad_alloc(); });
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("There was not enough memory for this\r\n")))
        << dialogs.messages[0].text.toStdString();
}

// test reports a condition that throws and then counts it as true, so the guarded block is
// entered; a condition that returns false reports nothing.
TEST(ErrorReport, FailingConditionEntersTheGuardedBlock) {
    test::FakeDialogs dialogs;
    Statements s(dialogs, QLatin1String(locators::startUp));
    EXPECT_TRUE(s.test(110, []() -> bool { throw Failure(QStringLiteral("cannot tell")); }));
    EXPECT_FALSE(s.test(112, [] { return false; }));
    EXPECT_EQ(dialogs.errors().size(), 1);
}

// RunUnreportedHandler does not throw out of the firing statement, so the rest of that statement
// still runs. run then returns false and reports the handler's failure under the firing
// statement's locator and line.
TEST(ErrorReport, FailureInAFiredHandlerIsReportedByTheStatementThatFiredIt) {
    test::FakeDialogs dialogs;
    Statements s(dialogs, QLatin1String(locators::startUp));
    bool after = false;
    const bool completed = s.run(136, [&] {
        RunUnreportedHandler(dialogs, locators::pdfPathChanged,
                             [] { throw Failure(QStringLiteral("disk full")); });
        after = true;
    });
    EXPECT_TRUE(after);  // the firing statement itself went on
    EXPECT_FALSE(completed);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(
        QStringLiteral("disk full\r\nin Orvalen11/7/2013.Form1.Form_Load at line 136")));
}

// With no enclosing statement, RunUnreportedHandler reports the failure itself, under the
// handler's own locator.
TEST(ErrorReport, FailureInAHandlerTheUserFiredNamesTheHandler) {
    test::FakeDialogs dialogs;
    RunUnreportedHandler(dialogs, locators::volumeChanged,
                         [] { throw Failure(QStringLiteral("disk full")); });
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages[0].text.contains(QStringLiteral("in Orvalen.Form1.Slider1_Change")));
}

}  // namespace
}  // namespace orv
