// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line front end: the window's own commands without the window.

#include "cli/Cli.h"

#include <QCoreApplication>

#include "cli/ChaptersCommand.h"
#include "cli/CommandSupport.h"
#include "cli/HelpCommand.h"
#include "cli/SaveCommand.h"
#include "cli/SpeakCommand.h"
#include "cli/TextCommand.h"
#include "cli/VersionCommand.h"
#include "cli/VoicesCommand.h"

namespace orv {

namespace {

// What a command line that opens the window is, without one.
class WindowOnlyCommand : public Command {
public:
    using Command::Command;

protected:
    // A headless run cannot open the window, so a window-only command line is refused as a usage
    // error, exit status 2.
    void begin() override {
        Fail(console_, QCoreApplication::translate("Orvalen", "this command opens the window"));
        finish(kExitUsage);
    }
};

}  // namespace

std::unique_ptr<Command> MakeCommand(const CommandLine& command, const Platform& platform,
                                     Console& console) {
    // Help, version and voice listing need nothing from the command line; the other commands take
    // it for their files and options.
    switch (command.mode) {
        case CommandLine::Mode::Help:
            return std::make_unique<HelpCommand>(platform, console);
        case CommandLine::Mode::Version:
            return std::make_unique<VersionCommand>(platform, console);
        case CommandLine::Mode::ListVoices:
            return std::make_unique<VoicesCommand>(platform, console);
        case CommandLine::Mode::SaveMp3:
            return std::make_unique<SaveCommand>(command, platform, console);
        case CommandLine::Mode::Speak:
            return std::make_unique<SpeakCommand>(command, platform, console);
        case CommandLine::Mode::Text:
            return std::make_unique<TextCommand>(command, platform, console);
        case CommandLine::Mode::Chapters:
            return std::make_unique<ChaptersCommand>(command, platform, console);
        // Window breaks out of the switch, so it reaches the window-only command at the end, as
        // would any mode this switch does not name.
        case CommandLine::Mode::Window:
            break;
    }
    return std::make_unique<WindowOnlyCommand>(platform, console);
}

}  // namespace orv
