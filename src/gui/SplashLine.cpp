// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SplashLine.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orv {

// Converts window lengths between twips and pixels, and draws the splash border lines. A line
// keeps its end points in twips and sets its widget's geometry to their pixel bounding box, so a
// paint only fills that box. Twips are rounded to the nearest pixel (1007 twips gives 67), while
// pixels to twips is exact.
int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

SplashLine::SplashLine(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to the check box and the picture beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SplashLine::setLine(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const int left = TwipsToPixels(std::min(x1, x2));
    const int top = TwipsToPixels(std::min(y1, y2));
    // A vertical line has equal x values, so its width would be 0; the floor of 1 gives it one
    // pixel.
    const int width = std::max(1, TwipsToPixels(std::max(x1, x2)) - left);
    const int height = std::max(1, TwipsToPixels(std::max(y1, y2)) - top);
    setGeometry(left, top, width, height);
}

void SplashLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

}  // namespace orv
