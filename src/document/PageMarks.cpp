// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PageMarks.h"

#include <QRegularExpression>
#include <algorithm>

namespace orv {

namespace {

// A table of contents (or an index) is told by its leaders: at least this
// many lines of a page end in a run of dots, and each run has at least this
// many dots (an ellipsis and a full stop make four).
constexpr int kContentsLeaderLines = 3;
constexpr int kLeaderDots = 5;
// A footnote starts a line in the lower part of its page: after this share
// of the page's lines.
constexpr double kFootnoteArea = 0.5;

bool IsLowerRoman(QChar c) {
    return QStringView(u"ivxlcdm").contains(c);
}

// "12", "-3", "2.5", "1,000", "25%".
bool IsNumberToken(QStringView token) {
    qsizetype i = 0;
    if (i < token.size() && QStringView(u"-+\u2212\u2013").contains(token[i])) ++i;
    bool digit = false;
    for (; i < token.size(); ++i) {
        const QChar c = token[i];
        if (c.isDigit()) {
            digit = true;
        } else if ((c == u'.' || c == u',') && digit && i + 1 < token.size() &&
                   token[i + 1].isDigit()) {
            continue;
        } else if (c == u'%' && digit && i + 1 == token.size()) {
            continue;
        } else {
            return false;
        }
    }
    return digit;
}

// The end of a contents line: the leader dots and the page number after
// them, if any.
struct Leader {
    bool found = false;
    qsizetype titleEnd = 0;  // where the dots start, spaces before them aside
    bool numbered = false;
    int page = -1;  // an arabic page number; -1 for a roman one or none
};

Leader FindLeader(QStringView line) {
    Leader leader;
    // The page numbers: "12", "xii", "58, 62", "12-14".
    qsizetype k = line.size();
    for (;;) {
        qsizetype start = k;
        while (start > 0 && line[start - 1].isDigit()) --start;
        const bool arabic = start < k;
        if (!arabic) {
            while (start > 0 && IsLowerRoman(line[start - 1])) --start;
        }
        if (start == k || k - start > 6 || start == 0) break;
        if (!leader.numbered && arabic) leader.page = line.mid(start, k - start).toInt();
        leader.numbered = true;
        k = start;
        qsizetype before = k;
        while (before > 0 && line[before - 1] == u' ') --before;
        if (before > 0 && QStringView(u",-\u2013").contains(line[before - 1])) {
            k = before - 1;
            while (k > 0 && line[k - 1] == u' ') --k;
            continue;
        }
        break;
    }
    if (leader.numbered && line[k - 1] != u' ' && line[k - 1] != u'.') return {};
    int dots = 0;
    while (k > 0 && (line[k - 1] == u'.' || line[k - 1] == u' ')) {
        dots += line[k - 1] == u'.' ? 1 : 0;
        --k;
    }
    if (dots < kLeaderDots) return {};
    leader.found = true;
    leader.titleEnd = k;
    return leader;
}

// What a number alone on a contents line can be.
bool IsPageToken(QStringView line) {
    if (line.isEmpty() || line.size() > 6) return false;
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); }) ||
           std::all_of(line.begin(), line.end(), IsLowerRoman);
}

// "3", "2.1", "11.11.2.8", "IV", "A": the number of a chapter or section.
bool IsSectionToken(QStringView line) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[0-9]{1,3}(?:\\.[0-9]{1,3})*|[IVXLC]{1,6}|[A-Z])\\.?$"));
    return pattern.match(line).hasMatch();
}

bool IsDottedNumber(QStringView line) {
    return line.size() > 2 && line.contains(u'.') && line.front().isDigit() &&
           line.back().isDigit();
}

// The indexes of lines with text.
std::vector<std::size_t> TextIndexes(const std::vector<QString>& lines) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].isEmpty()) indexes.push_back(i);
    }
    return indexes;
}

bool IsContentsPage(const std::vector<QString>& lines) {
    int leaders = 0;
    for (const QString& line : lines) {
        if (!line.isEmpty() && FindLeader(line).found && ++leaders >= kContentsLeaderLines)
            return true;
    }
    return false;
}

// A page of contents read as a list of titles. pdftotext may put a chapter's
// number in a block of its own before its title, and a page number alone
// after a title without leaders. A number goes with the title before it when
// that title has no page number yet (the page's heading aside), else with
// the title after it, as long as that title's page follows the ones before
// (a contents page set in columns can come out of order).
void ReadContents(std::vector<QString>& lines, TidyReport& report) {
    const std::vector<std::size_t> text = TextIndexes(lines);
    if (text.empty()) return;
    const std::size_t heading = text.front();
    std::size_t lastTitle = lines.size();  // none yet
    bool lastNumbered = false;
    int lastPage = -1;
    std::size_t pending = lines.size();  // a chapter number waiting for its title
    auto drop = [&](std::size_t i) {
        lines[i].clear();
        ++report.contentsMarks;
    };
    auto addTitle = [&](std::size_t i, QString name, bool numbered, int page) {
        if (pending < lines.size()) {
            if (page < 0 || page >= lastPage) {
                name = lines[pending] + u' ' + name;
                lines[pending].clear();
            } else {
                drop(pending);
            }
            pending = lines.size();
        }
        lines[i] = name;
        lastTitle = i;
        lastNumbered = numbered;
        lastPage = std::max(lastPage, page);
    };
    bool run = false;
    for (const std::size_t i : text) {
        const QString& line = lines[i];
        const Leader leader = FindLeader(line);
        if (leader.found || !(IsPageToken(line) || IsSectionToken(line))) run = false;
        if (leader.found) {
            ++report.contentsMarks;
            const QString name = line.left(leader.titleEnd).trimmed();
            if (!name.isEmpty()) {
                addTitle(i, name, leader.numbered, leader.page);
                continue;
            }
            // Dots alone: the title was on the line before.
            lines[i].clear();
            if (leader.numbered && lastTitle < lines.size()) lastNumbered = true;
            continue;
        }
        const bool page = IsPageToken(line);
        if (!page && !IsSectionToken(line)) {
            addTitle(i, line, false, -1);
            continue;
        }
        // A number after a chapter number: a column of them, come apart
        // from their titles; none of them is said.
        if (pending < lines.size()) {
            drop(pending);
            pending = lines.size();
            run = true;
        }
        if (run) {
            drop(i);
        } else if (page && lastTitle < lines.size() && lastTitle != heading && !lastNumbered) {
            lastNumbered = true;
            if (line.front().isDigit()) lastPage = std::max(lastPage, line.toInt());
            drop(i);
        } else if (IsSectionToken(line) || IsDottedNumber(line)) {
            pending = i;
        } else {
            drop(i);
        }
    }
    if (pending < lines.size()) drop(pending);
}

// Blocks made only of number lines go: the labels of a figure's axes, a
// page number out of its place. A program's output stays, the value of an
// assignment ("ans =", "⇒") that pdftotext cut into blocks, and a
// chapter's number alone before a heading joins it.
void DropNumberBlocks(std::vector<QString>& lines, TidyReport& report) {
    std::size_t i = 0;
    bool afterNumbers = false;  // the block before was one of numbers too
    bool output = false;        // the numbers are a program's output
    while (i < lines.size()) {
        if (lines[i].isEmpty()) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool numbers = true;
        while (end < lines.size() && !lines[end].isEmpty()) {
            numbers = numbers && IsNumberLine(lines[end]);
            ++end;
        }
        if (!numbers) {
            const QString& last = lines[end - 1];
            output = last.endsWith(u'=') || last.contains(u'\u21D2');
        } else if (!output) {
            std::size_t next = end;
            while (next < lines.size() && lines[next].isEmpty()) ++next;
            const bool heading = !afterNumbers && end == i + 1 && next < lines.size() &&
                                 IsSectionToken(lines[i]) && lines[next].front().isUpper() &&
                                 lines[i].size() <= 4;
            if (heading) {
                lines[next] = lines[i] + u' ' + lines[next];
                lines[i].clear();
            } else {
                for (std::size_t k = i; k < end; ++k) {
                    lines[k].clear();
                    ++report.numberLines;
                }
            }
        }
        afterNumbers = numbers;
        i = end;
    }
}

// A footnote's number glued to the word it belongs to, where a line further
// down the page starts with that number, a space and a capital letter
// ("1 A mesh is", not "1x2 struct" or "3D labels").
void DropFootnoteMarks(std::vector<QString>& lines, TidyReport& report) {
    const std::vector<std::size_t> text = TextIndexes(lines);
    const std::size_t from = static_cast<std::size_t>(kFootnoteArea * text.size());
    static const QRegularExpression footnote(QStringLiteral("^([0-9]{1,2}) \\p{Lu}"));
    for (std::size_t k = std::max<std::size_t>(from, 1); k < text.size(); ++k) {
        const QRegularExpressionMatch note = footnote.match(lines[text[k]]);
        if (!note.hasMatch()) continue;
        // After two letters, or after a letter and the punctuation that
        // closes its word; before a space, punctuation or the line's end.
        const QRegularExpression mark(
            QStringLiteral("(?<=\\p{L}\\p{L}|\\p{L}[.,;:!?)\"\u201D\u2019])"
                           "%1(?=[\\s.,;:!?)]|$)")
                .arg(note.captured(1)));
        for (std::size_t m = 0; m < k; ++m) {
            QString& line = lines[text[m]];
            const QRegularExpressionMatch glued = mark.match(line);
            if (!glued.hasMatch()) continue;
            line.remove(glued.capturedStart(), glued.capturedLength());
            ++report.marks;
            break;
        }
    }
}

}  // namespace

bool IsNumberLine(QStringView line) {
    bool any = false;
    for (const QStringView token : line.split(u' ', Qt::SkipEmptyParts)) {
        if (!IsNumberToken(token)) return false;
        any = true;
    }
    return any;
}

bool TidyPageMarks(std::vector<QString>& lines, TidyReport& report) {
    const bool contents = IsContentsPage(lines);
    if (contents) {
        ReadContents(lines, report);
    } else {
        DropNumberBlocks(lines, report);
    }
    DropFootnoteMarks(lines, report);
    return contents;
}

void CollectReferenceNumbers(const QString& line, std::set<int>& numbers) {
    if (!line.startsWith(u'[')) return;
    const qsizetype close = line.indexOf(u']');
    if (close < 2 || close > 4 || (close + 1 < line.size() && line[close + 1] != u' ')) return;
    bool ok = false;
    const int number = QStringView(line).mid(1, close - 1).toInt(&ok);
    if (ok) numbers.insert(number);
}

QString WithoutCitationMarks(const QString& text, const std::set<int>& references,
                             TidyReport& report, QList<qsizetype>* positions) {
    // A list that starts [1], [2], [3]: two entries may be code's output.
    if (references.size() < 3 || *references.begin() != 1 ||
        *std::next(references.begin(), 2) != 3 || !text.contains(u'['))
        return text;
    static const QRegularExpression citation(QStringLiteral(
        "(?<=[\\p{L}.;:!?\"\u201D\u2019])( ?)\\[([0-9]{1,3}(?:\\s*[,\u2013-]\\s*[0-9]{1,3})*)\\]"
        "(?![\\p{L}\\p{N}(])"));
    static const QRegularExpression separator(QStringLiteral("\\s*[,\u2013-]\\s*"));
    QString result;
    qsizetype copied = 0;
    std::vector<std::pair<qsizetype, qsizetype>> removed;  // [from, to) of the text given
    for (auto it = citation.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Glued to a word, a bracket is code ("a[3]"), unless punctuation
        // closed the word.
        const QChar before = text[match.capturedStart() - 1];
        if (match.capturedLength(1) == 0 && before.isLetter()) continue;
        // Each number an entry of the list, in rising order ("[1, 1]" is
        // code).
        const QStringList numbers = match.captured(2).split(separator);
        int previous = 0;
        if (!std::all_of(numbers.begin(), numbers.end(), [&](const QString& n) {
                const int number = n.toInt();
                const bool rising = number > previous;
                previous = number;
                return rising && references.count(number) > 0;
            }))
            continue;
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        ++report.marks;
        removed.emplace_back(match.capturedStart(), match.capturedEnd());
    }
    if (copied == 0) return text;
    result += QStringView(text).mid(copied);
    if (positions) {
        // Each position moves back by what went before it.
        for (qsizetype& at : *positions) {
            qsizetype shift = 0;
            for (const auto& [from, to] : removed) {
                if (from < at) shift += std::min(at, to) - from;
            }
            at -= shift;
        }
    }
    return result;
}

}  // namespace orv
