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

#include "document/PageMarks.h"
#include "document/TidyPages.h"

namespace orv {

namespace {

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

// How each line joins the one before it; the words a broken word is
// decided by are wanted of the vocabulary.
std::vector<Glue> GlueLines(const std::vector<BodyLine>& body, const std::vector<double>& widths,
                            Vocabulary& words) {
    std::vector<Glue> glue(body.size(), Glue::Paragraph);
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
    return glue;
}

// Counts the words of the body for the vocabulary, passing over the halves
// of words still to be decided.
void CountWords(const std::vector<BodyLine>& body, const std::vector<double>& widths,
                const std::vector<Glue>& glue, Vocabulary& words) {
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
}

// The footnotes at the foot of each page, by their lines in the body: the
// last blocks of a page (a few lines each) whose lines that open with a mark
// all open with one a line above them on the page referred to (noteMark),
// the first of each block among them, and that end as a sentence does. A page that is only such
// blocks has none: what cannot be told apart from the text stays text.
std::vector<std::pair<std::size_t, std::size_t>> FootnoteBlocks(const std::vector<BodyLine>& body) {
    constexpr std::size_t kMostLines = 6;
    std::vector<std::pair<std::size_t, std::size_t>> found;  // [first, end) of each page's notes
    for (std::size_t end = body.size(); end > 0;) {
        const int page = body[end - 1].page;
        std::size_t start = end;
        while (start > 0 && body[start - 1].page == page) --start;
        // The page's blocks from its foot, while they may be notes.
        std::size_t notes = end;
        bool referred = true;
        while (notes > start) {
            std::size_t first = notes;
            while (first > start && body[first - 1].block == body[notes - 1].block) --first;
            // A note is a sentence or more; a numbered heading at a page's
            // foot is none.
            const QString& last = body[notes - 1].text;
            const bool sentence =
                !last.isEmpty() && QStringView(u".!?)]\"'\u201d\u2019").contains(last.back());
            if (!body[first].noteMark || !sentence || notes - first > kMostLines || first == start)
                break;
            for (std::size_t i = first; i < notes; ++i) {
                if (!body[i].noteMark && !FootnoteMark(body[i].text).isEmpty()) referred = false;
            }
            notes = first;
        }
        if (notes < end && referred) found.emplace_back(notes, end);
        end = start;
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// Takes a PDF's footnotes out of the body, or moves them to the end of the
// last page before the next chapter's (or the book's end) after "Notes:".
void PlaceFootnotes(std::vector<BodyLine>& body, const TidyNotes& notes, int pageCount,
                    TidyReport& counts) {
    if (notes.choice == NotesChoice::InPlace) return;
    const auto found = FootnoteBlocks(body);
    if (found.empty()) return;
    counts.footnotes += static_cast<int>(found.size());
    // The page each page's notes go to the end of (pages counted from 0).
    const auto lastPageOfChapter = [&](int page) {
        int last = pageCount - 1;
        for (const int chapter : notes.chapterPages) {
            if (chapter - 1 > page) last = std::min(last, chapter - 2);
        }
        return last;
    };
    std::vector<BodyLine> kept;
    kept.reserve(body.size());
    std::vector<BodyLine> waiting;  // for the end of `waitingPage`
    int waitingPage = -1;
    const auto readWaiting = [&] {
        if (waiting.empty()) return;
        BodyLine heading;
        heading.text = QStringLiteral("Notes:");
        heading.before = Boundary::NewBlock;
        heading.block = -1;  // one of its own once renumbered
        heading.alone = true;
        heading.page = waitingPage;
        kept.push_back(heading);
        for (BodyLine& line : waiting) {
            line.page = waitingPage;
            kept.push_back(std::move(line));
        }
        waiting.clear();
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (waitingPage >= 0 && body[i].page > waitingPage) readWaiting();
        if (next < found.size() && i == found[next].first) {
            if (notes.choice == NotesChoice::ChapterEnd) {
                waitingPage = lastPageOfChapter(body[i].page);
                for (std::size_t j = found[next].first; j < found[next].second; ++j) {
                    waiting.push_back(body[j]);
                    // Each note's block starts a paragraph wherever it goes.
                    if (j == found[next].first || body[j].block != body[j - 1].block)
                        waiting.back().before = Boundary::NewBlock;
                }
            }
            i = found[next++].second - 1;
            continue;
        }
        kept.push_back(std::move(body[i]));
    }
    readWaiting();
    // Blocks numbered again in order, as the widths are measured by them.
    int block = -1;
    int previous = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i == 0 || kept[i].block != previous || kept[i].block < 0) ++block;
        previous = kept[i].block;
        kept[i].block = block;
    }
    body = std::move(kept);
}

// The body's lines joined as their glue says; `starts` gets where each
// page's text starts.
QString JoinLines(const std::vector<BodyLine>& body, const std::vector<Glue>& glue,
                  Vocabulary& words, TidyReport& counts, QList<qsizetype>& starts) {
    qsizetype size = 0;
    for (const BodyLine& line : body) size += line.text.size() + 2;
    QString text;
    text.reserve(size);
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
    for (qsizetype p = starts.size() - 1; p >= 0; --p) {
        if (starts[p] < 0) starts[p] = p + 1 < starts.size() ? starts[p + 1] : text.size();
    }
    return text;
}

}  // namespace

QString TidyText(const QString& pdftotextOutput, TidyReport* report, QList<qsizetype>* pageStarts,
                 const TidyNotes& notes) {
    TidyReport counts;
    const QString plain = WithoutLigatures(pdftotextOutput);
    std::vector<Page> pages = SplitPages(plain);
    const int pageCount = static_cast<int>(pages.size());
    std::vector<BodyLine> body = BodyLines(std::move(pages), counts);
    PlaceFootnotes(body, notes, pageCount, counts);
    const std::vector<double> widths = BlockWidths(body);
    Vocabulary words;
    const std::vector<Glue> glue = GlueLines(body, widths, words);
    std::set<int> references;
    for (const BodyLine& line : body) {
        words.addHyphenated(line.text);
        CollectReferenceNumbers(line.text, references);
    }
    CountWords(body, widths, glue, words);
    counts.keptHyphens += words.mend(body);
    QList<qsizetype> starts(pageCount, -1);
    QString text = JoinLines(body, glue, words, counts, starts);
    text = WithoutCitationMarks(text, references, counts, &starts);
    if (report) *report = counts;
    if (pageStarts) *pageStarts = std::move(starts);
    return text;
}

}  // namespace orv
