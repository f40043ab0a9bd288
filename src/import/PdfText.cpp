// The PDF document: choosing it and remembering it.

#include <QLineEdit>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Locators.h"

namespace orv {

void Form1::Text1_Change() {
    RunUnreportedHandler(dialogs(), locators::Text1_Change,
                         [&] { settings().write(QStringLiteral("Text1"), Text1->text()); });
}

}  // namespace orv
