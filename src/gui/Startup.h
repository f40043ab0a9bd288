// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QIcon>
#include <QRect>
#include <QString>

class QWidget;

namespace orv {

class Desktop;
class MainWindow;
class RandomSource;

inline constexpr char kProductTitle[] = "Orvalen";
inline constexpr char kHomePage[] = "https://www.orvalen.org/";

// Where a window of the given size goes in a screen's available area (the
// screen less its panels): no larger than the area, frame included, and in
// the middle of it. Never outside it, though a window larger than the area
// hangs out at the right and the bottom.
QRect FitOnScreen(const QSize& size, const QSize& frame, const QRect& available);

// Shrinks the window to fit its screen where needed and moves it to the
// middle of the screen.
void CenterForm(QWidget* window);

// Applies the style sheet programFolder/x/o.cjs when it exists.
void ApplySkin(MainWindow& form);

// One start in a hundred opens the home page.
void ShowHomePageAtRandom(Desktop& desktop, RandomSource& random);

// Reads a Windows cursor file (.cur) with its hot spot. Throws Failure when
// the file cannot be read as a cursor.
QCursor LoadCursorFile(const QString& path);

// The program's icon, drawn in code so no image file is needed.
QIcon ApplicationIcon();

}  // namespace orv
