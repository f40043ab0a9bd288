// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/Pronunciations.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringView>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace orv {

// ---- Positions ------------------------------------------------------------

int SpokenText::sourcePosition(int spokenPosition) const {
    // The last change starting at or before the position.
    auto it = std::upper_bound(
        changes_.cbegin(), changes_.cend(), spokenPosition,
        [](int position, const Change& change) { return position < change.spokenStart; });
    // With no change at or before the position, the text before the first change is the same in
    // both, so the index maps to itself.
    if (it == changes_.cbegin()) return spokenPosition;
    const Change& change = *(it - 1);
    // A position inside replaced words maps to where the source words start. In "The US way" read
    // as "The United States way", the change is {4,17,4,6}, and spoken position 10 gives 4.
    if (spokenPosition < change.spokenEnd) return change.sourceStart;
    // Past a change, the distance from its end carries over. Spoken 18 ('w') gives 6 + (18 - 17) =
    // 7, the 'w' of "The US way".
    return change.sourceEnd + (spokenPosition - change.spokenEnd);
}

// Unlike sourcePosition, a change that starts exactly at the end is not counted. For "see ibid.
// now" with ibid. skipped, the change is {4,4,4,9}: sourceEnd(4) gives 4, while sourcePosition(4)
// gives 9.
int SpokenText::sourceEnd(int spokenEnd) const {
    // The last change starting before the end: a change that starts right at
    // it (a skip, say) lies after the stretch.
    auto it = std::lower_bound(
        changes_.cbegin(), changes_.cend(), spokenEnd,
        [](const Change& change, int position) { return change.spokenStart < position; });
    if (it == changes_.cbegin()) return spokenEnd;
    const Change& change = *(it - 1);
    // An end inside or at the end of replaced words stretches to the end of the whole source
    // words, so a part of "United States" still covers all of "US".
    if (spokenEnd <= change.spokenEnd) return change.sourceEnd;
    return change.sourceEnd + (spokenEnd - change.spokenEnd);
}

// ---- Words ----------------------------------------------------------------

namespace {

// A word is a run of letters, digits, marks and underscores, with
// apostrophes inside it ("don't"); every other character that is not white
// space stands alone. Entries and texts are cut the same way, so a match
// always begins and ends on a word's edge, whatever the entry begins or
// ends with ("ibid.", "C++", ".NET").
struct Token {
    // UTF-16 indexes into the string the tokens were cut from; end is one past the token's last
    // unit.
    int start, end;
    // This is false for the first token, and the matcher never compares it there, so an entry
    // matches whatever comes before it.
    bool spaceBefore;  // white space between it and the token before
};

char32_t CodePointAt(QStringView text, int at, int* length) {
    const QChar c = text[at];
    // A lone or reversed surrogate is taken as a single unit of its own value and is not joined.
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[at + 1]);
    }
    *length = 1;
    return c.unicode();
}

// Marks are word characters so that combining accents stay inside the word they follow.
bool IsWordCharacter(char32_t c) {
    return c == U'_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

// "can't." gives "can't" and "."; "dogs'" gives "dogs" and "'", because an apostrophe stays inside
// a word only when a word character follows it. "C++" gives three tokens with no space between
// them.
QVector<Token> Tokens(QStringView text) {
    QVector<Token> tokens;
    // This reserve is only a guess of one token for every five characters.
    tokens.reserve(text.size() / 5 + 1);
    const int size = int(text.size());
    int at = 0;
    bool space = false;
    while (at < size) {
        int length = 1;
        const char32_t c = CodePointAt(text, at, &length);
        if (QChar::isSpace(c)) {
            space = true;
            at += length;
            continue;
        }
        const int start = at;
        at += length;
        if (IsWordCharacter(c)) {
            while (at < size) {
                char32_t next = CodePointAt(text, at, &length);
                if (IsWordCharacter(next)) {
                    at += length;
                } else if (IsApostrophe(next) && at + 1 < size) {
                    int afterLength = 1;
                    if (!IsWordCharacter(CodePointAt(text, at + 1, &afterLength))) break;
                    at += 1 + afterLength;
                } else {
                    break;
                }
            }
        }
        // space records whether white space came since the last token. Matching compares it, so
        // "C++" does not match "C + +".
        tokens.append({start, at, space && !tokens.isEmpty()});
        space = false;
    }
    return tokens;
}

// Curly and straight apostrophes are the same to a listener.
QChar Normal(QChar c, bool matchCase) {
    // U+2019 is folded to the straight apostrophe whatever matchCase is, so "don’t" matches an
    // entry "don't".
    if (c.unicode() == 0x2019) return QLatin1Char('\'');
    return matchCase ? c : c.toCaseFolded();
}

// This is the 64-bit FNV-1a hash over case-folded units. Entries with [case] are keyed the same
// way, so "US" and "us" share a bucket, and SameWord then decides with case; collisions are sorted
// out there too.
size_t KeyOf(QStringView word) {
    size_t hash = 1469598103934665603ull;
    for (QChar c : word) {
        hash ^= Normal(c, false).unicode();
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SameWord(QStringView a, QStringView b, bool matchCase) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Equal units are taken without folding, so folding is paid only where the two words
        // differ.
        if (a[i] == b[i]) continue;
        if (Normal(a[i], matchCase) != Normal(b[i], matchCase)) return false;
    }
    return true;
}

}  // namespace

// ---- The compiled list ----------------------------------------------------

class PronunciationList::Compiled {
public:
    // The entries are compiled once. Word entries are cut into tokens and indexed by the key of
    // their first word, and regex entries are compiled with their case option. Each kept item
    // remembers its entry's index so ties can go to the earlier entry.
    explicit Compiled(QVector<Pronunciation> entries) : entries_(std::move(entries)) {
        for (int i = 0; i < entries_.size(); ++i) {
            const Pronunciation& entry = entries_[i];
            if (entry.regex) {
                QRegularExpression::PatternOptions options =
                    QRegularExpression::UseUnicodePropertiesOption;
                if (!entry.matchCase) options |= QRegularExpression::CaseInsensitiveOption;
                QRegularExpression expression(entry.match, options);
                // A pattern that does not compile is left out, and its entry never applies.
                if (!expression.isValid()) continue;
                expressions_.append({i, std::move(expression)});
                continue;
            }
            Words words;
            words.entry = i;
            words.text = entry.match;
            words.tokens = Tokens(words.text);
            // An entry of only white space has no tokens and could never match, so it is not
            // indexed.
            if (words.tokens.isEmpty()) continue;
            const Token& first = words.tokens.first();
            // The index is taken before the append, so it is the position the new Words will have.
            byFirstWord_[KeyOf(QStringView(words.text).mid(first.start, first.end - first.start))]
                .push_back(int(words_.size()));
            words_.append(std::move(words));
        }
    }

    const QVector<Pronunciation>& entries() const { return entries_; }

    SpokenText apply(const QString& text) const;

private:
    struct Words {
        int entry = 0;
        QString text;
        QVector<Token> tokens;
    };
    struct Expression {
        int entry;
        QRegularExpression expression;
    };
    // start and end are source offsets; entry -1 means nothing matched. expression stays -1 for a
    // words match.
    struct Match {
        int start = -1, end = -1;
        int entry = -1;
        int expression = -1;  // which expression's match, for its groups
    };

    // The longest entry of words that begins at the text's token `first`.
    Match wordsAt(const QString& text, const QVector<Token>& tokens, int first) const;

    // The entries are kept as given so that entries() returns them unchanged; the other members
    // hold indexes into them.
    QVector<Pronunciation> entries_;
    QVector<Words> words_;
    QVector<Expression> expressions_;
    // This maps the folded-first-word key to indexes in words_, in the order the entries were
    // listed.
    std::unordered_map<size_t, std::vector<int>> byFirstWord_;
};

PronunciationList::Compiled::Match PronunciationList::Compiled::wordsAt(
    const QString& text, const QVector<Token>& tokens, int first) const {
    Match best;
    const Token& token = tokens[first];
    const QStringView view(text);
    auto found = byFirstWord_.find(KeyOf(view.mid(token.start, token.end - token.start)));
    // When no entry starts with this word, best keeps entry -1, which apply reads as no match
    // here.
    if (found == byFirstWord_.end()) return best;
    for (int index : found->second) {
        const Words& words = words_[index];
        const bool matchCase = entries_[words.entry].matchCase;
        // An entry with more words than the text has left from first cannot match.
        if (first + words.tokens.size() > tokens.size()) continue;
        bool same = true;
        for (int k = 0; k < words.tokens.size() && same; ++k) {
            const Token& want = words.tokens[k];
            const Token& have = tokens[first + k];
            // A later word must have white space before it exactly when the entry's word does. The
            // first word's spacing is not compared.
            same = (k == 0 || want.spaceBefore == have.spaceBefore) &&
                   SameWord(QStringView(words.text).mid(want.start, want.end - want.start),
                            view.mid(have.start, have.end - have.start), matchCase);
        }
        if (!same) continue;
        const int end = tokens[first + words.tokens.size() - 1].end;
        // The longest match wins; between equal ends the entry listed first wins, since entries
        // are indexed in list order.
        if (end > best.end || (end == best.end && words.entry < best.entry)) {
            best.start = token.start;
            best.end = end;
            best.entry = words.entry;
        }
    }
    return best;
}

namespace {

QString Expanded(const QString& spoken, const QRegularExpressionMatch& groups) {
    // With no backslash there is nothing to expand, and the text is returned as it is.
    if (!spoken.contains(QLatin1Char('\\'))) return spoken;
    QString out;
    out.reserve(spoken.size());
    for (int i = 0; i < spoken.size(); ++i) {
        const QChar c = spoken[i];
        if (c == QLatin1Char('\\') && i + 1 < spoken.size()) {
            const QChar next = spoken[i + 1];
            // Only \1 to \9 name groups, one digit each, so "\12" is group 1 followed by "2". A
            // group that took no part gives an empty string.
            if (next >= QLatin1Char('1') && next <= QLatin1Char('9')) {
                out += groups.captured(next.unicode() - '0');
                ++i;
                continue;
            }
            // A doubled backslash gives one backslash. Any other backslash, like "\n", stays as
            // written, with the character after it.
            if (next == QLatin1Char('\\')) {
                out += next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

SpokenText PronunciationList::Compiled::apply(const QString& text) const {
    // With no entries or no text, SpokenText holds the text unchanged, with no changes.
    if (entries_.isEmpty() || text.isEmpty()) return SpokenText(text);
    // Tokens are cut only when there are word entries to look them up for.
    const QVector<Token> tokens = words_.isEmpty() ? QVector<Token>() : Tokens(text);

    // Each expression's next match at or after the place reached; searched
    // again only once the place has passed its start.
    struct Next {
        QRegularExpressionMatch match;
        int start = -1;  // -1: search again; INT_MAX: no more
    };
    // kNone marks an expression with no more matches. It is also the start used when no expression
    // is waiting, so every token can then be looked at.
    constexpr int kNone = std::numeric_limits<int>::max();
    std::vector<Next> next(size_t(expressions_.size()));
    // The expressions search from many places of one long text: checking it
    // for broken UTF-16 at each search would cost the whole text each time.
    // It is checked once, and a lone surrogate (which the check would refuse)
    // stands as U+FFFD, one unit for one, so the places stay the same.
    QString subject = text;
    if (!expressions_.isEmpty()) {
        for (qsizetype i = 0; i < subject.size(); ++i) {
            const QChar c = subject.at(i);
            if (!c.isSurrogate()) continue;
            if (c.isHighSurrogate() && i + 1 < subject.size() && subject.at(i + 1).isLowSurrogate())
                ++i;
            else
                subject[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    // Voices apply one list on several threads at once; an expression object
    // is not to be matched from two threads, so each call has its own.
    std::vector<QRegularExpression> own;
    // Each copy is rebuilt from the pattern and options and is compiled again during this call.
    own.reserve(size_t(expressions_.size()));
    for (const Expression& e : expressions_)
        own.emplace_back(e.expression.pattern(), e.expression.patternOptions());
    // refresh keeps a cached match while it still starts at or after from. The initial -1 is below
    // every from, so the first call always searches, and kNone is never searched again.
    auto refresh = [&](size_t e, int from) {
        Next& n = next[e];
        if (n.start >= from) return;
        int at = from;
        for (;;) {
            // at may equal the size, so a match at the very end can still be found.
            if (at > text.size()) {
                n.start = kNone;
                return;
            }
            n.match = own[e].match(subject, at, QRegularExpression::NormalMatch,
                                   QRegularExpression::DontCheckSubjectStringMatchOption);
            if (!n.match.hasMatch()) {
                n.start = kNone;
                return;
            }
            // A match of nothing says nothing: look on from the next place.
            if (n.match.capturedLength() > 0) {
                n.start = int(n.match.capturedStart());
                return;
            }
            at = int(n.match.capturedStart()) + 1;
        }
    };

    QString out;
    out.reserve(text.size() + text.size() / 8);
    QVector<SpokenText::Change> changes;
    int copied = 0;  // the original up to here is in out
    int place = 0;   // nothing before it is looked at again
    int token = 0;
    // Each pass replaces one match, and place moves past it. Every match is at least one unit
    // long, so the loop ends.
    while (place < text.size()) {
        int expressionStart = kNone;
        for (size_t e = 0; e < next.size(); ++e) {
            refresh(e, place);
            expressionStart = std::min(expressionStart, next[e].start);
        }
        while (token < tokens.size() && tokens[token].start < place) ++token;

        // The first entry of words at or before the first expression's place.
        Match best;
        // Tokens are tried in order only while they start no later than the nearest expression
        // match. So the earliest start wins, and a words match found first sets start for the tie
        // below.
        for (; token < tokens.size() && tokens[token].start <= expressionStart; ++token) {
            best = wordsAt(text, tokens, token);
            if (best.entry >= 0) break;
        }
        // No entry of either kind matches anywhere from place on, so the rest of the text is
        // copied unchanged.
        if (best.entry < 0 && expressionStart == kNone) break;
        const int start = best.entry >= 0 ? best.start : expressionStart;
        // Only expressions that match at exactly this start compete with the words match. The
        // longer one wins, and equal lengths go to the entry listed first.
        for (size_t e = 0; e < next.size(); ++e) {
            if (next[e].start != start) continue;
            const int end = start + int(next[e].match.capturedLength());
            const int entry = expressions_[int(e)].entry;
            if (end > best.end || (end == best.end && entry < best.entry)) {
                best.start = start;
                best.end = end;
                best.entry = entry;
                best.expression = int(e);
            }
        }

        const Pronunciation& entry = entries_[best.entry];
        // A skipped entry says nothing; a regex entry's spoken text has its \N groups filled in
        // from its own match.
        const QString said = entry.skip ? QString()
                             : entry.regex
                                 ? Expanded(entry.spoken, next[size_t(best.expression)].match)
                                 : entry.spoken;
        // The untouched source between the last change and this match goes across as it is.
        out += QStringView(text).mid(copied, best.start - copied);
        const int spokenStart = int(out.size());
        out += said;
        // For "The US way" with "US = United States" this records {4,17,4,6}, and the output is
        // "The United States" so far.
        changes.append({spokenStart, int(out.size()), best.start, best.end});
        // Expression matches that overlap this one start before the new place, so the next refresh
        // searches them again from its end.
        copied = place = best.end;
    }
    // If nothing matched, the copy built so far is dropped, and the original text is returned.
    if (changes.isEmpty()) return SpokenText(text);
    out += QStringView(text).mid(copied);
    return SpokenText(std::move(out), std::move(changes));
}

// ---- The list -------------------------------------------------------------

PronunciationList::PronunciationList() : PronunciationList(QVector<Pronunciation>()) {}
PronunciationList::~PronunciationList() = default;
PronunciationList::PronunciationList(const PronunciationList&) = default;
PronunciationList& PronunciationList::operator=(const PronunciationList&) = default;

// The list is compiled once, here. Copies share the same const Compiled, so copying a list is
// cheap, and no copy can change it.
PronunciationList::PronunciationList(const QVector<Pronunciation>& entries)
    : compiled_(std::make_shared<const Compiled>(entries)) {}

const QVector<Pronunciation>& PronunciationList::entries() const {
    return compiled_->entries();
}

bool PronunciationList::isEmpty() const {
    return compiled_->entries().isEmpty();
}

SpokenText PronunciationList::apply(const QString& text) const {
    return compiled_->apply(text);
}

std::optional<Pronunciation> PronunciationList::ParseLine(const QString& line, QString* why) {
    auto fail = [why](const QString& reason) -> std::optional<Pronunciation> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (why) why->clear();
    QString rest = line.trimmed();
    // A UTF-8 file that opens with a byte-order mark decodes with U+FEFF on its first line; it is
    // dropped so that line still parses.
    if (rest.startsWith(QChar(0xFEFF))) rest = rest.mid(1).trimmed();
    // Blank and comment lines give no entry and leave why empty, which Parse takes as nothing to
    // report.
    if (rest.isEmpty() || rest.startsWith(QLatin1Char('#'))) return std::nullopt;

    Pronunciation entry;
    QString spoken;
    if (rest.startsWith(QLatin1Char('/'))) {
        // The expression ends at the first slash, not escaped, that an
        // equals sign follows.
        int close = -1;
        // A backslash steps over the next character, so "\/" never closes the expression. A slash
        // closes it only if '=' follows. In "/a/b/ = x" the slash after 'a' is passed, and the
        // match is "a/b".
        for (int i = 1; i < rest.size(); ++i) {
            if (rest[i] == QLatin1Char('\\')) {
                ++i;
            } else if (rest[i] == QLatin1Char('/') &&
                       rest.mid(i + 1).trimmed().startsWith(QLatin1Char('='))) {
                close = i;
                break;
            }
        }
        if (close < 0)
            return fail(QCoreApplication::translate(
                "Orvalen", "the regular expression has no closing '/' followed by '='"));
        entry.regex = true;
        entry.match = rest.mid(1, close - 1);
        if (entry.match.isEmpty())
            return fail(QCoreApplication::translate("Orvalen", "the regular expression is empty"));
        // mid(1) drops the '=' that the loop checked for.
        spoken = rest.mid(close + 1).trimmed().mid(1);
    } else {
        const int equals = int(rest.indexOf(QLatin1Char('=')));
        if (equals < 0)
            return fail(QCoreApplication::translate(
                "Orvalen", "there is no '=' between the words and how to say them"));
        // The words are everything before the first '=', so they cannot hold one, though the
        // spoken part can. Runs of white space shrink to one space: "New   York" becomes "New
        // York".
        entry.match = rest.left(equals).simplified();
        if (entry.match.isEmpty())
            return fail(QCoreApplication::translate("Orvalen", "there are no words before '='"));
        spoken = rest.mid(equals + 1);
    }

    // Options close the line: "[case]", "[skip]".
    spoken = spoken.trimmed();
    // Options are peeled from the end, one bracket at a time, so "x [case] [skip]" sets both. They
    // are read in any letter case, "[CASE]" too.
    while (spoken.endsWith(QLatin1Char(']'))) {
        const int open = int(spoken.lastIndexOf(QLatin1Char('[')));
        if (open < 0) break;
        // This takes the text between '[' and the final ']', trimmed and lowercased.
        const QString option = spoken.mid(open + 1, spoken.size() - open - 2).trimmed().toLower();
        if (option == QLatin1String("case")) {
            entry.matchCase = true;
        } else if (option == QLatin1String("skip")) {
            entry.skip = true;
        } else {
            return fail(QCoreApplication::translate(
                            "Orvalen", "unknown option [%1]; the options are [case] and [skip]")
                            .arg(option));
        }
        spoken = spoken.left(open).trimmed();
    }
    // With [skip], any words written before it are thrown away.
    if (entry.skip) spoken.clear();
    if (spoken.isEmpty() && !entry.skip)
        return fail(QCoreApplication::translate(
            "Orvalen", "nothing to say after '='; write [skip] to say nothing"));
    entry.spoken = spoken;

    // The check compiles without the case option; the pattern's validity is the same either way.
    if (entry.regex) {
        const QRegularExpression expression(entry.match);
        if (!expression.isValid())
            return fail(QCoreApplication::translate(
                            "Orvalen", "the regular expression is bad: %1 at character %2")
                            .arg(expression.errorString())
                            .arg(expression.patternErrorOffset() + 1));
    }
    return entry;
}

QString PronunciationList::FormatLine(const Pronunciation& entry) {
    QString line;
    if (entry.regex) {
        // A slash inside the expression is escaped so that it does not end it.
        QString pattern;
        for (int i = 0; i < entry.match.size(); ++i) {
            const QChar c = entry.match[i];
            // A pair that is already escaped is copied whole, so a pattern read from "/a\/b/"
            // holds "a\/b" and is written back the same, not doubled.
            if (c == QLatin1Char('\\') && i + 1 < entry.match.size()) {
                pattern += c;
                pattern += entry.match[++i];
            } else if (c == QLatin1Char('/')) {
                pattern += QLatin1String("\\/");
            } else {
                pattern += c;
            }
        }
        line = QLatin1Char('/') + pattern + QLatin1Char('/');
    } else {
        line = entry.match.simplified();
    }
    line += QLatin1String(" =");
    if (!entry.skip && !entry.spoken.isEmpty()) line += QLatin1Char(' ') + entry.spoken.trimmed();
    if (entry.matchCase) line += QLatin1String(" [case]");
    // An entry with nothing to say is written with [skip]. Without it, "x =" would not parse when
    // the file is read again.
    if (entry.skip || entry.spoken.trimmed().isEmpty()) line += QLatin1String(" [skip]");
    return line;
}

// Lines are split on '\n' alone; files reach here with carriage returns already removed by
// DecodeList.
PronunciationList PronunciationList::Parse(const QString& text,
                                           QVector<PronunciationProblem>* problems) {
    QVector<Pronunciation> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString why;
        std::optional<Pronunciation> entry = ParseLine(lines[i], &why);
        if (entry) {
            // Line numbers count from 1, so each entry and each problem names the line as an
            // editor shows it.
            entry->line = i + 1;
            entries.append(std::move(*entry));
        } else if (!why.isEmpty() && problems) {
            problems->append({i + 1, why});
        }
    }
    return PronunciationList(entries);
}

}  // namespace orv
