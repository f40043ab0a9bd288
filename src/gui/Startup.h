#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

class QWidget;

namespace orv {

class Desktop;
class MainWindow;
class RandomSource;

inline constexpr char kProductTitle[] = "Orvalen";
inline constexpr char kHomePage[] = "https://www.orvalen.org/";

// Moves the window to the middle of its screen.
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
