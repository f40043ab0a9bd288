// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// File names are bytes. A path reaches the program as bytes and leaves it as
// the same bytes: valid UTF-8 is decoded as such, and each byte that is not
// part of valid UTF-8 (a Latin-1 name from an old archive) is kept as the
// lone surrogate U+DC80..U+DCFF, which PathToBytes turns back into the byte.
// Every routine here that touches the file system takes paths this way.
QString PathFromBytes(const QByteArray& bytes);
QByteArray PathToBytes(const QString& path);

// The file name part of a path (after the last "/").
QString FileNameOf(const QString& path);
// An absolute path: a relative one is taken from the working folder.
QString AbsolutePath(const QString& path);

// What stands at a path, following links.
enum class FileKind { Missing, Regular, Folder, Other };
FileKind KindOf(const QString& path);
// Why a document cannot be opened for reading, or "" when it can: a missing
// file, a folder, a pipe or a device (never opened, so a pipe cannot block
// the program), no permission.
QString UnreadableReason(const QString& path);

// The longest file name (one path component) the file systems take.
inline constexpr int kMaxFileNameBytes = 255;

// The size of a regular file, or -1.
qint64 FileSize(const QString& path);
// True when this process may write to the file (root may write to any).
bool CanWrite(const QString& path);
// True when the file system that holds the folder has no room left.
bool DiskIsFull(const QString& folder);
// Creates a new empty file with a unique hidden name in the folder, with
// the permissions a new file of the user's gets, and returns its path; ""
// with the reason when it cannot.
QString CreateUniqueFile(const QString& folder, QString* reason);

// Makes the folder and any missing folders above it, with the permissions a
// new folder of the user's gets. False with the reason when it cannot.
bool MakeFolders(const QString& path, QString* reason);

// Renames within one file system, replacing a file at the new name.
// Throws Failure with the platform's reason.
void RenameFile(const QString& from, const QString& to);

// Text from a file's bytes: UTF-16 when they start with byte FF or FE
// (big-endian for FE FF, little-endian otherwise, the byte-order mark kept
// as the first character), otherwise the locale's 8-bit encoding.
QString DecodeText(const QByteArray& bytes);

// The file's bytes, or its first maxBytes bytes when maxBytes >= 0. Throws
// Failure with the platform's reason when it cannot be read.
QByteArray ReadFileBytes(const QString& path, qint64 maxBytes = -1);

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
// - otherwise its bytes decoded by DecodeText.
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
