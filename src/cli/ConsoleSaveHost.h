// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <functional>

#include "cli/BatchReport.h"
#include "export/AudioFormat.h"
#include "export/SaveAudioHost.h"

namespace orv {

struct Console;

// The terminal's side of a save of many documents: progress on standard
// error, and, as each document is done, its audio files on standard output
// and what went wrong on standard error.
class ConsoleSaveHost : public SaveAudioHost {
public:
    ConsoleSaveHost(Console& console, BatchReport* report, AudioFormat format = AudioFormat::Mp3)
        : console_(console), report_(report), format_(format) {}

    // The next document added to the session, as the command line named it;
    // its time is counted from now.
    void expect(const QString& file);
    // Appends the document's line to the report, when there is one; a line
    // that cannot be written is said, and makes the run a failure.
    void record(const BatchEntry& entry);
    // Told when the session begins a document, and once it has told a
    // document's end.
    void onBegun(std::function<void()> begun) { begun_ = std::move(begun); }
    void onFinished(std::function<void(const SaveOutcome&)> done) { done_ = std::move(done); }

    void setBusy(bool busy) override;
    void progress(const SaveProgress& p) override;
    bool cancelled() const override;
    void finished(const SaveOutcome& outcome) override;

    int failures() const { return failures_; }
    bool outputClosed() const { return outputClosed_; }

private:
    void tell(const SaveOutcome& outcome);

    Console& console_;
    BatchReport* report_;
    AudioFormat format_;  // the files the progress counts
    std::function<void()> begun_;
    std::function<void(const SaveOutcome&)> done_;
    QStringList files_;
    QList<QElapsedTimer> clocks_;
    QString last_;
    bool drawn_ = false;
    QString lastDocument_;
    int lastPiece_ = -1;
    int lastWritten_ = -1;
    int lastQuarter_ = -1;
    int failures_ = 0;
    bool outputClosed_ = false;
};

// One line of progress for a terminal, meant to be redrawn in place: the
// document, a bar of the share done and SaveProgressSummary.
QString ProgressBarLine(const SaveProgress& progress, int barWidth = 24,
                        AudioFormat format = AudioFormat::Mp3);
// One line of progress for a log or a pipe: the document and
// SaveProgressSummary.
QString PlainProgressLine(const SaveProgress& progress, AudioFormat format = AudioFormat::Mp3);

}  // namespace orv
