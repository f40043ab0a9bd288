// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "cli/Command.h"
#include "cli/CommandLine.h"

namespace orv {

class PdfTextJob;
class ToolJob;
struct PdfText;
struct ToolRun;

// --chapters: a document's chapters, one a line: level, page (empty for a
// document without pages) and title, separated by tabs. A PDF's come from
// its outline, the other kinds' from their headings.
class ChaptersCommand : public Command {
    Q_OBJECT

public:
    ChaptersCommand(const CommandLine& command, const Platform& platform, Console& console);
    ~ChaptersCommand() override;

protected:
    void begin() override;
    void stopAsked() override;

private:
    void headingsCame(const PdfText& book);
    void outlineCame(const ToolRun& run);
    void line(int level, const QString& page, const QString& title);

    QString file_;
    std::unique_ptr<PdfTextJob> extraction_;
    std::unique_ptr<ToolJob> outline_;
};

}  // namespace orv
