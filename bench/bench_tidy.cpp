// SPDX-License-Identifier: GPL-3.0-or-later
// Measures what TidyText takes out of a typeset book and what it keeps, and
// how long it takes next to pdftotext's own extraction.
//
// The book is typeset here like a printed novel: justified lines, words
// broken at line ends with a hyphen (compounds at their own hyphen), a
// running head on every page but a chapter's first (the book's title on
// left-hand pages, the chapter's heading with its number on right-hand
// ones), a footer line and a page number at the foot, front matter numbered
// in roman numerals. Every line
// drawn is recorded, so the figures compare TidyText's output with the text
// as written.
//
//   QT_QPA_PLATFORM=offscreen bench_tidy [PAGES [FILE.pdf...]]
//
// PAGES (default 1000) is the book's length; pdftotext is the one in the
// program folder (beside this program). Each FILE.pdf (a real manual, say)
// is measured too, by the figures that need no record of what was drawn.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "document/Chapters.h"
#include "document/TextTidy.h"

namespace {

const QString kTitle = QStringLiteral("The Salt Marsh Chronicle");
const QString kFooter = QStringLiteral("Harbour Press \u00B7 reading copy");
constexpr int kFrontPages = 4;

// A small generator of our own, so the book is the same with any standard
// library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    int below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<int>((state_ >> 11) % static_cast<std::uint64_t>(n));
    }
    template <std::size_t N>
    QString pick(const char* const (&list)[N]) {
        return QString::fromUtf8(list[below(static_cast<int>(N))]);
    }

private:
    std::uint64_t state_;
};

const char* const kPeople[] = {
    "Maren",
    "Tomas",
    "the old ferryman",
    "the schoolteacher",
    "Elias",
    "the widow Hallam",
    "the harbour master",
    "Anneke",
    "the lighthouse keeper",
    "their neighbour",
    "Clara",
};
const char* const kPlaces[] = {
    "the harbour",       "the mill by the river",      "the lighthouse",
    "the market square", "the church on the cliff",    "the salt marshes",
    "the narrow bridge", "the inn at the crossroads",  "the empty boathouse",
    "the sea-wall",      "the well-known fish market", "the old-fashioned bakery",
};
const char* const kTimes[] = {
    "In the morning",           "Late that evening",   "By the second week of the thaw",
    "On the first cold night",  "After the storm",     "Towards the end of the summer",
    "At seven o'clock exactly", "Early in March 1887", "Before anyone was awake",
};
const char* const kActions[] = {
    "carried the correspondence down to",   "walked unhurriedly along",
    "waited impatiently outside",           "mended the fishing nets beside",
    "discovered a half-forgotten map near", "counted 42 returning boats from",
    "swept the accumulated snow from",      "repaired the weather-beaten gate of",
};
const char* const kReactions[] = {
    "pretended not to notice",       "said nothing whatsoever",
    "went to fetch a lantern",       "wrote the date in a notebook",
    "closed the shutters carefully", "began to worry about the weather",
    "remembered an old promise",     "counted the remaining 19 sacks of flour",
};
const char* const kQuotes[] = {
    "We should have left before dark",    "Nobody listens to the old stories",
    "It will be an extraordinary winter", "The bridge will not hold much longer",
    "Tell them I will come on Thursday",  "There is nothing more to be done tonight",
};
const char* const kChapters[] = {
    "The Long Winter",    "Letters from the Mainland",
    "The Flood",          "A Stranger at the Inn",
    "The Lighthouse",     "Spring Tides",
    "The Salt Merchants", "Homecoming",
};

QString Capitalized(QString s) {
    s[0] = s[0].toUpper();
    return s;
}

QString Sentence(Random& r) {
    const QString who = r.pick(kPeople);
    const QString place = r.pick(kPlaces);
    switch (r.below(5)) {
        case 0:
            return QStringLiteral("%1, %2 %3 %4.")
                .arg(r.pick(kTimes), who, r.pick(kActions), place);
        case 1:
            return QStringLiteral("%1 %2 %3, and %4 %5.")
                .arg(Capitalized(who), r.pick(kActions), place, r.pick(kPeople),
                     r.pick(kReactions));
        case 2:
            return QStringLiteral("\"%1,\" said %2.").arg(r.pick(kQuotes), who);
        case 3:
            return QStringLiteral("Nobody at %1 %2.").arg(place, r.pick(kReactions));
        default:
            return QStringLiteral("%1 had always liked %2 in unsettled weather.")
                .arg(Capitalized(who), place);
    }
}

QString ProseParagraph(Random& r) {
    QStringList sentences;
    for (int n = 2 + r.below(6); n > 0; --n) sentences << Sentence(r);
    return sentences.join(u' ');
}

// The book as written.
struct Book {
    QStringList paragraphs;   // body text and headings, words whole
    QStringList heads;        // the running heads and footers drawn
    int pageNumbers = 0;      // page numbers drawn
    int brokenWords = 0;      // words broken at a line end with an added hyphen
    int brokenCompounds = 0;  // compounds broken at their own hyphen
};

class Typesetter {
public:
    Typesetter(QPdfWriter& writer, QPainter& painter, Book& book)
        : writer_(writer),
          painter_(painter),
          book_(book),
          body_(QStringLiteral("Liberation Serif"), 10),
          small_(QStringLiteral("Liberation Serif"), 8),
          heading_(QStringLiteral("Liberation Serif"), 15, QFont::Bold),
          metrics_(body_, &writer) {
        line_ = metrics_.lineSpacing();
    }

    int page() const { return page_; }

    // Starts a new page; a chapter's first page has no running head.
    void newPage(bool opening, const QString& chapter) {
        if (page_ >= 0) writer_.newPage();
        ++page_;
        y_ = kTop;
        const int number = page_ - kFrontPages + 1;
        painter_.setFont(small_);
        if (page_ >= kFrontPages) {
            if (!opening) {
                const QString head = number % 2 == 0 ? kTitle : chapter;
                painter_.drawText(QRectF(kLeft, 28, kWidth, 12), Qt::AlignHCenter, head);
                book_.heads << head;
            }
            painter_.drawText(QRectF(kLeft, 548, kWidth, 12), Qt::AlignHCenter, kFooter);
            book_.heads << kFooter;
            painter_.drawText(QRectF(kLeft, 562, kWidth, 12), Qt::AlignHCenter,
                              QString::number(number));
            ++book_.pageNumbers;
        } else if (page_ > 0) {
            static const char* const kRoman[] = {"i", "ii", "iii", "iv"};
            painter_.drawText(QRectF(kLeft, 562, kWidth, 12), Qt::AlignHCenter,
                              QLatin1String(kRoman[page_]));
            ++book_.pageNumbers;
        }
        painter_.setFont(body_);
    }

    void heading(const QString& text) {
        painter_.setFont(heading_);
        painter_.drawText(QRectF(kLeft, y_, kWidth, 24), Qt::AlignHCenter, text);
        painter_.setFont(body_);
        y_ += 34;
        book_.paragraphs << text;
        indent_ = false;
    }

    // Sets a paragraph in justified lines, breaking words at line ends where
    // that fills the line better, and going on over the page.
    void paragraph(const QString& text, const QString& chapter) {
        book_.paragraphs << text;
        QStringList words = text.split(u' ');
        QStringList line;
        double used = indent_ ? kIndent : 0.0;
        const double space = metrics_.horizontalAdvance(u' ');
        int w = 0;
        bool first = true;
        while (w < words.size()) {
            const QString& word = words[w];
            const double width = metrics_.horizontalAdvance(word);
            const double needed = line.isEmpty() ? width : used + space + width;
            if (needed <= kWidth) {
                line << word;
                used = needed;
                ++w;
                continue;
            }
            // The word does not fit: break it if a part of it does and the
            // line would be loose without it.
            const double room = kWidth - used - space;
            const auto [head, tail] =
                room > kLooseLine ? Break(word, room) : std::pair<QString, QString>();
            if (!head.isEmpty()) {
                line << head;
                words[w] = tail;
            }
            setLine(line, first, false, chapter);
            first = false;
            line.clear();
            used = 0;
        }
        setLine(line, first, true, chapter);
        indent_ = true;
    }

private:
    static constexpr double kLeft = 54;
    static constexpr double kWidth = 312;
    static constexpr double kTop = 70;
    static constexpr double kBottom = 530;
    static constexpr double kIndent = 12;
    // Room on a line beyond which a word is broken rather than the spaces
    // stretched: about one line in six ends in a hyphen, as in a novel.
    static constexpr double kLooseLine = 30;

    // The part of the word that fits in the room with its hyphen, and the
    // rest; nothing when no part fits. A compound breaks at its own hyphen,
    // another word after a vowel followed by a consonant, leaving at least
    // two letters before the break and three after it.
    std::pair<QString, QString> Break(const QString& word, double room) {
        const qsizetype hyphen = word.indexOf(u'-');
        if (hyphen > 0) {
            const QString head = word.left(hyphen + 1);
            if (metrics_.horizontalAdvance(head) > room) return {};
            ++book_.brokenCompounds;
            return {head, word.mid(hyphen + 1)};
        }
        auto vowel = [](QChar c) { return QStringView(u"aeiouy").contains(c.toLower()); };
        for (qsizetype k = word.size() - 3; k >= 2; --k) {
            if (!word[k].isLetter() || !word[k - 1].isLetter() || !word[k + 1].isLetter() ||
                !word[k + 2].isLetter())
                continue;
            if (!vowel(word[k - 1]) || vowel(word[k])) continue;
            const QString head = word.left(k) + u'-';
            if (metrics_.horizontalAdvance(head) > room) continue;
            ++book_.brokenWords;
            return {head, word.mid(k)};
        }
        return {};
    }

    void setLine(const QStringList& words, bool first, bool last, const QString& chapter) {
        if (words.isEmpty()) return;
        if (y_ + line_ > kBottom) newPage(false, chapter);
        const double x0 = kLeft + (first && indent_ ? kIndent : 0.0);
        const double width = kLeft + kWidth - x0;
        double total = 0;
        for (const QString& word : words) total += metrics_.horizontalAdvance(word);
        const double gap = last || words.size() < 2
                               ? metrics_.horizontalAdvance(u' ')
                               : (width - total) / static_cast<double>(words.size() - 1);
        double x = x0;
        const double baseline = y_ + metrics_.ascent();
        for (const QString& word : words) {
            painter_.drawText(QPointF(x, baseline), word);
            x += metrics_.horizontalAdvance(word) + gap;
        }
        y_ += line_;
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    Book& book_;
    QFont body_;
    QFont small_;
    QFont heading_;
    QFontMetricsF metrics_;
    double line_ = 12;
    double y_ = kTop;
    int page_ = -1;
    bool indent_ = false;
};

bool WriteBook(const QString& path, int pages, Book& book) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    writer.setTitle(kTitle);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    Typesetter set(writer, painter, book);
    Random random(0x7e1d5a17ULL);

    set.newPage(true, {});
    set.heading(kTitle);
    set.heading(QStringLiteral("A novel"));
    set.newPage(true, {});
    set.heading(QStringLiteral("Preface"));
    while (set.page() < kFrontPages - 1) set.paragraph(ProseParagraph(random), {});
    for (int chapter = 1; set.page() < pages - 1; ++chapter) {
        const QString title = QString::fromUtf8(kChapters[(chapter - 1) % 8]);
        const QString head = QStringLiteral("Chapter %1 \u00B7 %2").arg(chapter).arg(title);
        set.newPage(true, head);
        set.heading(head);
        for (int n = 0; n < 60 + random.below(40) && set.page() < pages - 1; ++n)
            set.paragraph(ProseParagraph(random), head);
    }
    return painter.end();
}

QHash<QString, int> WordCounts(const QStringList& texts) {
    QHash<QString, int> counts;
    for (const QString& text : texts) {
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            ++counts[word];
    }
    return counts;
}

// The positions in the run of words where each paragraph starts; words gets
// the run.
QSet<int> ParagraphStarts(const QStringList& paragraphs, QStringList& words) {
    QSet<int> starts;
    for (const QString& paragraph : paragraphs) {
        starts.insert(static_cast<int>(words.size()));
        words += paragraph.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return starts;
}

int Occurrences(const QString& text, const QString& part) {
    return static_cast<int>(text.count(part));
}

// Figures that need no record of what was drawn, for any document: its
// raw text against the tidy text. The body is what the raw pages hold
// without their heads and feet, told here on their own terms: lines among
// the first or last three of a page that read the same, numbers aside, at
// the same end of pages close together.
class DocumentFigures {
public:
    DocumentFigures(const QString& raw, const QString& tidy) {
        const QStringList pages = raw.split(u'\f');
        std::vector<QStringList> lines;
        QHash<QString, std::vector<int>> edgePages;
        QSet<std::pair<QString, int>> edgeKeys;  // (key, page) where a line is a head
        for (const QString& page : pages) {
            QStringList text;
            for (const QString& line : page.split(u'\n')) {
                if (!line.trimmed().isEmpty()) text.append(line.trimmed());
            }
            QSet<QString> seen;
            for (int i = 0; i < text.size(); ++i) {
                if (i < kEdge) seen.insert(QStringLiteral("t") + Key(text[i]));
                if (i >= text.size() - kEdge) seen.insert(QStringLiteral("b") + Key(text[i]));
            }
            for (const QString& key : seen)
                edgePages[key].push_back(static_cast<int>(lines.size()));
            lines.push_back(text);
        }
        // A head stands on at least three pages at most four apart, and on
        // two in five of the pages from its first to its last there ("page
        // 492." closing a paragraph here and there is none).
        for (auto it = edgePages.cbegin(); it != edgePages.cend(); ++it) {
            const std::vector<int>& on = it.value();
            std::size_t first = 0;
            for (std::size_t k = 1; k <= on.size(); ++k) {
                if (k < on.size() && on[k] - on[k - 1] <= 4) continue;
                const int count = static_cast<int>(k - first);
                const int span = on[k - 1] - on[first] + 1;
                if (count >= 3 && 5 * count >= 2 * span) {
                    for (std::size_t j = first; j < k; ++j) edgeKeys.insert({it.key(), on[j]});
                }
                first = k;
            }
        }
        QSet<QString> headTexts;
        QStringList body;
        for (int page = 0; page < static_cast<int>(lines.size()); ++page) {
            const QStringList& text = lines[static_cast<std::size_t>(page)];
            for (int i = 0; i < text.size(); ++i) {
                const bool top =
                    i < kEdge && edgeKeys.contains({QStringLiteral("t") + Key(text[i]), page});
                const bool foot = i >= text.size() - kEdge &&
                                  edgeKeys.contains({QStringLiteral("b") + Key(text[i]), page});
                if (top || foot) {
                    if (text[i].size() >= 6 && !IsNumbers(text[i])) headTexts.insert(text[i]);
                    continue;
                }
                body.append(text[i]);
            }
        }
        // Words of the body, the halves of a word broken at a line end aside.
        QHash<QString, int> bodyWords;
        for (int i = 0; i < body.size(); ++i) {
            const bool brokenEnd = i + 1 < body.size() && BrokenAtEnd(body[i], body[i + 1]);
            const bool brokenStart = i > 0 && BrokenAtEnd(body[i - 1], body[i]);
            if (brokenEnd) ++rawBroken;
            QStringList words = Words(body[i]);
            if (brokenEnd && !words.isEmpty()) words.removeLast();
            if (brokenStart && !words.isEmpty()) words.removeFirst();
            for (const QString& word : words) {
                ++bodyWords[word];
                if (word.contains(u'-') || word.contains(u'\u2010')) ++rawHyphenated;
            }
            if (IsNumbers(body[i])) ++rawNumberLines;
            if (HasLeader(body[i])) ++rawLeaderLines;
        }
        QHash<QString, int> tidyWords;
        for (const QString& word : Words(tidy)) {
            ++tidyWords[word];
            if (word.contains(u'-') || word.contains(u'\u2010')) ++tidyHyphenated;
        }
        for (const QString& line : tidy.split(u'\n')) {
            if (IsNumbers(line)) ++tidyNumberLines;
            if (HasLeader(line)) ++tidyLeaderLines;
        }
        shortestKept = 1.0;
        for (auto it = bodyWords.cbegin(); it != bodyWords.cend(); ++it) {
            const QString& word = it.key();
            if (word.size() < 2 || word.size() > 3 || it.value() < kCountedWord ||
                !std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
                continue;
            ++shortWords;
            const double kept = static_cast<double>(tidyWords.value(word)) / it.value();
            if (kept < 0.99) ++shortWordsBelow;
            if (kept < shortestKept && kept < 1.0) {
                shortestKept = kept;
                shortestWord = word;
            }
        }
        const QString bodyText = body.join(u'\n');
        for (const QString& head : headTexts)
            headsLeft += std::max(0, Occurrences(tidy, head) - Occurrences(bodyText, head));
    }

    void print() const {
        std::printf(
            "  %-44s %.2f%% at the least%s, %d of %d words below 99%%\n",
            "words of 2-3 letters kept:", 100.0 * shortestKept,
            shortestWord.isEmpty() ? "" : qPrintable(QStringLiteral(" (\"%1\")").arg(shortestWord)),
            shortWordsBelow, shortWords);
        std::printf("  %-44s %d whole in the raw body, %d tidy\n",
                    "hyphenated words:", rawHyphenated, tidyHyphenated);
        std::printf("  %-44s %d broken in the raw text: tidy %+d\n", "", rawBroken,
                    tidyHyphenated - rawHyphenated - rawBroken);
        if (pageBroken >= 0)
            std::printf("  %-44s %d broken on the pages: tidy %+d\n", "", pageBroken,
                        tidyHyphenated - rawHyphenated - pageBroken);
        std::printf("  %-44s %d (a heading that its head repeats counts too)\n",
                    "running head lines left:", headsLeft);
        std::printf("  %-44s %d before, %d after\n", "leader-dot lines:", rawLeaderLines,
                    tidyLeaderLines);
        std::printf("  %-44s %d before, %d after\n", "lines of bare numbers:", rawNumberLines,
                    tidyNumberLines);
    }

private:
    // Heads are looked for among this many lines at either end of a page.
    static constexpr int kEdge = 3;
    // Words of 2-3 letters are counted when the body has them this often.
    static constexpr int kCountedWord = 50;

    static QString Key(const QString& line) {
        static const QRegularExpression numbers(QStringLiteral("[0-9]+|\\b[ivxlcdm]+\\b"));
        return line.toLower().replace(numbers, QStringLiteral("#"));
    }
    static QStringList Words(const QString& text) {
        static const QRegularExpression word(
            QStringLiteral("[\\p{L}\\p{N}]+(?:[-\\x{2010}'\\x{2019}][\\p{L}\\p{N}]+)*"));
        QStringList words;
        for (auto it = word.globalMatch(text); it.hasNext();)
            words.append(it.next().captured().toLower());
        return words;
    }
    static bool BrokenAtEnd(const QString& line, const QString& next) {
        return line.size() > 1 && line.endsWith(u'-') && line[line.size() - 2].isLetter() &&
               next.front().isLetter();
    }
    static bool IsNumbers(const QString& line) {
        static const QRegularExpression numbers(QStringLiteral(
            "^\\s*[-+]?[0-9]+(?:[.,][0-9]+)*%?(?:\\s+[-+]?[0-9]+(?:[.,][0-9]+)*%?)*\\s*$"));
        return numbers.match(line).hasMatch();
    }
    static bool HasLeader(const QString& line) {
        static const QRegularExpression leader(QStringLiteral("(?:\\. ?){5,}"));
        return leader.match(line).hasMatch();
    }

    int rawHyphenated = 0;
    int rawBroken = 0;

public:
    // Lines of the pages that end in a hyphen after a letter before a line
    // that starts with a letter, compound or not: pdftotext keeps those it
    // does not join to the next line itself, and the raw text shows them
    // broken; -1 when unknown.
    int pageBroken = -1;

private:
    int tidyHyphenated = 0;
    int rawNumberLines = 0;
    int tidyNumberLines = 0;
    int rawLeaderLines = 0;
    int tidyLeaderLines = 0;
    int headsLeft = 0;
    int shortWords = 0;
    int shortWordsBelow = 0;
    double shortestKept = 1.0;
    QString shortestWord;
};

// The lines of a PDF's pages that end in a word broken at a hyphen, from
// pdftotext's word boxes (-bbox-layout keeps each line's words, hyphen and
// all); -1 on failure.
int BrokenAtLineEnds(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pdftotext"),
                    {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForStarted(-1)) return -1;
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    int broken = 0;
    QString last;          // the last word of the line so far
    bool pending = false;  // the line before ended in a broken word
    QByteArray rest;
    auto scan = [&](const QByteArray& chunk) {
        rest += chunk;
        qsizetype end;
        while ((end = rest.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(rest.left(end));
            rest.remove(0, end + 1);
            const QRegularExpressionMatch match = word.match(line);
            if (match.hasMatch()) {
                last = match.captured(1);
                if (pending && !last.isEmpty() && last.front().isLetter()) ++broken;
                pending = false;
            } else if (line.contains(QLatin1String("</line>"))) {
                pending = last.size() >= 2 && (last.back() == u'-' || last.back() == u'\u2010') &&
                          last[last.size() - 2].isLetter();
                last.clear();
            }
        }
    };
    while (pdftotext.waitForReadyRead(-1)) scan(pdftotext.readAllStandardOutput());
    pdftotext.waitForFinished(-1);
    scan(pdftotext.readAllStandardOutput());
    return pdftotext.exitCode() == 0 ? broken : -1;
}

// pdftotext's text of a PDF, as the program runs it, and the median wall
// time of three runs; empty on failure.
QString Extract(const QString& pdf, const QString& txt, double& medianMs) {
    QElapsedTimer clock;
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        clock.start();
        QProcess pdftotext;
        pdftotext.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pdftotext"),
                        {pdf, txt});
        if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0) {
            std::fprintf(stderr, "bench_tidy: pdftotext failed on %s: %s\n", qPrintable(pdf),
                         pdftotext.readAllStandardError().constData());
            return {};
        }
        runs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    medianMs = runs[1];
    QFile file(txt);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// TidyText's result, and the median time of five runs after a first.
QString Tidy(const QString& raw, orv::TidyReport& report, double& medianMs) {
    QString tidy = orv::TidyText(raw, &report);
    QElapsedTimer clock;
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        clock.start();
        tidy = orv::TidyText(raw);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    medianMs = times[times.size() / 2];
    return tidy;
}

// Letters and digits of a line or title in lower case, single spaces,
// without a leading chapter number: an independent look at whether a
// chapter landed on the line that reads as its title.
QString Letters(const QString& text) {
    QStringList words = text.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")),
                                             Qt::SkipEmptyParts);
    // "Chapter 3", "Appendix A", "Part IV", "A.1.2", "2.1": the number goes.
    static const QStringList kinds = {QStringLiteral("chapter"), QStringLiteral("appendix"),
                                      QStringLiteral("part")};
    if (!words.isEmpty() && kinds.contains(words.front())) words.removeFirst();
    if (words.size() > 1 && words.front().size() == 1 && words.front().front().isLetter() &&
        words[1].front().isDigit())
        words.removeFirst();
    while (!words.isEmpty() && words.front().front().isDigit()) words.removeFirst();
    // A part's Roman number before its title ("II Plotting styles").
    static const QRegularExpression roman(QStringLiteral("^[ivxlc]+$"));
    if (words.size() > 1 && roman.match(words.front()).hasMatch()) words.removeFirst();
    return words.join(u' ');
}

// The outline read by pdftohtml (its time and entries), and the share of
// chapters placed on a line that reads as their title.
void PrintChapters(const QString& pdf, const QString& text) {
    QElapsedTimer clock;
    clock.start();
    QProcess pdftohtml;
    pdftohtml.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pdftohtml"),
                    orv::PdfOutlineArguments(QString(), pdf).mid(1));
    if (!pdftohtml.waitForFinished(-1) || pdftohtml.exitCode() != 0) {
        std::printf("  %-44s pdftohtml failed\n", "outline:");
        return;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QVector<orv::OutlineEntry> outline =
        orv::ParsePdfOutline(pdftohtml.readAllStandardOutput());
    const QVector<orv::Chapter> chapters = orv::PlaceChapters(outline, text);
    int onTitle = 0;
    for (const orv::Chapter& chapter : chapters) {
        const qsizetype end = text.indexOf(u'\n', chapter.position);
        const QString line = Letters(text.mid(chapter.position, end - chapter.position));
        const QString title = Letters(chapter.title);
        // The whole line, the first line of a title set over two, or a
        // heading run into its paragraph.
        if (!line.isEmpty() &&
            (line == title || title.startsWith(line) || line.startsWith(title + u' ')))
            ++onTitle;
    }
    std::printf("  %-44s %lld entries in %.1f ms\n",
                "outline (pdftohtml -xml):", static_cast<long long>(outline.size()), ms);
    std::printf("  %-44s %d of %lld (%.1f%%)\n", "chapters placed on their title's line:", onTitle,
                static_cast<long long>(chapters.size()),
                chapters.isEmpty() ? 0.0 : 100.0 * onTitle / static_cast<double>(chapters.size()));
}

void PrintTimes(double extractMs, double tidyMs) {
    std::printf("  %-44s %.1f ms\n", "pdftotext (wall time, median of 3):", extractMs);
    std::printf("  %-44s %.1f ms (%.2f%% of the extraction)\n", "TidyText (median of 5):", tidyMs,
                100.0 * tidyMs / extractMs);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    bool ok = true;
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 1000;
    if (!ok || pages < kFrontPages + 2) {
        std::fprintf(stderr, "usage: bench_tidy [PAGES [FILE.pdf...]] (PAGES at least %d)\n",
                     kFrontPages + 2);
        return 2;
    }
    QTemporaryDir work;
    const QString pdf = work.filePath(QStringLiteral("book.pdf"));
    const QString txt = work.filePath(QStringLiteral("book.txt"));
    Book book;
    if (!WriteBook(pdf, pages, book)) {
        std::fprintf(stderr, "bench_tidy: the book could not be written\n");
        return 1;
    }

    double extractMs = 0;
    const QString raw = Extract(pdf, txt, extractMs);
    if (raw.isEmpty()) return 1;
    orv::TidyReport report;
    double tidyMs = 0;
    const QString tidy = Tidy(raw, report, tidyMs);

    // What is left of the heads and page numbers: the heads' texts beyond
    // what the body says itself, and number words beyond the body's.
    const QString truth = book.paragraphs.join(QStringLiteral("\n\n"));
    int headsLeft = 0;
    for (const QString& head : QSet<QString>(book.heads.begin(), book.heads.end()))
        headsLeft += Occurrences(tidy, head) - Occurrences(truth, head);
    const QHash<QString, int> want = WordCounts(book.paragraphs);
    const QHash<QString, int> got = WordCounts({tidy});
    static const QRegularExpression number(QStringLiteral("^([0-9]+|[ivx]+)$"));
    qint64 bodyChars = 0, keptChars = 0;
    int missing = 0, extra = 0, numbersLeft = 0;
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        const int kept = std::min(it.value(), got.value(it.key()));
        bodyChars += static_cast<qint64>(it.key().size()) * it.value();
        keptChars += static_cast<qint64>(it.key().size()) * kept;
        missing += it.value() - kept;
    }
    for (auto it = got.cbegin(); it != got.cend(); ++it) {
        const int more = it.value() - want.value(it.key());
        if (more <= 0) continue;
        extra += more;
        if (number.match(it.key()).hasMatch()) numbersLeft += more;
    }
    // Paragraph breaks, as positions in the run of words: comparable when
    // the words themselves came through unchanged.
    QStringList wantWords, gotWords;
    const QSet<int> wantBreaks = ParagraphStarts(book.paragraphs, wantWords);
    const QSet<int> gotBreaks = ParagraphStarts(tidy.split(QStringLiteral("\n\n")), gotWords);
    std::printf("Tidying the text of a %d-page typeset book (%lld characters from pdftotext)\n",
                pages, static_cast<long long>(raw.size()));
    std::printf("  %-44s %d drawn, %d dropped, %d left\n",
                "running head and footer lines:", static_cast<int>(book.heads.size()),
                report.headerLines, headsLeft);
    std::printf("  %-44s %d drawn, %d dropped, %d left\n", "page numbers:", book.pageNumbers,
                report.pageNumbers, numbersLeft);
    std::printf(
        "  %-44s %d broken (pdftotext joins those inside a block), %d joined by "
        "TidyText, %d left broken\n",
        "words broken at line ends:", book.brokenWords, report.joinedWords,
        static_cast<int>(tidy.count(QRegularExpression(QStringLiteral("\\w- ")))));
    std::printf("  %-44s %d broken, %d kept with their hyphen\n",
                "compounds broken at their hyphen:", book.brokenCompounds, report.keptHyphens);
    std::printf("  %-44s %lld of %lld (%.3f%%)\n",
                "body characters kept (in whole words):", static_cast<long long>(keptChars),
                static_cast<long long>(bodyChars),
                100.0 * static_cast<double>(keptChars) / static_cast<double>(bodyChars));
    std::printf("  %-44s %d missing, %d extra\n", "body words:", missing, extra);
    if (wantWords == gotWords) {
        std::printf("  %-44s %d of %d found, %d where there was none\n",
                    "paragraph breaks:", static_cast<int>((wantBreaks & gotBreaks).size()),
                    static_cast<int>(wantBreaks.size()),
                    static_cast<int>((gotBreaks - wantBreaks).size()));
    } else {
        std::printf("  %-44s not compared: the words differ\n", "paragraph breaks:");
    }
    DocumentFigures(raw, tidy).print();
    PrintTimes(extractMs, tidyMs);

    // Documents that no one here wrote, given on the command line.
    for (int i = 2; i < argc; ++i) {
        const QString document = QString::fromLocal8Bit(argv[i]);
        const QString text =
            Extract(document, work.filePath(QStringLiteral("document.txt")), extractMs);
        if (text.isEmpty()) return 1;
        orv::TidyReport counts;
        const QString tidied = Tidy(text, counts, tidyMs);
        std::printf("\nTidying %s (%lld pages, %lld characters from pdftotext)\n",
                    qPrintable(document), static_cast<long long>(text.count(u'\f')),
                    static_cast<long long>(text.size()));
        std::printf(
            "  %-44s %d heads and feet, %d page numbers, %d contents marks,\n"
            "  %-44s %d number lines, %d citation and footnote marks\n",
            "TidyText dropped:", counts.headerLines, counts.pageNumbers, counts.contentsMarks, "",
            counts.numberLines, counts.marks);
        DocumentFigures figures(text, tidied);
        figures.pageBroken = BrokenAtLineEnds(document);
        figures.print();
        PrintTimes(extractMs, tidyMs);
        PrintChapters(document, text);
    }
    return 0;
}
