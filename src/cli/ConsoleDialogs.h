// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextStream>

#include "core/Platform.h"

namespace orv {

// The dialogs of a run without a window: error reports and messages are
// written to standard error, one line each, questions are answered "No" and
// file dialogs are cancelled.
class ConsoleDialogs : public Dialogs {
public:
    ConsoleDialogs(QTextStream& err, QString program) : err_(err), program_(std::move(program)) {}

    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    QString openFile(const FileDialogState&) override { return {}; }
    QString saveFile(const FileDialogState&) override { return {}; }
    QString browseForFolder(const QString&) override { return {}; }

    // How many error reports were written.
    int errorCount() const { return errors_; }

    // An error report's text on one line: "description (in ... at line N)".
    static QString OneLine(const QString& text);

private:
    QTextStream& err_;
    QString program_;
    int errors_ = 0;
};

}  // namespace orv
