// SPDX-License-Identifier: GPL-3.0-or-later
// Telling what a document is from its first bytes, and for ZIP archives
// from the names of their members.

#include "document/DocumentKind.h"

#include <QFile>
#include <algorithm>

#include "core/FileUtil.h"

namespace orv {

namespace {

// How much of a file's start is looked at for signatures and text.
constexpr qint64 kHeadBytes = 64 * 1024;
// A ZIP's end record is 22 bytes and may be followed by a comment of up to
// 65535 bytes.
constexpr qint64 kZipEndSearch = 22 + 65535;
// Enough central directory for tens of thousands of members; a larger one
// is read only this far.
constexpr qint64 kMostCentralDirectory = 4 * 1024 * 1024;

// Little-endian numbers inside a byte array; 0 past its end.
quint64 Little(const QByteArray& bytes, qint64 at, int size) {
    if (at < 0 || at + size > bytes.size()) return 0;
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Reads up to `size` bytes at `offset`; "" when it cannot.
QByteArray ReadAt(QFile& file, qint64 offset, qint64 size) {
    if (offset < 0 || size <= 0 || !file.seek(offset)) return {};
    return file.read(size);
}

// The members of a ZIP archive that tell what document it is.
struct ZipMembers {
    bool mimetypeFound = false;
    QByteArray mimetype;  // its content when stored uncompressed
    bool container = false;
    bool wordDocument = false;
};

// Where the central directory starts and how long it is, from the end
// record (or, for ZIP64, the record it points to); false when the file has
// no end record.
bool FindCentralDirectory(QFile& file, qint64 fileSize, qint64& start, qint64& size) {
    const qint64 tailStart = std::max<qint64>(0, fileSize - kZipEndSearch);
    const QByteArray tail = ReadAt(file, tailStart, fileSize - tailStart);
    const qsizetype end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0) return false;
    start = static_cast<qint64>(Little(tail, end + 16, 4));
    size = static_cast<qint64>(Little(tail, end + 12, 4));
    if (start == 0xFFFFFFFF || size == 0xFFFFFFFF) {
        // ZIP64: a locator just before the end record gives the place of
        // the ZIP64 end record, which holds the real numbers.
        const qsizetype locator = end - 20;
        if (locator < 0 || Little(tail, locator, 4) != 0x07064b50) return false;
        const auto record = ReadAt(file, static_cast<qint64>(Little(tail, locator + 8, 8)), 56);
        if (Little(record, 0, 4) != 0x06064b50) return false;
        size = static_cast<qint64>(Little(record, 40, 8));
        start = static_cast<qint64>(Little(record, 48, 8));
    }
    // An archive with something before it (a self-extractor) counts its
    // offsets from the archive's start: the directory ends where the end
    // record begins.
    const qint64 endAt = tailStart + end;
    if (Little(ReadAt(file, start, 4), 0, 4) != 0x02014b50 && size <= endAt) start = endAt - size;
    return size > 0;
}

// The content of a member stored without compression, at most maxBytes.
QByteArray StoredMember(QFile& file, qint64 localHeader, qint64 compressedSize, qint64 maxBytes) {
    const QByteArray header = ReadAt(file, localHeader, 30);
    if (Little(header, 0, 4) != 0x04034b50) return {};
    const qint64 data = localHeader + 30 + static_cast<qint64>(Little(header, 26, 2)) +
                        static_cast<qint64>(Little(header, 28, 2));
    return ReadAt(file, data, std::min(compressedSize, maxBytes));
}

ZipMembers ReadZipMembers(QFile& file, qint64 fileSize) {
    ZipMembers members;
    qint64 start = 0;
    qint64 size = 0;
    if (!FindCentralDirectory(file, fileSize, start, size)) return members;
    const QByteArray directory = ReadAt(file, start, std::min(size, kMostCentralDirectory));
    // Each entry: signature, ..., method at 10, compressed size at 20, name
    // length at 28, extra length at 30, comment length at 32, local header
    // offset at 42, the name from 46.
    for (qsizetype at = 0; at + 46 <= directory.size() && Little(directory, at, 4) == 0x02014b50;) {
        const auto nameLength = static_cast<qsizetype>(Little(directory, at + 28, 2));
        const QByteArray name = directory.mid(at + 46, nameLength);
        if (name == "mimetype") {
            members.mimetypeFound = true;
            if (Little(directory, at + 10, 2) == 0) {
                members.mimetype =
                    StoredMember(file, static_cast<qint64>(Little(directory, at + 42, 4)),
                                 static_cast<qint64>(Little(directory, at + 20, 4)), 256)
                        .trimmed();
            }
        } else if (name == "META-INF/container.xml") {
            members.container = true;
        } else if (name == "word/document.xml") {
            members.wordDocument = true;
        }
        at += 46 + nameLength + static_cast<qsizetype>(Little(directory, at + 30, 2)) +
              static_cast<qsizetype>(Little(directory, at + 32, 2));
    }
    return members;
}

DocumentKind ZipKind(QFile& file, qint64 fileSize) {
    const ZipMembers members = ReadZipMembers(file, fileSize);
    if (members.mimetype == "application/epub+zip") return DocumentKind::Epub;
    if (members.mimetype == "application/vnd.oasis.opendocument.text") return DocumentKind::Odt;
    if (members.wordDocument) return DocumentKind::Docx;
    // An EPUB whose mimetype was compressed against the rules still has
    // its container; one that names another type is something else.
    if (members.container && members.mimetype.isEmpty()) return DocumentKind::Epub;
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
    if (head.startsWith("PK\x03\x04")) return ZipKind(file, size);
    if (head.startsWith("{\\rtf")) return DocumentKind::Rtf;
    if (LooksLikeHtml(head)) return DocumentKind::Html;
    if (HasExtension(path, {"txt"})) return DocumentKind::Text;
    if (!LooksLikeText(head, head.size() >= size)) return DocumentKind::Unknown;
    if (HasExtension(path, {"html", "htm"})) return DocumentKind::Html;
    if (HasExtension(path, {"md", "markdown"})) return DocumentKind::Markdown;
    return DocumentKind::Text;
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
