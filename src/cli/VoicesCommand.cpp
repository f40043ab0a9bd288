// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VoicesCommand.h"

#include "cli/CommandSupport.h"
#include "core/Failure.h"
#include "core/Platform.h"
#include "speech/Voice.h"

namespace orv {

void VoicesCommand::begin() {
    try {
        Voice voice(platform_.speech, platform_.audio);
        const VoiceList voices = voice.voices();
        if (voices.count() == 0) {
            Fail(console_, QStringLiteral("no voices are installed"));
            finish(kExitFailure);
            return;
        }
        const int width = QString::number(voices.count() - 1).size();
        for (int i = 0; i < voices.count(); ++i) {
            console_.out << QString::number(i).rightJustified(width) << QStringLiteral("  ")
                         << voices.at(i).description() << QStringLiteral("  (")
                         << voices.at(i).identifier << QStringLiteral(")") << Qt::endl;
        }
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        finish(kExitFailure);
        return;
    }
    finish(kExitOk);
}

}  // namespace orv
