// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Platform.h"

class QWidget;

namespace orv {

// Message boxes and file dialogs of Qt, owned by the main window.
class QtDialogs : public Dialogs {
public:
    void setOwner(QWidget* owner) { owner_ = owner; }
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    QString openFile(const FileDialogState& state) override;
    QString saveFile(const FileDialogState& state) override;
    QString browseForFolder(const QString& title) override;

    // "Text (*.txt)|*.txt|All (*.*)|*.*|" as Qt's "Text (*.txt);;All (*.*)".
    static QString QtFilter(const QString& filter);
    // CR LF and lone CR as the line feeds a Qt box shows.
    static QString LineBreaks(const QString& text);

private:
    QWidget* owner_ = nullptr;
};

}  // namespace orv
