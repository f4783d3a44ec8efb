#include "core/text_file.h"

#include "core/codec.h"

#include <QFile>
#include <QSaveFile>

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
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The explicit flush matters: a write that the file system cuts short (disk
    // full, file size limit) shows only there, and commit() would still rename
    // the truncated file over the old one.
    if (f.write(bytes.data(), bytes.size()) != bytes.size() || !f.flush()) {
        if (error)
            *error = f.errorString();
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
