// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German and in French: every caption, name and letter in
// the language, none left in English, none sharing its Alt key.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <map>
#include <utility>
#include <vector>

#include "ReadingWindow.h"
#include "core/Translations.h"
#include "gui/MainWindow.h"
#include "gui/PronunciationsDialog.h"
#include "gui/ReadingSession.h"
#include "gui/WhereAmI.h"
#include "speech/Voice.h"

namespace orv {
namespace {

// Returns the accessible Name that a screen reader would get for the widget, or an empty string
// when Qt gives no accessible interface for it.
QString Spoken(QWidget* widget) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    return access ? access->text(QAccessible::Name) : QString();
}

// What the window shows and says, control by control, in building order
// (a list's own parts say its entries, which are not the window's words).
QStringList Texts(MainWindow& form) {
    // Each control adds exactly four entries (caption, accessible name, description, tool tip), so
    // two windows built the same way give lists of equal length that line up index by index, which
    // the test relies on to compare a translated window with the English one.
    QStringList texts;
    for (QWidget* w : form.centralWidget()->findChildren<QWidget*>()) {
        // Direct children of a combo box, and their own children two levels down, hold the list's
        // entries rather than the window's words, so they are skipped.
        if (w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (w->parentWidget() && w->parentWidget()->parentWidget() &&
            qobject_cast<QComboBox*>(w->parentWidget()->parentWidget()))
            continue;
        // A control that is neither a button, a label nor a group box keeps an empty caption.
        // Empty English entries are never compared, so these slots cannot fail the check.
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
        if (auto* frame = qobject_cast<QGroupBox*>(w)) caption = frame->title();
        texts << caption << w->accessibleName() << w->accessibleDescription() << w->toolTip();
    }
    return texts;
}

// One test parameter per language. The test name suffix comes from code, and the other fields are
// the expected texts that the tests compare against.
struct Language {
    const char* code;
    // Words the language shares with English.
    QStringList same;
    // A few texts exactly: control, caption or name.
    std::vector<std::pair<QString, QString>> spot;
    // What the status bar says to reading without a document.
    QString noDocument;
    // A few seconds, a minute, two, an hour and one, two hours and two.
    QStringList durations;
};

// The fixture builds the window twice: once untranslated to fill english, then again with the
// language installed, so every test sees the translated form.
class WindowLanguages : public test::ReadingWindow, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        // The same window in English first, to compare with.
        test::ReadingWindow::SetUp();
        // The window is captured before any translation is installed, so english holds the
        // untranslated texts in building order.
        english = Texts(*form);
        // The English window is destroyed before the second SetUp builds a fresh one. Without
        // this, form would not be rebuilt with the translated strings.
        form.reset();
        // InstallTranslations must report the requested code. If the language's file is not found,
        // SetUp stops here, so later comparisons never run silently against English.
        ASSERT_EQ(InstallTranslations(*qApp, {QStringLiteral(ORVALEN_PROGRAM_DIR "/translations")},
                                      {QLatin1String(GetParam().code)}),
                  QLatin1String(GetParam().code));
        // The second build runs with the translation installed, so every caption comes out in the
        // language.
        test::ReadingWindow::SetUp();
    }
    // The form is dropped before the translators are removed, so the next parameter's SetUp starts
    // from a plain English application.
    void TearDown() override {
        form.reset();
        RemoveTranslations(*qApp);
    }
    QStringList english;
};

TEST_P(WindowLanguages, EveryControlIsInTheLanguageWithAnAltKeyOfItsOwn) {
    const QStringList texts = Texts(*form);
    // The sizes must match, since indexes would otherwise pair texts of unrelated controls. Both
    // windows are built by the same SetUp, so a mismatch means the controls themselves differ.
    ASSERT_EQ(texts.size(), english.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // An empty English text, or a word listed in same (for example "Min." in both languages),
        // may stay identical. Any other text equal to its English counterpart fails.
        if (english[i].isEmpty() || GetParam().same.contains(english[i])) continue;
        EXPECT_NE(texts[i], english[i]) << "left in English";
    }
    const WindowControls& ui = form->controls();
    // This maps the keys used in Language::spot to what the form shows now. at() throws on a key
    // that is not listed, so a misspelt spot entry fails the test instead of being ignored.
    const std::map<QString, QString> shown{
        {QStringLiteral("read"), ui.readButton->text()},
        {QStringLiteral("pronunciations"), ui.pronunciationsButton->text()},
        {QStringLiteral("notes"), ui.notesLabel->text()},
        {QStringLiteral("notes list"), ui.notesList->itemText(0)},
        {QStringLiteral("sleep list"), ui.sleepList->itemText(0)},
        {QStringLiteral("path"), Spoken(ui.pdfPathEdit)},
        {QStringLiteral("volume"), Spoken(ui.volumeLabel)},
        {QStringLiteral("formats"), ui.saveFormatList->accessibleName()},
        {QStringLiteral("progress"), ui.saveProgress->accessibleName()},
        {QStringLiteral("format list"), ui.saveFormatList->itemText(1)}};
    // Only the entries each language lists are checked: eight for German and five for French.
    for (const auto& [what, text] : GetParam().spot)
        EXPECT_EQ(shown.at(what), text) << what.toStdString();

    // The fixture's click() and status() are used with no document loaded, and the status bar must
    // show the language's noDocument sentence.
    click();
    EXPECT_EQ(status(), GetParam().noDocument);
    // Longer words still fit the tests' small screen.
    EXPECT_LE(form->minimumSizeHint().width(), form->screen()->availableGeometry().width());

    // Whatever the read button says, no two controls share a letter.
    for (ReadingSession::State state : {ReadingSession::State::Idle, ReadingSession::State::Playing,
                                        ReadingSession::State::Paused}) {
        // The read button's caption depends on the session state, so each of the three captions is
        // set in turn and its Alt key is checked against every other control.
        ui.readButton->setText(ReadingSession::Caption(state));
        QSet<QString> keys;
        QStringList captions;
        // The search covers the whole form, not only the central widget. Labels count only when
        // they have a buddy, since only then does their Alt key move focus.
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            captions << button->text();
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy()) captions << label->text();
        for (const QString& caption : captions) {
            // mnemonic() takes the letter after '&'. For example, "&Vorlesen starten" yields Alt+V
            // and "A&ussprache…" yields Alt+U. Captions without '&' give an empty sequence and are
            // skipped.
            const QString key = QKeySequence::mnemonic(caption).toString();
            if (key.isEmpty()) continue;
            EXPECT_FALSE(keys.contains(key))
                << key.toStdString() << " twice: " << caption.toStdString();
            keys.insert(key);
        }
        // At least 15 distinct keys must remain in each state, so a translation that drops its '&'
        // markers fails even though it creates no duplicates.
        EXPECT_GE(keys.size(), 15);
    }
}

// The captions of the pronunciation list's dialog and of its entry dialog.
std::vector<QStringList> DialogCaptions() {
    // Both dialogs are built in whatever translation is current. The voice factory returns an
    // empty pointer, so no speech engine is created.
    PronunciationsDialog list(QString(), [] { return std::unique_ptr<Voice>(); });
    PronunciationEntryDialog entry;
    // Slot 0 collects the list dialog's buttons. Slot 1 collects the entry dialog's buttons
    // followed by its buddied labels, in the same order on every call.
    std::vector<QStringList> dialogs(2);
    for (QAbstractButton* button : list.findChildren<QAbstractButton*>())
        dialogs[0] << button->text();
    for (QAbstractButton* button : entry.findChildren<QAbstractButton*>())
        dialogs[1] << button->text();
    for (QLabel* label : entry.findChildren<QLabel*>())
        if (label->buddy()) dialogs[1] << label->text();
    return dialogs;
}

TEST_P(WindowLanguages, PronunciationDialogsAreInTheLanguageWithAltKeysOfTheirOwn) {
    const std::vector<QStringList> translated = DialogCaptions();
    // With translations removed, the same function yields the English captions in matching order.
    // TearDown calls RemoveTranslations again, which is harmless here.
    RemoveTranslations(*qApp);
    const std::vector<QStringList> inEnglish = DialogCaptions();
    for (size_t d = 0; d < translated.size(); ++d) {
        ASSERT_EQ(translated[d].size(), inEnglish[d].size());
        QSet<QString> keys;
        for (qsizetype i = 0; i < translated[d].size(); ++i) {
            // "&OK" is exempt from the untranslated check, while its Alt key still counts toward
            // duplicates.
            if (!inEnglish[d][i].isEmpty() && inEnglish[d][i] != QLatin1String("&OK")) {
                EXPECT_NE(translated[d][i], inEnglish[d][i]) << "left in English";
            }
            const QString key = QKeySequence::mnemonic(translated[d][i]).toString();
            if (key.isEmpty()) continue;
            // The key set is rebuilt for each dialog, so the list dialog and the entry dialog may
            // reuse the same letter.
            EXPECT_FALSE(keys.contains(key)) << key.toStdString() << " twice in dialog " << d;
            keys.insert(key);
        }
        EXPECT_GE(keys.size(), 6);
    }
}

TEST_P(WindowLanguages, TimesAreSaidWithTheLanguagesPlurals) {
    QStringList said;
    // The inputs match the order of Language::durations: 20 s is under a minute, 60 s is one
    // minute, 120 s is two, 3660 s is 1 h 1 min and 7320 s is 2 h 2 min.
    for (double seconds : {20.0, 60.0, 120.0, 3660.0, 7320.0}) said << SpokenDuration(seconds);
    EXPECT_EQ(said, GetParam().durations);
    // Once translations are removed, the English singular and plural forms must come back.
    RemoveTranslations(*qApp);
    EXPECT_EQ(SpokenDuration(60), QStringLiteral("1 minute"));
    EXPECT_EQ(SpokenDuration(7320), QStringLiteral("2 hours 2 minutes"));
}

// F1's help is in the language, and names the keys as the window's captions do.
TEST_P(WindowLanguages, HelpIsInTheLanguage) {
    // The window is activated so that a widget has focus to receive F1. The help text is recorded
    // by the fake dialogs in temp.dialogs.messages rather than shown.
    showActive();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(temp.dialogs.messages.size(), 1);
    const QString help = temp.dialogs.lastText();
    const bool german = QLatin1String(GetParam().code) == QLatin1String("de");
    // Each part must appear in the help. "\r\r" is a paragraph break, the French colon is preceded
    // by a no-break space, and the key names follow the language (Strg/Umschalt, Ctrl/Maj).
    for (const QString& part :
         german ? QStringList{QStringLiteral("Dieses Programm kann:\r\r"),
                              QStringLiteral("Strg+Umschalt+S"), QStringLiteral("PDF-Datei wählen"),
                              QStringLiteral("oder reiner Text")}
                : QStringList{
                      QStringLiteral("Ce programme sait\u00a0:\r\r"), QStringLiteral("Ctrl+Maj+S"),
                      QStringLiteral("Choisir un fichier PDF"), QStringLiteral("ou texte brut")}) {
        EXPECT_TRUE(help.contains(part)) << part.toStdString();
    }
    // The help must include the path of this run's settings file.
    EXPECT_TRUE(help.contains(temp.settingsFile()));
    // English fragments of the help must be absent.
    for (const char* word : {"This program", "Keys:", "It saves:", "the window's size"})
        EXPECT_FALSE(help.contains(QLatin1String(word))) << word;
}

// A real failure's report, a file dialog and a question, all in the language.
TEST_P(WindowLanguages, BoxesAndDialogsAreInTheLanguage) {
    const bool german = QLatin1String(GetParam().code) == QLatin1String("de");
    // No such folder: writing the text fails.
    temp.dialogs.fileAnswers.push_back(temp.path(QStringLiteral("missing/text.txt")));
    form->saveTextFile();
    ASSERT_EQ(temp.dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(temp.dialogs.fileDialogs[0].title,
              german ? QStringLiteral("Speichern") : QStringLiteral("Enregistrer"));
    // The filter is a chain of description|pattern pairs. Only its start is checked, so further
    // entries may follow.
    EXPECT_TRUE(temp.dialogs.fileDialogs[0].filter.startsWith(
        german ? QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*|")
               : QStringLiteral("Fichiers texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*|")));
    ASSERT_EQ(temp.dialogs.messages.size(), 1);
    const auto report = temp.dialogs.messages[0];
    // The failure is reported through the same fake dialogs, with a translated title and body.
    EXPECT_EQ(report.title, german ? QStringLiteral("Anwendungsfehler")
                                   : QStringLiteral("Erreur de l\u2019application"));
    for (const QString& part :
         german ? QStringList{QStringLiteral("in Zeile 114\r\r"),
                              QStringLiteral("Bitte senden Sie ein Bildschirmfoto")}
                : QStringList{QStringLiteral("\u00e0 la ligne 114\r\r"),
                              QStringLiteral("Veuillez envoyer une capture")}) {
        EXPECT_TRUE(report.text.contains(part)) << report.text.toStdString();
    }

    // No samples at all: the question comes at once.
    QDir().mkpath(temp.programFolder() + QStringLiteral("/Samples"));
    form->loadSamples();
    // Two messages are expected: the earlier failure report plus the question.
    ASSERT_EQ(temp.dialogs.messages.size(), 2);
    const QString question = temp.dialogs.lastText();
    EXPECT_EQ(temp.dialogs.messages[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(question.contains(german ? QStringLiteral("Beispieldateien")
                                         : QStringLiteral("fichiers d\u2019exemple")))
        << question.toStdString();
    // The question ends with ")?", and in French with a no-break space before the question mark.
    EXPECT_TRUE(question.endsWith(german ? QStringLiteral(")?") : QStringLiteral(")\u00a0?")));
}

// The name generator returns the code, so each test is suffixed with de or fr.
INSTANTIATE_TEST_SUITE_P(
    InGermanAndFrench, WindowLanguages,
    ::testing::Values(
        Language{"de",
                 {QStringLiteral("Min."), QStringLiteral("Max.")},
                 {{QStringLiteral("read"), QStringLiteral("&Vorlesen starten")},
                  {QStringLiteral("pronunciations"), QStringLiteral("A&ussprache\u2026")},
                  {QStringLiteral("notes list"), QStringLiteral("Nicht lesen")},
                  {QStringLiteral("sleep list"), QStringLiteral("Aus")},
                  {QStringLiteral("path"), QStringLiteral("Pfad der Dokumentdatei")},
                  {QStringLiteral("volume"), QStringLiteral("Lautstärke = 50")},
                  {QStringLiteral("progress"), QStringLiteral("Fortschritt des Speicherns")},
                  {QStringLiteral("format list"), QStringLiteral("M4B-Hörbuch")}},
                 QStringLiteral("Wählen Sie zuerst ein Dokument: PDF, EPUB, DOCX, ODT, HTML, "
                                "Markdown, RTF oder reiner Text"),
                 {QStringLiteral("weniger als eine Minute"), QStringLiteral("1 Minute"),
                  QStringLiteral("2 Minuten"), QStringLiteral("1 Stunde 1 Minute"),
                  QStringLiteral("2 Stunden 2 Minuten")}},
        Language{
            "fr",
            {QStringLiteral("Min."), QStringLiteral("Max."), QStringLiteral("Volume"),
             QStringLiteral("Notes")},
            {{QStringLiteral("read"), QStringLiteral("Commencer &la lecture")},
             {QStringLiteral("notes"), QStringLiteral("Lire le&s notes\u00a0:")},
             {QStringLiteral("sleep list"), QStringLiteral("Désactivé")},
             {QStringLiteral("formats"), QStringLiteral("Enregistrer en")},
             {QStringLiteral("progress"), QStringLiteral("Progression de l\u2019enregistrement")}},
            QStringLiteral("Choisissez d\u2019abord un document\u00a0: PDF, EPUB, DOCX, ODT, "
                           "HTML, Markdown, RTF ou texte brut"),
            {QStringLiteral("moins d\u2019une minute"), QStringLiteral("1 minute"),
             QStringLiteral("2 minutes"), QStringLiteral("1 heure 1 minute"),
             QStringLiteral("2 heures 2 minutes")}}),
    [](const ::testing::TestParamInfo<Language>& param) { return std::string(param.param.code); });

}  // namespace
}  // namespace orv
