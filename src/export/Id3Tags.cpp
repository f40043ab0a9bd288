// SPDX-License-Identifier: GPL-3.0-or-later
// Tags of the saved MP3 files, so that players list the pieces of a document
// as one album in order.

#include "export/Id3Tags.h"

#include <taglib/chapterframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/FileUtil.h"

namespace orv {

namespace {

TagLib::String ToTagLib(const QString& text) {
    return TagLib::String(text.toUtf8().toStdString(), TagLib::String::UTF8);
}

// A title, album or name as a player shows it: control and invisible format
// characters (a document's escape sequences, NULs that end a C string)
// become spaces, and one longer than kLongestTagText characters is cut
// between two whole characters and ends in an ellipsis.
QString TagText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) c = u' ';
    }
    out = out.simplified();
    if (out.size() <= kLongestTagText) return out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, out);
    finder.setPosition(kLongestTagText);
    if (!finder.isAtBoundary()) finder.toPreviousBoundary();
    return out.left(finder.position()).trimmed() + QChar(0x2026);
}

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
    for (auto* frame : tag.frameList("TXXX")) {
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
    auto problem = [&](const QString& reason) {
        return QStringLiteral("the tags of %1 could not be written (%2)").arg(mp3Path, reason);
    };
    if (pieces < 1 || piece < 1 || piece > pieces) {
        return problem(QStringLiteral("part %1 of %2 does not exist").arg(piece).arg(pieces));
    }
    if (KindOf(mp3Path) != FileKind::Regular) return problem(QStringLiteral("no such file"));
    if (!CanWrite(mp3Path)) return problem(QStringLiteral("the file is read-only"));

    // TagLib takes the name's bytes as they are, whatever the locale.
    const QByteArray path = PathToBytes(mp3Path);
    TagLib::MPEG::File file(path.constData(), false);
    // TagLib opens any file as MPEG; only one with an MPEG frame is taken.
    if (!file.isValid() || file.readOnly() || file.firstFrameOffset() < 0) {
        return problem(QStringLiteral("it is not an MP3 file"));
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
    comment->setText(ToTagLib(QStringLiteral("Read aloud with the voice %1").arg(tags.voice)));
    tag.addFrame(comment);
    SetChapters(tag, fileTags.marks);
    SetUserText(tag, kSourceFrame, tags.source);
    SetUserText(tag, kSplitFrame, tags.split);
    SetUserText(tag, kCharactersFrame,
                fileTags.characters < 0 ? QString() : QString::number(fileTags.characters));

    // Other kinds of tags would tell players something else: only ID3v2.4
    // stays.
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                   TagLib::File::DoNotDuplicate)) {
        const qsizetype slash = mp3Path.lastIndexOf(u'/');
        const QString folder =
            slash < 0 ? QStringLiteral(".") : mp3Path.left(std::max<qsizetype>(slash, 1));
        return problem(DiskIsFull(folder) ? QStringLiteral("the disk is full")
                                          : QStringLiteral("TagLib could not save the file"));
    }
    return {};
}

}  // namespace orv
