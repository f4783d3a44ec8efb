#pragma once

// Where the report takes its scripts from: the password-protected ASTRO.ZIP of
// the program folder (read by archive/zip_script_archive.h, which the window
// loads as a plugin), or, for tests and tools, scripts held in memory.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace agenda {

// The largest member read into memory. The delivered scripts are a few
// kilobytes; the bound keeps a damaged or hostile archive from exhausting memory.
inline constexpr qint64 kMaxScriptMemberSize = 1024 * 1024;

class TScriptArchive {
public:
    virtual ~TScriptArchive() = default;
    // Whether the archive is there at all (without it the report has no
    // interpretation).
    virtual bool Exists() const = 0;
    // Why it is not, as a French clause ("le fichier n'existe pas"); empty
    // when it is.
    virtual QString AbsenceReason() const;
    // The archive's file name as the report names it when it is missing.
    virtual QString Path() const = 0;
    // The bytes of one member ("DATA0012.TXT"), or nothing when it cannot be
    // had: missing, wrong password, damaged, larger than kMaxScriptMemberSize.
    virtual std::optional<QByteArray> Extract(const QString &memberName) = 0;
    // Why the last Extract gave nothing, as a French clause ("le mot de passe
    // est incorrect"); empty when it gave the member or the archive cannot tell.
    virtual QString LastError() const { return QString(); }

    // A report reads some sixty members in a row: between BeginReading and the
    // matching EndReading an archive may keep its file open and give a member
    // asked for twice from what it read the first time. Calls nest.
    virtual void BeginReading() {}
    virtual void EndReading() {}
};

// Keeps an archive reading for its lifetime (BeginReading, then EndReading
// however the scope is left).
class TScriptArchiveReading {
public:
    explicit TScriptArchiveReading(TScriptArchive &archive) : m_archive(archive) { m_archive.BeginReading(); }
    ~TScriptArchiveReading() { m_archive.EndReading(); }
    TScriptArchiveReading(const TScriptArchiveReading &) = delete;
    TScriptArchiveReading &operator=(const TScriptArchiveReading &) = delete;

private:
    TScriptArchive &m_archive;
};

// The reasons an archive gives for a member it cannot give.
inline const QString kArchiveUnreadable = QStringLiteral("le fichier ne peut pas être lu");
inline const QString kArchiveNotZip = QStringLiteral("le fichier est tronqué ou n'est pas une archive zip");
inline const QString kArchiveWrongPassword = QStringLiteral("le mot de passe est incorrect");
inline const QString kArchiveMemberMissing = QStringLiteral("des textes y manquent");
inline const QString kArchiveMemberDamaged =
    QStringLiteral("des textes sont endommagés ou le mot de passe est incorrect");
inline const QString kArchiveMemberTooLarge = QStringLiteral("des textes dépassent 1 Mo");
// The reasons an archive gives for not being there at all.
inline const QString kArchiveMissing = QStringLiteral("le fichier n'existe pas");
inline const QString kArchiveIsFolder = QStringLiteral("c'est un dossier");
inline const QString kArchiveNotRegular = QStringLiteral("ce n'est pas un fichier ordinaire");

// Why the archive file at path is not there, as AbsenceReason says it (empty
// when it is): only a regular file (or a link to one) counts, so that a FIFO or
// a device is never opened, and a report cannot wait on one or read one forever.
QString ArchiveFileAbsence(const QString &path);

// The program folder's ASTRO.ZIP.
QString DefaultArchivePath();

// Scripts held in memory, by member name (exact). Records every member asked
// for, found or not, in order.
class TMemoryScriptArchive : public TScriptArchive {
public:
    explicit TMemoryScriptArchive(bool exists = true, QString path = QStringLiteral("ASTRO.ZIP"));

    void Add(const QString &memberName, QByteArray bytes) { m_members[memberName] = std::move(bytes); }
    const QStringList &Requested() const { return m_requested; }
    void ClearRequested() { m_requested.clear(); }

    bool Exists() const override { return m_exists; }
    QString Path() const override { return m_path; }
    std::optional<QByteArray> Extract(const QString &memberName) override;
    QString LastError() const override { return m_lastError; }

private:
    bool m_exists;
    QString m_lastError;
    QString m_path;
    std::map<QString, QByteArray> m_members;
    QStringList m_requested;
};

} // namespace agenda
