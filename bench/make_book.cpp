// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a long text PDF for the export benchmark: a book of plain English
// prose at the density of a printed novel (about 2,250 characters a page).
// The prose comes from a fixed seed, so every run writes the same book.
//
//   QT_QPA_PLATFORM=offscreen make_book OUT.pdf [PAGES [CHARACTERS_A_PAGE]]
//
// A smaller number of characters a page makes a leaflet rather than a novel,
// for the batch benchmark's many small documents.

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <cstdint>
#include <cstdio>

namespace {

// A page's characters: the given number, give or take kPageSlack.
int gPageChars = 2250;
// With the default of 2250, a page's counted characters fall between 2200 and 2300; with 200,
// between 150 and 250.
constexpr int kPageSlack = 50;

// A small generator of our own, so the book is the same with any standard
// library.
class Random {
public:
    // The state must start non-zero. This shift-and-xor step maps 0 to 0, so a zero seed would
    // make next return 0 for ever and every pick take the first entry.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // One xorshift step with shifts 13, 7 and 17, which keeps a non-zero state non-zero. The
    // result is bits 11 to 42 of the new state; the low bits are dropped.
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 11);
    }
    // n must be positive, as 0 would divide by zero. The result is the remainder of a draw divided
    // by n: a draw of 37 with n of 10 gives 7.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    template <std::size_t N>
    const char* pick(const char* const (&list)[N]) {
        return list[below(static_cast<int>(N))];
    }

private:
    std::uint64_t state_;
};

// The lists are read as Latin-1, so entries must stay within it. Any change to an entry, to the
// order of entries or to a list's length changes the text of every book made afterwards, because
// the same draws then land differently.
const char* const kPeople[] = {
    "Maren",
    "Tomas",
    "the old ferryman",
    "her brother",
    "the schoolteacher",
    "Elias",
    "the widow Hallam",
    "the doctor",
    "young Pieter",
    "the baker's wife",
    "Anneke",
    "the harbour master",
    "Jonas",
    "their neighbour",
    "the miller",
    "Clara",
};
const char* const kPlaces[] = {
    "the harbour",
    "the hill road",
    "the mill by the river",
    "the market square",
    "the lighthouse",
    "the church on the cliff",
    "the long beach",
    "the orchard behind the school",
    "the station",
    "the narrow bridge",
    "the inn at the crossroads",
    "the salt marshes",
    "the upper pasture",
    "the fish market",
    "the empty boathouse",
};
const char* const kTimes[] = {
    "In the morning",
    "Late that evening",
    "By the second week of the thaw",
    "Just before noon",
    "On the first cold night",
    "After the storm had passed",
    "Some days later",
    "Early in the spring",
    "When the tide turned",
    "Before anyone was awake",
    "That autumn",
    "Towards the end of the summer",
};
const char* const kActions[] = {
    "carried the letters down to",    "walked slowly along",
    "waited for the others at",       "mended the nets outside",
    "found a torn map near",          "sang an old song on the way to",
    "counted the boats from",         "swept the snow away from",
    "left a basket of bread at",      "stood for a long time looking at",
    "hurried without a coat towards", "repaired the broken gate of",
    "read the newspaper aloud at",    "lost a glove somewhere near",
};
const char* const kReactions[] = {
    "pretended not to notice",
    "laughed and shook their head",
    "said nothing at all",
    "went to fetch a lantern",
    "wrote the date in a small book",
    "closed the shutters against the wind",
    "put the kettle on the stove",
    "asked where everyone had gone",
    "began to worry about the weather",
    "remembered an old promise",
};
const char* const kWeather[] = {
    "A grey fog rolled in", "The rain came sideways",   "A pale sun rose",
    "The wind dropped",     "Heavy clouds gathered",    "The first snow drifted down",
    "A warm breeze moved",  "Thunder rumbled far away",
};
const char* const kObservations[] = {
    "the gulls fell silent",
    "the lamps in the windows came on one by one",
    "the boats pulled hard at their ropes",
    "the dogs refused to leave the kitchen",
    "the children ran home early",
    "the smell of smoke hung in the streets",
    "the river rose above the stones",
    "the bells sounded closer than usual",
};
const char* const kThoughts[] = {
    "the house where they had grown up", "the money that was still owed",
    "a letter that had never arrived",   "the sea as it had been years ago",
    "the journey to the city",           "what the doctor had said",
    "the summer of the great flood",     "a face half forgotten",
};
const char* const kGerunds[] = {
    "peeling potatoes",       "climbing the steep path",    "stacking wood by the door",
    "waiting for the kettle", "rowing against the current", "folding the washing",
    "feeding the hens",       "watching the road",
};
const char* const kQuotes[] = {
    "We should have left before dark",
    "Nobody ever listens to the old stories",
    "It will be a hard winter",
    "The bridge will not hold much longer",
    "I have seen this kind of sky before",
    "Tell them I will come tomorrow",
    "There is nothing more we can do tonight",
    "You worry too much about the boats",
};
const char* const kManners[] = {
    "without looking up", "quietly",        "with a tired smile", "half to themselves", "firmly",
    "after a pause",      "in a low voice", "not unkindly",
};
const char* const kAdjectives[] = {
    "slow", "cold", "patient", "heavy", "careful", "lonely", "honest", "tiring",
};
const char* const kMemories[] = {
    "a stranger arriving in winter",  "the last time the lighthouse failed",
    "who had built the first house",  "a harvest as poor as this one",
    "the name of the drowned sailor", "the mill standing empty",
};

// Only the first character changes: "the doctor" becomes "The doctor". An empty string comes back
// as it is.
QString Capitalized(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

// Every sentence draws a person, a second, different person and a place before it chooses its
// form, even for forms that use none of them. The book therefore stays the same only while this
// order of draws does. The second person is drawn again until it differs; kPeople holds no
// duplicates, so the loop ends.
QString Sentence(Random& r) {
    const QString who = QString::fromLatin1(r.pick(kPeople));
    QString other = QString::fromLatin1(r.pick(kPeople));
    while (other == who) other = QString::fromLatin1(r.pick(kPeople));
    const QString place = QString::fromLatin1(r.pick(kPlaces));
    // Ten forms with equal chances; the default branch is the tenth. Forms that open with a person
    // capitalize it, since most entries in kPeople start in lower case.
    switch (r.below(10)) {
        case 0:
            return QStringLiteral("%1, %2 %3 %4.")
                .arg(QLatin1String(r.pick(kTimes)), who, QLatin1String(r.pick(kActions)), place);
        case 1:
            return QStringLiteral("%1 %2 %3, and %4 %5.")
                .arg(Capitalized(who), QLatin1String(r.pick(kActions)), place, other,
                     QLatin1String(r.pick(kReactions)));
        case 2:
            return QStringLiteral("\"%1,\" said %2, %3.")
                .arg(QLatin1String(r.pick(kQuotes)), who, QLatin1String(r.pick(kManners)));
        case 3:
            return QStringLiteral("%1 over %2, and %3.")
                .arg(QLatin1String(r.pick(kWeather)), place, QLatin1String(r.pick(kObservations)));
        case 4:
            return QStringLiteral("Nobody at %1 could remember %2.")
                .arg(place, QLatin1String(r.pick(kMemories)));
        case 5:
            return QStringLiteral("%1 thought about %2 while %3.")
                .arg(Capitalized(who), QLatin1String(r.pick(kThoughts)),
                     QLatin1String(r.pick(kGerunds)));
        case 6:
            return QStringLiteral("It was %1 work, but %2 did not complain.")
                .arg(QLatin1String(r.pick(kAdjectives)), who);
        case 7:
            return QStringLiteral("When %1 %2 %3, %4 %5.")
                .arg(who, QLatin1String(r.pick(kActions)), place, other,
                     QLatin1String(r.pick(kReactions)));
        case 8:
            return QStringLiteral("For a while nobody spoke, and %1 %2.")
                .arg(who, QLatin1String(r.pick(kReactions)));
        default:
            return QStringLiteral("%1 had always liked %2 in %3 weather.")
                .arg(Capitalized(who), place, QLatin1String(r.pick(kAdjectives)));
    }
}

// One page's paragraphs: whole sentences, within kPageSlack characters of
// gPageChars, counting a line break between paragraphs.
QStringList PageParagraphs(Random& r, int page) {
    // Every fifteenth page, starting with the first, opens with a chapter heading: page index 15
    // gets "Chapter 2". The heading counts its own characters plus one for its line break.
    QStringList paragraphs;
    int length = 0;
    if (page % 15 == 0) {
        const QString heading = QStringLiteral("Chapter %1").arg(page / 15 + 1);
        paragraphs << heading;
        length += heading.size() + 1;
    }
    const int least = gPageChars - kPageSlack;
    const int most = gPageChars + kPageSlack;
    QString paragraph;
    // Each paragraph is given 3 to 7 sentences.
    int sentencesLeft = 3 + r.below(5);
    for (;;) {
        const QString sentence = Sentence(r);
        // Every sentence adds one for what follows it, either a space inside the paragraph or the
        // break after it, so this count matches the one main keeps.
        const int added = sentence.size() + 1;  // a space or a line break
        // A sentence that would pass the upper bound is dropped unless the page has already
        // reached the lower one. For pages of 2250: at 2190, a 120-character sentence (121 added,
        // 2311) is dropped and another drawn; a 60-character one (61 added, 2251) fits.
        if (length + added > most) {
            if (length >= least) break;
            continue;  // a shorter sentence will fit
        }
        if (!paragraph.isEmpty()) paragraph += QLatin1Char(' ');
        paragraph += sentence;
        length += added;
        if (--sentencesLeft == 0) {
            paragraphs << paragraph;
            paragraph.clear();
            sentencesLeft = 3 + r.below(5);
        }
        // Once the lower bound is reached, each further sentence ends the page with a chance of
        // one in three. This spreads page lengths across the slack instead of stopping them all at
        // the bound. The draw happens only once that bound is reached.
        if (length >= least && r.below(3) == 0) break;
    }
    // A paragraph cut short by the end of the page is kept, so the last paragraph on a page can
    // hold fewer sentences than were drawn for it.
    if (!paragraph.isEmpty()) paragraphs << paragraph;
    return paragraphs;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object comes before any font or painting work, and before the argument
    // checks. Without a display it needs the offscreen platform shown in the usage line.
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_book OUT.pdf [PAGES [CHARACTERS_A_PAGE]]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    // Without PAGES, the book has 300 pages. toInt clears ok on text that is not a whole number,
    // such as "ten", so that fails the check just as a number out of range does.
    const int pages = argc >= 3 ? QString::fromLocal8Bit(argv[2]).toInt(&ok) : 300;
    if (!ok || pages < 1 || pages > 100000) {
        std::fprintf(stderr, "make_book: PAGES must be a whole number from 1 to 100000\n");
        return 2;
    }
    // With only two or three arguments, ok is still true from the pages check and gPageChars keeps
    // 2250, so the check passes.
    if (argc == 4) gPageChars = QString::fromLocal8Bit(argv[3]).toInt(&ok);
    if (!ok || gPageChars < 200 || gPageChars > 2250) {
        std::fprintf(stderr, "make_book: CHARACTERS_A_PAGE must be from 200 to 2250\n");
        return 2;
    }

    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(25, 22, 25, 22), QPageLayout::Millimeter);
    // At 300 dots an inch, every coordinate and font metric below is in those device dots.
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("The Harbour Town"));
    writer.setCreator(QStringLiteral("Orvalen benchmark"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        std::fprintf(stderr, "make_book: %s cannot be written\n", argv[1]);
        return 1;
    }
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(11);
    painter.setFont(font);
    const QFontMetrics metrics(font, &writer);
    // The viewport's width and height bound all the text placed on a page.
    const QRect area = painter.viewport();
    // Two line heights at the foot of each page are kept clear for the page number; paragraphs are
    // set half a line apart.
    const int footer = metrics.height() * 2;
    const int gap = metrics.height() / 2;

    // One generator serves all pages in turn. A shorter book with the same characters a page is
    // therefore, word for word, the start of a longer one.
    Random random(0x5eed0f600c5ULL);
    qint64 characters = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        int y = 0;
        for (const QString& paragraph : PageParagraphs(random, page)) {
            // Each paragraph gets the full width and whatever height is left between y and the
            // footer.
            const QRect box(0, y, area.width(), area.height() - footer - y);
            const QRect used = painter.boundingRect(box, Qt::TextWordWrap, paragraph);
            // A paragraph that would run into the footer stops the program with exit status 1
            // instead of being clipped.
            if (used.bottom() > box.bottom()) {
                std::fprintf(stderr, "make_book: page %d does not fit its text\n", page + 1);
                return 1;
            }
            painter.drawText(box, Qt::TextWordWrap, paragraph);
            // The next paragraph starts half a line below where this one ended.
            y = used.bottom() + gap;
            // The extra one is for the break after the paragraph. Chapter headings count; page
            // numbers do not.
            characters += paragraph.size() + 1;
        }
        // The page number is centred in the last line height of the page, inside the space the
        // footer keeps clear.
        painter.drawText(QRect(0, area.height() - metrics.height(), area.width(), metrics.height()),
                         Qt::AlignHCenter, QString::number(page + 1));
    }
    // end finishes the PDF; when it fails, the file is incomplete and the exit status is 1.
    if (!painter.end()) {
        std::fprintf(stderr, "make_book: %s could not be completed\n", argv[1]);
        return 1;
    }
    std::printf("%d pages, %lld characters of prose\n", pages, static_cast<long long>(characters));
    return 0;
}
