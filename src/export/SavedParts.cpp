// SPDX-License-Identifier: GPL-3.0-or-later
// Telling whether a document's audio files are already saved, whole, so that
// a batch started again does only the work that is missing.

#include "export/SavedParts.h"

#include <taglib/fileref.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>

#include <QFile>
#include <QMap>

#include "core/FileUtil.h"
#include "document/Places.h"
#include "export/AudioFileTags.h"
#include "export/Mp3Encoding.h"
#include "export/TagWriting.h"

namespace orv {

namespace {

// The length in bytes of the MPEG audio layer III frame whose header is h;
// 0 when h is no such header.
qint64 FrameLength(quint32 h) {
    if ((h >> 21) != 0x7FF) return 0;
    const int version = (h >> 19) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = (h >> 17) & 3;    // 1 layer III
    const int bitrateIndex = (h >> 12) & 0xF;
    const int rateIndex = (h >> 10) & 3;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static const int kBitrates1[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
    static const int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int bitrate = (mpeg1 ? kBitrates1 : kBitrates2)[bitrateIndex] * 1000;
    const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (h >> 9) & 1;
    return (mpeg1 ? 144 : 72) * qint64(bitrate) / rate + padding;
}

quint32 BigEndian(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// Where the MPEG stream starts: after an ID3v2 tag, when there is one.
qint64 AudioStart(const uchar* data, qint64 size) {
    if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return 0;
    const qint64 body = qint64(data[6] & 0x7F) << 21 | qint64(data[7] & 0x7F) << 14 |
                        qint64(data[8] & 0x7F) << 7 | qint64(data[9] & 0x7F);
    const bool footer = (data[5] & 0x10) != 0;
    return 10 + body + (footer ? 10 : 0);
}

}  // namespace

QString SourceTagValue(const QString& documentPath) {
    const std::optional<DocumentKey> key = KeyOfDocument(documentPath);
    if (!key) return {};
    return QStringLiteral("size=%1 modified=%2 sha256=%3")
        .arg(key->size)
        .arg(key->modified)
        .arg(QString::fromLatin1(key->hash.toHex()));
}

QString SplitTagValue(bool chapterFiles) {
    return chapterFiles ? QStringLiteral("chapters") : QStringLiteral("pieces");
}

bool MpegAudioIsWhole(const QString& mp3Path) {
    QFile file;
    const uchar* data = MapWholeFile(file, mp3Path, 4);
    if (!data) return false;
    const qint64 size = file.size();
    const qint64 start = AudioStart(data, size);
    qint64 end = size;
    if (end - 128 >= start && data[end - 128] == 'T' && data[end - 127] == 'A' &&
        data[end - 126] == 'G') {
        end -= 128;  // an ID3v1 tag
    }
    if (start + 4 > end) return false;
    const qint64 first = FrameLength(BigEndian(data + start));
    if (first == 0 || start + first > end) return false;
    // lame's Xing/Info header, in the first frame after its side
    // information, records the length of the whole stream.
    for (qint64 at = start + 4; at + 16 <= start + first && at < start + 4 + 40; ++at) {
        const uchar* p = data + at;
        const bool xing = (p[0] == 'X' && p[1] == 'i' && p[2] == 'n' && p[3] == 'g') ||
                          (p[0] == 'I' && p[1] == 'n' && p[2] == 'f' && p[3] == 'o');
        if (!xing) continue;
        const quint32 flags = BigEndian(p + 4);
        if ((flags & 2) == 0) break;  // no length recorded
        const qint64 bytes = BigEndian(p + ((flags & 1) ? 12 : 8));
        return end - start == bytes;
    }
    qint64 at = start;
    while (at + 4 <= end) {
        const qint64 length = FrameLength(BigEndian(data + at));
        if (length == 0) return false;
        at += length;
    }
    return at == end;
}

double AudioSeconds(const QStringList& paths) {
    qint64 ms = 0;
    for (const QString& path : paths) {
        // MPEG, MP4 or Ogg Opus, as its contents say.
        TagLib::FileRef file(PathToBytes(path).constData(), true, TagLib::AudioProperties::Average);
        if (!file.isNull() && file.audioProperties())
            ms += file.audioProperties()->lengthInMilliseconds();
    }
    return ms / 1000.0;
}

std::optional<EarlierSave> FindWholeSave(const QString& documentPath, const QString& outputFolder,
                                         bool chapterFiles, AudioFormat format) {
    const QString source = SourceTagValue(documentPath);
    if (source.isEmpty()) return std::nullopt;
    const QString split = SplitTagValue(chapterFiles);
    const QString base = SaveAudioBaseName(documentPath);
    const QString extension = FormatExtension(format);
    auto ours = [&](const std::optional<SavedTags>& part) {
        return part && part->source == source && part->split == split;
    };
    // The parts found, by track, all of one count.
    QMap<int, QString> parts;
    QMap<int, qint64> characters;
    int tracks = 0;
    auto take = [&](const QString& path, const SavedTags& part) {
        if (tracks != 0 && part.tracks != tracks) return false;
        if (parts.contains(part.track)) return false;
        tracks = part.tracks;
        parts.insert(part.track, path);
        characters.insert(part.track, part.characters);
        return true;
    };

    // Saved in pieces, or by chapter from a document without any: NAME.mp3,
    // NAME2.mp3, ... each its own track; NAME.m4b or NAME.opus holds it all.
    const QString firstPiece = JoinPath(outputFolder, PieceFileName(base, 1, extension));
    const std::optional<SavedTags> first = ReadFileTags(format, firstPiece);
    if (ours(first) && first->track == 1 && (first->tracks == 1 || !HoldsWholeBook(format))) {
        take(firstPiece, *first);
        for (int k = 2; k <= tracks; ++k) {
            const QString path = JoinPath(outputFolder, PieceFileName(base, k, extension));
            const std::optional<SavedTags> part = ReadFileTags(format, path);
            if (!ours(part) || part->track != k || !take(path, *part)) return std::nullopt;
        }
    } else if (chapterFiles) {
        // By chapter: "NAME - NN - TITLE.mp3" (or .m4b, .opus), the titles known only from
        // the document's outline, so the files of that form are asked.
        const QString prefix = base.chopped(1) + QStringLiteral(" - ");
        for (const QString& name : ListFolderFiles(outputFolder)) {
            if (!name.startsWith(prefix) || !name.endsWith(QLatin1Char('.') + extension)) continue;
            const QString path = JoinPath(outputFolder, name);
            const std::optional<SavedTags> part = ReadFileTags(format, path);
            if (ours(part) && !take(path, *part)) return std::nullopt;
        }
    }
    if (tracks == 0 || parts.size() != tracks) return std::nullopt;

    EarlierSave save;
    save.characters = 0;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        if (!AudioFileIsWhole(format, it.value())) return std::nullopt;
        save.files.append(it.value());
        const qint64 count = characters.value(it.key());
        save.characters = count < 0 || save.characters < 0 ? -1 : save.characters + count;
    }
    return save;
}

}  // namespace orv
