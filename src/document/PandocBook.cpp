// SPDX-License-Identifier: GPL-3.0-or-later
// Turning pandoc's JSON into the text a listener hears, with the headings
// as chapters and the footnotes at their chapters' ends.

#include "document/PandocBook.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/FileUtil.h"
#include "document/JsonStream.h"
#include "document/PandocInput.h"

namespace orv {

namespace {

// Each line with its white space collapsed, empty lines left out.
QString TidyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines.join(QLatin1Char('\n'));
}

// A link between a note and where it is referred to, as HTML and EPUB
// documents mark them (pandoc reads their notes as ordinary text): its
// mark, a number or an arrow, means nothing to a listener.
bool IsNoteLink(const QJsonArray& attributes) {
    for (const QJsonValue& name : attributes.at(1).toArray()) {
        const QString cls = name.toString();
        if (cls == QLatin1String("footnote-ref") || cls == QLatin1String("footnote-back") ||
            cls == QLatin1String("noteref"))
            return true;
    }
    for (const QJsonValue& pair : attributes.at(2).toArray()) {
        const QString key = pair.toArray().at(0).toString();
        const QString value = pair.toArray().at(1).toString();
        if ((key == QLatin1String("role") &&
             (value == QLatin1String("doc-noteref") || value == QLatin1String("doc-backlink"))) ||
            (key.endsWith(QLatin1String("type")) && value == QLatin1String("noteref")))
            return true;
    }
    return false;
}

// Whether pandoc's attributes [id, classes, pairs] hold that class.
bool HasClass(const QJsonArray& attributes, const char* name) {
    for (const QJsonValue& cls : attributes.at(1).toArray())
        if (cls.toString() == QLatin1String(name)) return true;
    return false;
}

QString Type(const QJsonValue& element) {
    return element.toObject().value(QLatin1String("t")).toString();
}

QJsonValue Content(const QJsonValue& element) {
    return element.toObject().value(QLatin1String("c"));
}

// Reads one document's blocks in order, keeping the footnotes met until
// they are read at their chapter's end.
class Reader {
public:
    explicit Reader(NotesChoice notes = NotesChoice::ChapterEnd) : notesChoice_(notes) {}

    // Collects the text of a sequence of blocks at the top of the document
    // (or inside a division or quote there), where headings start chapters.
    void flow(const QJsonArray& blocks) {
        for (const QJsonValue& block : blocks) flow(block);
    }

    void flow(const QJsonValue& block) {
        const QString type = Type(block);
        if (type == QLatin1String("Div") &&
            HasClass(Content(block).toArray().at(0).toArray(), kNoteClass)) {
            for (const QString& paragraph : markedNote(Content(block).toArray())) add(paragraph);
        } else if (type == QLatin1String("Div") &&
                   HasClass(Content(block).toArray().at(0).toArray(), kNotesHeadingClass)) {
            if (notesHeadingRead(Content(block).toArray()))
                flow(Content(block).toArray().at(1).toArray());
        } else if (type == QLatin1String("Div") || type == QLatin1String("BlockQuote")) {
            const QJsonValue c = Content(block);
            flow(type == QLatin1String("Div") ? c.toArray().at(1).toArray() : c.toArray());
        } else if (type == QLatin1String("Header")) {
            header(Content(block).toArray());
        } else {
            for (const QString& paragraph : paragraphs(block)) add(paragraph);
        }
    }

    // Reads the notes still waiting, at the end of their chapter.
    void readNotes() {
        if (notes_.empty()) return;
        std::sort(notes_.begin(), notes_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        add(QStringLiteral("Notes:"));
        for (const auto& [number, note] : notes_) {
            const QString paragraph = QStringLiteral("%1. %2").arg(number).arg(note);
            add(paragraph);
            if (!footnotes_.isEmpty()) footnotes_ += QLatin1String("\n\n");
            footnotes_ += paragraph;
        }
        notes_.clear();
    }

    // Plain text of inline elements; white space is not yet collapsed.
    QString inlines(const QJsonArray& elements) {
        QString text;
        for (const QJsonValue& element : elements) text += inlineText(element);
        return text;
    }

    // The text of metadata: several values joined with ", ".
    QString meta(const QJsonValue& value) {
        const QString type = Type(value);
        const QJsonValue c = Content(value);
        if (type == QLatin1String("MetaString")) return c.toString().simplified();
        if (type == QLatin1String("MetaInlines"))
            return TidyLines(inlines(c.toArray())).simplified();
        if (type == QLatin1String("MetaBlocks")) {
            QStringList parts;
            for (const QJsonValue& block : c.toArray()) parts << paragraphs(block);
            return parts.join(QLatin1Char(' ')).simplified();
        }
        if (type == QLatin1String("MetaList")) {
            QStringList parts;
            for (const QJsonValue& item : c.toArray()) {
                const QString part = meta(item);
                if (!part.isEmpty()) parts << part;
            }
            return parts.join(QLatin1String(", "));
        }
        if (type == QLatin1String("MetaMap"))
            return meta(c.toObject().value(QLatin1String("name")));
        return {};
    }

    NotesChoice notesChoice() const { return notesChoice_; }

    QString text_;
    QVector<Chapter> chapters_;
    QString footnotes_;

private:
    void add(const QString& paragraph) {
        if (paragraph.isEmpty()) return;
        if (!text_.isEmpty()) text_ += QLatin1String("\n\n");
        text_ += paragraph;
    }

    void header(const QJsonArray& c) {
        const int level = c.at(0).toInt();
        // The notes of the chapter that ends here come before the next.
        if (level <= 2) readNotes();
        inHeading_ = true;
        const QString title = TidyLines(inlines(c.at(2).toArray()));
        inHeading_ = false;
        const auto addNotes = [this] {
            for (const QString& note : std::as_const(headingNotes_))
                add(QStringLiteral("(Note: %1)").arg(note));
            headingNotes_.clear();
        };
        if (title.isEmpty()) return addNotes();
        if (level <= 2) {
            Chapter chapter;
            chapter.level = level;
            chapter.title = QString(title).replace(QLatin1Char('\n'), QLatin1Char(' '));
            chapter.position = text_.isEmpty() ? 0 : text_.size() + 2;
            chapters_ << chapter;
        }
        add(title);
        addNotes();
    }

    // Numbers a note met, to be read at its chapter's end.
    void keepNote(const QString& note) {
        const int number = ++noteCount_;
        if (!note.isEmpty()) notes_.emplace_back(number, note);
    }

    // A note's text to be read where it is referred to: in the line, or
    // after the heading it stands in.
    QString noteHere(const QString& note) {
        if (note.isEmpty()) return {};
        if (inHeading_) {
            headingNotes_ << note;
            return {};
        }
        return QStringLiteral(" (Note: %1)").arg(note);
    }

    // Whether the heading of a list of notes is read: [attr, blocks].
    bool notesHeadingRead(const QJsonArray& div) const {
        if (notesChoice_ == NotesChoice::InPlace)
            return !HasClass(div.at(0).toArray(), kReferencedNoteClass);
        return notesChoice_ == NotesChoice::ChapterEnd;
    }

    // The paragraphs a marked note of a page gives where it stands: [attr,
    // blocks] of its division.
    QStringList markedNote(const QJsonArray& div) {
        switch (notesChoice_) {
            case NotesChoice::Skip:
                return {};
            case NotesChoice::InPlace:
                // Read where it is referred to already.
                if (HasClass(div.at(0).toArray(), kReferencedNoteClass)) return {};
                return blocks(div.at(1).toArray());
            case NotesChoice::ChapterEnd:
                keepNote(blocks(div.at(1).toArray()).join(QLatin1Char('\n')));
                return {};
        }
        return {};
    }

    // The paragraphs a block gives where headings start no chapter (inside
    // lists, tables and notes).
    QStringList paragraphs(const QJsonValue& block) {
        const QString type = Type(block);
        const QJsonValue c = Content(block);
        if (type == QLatin1String("Para") || type == QLatin1String("Plain"))
            return {TidyLines(inlines(c.toArray()))};
        if (type == QLatin1String("Header"))
            return {TidyLines(inlines(c.toArray().at(2).toArray()))};
        if (type == QLatin1String("LineBlock")) {
            QStringList lines;
            for (const QJsonValue& line : c.toArray()) lines << inlines(line.toArray());
            return {TidyLines(lines.join(QLatin1Char('\n')))};
        }
        if (type == QLatin1String("CodeBlock")) {
            // As written, but a blank line in it would read as the end of
            // a paragraph.
            QStringList lines = c.toArray().at(1).toString().split(QLatin1Char('\n'));
            lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
            return {lines.join(QLatin1Char('\n'))};
        }
        if (type == QLatin1String("BlockQuote")) return blocks(c.toArray());
        if (type == QLatin1String("Div")) {
            if (HasClass(c.toArray().at(0).toArray(), kNoteClass)) return markedNote(c.toArray());
            if (HasClass(c.toArray().at(0).toArray(), kNotesHeadingClass) &&
                !notesHeadingRead(c.toArray()))
                return {};
            return blocks(c.toArray().at(1).toArray());
        }
        if (type == QLatin1String("Figure")) {
            const QStringList content = blocks(c.toArray().at(2).toArray());
            const QString caption = captionText(c.toArray().at(1));
            if (caption.isEmpty() || content.join(QLatin1Char('\n')).contains(caption))
                return content;
            return QStringList(content) << caption;
        }
        if (type == QLatin1String("BulletList")) return {list(c.toArray(), 0)};
        if (type == QLatin1String("OrderedList")) {
            const QJsonArray ordered = c.toArray();
            return {
                list(ordered.at(1).toArray(), std::max(1, ordered.at(0).toArray().at(0).toInt()))};
        }
        if (type == QLatin1String("DefinitionList")) {
            QStringList lines;
            for (const QJsonValue& entry : c.toArray()) {
                lines << TidyLines(inlines(entry.toArray().at(0).toArray()));
                for (const QJsonValue& definition : entry.toArray().at(1).toArray())
                    lines << blocks(definition.toArray()).join(QLatin1Char('\n'));
            }
            return {TidyLines(lines.join(QLatin1Char('\n')))};
        }
        if (type == QLatin1String("Table")) return {table(c.toArray())};
        // RawBlock, HorizontalRule, Null and what this reader does not know.
        return {};
    }

    QStringList blocks(const QJsonArray& list) {
        QStringList all;
        for (const QJsonValue& block : list) {
            for (const QString& paragraph : paragraphs(block))
                if (!paragraph.isEmpty()) all << paragraph;
        }
        return all;
    }

    // One item a line (an item of several paragraphs or with a list inside
    // takes several lines); numbered from `first` when that is above 0.
    QString list(const QJsonArray& items, int first) {
        QStringList lines;
        int number = first;
        for (const QJsonValue& item : items) {
            QString line = blocks(item.toArray()).join(QLatin1Char('\n'));
            if (line.isEmpty()) continue;
            if (first > 0) line = QStringLiteral("%1. %2").arg(number++).arg(line);
            lines << line;
        }
        return lines.join(QLatin1Char('\n'));
    }

    // A caption: [short caption or null, blocks].
    QString captionText(const QJsonValue& caption) {
        return blocks(caption.toArray().at(1).toArray()).join(QLatin1Char(' ')).simplified();
    }

    // [attr, caption, column widths and alignments, head, bodies, foot]; a head or foot is
    // [attr, rows], a body [attr, row head columns, head rows, rows], a row
    // [attr, cells], a cell [attr, alignment, row span, column span, blocks].
    QString table(const QJsonArray& c) {
        QStringList lines;
        lines << captionText(c.at(1));
        const auto addRows = [&](const QJsonArray& rows) {
            for (const QJsonValue& row : rows) {
                QStringList cells;
                for (const QJsonValue& cell : row.toArray().at(1).toArray()) {
                    const QString text =
                        blocks(cell.toArray().at(4).toArray()).join(QLatin1Char(' ')).simplified();
                    if (!text.isEmpty()) cells << text;
                }
                lines << cells.join(QLatin1String(", "));
            }
        };
        addRows(c.at(3).toArray().at(1).toArray());
        for (const QJsonValue& body : c.at(4).toArray()) {
            addRows(body.toArray().at(2).toArray());
            addRows(body.toArray().at(3).toArray());
        }
        addRows(c.at(5).toArray().at(1).toArray());
        lines.removeAll(QString());
        return lines.join(QLatin1Char('\n'));
    }

    QString inlineText(const QJsonValue& element) {
        const QString type = Type(element);
        const QJsonValue c = Content(element);
        if (type == QLatin1String("Str")) return c.toString();
        if (type == QLatin1String("Space") || type == QLatin1String("SoftBreak"))
            return QStringLiteral(" ");
        if (type == QLatin1String("LineBreak")) return QStringLiteral("\n");
        if (type == QLatin1String("Emph") || type == QLatin1String("Strong") ||
            type == QLatin1String("Underline") || type == QLatin1String("Strikeout") ||
            type == QLatin1String("Superscript") || type == QLatin1String("Subscript") ||
            type == QLatin1String("SmallCaps"))
            return inlines(c.toArray());
        if (type == QLatin1String("Quoted")) {
            const bool single = Type(c.toArray().at(0)) == QLatin1String("SingleQuote");
            return (single ? QStringLiteral(u"\u2018") : QStringLiteral(u"\u201c")) +
                   inlines(c.toArray().at(1).toArray()) +
                   (single ? QStringLiteral(u"\u2019") : QStringLiteral(u"\u201d"));
        }
        if (type == QLatin1String("Link") && IsNoteLink(c.toArray().at(0).toArray())) return {};
        if (type == QLatin1String("Span") &&
            HasClass(c.toArray().at(0).toArray(), kNoteTextClass)) {
            // A marked note's text beside its reference.
            if (notesChoice_ != NotesChoice::InPlace) return {};
            return noteHere(TidyLines(inlines(c.toArray().at(1).toArray())).simplified());
        }
        if (type == QLatin1String("Cite") || type == QLatin1String("Link") ||
            type == QLatin1String("Span"))
            return inlines(c.toArray().at(1).toArray());
        if (type == QLatin1String("Code") || type == QLatin1String("Math"))
            return c.toArray().at(1).toString();
        if (type == QLatin1String("Image")) {
            // Readers that find no description put the file's name there,
            // or (RTF) the word "image": a listener has no use for either.
            const QString alt = TidyLines(inlines(c.toArray().at(1).toArray())).simplified();
            const QString target = c.toArray().at(2).toArray().at(0).toString();
            if (alt == target || alt == FileNameOf(target) || alt == QLatin1String("image"))
                return {};
            return alt;
        }
        if (type == QLatin1String("Note")) {
            // pandoc makes a note of a page's note it finds the reference
            // of: marked, it is read as the mark says.
            const QJsonArray content = c.toArray();
            if (content.size() == 1 && Type(content.at(0)) == QLatin1String("Div") &&
                HasClass(Content(content.at(0)).toArray().at(0).toArray(), kNoteClass)) {
                const QStringList here = markedNote(Content(content.at(0)).toArray());
                return noteHere(here.join(QLatin1Char(' ')).simplified());
            }
            // Numbered where it is met; its text waits for the chapter's end.
            const QString note = blocks(c.toArray()).join(QLatin1Char('\n'));
            if (notesChoice_ == NotesChoice::ChapterEnd) keepNote(note);
            if (notesChoice_ == NotesChoice::InPlace) return noteHere(note.simplified());
            return {};
        }
        // RawInline and what this reader does not know.
        return {};
    }

    NotesChoice notesChoice_;
    int noteCount_ = 0;
    std::vector<std::pair<int, QString>> notes_;
    bool inHeading_ = false;
    QStringList headingNotes_;  // met in a heading, read after it
};

// Why bytes that could not be read one block at a time are no document of
// pandoc's: read whole, for the parser's own words.
QString JsonProblem(QIODevice& device) {
    if (!device.seek(0)) return device.errorString();
    QJsonParseError error{};
    QJsonDocument::fromJson(device.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        return QCoreApplication::translate("Orvalen", "pandoc's output is not JSON (%1 at byte %2)")
            .arg(error.errorString())
            .arg(error.offset);
    }
    return QCoreApplication::translate("Orvalen", "pandoc's output holds no document");
}

}  // namespace

class PandocParts::Impl {
public:
    explicit Impl(NotesChoice notes) : reader(notes) {}
    Reader reader;
    QString title;
    QString author;
    bool metaRead = false;
};

PandocParts::PandocParts(NotesChoice notes) : impl_(std::make_unique<Impl>(notes)) {}

PandocParts::~PandocParts() = default;

const QString& PandocParts::text() const {
    return impl_->reader.text_;
}

const QVector<Chapter>& PandocParts::chapters() const {
    return impl_->reader.chapters_;
}

bool PandocParts::read(QIODevice& json, QString* problem) {
    const auto fail = [&](const QString& why) {
        if (problem) *problem = why;
        return false;
    };
    QJsonArray version;
    QJsonObject meta;
    bool blocks = false;
    JsonStream stream(
        json, QStringLiteral("blocks"),
        [&](const QString& key, const QJsonValue& value) {
            if (key == QLatin1String("pandoc-api-version")) version = value.toArray();
            if (key == QLatin1String("meta")) meta = value.toObject();
            if (key == QLatin1String("blocks")) blocks = value.isArray();
        },
        [&](const QJsonValue& block) { impl_->reader.flow(block); });
    // A division or quote at the top is read as its blocks are (which is
    // what flow() makes of it), so a page inside one is not held whole.
    stream.addWrapper(R"({"t":"Div","c":[)", 1, "]}");
    stream.addWrapper(R"({"t":"BlockQuote","c":)", 0, "}");
    // A marked note is read as a whole: its classes say where it is read.
    stream.keepWhole(QByteArray(R"({"t":"Div","c":[["",[")") + kNoteClass);
    stream.keepWhole(QByteArray(R"({"t":"Div","c":[["",[")") + kNotesHeadingClass);
    if (!stream.read()) return fail(JsonProblem(json));
    if (!blocks || version.isEmpty())
        return fail(QCoreApplication::translate("Orvalen", "pandoc's output holds no document"));
    if (version.at(0).toInt() != 1) {
        return fail(
            QCoreApplication::translate("Orvalen",
                                        "pandoc's output is of a kind this program does not know "
                                        "(version %1)")
                .arg(version.at(0).toInt()));
    }
    if (!impl_->metaRead) {
        // Notes in the title or author are not read: a fresh reader keeps them.
        Reader metaReader(NotesChoice::Skip);
        impl_->title = metaReader.meta(meta.value(QLatin1String("title")));
        impl_->author = metaReader.meta(meta.value(QLatin1String("author")));
        impl_->metaRead = true;
    }
    return true;
}

PandocBook PandocParts::finish() {
    Reader& reader = impl_->reader;
    reader.readNotes();
    PandocBook book;
    book.text = std::move(reader.text_);
    book.chapters = std::move(reader.chapters_);
    book.footnotes = std::move(reader.footnotes_);
    book.title = impl_->title;
    book.author = impl_->author;
    impl_ = std::make_unique<Impl>(reader.notesChoice());
    return book;
}

std::optional<PandocBook> ParsePandocJson(const QByteArray& json, QString* problem,
                                          NotesChoice notes) {
    QBuffer buffer;
    buffer.setData(json);
    buffer.open(QIODevice::ReadOnly);
    PandocParts reader(notes);
    if (!reader.read(buffer, problem)) return std::nullopt;
    return reader.finish();
}

std::optional<PandocBook> ReadPandocJsonFile(const QString& path, QString* problem,
                                             NotesChoice notes) {
    QFile file;
    QString reason;
    if (!OpenFile(file, path, QIODevice::ReadOnly, &reason)) {
        if (problem) *problem = reason;
        return std::nullopt;
    }
    PandocParts reader(notes);
    if (!reader.read(file, problem)) return std::nullopt;
    return reader.finish();
}

}  // namespace orv
