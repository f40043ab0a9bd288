// SPDX-License-Identifier: GPL-3.0-or-later
// Tags of the saved M4B files, as audiobook players read them from an MP4's
// item list; the chapter list ffmpeg wrote stays as it was.

#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4item.h>
#include <taglib/mp4tag.h>

#include <QFile>

#include "core/FileUtil.h"
#include "export/TagWriting.h"

#include <QCoreApplication>
namespace orv {

namespace {

// Our own values are freeform items under a name of our own.
TagLib::String FreeformKey(const char* name) {
    // Freeform MP4 items take the key form "----:<mean>:<name>", so a name "X" becomes
    // "----:com.orvalen:X" and cannot clash with the standard items.
    return TagLib::String("----:com.orvalen:") + TagLib::String(name);
}

// An empty value sets nothing, so after WriteMp4Tags has cleared the tag, that item stays absent
// instead of holding an empty string.
void SetText(TagLib::MP4::Tag& tag, const TagLib::String& key, const QString& value) {
    if (!value.isEmpty()) tag.setItem(key, TagLib::StringList(ToTagLib(value)));
}

// Gives the first string of the item, or an empty QString when the key is missing or its list
// holds no strings.
QString Text(const TagLib::MP4::Tag& tag, const TagLib::String& key) {
    const TagLib::StringList values = tag.item(key).toStringList();
    return values.isEmpty() ? QString() : FromTagLib(values.front());
}

// Reads the bytes most significant first: 00 00 01 08 gives 264. The caller must keep every byte
// inside the buffer, and at most 8 bytes fit a quint64.
quint64 BigEndian(const uchar* p, int bytes) {
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

}  // namespace

// Returns "" on success, otherwise the reason the tags were not written. Every existing item is
// removed before the new ones are set, so the file keeps only what this save gives.
QString WriteMp4Tags(const QString& path, const AudioTags& tags, const FileTags& file) {
    const QString unfit = TagTargetProblem(path, file);
    if (!unfit.isEmpty()) return unfit;
    TagLib::MP4::File mp4(PathToBytes(path).constData(), false);
    // This is checked before anything is changed, so the message says the file is unusable rather
    // than reporting a failed save.
    if (!mp4.isValid() || mp4.readOnly() || !mp4.tag()) {
        return TagProblem(path, QCoreApplication::translate("Orvalen", "it is not an M4B file"));
    }
    TagLib::MP4::Tag& tag = *mp4.tag();
    // Copied first: removing changes the map.
    const TagLib::MP4::ItemMap items = tag.itemMap();
    for (auto it = items.begin(); it != items.end(); ++it) tag.removeItem(it->first);

    SetText(tag, "\251nam", TagText(file.title));
    SetText(tag, "\251alb", TagText(tags.title));
    SetText(tag, "\251ART", TagText(tags.author));
    // "trkn" is always written, because ReadMp4Tags only accepts files that carry it.
    tag.setItem("trkn", TagLib::MP4::Item(file.track, file.tracks));
    SetText(tag, "\251gen", QStringLiteral("Speech"));
    SetText(tag, "\251cmt", VoiceComment(tags.voice));
    tag.setItem("stik", TagLib::MP4::Item(static_cast<unsigned char>(2)));  // audiobook
    // ShapeOf only tells PNG from not-PNG, so any other image data is stored as JPEG.
    if (!tags.cover.isEmpty()) {
        const auto format =
            ShapeOf(tags.cover).png ? TagLib::MP4::CoverArt::PNG : TagLib::MP4::CoverArt::JPEG;
        TagLib::MP4::CoverArtList covers;
        covers.append(TagLib::MP4::CoverArt(
            format, TagLib::ByteVector(tags.cover.data.constData(),
                                       static_cast<unsigned>(tags.cover.data.size()))));
        tag.setItem("covr", covers);
    }
    SetText(tag, FreeformKey(kSourceFrame), tags.source);
    SetText(tag, FreeformKey(kSplitFrame), tags.split);
    // A negative count means it is unknown, and then the item is left out.
    if (file.characters >= 0) {
        SetText(tag, FreeformKey(kCharactersFrame), QString::number(file.characters));
    }
    if (!mp4.save()) return SaveProblem(path);
    return {};
}

// Gives nullopt for a path that is not a regular file, a file that is not valid MP4, or a missing
// or impossible track pair: 0/5 and 3/2 are both rejected.
std::optional<SavedTags> ReadMp4Tags(const QString& path) {
    if (KindOf(path) != FileKind::Regular) return std::nullopt;
    TagLib::MP4::File mp4(PathToBytes(path).constData(), false);
    if (!mp4.isValid() || !mp4.tag() || !mp4.tag()->contains("trkn")) return std::nullopt;
    const TagLib::MP4::Tag& tag = *mp4.tag();
    SavedTags saved;
    const TagLib::MP4::Item::IntPair track = tag.item("trkn").toIntPair();
    saved.track = track.first;
    saved.tracks = track.second;
    if (saved.track < 1 || saved.track > saved.tracks) return std::nullopt;
    saved.source = Text(tag, FreeformKey(kSourceFrame));
    saved.split = Text(tag, FreeformKey(kSplitFrame));
    saved.characters = TagNumber(Text(tag, FreeformKey(kCharactersFrame)));
    return saved;
}

// Walks the top-level boxes, each of which starts with a 4-byte big-endian length and a 4-byte
// type. The file counts as whole only when the boxes fill it exactly, the first is "ftyp", and
// both "moov" and "mdat" appear.
bool Mp4IsWhole(const QString& path) {
    QFile file;
    const uchar* data = MapWholeFile(file, path, 8);
    if (!data) return false;
    const qint64 size = file.size();
    bool movie = false;
    bool sound = false;
    qint64 at = 0;
    while (at < size) {
        if (size - at < 8) return false;
        qint64 length = static_cast<qint64>(BigEndian(data + at, 4));
        const QByteArray type(reinterpret_cast<const char*>(data + at + 4), 4);
        qint64 header = 8;
        if (length == 1) {  // a 64-bit size follows the type
            if (size - at < 16) return false;
            const quint64 large = BigEndian(data + at + 8, 8);
            // The large size is checked before the cast, because a value past the file size could
            // turn negative as a qint64 and slip past the checks below.
            if (large > quint64(size)) return false;
            length = static_cast<qint64>(large);
            header = 16;
        } else if (length == 0) {  // runs to the end of the file
            length = size - at;
        }
        // A box shorter than its own header is malformed, and a length of 0 here would loop
        // forever. A length past the end means the file was cut short.
        if (length < header || length > size - at) return false;
        if (at == 0 && type != "ftyp") return false;
        movie = movie || type == "moov";
        sound = sound || type == "mdat";
        at += length;
    }
    return movie && sound;
}

}  // namespace orv
