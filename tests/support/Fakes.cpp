// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fakes.h"

#include <QDir>
#include <QSettings>

#include "core/ErrorReport.h"
#include "core/Settings.h"

namespace orv::test {

// FakeDialogs records every message box, file dialog and folder request, and answers them from
// queues the test fills, with a fixed default when a queue is empty. TempProgram gives each test
// its own temporary program folder and settings file, and builds a Platform pointing at them and
// at the fake dialogs, desktop and random source. Its settings helpers read and write the same INI
// group the program uses.
Dialogs::Answer FakeDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                     Icon icon) {
    messages.append({text, title, buttons, icon});
    // Boxes with only an OK button return Ok without taking an answer from the queue.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString FakeDialogs::openFile(const FileDialogState& state) {
    fileDialogs.append(state);
    if (fileAnswers.empty()) return {};
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString FakeDialogs::saveFile(const FileDialogState& state) {
    // Save dialogs share the open dialogs' log and answer queue, so queued answers serve both
    // kinds in the order they are asked.
    return openFile(state);
}

QString FakeDialogs::browseForFolder(const QString& title) {
    folderTitles.append(title);
    if (folderAnswers.empty()) return {};
    const QString answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

QVector<FakeDialogs::Message> FakeDialogs::errors() const {
    QVector<Message> result;
    for (const Message& m : messages) {
        // Error reports are told apart by their title alone.
        if (m.title == QLatin1String(kApplicationErrorTitle)) result.append(m);
    }
    return result;
}

TempProgram::TempProgram() {
    QDir().mkpath(programFolder());
}

Platform TempProgram::platform() {
    Platform p;
    p.dialogs = &dialogs;
    p.desktop = &desktop;
    p.random = &random;
    p.programFolder = programFolder();
    p.settingsFile = settingsFile();
    p.pronunciationsFile = pronunciationsFile();
    p.splashSeconds = 0.4;
    return p;
}

QString TempProgram::stored(const QString& key) const {
    // Each call opens the file afresh, so it sees what the program wrote; store's QSettings writes
    // the value out when it is destroyed at the end of the call.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kSettingsSection));
    return settings.value(key).toString();
}

void TempProgram::store(const QString& key, const QString& value) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kSettingsSection));
    settings.setValue(key, value);
}

bool TempProgram::hasStored(const QString& key) const {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kSettingsSection));
    return settings.contains(key);
}

}  // namespace orv::test
