// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv {

// How one document of a batch ended.
struct BatchEntry {
    QString input;   // as the command line or the list named it
    QString status;  // "saved", "skipped", "failed" or "stopped"
    QStringList outputs;
    qint64 characters = -1;  // below 0 when not known: written as null
    double audioSeconds = 0;
    double wallSeconds = 0;
    QString reason;  // why it failed; "" writes none
};

// The entry as one line of compact JSON, ending in a line break.
QByteArray BatchReportLine(const BatchEntry& entry);

// A report that many runs, on many machines, append to at once: the file
// is opened with O_APPEND and each line goes out in one write() call, so
// lines never interleave.
class BatchReport {
public:
    // Nothing, and the reason, when the file cannot be opened for
    // appending (it is made when missing).
    static std::unique_ptr<BatchReport> open(const QString& path, QString* reason);
    ~BatchReport();
    BatchReport(const BatchReport&) = delete;
    BatchReport& operator=(const BatchReport&) = delete;

    // "" when the line was written whole, else why not.
    QString write(const BatchEntry& entry);
    const QString& path() const { return path_; }

private:
    BatchReport(int fd, const QString& path) : fd_(fd), path_(path) {}
    int fd_ = -1;
    QString path_;
};

// The documents a list names: one a line (a CR before the line break is
// kept, as it can be part of a name) or NUL-separated; empty entries are
// left out. Nothing, and the reason, when the list cannot be read; "-"
// reads standard input.
std::optional<QStringList> ReadFileList(const QString& listPath, bool nullSeparated,
                                        QString* reason);

}  // namespace orv
