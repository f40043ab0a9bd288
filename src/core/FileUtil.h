// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

class QUrl;

namespace orv {

// File names are bytes. A path reaches the program as bytes and leaves it as
// the same bytes: valid UTF-8 is decoded as such, and each byte that is not
// part of valid UTF-8 (a Latin-1 name from an old archive) is kept as the
// lone surrogate U+DC80..U+DCFF, which PathToBytes turns back into the byte.
// Every routine here that touches the file system takes paths this way.
QString PathFromBytes(const QByteArray& bytes);
QByteArray PathToBytes(const QString& path);
// The file a file: URL names, its percent-escaped bytes taken as bytes (a
// drop or a link names a Latin-1 file as "caf%E9.pdf"); "" for other URLs.
QString PathFromUrl(const QUrl& url);

// The file name part of a path (after the last "/").
QString FileNameOf(const QString& path);
// An absolute path: a relative one is taken from the working folder.
QString AbsolutePath(const QString& path);

// What stands at a path, following links.
enum class FileKind { Missing, Regular, Folder, Other };
FileKind KindOf(const QString& path);
// Why a document cannot be opened for reading, or "" when it can: a missing
// file, a folder, a pipe or a device (never opened, so a pipe cannot block
// the program), no permission, a name holding a NUL.
QString UnreadableReason(const QString& path);
// True when the descriptor is the writing end of a pipe or socket whose
// reader has gone: whatever is written there is lost.
bool ReaderGone(int fd);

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

// Opens the file on `file` by its bytes: for reading, or for writing into
// an emptied file (a new one gets the permissions a new file of the user's
// gets). Other mode flags, such as Unbuffered, go to QFile; the descriptor
// is closed with the file. False with the platform's reason when it cannot.
bool OpenFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* reason);

// The most bytes of text a document is read with: a larger one (a 2 GB
// file of mostly nothing) would take twice as much memory or more, and far
// more speech than anyone listens to. TextTooLarge() says so in words.
inline constexpr qint64 kLargestTextBytes = 128 * 1024 * 1024;
QString TextTooLarge();

// The text of a text file:
// - "" when there is no such file or folder;
// - the words "empty file" for a file of 0 bytes;
// - otherwise its bytes decoded by DecodeText.
// Throws Failure when an existing file cannot be read, or holds more than
// kLargestTextBytes.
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
// True for a regular file (or a link to one) whose name does not start with
// ".": a document as the user sees one in a folder.
bool IsNormalFile(const QString& path);

// The folder joined with the file name by exactly one "/".
QString JoinPath(const QString& folder, const QString& fileName);

// The folder with exactly one trailing "/".
QString WithTrailingSeparator(const QString& folder);

// The temporary folder: $TEMP, else $TMPDIR, else /tmp.
QString TemporaryFolder();

// The system's words for an errno value.
QString ErrnoText(int error);

// A new folder of the program's own, only the user may enter, removed with
// everything in it when the object goes. Its name says whose it is (the
// machine, its boot, the process and when that started), so that a run
// killed outright (SIGKILL, a lost machine) leaves nothing that a later run
// cannot tell from a live run's: see RemoveDeadScratchFolders.
class ScratchFolder {
public:
    // Makes the folder in `parent`; the "XXXXXX" that ends nameTemplate
    // becomes the owner's mark and six characters no other folder there has.
    ScratchFolder(const QString& parent, const QString& nameTemplate);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    // Why the folder could not be made.
    QString errorString() const { return error_; }
    QString path() const { return path_; }
    QString filePath(const QString& fileName) const { return JoinPath(path_, fileName); }
    // Removes the folder and what is in it; true when it is gone.
    bool remove();

private:
    QString path_;
    QString error_;
    bool removed_ = false;
};

// Removes the scratch folders in parent whose names start with prefix and
// whose owner is provably dead: this user's folders, made on this machine
// (its host name and machine id) by a process that is gone (no such process,
// or one that started at another time) or in an earlier boot. A folder of
// another machine, of another process namespace, of a live run, or one not
// made as a scratch folder is left alone. Returns how many went.
int RemoveDeadScratchFolders(const QString& parent, const QString& prefix);

}  // namespace orv
