#include "ui/main/secondary_windows.h"

#include <QWidget>

namespace agenda {

void TSecondaryWindowOpener::Preferences()
{
    if (!m_windows.preferences)
        return;
    int page = m_preferencesPage;
    if (m_runner.Run(TMainWindowWhileOpen::Hidden,
                     [&] { return m_windows.preferences(&m_runner.MainWindow(), m_params, page); }))
        m_preferencesPage = page;
}

void TSecondaryWindowOpener::AgendaEditor(int fileIndex, const QString &line, TEditorOpening opening)
{
    if (!m_windows.agendaEditor || (m_agendaHooks.refreshRunning && m_agendaHooks.refreshRunning()))
        return;
    m_runner.Run(TMainWindowWhileOpen::Hidden, [&] {
        return m_windows.agendaEditor(&m_runner.MainWindow(), m_params, m_editorMemory, fileIndex, line, opening,
                                      m_agendaHooks.beforeStoreChange)
               == 2;
    });
}

void TSecondaryWindowOpener::AgendaEditorOnLastFile()
{
    AgendaEditor(m_editorMemory.fileIndex, QString(), {});
}

void TSecondaryWindowOpener::Wizard()
{
    if (!m_windows.wizard)
        return;
    int fileIndex = 0;
    QString line;
    bool ok = false;
    // OK asks for the editor, not for ApplySettings: the editor's answer does.
    m_runner.Run(TMainWindowWhileOpen::Visible, [&] {
        ok = m_windows.wizard(&m_runner.MainWindow(), m_params, fileIndex, line);
        return false;
    });
    if (ok)
        AgendaEditor(fileIndex, line, {.markModified = true, .addLine = true});
}

void TSecondaryWindowOpener::Search()
{
    if (!m_windows.search || (m_agendaHooks.refreshRunning && m_agendaHooks.refreshRunning()))
        return;
    m_runner.Run(TMainWindowWhileOpen::Hidden, [&] {
        return m_windows.search(&m_runner.MainWindow(), m_params, m_editorMemory, m_agendaHooks.beforeStoreChange);
    });
}

void TSecondaryWindowOpener::About()
{
    if (!m_windows.about)
        return;
    m_runner.Run(TMainWindowWhileOpen::Hidden, [&] {
        m_windows.about(&m_runner.MainWindow(), m_previousRun);
        return false;
    });
}

void TSecondaryWindowOpener::VersionHistory()
{
    if (!m_windows.versionHistory)
        return;
    m_runner.Run(TMainWindowWhileOpen::Visible, [&] {
        m_windows.versionHistory(&m_runner.MainWindow());
        return false;
    });
}

} // namespace agenda
