// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

namespace orv {

namespace {

struct ModeFlag {
    const char* name;
    CommandLine::Mode mode;
};

const ModeFlag kModes[] = {{"--save-mp3", CommandLine::Mode::SaveMp3},
                           {"--speak", CommandLine::Mode::Speak},
                           {"--text", CommandLine::Mode::Text},
                           {"--chapters", CommandLine::Mode::Chapters},
                           {"--list-voices", CommandLine::Mode::ListVoices},
                           {"--help", CommandLine::Mode::Help},
                           {"-h", CommandLine::Mode::Help},
                           {"--version", CommandLine::Mode::Version},
                           {"-V", CommandLine::Mode::Version}};

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed() != text) return std::nullopt;
    return value;
}

}  // namespace

bool IsHeadless(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        for (const ModeFlag& flag : kModes) {
            if (argument == QLatin1String(flag.name)) return true;
        }
    }
    return false;
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    CommandLine& c = result.command;
    bool modeGiven = false;
    bool optionsEnded = false;
    auto fail = [&](const QString& error) {
        result.error = error;
        return result;
    };

    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || argument == QLatin1String("-") ||
            !argument.startsWith(QLatin1Char('-'))) {
            c.files.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }

        bool isMode = false;
        for (const ModeFlag& flag : kModes) {
            if (argument != QLatin1String(flag.name)) continue;
            isMode = true;
            if (modeGiven && c.mode != flag.mode) {
                return fail(
                    QStringLiteral("only one of --save-mp3, --speak, --text, --chapters, "
                                   "--list-voices, --help and --version may be given"));
            }
            c.mode = flag.mode;
            modeGiven = true;
        }
        if (isMode) continue;
        if (argument == QLatin1String("--tidy") || argument == QLatin1String("--no-tidy")) {
            c.tidy = argument == QLatin1String("--tidy");
            continue;
        }
        if (argument == QLatin1String("--resume")) {
            c.resume = true;
            continue;
        }
        if (argument == QLatin1String("--skip-existing")) {
            c.skipExisting = true;
            continue;
        }
        if (argument == QLatin1String("--null")) {
            c.nullSeparated = true;
            continue;
        }

        // Options with a value: "--name value" or "--name=value".
        QString name = argument;
        std::optional<QString> value;
        const int equals = argument.indexOf(QLatin1Char('='));
        if (argument.startsWith(QLatin1String("--")) && equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        const bool known = name == QLatin1String("--out") || name == QLatin1String("--voice") ||
                           name == QLatin1String("--volume") || name == QLatin1String("--rate") ||
                           name == QLatin1String("--jobs") || name == QLatin1String("--split") ||
                           name == QLatin1String("--report") ||
                           name == QLatin1String("--files-from");
        if (!known) {
            if (argument.startsWith(QLatin1String("--"))) {
                return fail(QStringLiteral("unrecognized option '%1'").arg(name));
            }
            return fail(QStringLiteral("invalid option -- '%1'").arg(argument.mid(1)));
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return fail(QStringLiteral("option '%1' requires an argument").arg(name));
            }
            value = arguments[++i];
        }
        if (name == QLatin1String("--out")) {
            if (value->isEmpty()) return fail(QStringLiteral("option '--out' needs a folder"));
            c.outDir = *value;
        } else if (name == QLatin1String("--report")) {
            if (value->isEmpty()) return fail(QStringLiteral("option '--report' needs a file"));
            c.report = *value;
        } else if (name == QLatin1String("--files-from")) {
            if (value->isEmpty()) {
                return fail(
                    QStringLiteral("option '--files-from' needs a file, or - for standard "
                                   "input"));
            }
            c.filesFrom = *value;
        } else if (name == QLatin1String("--voice")) {
            if (value->isEmpty()) return fail(QStringLiteral("option '--voice' needs a voice"));
            c.voice = *value;
        } else if (name == QLatin1String("--volume")) {
            const auto volume = WholeNumber(*value);
            if (!volume || *volume < 0 || *volume > 100) {
                return fail(QStringLiteral("invalid volume '%1' (a whole number from 0 to 100)")
                                .arg(*value));
            }
            c.volume = volume;
        } else if (name == QLatin1String("--split")) {
            if (*value != QLatin1String("chapters") && *value != QLatin1String("pieces")) {
                return fail(QStringLiteral("invalid split '%1' (chapters or pieces)").arg(*value));
            }
            c.chapterFiles = *value == QLatin1String("chapters");
        } else if (name == QLatin1String("--jobs")) {
            const auto jobs = WholeNumber(*value);
            if (!jobs || *jobs < 1) {
                return fail(QStringLiteral("invalid number of jobs '%1' (a whole number from 1)")
                                .arg(*value));
            }
            c.jobs = jobs;
        } else {
            const auto rate = WholeNumber(*value);
            if (!rate || *rate < -10 || *rate > 10) {
                return fail(QStringLiteral("invalid rate '%1' (a whole number from -10 to 10)")
                                .arg(*value));
            }
            c.rate = rate;
        }
    }

    const bool shaping = c.outDir || c.voice || c.volume || c.rate;
    if (c.tidy && (c.mode == CommandLine::Mode::Window || c.mode == CommandLine::Mode::ListVoices ||
                   c.mode == CommandLine::Mode::Chapters)) {
        return fail(QStringLiteral("--tidy and --no-tidy go with --save-mp3, --speak or --text"));
    }
    if (c.chapterFiles && c.mode != CommandLine::Mode::SaveMp3)
        return fail(QStringLiteral("--split goes with --save-mp3"));
    if ((c.skipExisting || c.report || c.filesFrom) && c.mode != CommandLine::Mode::SaveMp3) {
        return fail(
            QStringLiteral("--skip-existing, --report and --files-from go with --save-mp3"));
    }
    if (c.nullSeparated && !c.filesFrom)
        return fail(QStringLiteral("--null goes with --files-from"));
    if (c.resume && c.mode != CommandLine::Mode::Speak) {
        return fail(QStringLiteral("--resume goes with --speak"));
    }
    switch (c.mode) {
        case CommandLine::Mode::Window:
            if (shaping) {
                return fail(
                    QStringLiteral("--out, --voice, --volume and --rate go with "
                                   "--save-mp3 or --speak"));
            }
            if (c.jobs) return fail(QStringLiteral("--jobs goes with --save-mp3"));
            if (c.files.size() > 1) {
                return fail(
                    QStringLiteral("the window opens one document; use --save-mp3 for "
                                   "several"));
            }
            break;
        case CommandLine::Mode::SaveMp3:
            if (c.files.isEmpty() && !c.filesFrom)
                return fail(QStringLiteral("--save-mp3 needs at least one document"));
            if (c.files.contains(QStringLiteral("-"))) {
                return fail(QStringLiteral("--save-mp3 reads document files, not standard input"));
            }
            break;
        case CommandLine::Mode::Speak:
            if (c.files.size() != 1) {
                return fail(
                    QStringLiteral("--speak reads one document (or - for standard "
                                   "input)"));
            }
            if (c.outDir) return fail(QStringLiteral("--out goes with --save-mp3"));
            if (c.jobs) return fail(QStringLiteral("--jobs goes with --save-mp3"));
            if (c.resume && c.files.constFirst() == QLatin1String("-")) {
                return fail(
                    QStringLiteral("--resume goes on in a document file, not standard input"));
            }
            break;
        case CommandLine::Mode::Text:
            if (c.files.size() != 1 || c.files.constFirst() == QLatin1String("-")) {
                return fail(QStringLiteral("--text reads one document file"));
            }
            if (shaping) {
                return fail(
                    QStringLiteral("--out, --voice, --volume and --rate do not go with --text"));
            }
            if (c.jobs) return fail(QStringLiteral("--jobs goes with --save-mp3"));
            break;
        case CommandLine::Mode::Chapters:
            if (c.files.size() != 1 || c.files.constFirst() == QLatin1String("-")) {
                return fail(QStringLiteral("--chapters reads one document file"));
            }
            if (shaping || c.jobs) {
                return fail(QStringLiteral("--chapters takes no other options"));
            }
            break;
        case CommandLine::Mode::ListVoices:
        case CommandLine::Mode::Help:
        case CommandLine::Mode::Version:
            if (shaping || c.jobs || !c.files.isEmpty()) {
                return fail(QStringLiteral("%1 takes no other arguments")
                                .arg(c.mode == CommandLine::Mode::ListVoices
                                         ? QStringLiteral("--list-voices")
                                     : c.mode == CommandLine::Mode::Help
                                         ? QStringLiteral("--help")
                                         : QStringLiteral("--version")));
            }
            break;
    }
    return result;
}

QStringList WithoutQtOptions(const QStringList& arguments) {
    static const QStringList withValue = {QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("display"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("title"),
                                          QStringLiteral("name"),
                                          QStringLiteral("session"),
                                          QStringLiteral("qmljsdebugger")};
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync")};
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            rest += arguments.mid(i);
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            rest << argument;
            continue;
        }
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool hasValue = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        if (flags.contains(name)) continue;
        if (withValue.contains(name)) {
            if (!hasValue) ++i;
            continue;
        }
        rest << argument;
    }
    return rest;
}

QString UsageText(const QString& program) {
    return QStringLiteral(
               "Usage: %1 [DOCUMENT]\n"
               "  or:  %1 --save-mp3 [OPTION]... DOCUMENT...\n"
               "  or:  %1 --speak [--resume] [OPTION]... DOCUMENT\n"
               "  or:  %1 --text [--tidy] DOCUMENT\n"
               "  or:  %1 --chapters DOCUMENT\n"
               "  or:  %1 --list-voices\n"
               "Read documents aloud, or save them as MP3 audio. A DOCUMENT is a PDF, EPUB,\n"
               "DOCX, ODT, HTML, Markdown, RTF or plain text file (all but PDF and text are\n"
               "read through pandoc).\n"
               "\n"
               "With no option, open the window, showing DOCUMENT if one is given.\n"
               "\n"
               "      --save-mp3       save each document's speech as MP3 files, as the\n"
               "                         window's \"Save Audio As MP3\" button does\n"
               "      --speak          read DOCUMENT aloud through the sound server, or - for\n"
               "                         standard input; the sentence last heard is kept as\n"
               "                         the document's place\n"
               "      --resume         with --speak, go on from the document's kept place\n"
               "                         (where the last reading of it stopped); places are\n"
               "                         kept in $XDG_STATE_HOME/orvalen/places.json\n"
               "                         (~/.local/state/orvalen/places.json)\n"
               "      --text           write the text that would be read to standard output\n"
               "      --chapters       list the document's chapters (a PDF's outline, the\n"
               "                         headings of the other kinds), one a line: level,\n"
               "                         page (PDF only) and title, separated by tabs\n"
               "      --list-voices    list the installed voices with their numbers\n"
               "      --out=DIR        save MP3 files into DIR (default: the remembered folder)\n"
               "      --voice=VOICE    a voice's number from --list-voices, or part of its name\n"
               "                         (default: the remembered voice)\n"
               "      --volume=N       volume from 0 (silent) to 100 (default: remembered)\n"
               "      --rate=N         speed from -10 (slow) to 10 (fast) (default: remembered)\n"
               "      --tidy           leave out a PDF's running headers, footers and page\n"
               "                         numbers and join words broken at line ends\n"
               "      --no-tidy        read a PDF's text as it stands (default: remembered)\n"
               "      --split=HOW      chapters: one MP3 file per chapter of the document,\n"
               "                         named \"NAME - 01 - TITLE.mp3\"; pieces: NAME.mp3,\n"
               "                         NAME2.mp3, ... of at most 100000 characters each\n"
               "                         (default: remembered); every file marks its chapters\n"
               "      --jobs=N         run at most N MP3 encoders at once (default: one per\n"
               "                         core, or ORVALEN_JOBS when that is fewer)\n"
               "      --skip-existing  with --save-mp3, leave out a document whose MP3 files are\n"
               "                         all there, whole and tagged as saved from it\n"
               "      --report=FILE    append one JSON line per document to FILE: its path,\n"
               "                         status (saved, skipped, failed, stopped), MP3 files,\n"
               "                         characters, seconds of audio and of work, and why\n"
               "                         it failed; many runs can share one FILE\n"
               "      --files-from=FILE  save the documents FILE lists, one a line (- for\n"
               "                         standard input), besides those named\n"
               "      --null           the --files-from list is separated by NULs (find\n"
               "                         -print0), so names may hold line breaks\n"
               "  -h, --help           display this help and exit\n"
               "  -V, --version        output version information and exit\n"
               "\n"
               "Exit status is 0 when everything asked for was done, 1 when something failed,\n"
               "2 for a mistake on the command line, and 128+N when signal N ended the run\n"
               "(130 for Ctrl+C).\n")
        .arg(program);
}

}  // namespace orv
