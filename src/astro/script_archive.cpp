#include "astro/script_archive.h"

#include "core/codec.h"
#include "core/file_utils.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace agenda {

namespace {

struct ZipDiscard {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileClose {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

} // namespace

TZipScriptArchive::TZipScriptArchive(QString path, QString password)
    : m_path(std::move(path)), m_password(std::move(password))
{
}

bool TZipScriptArchive::Exists() const
{
    return QFileInfo(m_path).isFile();
}

std::optional<QByteArray> TZipScriptArchive::Extract(const QString &memberName)
{
    int error = 0;
    // Opened read-only and discarded: nothing is ever written back.
    std::unique_ptr<zip_t, ZipDiscard> zip(zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return std::nullopt;
    const QByteArray password = EncodeCp1252(m_password);
    if (zip_set_default_password(zip.get(), password.isEmpty() ? nullptr : password.constData()) != 0)
        return std::nullopt;

    const zip_int64_t index = zip_name_locate(zip.get(), memberName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
        return std::nullopt;
    // The declared size is checked first; the bytes actually inflated are
    // counted too, since a damaged directory can declare less than the member
    // holds.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(kMaxScriptMemberSize))
        return std::nullopt;

    std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file)
        return std::nullopt;
    QByteArray data;
    if (st.valid & ZIP_STAT_SIZE)
        data.reserve(static_cast<qsizetype>(st.size));
    char buffer[16384];
    for (;;) {
        // Reading to the end is what checks the CRC: a wrong password that
        // passed the one-byte check of the encryption header fails here.
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        if (data.size() + n > kMaxScriptMemberSize)
            return std::nullopt;
        data.append(buffer, static_cast<qsizetype>(n));
    }
    return data;
}

QString DefaultArchivePath()
{
    return ProgramDir() + QStringLiteral("ASTRO.ZIP");
}

TMemoryScriptArchive::TMemoryScriptArchive(bool exists, QString path) : m_exists(exists), m_path(std::move(path))
{
}

std::optional<QByteArray> TMemoryScriptArchive::Extract(const QString &memberName)
{
    m_requested.append(memberName);
    const auto it = m_members.find(memberName);
    if (!m_exists || it == m_members.end())
        return std::nullopt;
    return it->second;
}

} // namespace agenda
