#include "core/common/text_file.h"

#include "core/common/codec.h"
#include "core/common/file_utils.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agenda {

namespace {

QString notRegularReason()
{
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

QString tooLargeReason()
{
    return QStringLiteral("il dépasse %1 Mo").arg(kMaxTextFileSize / (1024 * 1024));
}

// Negative: reads are not made to fail.
std::atomic<qint64> g_readsLeft{-1};

// Reads up to size bytes, as many as TFailingReads still lets through.
ssize_t readSome(int fd, char *data, size_t size)
{
    qint64 left = g_readsLeft.load();
    if (left < 0)
        return ::read(fd, data, size);
    qint64 taken = 0;
    do
        taken = std::min<qint64>(left, static_cast<qint64>(size));
    while (!g_readsLeft.compare_exchange_weak(left, left - taken));
    if (taken == 0) {
        errno = EIO;
        return -1;
    }
    return ::read(fd, data, static_cast<size_t>(taken));
}

TFileBytes failed(TReadStatus status, QString error)
{
    TFileBytes r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

TFileBytes statFailure(int err)
{
    if (err == ENOENT || err == ENOTDIR)
        return failed(TReadStatus::Missing, QString());
    return failed(TReadStatus::Unreadable, SystemErrorText(err));
}

// Why a file of this kind and size is not read, if it is not.
std::optional<TFileBytes> refusal(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return failed(TReadStatus::NotRegular, notRegularReason());
    if (st.st_size > kMaxTextFileSize)
        return failed(TReadStatus::TooLarge, tooLargeReason());
    return std::nullopt;
}

// Opens the file for reading once it is known to be a regular file within the
// limit; fd and st describe what was opened. Gives why not otherwise.
std::optional<TFileBytes> openGuarded(const QString &path, int &fd, struct stat &st)
{
    const QByteArray name = QFile::encodeName(path);
    // The kind is asked before opening: opening a device can have effects of
    // its own, and opening a FIFO for reading waits for a writer.
    if (::stat(name.constData(), &st) != 0)
        return statFailure(errno);
    if (auto refused = refusal(st))
        return refused;
    // Non-blocking all the same, and the kind asked again of what was opened:
    // the name may have been given to a FIFO in between.
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? failed(TReadStatus::Missing, QString())
                               : failed(TReadStatus::Unreadable, SystemErrorText(errno));
    std::optional<TFileBytes> failure;
    if (::fstat(fd, &st) != 0)
        failure = failed(TReadStatus::Unreadable, SystemErrorText(errno));
    else
        failure = refusal(st);
    if (failure) {
        ::close(fd);
        fd = -1;
    }
    return failure;
}

} // namespace

TFailingReads::TFailingReads(qint64 bytes)
{
    g_readsLeft = std::max<qint64>(bytes, 0);
}

TFailingReads::~TFailingReads()
{
    g_readsLeft = -1;
}

TFileBytes ReadFileBytes(const QString &path)
{
    int fd = -1;
    struct stat st {};
    if (auto failure = openGuarded(path, fd, st))
        return *failure;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    TFileBytes r;
    r.status = TReadStatus::Ok;
    // One byte more than the limit tells a file that grew past it meanwhile.
    const qint64 limit = kMaxTextFileSize + 1;
    r.bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size + 1, limit)));
    qsizetype got = 0;
    for (;;) {
        if (got == r.bytes.size()) {
            if (got >= limit)
                break;
            r.bytes.resize(static_cast<qsizetype>(std::min<qint64>(qint64(got) * 2 + 4096, limit)));
        }
        const ssize_t n = readSome(fd, r.bytes.data() + got, static_cast<size_t>(r.bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.status = TReadStatus::ReadError;
            r.error = SystemErrorText(errno);
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    r.bytes.truncate(got);
    if (got > kMaxTextFileSize)
        return failed(TReadStatus::TooLarge, tooLargeReason());
    return r;
}

TFilePieces::TFilePieces(const QString &path, qsizetype pieceSize)
{
    struct stat st {};
    if (auto failure = openGuarded(path, m_fd, st)) {
        m_status = failure->status;
        m_error = std::move(failure->error);
        return;
    }
    m_status = TReadStatus::Ok;
    m_size = st.st_size;
    m_buffer.resize(std::max<qsizetype>(pieceSize, 1));
}

TFilePieces::~TFilePieces()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArrayView TFilePieces::Next()
{
    while (m_fd >= 0) {
        const ssize_t n = readSome(m_fd, m_buffer.data(), static_cast<size_t>(m_buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_status = TReadStatus::ReadError;
            m_error = SystemErrorText(errno);
        } else if (n > 0) {
            m_read += n;
            if (m_read <= kMaxTextFileSize)
                return QByteArrayView(m_buffer.constData(), n);
            m_status = TReadStatus::TooLarge;
            m_error = tooLargeReason();
        }
        ::close(m_fd);
        m_fd = -1;
    }
    m_buffer = QByteArray();
    return {};
}

TFileStamp StampOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

TFileStamp StampOf(const TFileBytes &file)
{
    switch (file.status) {
    case TReadStatus::Missing:
        return std::nullopt;
    case TReadStatus::Ok:
        return StampOf(file.bytes);
    default:
        return QByteArray(); // no digest is empty
    }
}

TFileStamp StampOfFile(const QString &path)
{
    return StampOf(ReadFileBytes(path));
}

bool IsRefused(TReadStatus status)
{
    return status == TReadStatus::NotRegular || status == TReadStatus::TooLarge;
}

QString RefusedFileText(const QString &path, TReadStatus status)
{
    switch (status) {
    case TReadStatus::NotRegular:
        return QStringLiteral("Le fichier ") + path
               + QStringLiteral(" n'est pas un fichier ordinaire : il est ignoré.");
    case TReadStatus::TooLarge:
        return QStringLiteral("Le fichier ") + path
               + QStringLiteral(" est trop volumineux (plus de %1 Mo) : il est ignoré.")
                     .arg(kMaxTextFileSize / (1024 * 1024));
    default:
        return QString();
    }
}

QString NotReadFileText(const QString &path, TReadStatus status, const QString &error)
{
    switch (status) {
    case TReadStatus::Unreadable:
        return QStringLiteral("Le fichier ") + path + QStringLiteral(" ne peut pas être lu (") + error
               + QStringLiteral(") : il est ignoré.");
    case TReadStatus::ReadError:
        return QStringLiteral("Le fichier ") + path + QStringLiteral(" n'a pas pu être lu jusqu'au bout (") + error
               + QStringLiteral(") : la suite est ignorée.");
    default:
        return RefusedFileText(path, status);
    }
}

bool IsReadFailure(TReadStatus status)
{
    return status == TReadStatus::Unreadable || status == TReadStatus::ReadError;
}

TTextLines SplitTextFile(QByteArrayView bytes)
{
    TTextLines r;
    const qsizetype eof = bytes.indexOf('\x1A');
    const qsizetype n = eof < 0 ? bytes.size() : eof;
    if (eof >= 0)
        r.tail = bytes.sliced(eof).toByteArray();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            r.lines.append(DecodeCp1252(bytes.sliced(start, i - start)));
            i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        r.lines.append(DecodeCp1252(bytes.sliced(start, n - start)));
    return r;
}

void TTextLineSplitter::Add(QByteArrayView piece, const TTake &take)
{
    if (m_ended)
        return;
    const qsizetype eof = piece.indexOf('\x1A');
    if (eof >= 0) {
        piece = piece.first(eof);
        m_ended = true;
    }
    qsizetype pos = 0;
    if (m_afterCr && !piece.isEmpty()) {
        m_afterCr = false;
        if (piece.front() == '\n')
            pos = 1;
    }
    const qsizetype n = piece.size();
    qsizetype i = pos;
    while (i < n) {
        const char c = piece[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        if (m_partial.isEmpty()) {
            take(piece.sliced(pos, i - pos));
        } else {
            m_partial += piece.sliced(pos, i - pos);
            take(m_partial);
            m_partial.clear();
        }
        if (c == '\r' && i + 1 == n)
            m_afterCr = true; // the next piece may begin with its LF
        i += (c == '\r' && i + 1 < n && piece[i + 1] == '\n') ? 2 : 1;
        pos = i;
    }
    m_partial += piece.sliced(pos);
}

void TTextLineSplitter::Finish(const TTake &take)
{
    if (!m_partial.isEmpty())
        take(m_partial);
    m_partial.clear();
    m_afterCr = false;
}

QStringList SplitTextLines(QByteArrayView bytes)
{
    return SplitTextFile(bytes).lines;
}

TTextFile ReadTextFile(const QString &path)
{
    TFileBytes read = ReadFileBytes(path);
    TTextFile r;
    r.status = read.status;
    r.error = std::move(read.error);
    if (read.status == TReadStatus::Ok || read.status == TReadStatus::ReadError) {
        TTextLines split = SplitTextFile(read.bytes);
        r.lines = std::move(split.lines);
        r.tail = std::move(split.tail);
    }
    return r;
}

std::optional<QStringList> ReadTextLines(const QString &path)
{
    TTextFile f = ReadTextFile(path);
    if (f.status != TReadStatus::Ok && f.status != TReadStatus::ReadError)
        return std::nullopt;
    return std::move(f.lines);
}

bool WriteWhole(QFileDevice &file, QByteArrayView bytes, QString *error)
{
    const qint64 room = DiskSpaceFor(bytes.size());
    // The explicit flush matters: a write that the file system cuts short
    // shows only there, and QSaveFile::commit() would still rename the
    // truncated file over the old one.
    errno = 0;
    if (file.write(bytes.data(), room) != room || !file.flush()) {
        if (error)
            *error = FileErrorText(file, errno);
        return false;
    }
    if (room < bytes.size()) {
        if (error)
            *error = SystemErrorText(ENOSPC);
        return false;
    }
    return true;
}

bool WriteTextBytes(const QString &path, QByteArrayView bytes, QString *error)
{
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = FileErrorText(f, errno);
        return false;
    }
    if (!WriteWhole(f, bytes, error)) {
        f.cancelWriting();
        return false;
    }
    errno = 0;
    if (!f.commit()) {
        if (error)
            *error = FileErrorText(f, errno);
        return false;
    }
    return true;
}

QByteArray TextBytes(const QStringList &lines, QByteArrayView tail)
{
    QByteArray bytes;
    qsizetype size = tail.size();
    for (const QString &l : lines)
        size += l.size() + 2;
    bytes.reserve(size);
    for (const QString &l : lines) {
        bytes += EncodeCp1252(l);
        bytes += "\r\n";
    }
    bytes += tail;
    return bytes;
}

bool WriteTextLines(const QString &path, const QStringList &lines, QString *error, QByteArrayView tail)
{
    return WriteTextBytes(path, TextBytes(lines, tail), error);
}

} // namespace agenda
