#include "ui/main/agenda_area.h"

#include "core/agenda/agenda_files.h"
#include "core/editing/agenda_row_actions.h"
#include "ui/common/level_font.h"
#include "ui/common/qt_colours.h"
#include "ui/main/agenda_list_accessible.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/panel_host.h"

#include <QMenu>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace agenda {

TTodayAgenda::TTodayAgenda(TParams &params, std::function<void(bool)> setWorking, std::function<void(bool)> setWaiting)
    : m_params(params),
      m_options(AgendaOptionsFrom(params)),
      m_grid(std::make_unique<TAgendaGrid>(m_options, params.REvents)),
      m_todayActions(std::move(setWorking), std::move(setWaiting)),
      m_refresh(std::make_unique<TAgendaRefresh>(m_options, params.REvents, *m_grid, m_todayActions))
{
    m_grid->SetSoundPlayer(&m_soundPlayer);
}

TTodayAgenda::~TTodayAgenda()
{
    // The rows point into the remanent store.
    m_grid->ClearAgendaGrid();
}

void TTodayAgenda::SettingsApplied()
{
    m_options = AgendaOptionsFrom(m_params);
}

bool TTodayAgenda::Refresh(int day, int month, int year)
{
    // Cleared before the refresh: a request that a nested tick makes while this
    // one runs (a waiting command) is kept for a later tick.
    m_pending = false;
    if (m_refresh->RefreshAgenda(day, month, year) == TRefreshResult::Skipped) {
        m_pending = true;
        return false;
    }
    m_params.LastCheck = m_options.LastCheck;
    // Reported after the refresh, which starts from an empty list.
    for (const QString &message : m_dayFileMessages)
        m_grid->AddMessageRow(QStringLiteral("!! ") + message);
    return true;
}

void TTodayAgenda::SetSoundPlayer(TLevelSoundPlayer *player)
{
    m_grid->SetSoundPlayer(player ? player : &m_soundPlayer);
}

TAgendaArea::TAgendaArea(TTodayAgenda &today, TPanelHost &host, QWidget *parent)
    : QGroupBox(QStringLiteral("Agenda"), parent),
      m_today(today),
      m_host(host)
{
    setObjectName(QStringLiteral("AgendaGroupBox"));
    auto *agendaLayout = new QVBoxLayout(this);
    agendaLayout->setContentsMargins(2, 0, 2, 2);
    m_agendaStack = new QStackedLayout;
    InstallAgendaListAccessibility();
    StringGrid1 = new TAgendaListView(m_today.Grid(), this);
    AttachAgendaListAccessibility(StringGrid1);
    m_agendaStack->addWidget(StringGrid1);
    agendaLayout->addLayout(m_agendaStack);
    connect(StringGrid1, &TAgendaListView::remanentRowClicked, this, &TAgendaArea::StringGrid1RowClick);
    connect(StringGrid1, &TAgendaListView::rowContextMenu, this, [this](int row, QPoint global) {
        if (std::unique_ptr<QMenu> menu = EventMenu(row))
            menu->exec(global);
    });
}

void TAgendaArea::SetOverlay(TAgendaOverlay *overlay)
{
    if (m_overlay) {
        m_agendaStack->removeWidget(m_overlay);
        m_overlay->deleteLater();
    }
    m_overlay = overlay;
    m_agendaStack->setCurrentWidget(StringGrid1);
    if (!m_overlay)
        return;
    m_agendaStack->addWidget(m_overlay);
    connect(m_overlay, &TAgendaOverlay::showRequested, this, &TAgendaArea::ShowOverlay);
}

void TAgendaArea::ShowOverlay(bool shown)
{
    if (!m_overlay)
        return;
    m_agendaStack->setCurrentWidget(shown ? static_cast<QWidget *>(m_overlay) : StringGrid1);
}

bool TAgendaArea::OverlayShown() const
{
    return m_overlay && m_agendaStack->currentWidget() == m_overlay;
}

void TAgendaArea::SettingsApplied(TDateTime today)
{
    applyListLook();
    if (m_overlay)
        m_overlay->SettingsApplied(today);
}

void TAgendaArea::NewMinute(TDateTime now)
{
    if (m_overlay)
        m_overlay->NewMinute(now);
}

void TAgendaArea::applyListLook()
{
    const TParams &params = m_host.Params();
    TAgendaListLook look;
    look.gridFont = GridFont();
    for (int k = 0; k < 4; ++k) {
        // A level of each class gives the class's entry.
        static constexpr int kLevelOfClass[4] = {0, 1, 2, 5};
        const TLevelFont lf = LevelFont(params, kLevelOfClass[k]);
        look.levelFonts[static_cast<size_t>(k)] = ApplyLevelFont(look.gridFont, lf);
        look.levelColours[static_cast<size_t>(k)] = StoredColour(lf.Color, palette());
    }
    for (int k = 0; k < 4; ++k)
        look.backgrounds[static_cast<size_t>(k)] =
            StoredColour(m_today.Options().GColor[static_cast<size_t>(k)], palette());
    look.gridBackground = palette().color(QPalette::Button);
    look.textColour = palette().color(QPalette::WindowText);
    look.horizontalLines = params.Colors.GridHLine;
    StringGrid1->SetLook(look);
}

void TAgendaArea::Refresh(int day, int month, int year)
{
    if (m_today.Refresh(day, month, year))
        StringGrid1->ModelReset();
}

void TAgendaArea::ReleaseRows()
{
    m_today.ReleaseRows();
    StringGrid1->ModelReset();
}

void TAgendaArea::StringGrid1RowClick(int row)
{
    if (m_today.Grid().ToggleAcknowledged(row))
        StringGrid1->RowChanged(row);
}

std::unique_ptr<QMenu> TAgendaArea::EventMenu(int row)
{
    const TAgendaGrid &grid = m_today.Grid();
    const TAgendaRowMenu menu = grid.MenuFor(row);
    if (!menu.opens)
        return nullptr;
    const TAgendaRow &r = grid.Row(row);
    m_context.event.reset();
    if (r.Event)
        m_context.event = *r.Event;
    m_context.text = r.Text;

    auto popup = std::make_unique<QMenu>(this);
    popup->setObjectName(QStringLiteral("PopupMenuEvenement"));
    QAction *title = popup->addAction(menu.title);
    title->setObjectName(QStringLiteral("TitleItem"));
    QFont bold = popup->font();
    bold.setBold(true);
    title->setFont(bold);
    popup->addSeparator();

    // Deleting or changing a line while a refresh runs would free the remanent
    // entries its rows point at.
    const bool changes = menu.eventEntries && !m_today.IsRunning();
    const bool editor = m_host.HasAgendaEditor();
    QAction *remanent = popup->addAction(QStringLiteral("Evénement rémanent"));
    remanent->setObjectName(QStringLiteral("RemanantItem"));
    remanent->setCheckable(true);
    remanent->setChecked(menu.remanentChecked);
    remanent->setEnabled(changes);
    connect(remanent, &QAction::triggered, this, &TAgendaArea::RemanantItemClick);
    QAction *modify = popup->addAction(QStringLiteral("Modifier l'événement"));
    modify->setObjectName(QStringLiteral("ModifItem"));
    modify->setEnabled(changes && editor);
    connect(modify, &QAction::triggered, this, &TAgendaArea::ModifItemClick);
    QAction *remove = popup->addAction(QStringLiteral("Supprimer l'événement"));
    remove->setObjectName(QStringLiteral("SupprimeEvent"));
    remove->setEnabled(changes);
    connect(remove, &QAction::triggered, this, &TAgendaArea::SupprimeEventClick);
    popup->addSeparator();

    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_host.Params().General.DataPath);
    const auto captions = AddEventEntries(menu.addDates[0]).captions;
    const QString names[4] = {QStringLiteral("AddEvent"), QStringLiteral("AddEvent1S"), QStringLiteral("AddEvent2S"),
                              QStringLiteral("AddEvent1M")};
    for (int k = 0; k < 4; ++k) {
        QMenu *sub = popup->addMenu(captions[k]);
        sub->setObjectName(names[k]);
        sub->menuAction()->setObjectName(names[k]);
        const TDateTime date = menu.addDates[k];
        for (int i = 0; i < files.Count(); ++i) {
            QAction *item = sub->addAction(files.Strings(i));
            item->setEnabled(editor && !m_today.IsRunning());
            connect(item, &QAction::triggered, this, [this, i, date] { AddEventFromMenu(i, date); });
        }
    }
    return popup;
}

void TAgendaArea::runEventAction(bool (*action)(const TAgEvent &, const QString &, TREventList &,
                                                const std::function<void()> &))
{
    if (!m_context.event || m_today.IsRunning())
        return;
    const TAgEvent event = *m_context.event;
    const QString text = m_context.text;
    // The confirmation box and the save run with the clock stopped; once the
    // file changed, everything is refreshed.
    m_host.RunModal(TMainWindowWhileOpen::Visible, [&] {
        bool committed = false;
        action(event, text, m_host.Params().REvents, [this, &committed] {
            committed = true;
            // The rows point into the store, which is about to change.
            ReleaseRows();
        });
        return committed;
    });
}

void TAgendaArea::SupprimeEventClick()
{
    runEventAction(&DeleteAgendaEvent);
}

void TAgendaArea::RemanantItemClick()
{
    runEventAction(&ToggleEventRemanence);
}

void TAgendaArea::ModifItemClick()
{
    if (!m_context.event)
        return;
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_host.Params().General.DataPath);
    const TAgEvent event = *m_context.event;
    m_host.OpenAgendaEditor(files.GetIndex(event.SourceFn), event.Line, {});
}

void TAgendaArea::AddEventFromMenu(int fileIndex, TDateTime date)
{
    m_host.OpenAgendaEditor(fileIndex, NewEventLine(date), {.addLine = true});
}

} // namespace agenda
