// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "speech/Pronunciations.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orv {

class Voice;

// What the pronunciation list's dialogs show and say.
// Translated where they are shown (context "Orvalen").
namespace pronunciationText {
inline constexpr char Title[] = QT_TRANSLATE_NOOP("Orvalen", "Pronunciations");
inline constexpr char AddTitle[] = QT_TRANSLATE_NOOP("Orvalen", "Add a Pronunciation");
inline constexpr char EditTitle[] = QT_TRANSLATE_NOOP("Orvalen", "Edit the Pronunciation");
// A row as a screen reader says it: "Hermione, said as her MY oh nee".
inline constexpr char SaidAs[] = QT_TRANSLATE_NOOP("Orvalen", "%1, said as %2");
inline constexpr char SaidAsNothing[] = QT_TRANSLATE_NOOP("Orvalen", "%1, said as nothing");
inline constexpr char Nothing[] = QT_TRANSLATE_NOOP("Orvalen", "(nothing)");
inline constexpr char MatchCase[] = QT_TRANSLATE_NOOP("Orvalen", "case as written");
inline constexpr char Regex[] = QT_TRANSLATE_NOOP("Orvalen", "regular expression");
inline constexpr char NoWords[] =
    QT_TRANSLATE_NOOP("Orvalen", "Write the words to say another way");
inline constexpr char NoSpoken[] =
    QT_TRANSLATE_NOOP("Orvalen", "Write how to say them, or tick \u201cSay nothing\u201d");
inline constexpr char BadRegex[] =
    QT_TRANSLATE_NOOP("Orvalen", "The regular expression cannot be used: %1");
inline constexpr char NotAnEntry[] =
    QT_TRANSLATE_NOOP("Orvalen", "This cannot be kept in the list: %1");
inline constexpr char NothingSelected[] =
    QT_TRANSLATE_NOOP("Orvalen", "Choose an entry of the list first");
inline constexpr char SaysNothing[] =
    QT_TRANSLATE_NOOP("Orvalen", "This entry says nothing: its words are skipped");
// The writer's own sentence, then what became of the entries.
inline constexpr char NotWritten[] =
    QT_TRANSLATE_NOOP("Orvalen", "%1. The entries are still here: OK tries again.");
inline constexpr char Kept[] = QT_TRANSLATE_NOOP("Orvalen", "The pronunciation list was kept");
inline constexpr char KeptFromNextSentence[] = QT_TRANSLATE_NOOP(
    "Orvalen", "The pronunciation list was kept; the reading uses it from the next sentence");
inline constexpr char Added[] = QT_TRANSLATE_NOOP("Orvalen", "Added: %1");
inline constexpr char Removed[] = QT_TRANSLATE_NOOP("Orvalen", "Removed: %1");
inline constexpr char Changed[] = QT_TRANSLATE_NOOP("Orvalen", "Changed: %1");
// A line of the file that was left out when the list was read.
inline constexpr char LineLeftOut[] =
    QT_TRANSLATE_NOOP("Orvalen", "Line %1 of the pronunciation list %2 was left out: %3");
inline constexpr char LinesLeftOut[] =
    QT_TRANSLATE_NOOP("Orvalen", "%1 lines of the pronunciation list %2 were left out: %3");
inline constexpr char LeftOutLine[] = QT_TRANSLATE_NOOP("Orvalen", "line %1, %2");
}  // namespace pronunciationText

// How a row of the list is said and shown.
QString PronunciationSentence(const Pronunciation& entry);
// The options of an entry in a few words, "" for none.
QString PronunciationOptions(const Pronunciation& entry);

// One entry being added or edited: the words (or /a regular expression/),
// how they are said, and whether case counts, whether they are skipped and
// whether the words are a regular expression. OK keeps the dialog open,
// saying why, while the fields make no entry.
class PronunciationEntryDialog : public QDialog {
    Q_OBJECT

public:
    explicit PronunciationEntryDialog(QWidget* parent = nullptr);

    void setEntry(const Pronunciation& entry);
    // The entry the fields make, or nothing, with why.
    std::optional<Pronunciation> entry(QString* why = nullptr) const;

    void done(int result) override;

    QLineEdit* wordsEdit() const { return words_; }
    QLineEdit* spokenEdit() const { return spoken_; }
    QCheckBox* matchCaseCheck() const { return matchCase_; }
    QCheckBox* skipCheck() const { return skip_; }
    QCheckBox* regexCheck() const { return regex_; }
    QLabel* problemLabel() const { return problem_; }

private:
    void skipToggled(bool skip);

    QLineEdit* words_;
    QLineEdit* spoken_;
    QCheckBox* matchCase_;
    QCheckBox* skip_;
    QCheckBox* regex_;
    QLabel* problem_;
};

// The listener's pronunciation list: its entries with what each says, and
// commands to add, edit, remove and hear them. OK writes the list to its
// file; a list that cannot be written is said and stays in the dialog.
// Opened with open() or show(): nothing here waits in a loop of its own.
class PronunciationsDialog : public QDialog {
    Q_OBJECT

public:
    // makeVoice gives a voice set up as the window's reading would be
    // (voice, volume, rate); it may throw Failure.
    using VoiceMaker = std::function<std::unique_ptr<Voice>()>;
    PronunciationsDialog(QString file, VoiceMaker makeVoice, QWidget* parent = nullptr);
    ~PronunciationsDialog() override;

    void setEntries(const QVector<Pronunciation>& entries);
    const QVector<Pronunciation>& entries() const { return entries_; }
    QString file() const { return file_; }

    // The buttons' commands. Add and Edit open the entry dialog; what it
    // makes comes into the list when it is accepted.
    void add();
    void editSelected();
    void removeSelected();
    // Speaks the selected entry as a reading would say it, queued: the
    // dialog stays free meanwhile.
    void saySelected();
    // Writes the list; stays open, saying why, when it cannot.
    void accept() override;
    // The dialog goes: its voice stops.
    void done(int result) override;

    // The row chosen, -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    QTableWidget* table() const { return table_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* sayButton() const { return say_; }
    QDialogButtonBox* buttons() const { return buttons_; }
    QLabel* messageLabel() const { return message_; }
    // The entry dialog while one is open, else null.
    PronunciationEntryDialog* entryDialog() const { return entryDialog_; }
    Voice* voice() const { return voice_.get(); }

signals:
    // The list was written: these are its entries now.
    void saved(const QVector<orv::Pronunciation>& entries);
    // Something to say to the listener at once (and to show in the window).
    void told(const QString& text);

private:
    // Shows the text in the dialog and says it.
    void tell(const QString& text);
    void showEntries();
    void updateButtons();
    // Opens the entry dialog for the row (-1: a new entry).
    void openEntry(int row);
    void entryAccepted(int row, const Pronunciation& entry);
    // The text a voice is given to say the entry as a reading would.
    QString sayingOf(const Pronunciation& entry) const;

    QString file_;
    VoiceMaker makeVoice_;
    QVector<Pronunciation> entries_;
    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* remove_;
    QPushButton* say_;
    QDialogButtonBox* buttons_;
    QLabel* message_;
    QPointer<PronunciationEntryDialog> entryDialog_;
    std::unique_ptr<Voice> voice_;  // says the entries; replaced by each Say it
};

}  // namespace orv
