// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsoleSaveHost.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "cli/CommandSupport.h"
#include "core/FileUtil.h"
#include "core/StopSignal.h"
#include "export/SaveAudio.h"
#include "export/SavedParts.h"

namespace orv {

namespace {

// A save's message as the terminal gives it after the document's name: the
// document is not named a second time.
QString WithoutDocumentPath(QString message, const QString& documentPath) {
    if (documentPath.isEmpty()) return message;
    // The whole path only: a file beside it may begin with the same name.
    const QString path =
        QRegularExpression::escape(documentPath) + QStringLiteral("(?=[\\s),;:]|$)");
    message.replace(QRegularExpression(QStringLiteral("the document ") + path),
                    QStringLiteral("the document"));
    message.replace(QRegularExpression(path), QStringLiteral("the document"));
    return message;
}

}  // namespace

void ConsoleSaveHost::expect(const QString& file) {
    files_.append(file);
    clocks_.append(QElapsedTimer());
    clocks_.back().start();
}

void ConsoleSaveHost::record(const BatchEntry& entry) {
    if (!report_) return;
    const QString problem = report_->write(entry);
    if (problem.isEmpty()) return;
    Fail(console_, report_->path() + QStringLiteral(": ") + problem);
    ++failures_;
}

void ConsoleSaveHost::setBusy(bool busy) {
    if (busy && begun_) begun_();
}

void ConsoleSaveHost::progress(const SaveProgress& p) {
    if (console_.errIsTerminal) {
        QString line = ProgressBarLine(p, 24, format_);
        // A line that wraps could not be redrawn in place.
        if (console_.columns > 1 && line.size() >= console_.columns) {
            line.truncate(console_.columns - 1);
        }
        if (line == last_) return;
        last_ = line;
        // Back to the start of the line, and clear what a longer line left.
        console_.err << '\r' << line << "\x1b[K" << Qt::flush;
        drawn_ = true;
        return;
    }
    // Plain lines only when something a reader cares about changed.
    const int quarter = int(p.done * 4);
    if (p.document == lastDocument_ && p.piece == lastPiece_ && p.mp3Written == lastWritten_ &&
        quarter == lastQuarter_)
        return;
    lastDocument_ = p.document;
    lastPiece_ = p.piece;
    lastWritten_ = p.mp3Written;
    lastQuarter_ = quarter;
    console_.err << PlainProgressLine(p, format_) << Qt::endl;
}

bool ConsoleSaveHost::cancelled() const {
    return StopSignal() != 0;
}

void ConsoleSaveHost::finished(const SaveOutcome& outcome) {
    tell(outcome);
    if (done_) done_(outcome);
}

void ConsoleSaveHost::tell(const SaveOutcome& outcome) {
    if (drawn_) {
        // The bar goes; the next progress draws it again.
        console_.err << "\r\x1b[K" << Qt::flush;
        drawn_ = false;
        last_.clear();
    }
    const QString file = files_.isEmpty() ? outcome.document : files_.takeFirst();
    const double wall = clocks_.isEmpty() ? 0 : clocks_.takeFirst().elapsed() / 1000.0;
    // The report is for scripts: its status and reason stay in English.
    if (report_) {
        BatchEntry entry{file,
                         outcome.cancelled    ? QStringLiteral("stopped")
                         : outcome.savedAll() ? QStringLiteral("saved")
                                              : QStringLiteral("failed"),
                         outcome.mp3Files,
                         outcome.characters,
                         AudioSeconds(outcome.mp3Files),
                         wall,
                         {}};
        if (entry.status == QLatin1String("failed")) {
            entry.reason = outcome.problems.isEmpty() ? QStringLiteral("nothing was saved")
                                                      : outcome.problems.join(QStringLiteral("; "));
        }
        record(entry);
    }
    for (const QString& mp3 : outcome.mp3Files) {
        if (!outputClosed_ && !WritePath(console_.out, mp3)) {
            // The files are saved; only the list of them has nowhere to go.
            Fail(console_, QCoreApplication::translate("Orvalen", "standard output: ") +
                               QString::fromLocal8Bit(std::strerror(EPIPE)));
            outputClosed_ = true;
            ++failures_;
        }
    }
    for (const QString& note : outcome.notes)
        Fail(console_, file + QStringLiteral(": ") + WithoutDocumentPath(note, outcome.document));
    if (outcome.cancelled || outcome.savedAll()) return;
    ++failures_;
    // Whole sentences, so that a language can put its own space before the colon.
    QString what;
    if (outcome.problems.isEmpty()) {
        what = outcome.mp3Files.isEmpty()
                   ? QCoreApplication::translate("Orvalen", "nothing was saved")
                   : QCoreApplication::translate("Orvalen", "not everything was saved");
    } else {
        const QString problems =
            WithoutDocumentPath(outcome.problems.join(QStringLiteral("; ")), outcome.document);
        what = (outcome.mp3Files.isEmpty()
                    ? QCoreApplication::translate("Orvalen", "nothing was saved: %1")
                    : QCoreApplication::translate("Orvalen", "not everything was saved: %1"))
                   .arg(problems);
    }
    Fail(console_, file + QStringLiteral(": ") + what);
}

QString ProgressBarLine(const SaveProgress& p, int barWidth, AudioFormat format) {
    // Redrawn in place on the terminal: a control character in a name
    // would move the cursor or worse.
    const QString name = TerminalSafe(FileNameOf(p.document));
    if (p.piece == 0)
        return name + QStringLiteral("  ") +
               QCoreApplication::translate("Orvalen", "taking out the text...");
    const int filled = qBound(0, int(p.done * barWidth), barWidth);
    return QStringLiteral("%1  [%2%3] %4")
        .arg(name, QString(filled, QLatin1Char('#')), QString(barWidth - filled, QLatin1Char('.')),
             SaveProgressSummary(p, format));
}

QString PlainProgressLine(const SaveProgress& p, AudioFormat format) {
    return FileNameOf(p.document) + QStringLiteral(": ") + SaveProgressSummary(p, format);
}

}  // namespace orv
