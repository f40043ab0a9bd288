// SPDX-License-Identifier: GPL-3.0-or-later
// A document's chapters: its outline as pdftohtml prints it, and where each
// entry starts in the text pdftotext wrote.

#include "document/Chapters.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>
#include "core/ProcessRunner.h"
#include "document/TextTidy.h"
#include "document/ToolLimits.h"

namespace orv {

namespace {

// A title that runs over two lines is found by its first line, when that
// holds this many characters of it at least.
constexpr int kTitleStart = 12;

QString DecodeEntities(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
            continue;
        }
        const qsizetype end = text.indexOf(u';', i);
        if (end < 0 || end - i > 10) {
            out += text[i];
            continue;
        }
        const QStringView name = text.mid(i + 1, end - i - 1);
        char32_t code = 0;
        if (name == u"amp")
            code = u'&';
        else if (name == u"lt")
            code = u'<';
        else if (name == u"gt")
            code = u'>';
        else if (name == u"quot")
            code = u'"';
        else if (name == u"apos")
            code = u'\'';
        else if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        if (code == 0) {
            out += text[i];
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = end;
    }
    return out;
}

// A title's text: markup dropped, entities decoded, white space collapsed.
QString TitleText(QStringView raw) {
    QString plain;
    bool inTag = false;
    for (const QChar c : raw) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return DecodeEntities(plain).simplified();
}

// For comparing a title with a line: letters and digits only, in lower
// case, single spaces, and without a leading chapter number ("2.1", "IV").
QString Comparable(QStringView text) {
    QString out;
    bool space = false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            if (space && !out.isEmpty()) out += u' ';
            out += c.toLower();
            space = false;
        } else {
            space = true;
        }
    }
    // "2 1 ", "iv ", "a 1 1 " (an appendix's section), "chapter 3 ",
    // "appendix a ".
    static const QRegularExpression number(
        QStringLiteral("^(?:(?:chapter|appendix|part|section) )?(?:[0-9]+(?: "
                       "[0-9]+)*|[ivxlc]+|[a-z](?: [0-9]+)+|[a-z](?= ))[ ]"));
    const QRegularExpressionMatch match = number.match(out);
    if (match.hasMatch() && match.capturedLength() < out.size())
        out.remove(0, match.capturedLength());
    return out;
}

bool ReadsAsTitle(QStringView line, const QString& title) {
    const QString seen = Comparable(line);
    if (seen.isEmpty()) return false;
    if (seen == title) return true;
    // The first line of a title set over two.
    return seen.size() >= std::min<qsizetype>(kTitleStart, title.size()) && title.startsWith(seen);
}

// A heading run into its paragraph: the line opens with the title, as the
// outline writes it (so "Column The column(x) function…" for "Column", but
// not "column x holds…"), and goes on after it.
bool OpensWithTitle(QStringView line, const QString& entryTitle, const QString& title) {
    const QStringView trimmed = line.trimmed();
    if (title.isEmpty() || !trimmed.startsWith(QStringView(entryTitle).trimmed().left(1)))
        return false;
    const QString seen = Comparable(line);
    return seen.size() > title.size() && seen.startsWith(title) && seen.at(title.size()) == u' ';
}

// A heading that tidy text ran into the paragraph before it (a numbered
// heading after a full line reads as that paragraph's end): where the title
// stands, as the outline writes it, with the chapter's number before it,
// inside the stretch of the text; -1 when it is not there.
qsizetype TitleInside(const QString& text, qsizetype from, qsizetype to, const QString& title) {
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || from >= to) return -1;
    QStringList escaped;
    for (const QString& word : words) escaped << QRegularExpression::escape(word);
    const QRegularExpression heading(QStringLiteral("(?<!\\S)(?:[0-9]+(?:\\.[0-9]+)*\\.?\\s+)?") +
                                     escaped.join(QStringLiteral("\\s+")) +
                                     QStringLiteral("(?!\\w)"));
    const QRegularExpressionMatch match = heading.match(QStringView(text).left(to), from);
    return match.hasMatch() ? match.capturedStart() : -1;
}

}  // namespace

QVector<OutlineEntry> ParsePdfOutline(const QByteArray& pdftohtmlXml) {
    const QString xml = QString::fromUtf8(pdftohtmlXml);
    QVector<OutlineEntry> entries;
    static const QRegularExpression tag(QStringLiteral("<(/?)(outline|item)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression page(QStringLiteral("page\\s*=\\s*\"([0-9]+)\""));
    int depth = 0;
    qsizetype itemStart = -1;
    int itemPage = 0;
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.capturedView(1).isEmpty();
        const bool outline = m.capturedView(2).compare(u"outline", Qt::CaseInsensitive) == 0;
        if (outline) {
            depth = std::max(0, depth + (closing ? -1 : 1));
            itemStart = -1;
        } else if (!closing) {
            itemStart = m.capturedEnd();
            const QRegularExpressionMatch p = page.match(m.capturedView(3));
            itemPage = p.hasMatch() ? p.capturedView(1).toInt() : 0;
        } else if (itemStart >= 0 && depth > 0) {
            const QString title =
                TitleText(QStringView(xml).mid(itemStart, m.capturedStart() - itemStart));
            if (!title.isEmpty()) entries.append({depth, itemPage, title});
            itemStart = -1;
        }
    }
    return entries;
}

QStringList PdfOutlineArguments(const QString& programFolder, const QString& pdfPath) {
    QString pdf = pdfPath;
    if (pdf.startsWith(u'-')) pdf.prepend(QStringLiteral("./"));
    return {programFolder + QStringLiteral("/pdftohtml"),
            QStringLiteral("-xml"),
            QStringLiteral("-i"),
            QStringLiteral("-q"),
            QStringLiteral("-f"),
            QStringLiteral("1"),
            QStringLiteral("-l"),
            QStringLiteral("1"),
            pdf,
            QStringLiteral("-stdout")};
}

bool CanReadPdfOutline(const QString& programFolder) {
    return ToolProblem(programFolder, QStringLiteral("pdftohtml"), QString()).isEmpty();
}

QString PdfOutlineToolProblem(const QString& programFolder) {
    return CanReadPdfOutline(programFolder)
               ? QString()
               : QCoreApplication::translate("Orvalen", "pdftohtml is missing from %1")
                     .arg(programFolder);
}

QString OutlineProblem(const QString& pdfPath, const ToolRun& run, double timeScale) {
    return ToolRunProblem(QStringLiteral("pdftohtml"), run, PdfOutlineLimitMs(pdfPath, timeScale));
}

std::optional<QVector<OutlineEntry>> OutlineFromRun(const ToolRun& run) {
    if (run.exitCode != 0 || run.stopped) return std::nullopt;
    return ParsePdfOutline(run.output);
}

namespace {

// Where each page of pdftotext's output starts: a form feed ends every page.
QList<qsizetype> PageStarts(const QString& text) {
    QList<qsizetype> pageStarts{0};
    for (qsizetype at = text.indexOf(u'\f'); at >= 0; at = text.indexOf(u'\f', at + 1))
        pageStarts.append(at + 1);
    if (text.endsWith(u'\f')) pageStarts.removeLast();
    return pageStarts;
}

}  // namespace

QVector<Chapter> PlaceChapters(const QVector<OutlineEntry>& outline, const QString& text) {
    // Where each page starts: after the form feed that ends the one before.
    return PlaceChapters(outline, text, PageStarts(text));
}

QVector<Chapter> PlaceChapters(const QVector<OutlineEntry>& outline, const QString& text,
                               const QList<qsizetype>& pageStarts) {
    const int pages = static_cast<int>(pageStarts.size());
    QVector<Chapter> chapters;
    for (const OutlineEntry& entry : outline) {
        if (entry.page < 1 || entry.page > pages) continue;
        const qsizetype pageStart = pageStarts[entry.page - 1];
        const qsizetype pageEnd = entry.page < pages ? pageStarts[entry.page] : text.size();
        // A later entry of the same page starts after the one before it.
        const bool samePage = !chapters.isEmpty() && chapters.last().page == entry.page;
        const qsizetype from = samePage ? chapters.last().position : pageStart;
        const QString title = Comparable(entry.title);
        qsizetype position = -1;
        qsizetype runIn = -1;  // the first line that opens with the title
        for (qsizetype line = from; line < pageEnd;) {
            qsizetype end = text.indexOf(u'\n', line);
            if (end < 0 || end > pageEnd) end = pageEnd;
            const QStringView view = QStringView(text).mid(line, end - line);
            if (!(samePage && line == from)) {
                if (ReadsAsTitle(view, title)) {
                    position = line;
                    break;
                }
                if (runIn < 0 && OpensWithTitle(view, entry.title, title)) runIn = line;
            }
            line = end + 1;
        }
        if (position < 0 && runIn < 0)
            runIn = TitleInside(text, samePage ? from + 1 : from, pageEnd, entry.title);
        if (position < 0) position = runIn >= 0 ? runIn : from;
        chapters.append({entry.level, entry.page, entry.title, position});
    }
    return chapters;
}

BookText MakeBookText(const QString& pdftotextOutput, const QVector<OutlineEntry>& outline,
                      bool tidy) {
    return MakeBookText(pdftotextOutput, outline, tidy, NotesChoice::InPlace);
}

BookText MakeBookText(const QString& pdftotextOutput, const QVector<OutlineEntry>& outline,
                      bool tidy, NotesChoice notes) {
    BookText book;
    if (tidy) {
        TidyNotes footnotes;
        footnotes.choice = notes;
        for (const OutlineEntry& entry : outline)
            if (entry.page > 0) footnotes.chapterPages << entry.page;
        book.text = TidyText(pdftotextOutput, nullptr, &book.pageStarts, footnotes);
    } else {
        book.text = pdftotextOutput;
        book.pageStarts = PageStarts(book.text);
    }
    if (!outline.isEmpty()) book.chapters = PlaceChapters(outline, book.text, book.pageStarts);
    return book;
}

int ChapterAt(const QVector<Chapter>& chapters, qsizetype position, bool topLevelOnly) {
    int found = -1;
    for (int i = 0; i < chapters.size() && chapters[i].position <= position; ++i) {
        if (!topLevelOnly || chapters[i].level == 1) found = i;
    }
    return found;
}

}  // namespace orv
