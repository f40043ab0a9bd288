// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "core/Platform.h"
#include "core/Settings.h"
#include "gui/SplashLine.h"

class QCheckBox;
class QLabel;

namespace orv {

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
