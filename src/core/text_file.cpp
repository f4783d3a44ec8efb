#include "core/text_file.h"

#include "core/codec.h"
#include "core/file_utils.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace agenda {

QStringList SplitTextLines(QByteArrayView bytes)
{
    QStringList lines;
    const qsizetype eof = bytes.indexOf('\x1A');
    const qsizetype n = eof < 0 ? bytes.size() : eof;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.append(DecodeCp1252(bytes.sliced(start, i - start)));
            i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(DecodeCp1252(bytes.sliced(start, n - start)));
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SplitTextLines(f.readAll());
}

bool WriteTextBytes(const QString &path, QByteArrayView bytes, QString *error)
{
    QSaveFile f(path);
    // Unbuffered: a write cut short (disk full, file size limit) then shows as a
    // short count here, whereas Qt's buffered flush would commit the truncated
    // file as a success.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    errno = 0;
    const qint64 written = f.write(bytes.data(), bytes.size());
    const int writeErrno = errno;
    if (written != bytes.size()) {
        if (error)
            *error = f.error() != QFileDevice::NoError ? f.errorString() : SystemErrorText(writeErrno ? writeErrno : EIO);
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool WriteTextLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    bytes.reserve(size);
    for (const QString &l : lines) {
        bytes += EncodeCp1252(l);
        bytes += "\r\n";
    }
    return WriteTextBytes(path, bytes, error);
}

} // namespace agenda
