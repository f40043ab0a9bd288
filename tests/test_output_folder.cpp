/*
 * Checks the main window's output folder against a fake platform. Each test starts with the edit
 * holding "/srv/old/", then either runs chooseOutputFolder with queued folder dialog answers or
 * types into the edit. It then compares the edit's text with the value stored under "Text3".
 * Setting the edit's text is enough to store it, as the fixture's own setText shows.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "gui/MainWindow.h"
#include "support/Fakes.h"

namespace orv {
namespace {

class OutputFolderTest : public ::testing::Test {
protected:
    OutputFolderTest() : form(temp.platform()) { form.outputFolderEdit->setText(QStringLiteral("/srv/old/")); }
    test::TempPlatform temp;
    MainWindow form;
};

TEST_F(OutputFolderTest, CancelLeavesTheFolderAndTheSettingAlone) {
    form.chooseOutputFolder();
    // No answer is queued, so the dialog returns no folder; its title is still recorded.
    EXPECT_EQ(temp.dialogs.folderTitles, QStringList{QStringLiteral("Please select folder:")});
    EXPECT_EQ(form.outputFolderEdit->text(), QStringLiteral("/srv/old/"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/srv/old/"));
}

// "Audio Books" gains a single "/", giving "/home/reader/Audio Books/" both in the edit and in the
// stored value.
TEST_F(OutputFolderTest, ChosenFolderGainsOneTrailingSeparatorAndIsStored) {
    temp.dialogs.folderAnswers = {QStringLiteral("/home/reader/Audio Books")};
    form.chooseOutputFolder();
    EXPECT_EQ(form.outputFolderEdit->text(), QStringLiteral("/home/reader/Audio Books/"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/home/reader/Audio Books/"));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
}

// The root already ends in a separator, so it stays "/" and does not become "//".
TEST_F(OutputFolderTest, RootStaysASingleSeparator) {
    temp.dialogs.folderAnswers = {QStringLiteral("/")};
    form.chooseOutputFolder();
    EXPECT_EQ(form.outputFolderEdit->text(), QStringLiteral("/"));
}

// Each insert stores at once, so "/t" is stored before "m" arrives.
TEST_F(OutputFolderTest, TypingStoresEachIntermediateValue) {
    form.outputFolderEdit->clear();
    form.outputFolderEdit->insert(QStringLiteral("/t"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/t"));
    form.outputFolderEdit->insert(QStringLiteral("m"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/tm"));
}

}  // namespace
}  // namespace orv
