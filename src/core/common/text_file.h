#pragma once

// Reading and writing the program's 8-bit text files (agenda, settings, saints,
// ephemerides, quotations). Lines are split on LF, CR LF or a lone CR; a Ctrl-Z
// byte ends the file; written lines end with CR LF.
//
// Every one of these files comes from outside the program, so the reading is
// guarded in this one place: only a regular file (a symbolic link to one is
// followed) is read, and only up to kMaxTextFileSize. A FIFO would block the
// reader until someone writes into it, a device such as /dev/zero never ends.

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace agenda {

// Far above any agenda, settings or day file a person writes.
inline constexpr qint64 kMaxTextFileSize = qint64(64) * 1024 * 1024;

enum class TReadStatus {
    Ok,
    Missing,    // no such file (a dangling link included)
    Unreadable, // it is there but cannot be opened
    ReadError,  // a read failed part way: the bytes read so far are kept
    NotRegular, // a FIFO, a device, a folder: refused without being read
    TooLarge,   // above kMaxTextFileSize: refused
};

struct TFileBytes {
    TReadStatus status = TReadStatus::Missing;
    QByteArray bytes;
    // Why the file could not be read (the system's text, or for a refused file
    // a short French reason); empty for Ok and Missing.
    QString error;
};
TFileBytes ReadFileBytes(const QString &path);

// While it lives, reading files (ReadFileBytes, TFilePieces) fails as on a bad
// disk once bytes bytes were read in all: what a reader does with a file it
// got only in part can be tried.
class TFailingReads {
public:
    explicit TFailingReads(qint64 bytes);
    ~TFailingReads();
    TFailingReads(const TFailingReads &) = delete;
    TFailingReads &operator=(const TFailingReads &) = delete;
};

// The same reading in pieces, for a reader that needs only one part of a large
// file at a time: Next() gives the bytes in order, an empty view at the end.
// The status and error then are those ReadFileBytes would give; a file that
// grew past kMaxTextFileSize while being read ends as TooLarge after some pieces
// were given, and whatever was taken from them must be dropped.
class TFilePieces {
public:
    explicit TFilePieces(const QString &path, qsizetype pieceSize = qsizetype(1) << 18);
    ~TFilePieces();
    TFilePieces(const TFilePieces &) = delete;
    TFilePieces &operator=(const TFilePieces &) = delete;

    TReadStatus Status() const { return m_status; }
    const QString &Error() const { return m_error; }
    // The size the file had when it was opened.
    qint64 Size() const { return m_size; }
    QByteArrayView Next();

private:
    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_read = 0;
    TReadStatus m_status = TReadStatus::Missing;
    QString m_error;
    QByteArray m_buffer;
};

// What a file held when it was read, in a few bytes (a digest; nothing for a
// file that did not exist), so that a save can tell whether another program
// changed the file since.
using TFileStamp = std::optional<QByteArray>;
TFileStamp StampOf(QByteArrayView bytes);
// The stamp of a read: a file that could not be read whole has one unlike any
// file's.
TFileStamp StampOf(const TFileBytes &file);
// The stamp of what the file holds now.
TFileStamp StampOfFile(const QString &path);

bool IsRefused(TReadStatus status);
// The message that names a refused file ("Le fichier ... n'est pas un fichier
// ordinaire : il est ignoré."); empty when the status is not a refusal.
QString RefusedFileText(const QString &path, TReadStatus status);
// The message that names a file a list of lines goes on without: a refused
// one's, or with the reason read.error "Le fichier ... ne peut pas être lu
// (...) : il est ignoré." for one that cannot be opened, "Le fichier ... n'a pas
// pu être lu jusqu'au bout (...) : la suite est ignorée." for one whose reading
// failed part way; empty for a file read whole or missing.
QString NotReadFileText(const QString &path, TReadStatus status, const QString &error);
// Whether the status is a failure to read what is there (not a refusal).
bool IsReadFailure(TReadStatus status);

// The lines up to the first Ctrl-Z, and the bytes from that Ctrl-Z on. The
// tail means nothing to the program, but it is somebody's text: a file that is
// rewritten gets it back unchanged after its lines.
struct TTextLines {
    QStringList lines;
    QByteArray tail;
};
TTextLines SplitTextFile(QByteArrayView bytes);
QStringList SplitTextLines(QByteArrayView bytes);

// SplitTextFile for a file read in pieces (TFilePieces): the same lines, each
// given, still in its bytes, as soon as it ends; nothing after the first Ctrl-Z.
class TTextLineSplitter {
public:
    using TTake = std::function<void(QByteArrayView line)>;
    void Add(QByteArrayView piece, const TTake &take);
    // The end of the file: gives its last line when no line end closed it.
    void Finish(const TTake &take);

private:
    QByteArray m_partial; // the start of a line that the next piece ends
    bool m_afterCr = false;
    bool m_ended = false; // a Ctrl-Z was read
};

struct TTextFile {
    TReadStatus status = TReadStatus::Missing;
    QString error;
    QStringList lines; // also the lines read before a ReadError
    QByteArray tail;
};
TTextFile ReadTextFile(const QString &path);

// The file's lines, or nothing when it does not exist, cannot be opened or is
// refused. A read error part way keeps the lines read so far.
std::optional<QStringList> ReadTextLines(const QString &path);

// Writes all of bytes into a file being saved and flushes them, so that a
// write the file system cuts short (disk full, file size limit) shows here,
// before the caller commits the file. False, with the error text, when not
// every byte went to the disk.
bool WriteWhole(QFileDevice &file, QByteArrayView bytes, QString *error);

// Writes the lines in Windows-1252 with CR LF, then tail as it is, through a
// temporary file that replaces the old one only once complete, so a failure
// leaves the previous file as it was. On failure returns false and the system's
// error text in error.
bool WriteTextLines(const QString &path, const QStringList &lines, QString *error = nullptr, QByteArrayView tail = {});
bool WriteTextBytes(const QString &path, QByteArrayView bytes, QString *error = nullptr);
// The bytes WriteTextLines writes.
QByteArray TextBytes(const QStringList &lines, QByteArrayView tail = {});

} // namespace agenda
