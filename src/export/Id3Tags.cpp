// SPDX-License-Identifier: GPL-3.0-or-later
// Tags of the saved MP3 files, so that players list the pieces of a document
// as one album in order.

#include "export/Id3Tags.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>
#include <algorithm>

#include "core/FileUtil.h"
#include "export/TagWriting.h"

#include <QCoreApplication>
namespace orv {

namespace {

// Replaces a text frame; an empty value leaves none. UTF-8, which ID3v2.4
// allows, keeps every script as it is.
void SetText(TagLib::ID3v2::Tag& tag, const char* id, const QString& value) {
    tag.removeFrames(id);
    if (value.isEmpty()) return;
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(ToTagLib(TagText(value)));
    tag.addFrame(frame);  // the tag owns it
}

// Replaces our own TXXX frame of that description; an empty value leaves
// none.
void SetUserText(TagLib::ID3v2::Tag& tag, const char* description, const QString& value) {
    const TagLib::String key(description);
    // A copy: removing a frame changes the tag's own list.
    const TagLib::ID3v2::FrameList frames = tag.frameList("TXXX");
    for (auto* frame : frames) {
        auto* user = dynamic_cast<TagLib::ID3v2::UserTextIdentificationFrame*>(frame);
        if (user && user->description() == key) tag.removeFrame(user);
    }
    if (value.isEmpty()) return;
    auto* frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
    frame->setDescription(key);
    frame->setText(ToTagLib(value));
    tag.addFrame(frame);
}

TagLib::ID3v2::Frame* TitleFrame(const QString& title) {
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF8);
    frame->setText(ToTagLib(TagText(title)));
    return frame;
}

// The marks as CHAP frames and the table that lists them; players that
// sort chapters by their element IDs find them in order when the numbers
// are zero-padded.
void SetChapters(TagLib::ID3v2::Tag& tag, const QVector<ChapterMark>& marks) {
    tag.removeFrames("CTOC");
    tag.removeFrames("CHAP");
    if (marks.isEmpty()) return;
    // Byte offsets are not known and say so.
    constexpr unsigned kNoOffset = 0xFFFFFFFFu;
    TagLib::ByteVectorList ids;
    for (int i = 0; i < marks.size(); ++i) {
        const ChapterMark& mark = marks[i];
        const QByteArray id = QStringLiteral("ch%1").arg(i + 1, 4, 10, QLatin1Char('0')).toLatin1();
        const TagLib::ByteVector element(id.constData(), static_cast<unsigned>(id.size()));
        TagLib::ID3v2::FrameList embedded;
        embedded.append(TitleFrame(mark.title));
        tag.addFrame(new TagLib::ID3v2::ChapterFrame(
            element, static_cast<unsigned>(std::max<qint64>(0, mark.startMs)),
            static_cast<unsigned>(std::max<qint64>(0, mark.endMs)), kNoOffset, kNoOffset,
            embedded));
        ids.append(element);
    }
    auto* table = new TagLib::ID3v2::TableOfContentsFrame("toc", ids);
    table->setIsTopLevel(true);
    table->setIsOrdered(true);
    tag.addFrame(table);
}

// Replaces the pictures with the cover as the front one.
void SetCover(TagLib::ID3v2::Tag& tag, const CoverImage& cover) {
    tag.removeFrames("APIC");
    if (cover.isEmpty()) return;
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setTextEncoding(TagLib::String::UTF8);
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setMimeType(ShapeOf(cover).png ? "image/png" : "image/jpeg");
    picture->setPicture(
        TagLib::ByteVector(cover.data.constData(), static_cast<unsigned>(cover.data.size())));
    tag.addFrame(picture);
}

// Our own TXXX frame's value; "" when there is none.
QString UserText(TagLib::ID3v2::Tag& tag, const char* description) {
    auto* frame = TagLib::ID3v2::UserTextIdentificationFrame::find(&tag, description);
    if (!frame) return {};
    const TagLib::StringList fields = frame->fieldList();  // the description, then the value
    return fields.size() >= 2 ? FromTagLib(fields[1]) : QString();
}

}  // namespace

QString PieceTitle(const QString& title, int piece, int pieces) {
    if (pieces == 1) return title;
    return QStringLiteral("%1 (part %2 of %3)").arg(title).arg(piece).arg(pieces);
}

bool IsMpegAudio(const QString& path) {
    if (KindOf(path) != FileKind::Regular) return false;
    TagLib::MPEG::File file(PathToBytes(path).constData(), false);
    return file.isValid() && file.firstFrameOffset() >= 0;
}

QString WriteId3Tags(const QString& mp3Path, const AudioTags& tags, int piece, int pieces) {
    return WriteId3Tags(mp3Path, tags,
                        FileTags{PieceTitle(tags.title, piece, pieces), piece, pieces, {}});
}

QString WriteId3Tags(const QString& mp3Path, const AudioTags& tags, const FileTags& fileTags) {
    const int piece = fileTags.track;
    const int pieces = fileTags.tracks;
    const QString unfit = TagTargetProblem(mp3Path, fileTags);
    if (!unfit.isEmpty()) return unfit;

    // TagLib takes the name's bytes as they are, whatever the locale.
    const QByteArray path = PathToBytes(mp3Path);
    TagLib::MPEG::File file(path.constData(), false);
    // TagLib opens any file as MPEG; only one with an MPEG frame is taken.
    if (!file.isValid() || file.readOnly() || file.firstFrameOffset() < 0) {
        return TagProblem(mp3Path, QCoreApplication::translate("Orvalen", "it is not an MP3 file"));
    }
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    SetText(tag, "TIT2", fileTags.title);
    SetText(tag, "TALB", tags.title);
    SetText(tag, "TPE1", tags.author);
    SetText(tag, "TRCK", QStringLiteral("%1/%2").arg(piece).arg(pieces));
    SetText(tag, "TCON", QStringLiteral("Speech"));
    tag.removeFrames("COMM");
    auto* comment = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
    comment->setLanguage("eng");
    comment->setText(ToTagLib(VoiceComment(tags.voice)));
    tag.addFrame(comment);
    SetCover(tag, tags.cover);
    SetChapters(tag, fileTags.marks);
    SetUserText(tag, kSourceFrame, tags.source);
    SetUserText(tag, kSplitFrame, tags.split);
    SetUserText(tag, kCharactersFrame,
                fileTags.characters < 0 ? QString() : QString::number(fileTags.characters));

    // Other kinds of tags would tell players something else: only ID3v2.4
    // stays.
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                   TagLib::File::DoNotDuplicate)) {
        return SaveProblem(mp3Path);
    }
    return {};
}

std::optional<SavedTags> ReadId3Tags(const QString& mp3Path) {
    if (KindOf(mp3Path) != FileKind::Regular) return std::nullopt;
    TagLib::MPEG::File file(PathToBytes(mp3Path).constData(), false);
    if (!file.isValid() || !file.hasID3v2Tag()) return std::nullopt;
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(false);
    const TagLib::ID3v2::FrameList track = tag.frameList("TRCK");
    if (track.isEmpty()) return std::nullopt;
    const QStringList kn = FromTagLib(track.front()->toString()).split(u'/');
    if (kn.size() != 2) return std::nullopt;
    SavedTags saved;
    saved.track = static_cast<int>(TagNumber(kn[0]));
    saved.tracks = static_cast<int>(TagNumber(kn[1]));
    if (saved.track < 1 || saved.track > saved.tracks) return std::nullopt;
    saved.source = UserText(tag, kSourceFrame);
    saved.split = UserText(tag, kSplitFrame);
    saved.characters = TagNumber(UserText(tag, kCharactersFrame));
    return saved;
}

}  // namespace orv
