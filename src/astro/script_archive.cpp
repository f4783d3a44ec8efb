#include "astro/script_archive.h"

#include "core/common/file_utils.h"

#include <QFileInfo>

namespace agenda {

QString TScriptArchive::AbsenceReason() const
{
    return Exists() ? QString() : kArchiveMissing;
}

QString ArchiveFileAbsence(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return QString();
    if (!info.exists())
        return kArchiveMissing;
    return info.isDir() ? kArchiveIsFolder : kArchiveNotRegular;
}

QString DefaultArchivePath()
{
    return ProgramDir() + QStringLiteral("ASTRO.ZIP");
}

TMemoryScriptArchive::TMemoryScriptArchive(bool exists, QString path) : m_exists(exists), m_path(std::move(path))
{}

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
