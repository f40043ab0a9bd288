// SPDX-License-Identifier: GPL-3.0-or-later
// A book saved by chapter: the files it gives and their names, and where
// the chapter marks of each file fall in its text.

#include "export/ChapterFiles.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/FileUtil.h"
#include "export/Id3Tags.h"

namespace orv {

namespace {

qsizetype Utf8Size(QStringView text) {
    return text.toUtf8().size();
}

// Text that can stand in a file name here and on a FAT-formatted player.
QString FileNamePart(const QString& text) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out = text;
    for (QChar& c : out) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            forbidden.contains(c)) {
            c = u' ';
        }
    }
    out = out.simplified();
    // FAT drops dots at the end of a name, and a name of dots means a folder.
    while (out.endsWith(u'.') || out.endsWith(u' ')) out.chop(1);
    return out;
}

// The longest start of the text, in whole characters (a letter and its
// accents stay together), that takes at most maxBytes of UTF-8.
QString CutToBytes(const QString& text, qsizetype maxBytes) {
    if (Utf8Size(text) <= maxBytes) return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        bytes += Utf8Size(QStringView(text).mid(kept, at - kept));
        if (bytes > maxBytes) break;
        kept = at;
    }
    QString cut = text.left(kept);
    while (cut.endsWith(u'.') || cut.endsWith(u' ')) cut.chop(1);
    return cut;
}

bool HasWords(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// Where the parts of a long stretch start: as many parts as it takes, of
// about even length, each cut after a sentence or at least at a space near
// its even share so no word is broken between two files.
QVector<qsizetype> PartStarts(const QString& text, qsizetype start, qsizetype end, qsizetype size) {
    QVector<qsizetype> starts{start};
    constexpr qsizetype kLookBack = 2000;
    for (qsizetype at = start; end - at > size;) {
        const qsizetype left = end - at;
        const qsizetype parts = (left + size - 1) / size;
        const qsizetype even = at + (left + parts - 1) / parts;
        const qsizetype floor = std::max(at + 1, even - kLookBack);
        qsizetype cut = -1;
        qsizetype space = -1;
        for (qsizetype p = even; p > floor && cut < 0; --p) {
            if (!text.at(p - 1).isSpace()) continue;
            if (space < 0) space = p;
            if (SentenceEndsBefore(QStringView(text).mid(at), p - at)) cut = p;
        }
        if (cut < 0) cut = space > 0 ? space : even;
        // Never inside a surrogate pair.
        if (cut > at + 1 && text.at(cut).isLowSurrogate()) --cut;
        starts.append(cut);
        at = cut;
    }
    return starts;
}

}  // namespace

QString ChapterFileName(const QString& document, int number, int chapters, const QString& title,
                        int part, const QString& extension) {
    const int width = std::max<int>(2, QString::number(std::max(chapters, 1)).size());
    const QString numberText = QStringLiteral(" - %1").arg(number, width, 10, QLatin1Char('0'));
    const QString tail = (part > 0 ? QStringLiteral(" - part %1").arg(part) : QString()) +
                         QLatin1Char('.') + extension;
    QString documentPart = FileNamePart(document);
    if (documentPart.isEmpty()) documentPart = QStringLiteral("Book");
    const qsizetype fixed = Utf8Size(numberText) + Utf8Size(tail);
    // A document name too long to leave room gives way first to the number.
    documentPart = CutToBytes(documentPart, kMaxFileNameBytes - fixed);
    QString name = documentPart + numberText;
    const QString separator = QStringLiteral(" - ");
    const qsizetype room =
        kMaxFileNameBytes - Utf8Size(name) - Utf8Size(tail) - Utf8Size(separator);
    const QString titlePart = room > 0 ? CutToBytes(FileNamePart(title), room) : QString();
    if (!titlePart.isEmpty()) name += separator + titlePart;
    return name + tail;
}

QVector<PlannedFile> PlanChapterFiles(const QString& document, const QString& text,
                                      const QVector<Chapter>& chapters, qsizetype pieceSize,
                                      const QString& extension) {
    QVector<Chapter> top;
    for (const Chapter& chapter : chapters) {
        if (chapter.level == 1) top.append(chapter);
    }
    // An outline out of the text's order still gives stretches that follow
    // one another.
    std::stable_sort(top.begin(), top.end(),
                     [](const Chapter& a, const Chapter& b) { return a.position < b.position; });
    QVector<PlannedFile> files;
    if (top.isEmpty()) return files;
    // A chapter without words (its heading at the next one's place) gives
    // no file and uses up no number, so the files' numbers run on as their
    // track numbers do.
    const auto stretch = [&](int i) {
        const qsizetype start = std::min(top[i].position, text.size());
        const qsizetype end =
            i + 1 < top.size() ? std::min(top[i + 1].position, text.size()) : text.size();
        return std::pair{start, end};
    };
    const auto hasWords = [&](qsizetype start, qsizetype end) {
        return HasWords(QStringView(text).mid(start, end - start));
    };
    int count = 0;
    for (int i = 0; i < top.size(); ++i) {
        const auto [start, end] = stretch(i);
        count += hasWords(start, end) ? 1 : 0;
    }
    const qsizetype size = std::max<qsizetype>(1, pieceSize);
    auto add = [&](int number, const QString& title, qsizetype start, qsizetype end) {
        const QVector<qsizetype> starts = PartStarts(text, start, end, size);
        const int parts = static_cast<int>(starts.size());
        for (int p = 0; p < parts; ++p) {
            const qsizetype from = starts[p];
            const qsizetype to = p + 1 < parts ? starts[p + 1] : end;
            PlannedFile file;
            file.name =
                ChapterFileName(document, number, count, title, parts > 1 ? p + 1 : 0, extension);
            file.start = from;
            file.length = to - from;
            file.title = title.isEmpty() ? QString() : PieceTitle(title, p + 1, parts);
            files.append(file);
        }
    };
    const qsizetype front = std::min(top.first().position, text.size());
    if (hasWords(0, front)) add(0, QString(), 0, front);
    int number = 0;
    for (int i = 0; i < top.size(); ++i) {
        const auto [start, end] = stretch(i);
        if (hasWords(start, end)) add(++number, top[i].title, start, end);
    }
    return files;
}

QVector<MarkPlace> ChapterMarksIn(const QVector<Chapter>& chapters, qsizetype start, qsizetype end,
                                  bool markHolder) {
    QVector<const Chapter*> upper;
    for (const Chapter& chapter : chapters) {
        if (chapter.level <= 2) upper.append(&chapter);
    }
    std::stable_sort(upper.begin(), upper.end(),
                     [](const Chapter* a, const Chapter* b) { return a->position < b->position; });
    QVector<MarkPlace> marks;
    const Chapter* holder = nullptr;
    for (const Chapter* chapter : upper) {
        if (chapter->position < start) {
            holder = chapter;
        } else if (chapter->position < end) {
            // Two chapters at one place (a section whose heading was not
            // found on its page) would make a mark that lasts no time: the
            // first one, the outer one, names the place.
            const qsizetype offset = chapter->position - start;
            if (marks.isEmpty() || marks.last().offset != offset)
                marks.append({offset, chapter->title});
        }
    }
    if (markHolder && holder && (marks.isEmpty() || marks.first().offset > 0))
        marks.prepend({0, holder->title});
    return marks;
}

}  // namespace orv
