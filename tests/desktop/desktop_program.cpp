#include "desktop/desktop_program.h"

#include "core/common/startup.h"
#include "platform/system_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace agenda::test {

void DesktopProgram::SetUp()
{
    desktop = std::make_unique<TDesktopSession>(screenWidth, screenHeight);
    ASSERT_TRUE(desktop->Ready()) << desktop->Error().toStdString();

    m_program = dir.file(QStringLiteral("program/"));
    ASSERT_TRUE(QDir().mkpath(m_program + QStringLiteral("ini")));
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("run"))));
    m_data = dir.file(QStringLiteral("data/"));
    ASSERT_TRUE(QDir().mkpath(m_data));
    // The executables are copies, since the program finds its folder from its
    // own real path; the delivered files are links to the build's.
    const QDir built(QStringLiteral(AGENDA_PROGRAM_DIR));
    for (const QFileInfo &entry : built.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = m_program + entry.fileName();
        if (entry.fileName() == QLatin1String("ini"))
            continue;
        if (entry.fileName() == QLatin1String("agenda") || entry.fileName() == QLatin1String("agenda-cli"))
            ASSERT_TRUE(QFile::copy(entry.absoluteFilePath(), target)) << target.toStdString();
        else
            ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), target)) << target.toStdString();
    }
    m_ini = IniFileNameFor(m_program, platform::UserName());
    m_store = dir.file(QStringLiteral("config/Velquor/Agenda/registry.ini"));
}

void DesktopProgram::TearDown()
{
    if (agenda && agenda->state() != QProcess::NotRunning) {
        agenda->kill();
        agenda->waitForFinished(5000);
    }
    agenda.reset();
    desktop.reset();
}

void DesktopProgram::Write(const QString &path, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void DesktopProgram::SeedSettings(const QByteArray &general, const QByteArray &extraSections) const
{
    Write(m_ini, "[General]\r\n" + general + "DataPath=" + QFile::encodeName(m_data)
                     + "\r\n\r\n[AstroBio]\r\nDateNaiss1=12/03/1970\r\nNomComplet1=Claire\r\n\r\n" + extraSections);
    Write(m_store, "[Agenda]\r\nLastCheck=01/01/2020\r\nVersion=" + CurrentVersion().toLatin1() + "\r\n");
}

void DesktopProgram::StartProgram(const QStringList &arguments)
{
    QProcessEnvironment e = desktop->Environment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
    e.insert(QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("share")));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.file(QStringLiteral("run")));
    e.insert(QStringLiteral("HOME"), dir.file(QStringLiteral("home")));
    // No accessibility bus, no desktop portal: nothing of the machine's session.
    e.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    e.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        e.insert(it.key(), it.value());
    agenda = std::make_unique<QProcess>();
    agenda->setProcessEnvironment(e);
    agenda->setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList all{QStringLiteral("/A")};
    all << arguments;
    agenda->start(m_program + QStringLiteral("agenda"), all);
    ASSERT_TRUE(agenda->waitForStarted(20000));
}

quint32 DesktopProgram::WaitForWindow(const QString &title, int timeoutMs) const
{
    return agenda ? desktop->WaitForWindow(agenda->processId(), title, timeoutMs) : 0;
}

int DesktopProgram::WaitForEnd(int timeoutMs)
{
    return agenda ? WaitForExitCode(*agenda, timeoutMs) : -1;
}

} // namespace agenda::test
