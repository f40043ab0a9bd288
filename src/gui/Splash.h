// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "core/Platform.h"
#include "core/Settings.h"

class QCheckBox;
class QLabel;

namespace orv {

// Window lengths are worked out in twips, as the window was designed; the
// screen shows 15 twips to a pixel.
inline constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// One straight line of the splash window's border, kept by its end points
// in twips and drawn one pixel wide.
class SplashLine : public QWidget {
    Q_OBJECT

public:
    explicit SplashLine(QWidget* parent);
    // Only horizontal and vertical lines are drawn.
    void setLine(int x1, int y1, int x2, int y2);
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int x1_ = 0;
    int y1_ = 0;
    int x2_ = 0;
    int y2_ = 0;
};

// Returns after the given number of seconds, measured on a monotonic clock,
// letting the window system's events run all the while.
// The picture shown for a few seconds at start-up, with a check box that
// turns it off for the next starts.
class Splash : public QWidget {
    Q_OBJECT

public:
    explicit Splash(const Platform& platform, QWidget* parent = nullptr);

    // Shows the splash when it is wanted and there is a picture, and hides
    // it again after the platform's splash time, then says done(); false
    // when it showed nothing. Returns at once. Throws Failure when
    // "ShowAgain" is not a number or the picture cannot be loaded.
    bool showForAWhile();
    // Stores the check box state under "ShowAgain": "1" ticked, "0" cleared,
    // whenever the user changes it.
    void hideNextTimeClicked();

    QLabel* pictureLabel = nullptr;
signals:
    void done();

public:
    QCheckBox* hideNextTime = nullptr;
    SplashLine* leftBorder = nullptr;
    SplashLine* topBorder = nullptr;
    SplashLine* rightBorder = nullptr;
    SplashLine* bottomBorder = nullptr;

private:
    Platform platform_;
    SettingsStore settings_;
};

}  // namespace orv
