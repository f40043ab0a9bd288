// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <cstdio>

#include "core/Platform.h"

namespace bench {

// Error reports go to stderr instead of a box, and are counted.
class PrintingDialogs : public orv::Dialogs {
public:
    Answer message(const QString& text, const QString&, Buttons, Icon) override {
        std::fprintf(stderr, "report: %s\n", qPrintable(text));
        ++reports;
        return Answer::Ok;
    }
    QString openFile(const orv::FileDialogState&) override { return {}; }
    QString saveFile(const orv::FileDialogState&) override { return {}; }
    QString browseForFolder(const QString&) override { return {}; }
    int reports = 0;
};

// Opens nothing.
class QuietDesktop : public orv::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    QString desktopFolder() override { return QStringLiteral("/tmp"); }
};

}  // namespace bench
