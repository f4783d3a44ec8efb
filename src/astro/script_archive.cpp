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
    m_lastError.clear();
    return extract(memberName);
}

std::optional<QByteArray> TZipScriptArchive::extract(const QString &memberName)
{
    auto fail = [this](const QString &reason) {
        m_lastError = reason;
        return std::nullopt;
    };
    int error = 0;
    // Opened read-only and discarded: nothing is ever written back.
    std::unique_ptr<zip_t, ZipDiscard> zip(zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &error));
    if (!zip)
        // A copy cut short has lost its central directory, which is at the end.
        return fail(error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS || error == ZIP_ER_EOF ? kArchiveNotZip
                                                                                            : kArchiveUnreadable);
    const QByteArray password = EncodeCp1252(m_password);
    if (zip_set_default_password(zip.get(), password.isEmpty() ? nullptr : password.constData()) != 0)
        return fail(kArchiveUnreadable);

    const zip_int64_t index = zip_name_locate(zip.get(), memberName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return fail(kArchiveMemberMissing);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
        return fail(kArchiveMemberDamaged);
    // The declared size is checked first; the bytes actually inflated are
    // counted too, since a damaged directory can declare less than the member
    // holds.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(kMaxScriptMemberSize))
        return fail(kArchiveMemberTooLarge);

    std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(zip.get()));
        return fail(code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD ? kArchiveWrongPassword
                                                                           : kArchiveMemberDamaged);
    }
    QByteArray data;
    if (st.valid & ZIP_STAT_SIZE)
        data.reserve(static_cast<qsizetype>(st.size));
    char buffer[16384];
    for (;;) {
        // Reading to the end is what checks the CRC: a wrong password that
        // passed the one-byte check of the encryption header fails here.
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return fail(kArchiveMemberDamaged);
        if (n == 0)
            break;
        if (data.size() + n > kMaxScriptMemberSize)
            return fail(kArchiveMemberTooLarge);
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
    m_lastError.clear();
    const auto it = m_members.find(memberName);
    if (!m_exists || it == m_members.end()) {
        m_lastError = m_exists ? kArchiveMemberMissing : kArchiveUnreadable;
        return std::nullopt;
    }
    return it->second;
}

} // namespace agenda
