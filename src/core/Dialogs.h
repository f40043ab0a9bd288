// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

// The state the shared file dialog keeps between commands: each command sets
// only some of these, the rest stay as the last command left them.
struct FileDialogState {
    QString fileName;
    QString title;
    QString filter;  // "Name (*.ext)|*.ext|..." entries separated by '|'
};

// Every box and dialog the program shows goes through here, so tests can
// answer them and the command line can print them.
class Dialogs {
public:
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Warning };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;
    // Texts may hold CR LF and lone CR; a real box shows both as line breaks.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons,
                           Icon icon) = 0;
    // The chosen path, or "" when the user cancelled. Saving replaces an
    // existing file without asking: the text commands say so themselves.
    virtual QString openFile(const FileDialogState& state) = 0;
    virtual QString saveFile(const FileDialogState& state) = 0;
    // A file-system folder without trailing separator (except "/"), or "".
    virtual QString browseForFolder(const QString& title) = 0;
};

}  // namespace orv
