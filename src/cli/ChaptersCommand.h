// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "cli/Command.h"
#include "cli/CommandLine.h"

namespace orv {

class BookLoader;
struct Book;
struct BookFailure;

// --chapters: a document's chapters, one a line: level, page (empty for a
// document without pages) and title, separated by tabs, as the book loader
// finds them: a PDF's from its outline, the other kinds' from their
// headings.
class ChaptersCommand : public Command {
    Q_OBJECT

public:
    ChaptersCommand(const CommandLine& command, const Platform& platform, Console& console);
    ~ChaptersCommand() override;

protected:
    void begin() override;
    void stopAsked() override;

private:
    void loaded(const Book& book);
    void failed(const BookFailure& failure);
    void outlineCame(const Book& book);
    void line(int level, const QString& page, const QString& title);

    QString file_;
    std::unique_ptr<BookLoader> loader_;
};

}  // namespace orv
