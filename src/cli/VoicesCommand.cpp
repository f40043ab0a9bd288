// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VoicesCommand.h"

#include <QCoreApplication>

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
            Fail(console_, QCoreApplication::translate("Orvalen", "no voices are installed"));
            finish(kExitFailure);
            return;
        }
        // For scripts: engine, identifier (what --voice takes), language and
        // whether it can be saved into files, separated by tabs; never
        // translated, "yes" and "no" included.
        const QChar tab(u'\t');
        for (const VoiceInfo& info : voices) {
            console_.out << TerminalSafe(info.engine) << tab << TerminalSafe(info.identifier) << tab
                         << TerminalSafe(info.languages.value(0)) << tab
                         << (info.canSave ? QStringLiteral("yes") : QStringLiteral("no"))
                         << Qt::endl;
        }
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        finish(kExitFailure);
        return;
    }
    finish(kExitOk);
}

}  // namespace orv
