#include "settings/registry_store.h"

#include <QDir>
#include <QFileInfo>

namespace agenda {

QString TRegistryStore::PathFor(TRootKey root, const QString &programDir)
{
    if (root == TRootKey::LocalMachine)
        return programDir + QStringLiteral("ini/registry.ini");
    return UserConfigFolder() + QStringLiteral("registry.ini");
}

bool TRegistryStore::Exists() const
{
    return QFileInfo(m_path).isFile();
}

bool TRegistryStore::Open(bool create, QString *error)
{
    m_doc.Clear();
    m_read.reset();
    if (!QFileInfo::exists(m_path)) {
        if (!create)
            return true;
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("%1 : dossier impossible à créer").arg(folder);
            return false;
        }
        DeleteAll();
        if (!Save(error))
            return false;
        m_read = m_doc.Bytes();
        return true;
    }
    const auto doc = TIniDocument::Load(m_path, error, &m_read);
    if (!doc)
        return false;
    m_doc = *doc;
    return true;
}

void TRegistryStore::DeleteAll()
{
    m_doc.Clear();
    // An empty key still shows as a section, so that a person opening the file
    // sees what it is.
    m_doc.AddSection(kKey);
}

bool TRegistryStore::Save(QString *error) const
{
    return m_doc.Save(m_path, error);
}

} // namespace agenda
