// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws the program's pictures into files.
//
//   make_artwork PROGRAM_FOLDER ICON_FOLDER
//
// writes PROGRAM_FOLDER/Splash/orvalen-splash.png, PROGRAM_FOLDER/HAND-M.CUR
// and ICON_FOLDER/<size>x<size>/apps/orvalen.png for every icon size (the
// layout of an icon theme, so installing copies the folder as it stands).
// It draws text, so it needs a platform plugin: run it with
// QT_QPA_PLATFORM=offscreen.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <cstdio>

#include "gui/Artwork.h"

namespace {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "make_artwork: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool WritePng(const QString& path, const QImage& image) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "make_artwork: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_artwork PROGRAM_FOLDER ICON_FOLDER\n");
        return 2;
    }
    const QString program = args.at(1);
    const QString icons = args.at(2);
    namespace art = orv::artwork;

    bool ok =
        WritePng(program + QStringLiteral("/Splash/orvalen-splash.png"), art::SplashPicture());
    ok = WriteBytes(program + QStringLiteral("/HAND-M.CUR"),
                    art::EncodeCursorFile(art::HandCursorImage(), art::kHandHotSpot)) &&
         ok;
    for (int size : art::kIconSizes) {
        const QString path = QStringLiteral("%1/%2x%2/apps/orvalen.png").arg(icons).arg(size);
        ok = WritePng(path, art::ApplicationIconImage(size)) && ok;
    }
    return ok ? 0 : 1;
}
