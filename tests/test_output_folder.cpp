#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/Form1.h"
#include "support/Fakes.h"

namespace orv {
namespace {

class OutputFolderTest : public ::testing::Test {
protected:
    OutputFolderTest() : form(temp.platform()) { form.Text3->setText(QStringLiteral("/srv/old/")); }
    test::TempPlatform temp;
    Form1 form;
};

TEST_F(OutputFolderTest, CancelLeavesTheFolderAndTheSettingAlone) {
    form.PushButton9_Click();
    EXPECT_EQ(temp.dialogs.folderTitles, QStringList{QStringLiteral("Please select folder:")});
    EXPECT_EQ(form.Text3->text(), QStringLiteral("/srv/old/"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/srv/old/"));
}

TEST_F(OutputFolderTest, ChosenFolderGainsOneTrailingSeparatorAndIsStored) {
    temp.dialogs.folderAnswers = {QStringLiteral("/home/reader/Audio Books")};
    form.PushButton9_Click();
    EXPECT_EQ(form.Text3->text(), QStringLiteral("/home/reader/Audio Books/"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/home/reader/Audio Books/"));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
}

TEST_F(OutputFolderTest, RootStaysASingleSeparator) {
    temp.dialogs.folderAnswers = {QStringLiteral("/")};
    form.PushButton9_Click();
    EXPECT_EQ(form.Text3->text(), QStringLiteral("/"));
}

TEST_F(OutputFolderTest, TypingStoresEachIntermediateValue) {
    form.Text3->clear();
    form.Text3->insert(QStringLiteral("/t"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/t"));
    form.Text3->insert(QStringLiteral("m"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/tm"));
}

}  // namespace
}  // namespace orv
