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

// Deletes the one file of exactly that name; "*", "?" and "[" are plain
// characters. Ignores every failure; never deletes a folder.
void DeleteFileQuietly(const QString& path);

// The regular files (hidden ones included, folders excluded) in the folder,
// sorted by name. A missing or unreadable folder lists nothing.
QStringList ListFolderFiles(const QString& folder);

// True when a file or folder exists at the path; never fails.
bool FileExists(const QString& path);

// The folder joined with the file name by exactly one "/".
QString JoinPath(const QString& folder, const QString& fileName);

// The folder with exactly one trailing "/".
QString WithTrailingSeparator(const QString& folder);

// The temporary folder: $TEMP, else $TMPDIR, else /tmp.
QString TemporaryFolder();

}  // namespace orv
