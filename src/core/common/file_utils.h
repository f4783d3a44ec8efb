#pragma once

// Where the program lives, safe copies, deletion by mask, folder helpers.

#include <QFileDevice>
#include <QString>

namespace agenda {

// The folder of the running executable with a trailing "/". Tests and
// agenda-cli's --program-dir set it explicitly.
QString ProgramDir();
void SetProgramDir(const QString &folder);

// The folder with "/" appended, unless it is empty or already ends with ":" or
// "/".
QString AddBackslash(const QString &folder);
// The file name without its folder and without the part from its last "." on.
// Both "/" and "\" separate folders, so paths written on Windows read too.
QString FileBaseName(const QString &path);
bool DirectoryExists(const QString &folder);
bool ForceDirectories(const QString &folder);

enum TFileAttr { AttrReadOnly = 1, AttrHidden = 2, AttrDirectory = 16 };
bool FileHasAttr(const QString &path, int attributes);

struct TCopyResult {
    bool ok = false;
    QString message; // the "X95 - ..." text on failure
};

// Copies source onto target (a folder target receives the source's file name) in
// blocks of 20480 bytes. Opening the source first asks that nobody write to it
// meanwhile (a shared lock); when that fails it tries again up to three times,
// retryPauseMs apart, without asking.
TCopyResult CopyFile(const QString &source, const QString &target, bool createFolder, bool deleteLocked, bool keepDate,
                     int retryPauseMs = 1000);

// Deletes the files matching mask ("folder/*.bak") in its folder, and in every
// subfolder when recursive; hidden and read-only files included. Returns how many
// were deleted.
int DeleteFiles(const QString &mask, bool recursive);

// The French text of an error of the C library (an errno value), whatever the
// language of the session: the C library gives English under the C locale,
// and Qt's file classes give English texts for the commonest errors.
QString SystemErrorText(int errnum);

// Why an operation on file failed, in French: errnum is errno as the failing
// call left it (the caller clears errno before the call), and when the call
// left none, the kind of failure the device reports stands for it.
QString FileErrorText(const QFileDevice &file, int errnum);

// How many bytes of a write of size bytes the disk still takes. Every save
// writes through it (WriteWhole, CopyFile), so that a test can make the disk
// run full at any byte of a save; without TLimitedDiskSpace, all of them.
qint64 DiskSpaceFor(qint64 size);

// Whether the saves may give a file a second name (a hard link) to keep its
// previous version; false while a TLimitedDiskSpace says the file system has none.
bool HardLinksAllowed();

// While it lives, the saves may write bytes more bytes in all, then every write
// fails as on a full disk. hardLinks false stands for a file system without
// them (the previous version is then copied, which takes room).
class TLimitedDiskSpace {
public:
    explicit TLimitedDiskSpace(qint64 bytes, bool hardLinks = true);
    ~TLimitedDiskSpace();
    TLimitedDiskSpace(const TLimitedDiskSpace &) = delete;
    TLimitedDiskSpace &operator=(const TLimitedDiskSpace &) = delete;
    // The bytes the saves wrote meanwhile.
    qint64 Written() const;
};

} // namespace agenda
