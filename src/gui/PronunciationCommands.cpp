// SPDX-License-Identifier: GPL-3.0-or-later
// The pronunciation list of the window: read at start-up from the
// listener's file and the chosen voice's language file, edited in its
// dialog, and handed to the reading and to saves.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

#include "gui/MainWindow.h"
#include "gui/PronunciationsDialog.h"
#include "gui/ReadingController.h"
#include "speech/PronunciationFiles.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// What the listener is told of the lines a list left out.
QString LeftOut(const QString& path, const QVector<PronunciationProblem>& problems) {
    const QString file = QDir::toNativeSeparators(path);
    if (problems.size() == 1) {
        return QCoreApplication::translate("Orvalen", pronunciationText::LineLeftOut)
            .arg(QLocale().toString(problems[0].line), file, problems[0].why);
    }
    QStringList lines;
    for (const PronunciationProblem& problem : problems) {
        lines << QCoreApplication::translate("Orvalen", pronunciationText::LeftOutLine)
                     .arg(QLocale().toString(problem.line), problem.why);
    }
    return QCoreApplication::translate("Orvalen", pronunciationText::LinesLeftOut)
        .arg(QLocale().toString(problems.size()), file, lines.join(QStringLiteral("; ")));
}

}  // namespace

std::optional<QVector<Pronunciation>> MainWindow::readPronunciations(const QString& path) {
    if (path.isEmpty()) return QVector<Pronunciation>();
    QVector<PronunciationProblem> problems;
    QString error;
    const PronunciationList list = ReadPronunciationFile(path, &problems, &error);
    QString said = error;
    if (said.isEmpty() && !problems.isEmpty()) said = LeftOut(path, problems);
    // Once is enough: the file says the same until it is mended.
    if (!said.isEmpty() && !toldPronunciationProblems_.contains(said)) {
        toldPronunciationProblems_.insert(said);
        showStatus(said);
    }
    if (!error.isEmpty()) return std::nullopt;
    return list.entries();
}

void MainWindow::loadPronunciations() {
    userPronunciations_ =
        readPronunciations(platform_.pronunciationsFile).value_or(QVector<Pronunciation>());
    pronunciationsLanguage_.reset();
    takeVoiceLanguage();
    usePronunciations();
}

QString MainWindow::voiceLanguage() const {
    if (!voiceLister_) return {};
    const VoiceList voices = voiceLister_->voices();
    // No voice chosen speaks with the list's first.
    const int index = qMax(0, ui_.voiceList->currentIndex());
    return index < voices.count() ? voices.at(index).languages.value(0) : QString();
}

bool MainWindow::takeVoiceLanguage() {
    if (platform_.pronunciationsFile.isEmpty() || !voiceLister_) return false;
    const QString language = voiceLanguage();
    if (pronunciationsLanguage_ == language) return false;
    pronunciationsLanguage_ = language;
    const bool had = !languagePronunciations_.isEmpty();
    languagePronunciations_.clear();
    // The language's list lies beside the listener's own.
    const QString named = LanguagePronunciationsPath(language);
    if (named.isEmpty()) return had;
    const QString path =
        QFileInfo(platform_.pronunciationsFile).dir().filePath(QFileInfo(named).fileName());
    languagePronunciations_ = readPronunciations(path).value_or(QVector<Pronunciation>());
    return had || !languagePronunciations_.isEmpty();
}

bool MainWindow::usePronunciations() {
    // The listener's entries come first: among equal matches they win.
    const QVector<Pronunciation> all = userPronunciations_ + languagePronunciations_;
    pronunciations_ = all.isEmpty() ? nullptr : std::make_shared<const PronunciationList>(all);
    return reading_->setPronunciations(pronunciations_);
}

PronunciationsDialog* MainWindow::pronunciationsDialog() const {
    return pronunciationsDialog_;
}

void MainWindow::editPronunciations() {
    if (pronunciationsDialog_) {
        pronunciationsDialog_->raise();
        pronunciationsDialog_->activateWindow();
        return;
    }
    // The file as it is now: the listener may have written to it meanwhile.
    if (auto entries = readPronunciations(platform_.pronunciationsFile)) {
        userPronunciations_ = *entries;
    }
    auto* dialog = new PronunciationsDialog(
        platform_.pronunciationsFile, [this] { return reading_->controlsVoice(); }, this);
    pronunciationsDialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setEntries(userPronunciations_);
    connect(dialog, &PronunciationsDialog::told, this,
            [this](const QString& text) { showStatus(text); });
    connect(dialog, &PronunciationsDialog::saved, this,
            [this](const QVector<Pronunciation>& entries) {
                userPronunciations_ = entries;
                const bool fromNextSentence = usePronunciations();
                showStatus(QCoreApplication::translate(
                    "Orvalen", fromNextSentence ? pronunciationText::KeptFromNextSentence
                                                : pronunciationText::Kept));
            });
    connect(dialog, &QDialog::finished, this,
            [this] { ui_.pronunciationsButton->setFocus(Qt::OtherFocusReason); });
    dialog->open();
}

}  // namespace orv
