#pragma once

// The program's small key-value store, standing in for the registry key
// "\SOFTWARE\Velquor\Agenda": an INI file whose sections are the key ([Agenda])
// and its subkeys ([REvents]). It keeps the date of the last agenda check and
// the version that last ran, and is where settings of older versions (values of
// the key and the "REvents" subkey) are found for the first-run import.
//
// Per user it lives in $XDG_CONFIG_HOME/Velquor/Agenda/ (~/.config when the
// variable is unset), per machine in the program folder's ini/ folder.

#include "core/common/startup.h"
#include "settings/ini_document.h"

#include <QString>

#include <optional>

namespace agenda {

class TRegistryStore {
public:
    // The key's own values and its one subkey.
    static inline const QString kKey = QStringLiteral("Agenda");
    static inline const QString kREvents = QStringLiteral("REvents");

    // The store file for the user's or the machine's settings.
    static QString PathFor(TRootKey root, const QString &programDir);

    explicit TRegistryStore(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }
    bool Exists() const;

    // Reads the store. A missing store is created empty (folder included) when
    // create is set, and otherwise reads as empty. False, with the system's
    // error text, when it cannot be read or created.
    bool Open(bool create, QString *error = nullptr);
    // The file's bytes as Open read or created them (nothing: no file).
    const std::optional<QByteArray> &ReadBytes() const { return m_read; }

    bool HasValue(const QString &subkey, const QString &name) const { return m_doc.HasKey(subkey, name); }
    std::optional<QString> Value(const QString &subkey, const QString &name) const { return m_doc.Value(subkey, name); }
    void SetValue(const QString &subkey, const QString &name, const QString &value)
    {
        m_doc.SetValue(subkey, name, value);
    }
    // Deletes the key with all its values and subkeys, leaving it empty.
    void DeleteAll();

    // Writes the store back (through a temporary file).
    bool Save(QString *error = nullptr) const;

private:
    QString m_path;
    TIniDocument m_doc;
    std::optional<QByteArray> m_read;
};

} // namespace agenda
