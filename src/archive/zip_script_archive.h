#pragma once

// The password-protected ASTRO.ZIP of the program folder, read with libzip.
// Only this module links libzip: agenda-cli links it, the window loads it with
// its archive plugin (ui/archive/archive_plugin.h) when an interpretation is
// asked for, so that a window which shows none maps neither libzip nor the
// cryptography library behind it.

#include "astro/script_archive.h"

#include <memory>

namespace agenda {

// ASTRO.ZIP through libzip. While reading (BeginReading .. EndReading) the
// archive is opened once, with its password set, and every member comes from
// that one opening; outside, every Extract opens the archive, reads the one
// member and closes it again. Either way a file replaced while the program runs
// is read afresh by the next report. Member names are matched without regard to
// case, as on the file systems the archives were made on.
class TZipScriptArchive : public TScriptArchive {
public:
    // password in the characters of the settings file; it is given to the zip
    // reader in Windows-1252, as the archive tools of that system wrote it.
    TZipScriptArchive(QString path, QString password);
    ~TZipScriptArchive() override;
    TZipScriptArchive(const TZipScriptArchive &) = delete;
    TZipScriptArchive &operator=(const TZipScriptArchive &) = delete;

    // ArchiveFileAbsence: only a regular file (or a link to one) is there.
    bool Exists() const override;
    QString AbsenceReason() const override;
    QString Path() const override { return m_path; }
    std::optional<QByteArray> Extract(const QString &memberName) override;
    QString LastError() const override { return m_lastError; }
    void BeginReading() override;
    void EndReading() override;

    // How many times this object has opened the file: once for a whole
    // report, once per member outside one.
    int OpenCount() const { return m_openCount; }

private:
    struct TOpened;
    std::unique_ptr<TOpened> open();
    std::optional<QByteArray> extract(TOpened &opened, const QString &memberName);

    QString m_path;
    QString m_password;
    QString m_lastError;
    int m_readingDepth = 0;
    int m_openCount = 0;
    std::unique_ptr<TOpened> m_reading; // the opening shared while reading
};

} // namespace agenda
