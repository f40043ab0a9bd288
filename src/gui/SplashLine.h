// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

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

}  // namespace orv
