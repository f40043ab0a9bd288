// SPDX-License-Identifier: GPL-3.0-or-later
// The pronunciation list's dialog: the entries in a table, and the entry
// dialog that adds or edits one.

#include "gui/PronunciationsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/Failure.h"
#include "speech/PronunciationFiles.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// Sets the object name, and the description as both the accessible description and the tooltip.
// The accessible name is set only when one is given, so a button or check box keeps the name its
// caption gives. Returns the widget itself, so a new widget can be made and named in one
// expression.
template <typename T>
T* Named(T* widget, const char* name, const QString& accessibleName, const QString& description) {
    widget->setObjectName(QLatin1String(name));
    if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
    widget->setAccessibleDescription(description);
    widget->setToolTip(description);
    return widget;
}

// Auto-default is off so a focused command button never takes Enter for itself: Enter stays with
// the dialog's default OK button.
QPushButton* Button(const char* name, const QString& caption, const QString& description) {
    auto* button = Named(new QPushButton(caption), name, QString(), description);
    button->setAutoDefault(false);
    return button;
}

// The standard buttons of a box with captions and names of their own, so
// their mnemonics stay apart from the dialog's.
void NameButton(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const char* name,
                const QString& caption, const QString& description) {
    // The box must have been made with this standard button, since the caption is set on what
    // button() returns.
    QPushButton* button = box->button(which);
    button->setText(caption);
    Named(button, name, QString(), description);
}

// A regular expression is shown between slashes, as its file writes it: match "(\d+) ?km\b" shows
// as "/(\d+) ?km\b/". Plain words are shown as they are.
QString WordsAsWritten(const Pronunciation& entry) {
    return entry.regex ? QLatin1Char('/') + entry.match + QLatin1Char('/') : entry.match;
}

// Compares all five fields. entry() uses it to catch an entry that would not come back the same
// after a trip through the file's line format.
bool SameEntry(const Pronunciation& a, const Pronunciation& b) {
    return a.match == b.match && a.spoken == b.spoken && a.regex == b.regex &&
           a.matchCase == b.matchCase && a.skip == b.skip;
}

}  // namespace

// Empty when neither option is set; with both it gives match case first, then regular expression,
// joined by ", ". Skip is not an option here: it shows in the said-as column and in the sentence.
QString PronunciationOptions(const Pronunciation& entry) {
    QStringList options;
    if (entry.matchCase)
        options << QCoreApplication::translate("Orvalen", pronunciationText::MatchCase);
    if (entry.regex) options << QCoreApplication::translate("Orvalen", pronunciationText::Regex);
    return options.join(QStringLiteral(", "));
}

// A skipped entry names only its words; any other entry names its words and how they are said.
// Options, when there are any, follow after a comma. The table's tooltips and accessible text use
// this, and so do the add, change and remove messages.
QString PronunciationSentence(const Pronunciation& entry) {
    QString sentence =
        entry.skip ? QCoreApplication::translate("Orvalen", pronunciationText::SaidAsNothing)
                         .arg(WordsAsWritten(entry))
                   : QCoreApplication::translate("Orvalen", pronunciationText::SaidAs)
                         .arg(WordsAsWritten(entry), entry.spoken);
    const QString options = PronunciationOptions(entry);
    if (!options.isEmpty()) sentence += QStringLiteral(", ") + options;
    return sentence;
}

// The mnemonics (W, a, c, n, g, O) stay apart because the OK and Cancel captions are set by
// NameButton.
PronunciationEntryDialog::PronunciationEntryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PronunciationEntryDialog"));
    setWindowTitle(QCoreApplication::translate("Orvalen", pronunciationText::AddTitle));
    words_ = Named(new QLineEdit, "EntryWords", tr("Words"),
                   tr("The words to say another way, or a regular expression "
                      "between slashes, such as /(\\d+) ?km\\b/"));
    spoken_ = Named(new QLineEdit, "EntrySayAs", tr("Say as"),
                    tr("How to say them; in a regular expression's entry \\1 to \\9 "
                       "stand for what its groups matched"));
    matchCase_ = Named(new QCheckBox(tr("Match &case")), "EntryMatchCase", QString(),
                       tr("Only where the words are written just so, capitals and all"));
    skip_ = Named(new QCheckBox(tr("Say &nothing (skip)")), "EntrySkip", QString(),
                  tr("The words are passed over in silence"));
    regex_ = Named(new QCheckBox(tr("Re&gular expression")), "EntryRegex", QString(),
                   tr("The words are a regular expression"));
    problem_ =
        Named(new QLabel, "EntryProblem", QString(), tr("Why the entry cannot be kept as it is"));
    problem_->setWordWrap(true);

    auto* form = new QFormLayout;
    auto* wordsLabel = new QLabel(tr("&Words:"));
    wordsLabel->setObjectName(QStringLiteral("EntryWordsLabel"));
    wordsLabel->setBuddy(words_);
    form->addRow(wordsLabel, words_);
    auto* spokenLabel = new QLabel(tr("Say &as:"));
    spokenLabel->setObjectName(QStringLiteral("EntrySayAsLabel"));
    spokenLabel->setBuddy(spoken_);
    form->addRow(spokenLabel, spoken_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("EntryButtons"));
    NameButton(buttons, QDialogButtonBox::Ok, "EntryOk", tr("&OK"), tr("Keep the entry"));
    NameButton(buttons, QDialogButtonBox::Cancel, "EntryCancel", tr("Cancel"),
               tr("Leave the list as it was (Escape)"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(skip_, &QCheckBox::toggled, this, &PronunciationEntryDialog::skipToggled);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(matchCase_);
    column->addWidget(skip_);
    column->addWidget(regex_);
    column->addWidget(problem_);
    column->addWidget(buttons);
    // Wide enough for about 32 "M" characters of the dialog's font.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 32);
}

// toggled fires only when the check state changes, so skipToggled is called directly to set the
// say-as field for whatever the box held before.
void PronunciationEntryDialog::setEntry(const Pronunciation& entry) {
    words_->setText(entry.match);
    spoken_->setText(entry.spoken);
    matchCase_->setChecked(entry.matchCase);
    regex_->setChecked(entry.regex);
    skip_->setChecked(entry.skip);
    skipToggled(entry.skip);
}

void PronunciationEntryDialog::skipToggled(bool skip) {
    // Skipped words are said as nothing: there is nothing to write.
    spoken_->setEnabled(!skip);
}

// Builds an entry from the fields and checks it in this order: empty words, missing say-as on an
// entry that is not skipped, an expression that does not compile, and a trip through the file
// format. On the first failure it returns nothing and puts the reason in *why when why is given.
std::optional<Pronunciation> PronunciationEntryDialog::entry(QString* why) const {
    const auto fail = [why](const QString& reason) -> std::optional<Pronunciation> {
        if (why) *why = reason;
        return std::nullopt;
    };
    Pronunciation entry;
    entry.regex = regex_->isChecked();
    entry.matchCase = matchCase_->isChecked();
    entry.skip = skip_->isChecked();
    QString words = words_->text();
    // Written between slashes as in the file, the words are an expression.
    const QString trimmed = words.trimmed();
    // More than two characters are needed, so "/" or "//" alone stays plain words. "/a+/" becomes
    // the expression "a+", even with the expression box unchecked.
    if (trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('/')) &&
        trimmed.endsWith(QLatin1Char('/'))) {
        entry.regex = true;
        words = trimmed.mid(1, trimmed.size() - 2);
    }
    // The spaces between words match any white space; around them they are
    // no part of the words. An expression is kept as written.
    entry.match = entry.regex ? words : words.simplified();
    entry.spoken = entry.skip ? QString() : spoken_->text().trimmed();
    // For an expression the words were not trimmed, so this also turns away an expression made
    // only of spaces.
    if (entry.match.trimmed().isEmpty())
        return fail(QCoreApplication::translate("Orvalen", pronunciationText::NoWords));
    if (!entry.skip && entry.spoken.isEmpty()) {
        return fail(QCoreApplication::translate("Orvalen", pronunciationText::NoSpoken));
    }
    if (entry.regex) {
        const QRegularExpression expression(entry.match);
        if (!expression.isValid()) {
            return fail(QCoreApplication::translate("Orvalen", pronunciationText::BadRegex)
                            .arg(expression.errorString()));
        }
    }
    // What the file cannot hold as written would come back otherwise.
    QString reason;
    // The entry is formatted as a file line and parsed back. A parse that fails, or one that
    // yields a different entry, rejects it, and the reason shows what the file would have held.
    const std::optional<Pronunciation> readBack =
        PronunciationList::ParseLine(PronunciationList::FormatLine(entry), &reason);
    if (!readBack)
        return fail(
            QCoreApplication::translate("Orvalen", pronunciationText::NotAnEntry).arg(reason));
    if (!SameEntry(*readBack, entry)) {
        return fail(
            QCoreApplication::translate("Orvalen", pronunciationText::NotAnEntry)
                .arg(
                    tr("its file would read it back as %1").arg(PronunciationSentence(*readBack))));
    }
    return entry;
}

// Only OK is checked. An invalid entry keeps the dialog open and shows why in the problem label.
// Cancel and Escape close it with no check.
void PronunciationEntryDialog::done(int result) {
    if (result == QDialog::Accepted) {
        QString why;
        if (!entry(&why)) {
            problem_->setText(why);
            problem_->setAccessibleName(why);
            // The field to mend has the focus, and a screen reader says why.
            (words_->text().trimmed().isEmpty() || regex_->isChecked() ? words_ : spoken_)
                ->setFocus(Qt::OtherFocusReason);
            // When the list dialog is the parent, the reason also goes out through its told
            // signal, which the main window shows in its status bar.
            if (auto* list = qobject_cast<PronunciationsDialog*>(parentWidget())) {
                emit list->told(why);
            }
            return;
        }
    }
    QDialog::done(result);
}

// file_ is where OK writes the list. makeVoice_ is called anew each time an entry is spoken.
PronunciationsDialog::PronunciationsDialog(QString file, VoiceMaker makeVoice, QWidget* parent)
    : QDialog(parent), file_(std::move(file)), makeVoice_(std::move(makeVoice)) {
    setObjectName(QStringLiteral("PronunciationsDialog"));
    setWindowTitle(QCoreApplication::translate("Orvalen", pronunciationText::Title));
    setAccessibleDescription(tr("How words are said when the text is read or saved"));

    // The table has no rows at first and three columns. It is read-only with single-row selection:
    // adding and changing go through the entry dialog. Tab key navigation is off, so Tab leaves
    // the table for the buttons instead of moving from cell to cell.
    table_ = Named(new QTableWidget(0, 3), "PronunciationList", tr("Pronunciations"),
                   tr("Each entry: the words, how they are said, and its options. "
                      "F2 edits the entry, Delete removes it"));
    table_->setHorizontalHeaderLabels({tr("Words"), tr("Said as"), tr("Options")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    auto* tableLabel = new QLabel(tr("&Words and how they are said:"));
    tableLabel->setObjectName(QStringLiteral("PronunciationListLabel"));
    tableLabel->setBuddy(table_);

    add_ = Button("PronunciationAdd", tr("&Add\u2026"), tr("Add words and how to say them"));
    edit_ = Button("PronunciationEdit", tr("&Edit\u2026"), tr("Change the chosen entry (F2)"));
    remove_ = Button("PronunciationRemove", tr("&Remove"),
                     tr("Take the chosen entry out of the list (Delete)"));
    say_ = Button("PronunciationSay", tr("&Say it"),
                  tr("Hear the chosen entry as the reading will say it, with the "
                     "window's voice, volume and rate"));
    message_ = Named(new QLabel, "PronunciationsMessage", QString(),
                     tr("What became of the last command"));
    message_->setWordWrap(true);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->setObjectName(QStringLiteral("PronunciationsButtons"));
    NameButton(buttons_, QDialogButtonBox::Ok, "PronunciationsOk", tr("&OK"),
               tr("Keep the list and use it from the next sentence read"));
    NameButton(buttons_, QDialogButtonBox::Cancel, "PronunciationsCancel", tr("&Cancel"),
               tr("Leave the list as it was before (Escape)"));
    // With OK as the default, Enter pressed in the table keeps the list.
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes to this class's accept(), which writes the file before closing. Cancel closes
    // without writing.
    connect(buttons_, &QDialogButtonBox::accepted, this, &PronunciationsDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(add_, &QPushButton::clicked, this, &PronunciationsDialog::add);
    connect(edit_, &QPushButton::clicked, this, &PronunciationsDialog::editSelected);
    connect(remove_, &QPushButton::clicked, this, &PronunciationsDialog::removeSelected);
    connect(say_, &QPushButton::clicked, this, &PronunciationsDialog::saySelected);
    // A double click edits the row it was on, since the click before it selects that row.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { editSelected(); });
    // Enter belongs to OK: the list's own keys edit and remove.
    auto* editKey =
        new QShortcut(QKeySequence(Qt::Key_F2), table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(editKey, &QShortcut::activated, this, &PronunciationsDialog::editSelected);
    auto* removeKey =
        new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, &PronunciationsDialog::removeSelected);

    auto* commands = new QVBoxLayout;
    for (QPushButton* button : {add_, edit_, remove_, say_}) commands->addWidget(button);
    commands->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(table_, 1);
    middle->addLayout(commands);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tableLabel);
    column->addLayout(middle, 1);
    column->addWidget(message_);
    column->addWidget(buttons_);
    // The tab order goes from the list through the commands to OK and Cancel.
    setTabOrder(table_, add_);
    setTabOrder(add_, edit_);
    setTabOrder(edit_, remove_);
    setTabOrder(remove_, say_);
    setTabOrder(say_, buttons_->button(QDialogButtonBox::Ok));
    setTabOrder(buttons_->button(QDialogButtonBox::Ok), buttons_->button(QDialogButtonBox::Cancel));
    // Opens at about 48 "M" widths by 24 lines of the dialog's font.
    resize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 48, fontMetrics().height() * 24);
}

PronunciationsDialog::~PronunciationsDialog() = default;

// Replaces the whole list. The first row is selected so that F2, Delete and the buttons act on an
// entry at once.
void PronunciationsDialog::setEntries(const QVector<Pronunciation>& entries) {
    entries_ = entries;
    showEntries();
    if (!entries_.isEmpty()) selectRow(0);
}

// Every row is rebuilt on each change. setRowCount drops surplus rows when the list has shrunk,
// and setItem replaces an earlier item in a cell.
void PronunciationsDialog::showEntries() {
    table_->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < entries_.size(); ++row) {
        const Pronunciation& entry = entries_[row];
        const QString sentence = PronunciationSentence(entry);
        const QString cells[] = {
            WordsAsWritten(entry),
            entry.skip ? QCoreApplication::translate("Orvalen", pronunciationText::Nothing)
                       : entry.spoken,
            PronunciationOptions(entry)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Whichever cell has the focus, a screen reader says the whole entry.
            item->setData(Qt::AccessibleTextRole, sentence);
            item->setToolTip(sentence);
            table_->setItem(row, column, item);
        }
    }
}

// Returns -1 when nothing is selected. Rows are selected whole, so every selected item is on the
// same row.
int PronunciationsDialog::selectedRow() const {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// A row out of range clears the selection; removing the only entry lands here with -1.
void PronunciationsDialog::selectRow(int row) {
    if (row < 0 || row >= table_->rowCount()) {
        table_->clearSelection();
        return;
    }
    table_->setCurrentCell(row, 0);
    table_->selectRow(row);
}

// The message is also the label's accessible name so a screen reader can find it. told hands it to
// the main window's status bar.
void PronunciationsDialog::tell(const QString& text) {
    message_->setText(text);
    message_->setAccessibleName(text);
    emit told(text);
}

void PronunciationsDialog::add() {
    openEntry(-1);
}

void PronunciationsDialog::editSelected() {
    const int row = selectedRow();
    if (row < 0)
        return tell(QCoreApplication::translate("Orvalen", pronunciationText::NothingSelected));
    openEntry(row);
}

// A row of -1 adds an entry; any other row edits that one. The guard allows only one entry dialog
// at a time: a second F2 or Add while one is open does nothing. The accepted handler asks entry()
// again; done() has already checked it, so it yields the entry. finished clears the guard and
// returns the focus to the table.
void PronunciationsDialog::openEntry(int row) {
    if (entryDialog_) return;
    auto* dialog = new PronunciationEntryDialog(this);
    entryDialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (row >= 0) {
        dialog->setWindowTitle(
            QCoreApplication::translate("Orvalen", pronunciationText::EditTitle));
        dialog->setEntry(entries_[row]);
    }
    connect(dialog, &QDialog::accepted, this, [this, dialog, row] {
        if (const auto entry = dialog->entry()) entryAccepted(row, *entry);
    });
    connect(dialog, &QDialog::finished, this, [this] {
        entryDialog_ = nullptr;
        table_->setFocus(Qt::OtherFocusReason);
    });
    dialog->open();
}

// A new entry goes at the end of the list. An edited entry keeps its place, which matters because
// earlier entries come first when the list is applied.
void PronunciationsDialog::entryAccepted(int row, const Pronunciation& entry) {
    if (row < 0) {
        entries_.append(entry);
        row = static_cast<int>(entries_.size()) - 1;
        showEntries();
        selectRow(row);
        tell(QCoreApplication::translate("Orvalen", pronunciationText::Added)
                 .arg(PronunciationSentence(entry)));
        return;
    }
    entries_[row] = entry;
    showEntries();
    selectRow(row);
    tell(QCoreApplication::translate("Orvalen", pronunciationText::Changed)
             .arg(PronunciationSentence(entry)));
}

// After a removal, the entry that took the row's place is selected, or the one before it at the
// end. Removing row 2 of 5 selects row 2. Removing row 4 of 5 selects row 3. Removing the only
// entry selects nothing.
void PronunciationsDialog::removeSelected() {
    const int row = selectedRow();
    if (row < 0)
        return tell(QCoreApplication::translate("Orvalen", pronunciationText::NothingSelected));
    const Pronunciation removed = entries_.takeAt(row);
    showEntries();
    // The entry that took its place, or the one before at the end.
    selectRow(qMin(row, static_cast<int>(entries_.size()) - 1));
    tell(QCoreApplication::translate("Orvalen", pronunciationText::Removed)
             .arg(PronunciationSentence(removed)));
}

// For an expression there is no document text to fill its groups, so \1 to \9 are dropped: "\1
// kilometres" is said as "kilometres". Plain words are run through the whole list, so an earlier
// entry that matches them shapes what is heard, as in a reading.
QString PronunciationsDialog::sayingOf(const Pronunciation& entry) const {
    if (entry.regex) {
        // The groups stand for text of the document: what is left is said.
        static const QRegularExpression group(QStringLiteral("\\\\[1-9]"));
        return QString(entry.spoken).remove(group).simplified();
    }
    // The words through the whole list, as a reading meets them.
    return PronunciationList(entries_).apply(entry.match).text().simplified();
}

// A skipped entry, or one whose saying comes out empty, is reported, not spoken. makeVoice_ may
// throw Failure; that, and a later failed signal, end up in the message line. The old voice is
// dropped before the new one is made.
void PronunciationsDialog::saySelected() {
    const int row = selectedRow();
    if (row < 0)
        return tell(QCoreApplication::translate("Orvalen", pronunciationText::NothingSelected));
    const QString text = entries_[row].skip ? QString() : sayingOf(entries_[row]);
    if (text.isEmpty())
        return tell(QCoreApplication::translate("Orvalen", pronunciationText::SaysNothing));
    // A new voice silences the one before: each press says one entry.
    voice_.reset();
    try {
        voice_ = makeVoice_();
        connect(voice_.get(), &Voice::failed, this, [this](const QString& description) {
            tell(Failure::fromProblem(description).description());
        });
        voice_->speak(text, SpeakMode::Queue);
    } catch (const Failure& failure) {
        voice_.reset();
        tell(failure.description());
    }
}

// The file is written first. If it cannot be written, the dialog stays open with the error and the
// window keeps its old list. Only once it is written does saved hand the entries to the main
// window, and then the dialog closes.
void PronunciationsDialog::accept() {
    QString error;
    if (!WritePronunciationFile(file_, entries_, &error)) {
        tell(QCoreApplication::translate("Orvalen", pronunciationText::NotWritten).arg(error));
        return;
    }
    emit saved(entries_);
    QDialog::accept();
}

// The voice made for Say is dropped however the dialog closes: OK, Cancel or Escape.
void PronunciationsDialog::done(int result) {
    voice_.reset();
    QDialog::done(result);
}

}  // namespace orv
