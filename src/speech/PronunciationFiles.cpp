// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/PronunciationFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace orv {

namespace {

// A list is typed by hand: anything this large is not one.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// All the lists share this one folder under the platform's shared configuration location. Nothing
// here creates it; WritePronunciationFile makes it with mkpath before saving.
QString Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvalen");
}

const char kHeader[] =
    "# How words are to be said, one a line:\n"
    "#   Hermione = her MY oh nee          whole words, in any case\n"
    "#   US = United States [case]         only as written\n"
    "#   ibid. = [skip]                    said as nothing\n"
    "#   /(\\d+) ?km\\b/ = \\1 kilometres     a regular expression; \\1 is its group\n";

// Heads the lines of a list that were not understood, kept as they stood.
const char kKeptLines[] = "# Not understood, kept as written:";

// Lists are UTF-8; one saved in an older 8-bit encoding is read as Latin-1
// rather than refused.
QString DecodeList(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Latin-1 maps every byte to one character, so this fallback cannot fail. One stray byte that
    // is not UTF-8 sends the whole file down this path.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    // Carriage returns go so that a file with CRLF line ends splits on '\n' alone and no line
    // keeps a trailing '\r'.
    text.remove(QLatin1Char('\r'));
    return text;
}

}  // namespace

QString UserPronunciationsPath() {
    return Folder() + QStringLiteral("/pronunciations.txt");
}

QString LanguagePronunciationsPath(const QString& language) {
    // The language itself, before any region or variant: "en-GB" is "en".
    QString name;
    for (QChar c : language) {
        // The name stops at the first character that is not an ASCII letter. "en-GB" stops at '-'
        // and gives "en"; "pt_BR" gives "pt"; a language that starts with a digit gives an empty
        // name.
        if (!c.isLetter() || c.unicode() > 0x7f) break;
        name += c.toLower();
    }
    if (name.isEmpty()) return QString();
    return Folder() + QStringLiteral("/pronunciations-%1.txt").arg(name);
}

PronunciationList ReadPronunciationFile(const QString& path,
                                        QVector<PronunciationProblem>* problems, QString* error) {
    if (error) error->clear();
    QFile file(path);
    // A list that does not exist yet is the normal case, not an error; error was already cleared
    // above.
    if (!file.exists()) return PronunciationList();
    auto fail = [&](const QString& why) {
        if (error)
            *error = QCoreApplication::translate("Orvalen",
                                                 "The pronunciation list %1 cannot be read: %2")
                         .arg(path, why);
        return PronunciationList();
    };
    // A folder is checked before open, so the listener reads "it is a folder" rather than whatever
    // open would report.
    if (QFileInfo(path).isDir())
        return fail(QCoreApplication::translate("Orvalen", "it is a folder"));
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    // The size is checked before any byte is read, so a huge file is refused without being loaded.
    if (file.size() > kLargestFile)
        return fail(QCoreApplication::translate("Orvalen", "it is too large to be a list"));
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    return PronunciationList::Parse(DecodeList(bytes), problems);
}

bool WritePronunciationFile(const QString& path, const QVector<Pronunciation>& entries,
                            QString* error) {
    if (error) error->clear();
    auto fail = [&](const QString& why) {
        if (error)
            *error = QCoreApplication::translate("Orvalen",
                                                 "The pronunciation list %1 cannot be written: %2")
                         .arg(path, why);
        return false;
    };

    // The comments that open the old file are the listener's own notes, and
    // a line the list could not take is theirs to mend: both stay.
    QByteArray header;
    QByteArray kept;
    QFile old(path);
    // If the old file cannot be opened or is too large, header and kept both stay empty, and the
    // new file gets the format header below.
    if (old.open(QIODevice::ReadOnly) && old.size() <= kLargestFile) {
        QStringList lines = DecodeList(old.readAll()).split(QLatin1Char('\n'));
        // A file that ends in '\n' splits into a last empty string. It is dropped so the header
        // does not gain one more blank line on each save.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        bool opening = true;
        for (const QString& line : lines) {
            const QString bare = line.trimmed();
            // This heading is what an earlier save wrote above kept lines. It is dropped here, and
            // written again only if lines are still kept.
            if (bare == QLatin1String(kKeptLines)) continue;
            // The opening block is every blank or '#' line before the first other line. For "#
            // mine\n\nUS = ...\n# later", the first two lines are the header, and "# later" is not
            // carried over.
            if (opening && (bare.isEmpty() || bare.startsWith(QLatin1Char('#')))) {
                header += line.toUtf8() + '\n';
                continue;
            }
            opening = false;
            // After the opening block, comments and lines that parse are left out, since the
            // entries are written from the vector. Only lines that do not parse are kept.
            if (!bare.isEmpty() && !bare.startsWith(QLatin1Char('#')) &&
                !PronunciationList::ParseLine(line))
                kept += line.toUtf8() + '\n';
        }
        old.close();
    }
    // A header made only of blank lines counts as none, so a new or bare file gets the format
    // lines.
    if (header.trimmed().isEmpty()) header = kHeader;

    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return fail(
            QCoreApplication::translate("Orvalen", "the folder %1 cannot be made").arg(folder));
    // QSaveFile writes into a temporary file and replaces path only on commit, so any failure
    // before that leaves the old list untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
    QByteArray body = header;
    for (const Pronunciation& entry : entries)
        body += PronunciationList::FormatLine(entry).toUtf8() + '\n';
    if (!kept.isEmpty()) body += QByteArray(kKeptLines) + '\n' + kept;
    // The result of write is not checked here; QSaveFile makes commit return false after a failed
    // write.
    out.write(body);
    if (!out.commit()) return fail(out.errorString());
    return true;
}

}  // namespace orv
