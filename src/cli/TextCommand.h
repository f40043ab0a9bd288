// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "cli/Command.h"
#include "cli/CommandLine.h"

namespace orv {

class PdfTextJob;
struct PdfText;

// --text: the text a document would be read with, on standard output. As
// pdftotext writes it, the first pages go out at once and the rest as it is
// taken out, until the reader of the output goes away; tidy text needs the
// whole document first.
class TextCommand : public Command {
    Q_OBJECT

public:
    TextCommand(const CommandLine& command, const Platform& platform, Console& console);
    ~TextCommand() override;

protected:
    void begin() override;
    void stopAsked() override;

private:
    void extracted(const PdfText& result);

    CommandLine command_;
    bool tidy_ = false;
    QString whole_;
    std::unique_ptr<PdfTextJob> extraction_;
};

}  // namespace orv
