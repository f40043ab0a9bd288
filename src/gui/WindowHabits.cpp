// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop window is expected to do beyond its buttons: keys for the
// commands and a sensible order for Tab, a status line a screen reader
// hears, files dropped onto it, and its size kept from one run to the next.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>
#include <QUrl>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "document/BookLoader.h"
#include "gui/BookModel.h"
#include "gui/BookNavigator.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "gui/SleepControl.h"

namespace orv {

namespace {

// The one local file a drag carries, or "".
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
    return PathFromUrl(urls.first());
}

// A document the window opens, of any kind it reads (told by its content,
// or by a name that says PDF).
bool IsDocument(const QString& path) {
    return BookLoader::KindOf(path) != DocumentKind::Unknown;
}

bool IsText(const QString& path) {
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"));
}

constexpr char kAnnouncerName[] = "Announcer";

QAccessibleInterface* AnnouncerInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() ||
        object->objectName() != QLatin1String(kAnnouncerName)) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

void MainWindow::buildAnnouncer() {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerInterface);
        return true;
    }();
    Q_UNUSED(installed);
    ui_.announcer = new QWidget(statusBar());
    ui_.announcer->setObjectName(QLatin1String(kAnnouncerName));
    ui_.announcer->setGeometry(0, 0, 0, 0);
    ui_.announcer->hide();
}

void MainWindow::setUpKeys() {
    const auto key = [this](const QKeySequence& keys, auto command) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    // The buttons' keys press the buttons, so each does just what its
    // button does.
    key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ui_.choosePdfButton->click(); });
    key(QKeySequence(Qt::Key_F1), [this] { ui_.helpButton->click(); });
    key(QKeySequence(Qt::Key_F5), [this] { ui_.readButton->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ui_.readButton->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ui_.saveTextButton->click(); });
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { ui_.saveMp3Button->click(); });
    key(QKeySequence(Qt::Key_F6), [this] { nextSentence(); });
    key(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { previousSentence(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { book_->nextChapter(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { book_->previousChapter(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { book_->goToTop(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_I), [this] { sayWhere(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { sleep_->step(); });

    // Top to bottom, left to right, as the controls are laid out.
    QWidget* const order[] = {
        ui_.pdfPathEdit,      ui_.choosePdfButton, ui_.tidyCheck,         ui_.textEdit,
        ui_.chapterList,      ui_.notesList,       ui_.sleepList,         ui_.loadTextButton,
        ui_.saveTextButton,   ui_.clearButton,     ui_.samplesButton,     ui_.pronunciationsButton,
        ui_.helpButton,       ui_.voiceList,       ui_.volumeSlider,      ui_.rateSlider,
        ui_.outputFolderEdit, ui_.browseButton,    ui_.chapterFilesCheck, ui_.saveFormatList,
        ui_.saveMp3Button,    ui_.readButton};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::focusFirstControl() {
    // With a document's text in the box, the user is likely to read it;
    // otherwise to choose one.
    if (bookModel_->text().isEmpty()) {
        ui_.choosePdfButton->setFocus(Qt::OtherFocusReason);
    } else {
        ui_.textEdit->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape pauses a reading; while a save runs, Escape stops the save.
    // A voice that speaks on after an edit of its text cannot be paused
    // from the button any more: Escape stops it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (isSaving()) {
            stopSaving();
        } else if (reading_->session().offersPause()) {
            ui_.readButton->click();
        } else if (reading_->speaking() && !reading_->underWay()) {
            reading_->stop();
        }
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::showStatus(const QString& text, Announce announce) {
    announceNextStatus_ = announce == Announce::Yes;
    statusBar()->showMessage(text);
    announceNextStatus_ = true;
}

void MainWindow::clearStatus() {
    statusBar()->clearMessage();
}

void MainWindow::announceStatus(const QString& text) {
    // The status bar is named after what it says, for a screen reader's
    // command that reads it.
    statusBar()->setAccessibleName(text);
    if (text.isEmpty() || !announceNextStatus_ || !ui_.announcer) return;
    ui_.announcer->hide();
    ui_.announcer->setAccessibleName(text);
    ui_.announcer->show();
}

bool MainWindow::takeDroppedFiles(QObject* target, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = DraggedFile(drop->mimeData());
    if (file.isEmpty()) return false;  // text and the like: the control's own
    // A text file dropped on the text box is text to load, as Load Text
    // From Text File loads it; anything else that can be read opens.
    const bool text = target == ui_.textEdit->viewport() && IsText(file) &&
                      BookLoader::KindOf(file) == DocumentKind::Text;
    const bool pdf = !text && IsDocument(file);
    if (!pdf && !text) {
        // Not a file the window opens: nothing happens, rather than its
        // name landing in a box.
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        activateWindow();
        if (pdf) {
            openPdf(file);
        } else {
            loadTextFrom(file);
        }
    }
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    takeDroppedFiles(this, event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    takeDroppedFiles(this, event);
}

void MainWindow::restoreWindowSize() {
    const QStringList size =
        settings().read(QLatin1String(keys::WindowSize), QString()).split(QLatin1Char('x'));
    if (size.size() != 2) return;
    bool wideOk = false;
    bool highOk = false;
    const int width = size[0].trimmed().toInt(&wideOk);
    const int height = size[1].trimmed().toInt(&highOk);
    if (wideOk && highOk && width > 0 && height > 0) resize(width, height);
}

void MainWindow::rememberWindowSize() {
    const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
    try {
        settings().write(QLatin1String(keys::WindowSize),
                         QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    } catch (const Failure&) {
        // The window is closing: a size that cannot be kept is no reason to
        // stop it or to bother the user.
    }
}

}  // namespace orv
