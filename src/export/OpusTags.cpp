// SPDX-License-Identifier: GPL-3.0-or-later
// Tags of the saved Opus files: Vorbis comments, with the chapters as the
// CHAPTERnnn comments players read and the cover as a picture block.

#include <taglib/flacpicture.h>
#include <taglib/opusfile.h>
#include <taglib/xiphcomment.h>

#include <QFile>

#include "core/FileUtil.h"
#include "export/TagWriting.h"

#include <QCoreApplication>
namespace orv {

namespace {

// addField with replace set to false appends, so one key can carry several values. Empty values
// are skipped and their field stays absent.
void Add(TagLib::Ogg::XiphComment& comment, const char* key, const QString& value) {
    if (!value.isEmpty()) comment.addField(key, ToTagLib(value), false);
}

// Gives the first value of the key, or "" when the key is missing or has no values.
QString Field(const TagLib::Ogg::XiphComment& comment, const char* key) {
    const TagLib::Ogg::FieldListMap& fields = comment.fieldListMap();
    const auto it = fields.find(key);
    return it == fields.end() || it->second.isEmpty() ? QString() : FromTagLib(it->second.front());
}

// HH:MM:SS.mmm, as the chapter comments give times.
QString ChapterTime(qint64 ms) {
    // Negative times are clamped to zero. For example, 3723004 ms gives 3723004/3600000 = 1 h, 62
    // % 60 = 2 min, 3723 % 60 = 3 s and 4 ms, which is "01:02:03.004".
    ms = std::max<qint64>(ms, 0);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

}  // namespace

// Returns "" on success, otherwise the reason. All fields and pictures are removed first, so only
// this save's values remain, and the chapters go in as numbered comment pairs.
QString WriteOpusTags(const QString& path, const AudioTags& tags, const FileTags& file) {
    const QString unfit = TagTargetProblem(path, file);
    if (!unfit.isEmpty()) return unfit;
    TagLib::Ogg::Opus::File opus(PathToBytes(path).constData(), false);
    if (!opus.isValid() || opus.readOnly() || !opus.tag()) {
        return TagProblem(path, QCoreApplication::translate("Orvalen", "it is not an Opus file"));
    }
    TagLib::Ogg::XiphComment& comment = *opus.tag();
    comment.removeAllFields();
    comment.removeAllPictures();
    Add(comment, "TITLE", TagText(file.title));
    Add(comment, "ALBUM", TagText(tags.title));
    Add(comment, "ARTIST", TagText(tags.author));
    // The track number and total are always written because numbers are never empty, and
    // ReadOpusTags rejects a file without them.
    Add(comment, "TRACKNUMBER", QString::number(file.track));
    Add(comment, "TRACKTOTAL", QString::number(file.tracks));
    Add(comment, "GENRE", QStringLiteral("Speech"));
    Add(comment, "COMMENT", VoiceComment(tags.voice));
    Add(comment, kSourceFrame, tags.source);
    Add(comment, kSplitFrame, tags.split);
    if (file.characters >= 0) Add(comment, kCharactersFrame, QString::number(file.characters));
    for (int i = 0; i < file.marks.size(); ++i) {
        // Three digits at least, from 001.
        const QByteArray key =
            QStringLiteral("CHAPTER%1").arg(i + 1, 3, 10, QLatin1Char('0')).toLatin1();
        // For the first mark the keys are "CHAPTER001" and "CHAPTER001NAME". A mark with an empty
        // title gets a time but no NAME field, because Add skips empty text.
        Add(comment, key.constData(), ChapterTime(file.marks[i].startMs));
        Add(comment, (key + "NAME").constData(), TagText(file.marks[i].title));
    }
    // The FLAC picture block carries the MIME type, size and colour depth that ShapeOf read from
    // the image.
    if (!tags.cover.isEmpty()) {
        const CoverShape shape = ShapeOf(tags.cover);
        auto* picture = new TagLib::FLAC::Picture;
        picture->setType(TagLib::FLAC::Picture::FrontCover);
        picture->setMimeType(shape.png ? "image/png" : "image/jpeg");
        picture->setWidth(shape.width);
        picture->setHeight(shape.height);
        picture->setColorDepth(shape.depth);
        picture->setData(TagLib::ByteVector(tags.cover.data.constData(),
                                            static_cast<unsigned>(tags.cover.data.size())));
        comment.addPicture(picture);  // the comment owns it
    }
    if (!opus.save()) return SaveProblem(path);
    return {};
}

// Gives nullopt for a path that is not a regular file, a file that is not valid Opus, or a track
// number outside 1..total.
std::optional<SavedTags> ReadOpusTags(const QString& path) {
    if (KindOf(path) != FileKind::Regular) return std::nullopt;
    TagLib::Ogg::Opus::File opus(PathToBytes(path).constData(), false);
    if (!opus.isValid() || !opus.tag()) return std::nullopt;
    const TagLib::Ogg::XiphComment& comment = *opus.tag();
    SavedTags saved;
    // "k" with the count in TRACKTOTAL, or "k/n" as some taggers write it.
    const QStringList kn = Field(comment, "TRACKNUMBER").split(u'/');
    // split always returns at least one element, even for an empty field, so kn[0] exists. "3/12"
    // and "3" with TRACKTOTAL 12 both give track 3 of 12, while "1/2/3" is rejected.
    saved.track = static_cast<int>(TagNumber(kn[0]));
    saved.tracks =
        static_cast<int>(TagNumber(kn.size() == 2 ? kn[1] : Field(comment, "TRACKTOTAL")));
    if (kn.size() > 2 || saved.track < 1 || saved.track > saved.tracks) return std::nullopt;
    saved.source = Field(comment, kSourceFrame);
    saved.split = Field(comment, kSplitFrame);
    saved.characters = TagNumber(Field(comment, kCharactersFrame));
    return saved;
}

// Walks the Ogg pages, each a 27-byte header that starts with "OggS" and version 0, then a segment
// table whose values add up to the page body. The file counts as whole only when the pages fill it
// exactly, the first body starts with "OpusHead", and the last page is flagged as the end of the
// stream.
bool OggOpusIsWhole(const QString& path) {
    QFile file;
    const uchar* data = MapWholeFile(file, path, 27);
    if (!data) return false;
    const qint64 size = file.size();
    constexpr int kHeader = 27;  // up to the segment table
    constexpr uchar kEndOfStream = 0x04;
    qint64 at = 0;
    uchar flags = 0;
    while (at < size) {
        const uchar* page = data + at;
        if (size - at < kHeader || page[0] != 'O' || page[1] != 'g' || page[2] != 'g' ||
            page[3] != 'S' || page[4] != 0) {
            return false;
        }
        const int segments = page[26];
        // The segment table must fit before it is summed. For example, segments of 255, 255 and 10
        // give a body of 520 bytes.
        if (size - at < kHeader + segments) return false;
        qint64 body = 0;
        for (int i = 0; i < segments; ++i) body += page[kHeader + i];
        const qint64 length = kHeader + segments + body;
        // A page that claims more bytes than remain means the file was cut short.
        if (length > size - at) return false;
        if (at == 0) {
            const QByteArray head(reinterpret_cast<const char*>(page + kHeader + segments),
                                  static_cast<int>(std::min<qint64>(body, 8)));
            if (head != "OpusHead") return false;
        }
        // Only the flags of the last page read are kept, so the end-of-stream flag counts only on
        // the final page.
        flags = page[5];
        at += length;
    }
    return (flags & kEndOfStream) != 0;
}

}  // namespace orv
