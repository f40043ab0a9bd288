// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace orv::artwork {

namespace {

const QColor kInk(0x2b, 0x4c, 0x7e);
const QColor kPaper(0xf7, 0xf4, 0xea);
const QColor kTextLines(0x8a, 0x94, 0xa6);
const QColor kSound(0xe0, 0x6c, 0x1f);

// The icon's drawing on a 64 x 64 canvas; the painter scales it.
void DrawIcon(QPainter& p) {
    // A page with a folded corner...
    QPainterPath page;
    page.moveTo(10, 4);
    page.lineTo(40, 4);
    page.lineTo(52, 16);
    page.lineTo(52, 60);
    page.lineTo(10, 60);
    page.closeSubpath();
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(40, 4), QPointF(40, 16));
    p.drawLine(QPointF(40, 16), QPointF(52, 16));
    // ...with lines of text...
    p.setPen(QPen(kTextLines, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int y = 24; y <= 36; y += 6) p.drawLine(QPointF(16, y), QPointF(44, y));
    // ...and sound waves coming off it.
    p.setPen(QPen(kSound, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int r = 6; r <= 18; r += 6) {
        p.drawArc(QRectF(22 - r, 48 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
}

QFont SansFont(int pixelSize, int weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void PutWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void PutDword(QByteArray& out, quint32 value) {
    PutWord(out, static_cast<int>(value & 0xffff));
    PutWord(out, static_cast<int>(value >> 16));
}

}  // namespace

QImage ApplicationIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    DrawIcon(p);
    p.end();
    return image;
}

QImage SplashPicture() {
    const int width = 480;
    const int height = 280;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // An evening sky from deep blue to teal, lit from the upper left.
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0.0, QColor(0x1d, 0x2f, 0x52));
    sky.setColorAt(1.0, QColor(0x1f, 0x6a, 0x7a));
    p.fillRect(image.rect(), sky);
    QRadialGradient glow(QPointF(120, 110), 220);
    glow.setColorAt(0.0, QColor(255, 255, 255, 46));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);

    // Sound running along the bottom: a few sine waves fading out.
    for (int wave = 0; wave < 3; ++wave) {
        QPainterPath path;
        const double base = 226 + wave * 12;
        const double amplitude = 14 - wave * 4;
        for (int x = 0; x <= width; x += 4) {
            const double y =
                base + amplitude * std::sin(x / (38.0 + wave * 9)) * std::sin(x / 170.0 + wave);
            if (x == 0) {
                path.moveTo(x, y);
            } else {
                path.lineTo(x, y);
            }
        }
        QColor colour = kSound;
        colour.setAlpha(200 - wave * 60);
        p.setPen(QPen(colour, 3 - wave * 0.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // The icon, large, on a soft shadow.
    p.save();
    p.translate(44, 44);
    p.scale(2.4, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(QRectF(13, 7, 42, 56), 3, 3);
    DrawIcon(p);
    p.restore();

    // The name and what it does.
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.setFont(SansFont(50, QFont::Bold));
    p.drawText(QRectF(214, 58, 250, 64), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Orvalen"));
    p.setPen(QColor(0xd8, 0xe6, 0xf0));
    p.setFont(SansFont(15, QFont::Normal));
    p.drawText(QRectF(216, 120, 252, 84), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QLatin1String(kSplashLine));
    p.end();
    return image;
}

QImage HandCursorImage() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The pointing finger, three folded fingers, the palm and the thumb,
    // joined into one outline.
    QPainterPath hand;
    auto add = [&hand](const QPainterPath& piece) { hand = hand.united(piece); };
    auto rounded = [](const QRectF& rect, qreal radius) {
        QPainterPath piece;
        piece.addRoundedRect(rect, radius, radius);
        return piece;
    };
    add(rounded(QRectF(8.5, 0.5, 6, 18), 3));     // index finger
    add(rounded(QRectF(14.5, 8.5, 5, 10), 2.5));  // middle
    add(rounded(QRectF(19.5, 9.5, 5, 9), 2.5));   // ring
    add(rounded(QRectF(24.5, 11, 4.5, 8), 2.2));  // little
    add(rounded(QRectF(8.5, 14, 20.5, 12), 4));   // palm
    add(rounded(QRectF(11.5, 22, 15, 8.5), 1));   // wrist
    QPainterPath thumb;
    thumb.moveTo(9.5, 23);
    thumb.lineTo(3.5, 16.5);
    thumb.cubicTo(2, 14.8, 4, 12.2, 6, 13.8);
    thumb.lineTo(10, 17);
    thumb.closeSubpath();
    add(thumb);
    hand = hand.simplified();

    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // Creases between the folded fingers.
    p.setPen(QPen(Qt::black, 1.0));
    p.drawLine(QPointF(14.5, 12), QPointF(14.5, 17));
    p.drawLine(QPointF(19.5, 12), QPointF(19.5, 17));
    p.drawLine(QPointF(24.5, 13), QPointF(24.5, 17));
    p.end();
    return image;
}

QByteArray EncodeCursorFile(const QImage& source, QPoint hotSpot) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int xorSize = w * h * 4;
    const int maskStride = ((w + 31) / 32) * 4;  // rows padded to 32 bits
    const int andSize = maskStride * h;
    const int headerSize = 40;

    QByteArray out;
    // ICONDIR: reserved, type 2 (cursor), one image.
    PutWord(out, 0);
    PutWord(out, 2);
    PutWord(out, 1);
    // ICONDIRENTRY: width and height (0 means 256), no palette, reserved,
    // then the hot spot where an icon keeps planes and bit count.
    out.append(static_cast<char>(w >= 256 ? 0 : w));
    out.append(static_cast<char>(h >= 256 ? 0 : h));
    out.append('\0');
    out.append('\0');
    PutWord(out, hotSpot.x());
    PutWord(out, hotSpot.y());
    PutDword(out, static_cast<quint32>(headerSize + xorSize + andSize));
    PutDword(out, 6 + 16);

    // BITMAPINFOHEADER; the height counts the colour and mask images.
    PutDword(out, headerSize);
    PutDword(out, static_cast<quint32>(w));
    PutDword(out, static_cast<quint32>(2 * h));
    PutWord(out, 1);   // planes
    PutWord(out, 32);  // bits per pixel
    PutDword(out, 0);  // no compression
    PutDword(out, static_cast<quint32>(xorSize + andSize));
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);
    PutDword(out, 0);

    // The colour image, bottom row first, as BGRA.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    // The AND mask, bottom row first: a set bit lets the screen show
    // through, so every fully transparent pixel gets one.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

}  // namespace orv::artwork
