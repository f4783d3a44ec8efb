#pragma once

// Reading zip archives in the tests the way the report reads ASTRO.ZIP: open,
// extract one member with a password into memory.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

#include <memory>
#include <optional>

namespace agenda::test {

struct ZipDiscard {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

inline ZipHandle OpenZip(const QString &path)
{
    int error = 0;
    return ZipHandle(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
}

// The member's bytes, or nothing when it is missing or cannot be decrypted,
// inflated or checked against its CRC.
inline std::optional<QByteArray> ReadZipMember(zip_t *z, const QString &name, const char *password)
{
    zip_file_t *f = zip_fopen_encrypted(z, name.toLatin1().constData(), 0, password);
    if (!f)
        return std::nullopt;
    QByteArray data;
    char buffer[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
        data.append(buffer, qsizetype(n));
    zip_fclose(f);
    if (n < 0)
        return std::nullopt;
    return data;
}

} // namespace agenda::test
