// The folder that receives saved MP3 files.

#include <QLineEdit>
#include <QPushButton>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Locators.h"
#include "export/OutputFolder.h"

namespace orv {

QString BrowseForFolder(Dialogs& dialogs, const QString& title) {
    return dialogs.browseForFolder(title);
}

QString WithTrailingSeparator(const QString& folder) {
    // "/data" becomes "/data/", while "/data/" is returned unchanged.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// When the picker is cancelled, Text3 keeps its folder. A picked folder is stored in Text3 with a
// trailing slash.
void Form1::PushButton9_Click() {
    Statements s(dialogs(), QLatin1String(locators::PushButton9_Click));
    QString folder;
    s.run(100,
          [&] { folder = BrowseForFolder(dialogs(), QStringLiteral("Please select folder:")); });
    if (s.test(102, [&] { return folder.isEmpty(); })) return;
    // The root "/" already ends in a separator and is taken as it is.
    s.run(104, [&] { Text3->setText(WithTrailingSeparator(folder)); });
}

// Writes the field's text to the "Text3" setting on each change, so the folder is kept for the
// next run.
void Form1::Text3_Change() {
    RunUnreportedHandler(dialogs(), locators::Text3_Change,
                         [&] { settings().write(QStringLiteral("Text3"), Text3->text()); });
}

// Passing this as the context object ties each connection to the form, so it ends when the form is
// destroyed.
void Form1::wireExport() {
    connect(PushButton8, &QPushButton::clicked, this, [this] { PushButton8_Click(); });
    connect(PushButton9, &QPushButton::clicked, this, [this] { PushButton9_Click(); });
}

}  // namespace orv
