// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every tag format's texts, covers and problems follow, so that a
// book reads the same in every player.

#include "export/TagWriting.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/FileUtil.h"

namespace orv {

// Converts text between Qt and TagLib, cleans titles and other tag texts so every format shows
// them alike, and builds the translated "could not be written" messages that the format writers
// return. It also maps a whole file for whole-file checks, reads a cover's kind, size and bit
// depth from its PNG or JPEG header bytes, and parses numeric tag fields. The functions share no
// state.
TagLib::String ToTagLib(const QString& text) {
    return TagLib::String(text.toUtf8().toStdString(), TagLib::String::UTF8);
}

QString FromTagLib(const TagLib::String& text) {
    return QString::fromStdString(text.to8Bit(true));
}

QString TagText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Code points, not code units: a pair of surrogates is one character and
    // stays, a lone one is noise a player would show as a box.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is judged by its whole code point: a format or control character beyond the
        // BMP becomes one space; any other keeps both units, and i skips the low one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            const QChar::Category category = QChar::category(code);
            if (category == QChar::Other_Format || category == QChar::Other_Control) {
                out += u' ';
            } else {
                out += c;
                out += text[i + 1];
            }
            ++i;
            continue;
        }
        switch (c.category()) {
            case QChar::Other_Control:  // C0, DEL, C1
            case QChar::Other_Format:
            case QChar::Other_Surrogate:  // only lone ones reach here
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                out += u' ';
                break;
            default:
                out += c;
        }
    }
    // simplified() trims the ends and folds each run of white space, including the spaces put in
    // above, into one space.
    out = out.simplified();
    if (out.size() <= kLongestTagText) return out;
    // The ellipsis takes the last place.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, out);
    // Starting one place short of the limit leaves room for the ellipsis; backing to the previous
    // grapheme boundary keeps a base letter and its combining marks together, so the result never
    // exceeds kLongestTagText.
    finder.setPosition(kLongestTagText - 1);
    if (!finder.isAtBoundary()) finder.toPreviousBoundary();
    // toPreviousBoundary() can give -1 when no boundary lies before, hence the clamp to 0;
    // trimmed() drops a space that would sit before the ellipsis.
    return out.left(std::max<qsizetype>(finder.position(), 0)).trimmed() + QChar(0x2026);
}

const uchar* MapWholeFile(QFile& file, const QString& path, qint64 least) {
    if (KindOf(path) != FileKind::Regular) return nullptr;
    if (!OpenFile(file, path, QIODevice::ReadOnly, nullptr)) return nullptr;
    // Too short a file gives null with the QFile still open; map() may also fail and give null.
    if (file.size() < least) return nullptr;
    return file.map(0, file.size());
}

QString VoiceComment(const QString& voice) {
    return TagText(QStringLiteral("Read aloud with the voice %1").arg(voice));
}

QString TagProblem(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Orvalen", "the tags of %1 could not be written (%2)")
        .arg(path, reason);
}

QString TagTargetProblem(const QString& path, const FileTags& file) {
    // The track range is checked before the file, so a bad part number is reported even for a
    // missing file.
    if (file.tracks < 1 || file.track < 1 || file.track > file.tracks) {
        return TagProblem(path,
                          QCoreApplication::translate("Orvalen", "part %1 of %2 does not exist")
                              .arg(file.track)
                              .arg(file.tracks));
    }
    if (KindOf(path) != FileKind::Regular)
        return TagProblem(path, QCoreApplication::translate("Orvalen", "no such file"));
    if (!CanWrite(path))
        return TagProblem(path, QCoreApplication::translate("Orvalen", "the file is read-only"));
    return {};
}

QString SaveProblem(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    // "/a/b.m4b" gives "/a"; "/b.m4b" has its slash at 0, so left(1) keeps "/" instead of an empty
    // folder.
    const QString folder =
        slash < 0 ? QStringLiteral(".") : path.left(std::max<qsizetype>(slash, 1));
    return TagProblem(
        path, DiskIsFull(folder)
                  ? QCoreApplication::translate("Orvalen", "the disk is full")
                  : QCoreApplication::translate("Orvalen", "TagLib could not save the file"));
}

namespace {

int BigEndian16(const uchar* p) {
    return p[0] << 8 | p[1];
}

quint32 BigEndian32(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// The size in a JPEG's start-of-frame segment, which follows any number of
// other segments.
void ReadJpegShape(const QByteArray& data, CoverShape& shape) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype size = data.size();
    qsizetype at = 2;
    // Segments start after the two-byte start-of-image marker; each needs its FF, marker byte and
    // two length bytes.
    while (at + 4 <= size && p[at] == 0xFF) {
        const int marker = p[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const int length = BigEndian16(p + at + 2);
        // C4, C8 and CC fall inside the start-of-frame range but are not frames.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 10 <= size) {
            shape.height = BigEndian16(p + at + 5);
            shape.width = BigEndian16(p + at + 7);
            // Bytes after the marker: length, then precision, height, width and component count;
            // 8-bit precision with 3 components gives 24.
            shape.depth = p[at + 4] * p[at + 9];
            return;
        }
        if (marker == 0xDA || length < 2) return;  // the picture itself, or broken
        // The length counts its own two bytes but not the two marker bytes.
        at += 2 + length;
    }
}

}  // namespace

CoverShape ShapeOf(const CoverImage& cover) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    CoverShape shape;
    const QByteArray& data = cover.data;
    if (data.startsWith(QByteArray(kPng, 8))) {
        shape.png = true;
        // IHDR comes first: width, height, bit depth, colour type.
        if (data.size() >= 26 && data.mid(12, 4) == "IHDR") {
            const auto* p = reinterpret_cast<const uchar*>(data.constData());
            shape.width = static_cast<int>(BigEndian32(p + 16));
            shape.height = static_cast<int>(BigEndian32(p + 20));
            // Indexed by colour type; types 1 and 5 do not exist and give depth 0. Type 6 (RGBA)
            // at 8 bits gives 8 × 4 = 32.
            static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
            const int type = p[25];
            shape.depth = type <= 6 ? p[24] * kChannels[type] : 0;
        }
    } else if (data.startsWith("\xFF\xD8")) {
        ReadJpegShape(data, shape);
    } else {
        // Unrecognized bytes leave width, height and depth at 0.
        shape.png = cover.mimeType == QLatin1String("image/png");
    }
    return shape;
}

qint64 TagNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : -1;
}

}  // namespace orv
