// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QtPlatform.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace orv {

// Replaces CR LF first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb"; any CR left after that is
// a lone one and becomes a line feed too.
QString QtDialogs::LineBreaks(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

Dialogs::Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                   Icon icon) {
    QMessageBox box(
        icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, LineBreaks(text),
        buttons == Buttons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, owner_);
    // Plain text keeps a message that contains markup-like characters from being shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    const int result = box.exec();
    // An Ok-only box always answers Ok, however it was closed; a Yes/No box answers Yes only for
    // Yes, so closing it any other way counts as No.
    if (buttons == Buttons::Ok) return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtDialogs::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in description and pattern pairs, and an odd one left over is dropped. For
    // example, "Text (*.txt)|*.txt|" splits into three parts, and the empty third is skipped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        // "*.htm;*.html" becomes "*.htm *.html", the form Qt reads inside the parentheses.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt takes the patterns from the parentheses of the description.
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        else if (!description.contains(patterns))
            description = description.section(QLatin1Char('('), 0, 0).trimmed() +
                          QStringLiteral(" (") + patterns + QLatin1Char(')');
        // A description whose parentheses hold other text is rebuilt, so "Web (htm)" with "*.htm"
        // becomes "Web (*.htm)".
        entries.append(description);
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtDialogs::openFile(const FileDialogState& state) {
    QFileDialog::Options options;
    return QFileDialog::getOpenFileName(owner_, state.title, state.fileName, QtFilter(state.filter),
                                        nullptr, options);
}

QString QtDialogs::saveFile(const FileDialogState& state) {
    // The command replaces an existing file without asking.
    const QFileDialog::Options options = QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(owner_, state.title, state.fileName, QtFilter(state.filter),
                                        nullptr, options);
}

QString QtDialogs::browseForFolder(const QString& title) {
    const QString folder =
        QFileDialog::getExistingDirectory(owner_, title, QString(), QFileDialog::ShowDirsOnly);
    // A trailing slash is dropped, but not from the root "/", and an empty result stays empty.
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) return folder.chopped(1);
    return folder;
}

bool QtDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QString QtDesktop::desktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// The seed is the milliseconds since the epoch cut to 32 bits, so two sources made in the same
// millisecond give the same numbers.
TimeSeededRandom::TimeSeededRandom()
    : generator_(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch())) {}

int TimeSeededRandom::between(int low, int high) {
    // bounded excludes its upper bound, so the +1 makes high reachable. For example, between(1, 6)
    // gives 1 through 6.
    return generator_.bounded(low, high + 1);
}

}  // namespace orv
