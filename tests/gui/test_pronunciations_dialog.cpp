// SPDX-License-Identifier: GPL-3.0-or-later
// The pronunciation list's dialog, opened from the window with the
// listener's list in the test's own folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "gui/MainWindow.h"
#include "gui/PronunciationsDialog.h"
#include "gui/ReadingController.h"
#include "speech/PronunciationFiles.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeech.h"

namespace orv {
namespace {

// Each test starts the window over the fake speech engine and a fake sound output, so what is said
// and its gain can be read back.
class PronunciationsWindow : public ::testing::Test {
protected:
    // The window starts up with the list's file as given ("" for none).
    void start(const QByteArray& list) {
        // An empty list writes no file, so the window starts with no list file at all.
        if (!list.isEmpty()) write(temp.pronunciationsFile(), list);
        Platform platform = temp.platform();
        platform.audio = &audio;
        form = std::make_unique<MainWindow>(platform);
        form->startUp();
    }
    static void write(const QString& path, const QByteArray& bytes) {
        // The list's folder may not exist yet in the temporary platform, so it is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    PronunciationsDialog* open() {
        QTest::mouseClick(form->controls().pronunciationsButton, Qt::LeftButton);
        return form->pronunciationsDialog();
    }
    // Fills the entry dialog the button opened and presses its OK.
    static PronunciationEntryDialog* enter(PronunciationsDialog* dialog, QPushButton* button,
                                           const QString& words, const QString& spoken,
                                           bool skip = false) {
        // Returns null when the click opened no entry dialog, and otherwise the entry dialog even
        // if OK was refused, so a caller can check it is still open.
        QTest::mouseClick(button, Qt::LeftButton);
        PronunciationEntryDialog* entry = dialog->entryDialog();
        if (!entry) return nullptr;
        entry->wordsEdit()->setText(words);
        entry->spokenEdit()->setText(spoken);
        entry->skipCheck()->setChecked(skip);
        entry->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return entry;
    }
    static QString row(PronunciationsDialog* dialog, int row) {
        // A row is read through the accessible text of its first cell, which puts words and spoken
        // form in one sentence.
        return dialog->table()->item(row, 0)->data(Qt::AccessibleTextRole).toString();
    }
    QString status() const { return form->statusBar()->currentMessage(); }

    test::TempPlatform temp;
    test::FakeAudioOutput audio;
    std::unique_ptr<MainWindow> form;
};

TEST_F(PronunciationsWindow, TheDialogAddsEditsRemovesSaysAndOkWritesTheList) {
    // The third line, counting the comment, has no "=", so only two entries are kept and the
    // status names that line.
    start("# my list\nHermione = her MY oh nee\nno equals here\nUS = United States [case]\n");
    // The broken line is said once and kept out.
    EXPECT_TRUE(status().startsWith(QStringLiteral("Line 3 of the pronunciation list")))
        << status().toStdString();
    ASSERT_TRUE(form->pronunciations());
    EXPECT_EQ(form->pronunciations()->entries().size(), 2);
    // Cleared so the next check can show that opening the dialog does not report the broken line
    // again.
    form->statusBar()->clearMessage();

    PronunciationsDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(status().isEmpty()) << status().toStdString();
    ASSERT_EQ(dialog->table()->rowCount(), 2);
    EXPECT_EQ(row(dialog, 0), QStringLiteral("Hermione, said as her MY oh nee"));
    EXPECT_EQ(row(dialog, 1), QStringLiteral("US, said as United States, case as written"));

    // Say it speaks how the entry is said, with the window's volume.
    form->controls().volumeSlider->setValue(30);
    dialog->selectRow(0);
    dialog->sayButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return temp.speech.charactersGiven() > 0; }, 5000));
    EXPECT_EQ(temp.speech.spoken.value(0), QStringLiteral("her MY oh nee"));
    ASSERT_TRUE(audio.last());
    EXPECT_DOUBLE_EQ(audio.last()->gain, 0.3);

    // An expression that cannot be used keeps the entry dialog open, saying why.
    PronunciationEntryDialog* entry =
        enter(dialog, dialog->addButton(), QStringLiteral("/(open/"), QStringLiteral("x"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->problemLabel()->text().contains(QStringLiteral("regular expression")));
    entry->reject();
    EXPECT_EQ(dialog->table()->rowCount(), 2);

    // A skip entry with no spoken form is added at the end and becomes the selected row.
    ASSERT_TRUE(enter(dialog, dialog->addButton(), QStringLiteral("ibid."), QString(), true));
    ASSERT_EQ(dialog->table()->rowCount(), 3);
    EXPECT_EQ(row(dialog, 2), QStringLiteral("ibid., said as nothing"));
    EXPECT_EQ(dialog->selectedRow(), 2);

    dialog->selectRow(0);
    entry = enter(dialog, dialog->editButton(), QStringLiteral("Hermione"),
                  QStringLiteral("her my oh knee"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(row(dialog, 0), QStringLiteral("Hermione, said as her my oh knee"));

    dialog->selectRow(1);
    // Removing the US row moves ibid. up to row 1.
    dialog->removeButton()->click();
    ASSERT_EQ(dialog->table()->rowCount(), 2);
    EXPECT_EQ(row(dialog, 1), QStringLiteral("ibid., said as nothing"));

    dialog->buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    QVector<PronunciationProblem> problems;
    QString error;
    const PronunciationList written =
        ReadPronunciationFile(temp.pronunciationsFile(), &problems, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The broken line stays in the file for the listener to mend.
    EXPECT_EQ(problems.size(), 1);
    ASSERT_EQ(written.entries().size(), 2);
    EXPECT_EQ(written.entries()[0].spoken, QStringLiteral("her my oh knee"));
    EXPECT_TRUE(written.entries()[1].skip);
    // The reading takes the kept list.
    ASSERT_TRUE(form->pronunciations());
    // Hermione takes the edited form and ibid. is removed, leaving two spaces; US stays as written
    // because its entry was removed.
    EXPECT_EQ(form->pronunciations()->apply(QStringLiteral("Hermione ibid. US")).text(),
              QStringLiteral("her my oh knee  US"));
    // The reading uses the very list the window holds, compared as pointers.
    EXPECT_EQ(form->reading().pronunciations(), form->pronunciations());

    // A voice of another language brings that language's list, after the
    // listener's own.
    write(QFileInfo(temp.pronunciationsFile())
              .dir()
              .filePath(QStringLiteral("pronunciations-de.txt")),
          "Hermione = Hermine\nStr. = Strasse\n");
    // Choosing the voice at index 2 brings in the second list; the listener's Hermione still wins
    // over the language list's entry, while Str. comes from the language list.
    form->controls().voiceList->setCurrentIndex(2);
    EXPECT_EQ(form->reading().pronunciations()->apply(QStringLiteral("Hermione Str.")).text(),
              QStringLiteral("her my oh knee Strasse"));
}

TEST_F(PronunciationsWindow, AListThatCannotBeWrittenIsSaidAndStaysInTheDialog) {
    // A file where the list's folder should be: nothing can be written there.
    write(QFileInfo(temp.pronunciationsFile()).absolutePath(), "in the way");
    start(QByteArray());
    PronunciationsDialog* dialog = open();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(enter(dialog, dialog->addButton(), QStringLiteral("Dr"), QStringLiteral("Doctor")));
    dialog->buttons()->button(QDialogButtonBox::Ok)->click();
    // OK is refused: the dialog stays open with its row, its message says the list cannot be
    // written, the status bar shows the same text, and the window still has no list.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->table()->rowCount(), 1);
    EXPECT_TRUE(dialog->messageLabel()->text().contains(QStringLiteral("cannot be written")));
    EXPECT_EQ(status(), dialog->messageLabel()->text());
    EXPECT_FALSE(form->pronunciations());
}

TEST_F(PronunciationsWindow, KeysEditAndRemoveAndNoTwoControlsShareAMnemonic) {
    start("Dr = Doctor\nSt = Saint\n");
    form->show();
    PronunciationsDialog* dialog = open();
    ASSERT_TRUE(dialog);
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->table()->setFocus();
    // Delete removes the current row, here the first, leaving St; F2 then opens the entry dialog
    // on St.
    QTest::keyClick(dialog->table(), Qt::Key_Delete);
    ASSERT_EQ(dialog->table()->rowCount(), 1);
    EXPECT_EQ(row(dialog, 0), QStringLiteral("St, said as Saint"));
    QTest::keyClick(dialog->table(), Qt::Key_F2);
    ASSERT_TRUE(dialog->entryDialog());
    EXPECT_EQ(dialog->entryDialog()->wordsEdit()->text(), QStringLiteral("St"));

    for (QDialog* box : std::initializer_list<QDialog*>{dialog, dialog->entryDialog()}) {
        QSet<QChar> letters;
        // Takes the letter after the first "&", in lower case, and fails if another control of the
        // same dialog already uses it.
        const auto mnemonic = [&](const QString& caption, const QString& name) {
            const qsizetype at = caption.indexOf(u'&');
            if (at < 0) return;
            EXPECT_FALSE(letters.contains(caption.at(at + 1).toLower())) << name.toStdString();
            letters.insert(caption.at(at + 1).toLower());
        };
        for (QWidget* w : box->findChildren<QWidget*>()) {
            // The entry dialog's controls are its own.
            if (w->window() != box) continue;
            const bool button = qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w);
            if (button) mnemonic(static_cast<QAbstractButton*>(w)->text(), w->objectName());
            if (auto* label = qobject_cast<QLabel*>(w)) mnemonic(label->text(), w->objectName());
            // Buttons, check boxes, line edits and the table must each have an object name and an
            // accessible description.
            if (button || qobject_cast<QLineEdit*>(w) || qobject_cast<QTableWidget*>(w)) {
                EXPECT_FALSE(w->objectName().isEmpty());
                EXPECT_FALSE(w->accessibleDescription().isEmpty()) << w->objectName().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace orv
