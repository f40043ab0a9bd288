#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

class QWidget;

namespace orv {

class Desktop;
class Form1;
class RandomSource;

inline constexpr char kProductTitle[] = "Orvalen";
inline constexpr char kHomePage[] = "https://www.orvalen.org/";

// True when a file or folder exists at the path; never fails.
bool FileExists(const QString& path);

// Moves the window to the middle of its screen.
void CenterForm(QWidget* window);

// The folder of a special-folder id (0: the desktop) followed by a NUL and
// padding, as the shell hands it out; "" when the platform cannot tell.
QString GetSpecialFolder(Desktop& desktop, int folderId);
// The desktop folder with a trailing "/". Throws Failure when the platform
// cannot tell where it is.
QString GetDesktopFolder(Desktop& desktop);

// Applies the style sheet programFolder/x/o.cjs when it exists.
void ApplySkin(Form1& form);

// One start in a hundred opens the home page.
void ShowHomePageAtRandom(Desktop& desktop, RandomSource& random);

// Reads a Windows cursor file (.cur) with its hot spot. Throws Failure when
// the file cannot be read as a cursor.
QCursor LoadCursorFile(const QString& path);

// The program's icon, drawn in code so no image file is needed.
QIcon ApplicationIcon();

}  // namespace orv
