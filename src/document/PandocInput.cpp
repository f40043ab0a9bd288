// SPDX-License-Identifier: GPL-3.0-or-later
// Mending what pandoc would misread before it reads a document.

#include "document/PandocInput.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "core/FileUtil.h"
#include "document/EpubParts.h"
#include "document/ZipReader.h"
#include "document/ZipWriter.h"

namespace orv {

namespace {

// Entities may refer to each other: a few levels is all real pages use, and
// their text is bounded, so that a "billion laughs" stops at once.
constexpr int kEntityDepth = 8;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// Replaces each "&name;" of a declared entity by its text, its own
// references expanded `depth` levels down; false when the text grows past
// `budget` bytes.
bool ExpandEntities(const QByteArray& text, const QHash<QByteArray, QByteArray>& entities,
                    int depth, qsizetype& budget, QByteArray& out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' && depth > 0) {
            qsizetype end = i + 1;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            if (end < text.size() && text[end] == ';' && end > i + 1) {
                const auto found = entities.constFind(text.mid(i + 1, end - i - 1));
                if (found != entities.constEnd()) {
                    if (!ExpandEntities(*found, entities, depth - 1, budget, out)) return false;
                    i = end;
                    continue;
                }
            }
        }
        if (--budget < 0) return false;
        out += c;
    }
    return true;
}

// The first of the characters `stops` at or after `from` that stands outside
// quoted values, or the end of the page.
qsizetype FindOutsideQuotes(const QByteArray& page, qsizetype from, const char* stops) {
    char quote = 0;
    for (; from < page.size(); ++from) {
        const char c = page[from];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c && std::strchr(stops, c)) {
            break;
        }
    }
    return from;
}

}  // namespace

std::optional<QByteArray> ExpandInternalSubset(const QByteArray& page) {
    const qsizetype doctype = page.left(64 * 1024).toLower().indexOf("<!doctype");
    if (doctype < 0) return page;
    // The declaration's end, or its internal subset's start, outside quotes.
    qsizetype at = FindOutsideQuotes(page, doctype + 9, ">[");
    if (at >= page.size() || page[at] != '[') return page;
    const qsizetype subsetStart = at + 1;
    QHash<QByteArray, QByteArray> entities;
    for (at = subsetStart; at < page.size() && page[at] != ']';) {
        if (page.mid(at, 4) == "<!--") {
            const qsizetype end = page.indexOf("-->", at + 4);
            at = end < 0 ? page.size() : end + 3;
        } else if (page.mid(at, 8) == "<!ENTITY") {
            qsizetype p = at + 8;
            while (p < page.size() && IsSpace(page[p])) ++p;
            const bool parameter = p < page.size() && page[p] == '%';
            if (parameter) ++p;
            while (p < page.size() && IsSpace(page[p])) ++p;
            const qsizetype nameStart = p;
            while (p < page.size() && IsNameChar(page[p])) ++p;
            const QByteArray name = page.mid(nameStart, p - nameStart);
            while (p < page.size() && IsSpace(page[p])) ++p;
            // Only entities with their text here: an external one (SYSTEM,
            // PUBLIC) would be a file to fetch, which a reader never does.
            if (p < page.size() && (page[p] == '"' || page[p] == '\'')) {
                const qsizetype valueEnd = page.indexOf(page[p], p + 1);
                if (valueEnd < 0) return page;
                if (!parameter && !name.isEmpty() && !entities.contains(name))
                    entities.insert(name, page.mid(p + 1, valueEnd - p - 1));
                p = valueEnd + 1;
            }
            const qsizetype end = page.indexOf('>', p);
            at = end < 0 ? page.size() : end + 1;
        } else if (page[at] == '"' || page[at] == '\'') {
            const qsizetype end = page.indexOf(page[at], at + 1);
            at = end < 0 ? page.size() : end + 1;
        } else {
            ++at;
        }
    }
    const qsizetype close = page.indexOf('>', at);
    if (at >= page.size() || close < 0) return page;
    QByteArray out =
        page.left(doctype) + page.mid(doctype, subsetStart - 1 - doctype).trimmed() + '>';
    qsizetype budget = page.size() + kMostEntityGrowth;
    if (!ExpandEntities(page.mid(close + 1), entities, kEntityDepth, budget, out))
        return std::nullopt;
    return out;
}

QString DamagedDocument(const QString& path, const QString& kind, const QString& why) {
    return QCoreApplication::translate(
               "Orvalen", "the document %1 is damaged or is not %2 document Orvalen can read (%3)")
        .arg(path, kind, why);
}

namespace {

// A tag of an HTML page, as far as finding its parts needs.
struct Tag {
    QByteArray name;  // lower case
    bool end = false;
    bool selfClosing = false;
    bool navigationRole = false;
    qsizetype begin = 0;
    qsizetype attributes = 0;  // where its attributes start
    qsizetype after = 0;       // just past its ">"
};

// The value of an attribute in a start tag's text; nothing without it.
std::optional<QByteArray> Attribute(const QByteArray& tag, const QByteArray& name) {
    for (qsizetype at = 0; at < tag.size();) {
        while (at < tag.size() && (IsSpace(tag[at]) || tag[at] == '/')) ++at;
        const qsizetype nameStart = at;
        while (at < tag.size() && !IsSpace(tag[at]) && tag[at] != '=' && tag[at] != '/') ++at;
        const QByteArray attribute = tag.mid(nameStart, at - nameStart).toLower();
        while (at < tag.size() && IsSpace(tag[at])) ++at;
        QByteArray value;
        if (at < tag.size() && tag[at] == '=') {
            ++at;
            while (at < tag.size() && IsSpace(tag[at])) ++at;
            if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
                const qsizetype end = tag.indexOf(tag[at], at + 1);
                const qsizetype stop = end < 0 ? tag.size() : end;
                value = tag.mid(at + 1, stop - at - 1);
                at = stop + 1;
            } else {
                const qsizetype start = at;
                while (at < tag.size() && !IsSpace(tag[at])) ++at;
                value = tag.mid(start, at - start);
            }
        }
        if (attribute == name) return value;
        if (attribute.isEmpty()) ++at;
    }
    return std::nullopt;
}

// The page's tags in order; the text of scripts, styles and comments is
// passed over.
QVector<Tag> PageTags(const QByteArray& page) {
    QVector<Tag> tags;
    const QByteArray lower = page.toLower();
    for (qsizetype at = page.indexOf('<'); at >= 0 && at < page.size();
         at = page.indexOf('<', at)) {
        if (lower.mid(at, 4) == "<!--") {
            const qsizetype end = page.indexOf("-->", at + 4);
            if (end < 0) break;
            at = end + 3;
            continue;
        }
        Tag tag;
        tag.begin = at;
        qsizetype p = at + 1;
        tag.end = p < page.size() && page[p] == '/';
        if (tag.end) ++p;
        const qsizetype nameStart = p;
        while (p < page.size() && IsNameChar(page[p])) ++p;
        tag.name = lower.mid(nameStart, p - nameStart);
        // The tag's end, outside quoted attribute values.
        p = FindOutsideQuotes(page, p, ">");
        if (p >= page.size()) break;
        tag.after = p + 1;
        at = tag.after;
        if (tag.name.isEmpty()) continue;  // "<!DOCTYPE", "<?xml", a stray "<"
        if (!tag.end) {
            tag.attributes = nameStart + tag.name.size();
            const QByteArray inside =
                page.mid(nameStart + tag.name.size(), p - nameStart - tag.name.size());
            tag.selfClosing = inside.trimmed().endsWith('/');
            const auto role = Attribute(inside, "role");
            tag.navigationRole =
                role && role->toLower().simplified().split(' ').contains("navigation");
            if (tag.name == "script" || tag.name == "style") {
                const qsizetype end = lower.indexOf("</" + tag.name, at);
                at = end < 0 ? page.size() : end;
            }
        }
        tags << tag;
    }
    return tags;
}

// Where the element that the start tag `open` begins ends: just past its
// end tag; -1 when it has none.
qsizetype ElementEnd(const QVector<Tag>& tags, int open) {
    int depth = 0;
    for (int i = open; i < tags.size(); ++i) {
        if (tags[i].name != tags[open].name || tags[i].selfClosing) continue;
        depth += tags[i].end ? -1 : 1;
        if (depth == 0) return tags[i].after;
    }
    return -1;
}

// The page without its navigation, headers and footers, when it has a main
// text to keep; the same bytes otherwise.
QByteArray LeaveOutNavigation(const QByteArray& page) {
    const QVector<Tag> tags = PageTags(page);
    struct Span {
        qsizetype begin;
        qsizetype end;
    };
    QVector<Span> mains;
    for (int i = 0; i < tags.size(); ++i) {
        if (!tags[i].end && (tags[i].name == "main" || tags[i].name == "article")) {
            const qsizetype end = ElementEnd(tags, i);
            mains.push_back({tags[i].begin, end < 0 ? page.size() : end});
        }
    }
    if (mains.isEmpty()) return page;
    const auto inMain = [&](qsizetype at) {
        return std::any_of(mains.begin(), mains.end(),
                           [&](const Span& s) { return at > s.begin && at < s.end; });
    };
    QVector<Span> gone;
    for (int i = 0; i < tags.size(); ++i) {
        const Tag& tag = tags[i];
        if (tag.end || tag.selfClosing) continue;
        const bool navigation = tag.name == "nav" || tag.navigationRole;
        const bool frame = (tag.name == "header" || tag.name == "footer") && !inMain(tag.begin);
        if (!navigation && !frame) continue;
        const qsizetype end = ElementEnd(tags, i);
        if (end < 0) continue;
        // A part that holds the main text is no frame around it.
        if (std::any_of(mains.begin(), mains.end(),
                        [&](const Span& s) { return s.begin > tag.begin && s.begin < end; }))
            continue;
        if (!gone.isEmpty() && tag.begin < gone.back().end) continue;  // inside one that goes
        gone.push_back({tag.begin, end});
    }
    if (gone.isEmpty()) return page;
    QByteArray out;
    qsizetype from = 0;
    for (const Span& span : gone) {
        out += page.mid(from, span.begin - from);
        from = span.end;
    }
    return out + page.mid(from);
}

// The values of an attribute that holds a list of words ("class", "role",
// "epub:type"), in lower case; none without it.
QList<QByteArray> Words(const QByteArray& page, const Tag& tag, const QByteArray& name) {
    const auto value = Attribute(page.mid(tag.attributes, tag.after - tag.attributes), name);
    if (!value) return {};
    return value->toLower().simplified().split(' ');
}

bool AnyOf(const QList<QByteArray>& words, std::initializer_list<const char*> wanted) {
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const char* word) { return words.contains(word); });
}

bool IsNoteReference(const QByteArray& page, const Tag& tag) {
    return tag.name == "a" && !tag.end &&
           (Words(page, tag, "epub:type").contains("noteref") ||
            Words(page, tag, "role").contains("doc-noteref") ||
            AnyOf(Words(page, tag, "class"), {"noteref", "footnote-ref"}));
}

bool IsBackLink(const QByteArray& page, const Tag& tag) {
    return tag.name == "a" && !tag.end &&
           (Words(page, tag, "role").contains("doc-backlink") ||
            Words(page, tag, "class").contains("footnote-back"));
}

// Elements a note may be, and those of them that are wrapped whole (a
// division may not stand inside them as their content).
bool IsNoteElement(const QByteArray& name) {
    static const QSet<QByteArray> kNames = {"aside", "section", "div",        "p",  "li",   "ol",
                                            "ul",    "dl",      "blockquote", "dd", "table"};
    return kNames.contains(name);
}

bool WrappedWhole(const QByteArray& name) {
    return name == "p" || name == "ol" || name == "ul" || name == "dl" || name == "table";
}

bool IsMarkedNote(const QByteArray& page, const Tag& tag) {
    return IsNoteElement(tag.name) &&
           (AnyOf(Words(page, tag, "epub:type"), {"footnote", "endnote", "rearnote"}) ||
            AnyOf(Words(page, tag, "role"), {"doc-footnote", "doc-endnote", "doc-rearnote"}));
}

// A list of notes; pandoc's own HTML 4 and EPUB 2 name theirs by class.
bool IsNoteList(const QByteArray& page, const Tag& tag) {
    return AnyOf(Words(page, tag, "epub:type"), {"footnotes", "endnotes", "rearnotes"}) ||
           AnyOf(Words(page, tag, "role"), {"doc-endnotes", "doc-footnotes", "doc-rearnotes"}) ||
           Words(page, tag, "class").contains("footnotes");
}

// The end tag of the element the start tag `open` begins, when it can be
// told for sure: the elements that hold text between them are all closed
// where they are opened (an HTML page may leave a paragraph's or an item's
// end to be implied, which would make its end a guess); -1 otherwise.
int SureEnd(const QVector<Tag>& tags, int open) {
    if (tags[open].end || tags[open].selfClosing) return -1;
    static const QList<QByteArray> kBlocks = {"p",     "li", "div", "section", "aside",
                                              "ol",    "ul", "dl",  "dd",      "dt",
                                              "table", "tr", "td",  "th",      "blockquote"};
    QHash<QByteArray, int> depth;
    for (int i = open + 1; i < tags.size(); ++i) {
        const Tag& tag = tags[i];
        if (tag.selfClosing) continue;
        if (tag.end && tag.name == tags[open].name && depth.value(tag.name) == 0) {
            for (const int d : std::as_const(depth))
                if (d != 0) return -1;
            return i;
        }
        if (!kBlocks.contains(tag.name) && tag.name != tags[open].name) continue;
        int& d = depth[tag.name];
        d += tag.end ? -1 : 1;
        if (d < 0) return -1;
    }
    return -1;
}

// The end tag of a link; -1 when another link starts first or none ends it.
int LinkEnd(const QVector<Tag>& tags, int open) {
    for (int i = open + 1; i < tags.size(); ++i) {
        if (tags[i].name == "a") return tags[i].end ? i : -1;
    }
    return -1;
}

// A page's comments taken out of a piece of its text.
QByteArray WithoutComments(QByteArray text) {
    for (qsizetype at = text.indexOf("<!--"); at >= 0; at = text.indexOf("<!--", at)) {
        const qsizetype end = text.indexOf("-->", at + 4);
        text.remove(at, end < 0 ? text.size() - at : end + 3 - at);
    }
    return text;
}

struct NotePage {
    QVector<Tag> tags;
    QHash<QByteArray, int> ids;  // the first start tag of each id
};

struct NoteBody {
    int open = 0;
    int close = 0;
    bool referenced = false;
};

// The heading of a list of notes, which is read as they are.
struct NotesHeading {
    int open = 0;
    int close = 0;
    qsizetype listBegin = 0;
    qsizetype listEnd = 0;
};

struct NoteReference {
    int page = 0;
    int open = 0;
    int close = 0;
    int targetPage = -1;
    int body = -1;  // among the target page's notes
};

struct PageEdit {
    qsizetype at = 0;
    qsizetype until = 0;  // past what it takes out; `at` when it takes nothing
    int order = 0;        // of edits at the same place: text, ends, starts, cuts
    QByteArray insert;
};

// The inline text of a note's content for a span beside its reference:
// blocks become spaces, inline markup stays (its attributes go: ids must
// stay one of a kind), links give their text, and the links of `cuts`
// (references and links back) go with their text.
QByteArray InlineCopy(const QByteArray& page, const QVector<Tag>& tags, const NoteBody& body,
                      const QSet<int>& cuts) {
    static const QSet<QByteArray> kInline = {
        "em",   "strong", "i",    "b",   "u",    "s",   "sup",  "sub",  "small", "cite", "q",
        "abbr", "dfn",    "code", "kbd", "samp", "var", "mark", "span", "bdi",   "bdo",  "time"};
    QByteArray out;
    qsizetype from = tags[body.open].after;
    bool hidden = false;  // the text that follows is a script's or a style's
    for (int i = body.open + 1; i < body.close; ++i) {
        const Tag& tag = tags[i];
        if (!hidden) out += WithoutComments(page.mid(from, tag.begin - from));
        from = tag.after;
        hidden = !tag.end && (tag.name == "script" || tag.name == "style");
        if (cuts.contains(i)) {
            const int end = LinkEnd(tags, i);
            if (end > i && end < body.close) {
                from = tags[end].after;
                i = end;
            }
            continue;
        }
        if (kInline.contains(tag.name) && !tag.selfClosing)
            out += (tag.end ? "</" : "<") + tag.name + '>';
        else if (tag.name != "a")
            out += ' ';
    }
    if (!hidden) out += WithoutComments(page.mid(from, tags[body.close].begin - from));
    return out.simplified();
}

// A note's start tag with its id alone: pandoc's EPUB reader takes an
// element marked as a footnote for a note of its own, which it drops where
// no reference on the same page leads to it.
QByteArray PlainStartTag(const QByteArray& page, const Tag& tag) {
    const auto id = Attribute(page.mid(tag.attributes, tag.after - tag.attributes), "id");
    if (!id || id->isEmpty()) return '<' + tag.name + '>';
    const char quote = id->contains('"') ? '\'' : '"';
    return '<' + tag.name + " id=" + quote + *id + quote + '>';
}

QByteArray ApplyEdits(const QByteArray& page, QVector<PageEdit>& edits) {
    if (edits.isEmpty()) return page;
    std::stable_sort(edits.begin(), edits.end(), [](const PageEdit& a, const PageEdit& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    QByteArray out;
    qsizetype from = 0;
    for (const PageEdit& edit : edits) {
        if (edit.at < from) continue;  // inside what was taken out
        out += page.mid(from, edit.at - from);
        out += edit.insert;
        from = std::max(edit.at, edit.until);
    }
    return out + page.mid(from);
}

// An RTF whose \bin claims more bytes than follow: the binary data is taken
// to end at the last byte that is not text. The same bytes when every \bin
// fits.
QByteArray MendBinaryData(const QByteArray& rtf) {
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype at = 0; at + 1 < rtf.size();) {
        if (rtf[at] != '\\') {
            ++at;
            continue;
        }
        if (rtf.mid(at + 1, 3) != "bin" ||
            (at + 4 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[at + 4])))) {
            at += 2;  // another control word, or an escaped symbol
            continue;
        }
        qsizetype p = at + 4;
        qint64 count = 0;
        bool huge = false;
        while (p < rtf.size() && rtf[p] >= '0' && rtf[p] <= '9') {
            count = count * 10 + (rtf[p] - '0');
            if (count > rtf.size()) {
                huge = true;
                count = rtf.size();
            }
            ++p;
        }
        if (p < rtf.size() && rtf[p] == ' ') ++p;
        if (!huge && p + count <= rtf.size()) {
            at = p + count;
            continue;
        }
        qsizetype last = -1;
        for (qsizetype i = rtf.size() - 1; i >= p; --i) {
            const auto c = static_cast<unsigned char>(rtf[i]);
            if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c >= 0x7f) {
                last = i;
                break;
            }
        }
        if (last < 0) {
            // What follows is all text: it is read as text.
            at = p;
            continue;
        }
        // The last bytes of the data may happen to be letters: they go up
        // to where RTF resumes (a group's end or start, a control word, a
        // space).
        qsizetype resume = last + 1;
        while (resume < rtf.size() && !std::strchr("{}\\ \t\r\n", rtf[resume])) ++resume;
        out += rtf.mid(from, at - from);
        from = at = resume;
    }
    if (from == 0) return rtf;
    return out + rtf.mid(from);
}

// An ODT's content with its headings taken out of the lists they stand in
// (numbered headings): every list, list item and list header that holds a
// heading is left out, its content kept in place. Nothing when the content
// is no XML.
std::optional<QByteArray> UnwrapListedHeadings(const QByteArray& content) {
    static const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    const auto isList = [](const QXmlStreamReader& xml) {
        return xml.namespaceUri() == kText &&
               (xml.name() == QLatin1String("list") || xml.name() == QLatin1String("list-item") ||
                xml.name() == QLatin1String("list-header"));
    };
    // First the lists that hold headings, by their order among the lists.
    QSet<int> holding;
    {
        QXmlStreamReader xml(content);
        QVector<int> open;
        int lists = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (isList(xml)) {
                    open.push_back(lists++);
                } else if (xml.namespaceUri() == kText && xml.name() == QLatin1String("h")) {
                    for (const int list : open) holding.insert(list);
                }
            } else if (xml.isEndElement() && isList(xml)) {
                open.pop_back();
            }
        }
        if (xml.hasError()) return std::nullopt;
    }
    if (holding.isEmpty()) return content;
    QByteArray out;
    QXmlStreamWriter writer(&out);
    QXmlStreamReader xml(content);
    QVector<bool> skipped;
    int lists = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && isList(xml)) {
            skipped.push_back(holding.contains(lists++));
            if (skipped.back()) continue;
        } else if (xml.isEndElement() && isList(xml)) {
            const bool skip = skipped.back();
            skipped.pop_back();
            if (skip) continue;
        }
        writer.writeCurrentToken(xml);
    }
    if (xml.hasError()) return std::nullopt;
    return out;
}

QString Damaged(const QString& path, const QString& kind, const QString& why) {
    return DamagedDocument(path, kind, why);
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString& problem) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        problem = QCoreApplication::translate("Orvalen", "a mended copy could not be written (%1)")
                      .arg(file.errorString());
        return false;
    }
    return true;
}

// A page's bytes, when it is not past the limit.
std::optional<QByteArray> ReadWhole(const QString& path, QString& problem) {
    QFile file;
    QString reason;
    if (!OpenFile(file, path, QIODevice::ReadOnly, &reason)) {
        problem = reason;
        return std::nullopt;
    }
    if (file.size() > kMostMendedBytes) return std::nullopt;
    return file.readAll();
}

PandocInput RebuildEpub(const QString& path, const QString& folder) {
    QString problem;
    const std::optional<EpubBook> book = ReadEpubBook(path, problem);
    if (!book) return {QString(), problem};
    const QString rebuilt = JoinPath(folder, QStringLiteral("book.epub"));
    if (!WriteEpubPart(*book, 0, int(book->members.size()), rebuilt, path, problem))
        return {QString(), problem};
    return {rebuilt, QString()};
}

PandocInput MendOdt(const QString& path, const QString& folder) {
    const QString kind = QCoreApplication::translate("Orvalen", "an %1").arg(QStringLiteral("ODT"));
    const ZipReader zip(path);
    if (!zip.isOpen()) return {QString(), Damaged(path, kind, zip.errorString())};
    const qint64 contentIndex = zip.find(QStringLiteral("content.xml"));
    QString problem;
    const auto content = zip.read(contentIndex, kMostMendedBytes, &problem);
    // pandoc says best what is wrong with a document that cannot be mended.
    if (!content) return {path, QString()};
    const auto mended = UnwrapListedHeadings(*content);
    if (!mended || *mended == *content) return {path, QString()};
    const QString copy = JoinPath(folder, QStringLiteral("document.odt"));
    ZipWriter writer(copy);
    bool written = true;
    for (qint64 i = 0; i < zip.count() && written; ++i)
        written = i == contentIndex ? writer.add(zip.name(i), *mended) : writer.copy(zip, i);
    if (!written || !writer.close()) {
        return {QString(), QCoreApplication::translate(
                               "Orvalen", "the document %1 could not be prepared for reading (%2)")
                               .arg(path, writer.errorString())};
    }
    return {copy, QString()};
}

PandocInput MendPage(const QString& path, DocumentKind kind, const QString& folder) {
    QString problem;
    const auto bytes = ReadWhole(path, problem);
    if (!bytes) return {path, QString()};
    QByteArray mended;
    QString name;
    if (kind == DocumentKind::Rtf) {
        mended = MendBinaryData(*bytes);
        name = QStringLiteral("document.rtf");
    } else {
        const auto expanded = ExpandInternalSubset(*bytes);
        if (!expanded) {
            return {QString(), QCoreApplication::translate(
                                   "Orvalen",
                                   "the document %1 declares entities that expand to more "
                                   "than %2 MB")
                                   .arg(path)
                                   .arg(kMostEntityGrowth / (1024 * 1024))};
        }
        QList<QByteArray> pages{LeaveOutNavigation(*expanded)};
        MarkNotes(pages, {FileNameOf(path)});
        mended = pages.front();
        name = QStringLiteral("page.html");
    }
    if (mended == *bytes) return {path, QString()};
    const QString copy = JoinPath(folder, name);
    if (!WriteFile(copy, mended, problem))
        return {QString(),
                QCoreApplication::translate("Orvalen", "the document %1: %2").arg(path, problem)};
    return {copy, QString()};
}

}  // namespace

void MarkNotes(QList<QByteArray>& pages, const QStringList& members) {
    // Every marking of a note says "note"; most books have none.
    if (std::none_of(pages.begin(), pages.end(), [](const QByteArray& page) {
            return page.contains("note") || page.contains("Note") || page.contains("NOTE");
        }))
        return;
    QVector<NotePage> parsed(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        parsed[p].tags = PageTags(pages[p]);
        const QVector<Tag>& tags = parsed[p].tags;
        for (int i = 0; i < tags.size(); ++i) {
            if (tags[i].end) continue;
            const auto id = Attribute(
                pages[p].mid(tags[i].attributes, tags[i].after - tags[i].attributes), "id");
            if (id && !id->isEmpty() && !parsed[p].ids.contains(*id)) parsed[p].ids.insert(*id, i);
        }
    }
    const auto folderOf = [&](int p) {
        const QString member = p < members.size() ? members[p] : QString();
        const qsizetype slash = member.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QString() : member.left(slash);
    };
    // Where a link leads: (page, tag); page -1 when it leads out of the pages.
    const auto target = [&](int p, const Tag& tag) -> std::pair<int, int> {
        const auto href =
            Attribute(pages[p].mid(tag.attributes, tag.after - tag.attributes), "href");
        if (!href) return {-1, -1};
        const qsizetype hash = href->indexOf('#');
        if (hash < 0) return {-1, -1};
        const QByteArray id = QByteArray::fromPercentEncoding(href->mid(hash + 1));
        int q = p;
        if (hash > 0) {
            q = int(members.indexOf(ResolveEpubLink(folderOf(p), QString::fromUtf8(*href))));
            if (q < 0) return {-1, -1};
        }
        const int at = parsed[q].ids.value(id, -1);
        return at < 0 ? std::pair(-1, -1) : std::pair(q, at);
    };

    QVector<NoteReference> references;
    QSet<std::pair<int, int>> referenceTags;  // (page, tag) of every reference
    QVector<QSet<int>> targets(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<Tag>& tags = parsed[p].tags;
        for (int i = 0; i < tags.size(); ++i) {
            if (!IsNoteReference(pages[p], tags[i])) continue;
            NoteReference ref;
            ref.page = p;
            ref.open = i;
            ref.close = LinkEnd(tags, i);
            const auto [q, at] = target(p, tags[i]);
            ref.targetPage = q;
            referenceTags.insert({p, i});
            if (ref.close < 0 || q < 0) continue;
            targets[q].insert(at);
            references << ref;
        }
    }

    // The notes of each page, in order, none inside another.
    QVector<QVector<NoteBody>> bodies(pages.size());
    QVector<QVector<NotesHeading>> headings(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<Tag>& tags = parsed[p].tags;
        qsizetype listBegin = -1;  // of the list of notes the tags are in
        qsizetype listEnd = -1;
        for (int i = 0; i < tags.size(); ++i) {
            const Tag& tag = tags[i];
            if (tag.end) continue;
            if (tag.begin >= listEnd && IsNoteList(pages[p], tag)) {
                const int end = SureEnd(tags, i);
                if (end > 0) {
                    listBegin = tag.begin;
                    listEnd = tags[end].after;
                }
            }
            if (!bodies[p].isEmpty() && tag.begin < tags[bodies[p].back().close].after) continue;
            if (tag.begin < listEnd && tag.name.size() == 2 && tag.name[0] == 'h' &&
                tag.name[1] >= '1' && tag.name[1] <= '6') {
                const int end = SureEnd(tags, i);
                if (end > 0) headings[p].push_back({i, end, listBegin, listEnd});
                continue;
            }
            const bool linked = targets[p].contains(i);
            const bool note =
                IsMarkedNote(pages[p], tag) || (linked && tag.name == "aside") ||
                (linked && tag.begin < listEnd &&
                 (tag.name == "li" || tag.name == "p" || tag.name == "div" || tag.name == "dd"));
            if (!note) continue;
            const int end = SureEnd(tags, i);
            if (end > 0) bodies[p].push_back({i, end, false});
        }
    }
    const auto bodyOf = [&](int p, int tag) {
        const QVector<NoteBody>& list = bodies[p];
        for (int b = 0; b < list.size(); ++b)
            if (tag >= list[b].open && tag < list[b].close) return b;
        return -1;
    };
    for (NoteReference& ref : references) {
        const auto [q, at] = target(ref.page, parsed[ref.page].tags[ref.open]);
        ref.body = bodyOf(q, at);
        // A reference inside its own note leads nowhere else.
        if (ref.body >= 0 && q == ref.page && bodyOf(q, ref.open) == ref.body) ref.body = -1;
        if (ref.body >= 0) bodies[q][ref.body].referenced = true;
    }

    // The links inside notes that lead back to a reference, or say they do,
    // and the references inside them: their marks are no text of the note.
    QVector<QSet<int>> cuts(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<Tag>& tags = parsed[p].tags;
        for (const NoteBody& body : std::as_const(bodies[p])) {
            for (int i = body.open + 1; i < body.close; ++i) {
                if (tags[i].name != "a" || tags[i].end) continue;
                const auto [q, at] = target(p, tags[i]);
                if (IsBackLink(pages[p], tags[i]) || referenceTags.contains({p, i}) ||
                    (q >= 0 &&
                     (referenceTags.contains({q, at}) || referenceTags.contains({q, at + 1}))))
                    cuts[p].insert(i);
            }
        }
    }

    QVector<QVector<PageEdit>> edits(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<Tag>& tags = parsed[p].tags;
        for (const NoteBody& body : std::as_const(bodies[p])) {
            const bool whole = WrappedWhole(tags[body.open].name);
            const qsizetype start = whole ? tags[body.open].begin : tags[body.open].after;
            const qsizetype end = whole ? tags[body.close].after : tags[body.close].begin;
            QByteArray div = QByteArray("<div class=\"") + kNoteClass;
            if (body.referenced) div += QByteArray(" ") + kReferencedNoteClass;
            edits[p].push_back({start, start, 2, div + "\">"});
            edits[p].push_back({end, end, 1, "</div>"});
            edits[p].push_back({tags[body.open].begin, tags[body.open].after, 3,
                                PlainStartTag(pages[p], tags[body.open])});
            for (const int cut : std::as_const(cuts[p])) {
                if (cut <= body.open || cut >= body.close) continue;
                // Only the references in a note that pandoc reads as a
                // link's mark go with their text here; a link back goes.
                if (referenceTags.contains({p, cut})) continue;
                const int linkEnd = LinkEnd(tags, cut);
                if (linkEnd > cut && linkEnd < body.close)
                    edits[p].push_back({tags[cut].begin, tags[linkEnd].after, 3, {}});
            }
        }
    }
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<Tag>& tags = parsed[p].tags;
        for (const NotesHeading& heading : std::as_const(headings[p])) {
            // Read in place, the notes of a list all read at their
            // references leave its heading nothing to head.
            bool any = false;
            bool all = true;
            for (const NoteBody& body : std::as_const(bodies[p])) {
                if (tags[body.open].begin < heading.listBegin ||
                    tags[body.open].begin >= heading.listEnd)
                    continue;
                any = true;
                all = all && body.referenced;
            }
            if (!any) continue;
            QByteArray div = QByteArray("<div class=\"") + kNotesHeadingClass;
            if (all) div += QByteArray(" ") + kReferencedNoteClass;
            edits[p].push_back(
                {tags[heading.open].begin, tags[heading.open].begin, 2, div + "\">"});
            edits[p].push_back({tags[heading.close].after, tags[heading.close].after, 1, "</div>"});
        }
    }
    for (const NoteReference& ref : std::as_const(references)) {
        if (ref.body < 0) continue;
        const NoteBody& body = bodies[ref.targetPage][ref.body];
        const QByteArray text = InlineCopy(pages[ref.targetPage], parsed[ref.targetPage].tags, body,
                                           cuts[ref.targetPage]);
        if (text.isEmpty()) continue;
        const qsizetype at = parsed[ref.page].tags[ref.close].after;
        edits[ref.page].push_back(
            {at, at, 0, QByteArray("<span class=\"") + kNoteTextClass + "\">" + text + "</span>"});
    }
    for (int p = 0; p < pages.size(); ++p) {
        if (!edits[p].isEmpty()) pages[p] = ApplyEdits(pages[p], edits[p]);
    }
}

PandocInput PrepareForPandoc(const QString& path, DocumentKind kind, const QString& folder) {
    switch (kind) {
        case DocumentKind::Epub:
            return RebuildEpub(path, folder);
        case DocumentKind::Odt:
            return MendOdt(path, folder);
        case DocumentKind::Html:
        case DocumentKind::Rtf:
            return MendPage(path, kind, folder);
        default:
            return {path, QString()};
    }
}

}  // namespace orv
