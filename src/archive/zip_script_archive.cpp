#include "archive/zip_script_archive.h"

#include "core/common/codec.h"

#include <QFile>

#include <zip.h>

#include <map>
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

// One opening of the file: the archive with its password set, or why it could
// not be opened; while reading, also what each member asked for gave.
struct TZipScriptArchive::TOpened {
    struct TMember {
        std::optional<QByteArray> bytes;
        QString reason;
    };
    // Opened read-only and discarded: nothing is ever written back.
    std::unique_ptr<zip_t, ZipDiscard> zip;
    QString failure;
    std::map<QString, TMember> members;
};

TZipScriptArchive::TZipScriptArchive(QString path, QString password)
    : m_path(std::move(path)),
      m_password(std::move(password))
{}

TZipScriptArchive::~TZipScriptArchive() = default;

bool TZipScriptArchive::Exists() const
{
    return ArchiveFileAbsence(m_path).isEmpty();
}

QString TZipScriptArchive::AbsenceReason() const
{
    return ArchiveFileAbsence(m_path);
}

void TZipScriptArchive::BeginReading()
{
    ++m_readingDepth;
}

void TZipScriptArchive::EndReading()
{
    if (m_readingDepth > 0 && --m_readingDepth == 0)
        m_reading.reset();
}

std::unique_ptr<TZipScriptArchive::TOpened> TZipScriptArchive::open()
{
    auto opened = std::make_unique<TOpened>();
    ++m_openCount;
    int error = 0;
    opened->zip.reset(zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &error));
    if (!opened->zip) {
        // A copy cut short has lost its central directory, which is at the end.
        opened->failure = error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS || error == ZIP_ER_EOF ? kArchiveNotZip
                                                                                                 : kArchiveUnreadable;
        return opened;
    }
    const QByteArray password = EncodeCp1252(m_password);
    if (zip_set_default_password(opened->zip.get(), password.isEmpty() ? nullptr : password.constData()) != 0) {
        opened->zip.reset();
        opened->failure = kArchiveUnreadable;
    }
    return opened;
}

std::optional<QByteArray> TZipScriptArchive::Extract(const QString &memberName)
{
    m_lastError.clear();
    if (m_readingDepth == 0)
        return extract(*open(), memberName);
    // Opened on the first member asked for, so that a report on a missing
    // archive does not try to open it at all.
    if (!m_reading)
        m_reading = open();
    const auto known = m_reading->members.find(memberName);
    if (known != m_reading->members.end()) {
        m_lastError = known->second.reason;
        return known->second.bytes;
    }
    std::optional<QByteArray> bytes = extract(*m_reading, memberName);
    m_reading->members.emplace(memberName, TOpened::TMember{bytes, m_lastError});
    return bytes;
}

std::optional<QByteArray> TZipScriptArchive::extract(TOpened &opened, const QString &memberName)
{
    auto fail = [this](const QString &reason) {
        m_lastError = reason;
        return std::nullopt;
    };
    if (!opened.zip)
        return fail(opened.failure);
    zip_t *zip = opened.zip.get();

    const zip_int64_t index = zip_name_locate(zip, memberName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return fail(kArchiveMemberMissing);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        return fail(kArchiveMemberDamaged);
    // The declared size is checked first; the bytes actually inflated are
    // counted too, since a damaged directory can declare less than the member
    // holds.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(kMaxScriptMemberSize))
        return fail(kArchiveMemberTooLarge);
    // A member marked with an encryption the library cannot undo (a damaged
    // flag is enough) is refused here: asked to open it, the library fails
    // too, but loses memory on the way each time.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE
        && !zip_encryption_method_supported(st.encryption_method, 0))
        return fail(kArchiveMemberDamaged);

    // The archive's error is read below: an earlier member's must not be taken
    // for this one's.
    zip_error_clear(zip);
    std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(zip));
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

} // namespace agenda
