// SPDX-License-Identifier: GPL-3.0-or-later
// Making pdftotext's output fit to be listened to.
//
// pdftotext (without -layout) writes each page's text in reading order: one
// output line per line on the page, a blank line between blocks of text
// that stand apart (a column, a heading in another size, a header), and a
// form feed after each page. It joins a line that ends in a hyphen to the
// next line of its block itself, dropping the hyphen (so "well-" + "known"
// comes out as "wellknown"); hyphens at the end of a block, a column or a
// page are left as they are. Nothing says where the page's margins are, so
// headers, footers and page numbers are recognised by repeating where a
// page starts or ends.

#include "document/TextTidy.h"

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

constexpr char16_t kSoftHyphen = u'\u00AD';
constexpr char16_t kHyphen = u'\u2010';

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
// A line whose next word would have taken less than this share of the usual
// line width on it was ended on purpose: its paragraph ends there (or it is a
// heading or a list item). Lines of a text set in a proportional font vary
// by a few percent in characters, so full lines stay above it. A paragraph's
// last line that happens to be full cannot be told from any other: the two
// paragraphs are read as one.
constexpr double kRoomForNextWord = 0.95;
// A next line that starts in lower case goes on with the sentence, unless
// the line before was clearly short (verse, an address).
constexpr double kRoomBeforeLowerCase = 0.85;
// The narrowest block, as a share of the usual line, whose own lines say how
// wide a full line is.
constexpr double kNarrowestColumn = 0.4;
// A line this much longer than the usual one (and a few characters more: a
// narrow column's lines vary more) is two lines or more that pdftotext
// joined at hyphens; its last part decides whether it ends a paragraph.
constexpr double kJoinedLine = 1.2;
constexpr double kJoinedLineSlack = 4;
// In such a line, a join falls between these shares of the usual line
// after the line's start (or after a join before it).
constexpr double kJoinEarliest = 0.8;
constexpr double kJoinLatest = 1.1;
// A joined form found where lines were joined this many times as often as
// elsewhere is a compound that pdftotext joined, not a word of its own.
constexpr int kJoinedFormShare = 10;
// A compound that pdftotext joined at a line end gets its hyphen back when
// the document writes it with its hyphen at least this often elsewhere (one
// against one is a tie, and a tie changes nothing).
constexpr int kCompoundSeenMending = 2;

bool IsHyphen(QChar c) {
    return c == u'-' || c == kHyphen;
}

bool IsOtherWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark();
}

// Letters, digits and combining marks; the words of a book are scanned with
// it, so plain ASCII takes a short way.
inline bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return (u >= u'0' && u <= u'9') || ((u | 0x20) >= u'a' && (u | 0x20) <= u'z');
    return IsOtherWordChar(c);
}

// Ligatures as their letters. Poppler passes on what the document's fonts
// map their glyphs to, and many map a ligature to one character, which the
// speech engine cannot read. Fonts that also carry "fi" and "fl" at U+F001
// and U+F002 (the Liberation and Times families) often get those back.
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

// One line of a page, trimmed. A soft hyphen at its end marks a word broken
// by the typesetter; it and soft hyphens inside words go.
struct PageLine {
    QString text;
    bool softBreak = false;
    QString key;  // HeadKey, for the lines at either end of a page
};

using Page = std::vector<PageLine>;

// The pages of the text, their lines trimmed. The lines share the text's
// memory, so it must outlive them.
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

// Lower case, with both hyphens as one.
char16_t Folded(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 0x20) : u;
    return u == kHyphen ? u'-' : c.toLower().unicode();
}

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

// What stands between a body line and the one before it.
enum class Boundary { SameBlock, NewBlock, NewPage };

struct BodyLine {
    QString text;
    Boundary before = Boundary::SameBlock;
    int block = 0;
    bool softBreak = false;
    bool alone = false;  // a line of a list that is read line by line (contents, an index)
    int page = 0;
};

// The body of the document: every line that is not a running head or a page
// number, in order.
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
    const RunningLines heads = RunningHeads(pages, textLines, Edge::Top);
    const RunningLines feet = RunningHeads(pages, textLines, Edge::Bottom);
    QSet<QString> families;
    for (auto it = heads.runs.cbegin(); it != heads.runs.cend(); ++it) {
        const QString family = HeadFamily(it.key());
        if (!family.isEmpty()) families.insert(family);
    }
    const std::vector<std::vector<NumberCandidate>> numbers = PageNumbers(pages, textLines);

    std::size_t lineCount = 0;
    for (const std::vector<int>& lines : textLines) lineCount += lines.size();
    std::vector<BodyLine> body;
    body.reserve(lineCount);
    int block = -1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        Page& lines = pages[p];
        const int page = static_cast<int>(p);
        std::vector<bool> dropped(lines.size(), false);
        auto numberAt = [&](int i) -> const NumberCandidate* {
            for (const NumberCandidate& c : numbers[p]) {
                if (c.line == i) return &c;
            }
            return nullptr;
        };
        // A head that stands beside the page's number is a head, even the
        // first time it reads like that: the chapter's own heading stands on
        // its opening page, without the number.
        const bool numberedTop = std::any_of(
            numbers[p].begin(), numbers[p].end(),
            [](const NumberCandidate& c) { return c.edge == Edge::Top && c.glued < 0; });
        for (const Edge edge : {Edge::Top, Edge::Bottom}) {
            const RunningLines& running = edge == Edge::Top ? heads : feet;
            for (const int i : EdgeLines(textLines[p], edge)) {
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
                                            families.contains(HeadFamily(lines[line].key));
                if (head) {
                    ++report.headerLines;
                    dropped[line] = true;
                    continue;
                }
                // pdftotext may put a line of the body before the head.
                if (edge == Edge::Top) continue;
                // The body's last line: what pdftotext joined to it goes, and
                // the hyphen it took comes back.
                if (edge == Edge::Bottom) {
                    qsizetype glued = -1;
                    if (number) {
                        glued = number->glued;
                        ++report.pageNumbers;
                    } else if ((glued = GluedFoot(text, feet.runs, page)) >= 0) {
                        ++report.headerLines;
                    }
                    if (glued >= 0) text = text.left(glued) + u'-';
                }
                break;
            }
        }
        // What is left of the page, without the marks a listener does not
        // want.
        std::vector<QString> texts;
        std::vector<std::size_t> from;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (dropped[i]) continue;
            texts.push_back(lines[i].text);
            from.push_back(i);
        }
        const bool list = TidyPageMarks(texts, report);
        for (std::size_t k = 0; k < texts.size(); ++k) lines[from[k]].text = texts[k];
        Boundary next = Boundary::NewPage;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (dropped[i]) continue;
            if (lines[i].text.isEmpty()) {
                if (next == Boundary::SameBlock) next = Boundary::NewBlock;
                continue;
            }
            if (next != Boundary::SameBlock) ++block;
            body.push_back({std::move(lines[i].text), next, block, lines[i].softBreak, list, page});
            next = Boundary::SameBlock;
        }
    }
    if (!body.empty()) body.front().before = Boundary::NewPage;
    return body;
}

// The usual length of a full line in each block: the median of its lines
// when it has a few, else the median over all such blocks (a heading or a
// short last line on a page says nothing about the width). A block of short
// lines (a table of contents, a list, verse) is measured by the usual width
// too; a column of text is narrower than the page but not by that much.
std::vector<double> BlockWidths(const std::vector<BodyLine>& body) {
    const int blocks = body.empty() ? 0 : body.back().block + 1;
    std::vector<std::vector<int>> lengths(static_cast<std::size_t>(blocks));
    for (const BodyLine& line : body)
        lengths[static_cast<std::size_t>(line.block)].push_back(static_cast<int>(line.text.size()));
    auto median = [](std::vector<int>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return static_cast<double>(v[v.size() / 2]);
    };
    std::vector<double> widths(static_cast<std::size_t>(blocks), 0.0);
    std::vector<int> all;
    int longest = 0;
    for (std::size_t b = 0; b < lengths.size(); ++b) {
        for (const int n : lengths[b]) longest = std::max(longest, n);
        if (lengths[b].size() < 3) continue;
        all.insert(all.end(), lengths[b].begin(), lengths[b].end());
        widths[b] = median(lengths[b]);
    }
    const double usual = all.empty() ? longest : median(all);
    for (double& width : widths) {
        if (width < kNarrowestColumn * usual) width = usual;
    }
    return widths;
}

qsizetype FirstWordLength(const QString& line) {
    const qsizetype space = line.indexOf(u' ');
    return space < 0 ? line.size() : space;
}

// The next line's first word would have fitted on this line.
bool EndedEarly(const BodyLine& line, const BodyLine& next, double width) {
    double length = static_cast<double>(line.text.size());
    while (width > 0.0 && length > kJoinedLine * width + kJoinedLineSlack) length -= width;
    const double room = next.text.front().isLower() ? kRoomBeforeLowerCase : kRoomForNextWord;
    return length + 1.0 + static_cast<double>(FirstWordLength(next.text)) <= room * width;
}

bool EndsSentence(const QString& line) {
    qsizetype i = line.size() - 1;
    while (i >= 0 && QStringView(u"\"')]\u201D\u2019\u00BB").contains(line[i])) --i;
    return i >= 0 && QStringView(u".!?:\u2026").contains(line[i]);
}

// A heading on a line of its own inside its paragraphs' block: after a
// finished sentence, a line that starts in upper case, finishes no
// sentence and ends well short, before a line in upper case. Read as a
// paragraph of its own rather than as the end of the paragraph before it.
bool HeadingLine(const std::vector<BodyLine>& body, std::size_t i, double width) {
    if (i == 0 || i + 1 >= body.size()) return false;
    const BodyLine& line = body[i];
    const BodyLine& next = body[i + 1];
    return EndsSentence(body[i - 1].text) && !line.text.isEmpty() && line.text.front().isUpper() &&
           !EndsSentence(line.text) && !next.text.isEmpty() && next.text.front().isUpper() &&
           EndedEarly(line, next, width);
}

// A bullet, or a number or letter with a dot or bracket, or an entry of a
// reference list ("[12]"), then a space.
bool StartsListItem(const QString& line) {
    if (line.size() < 2) return false;
    if (QStringView(u"\u2022\u25E6\u25AA\u25AB\u2023\u25CF\u25CB\u25A0\u25A1\u25BA\u00B7")
            .contains(line[0]))
        return true;
    if (QStringView(u"-*\u2013\u2014").contains(line[0])) return line[1] == u' ';
    // An enumerator is short: its dot or bracket comes early.
    const QStringView start = QStringView(line).left(7);
    if (std::none_of(start.begin(), start.end(),
                     [](QChar c) { return c == u'.' || c == u')' || c == u']'; }))
        return false;
    static const QRegularExpression enumerator(QStringLiteral(
        "^(?:\\(?(?:[0-9]{1,3}[.)]|[a-z][.)]|[A-Z]\\)|[ivx]{1,4}[.)]|\\([a-zA-Z]\\))|"
        "\\[[0-9]{1,3}\\]) "));
    return enumerator.match(line).hasMatch();
}

// How two lines are put together.
// Direct puts them together as they are (after a soft hyphen); DropHyphen
// and KeepHyphen join a broken word without and with its hyphen; Undecided
// is a broken word that the document's vocabulary decides on.
enum class Glue { Paragraph, Space, Direct, DropHyphen, KeepHyphen, Undecided };

// A line that ends in a hyphen right after a letter, before a line that goes
// on with a letter or digit: a word broken at the line end.
bool BrokenWord(const BodyLine& line, const BodyLine& next) {
    const QString& a = line.text;
    return a.size() >= 2 && IsHyphen(a.back()) && a[a.size() - 2].isLetter() &&
           IsWordChar(next.text.front());
}

// Case-folded words, found without building a string for each word.
class Folder {
public:
    const std::u16string& fold(QStringView word) {
        buffer_.clear();
        for (const QChar c : word) buffer_.push_back(Folded(c));
        return buffer_;
    }

private:
    std::u16string buffer_;
};

// Which words a set might hold, by length and first and last letters: most
// words of a book are passed over without being folded and looked up.
class WordFilter {
public:
    void add(std::u16string_view folded) {
        if (!folded.empty()) bits_.set(index(folded.size(), folded.front(), folded.back()));
    }
    bool mayHold(QStringView word) const {
        return !word.isEmpty() && bits_.test(index(static_cast<std::size_t>(word.size()),
                                                   Folded(word.front()), Folded(word.back())));
    }

private:
    static std::size_t index(std::size_t length, char16_t first, char16_t last) {
        return (length * 131u + first * 31u + last) % kBits;
    }
    static constexpr std::size_t kBits = 1 << 16;
    std::bitset<kBits> bits_;
};

// Calls f(start, length) for each word of the line: letters and digits, with
// hyphens and apostrophes inside.
template <typename F>
void ForEachWord(const QString& line, F f) {
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        if (!IsWordChar(line[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n) {
            if (IsWordChar(line[i])) {
                ++i;
            } else if (i + 1 < n && IsWordChar(line[i + 1]) &&
                       (IsHyphen(line[i]) || line[i] == u'\'' || line[i] == u'\u2019')) {
                i += 2;
            } else {
                break;
            }
        }
        f(start, i - start);
    }
}

bool HasHyphen(QStringView word) {
    return std::any_of(word.begin(), word.end(), IsHyphen);
}

// A compound that pdftotext may have joined: a letter on either side of
// every hyphen ("well-known", "x-axis"), not a range or a formula ("3-0",
// "7-5").
bool LettersAroundHyphens(QStringView word) {
    bool letter = false;
    for (const QChar c : word) {
        if (IsHyphen(c)) {
            if (!letter) return false;
            letter = false;
        } else if (c.isLetter()) {
            letter = true;
        }
    }
    return letter;
}

// The words of the document, as far as the hyphens need them: how often each
// hyphenated word occurs whole, how often the words that a break could be
// read as occur on their own, and where pdftotext may have joined a compound
// at a line end and dropped its hyphen.
class Vocabulary {
public:
    // Counts the hyphenated words of a line.
    void addHyphenated(const QString& line) {
        if (!line.contains(u'-') && !line.contains(kHyphen)) return;
        ForEachWord(line, [&](qsizetype start, qsizetype length) {
            const QStringView word = QStringView(line).mid(start, length);
            if (!HasHyphen(word)) return;
            const std::u16string& folded = folder_.fold(word);
            if (hyphenated_[folded]++ > 0 || !LettersAroundHyphens(word)) return;
            std::u16string plain;
            for (const char16_t c : folded) {
                if (c != u'-') plain.push_back(c);
            }
            compoundFilter_.add(plain);
            compounds_.emplace(std::move(plain), word.toString());
        });
    }
    void want(const QString& word) {
        const std::u16string& folded = folder_.fold(word);
        wantedFilter_.add(folded);
        wanted_.emplace(folded, 0);
    }
    // Counts the wanted words of line `index`, and the words that read as a
    // compound without its hyphens; skipFirst and skipLast leave out the
    // halves of a broken word. joinedAt(start, length) says whether a word
    // stands where pdftotext may have joined two lines.
    template <typename JoinedAt>
    void count(const QString& line, int index, bool skipFirst, bool skipLast, JoinedAt joinedAt) {
        if (wanted_.empty() && compounds_.empty()) return;
        bool first = true;
        ForEachWord(line, [&](qsizetype start, qsizetype length) {
            const bool skip =
                (first && skipFirst) || (skipLast && start + length == line.size() - 1);
            first = false;
            if (skip) return;
            const QStringView word = QStringView(line).mid(start, length);
            const bool maybeWanted = wantedFilter_.mayHold(word);
            const bool maybeCompound = compoundFilter_.mayHold(word);
            if ((!maybeWanted && !maybeCompound) || HasHyphen(word)) return;
            const std::u16string& folded = folder_.fold(word);
            if (maybeWanted) {
                const auto it = wanted_.find(folded);
                if (it != wanted_.end()) ++it->second;
            }
            if (maybeCompound) {
                const auto it = compounds_.find(folded);
                if (it != compounds_.end()) {
                    if (joinedAt(start, length)) {
                        mends_.push_back({index, start, length});
                        ++joinedAtJoins_[folded];
                    } else {
                        ++joinedElsewhere_[folded];
                    }
                }
            }
        });
    }
    // Gives the hyphen back to the compounds that pdftotext joined: where the
    // joined form stands only where lines were joined (or so much more
    // often there that the odd one elsewhere is a join missed), and the
    // compound is usual. A word that occurs joined in the middle of lines is
    // a word of its own ("in" beside a code line's "i-n", "datafile" beside
    // "data-file"), and stays as it is everywhere: about a quarter of any
    // word's occurrences fall where a join could be by chance.
    template <typename Lines>
    int mend(Lines& lines) {
        int mended = 0;
        // Back to front, so that a line's earlier positions stay valid.
        for (auto m = mends_.rbegin(); m != mends_.rend(); ++m) {
            QString& line = lines[static_cast<std::size_t>(m->line)].text;
            const QStringView word = QStringView(line).mid(m->start, m->length);
            const std::u16string& folded = folder_.fold(word);
            const auto compound = compounds_.find(folded);
            const auto elsewhere = joinedElsewhere_.find(folded);
            if ((elsewhere != joinedElsewhere_.end() &&
                 joinedAtJoins_[folded] < kJoinedFormShare * elsewhere->second) ||
                hyphenated(compound->second) < kCompoundSeenMending)
                continue;
            line.replace(m->start, m->length, HyphenatedLike(word, compound->second));
            ++mended;
        }
        mends_.clear();
        return mended;
    }
    int hyphenated(const QString& word) {
        const auto it = hyphenated_.find(folder_.fold(word));
        return it == hyphenated_.end() ? 0 : it->second;
    }
    int seen(const QString& word) {
        const auto it = wanted_.find(folder_.fold(word));
        return it == wanted_.end() ? 0 : it->second;
    }

private:
    // The word with hyphens where the compound has them, in its own case.
    static QString HyphenatedLike(QStringView word, const QString& compound) {
        QString result;
        qsizetype w = 0;
        for (const QChar c : compound) {
            if (IsHyphen(c)) {
                result += c;
            } else if (w < word.size()) {
                result += word[w++];
            }
        }
        return result;
    }

    struct Mend {
        int line;
        qsizetype start;
        qsizetype length;
    };

    Folder folder_;
    std::unordered_map<std::u16string, int> hyphenated_;
    std::unordered_map<std::u16string, QString> compounds_;
    std::unordered_map<std::u16string, int> joinedAtJoins_;
    std::unordered_map<std::u16string, int> joinedElsewhere_;
    std::unordered_map<std::u16string, int> wanted_;
    std::vector<Mend> mends_;
    WordFilter compoundFilter_;
    WordFilter wantedFilter_;
};

// The halves of a word broken at a line end: the word before the hyphen and
// the one that starts the next line.
struct BrokenHalves {
    QString before;
    QString after;
};

BrokenHalves HalvesOf(const QString& line, const QString& next) {
    qsizetype start = line.size() - 1;  // the hyphen
    while (start > 0 && (IsWordChar(line[start - 1]) ||
                         (IsHyphen(line[start - 1]) && start > 1 && IsWordChar(line[start - 2]))))
        --start;
    qsizetype end = 0;
    while (end < next.size() && IsWordChar(next[end])) ++end;
    return {line.mid(start, line.size() - 1 - start), next.left(end)};
}

// The last part of a word that is hyphenated already ("law" of
// "mother-in-law"); the word itself when it is not.
QString LastPart(const QString& word) {
    return word.mid(std::max(word.lastIndexOf(u'-'), word.lastIndexOf(kHyphen)) + 1);
}

// A word broken at a hyphen before a lower-case letter: the form that the
// document uses more often elsewhere wins, whole ("co-" + "ordinates" where
// "coordinates" is usual) or hyphenated ("sea-" + "wall" where "sea-wall"
// is; as often as the whole form will do, for the whole form may be one
// that pdftotext joined). A word that occurs in neither form is a compound when both halves
// are words of three letters or more that the document uses on their own
// ("well" and "known"), and one word when not ("exam", "ple"). Most hyphens
// at line ends are the typesetter's, and "in-" + "formation" or "an-" +
// "other" are not compounds, hence the short halves go; a compound read
// without its hyphen sounds the same, a word read with one would not.
Glue DecideBrokenWord(const BrokenHalves& halves, Vocabulary& words) {
    const int compound = words.hyphenated(halves.before + u'-' + halves.after);
    const QString joined = halves.before + halves.after;
    const int whole = HasHyphen(joined) ? words.hyphenated(joined) : words.seen(joined);
    if (compound > 0 || whole > 0) return compound >= whole ? Glue::KeepHyphen : Glue::DropHyphen;
    const QString lastPart = LastPart(halves.before);
    if (lastPart.size() >= 3 && halves.after.size() >= 3 && words.seen(lastPart) > 0 &&
        words.seen(halves.after) > 0)
        return Glue::KeepHyphen;
    return Glue::DropHyphen;
}

}  // namespace

QString TidyText(const QString& pdftotextOutput, TidyReport* report, QList<qsizetype>* pageStarts) {
    TidyReport counts;
    const QString plain = WithoutLigatures(pdftotextOutput);
    std::vector<Page> pages = SplitPages(plain);
    const int pageCount = static_cast<int>(pages.size());
    std::vector<BodyLine> body = BodyLines(std::move(pages), counts);
    const std::vector<double> widths = BlockWidths(body);

    // How each line joins the one before it.
    std::vector<Glue> glue(body.size(), Glue::Paragraph);
    Vocabulary words;
    for (std::size_t i = 1; i < body.size(); ++i) {
        const BodyLine& line = body[i - 1];
        const BodyLine& next = body[i];
        const double width = widths[static_cast<std::size_t>(line.block)];
        if (line.alone || next.alone) {
            glue[i] = Glue::Paragraph;
        } else if (line.softBreak) {
            glue[i] = IsWordChar(next.text.front()) ? Glue::Direct : Glue::Space;
        } else if (BrokenWord(line, next)) {
            glue[i] = next.text.front().isLower() ? Glue::Undecided : Glue::KeepHyphen;
            if (glue[i] == Glue::Undecided) {
                const BrokenHalves halves = HalvesOf(line.text, next.text);
                words.want(halves.before + halves.after);
                words.want(halves.after);
                words.want(LastPart(halves.before));
            }
        } else if (StartsListItem(next.text)) {
            glue[i] = Glue::Paragraph;
        } else if (next.before == Boundary::SameBlock) {
            glue[i] = EndedEarly(line, next, width) || HeadingLine(body, i, width) ? Glue::Paragraph
                                                                                   : Glue::Space;
        } else {
            // A paragraph goes on over a page, or into the next column, when
            // the line before was full and its sentence unfinished. Blocks on
            // one page are told apart by more than columns (a heading, a
            // caption), so there the next one must also go on in lower case.
            const bool goesOn = next.before == Boundary::NewPage || next.text.front().isLower();
            glue[i] = goesOn && !EndedEarly(line, next, width) && !EndsSentence(line.text)
                          ? Glue::Space
                          : Glue::Paragraph;
        }
    }

    std::set<int> references;
    for (const BodyLine& line : body) {
        words.addHyphenated(line.text);
        CollectReferenceNumbers(line.text, references);
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        const bool skipFirst = i > 0 && glue[i] == Glue::Undecided;
        const bool skipLast = i + 1 < body.size() && glue[i + 1] == Glue::Undecided;
        // A line much longer than its block's lines holds lines that
        // pdftotext joined at a hyphen, each join about a line's width after
        // the one before.
        const double width = widths[static_cast<std::size_t>(body[i].block)];
        const double size = static_cast<double>(body[i].text.size());
        const bool joined = size > kJoinedLine * width + kJoinedLineSlack;
        words.count(body[i].text, static_cast<int>(i), skipFirst, skipLast,
                    [&](qsizetype start, qsizetype length) {
                        for (double at = width; joined && at < size; at += width) {
                            if (static_cast<double>(start) <= kJoinLatest * at + kJoinedLineSlack &&
                                static_cast<double>(start + length) >= kJoinEarliest * at)
                                return true;
                        }
                        return false;
                    });
    }
    counts.keptHyphens += words.mend(body);

    qsizetype size = 0;
    for (const BodyLine& line : body) size += line.text.size() + 2;
    QString text;
    text.reserve(size);
    QList<qsizetype> starts(pageCount, -1);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const QString& line = body[i].text;
        if (i > 0) {
            Glue g = glue[i];
            if (g == Glue::Undecided) g = DecideBrokenWord(HalvesOf(body[i - 1].text, line), words);
            switch (g) {
                case Glue::Paragraph:
                    text += QLatin1String("\n\n");
                    break;
                case Glue::Space:
                    text += u' ';
                    break;
                case Glue::DropHyphen:
                    text.chop(1);
                    ++counts.joinedWords;
                    break;
                case Glue::Direct:
                    ++counts.joinedWords;
                    break;
                case Glue::KeepHyphen:
                    ++counts.keptHyphens;
                    break;
                case Glue::Undecided:
                    break;
            }
        }
        if (i == 0 || body[i].page != body[i - 1].page) starts[body[i].page] = text.size();
        text += line;
    }
    // A page that left nothing starts where the next one does.
    for (int p = pageCount - 1; p >= 0; --p) {
        if (starts[p] < 0) starts[p] = p + 1 < pageCount ? starts[p + 1] : text.size();
    }
    text = WithoutCitationMarks(text, references, counts, &starts);
    if (report) *report = counts;
    if (pageStarts) *pageStarts = std::move(starts);
    return text;
}

}  // namespace orv
