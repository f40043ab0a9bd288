// SPDX-License-Identifier: GPL-3.0-or-later
// Telling what a document is from its first bytes, and for ZIP archives
// from the names of their members.

#include "document/DocumentKind.h"

#include <QFile>
#include <algorithm>

#include "core/FileUtil.h"
#include "document/ZipReader.h"

namespace orv {

namespace {

// How much of a file's start is looked at for signatures and text.
constexpr qint64 kHeadBytes = 64 * 1024;
// The members of a ZIP archive that tell what document it is. An EPUB
// packed together with the folder it was made in keeps its mimetype and
// container one folder down.
struct ZipMembers {
    qint64 mimetype = -1;
    bool container = false;
    bool wordDocument = false;
};

ZipMembers FindZipMembers(const ZipReader& zip) {
    ZipMembers members;
    qint64 nestedMimetype = -1;
    bool nestedContainer = false;
    const qint64 count = zip.count();
    for (qint64 i = 0; i < count; ++i) {
        const QString name = zip.name(i);
        const qsizetype slash = name.indexOf(QLatin1Char('/'));
        const QStringView inFolder = slash > 0 ? QStringView(name).mid(slash + 1) : QStringView();
        if (name == QLatin1String("mimetype")) {
            members.mimetype = i;
        } else if (name == QLatin1String("META-INF/container.xml")) {
            members.container = true;
        } else if (name == QLatin1String("word/document.xml")) {
            members.wordDocument = true;
        } else if (inFolder == QLatin1String("mimetype")) {
            if (nestedMimetype < 0) nestedMimetype = i;
        } else if (inFolder == QLatin1String("META-INF/container.xml")) {
            nestedContainer = true;
        }
    }
    if (members.mimetype < 0 && !members.container && !members.wordDocument) {
        members.mimetype = nestedMimetype;
        members.container = nestedContainer;
    }
    return members;
}

DocumentKind ZipKind(const QString& path) {
    const ZipReader zip(path);
    if (!zip.isOpen()) return DocumentKind::Unknown;
    const ZipMembers members = FindZipMembers(zip);
    const QByteArray mimetype =
        members.mimetype >= 0 ? zip.readStart(members.mimetype, 256).trimmed() : QByteArray();
    if (mimetype == "application/epub+zip") return DocumentKind::Epub;
    if (mimetype == "application/vnd.oasis.opendocument.text") return DocumentKind::Odt;
    if (members.wordDocument) return DocumentKind::Docx;
    // An EPUB whose mimetype was compressed against the rules still has
    // its container; one that names another type is something else.
    if (members.container && mimetype.isEmpty()) return DocumentKind::Epub;
    return DocumentKind::Unknown;
}

// The start of an HTML page: after a byte-order mark, white space, an XML
// declaration and comments comes <!DOCTYPE html or <html.
bool LooksLikeHtml(const QByteArray& head) {
    QByteArray rest = head.left(4096).toLower();
    if (rest.startsWith("\xef\xbb\xbf")) rest.remove(0, 3);
    for (;;) {
        rest = rest.trimmed();
        if (rest.startsWith("<?xml")) {
            const qsizetype end = rest.indexOf("?>");
            if (end < 0) return false;
            rest.remove(0, end + 2);
        } else if (rest.startsWith("<!--")) {
            const qsizetype end = rest.indexOf("-->");
            if (end < 0) return false;
            rest.remove(0, end + 3);
        } else {
            break;
        }
    }
    return rest.startsWith("<!doctype html") || rest.startsWith("<html");
}

// True when the bytes are valid UTF-8; a character that `cut` may have
// broken at the end counts as valid.
bool IsUtf8(const QByteArray& bytes, bool cut) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char lead = p[i];
        int more = 0;
        unsigned least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + more >= size) return cut;
        unsigned code = lead & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += more + 1;
    }
    return true;
}

// Text a reader can take: UTF-16 with its byte-order mark, or valid UTF-8
// without NUL bytes.
bool LooksLikeText(const QByteArray& head, bool whole) {
    if (head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff")) return true;
    return !head.contains('\0') && IsUtf8(head, !whole);
}

bool HasExtension(const QString& path, std::initializer_list<const char*> extensions) {
    const QString name = FileNameOf(path).toLower();
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* extension) {
        return name.endsWith(QLatin1Char('.') + QLatin1String(extension));
    });
}

}  // namespace

DocumentKind KindOfDocument(const QString& path) {
    // A pipe or a device is never opened: it could hold the program up.
    if (KindOf(path) != FileKind::Regular) return DocumentKind::Unknown;
    QFile file;
    if (!OpenFile(file, path, QIODevice::ReadOnly, nullptr)) return DocumentKind::Unknown;
    const qint64 size = file.size();
    const QByteArray head = file.read(kHeadBytes);

    if (head.left(1024).contains("%PDF-")) return DocumentKind::Pdf;
    if (head.startsWith("PK\x03\x04")) return ZipKind(path);
    if (head.startsWith("{\\rtf")) return DocumentKind::Rtf;
    if (LooksLikeHtml(head)) return DocumentKind::Html;
    if (HasExtension(path, {"txt"})) return DocumentKind::Text;
    if (!LooksLikeText(head, head.size() >= size)) return DocumentKind::Unknown;
    if (HasExtension(path, {"html", "htm"})) return DocumentKind::Html;
    if (HasExtension(path, {"md", "markdown"})) return DocumentKind::Markdown;
    return DocumentKind::Text;
}

DocumentKind KindToReadAs(const QString& path) {
    const DocumentKind kind = KindOfDocument(path);
    switch (kind) {
        case DocumentKind::Text:
        case DocumentKind::Unknown:
            return FileNameOf(path).endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                       ? DocumentKind::Pdf
                       : kind;
        default:
            return kind;
    }
}

QString DocumentKindName(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Pdf:
            return QStringLiteral("PDF");
        case DocumentKind::Epub:
            return QStringLiteral("EPUB");
        case DocumentKind::Docx:
            return QStringLiteral("DOCX");
        case DocumentKind::Odt:
            return QStringLiteral("ODT");
        case DocumentKind::Html:
            return QStringLiteral("HTML");
        case DocumentKind::Markdown:
            return QStringLiteral("Markdown");
        case DocumentKind::Rtf:
            return QStringLiteral("RTF");
        case DocumentKind::Text:
            return QStringLiteral("text");
        case DocumentKind::Unknown:
            break;
    }
    return QStringLiteral("unknown");
}

bool IsLockedOfficeDocument(const QString& path) {
    if (KindOf(path) != FileKind::Regular) return false;
    QFile file;
    if (!OpenFile(file, path, QIODevice::ReadOnly, nullptr)) return false;
    const QByteArray head = file.read(kHeadBytes);
    if (!head.startsWith("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1")) return false;
    // Directory entries hold their names in UTF-16, little-endian.
    QByteArray name;
    for (const char c : QByteArrayLiteral("EncryptedPackage")) name.append(c).append('\0');
    return head.contains(name);
}

}  // namespace orv
