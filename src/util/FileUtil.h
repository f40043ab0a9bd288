#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The whole file as text, converted from the locale's 8-bit encoding.
// Throws Failure when the file cannot be opened or read.
QString ReadWholeFile(const QString& path);

// The path without its last dot and what follows it. The whole path is
// searched, so a dot in a folder name counts when the file name has none.
// Throws Failure (invalid argument) for a path without any dot.
QString StripExtension(const QString& path);

// The text of a text file:
// - "" when there is no such file or folder;
// - the words "empty file" for a file of 0 bytes;
// - UTF-16 text when the file starts with byte FF or FE: big-endian when it
//   starts with FE FF, little-endian otherwise, the byte-order mark kept as
//   the first character;
// - otherwise the bytes converted from the locale's 8-bit encoding.
// Throws Failure when an existing file cannot be read.
QString ReadTextFile(const QString& path);

// Writes the text, in the locale's 8-bit encoding and without adding a line
// break, replacing any file of that name. The new content goes to a
// temporary file that takes the old file's place only once it is complete,
// so a failed save leaves the old file as it was. Throws Failure when the
// file cannot be written.
void WriteTextFile(const QString& text, const QString& path);

// Deletes the file, or every file matching the name pattern ("*" and "?"
// wildcards in the file-name part). Ignores every failure; never deletes a
// folder.
void DeleteFileQuietly(const QString& pattern);

// True when the file name matches the pattern: "*" any run of characters,
// "?" any one character, everything else itself. A pattern ending in ".*"
// also matches names without a dot, so "*.*" matches every name.
bool MatchesNamePattern(const QString& pattern, const QString& name);

// A list of names numbered from 1, as a folder listing gives them. When the
// listing found nothing it holds one empty name at index 0 instead.
class NameArray {
public:
    NameArray();
    explicit NameArray(QStringList names);

    // 1 when names were found, otherwise 0.
    int lowerBound() const { return items_.size() == 1 && items_[0].isEmpty() ? 0 : 1; }
    // The number of names; 0 when none were found.
    int upperBound() const { return lowerBound() == 0 ? 0 : int(items_.size()); }
    // Throws Failure (subscript out of range) outside lowerBound..upperBound.
    const QString& at(int index) const;
    // The names found, in order.
    QStringList names() const { return lowerBound() == 0 ? QStringList() : items_; }

private:
    QStringList items_;  // index lowerBound() is items_[0]
};

// The regular files (hidden ones included, folders excluded) in the folder
// whose names match the pattern, in a stable order (by name). A missing or
// unreadable folder lists nothing.
NameArray ListFolderFiles(const QString& folder, const QString& pattern);

}  // namespace orv
