// SPDX-License-Identifier: GPL-3.0-or-later
// A document's pages as pdftotext writes them, and what of them is the
// body: running heads, feet and page numbers found and taken out.

#include "document/TidyPages.h"

#include "document/PageMarks.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <bitset>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orv {

namespace {

// Running heads are looked for among this many lines at each end of a page.
constexpr int kEdgeLines = 3;
// A line counts as a running head where it stands at the same end of pages
// at most this many pages apart (a head printed on every other page, and
// left out on a chapter's first page)...
constexpr int kMaxHeadGap = 4;
// ...on at least this many pages in a row of them...
constexpr int kMinHeadPages = 3;
// ...or this many when it is the third line from the page's end.
constexpr int kMinInnerHeadPages = 6;
// ...which make up at least two in five of the pages they stretch over. A
// chapter's own head runs only through its chapter, and another chapter may
// later have a head that reads the same but for its number.
constexpr int kHeadShareNumerator = 2;
constexpr int kHeadShareDenominator = 5;
// A page number agrees with one on a page at most this many pages away;
// chapter openings often print none.
constexpr int kPageNumberReach = 3;

}  // namespace

QString WithoutLigatures(const QString& text) {
    auto letters = [](QChar c) -> const char* {
        static const char* const kLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
        const char16_t u = c.unicode();
        if (u >= 0xFB00 && u <= 0xFB06) return kLetters[u - 0xFB00];
        if (u == 0xF001) return "fi";
        if (u == 0xF002) return "fl";
        return nullptr;
    };
    // Most texts have none: a quick look first.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xF001; }) ||
        std::none_of(text.begin(), text.end(), letters))
        return text;
    QString plain;
    plain.reserve(text.size() + 64);
    for (const QChar c : text) {
        if (const char* replacement = letters(c)) {
            plain += QLatin1String(replacement);
        } else {
            plain += c;
        }
    }
    return plain;
}

std::vector<Page> SplitPages(const QString& text) {
    std::vector<Page> pages(1);
    const bool softHyphens = text.contains(kSoftHyphen);
    const qsizetype n = text.size();
    // The next form feed; past the end when there is none.
    qsizetype feed = -1;
    for (qsizetype start = 0;;) {
        if (feed < start) {
            feed = text.indexOf(u'\f', start);
            if (feed < 0) feed = n + 1;
        }
        qsizetype newline = text.indexOf(u'\n', start);
        if (newline < 0) newline = n;
        const bool pageEnds = feed < newline;
        const qsizetype end = pageEnds ? feed : newline;
        PageLine line;
        // The lines point into the text, which outlives them; a line that
        // is changed gets a copy of its own.
        const QStringView view = QStringView(text).mid(start, end - start).trimmed();
        line.text = QString::fromRawData(view.data(), view.size());
        if (softHyphens && line.text.endsWith(kSoftHyphen)) {
            line.softBreak = true;
            line.text.chop(1);
        }
        if (softHyphens) line.text.remove(kSoftHyphen);
        pages.back().push_back(std::move(line));
        if (end >= n) break;
        if (pageEnds) pages.emplace_back();
        start = end + 1;
    }
    // The form feed that ends the last page leaves an empty piece.
    if (pages.size() > 1 && std::all_of(pages.back().begin(), pages.back().end(),
                                        [](const PageLine& line) { return line.text.isEmpty(); }))
        pages.pop_back();
    return pages;
}

namespace {

// The value of a roman numeral written in one case, in its usual form
// ("iv", not "iiii"); 0 for anything else.
int RomanValue(QStringView s) {
    if (s.isEmpty() || s.size() > 15) return 0;
    const bool upper = s[0].isUpper();
    int value = 0;
    int previous = 0;
    for (auto c = s.rbegin(); c != s.rend(); ++c) {
        if (c->isUpper() != upper) return 0;
        int digit = 0;
        switch (c->toLower().unicode()) {
            case u'i':
                digit = 1;
                break;
            case u'v':
                digit = 5;
                break;
            case u'x':
                digit = 10;
                break;
            case u'l':
                digit = 50;
                break;
            case u'c':
                digit = 100;
                break;
            case u'd':
                digit = 500;
                break;
            case u'm':
                digit = 1000;
                break;
            default:
                return 0;
        }
        value += digit < previous ? -digit : digit;
        previous = std::max(previous, digit);
    }
    if (value <= 0 || value >= 4000) return 0;
    // Written back, the value must give the same letters.
    static const int kValues[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char* const kNumerals[] = {"m",  "cm", "d",  "cd", "c",  "xc", "l",
                                            "xl", "x",  "ix", "v",  "iv", "i"};
    QString canonical;
    int rest = value;
    for (int i = 0; i < 13; ++i) {
        while (rest >= kValues[i]) {
            canonical += QLatin1String(kNumerals[i]);
            rest -= kValues[i];
        }
    }
    return s.compare(canonical, Qt::CaseInsensitive) == 0 ? value : 0;
}

struct PageNumber {
    int value = 0;
    bool roman = false;
};

// A line that is only a page number: "12", "xii", "Page 12", "p. 12",
// "12 of 300", "12/300", "- 12 -", "[12]". pdftotext may drop the spaces
// between a number and the dashes around it.
std::optional<PageNumber> ParsePageNumber(QStringView line) {
    if (line.size() > 24) return std::nullopt;
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(?:page|pg\\.?|p\\.)\\s*)?[-\\x{2013}\\x{2014}\\[(]?\\s*"
                       "([0-9]{1,5}|[ivxlcdm]{1,15})"
                       "\\s*[-\\x{2013}\\x{2014}\\])]?(?:\\s*(?:of|/)\\s*[0-9]{1,5})?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) return std::nullopt;
    const QStringView number = match.capturedView(1);
    PageNumber result;
    if (number[0].isDigit()) {
        result.value = number.toInt();
    } else {
        result.value = RomanValue(number);
        result.roman = true;
        if (result.value == 0) return std::nullopt;
    }
    return result;
}

// A line with its numbers (arabic or roman) and spaces taken out, in lower
// case: running heads that differ only in a page or chapter number, or in
// how pdftotext spaced them, give the same key. starts, when given, gets the
// position in the line that each character of the key comes from.
QString HeadKey(const QString& line, std::vector<qsizetype>* starts = nullptr) {
    QString key(line.size(), Qt::Uninitialized);
    QChar* out = key.data();
    const qsizetype n = line.size();
    qsizetype i = 0;
    auto add = [&](QChar c, qsizetype from) {
        if (starts) starts->push_back(from);
        *out++ = c;
    };
    while (i < n) {
        const QChar c = line[i];
        if (c.isSpace()) {
            ++i;
        } else if (c.isDigit()) {
            add(u'#', i);
            while (i < n && line[i].isDigit()) ++i;
        } else if (c.isLetter()) {
            qsizetype end = i;
            while (end < n && line[end].isLetter()) ++end;
            if (RomanValue(QStringView(line).mid(i, end - i)) != 0) {
                add(u'#', i);
            } else {
                for (qsizetype k = i; k < end; ++k) add(Folded(line[k]), k);
            }
            i = end;
        } else {
            add(c, i);
            ++i;
        }
    }
    key.truncate(out - key.constData());
    return key;
}

// A key made only of a number and the marks around it belongs to a page
// number, which the page sequence decides on, not repetition.
bool IsNumberKey(const QString& key) {
    return ParsePageNumber(QString(key).replace(u'#', u'1')).has_value();
}

// The indexes of a page's lines that hold text.
std::vector<int> TextLines(const Page& page) {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (!page[i].text.isEmpty()) indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

// Where on its page a line stands: among the first or the last kEdgeLines
// lines with text.
enum class Edge { Top, Bottom };

std::vector<int> EdgeLines(const std::vector<int>& textLines, Edge edge) {
    const int n = std::min(kEdgeLines, static_cast<int>(textLines.size()));
    if (edge == Edge::Top) return {textLines.begin(), textLines.begin() + n};
    return {textLines.rbegin(), textLines.rbegin() + n};
}

// The runs of pages, first to last, on which a key is a running head.
using HeadRuns = QHash<QString, std::vector<std::pair<int, int>>>;

bool IsHeadOn(const HeadRuns& runs, const QString& key, int page) {
    const auto it = runs.constFind(key);
    if (it == runs.cend()) return false;
    return std::any_of(it->begin(), it->end(), [page](const std::pair<int, int>& run) {
        return run.first <= page && page <= run.second;
    });
}

// The lines that run along one end of the pages.
struct RunningLines {
    HeadRuns runs;
    // Lines (page, index) that read like a head but are kept: at the top,
    // the first of several lines that read the same word for word is the
    // title or the chapter heading that the head repeats. A head that
    // changes on every page (it holds the page number) repeats nothing.
    std::set<std::pair<int, int>> kept;
};

RunningLines RunningHeads(const std::vector<Page>& pages,
                          const std::vector<std::vector<int>>& textLines, Edge edge) {
    // Where each key stands: (page, line), once a page; and the keys that
    // stand among the outer two lines somewhere.
    QHash<QString, std::vector<std::pair<int, int>>> found;
    QSet<QString> outer;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const int page = static_cast<int>(p);
        int rank = 0;
        for (const int i : EdgeLines(textLines[p], edge)) {
            const QString& key = pages[p][static_cast<std::size_t>(i)].key;
            auto& places = found[key];
            if (places.empty() || places.back().first != page) places.emplace_back(page, i);
            if (rank++ < 2) outer.insert(key);
        }
    }
    RunningLines heads;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (IsNumberKey(it.key())) continue;
        const auto& places = it.value();
        // A line that is never among the outer two (below a page number
        // and a head) may be the body's: the same example at the top of
        // three pages in a row. It must run longer.
        const int minPages = outer.contains(it.key()) ? kMinHeadPages : kMinInnerHeadPages;
        // The runs of pages close together: (first, last, how many).
        std::vector<std::tuple<int, int, int>> runs;
        bool running = false;
        std::size_t first = 0;
        for (std::size_t k = 1; k <= places.size(); ++k) {
            if (k < places.size() && places[k].first - places[k - 1].first <= kMaxHeadGap) continue;
            const int count = static_cast<int>(k - first);
            const int span = places[k - 1].first - places[first].first + 1;
            running = running || (count >= minPages &&
                                  count * kHeadShareDenominator >= span * kHeadShareNumerator);
            runs.emplace_back(places[first].first, places[k - 1].first, count);
            first = k;
        }
        if (!running) continue;
        // Once the line runs along the pages, it does so in a short chapter
        // too, where it stands on two pages or three.
        for (const auto& [from, to, count] : runs) {
            if (count >= 2) heads.runs[it.key()].emplace_back(from, to);
        }
        if (edge != Edge::Top) continue;
        QHash<QString, int> repeats;
        auto textAt = [&](const std::pair<int, int>& place) -> const QString& {
            return pages[static_cast<std::size_t>(place.first)]
                        [static_cast<std::size_t>(place.second)]
                            .text;
        };
        for (const auto& place : places) ++repeats[textAt(place)];
        for (const auto& place : places) {
            int& count = repeats[textAt(place)];
            if (count > 1) heads.kept.insert(place);
            count = 0;  // the later ones go
        }
    }
    return heads;
}

struct NumberCandidate {
    int line = 0;
    PageNumber number;
    Edge edge = Edge::Top;
    qsizetype glued = -1;  // where the number starts in a line it was joined to
};

// pdftotext joins a line that ends in a hyphen to the next line of its
// block, and a page's last line of text may share its block with what
// stands below it: "... in unset-" over "12" comes out as "... in unset12",
// over "Harbour Press" as "... in unsetHarbour Press". Nothing but such a
// join puts a letter right before them.

// A number joined to a page's line of text.
std::optional<NumberCandidate> GluedNumber(const QString& line, int index) {
    qsizetype start = line.size();
    while (start > 0 && line[start - 1].isDigit()) --start;
    const qsizetype digits = line.size() - start;
    if (digits == 0 || digits > 5 || start == 0 || !line[start - 1].isLetter()) return std::nullopt;
    NumberCandidate candidate;
    candidate.line = index;
    candidate.number.value = QStringView(line).mid(start).toInt();
    candidate.edge = Edge::Bottom;
    candidate.glued = start;
    return candidate;
}

// Where a running foot joined to a page's line of text starts; -1 when none
// is.
qsizetype GluedFoot(const QString& line, const HeadRuns& feet, int page) {
    std::vector<qsizetype> starts;
    const QString key = HeadKey(line, &starts);
    for (auto it = feet.cbegin(); it != feet.cend(); ++it) {
        const QString& foot = it.key();
        if (foot.size() >= key.size() || !key.endsWith(foot)) continue;
        // The line's own page may be the last of the foot's run.
        if (!IsHeadOn(feet, foot, page) && !IsHeadOn(feet, foot, page - 1) &&
            !IsHeadOn(feet, foot, page + 1))
            continue;
        const qsizetype at = starts[static_cast<std::size_t>(key.size() - foot.size())];
        if (at > 0 && line[at - 1].isLetter()) return at;
    }
    return -1;
}

// The page numbers of each page: a number at either end of a page that
// keeps its distance to the page's position (counted from 0) with a number
// at the same end of a page nearby, in the same kind of numerals. A chapter
// headed "1" at the top of page 1 is no page number when the page numbers
// stand at the foot. Front matter in roman numerals and a body counted again
// from 1 are two sequences, each followed on its own. A number alone at the
// foot of a page that gives the page's own position counts too, for pages
// with no numbered neighbours.
std::vector<std::vector<NumberCandidate>> PageNumbers(
    const std::vector<Page>& pages, const std::vector<std::vector<int>>& textLines) {
    const int pageCount = static_cast<int>(pages.size());
    std::vector<std::vector<NumberCandidate>> candidates(pages.size());
    for (int p = 0; p < pageCount; ++p) {
        const Page& page = pages[static_cast<std::size_t>(p)];
        for (const Edge edge : {Edge::Top, Edge::Bottom}) {
            const std::vector<int> edgeLines =
                EdgeLines(textLines[static_cast<std::size_t>(p)], edge);
            for (std::size_t k = 0; k < edgeLines.size() && k < 2; ++k) {
                const int i = edgeLines[k];
                const QString& text = page[static_cast<std::size_t>(i)].text;
                std::optional<NumberCandidate> candidate;
                if (const auto number = ParsePageNumber(text)) {
                    candidate = NumberCandidate{i, *number, edge, -1};
                } else if (edge == Edge::Bottom) {
                    candidate = GluedNumber(text, i);
                }
                if (candidate) candidates[static_cast<std::size_t>(p)].push_back(*candidate);
            }
        }
    }
    std::vector<std::vector<NumberCandidate>> accepted(pages.size());
    for (int p = 0; p < pageCount; ++p) {
        for (const NumberCandidate& c : candidates[static_cast<std::size_t>(p)]) {
            bool agrees =
                !c.number.roman && c.edge == Edge::Bottom && c.glued < 0 && c.number.value == p + 1;
            for (int q = std::max(0, p - kPageNumberReach);
                 !agrees && q <= std::min(pageCount - 1, p + kPageNumberReach); ++q) {
                if (q == p) continue;
                for (const NumberCandidate& d : candidates[static_cast<std::size_t>(q)]) {
                    if (d.edge == c.edge && d.number.roman == c.number.roman &&
                        d.number.value - q == c.number.value - p) {
                        agrees = true;
                        break;
                    }
                }
            }
            if (agrees) accepted[static_cast<std::size_t>(p)].push_back(c);
        }
    }
    return accepted;
}

// The numbered opening that the heads of a document's chapters share
// ("chapter#:" of "Chapter 3: Tutorial"), so that the head of a chapter one
// page long is known too; empty for a key without one.
QString HeadFamily(const QString& key) {
    const qsizetype number = key.indexOf(u'#');
    if (number < 3 ||
        !std::all_of(key.begin(), key.begin() + number, [](QChar c) { return c.isLetter(); }))
        return {};
    const bool mark = number + 1 < key.size() && key[number + 1].isPunct();
    return key.left(number + (mark ? 2 : 1));
}

// What runs along the pages' ends, found once for the whole document.
struct Edges {
    RunningLines heads;
    RunningLines feet;
    QSet<QString> families;  // HeadFamily of the heads
    std::vector<std::vector<NumberCandidate>> numbers;
};

// Which of a page's lines are its running heads, feet and page number;
// what pdftotext glued to the body's last line is taken off it.
std::vector<bool> DropEdges(Page& lines, int page, const std::vector<int>& textLines,
                            const Edges& edges, TidyReport& report) {
    const std::vector<NumberCandidate>& numbers = edges.numbers[static_cast<std::size_t>(page)];
    std::vector<bool> dropped(lines.size(), false);
    auto numberAt = [&](int i) -> const NumberCandidate* {
        for (const NumberCandidate& c : numbers) {
            if (c.line == i) return &c;
        }
        return nullptr;
    };
    // A head that stands beside the page's number is a head, even the
    // first time it reads like that: the chapter's own heading stands on
    // its opening page, without the number.
    const bool numberedTop =
        std::any_of(numbers.begin(), numbers.end(),
                    [](const NumberCandidate& c) { return c.edge == Edge::Top && c.glued < 0; });
    for (const Edge edge : {Edge::Top, Edge::Bottom}) {
        const RunningLines& running = edge == Edge::Top ? edges.heads : edges.feet;
        for (const int i : EdgeLines(textLines, edge)) {
            const std::size_t line = static_cast<std::size_t>(i);
            if (dropped[line]) break;
            QString& text = lines[line].text;
            const NumberCandidate* number = numberAt(i);
            if (number && number->glued < 0) {
                ++report.pageNumbers;
                dropped[line] = true;
                continue;
            }
            const bool head = IsHeadOn(running.runs, lines[line].key, page)
                                  ? numberedTop || running.kept.count({page, i}) == 0
                                  : edge == Edge::Top && numberedTop &&
                                        edges.families.contains(HeadFamily(lines[line].key));
            if (head) {
                ++report.headerLines;
                dropped[line] = true;
                continue;
            }
            // pdftotext may put a line of the body before the head.
            if (edge == Edge::Top) continue;
            // The body's last line: what pdftotext joined to it goes, and
            // the hyphen it took comes back.
            qsizetype glued = -1;
            if (number) {
                glued = number->glued;
                ++report.pageNumbers;
            } else if ((glued = GluedFoot(text, edges.feet.runs, page)) >= 0) {
                ++report.headerLines;
            }
            if (glued >= 0) text = text.left(glued) + u'-';
            break;
        }
    }
    return dropped;
}

// Whether a line refers to a footnote by its mark: the mark glued to the end
// of a word ("mesh1", "tides.*"), as pdftotext gives a superscript.
QRegularExpression Reference(const QString& mark) {
    return QRegularExpression(
        QStringLiteral("(?:\\p{Ll}{3}|\\p{Ll}[.,;:!?)\"'\u2019\u201d])%1(?![\\p{L}\\p{N}])")
            .arg(QRegularExpression::escape(mark)));
}

// Which of a page's last lines open with a footnote's mark that a line above
// them refers to.
std::vector<bool> NoteMarks(const std::vector<QString>& lines) {
    constexpr std::size_t kLastLines = 16;
    std::vector<bool> marked(lines.size(), false);
    QHash<QString, QRegularExpression> references;
    for (std::size_t k = lines.size() > kLastLines ? lines.size() - kLastLines : 0;
         k < lines.size(); ++k) {
        const QString mark = FootnoteMark(lines[k]);
        if (mark.isEmpty()) continue;
        auto found = references.find(mark);
        if (found == references.end()) found = references.insert(mark, Reference(mark));
        for (std::size_t j = 0; j < k && !marked[k]; ++j)
            marked[k] = found->match(lines[j]).hasMatch();
    }
    return marked;
}

// Adds what is left of a page to the body, without the marks a listener
// does not want; `block` counts the blocks so far.
void AddPageBody(Page& lines, int page, const std::vector<bool>& dropped, int& block,
                 std::vector<BodyLine>& body, TidyReport& report) {
    std::vector<QString> texts;
    std::vector<std::size_t> from;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (dropped[i]) continue;
        texts.push_back(lines[i].text);
        from.push_back(i);
    }
    const std::vector<bool> noteMarks = NoteMarks(texts);
    const bool list = TidyPageMarks(texts, report);
    for (std::size_t k = 0; k < texts.size(); ++k) lines[from[k]].text = texts[k];
    std::vector<bool> marked(lines.size(), false);
    for (std::size_t k = 0; k < texts.size(); ++k) marked[from[k]] = noteMarks[k];
    Boundary next = Boundary::NewPage;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (dropped[i]) continue;
        if (lines[i].text.isEmpty()) {
            if (next == Boundary::SameBlock) next = Boundary::NewBlock;
            continue;
        }
        if (next != Boundary::SameBlock) ++block;
        body.push_back(
            {std::move(lines[i].text), next, block, lines[i].softBreak, list, page, marked[i]});
        next = Boundary::SameBlock;
    }
}

}  // namespace

// The mark a footnote's line opens with ("1", "*", "\u2020", "\u00b9"),
// followed by its text; "" when it opens with none.
QString FootnoteMark(const QString& line) {
    static const QRegularExpression mark(
        QStringLiteral(u"^([0-9]{1,3}|[*\u2020\u2021\u00a7]{1,3}|[\u00b9\u00b2\u00b3\u2070-\u2079]"
                       u"{1,3}) +\\S"));
    const QRegularExpressionMatch match = mark.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::vector<BodyLine> BodyLines(std::vector<Page> pages, TidyReport& report) {
    std::vector<std::vector<int>> textLines;
    textLines.reserve(pages.size());
    for (Page& page : pages) {
        textLines.push_back(TextLines(page));
        for (const Edge edge : {Edge::Top, Edge::Bottom}) {
            for (const int i : EdgeLines(textLines.back(), edge)) {
                PageLine& line = page[static_cast<std::size_t>(i)];
                if (line.key.isEmpty()) line.key = HeadKey(line.text);
            }
        }
    }
    Edges edges{RunningHeads(pages, textLines, Edge::Top),
                RunningHeads(pages, textLines, Edge::Bottom),
                {},
                PageNumbers(pages, textLines)};
    for (auto it = edges.heads.runs.cbegin(); it != edges.heads.runs.cend(); ++it) {
        const QString family = HeadFamily(it.key());
        if (!family.isEmpty()) edges.families.insert(family);
    }
    std::size_t lineCount = 0;
    for (const std::vector<int>& lines : textLines) lineCount += lines.size();
    std::vector<BodyLine> body;
    body.reserve(lineCount);
    int block = -1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const int page = static_cast<int>(p);
        const std::vector<bool> dropped = DropEdges(pages[p], page, textLines[p], edges, report);
        AddPageBody(pages[p], page, dropped, block, body, report);
    }
    if (!body.empty()) body.front().before = Boundary::NewPage;
    return body;
}

}  // namespace orv
