// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own pictures, drawn in code: the application icon, the
// splash picture and the hand cursor. The program draws its icon at run
// time; the build tool tools/make_artwork draws the rest into files.
// Nothing here needs more than Qt GUI, so the build tool compiles it too.

#include <QByteArray>
#include <QImage>
#include <QPoint>

namespace orv::artwork {

// The icon at size x size pixels: a page with lines of text and sound
// waves coming off it.
QImage ApplicationIconImage(int size);
// The sizes the icon is drawn and installed at.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The picture the splash window shows, and the line it says under the
// name (which the splash also gives a screen reader).
QImage SplashPicture();
inline constexpr char kSplashLine[] = QT_TRANSLATE_NOOP(
    "Orvalen",
    "Reads your documents aloud and saves them as MP3: PDF, EPUB, DOCX, ODT, HTML, Markdown, "
    "RTF and plain text");

// A pointing hand, 32 x 32, and where its fingertip is.
QImage HandCursorImage();
inline constexpr QPoint kHandHotSpot{11, 1};

// A Windows cursor file (.cur) holding one 32-bit image with its AND mask
// and the hot spot in the directory entry. The image must be at most
// 256 x 256.
QByteArray EncodeCursorFile(const QImage& image, QPoint hotSpot);

}  // namespace orv::artwork
