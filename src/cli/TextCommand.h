// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "cli/Command.h"
#include "cli/CommandLine.h"

namespace orv {

class BookLoader;
class PronunciationList;
struct Book;
struct BookFailure;

// --text: the text a document would be read with, on standard output, as
// the book loader reads it. Untidied, the first pages go out at once and
// the rest as it is taken out, until the reader of the output goes away;
// tidy text needs the whole document first. With --as-spoken the text goes
// out as the voice receives it, through the pronunciation list.
class TextCommand : public Command {
    Q_OBJECT

public:
    TextCommand(const CommandLine& command, const Platform& platform, Console& console);
    ~TextCommand() override;

protected:
    void begin() override;
    void stopAsked() override;

private:
    void loaded(const Book& book);
    void failed(const BookFailure& failure);
    QString voiceLanguage() const;

    CommandLine command_;
    bool streamed_ = false;
    std::unique_ptr<BookLoader> loader_;
    std::shared_ptr<const PronunciationList> pronunciations_;  // with --as-spoken
};

}  // namespace orv
