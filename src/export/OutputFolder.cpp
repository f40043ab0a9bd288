// The folder that receives saved MP3 files.

#include <QLineEdit>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Locators.h"

namespace orv {

void Form1::Text3_Change() {
    RunUnreportedHandler(dialogs(), locators::Text3_Change,
                         [&] { settings().write(QStringLiteral("Text3"), Text3->text()); });
}

}  // namespace orv
