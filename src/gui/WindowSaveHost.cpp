// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/WindowSaveHost.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>

#include "core/Platform.h"
#include "export/SaveAudio.h"
#include "gui/MousePointer.h"
#include "gui/SavingTexts.h"
#include "gui/Startup.h"
#include "gui/WindowHost.h"

namespace orv {

namespace {

// Whole percent, rounded down: 100% only once all is done.
int Percent(double share) {
    // Adding 1e-9 before truncating keeps a share such as 0.29, which in double arithmetic gives
    // 28.999…, at 29 rather than 28. qBound holds the result in 0..100, so a share above 1 still
    // gives 100.
    return qBound(0, int(share * 100 + 1e-9), 100);
}

}  // namespace

// Zero and one each have their own translated text that takes only the format word. Larger counts
// are formatted in the user's locale, so 1234 reads "1,234" in English, and are passed before the
// word.
QString WindowSaveHost::FileCount(qsizetype count, AudioFormat format) {
    const QString word = FormatWord(format);
    if (count == 0) return QCoreApplication::translate("Orvalen", savingText::NoFiles).arg(word);
    if (count == 1) return QCoreApplication::translate("Orvalen", savingText::OneFile).arg(word);
    return QCoreApplication::translate("Orvalen", savingText::Files)
        .arg(QLocale().toString(count), word);
}

// Only the window's pointer changes: an hourglass while busy, the default one otherwise.
void WindowSaveHost::setBusy(bool busy) {
    window_.setMousePointer(busy ? pointer::Hourglass : pointer::Default);
}

void WindowSaveHost::progress(const SaveProgress& p) {
    // The bar moves with each percent; the status changes with each part
    // and each tenth of the way, and a screen reader is told of each.
    const int percent = Percent(p.done);
    // Time left is shown only while seconds remain and the share is below 1, so a finished save
    // shows the plain done text.
    const QString timeLeft =
        p.secondsLeft > 0 && p.done < 1 ? SaveTimeLeft(p.secondsLeft) : QString();
    QProgressBar* bar = bar_;
    bar->setValue(percent);
    bar->setFormat(
        timeLeft.isEmpty()
            ? QCoreApplication::translate("Orvalen", savingText::BarDone)
            : QCoreApplication::translate("Orvalen", savingText::BarDoneAndLeft).arg(timeLeft));
    // The description is compared with the bar's text first, so an unchanged text is not set
    // again.
    if (bar->accessibleDescription() != bar->text()) bar->setAccessibleDescription(bar->text());

    // At 37% the tenth is 3. Going from 37% to 39% in the same part leaves the status alone;
    // reaching 40% rewrites it. piece_ and tenth_ start at -1, so the first call always writes it.
    const int tenth = percent / 10;
    if (p.piece == piece_ && tenth == tenth_) return;
    piece_ = p.piece;
    tenth_ = tenth;
    const QString name = QFileInfo(p.document).fileName();
    // Part 0 is the text being taken out, which shows only the document's name. Later parts show
    // the name, the part number, the number of parts and the percent.
    QString status = p.piece == 0
                         ? QCoreApplication::translate("Orvalen", savingText::TakingOut).arg(name)
                         : QCoreApplication::translate("Orvalen", savingText::Part)
                               .arg(name, QLocale().toString(p.piece), QLocale().toString(p.pieces),
                                    QString::number(percent));
    if (p.piece > 0 && !timeLeft.isEmpty()) status += QStringLiteral(", ") + timeLeft;
    window_.showStatus(status);
}

void WindowSaveHost::finished(const SaveOutcome& outcome) {
    // What stays in the status bar: how many files went where.
    const qsizetype saved = outcome.mp3Files.size();
    // The folder is taken from the first saved file and stays empty when nothing was saved.
    const QString folder =
        saved == 0 ? QString()
                   : QDir::toNativeSeparators(QFileInfo(outcome.mp3Files.first()).absolutePath());
    if (outcome.cancelled) {
        window_.showStatus(saved == 0
                               ? QCoreApplication::translate("Orvalen", savingText::Stopped)
                                     .arg(FileCount(0, format_))
                               : QCoreApplication::translate("Orvalen", savingText::StoppedIn)
                                     .arg(FileCount(saved, format_), folder));
    } else if (saved == 0) {
        window_.showStatus(QCoreApplication::translate("Orvalen", savingText::NothingSaved));
    } else {
        window_.showStatus(QCoreApplication::translate("Orvalen", savingText::Saved)
                               .arg(FileCount(saved, format_), folder));
    }
    // Closing the window after a stop shows no message box. Otherwise the outcome is shown, with a
    // warning icon only when no file was saved.
    if (outcome.cancelled && closeRequested_) return;  // the window is closing
    window_.dialogs().message(SaveOutcomeMessage(outcome), QLatin1String(kProductTitle),
                              Dialogs::Buttons::Ok,
                              saved > 0 ? Dialogs::Icon::None : Dialogs::Icon::Warning);
}

}  // namespace orv
