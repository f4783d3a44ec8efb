#pragma once

// The window program on a desktop of its own (Xvfb managed by openbox): a
// program folder in a temporary folder (the executables copied, the delivered
// files linked), the user's folders there too, and the X tools to see what
// the window manager made of its windows.

#include "support/desktop_session.h"
#include "support/test_support.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace agenda::test {

class DesktopProgram : public testing::Test {
protected:
    // The screen's size; a test fixture deriving from this one may change it
    // before SetUp.
    int screenWidth = 1280;
    int screenHeight = 1024;

    void SetUp() override;
    void TearDown() override;

    // The settings file of the program folder's ini/ for this user.
    QString SettingsFile() const { return m_ini; }
    // The per-user store under XDG_CONFIG_HOME.
    QString StoreFile() const { return m_store; }
    QString ProgramFolder() const { return m_program; }
    // The user's data folder (DataPath of SeedSettings).
    QString DataFolder() const { return m_data; }

    // Settings of a user who already has a birth date and whose store holds
    // the running version (no version history at start-up): body is added to
    // the [General] section's first lines, extra after them, verbatim (CR LF).
    void SeedSettings(const QByteArray &general = {}, const QByteArray &extraSections = {}) const;
    void Write(const QString &path, const QByteArray &bytes) const;

    // Starts the window program on the desktop with /A and the arguments.
    void StartProgram(const QStringList &arguments = {});
    // The window of the program whose title holds title, once it is mapped.
    quint32 WaitForWindow(const QString &title = QStringLiteral("Agenda"), int timeoutMs = 20000) const;
    // Waits for the end of the program; its exit code, or -1.
    int WaitForEnd(int timeoutMs = 20000);

    std::unique_ptr<TDesktopSession> desktop;
    std::unique_ptr<QProcess> agenda;
    TempFolder dir;
    // Variables set for the program on top of the usual ones.
    QMap<QString, QString> overrides;

private:
    QString m_program;
    QString m_ini;
    QString m_store;
    QString m_data;
};

} // namespace agenda::test
