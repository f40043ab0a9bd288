// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Startup.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "core/Failure.h"
#include "core/Platform.h"
#include "gui/Artwork.h"
#include "gui/MainWindow.h"

namespace orv {

// Holds start-up helpers. They fit and centre a window in the screen's free area, apply an
// optional style sheet from the program folder, load a cursor file with its hot spot, and build
// the application icon. CenterForm calls the pure FitOnScreen twice. The loaders throw Failure
// with a translated message when a file cannot be read or parsed.
QRect FitOnScreen(const QSize& size, const QSize& frame, const QRect& available) {
    const int width = std::max(1, std::min(size.width(), available.width() - frame.width()));
    const int height = std::max(1, std::min(size.height(), available.height() - frame.height()));
    // Size 800x600 with a 16x39 frame in (0,0,1920,1040) gives x = (1920-800-16)/2 = 552 and y =
    // (1040-600-39)/2 = 200. A window too wide is cut to 1904 and placed at x 0.
    const int x = available.x() + std::max(0, (available.width() - width - frame.width()) / 2);
    const int y = available.y() + std::max(0, (available.height() - height - frame.height()) / 2);
    return {x, y, width, height};
}

void CenterForm(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame is known once the window manager has framed the window.
    const QSize frame = window->frameGeometry().size() - window->size();
    // The second call uses the size the window actually took, which may be larger than asked when
    // a minimum size applies.
    window->resize(FitOnScreen(window->size(), frame, area).size());
    // A window cannot shrink below its least size: it goes where it fits best.
    window->move(FitOnScreen(window->size(), frame, area).topLeft());
}

void ApplySkin(MainWindow& window) {
    const QString skin = window.platform().programFolder + QStringLiteral("/x/o.cjs");
    // No skin file is not an error: the window keeps its own look.
    if (!QFileInfo(skin).isFile()) return;

    // Plain controls take the button-face colour so the skin's own colours
    // show evenly behind them.
    const QColor face = window.palette().color(QPalette::Button);
    auto paint = [&](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, face);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    paint(&window);
    // findChildren searches the whole tree, but only widgets that already exist at this point are
    // painted.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child)) {
            paint(child);
        }
    }

    QFile file(skin);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QCoreApplication::translate("Orvalen", "The skin %1 could not be read: %2")
                          .arg(skin, file.errorString()));
    }
    // The sheet is read as UTF-8 and replaces any style sheet the window had.
    window.setStyleSheet(QString::fromUtf8(file.readAll()));
}

void ShowHomePageAtRandom(Desktop& desktop, RandomSource& random) {
    if (random.between(1, 100) == 7) desktop.openUrl(QUrl(QLatin1String(kHomePage)));
}

QCursor LoadCursorFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QCoreApplication::translate("Orvalen", "The cursor %1 could not be read: %2")
                          .arg(path, file.errorString()));
    }
    const QByteArray data = file.readAll();
    // ICONDIR (reserved 0, type 2 for cursors, count), then the first
    // ICONDIRENTRY, whose planes and bit-count fields hold the hot spot.
    auto word = [&](int offset) {
        // Little-endian 16-bit word at the given byte offset.
        return static_cast<int>(static_cast<quint8>(data[offset])) |
               (static_cast<int>(static_cast<quint8>(data[offset + 1])) << 8);
    };
    // 22 bytes cover the 6-byte ICONDIR and one 16-byte ICONDIRENTRY. The header words must read
    // 0, 2 and at least 1 entry.
    if (data.size() < 22 || word(0) != 0 || word(2) != 2 || word(4) < 1) {
        throw Failure(QCoreApplication::translate("Orvalen", "%1 is not a cursor file").arg(path));
    }
    // Offsets 10 and 12 are the first entry's planes and bit-count fields, which a cursor file
    // uses for the hot spot.
    const int hotX = word(10);
    const int hotY = word(12);
    // The "cur" format is named outright, so the reader does not guess from the contents.
    QImageReader reader(path, "cur");
    const QImage image = reader.read();
    if (image.isNull()) {
        throw Failure(
            QCoreApplication::translate("Orvalen", "The cursor %1 could not be loaded: %2")
                .arg(path, reader.errorString()));
    }
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

QIcon ApplicationIcon() {
    QIcon icon;
    // One pixmap per size, so QIcon can pick the closest size for each use.
    for (int size : artwork::kIconSizes) {
        icon.addPixmap(QPixmap::fromImage(artwork::ApplicationIconImage(size)));
    }
    return icon;
}

}  // namespace orv
