// SPDX-License-Identifier: GPL-3.0-or-later
// An EPUB taken apart into what pandoc needs of it, and put together again
// whole or in parts.

#include "document/EpubParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

#include "document/PandocInput.h"
#include "document/ZipReader.h"
#include "document/ZipWriter.h"

namespace orv {

namespace {

// A member's name resolved from a link in a member of the folder `base`:
// without its fragment, percent escapes decoded, "." and ".." walked.
QString Resolve(const QString& base, const QString& href) {
    // The fragment is cut first; with no '#', indexOf gives -1 and left(-1) keeps the whole href.
    // Percent escapes are decoded only after that, so an escaped "%23" stays part of the name.
    QString target = href.left(href.indexOf(QLatin1Char('#')));
    target = QUrl::fromPercentEncoding(target.toUtf8());
    const QString joined = base.isEmpty() ? target : base + QLatin1Char('/') + target;
    // cleanPath walks "." and ".."; any "../" still left at the front would climb above the
    // archive's root and is dropped. For example, base "OEBPS/text" with href "../../../x.xhtml"
    // cleans to "../x.xhtml" and ends as "x.xhtml".
    QString clean = QDir::cleanPath(joined);
    while (clean.startsWith(QLatin1String("../"))) clean.remove(0, 3);
    return clean;
}

// The part before the last slash; a top-level member such as "content.opf" gives an empty folder,
// which Resolve takes as no base.
QString FolderOf(const QString& member) {
    const qsizetype slash = member.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : member.left(slash);
}

// The member that is the package document; -1 when none is found.
qint64 FindPackage(const ZipReader& zip) {
    // The container, at the top or where the book lies one folder down.
    qint64 container = zip.find(QStringLiteral("META-INF/container.xml"));
    QString prefix;
    std::optional<qint64> onlyPackage;
    const qint64 count = zip.count();
    for (qint64 i = 0; i < count; ++i) {
        const QString name = zip.name(i);
        // A nested container counts only at exactly one folder down, like
        // "book/META-INF/container.xml", and only the first one found; its prefix is then "book/".
        if (container < 0 && name.endsWith(QLatin1String("/META-INF/container.xml")) &&
            name.count(QLatin1Char('/')) == 2) {
            container = i;
            prefix = name.left(name.size() - int(qstrlen("META-INF/container.xml")));
        }
        // The first .opf sets this to its index and a second sets it to -1, which later ones keep,
        // so it names a package only when the archive holds exactly one .opf.
        if (name.endsWith(QLatin1String(".opf"), Qt::CaseInsensitive))
            onlyPackage = onlyPackage ? -1 : i;
    }
    if (container >= 0) {
        // Only the container's first MiB is parsed.
        QXmlStreamReader xml(zip.readStart(container, 1024 * 1024));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("rootfile")) continue;
            const QString full = xml.attributes().value(QLatin1String("full-path")).toString();
            if (full.isEmpty()) continue;
            // Each rootfile's full-path is tried below the nested container's folder first, then
            // from the root; with a top-level container the prefix is empty and both tries are the
            // same. The first rootfile naming a member that exists wins.
            for (const QString& candidate : {prefix + full, full}) {
                const qint64 found = zip.find(Resolve(QString(), candidate));
                if (found >= 0) return found;
            }
        }
    }
    // Reached when there is no container or none of its rootfiles exists: the sole .opf, or -1
    // when there are none or several.
    return onlyPackage.value_or(-1);
}

// The package's title, authors and language, and its spine resolved to
// the members the archive holds.
bool ReadPackage(const ZipReader& zip, qint64 package, const QByteArray& opf, EpubBook& book,
                 QString& problem) {
    // Keyed by id; a repeated id keeps its last item, since insert replaces.
    QHash<QString, std::pair<QString, QString>> manifest;  // id: href, media type
    QStringList spine;
    QXmlStreamReader xml(opf);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // Elements are matched by local name alone, whatever their namespace prefix.
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        if (name == QLatin1String("item")) {
            manifest.insert(attributes.value(QLatin1String("id")).toString(),
                            {attributes.value(QLatin1String("href")).toString(),
                             attributes.value(QLatin1String("media-type")).toString()});
        } else if (name == QLatin1String("itemref")) {
            spine << attributes.value(QLatin1String("idref")).toString();
        } else if (name == QLatin1String("title") || name == QLatin1String("creator") ||
                   name == QLatin1String("language")) {
            // Text of nested elements is gathered and white space collapsed; empty titles,
            // creators and languages are skipped. Every title and creator is kept in order, but
            // only the first language.
            const QString text =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (text.isEmpty()) continue;
            if (name == QLatin1String("title")) book.titles << text;
            if (name == QLatin1String("creator")) book.creators << text;
            if (name == QLatin1String("language") && book.language.isEmpty()) book.language = text;
        }
    }
    // A parse error fails the whole package with the reader's message.
    if (xml.hasError()) {
        problem = xml.errorString();
        return false;
    }
    // Manifest hrefs are relative to the package's own folder.
    const QString base = FolderOf(zip.name(package));
    for (const QString& id : spine) {
        const auto item = manifest.constFind(id);
        // Spine entries are skipped when their idref is not in the manifest or their media type
        // lacks "html". Members missing from the archive are skipped too, and a member the spine
        // names twice is kept once.
        if (item == manifest.constEnd() || !item->second.contains(QLatin1String("html"))) continue;
        const QString member = Resolve(base, item->first);
        if (zip.find(member) >= 0 && !book.members.contains(member)) book.members << member;
    }
    return true;
}

// The pages of the spine's members, their entities expanded: together
// within kMostMendedBytes, so that a book of many bombs stops as one does.
bool ReadPages(const ZipReader& zip, const QString& path, EpubBook& book, QString& problem) {
    // One budget for all pages together, beside each page's own cap. For example, three pages each
    // expanding to 40% of kMostMendedBytes pass one by one, but the third drives the budget below
    // zero.
    qint64 budget = kMostMendedBytes;
    for (const QString& member : book.members) {
        const auto page = zip.read(zip.find(member), kMostMendedBytes, &problem);
        if (!page) {
            problem = DamagedDocument(
                path, QCoreApplication::translate("Orvalen", "an %1").arg(QStringLiteral("EPUB")),
                problem);
            return false;
        }
        auto expanded = ExpandInternalSubset(*page);
        if (!expanded) {
            problem = QCoreApplication::translate(
                          "Orvalen",
                          "the document %1 declares entities that expand to more than "
                          "%2 MB")
                          .arg(path)
                          .arg(kMostEntityGrowth / (1024 * 1024));
            return false;
        }
        budget -= expanded->size();
        if (budget < 0) {
            problem = QCoreApplication::translate(
                          "Orvalen", "the document %1 unpacks to more than %2 MB of text")
                          .arg(path)
                          .arg(kMostMendedBytes / (1024 * 1024));
            return false;
        }
        // Pages are appended in member order, so pages[i] is always members[i]; PackageOf,
        // WriteEpubPart and PlanEpubParts index both lists alike.
        book.pages << std::move(*expanded);
    }
    return true;
}

// A package of our own naming the pages from `first` where they lie.
QByteArray PackageOf(const EpubBook& book, int first, int count) {
    // The package declares version 2.0 and carries dc metadata. Manifest ids are "d" plus the
    // page's index in the whole book, so they stay unique in every part.
    QByteArray package;
    QXmlStreamWriter out(&package);
    const QString opfNs = QStringLiteral("http://www.idpf.org/2007/opf");
    const QString dcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
    out.writeStartDocument();
    out.writeDefaultNamespace(opfNs);
    out.writeNamespace(dcNs, QStringLiteral("dc"));
    out.writeStartElement(opfNs, QStringLiteral("package"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    out.writeStartElement(opfNs, QStringLiteral("metadata"));
    for (const QString& title : book.titles)
        out.writeTextElement(dcNs, QStringLiteral("title"), title);
    for (const QString& creator : book.creators)
        out.writeTextElement(dcNs, QStringLiteral("creator"), creator);
    if (!book.language.isEmpty())
        out.writeTextElement(dcNs, QStringLiteral("language"), book.language);
    out.writeEndElement();
    out.writeStartElement(opfNs, QStringLiteral("manifest"));
    for (int i = first; i < first + count; ++i) {
        out.writeEmptyElement(opfNs, QStringLiteral("item"));
        out.writeAttribute(QStringLiteral("id"), QStringLiteral("d%1").arg(i));
        // The package lies at the archive's root, so hrefs are the member names themselves,
        // escaped except for '/'; "Text/ch 1.xhtml" becomes "Text/ch%201.xhtml".
        out.writeAttribute(QStringLiteral("href"),
                           QString::fromUtf8(QUrl::toPercentEncoding(book.members[i], "/")));
        // Every page is declared XHTML, including those the source listed as text/html.
        out.writeAttribute(QStringLiteral("media-type"), QStringLiteral("application/xhtml+xml"));
    }
    out.writeEndElement();
    out.writeStartElement(opfNs, QStringLiteral("spine"));
    for (int i = first; i < first + count; ++i) {
        out.writeEmptyElement(opfNs, QStringLiteral("itemref"));
        out.writeAttribute(QStringLiteral("idref"), QStringLiteral("d%1").arg(i));
    }
    // Closing the document also closes the open spine and package elements.
    out.writeEndDocument();
    return package;
}

// A first part of about this much, so that pandoc gives it at once; the
// others never less than kLeastPartBytes, since each run of pandoc costs
// its start.
constexpr qsizetype kFirstPartBytes = 16 * 1024;
constexpr qsizetype kLeastPartBytes = 128 * 1024;
constexpr int kPartsPerProcess = 4;

}  // namespace

qint64 FindEpubPackage(const ZipReader& zip) {
    return FindPackage(zip);
}

QString ResolveEpubLink(const QString& base, const QString& href) {
    return Resolve(base, href);
}

// Steps, each failing with its own problem: open the archive, find the package, read it (at most
// 16 MiB), parse it, require a non-empty spine, then read and expand every page.
std::optional<EpubBook> ReadEpubBook(const QString& path, QString& problem) {
    const QString kind =
        QCoreApplication::translate("Orvalen", "an %1").arg(QStringLiteral("EPUB"));
    const ZipReader zip(path);
    if (!zip.isOpen()) {
        problem = DamagedDocument(path, kind, zip.errorString());
        return std::nullopt;
    }
    const qint64 package = FindPackage(zip);
    if (package < 0) {
        problem = DamagedDocument(path, kind,
                                  QCoreApplication::translate("Orvalen", "no package document"));
        return std::nullopt;
    }
    QString why;
    const auto opf = zip.read(package, 16 * 1024 * 1024, &why);
    EpubBook book;
    if (!opf || !ReadPackage(zip, package, *opf, book, why)) {
        problem = DamagedDocument(path, kind, why);
        return std::nullopt;
    }
    if (book.members.isEmpty()) {
        problem = DamagedDocument(
            path, kind, QCoreApplication::translate("Orvalen", "its spine names no document"));
        return std::nullopt;
    }
    if (!ReadPages(zip, path, book, problem)) return std::nullopt;
    // Runs only once every page has been read, over pages and members together.
    MarkNotes(book.pages, book.members);
    return book;
}

bool WriteEpubPart(const EpubBook& book, int first, int count, const QString& file,
                   const QString& path, QString& problem) {
    // A part is a fresh EPUB: mimetype, then a container naming orvalen-package.opf at the root,
    // then the package, then only the part's pages under their own member names.
    ZipWriter writer(file);
    bool written =
        writer.add(QStringLiteral("mimetype"), "application/epub+zip", true) &&
        writer.add(QStringLiteral("META-INF/container.xml"),
                   "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
                   "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
                   "<rootfile full-path=\"orvalen-package.opf\" "
                   "media-type=\"application/oebps-package+xml\"/></rootfiles></container>") &&
        writer.add(QStringLiteral("orvalen-package.opf"), PackageOf(book, first, count));
    for (int i = first; i < first + count && written; ++i)
        written = writer.add(book.members[i], book.pages[i]);
    // close() is called only when every add succeeded; any failure is reported with the writer's
    // error.
    if (!written || !writer.close()) {
        problem = QCoreApplication::translate(
                      "Orvalen", "the document %1 could not be prepared for reading (%2)")
                      .arg(path, writer.errorString());
        return false;
    }
    return true;
}

// The first part takes pages until it reaches kFirstPartBytes, always at least one. With pages of
// 10K, 10K and 50K it stops after two pages at 20K, giving (0, 2).
QList<std::pair<int, int>> PlanEpubParts(const EpubBook& book, int processes) {
    QList<std::pair<int, int>> parts;
    const int pages = int(book.pages.size());
    qsizetype rest = 0;
    int first = 0;
    for (qsizetype size = 0; first < pages && (first == 0 || size < kFirstPartBytes); ++first)
        size += book.pages[first].size();
    parts.append({0, first});
    for (int i = first; i < pages; ++i) rest += book.pages[i].size();
    // With several processes, the rest is split into about processes × kPartsPerProcess parts,
    // never smaller than kLeastPartBytes. For example, 2 processes and 2 MiB left give a share of
    // 8 and a target of 256 KiB; one process gets a single part holding the rest.
    const qsizetype share = std::max<qsizetype>(1, processes) * kPartsPerProcess;
    const qsizetype target =
        processes <= 1 ? rest : std::max(kLeastPartBytes, (rest + share - 1) / share);
    while (first < pages) {
        int end = first;
        // Each part takes at least one page and stops only once the target is reached, so it may
        // overshoot by its last page.
        for (qsizetype size = 0; end < pages && (end == first || size < target); ++end)
            size += book.pages[end].size();
        parts.append({first, end - first});
        first = end;
    }
    return parts;
}

}  // namespace orv
