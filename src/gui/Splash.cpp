// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Splash.h"

#include <QCheckBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "gui/Artwork.h"
#include "gui/Startup.h"

namespace orv {

namespace {

// "ShowAgain" must hold a number: anything else is an error, not a zero.
double StrictNumber(const QString& key, const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        throw Failure(QCoreApplication::translate(
                          "Orvalen", "The setting \"%1\" holds \"%2\", which is not a number.")
                          .arg(key, text));
    }
    return value;
}

}  // namespace

Splash::Splash(const Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), settings_(platform.settingsFile) {
    setObjectName(QStringLiteral("Splash"));
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("Image1"));
    pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLabel->setAccessibleName(QStringLiteral("Orvalen"));
    pictureLabel->setAccessibleDescription(
        QCoreApplication::translate("Orvalen", artwork::kSplashLine));

    hideNextTime = new QCheckBox(tr("Hide this at next startup"), this);
    hideNextTime->setObjectName(QStringLiteral("Check1"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    hideNextTime->setFont(font);
    hideNextTime->move(TwipsToPixels(120), 0);
    hideNextTime->adjustSize();
    // However the box was ticked: a click, Space, or a screen reader's
    // toggle action, which changes the state without a click.
    connect(hideNextTime, &QCheckBox::toggled, this, [this] { hideNextTimeClicked(); });

    // Drawn last, so the border lies over the picture.
    for (SplashLine** line : {&leftBorder, &topBorder, &rightBorder, &bottomBorder})
        *line = new SplashLine(this);
    leftBorder->setObjectName(QStringLiteral("Line1"));
    topBorder->setObjectName(QStringLiteral("Line2"));
    rightBorder->setObjectName(QStringLiteral("Line3"));
    bottomBorder->setObjectName(QStringLiteral("Line4"));
}

bool Splash::showForAWhile() {
    const QString key = QLatin1String(keys::ShowAgain);
    if (StrictNumber(key, settings_.read(key, QStringLiteral("0"))) != 0) return false;

    // The first picture by name; hidden files do not count.
    const QString folder = platform_.programFolder + QStringLiteral("/Splash");
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) return false;
    const QString picture = folder + QLatin1Char('/') + files.first();
    if (!FileExists(picture)) return false;

    setWindowTitle(QLatin1String(kProductTitle));

    pictureLabel->move(0, 0);
    QImageReader reader(picture);
    const QImage image = reader.read();
    if (image.isNull()) {
        throw Failure(
            tr("The splash picture %1 could not be loaded: %2").arg(picture, reader.errorString()));
    }
    pictureLabel->setPixmap(QPixmap::fromImage(image));
    pictureLabel->resize(image.size());

    // Room under the picture for the check box.
    const int width = PixelsToTwips(image.width());
    const int height = PixelsToTwips(image.height()) + 300;
    pictureLabel->resize(TwipsToPixels(width), TwipsToPixels(height));
    setFixedSize(pictureLabel->size());
    hideNextTime->move(hideNextTime->x(),
                       TwipsToPixels(height - PixelsToTwips(hideNextTime->height()) - 20));

    // A one-pixel border; the lines run on past the window's edge.
    const int reach = std::max({10000, width, height});
    leftBorder->setLine(0, 0, 0, reach);
    topBorder->setLine(0, 0, reach, 0);
    rightBorder->setLine(width - 10, 0, width - 10, reach);
    bottomBorder->setLine(0, height - 10, reach, height - 10);

    show();
    CenterForm(this);
    // The event loop goes on meanwhile: the check box can be clicked.
    QTimer::singleShot(
        std::chrono::milliseconds(std::llround(std::max(0.0, platform_.splashSeconds) * 1000)),
        Qt::PreciseTimer, this, [this] {
            hide();
            emit done();
        });
    return true;
}

void Splash::hideNextTimeClicked() {
    RunUnreportedHandler(*platform_.dialogs, locators::hideNextTimeClicked, [this] {
        settings_.write(QLatin1String(keys::ShowAgain),
                        hideNextTime->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

}  // namespace orv
