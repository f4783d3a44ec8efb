#include "ui/main/calendar_panel.h"

#include "core/agenda/agenda_files.h"
#include "core/agenda/agenda_grid.h"
#include "core/window/calendar_dates.h"
#include "draw/analogue_clock.h"
#include "ui/common/accessible_role.h"
#include "ui/main/panel_host.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>

#include <utility>

namespace agenda {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kSecondTitleBand(48, 48, 160);
const QColor kTodayFrame(224, 0, 0);

QDate toQDate(TDateTime date)
{
    int y, m, d;
    date.decode(y, m, d);
    return QDate(y, m, d);
}

TDateTime fromQDate(QDate date)
{
    return TDateTime::fromYmd(date.year(), date.month(), date.day());
}

} // namespace

// ---------------------------------------------------------------------------

TAnalogueClockView::TAnalogueClockView(QWidget *parent) : QWidget(parent)
{
    SetAccessibleRole(this, QAccessible::Clock);
    setObjectName(QStringLiteral("AMClock1"));
    setFixedSize(83, 137);
    setAccessibleName(QStringLiteral("Horloge"));
    // It paints its own ground, so a new second repaints it alone, not the
    // panel behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAnalogueClockView::SetTime(int hour, int minute, int second)
{
    const QTime time(hour, minute, second);
    if (time == m_time)
        return;
    if (time.hour() != m_time.hour() || time.minute() != m_time.minute() || accessibleDescription().isEmpty())
        setAccessibleDescription(ClockSpoken(hour, minute));
    m_time = time;
    update();
}

void TAnalogueClockView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    PaintAnalogueClock(p, QRectF(rect()), m_time.hour(), m_time.minute(), m_time.second());
}

// ---------------------------------------------------------------------------

TMonthCalendar::TMonthCalendar(const QString &name, const QColor &titleBand, TRole role, QWidget *parent)
    : QCalendarWidget(parent),
      m_role(role)
{
    setObjectName(name);
    setFixedWidth(193);
    setMaximumHeight(153);
    setLocale(QLocale(QLocale::French, QLocale::France));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    // "lun." ... "dim." would not fit the columns: L, M, M, J, V, S, D.
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);

    // The title band takes the highlight colour, and so does the selected day.
    QPalette band = palette();
    const QColor face = band.color(QPalette::Button);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        band.setColor(g, QPalette::Highlight, titleBand);
        band.setColor(g, QPalette::HighlightedText, Qt::white);
        band.setColor(g, QPalette::Base, face);
        band.setColor(g, QPalette::AlternateBase, face);
        band.setColor(g, QPalette::Text, Qt::black);
    }
    setPalette(band);

    // Every day alike: no red week-end, no bold day; the week numbers in the
    // colour of the title band. (A day's format also colours its name.)
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), plain);
    QTextCharFormat header;
    header.setForeground(titleBand);
    setHeaderTextFormat(header);

    // Qt draws the month buttons with arrows only and leaves the title band
    // out of the Tab order: a keyboard user reaches the month menu and the year
    // by Tab, and a screen reader names the arrows.
    const std::pair<const char *, QString> navigation[] = {{"qt_calendar_prevmonth", QStringLiteral("Mois précédent")},
                                                           {"qt_calendar_monthbutton", QString()},
                                                           {"qt_calendar_yearbutton", QString()},
                                                           {"qt_calendar_nextmonth", QStringLiteral("Mois suivant")}};
    for (const auto &[button, spoken] : navigation)
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(button))) {
            w->setFocusPolicy(Qt::TabFocus);
            if (!spoken.isEmpty())
                w->setAccessibleName(spoken);
        }

    if (m_role == Follower) {
        setSelectionMode(QCalendarWidget::NoSelection);
        for (const char *button : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
            if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(button)))
                w->hide();
        // Disabled, the month button still draws its menu's arrow beside the
        // month name; the second month has no menu to offer.
        if (QWidget *month = findChild<QWidget *>(QStringLiteral("qt_calendar_monthbutton")))
            month->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        setEnabled(false);
    }
}

void TMonthCalendar::SetToday(QDate today)
{
    if (today == m_today)
        return;
    m_today = today;
    if (QWidget *days = Days())
        days->update();
}

void TMonthCalendar::SetAccessibleName(const QString &name, const QString &description)
{
    setAccessibleName(name);
    setAccessibleDescription(description);
    if (QAbstractItemView *view = daysView()) {
        view->setAccessibleName(name);
        view->setAccessibleDescription(description);
    }
}

QList<QWidget *> TMonthCalendar::TabStops() const
{
    // The calendar hands its focus on to its days: Tab reaching it anywhere
    // else would skip what lies between it and them.
    QList<QWidget *> stops;
    for (const char *name :
         {"qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton", "qt_calendar_nextmonth"})
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(name)))
            stops << w;
    stops << const_cast<TMonthCalendar *>(this);
    if (QWidget *days = daysView())
        stops << days;
    return stops;
}

QAbstractItemView *TMonthCalendar::daysView() const
{
    return findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
}

QWidget *TMonthCalendar::Days() const
{
    QAbstractItemView *view = daysView();
    return view ? view->viewport() : nullptr;
}

void TMonthCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    // The days of the months around are left out: the page is the month.
    if (date.month() != monthShown() || date.year() != yearShown()) {
        painter->fillRect(rect, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
        return;
    }
    if (m_role == Follower) {
        // The date it follows is not one the user chose here: no highlight.
        painter->fillRect(rect, palette().color(QPalette::Disabled, QPalette::Base));
        painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
    if (date == m_today) {
        painter->save();
        painter->setPen(QPen(kTodayFrame, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 0, -2, -1));
        painter->restore();
    }
}

// ---------------------------------------------------------------------------

TCalPanel::TCalPanel(TPanelHost &host, QWidget *parent)
    : TMainPanel(QStringLiteral("Calendrier"), QStringLiteral("CalGroupBox"), parent),
      m_host(host)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(2, 0, 2, 2);
    m_row->setSpacing(2);

    AMClock1 = new TAnalogueClockView(this);
    m_row->addWidget(AMClock1, 0, Qt::AlignVCenter);
    m_row->addStretch(1);
}

void TCalPanel::buildCalendars()
{
    // Qt's first month calendar takes some 15 ms to make: the months wait
    // until the panel is shown (the clock runs from the start).
    if (MC_MoisEnCours)
        return;
    MC_MoisEnCours = new TMonthCalendar(QStringLiteral("MC_MoisEnCours"), kNavy, TMonthCalendar::Chooser, this);
    MC_MoisEnCours->SetAccessibleName(
        QStringLiteral("Mois en cours"),
        QStringLiteral("Double clic : ajouter un événement ce jour ; clic droit ou touche Menu : "
                       "ajouter un événement ce jour, dans une semaine, deux semaines ou un mois"));
    MC_MoisEnCours->setCursor(Qt::PointingHandCursor);
    MC_MoisEnCours->setContextMenuPolicy(Qt::CustomContextMenu);
    if (QWidget *days = MC_MoisEnCours->Days())
        days->installEventFilter(this);
    m_row->insertWidget(1, MC_MoisEnCours);
    // Made after the rest of the window, the month would come last in the Tab
    // order: it goes after the Tab stop before the panel, its title band
    // before its days.
    QWidget *previous = previousInFocusChain();
    while (previous != this && previous->focusPolicy() == Qt::NoFocus)
        previous = previous->previousInFocusChain();
    if (previous != this)
        for (QWidget *w : MC_MoisEnCours->TabStops()) {
            setTabOrder(previous, w);
            previous = w;
        }

    MC_ProchainMois =
        new TMonthCalendar(QStringLiteral("MC_ProchainMois"), kSecondTitleBand, TMonthCalendar::Follower, this);
    MC_ProchainMois->SetAccessibleName(QStringLiteral("Mois suivant"));
    m_row->insertWidget(2, MC_ProchainMois);

    PopupMenuCal = new QMenu(this);
    PopupMenuCal->setObjectName(QStringLiteral("PopupMenuCal"));
    const char *names[4] = {"AddEventCal", "AddEventCal1S", "AddEventCal2S", "AddEventCal1M"};
    const auto captions = AddEventEntries(TDateTime()).captions;
    for (size_t k = 0; k < 4; ++k) {
        m_submenus[k] = PopupMenuCal->addMenu(k == 0 ? QStringLiteral("Ajouter un événement pour le") : captions[k]);
        m_submenus[k]->setObjectName(QString::fromLatin1(names[k]));
        m_submenus[k]->menuAction()->setObjectName(QString::fromLatin1(names[k]));
    }

    showChosenDate();
    connect(MC_MoisEnCours, &QCalendarWidget::selectionChanged, this, &TCalPanel::MC_MoisEnCoursClick);
    connect(MC_MoisEnCours, &QCalendarWidget::currentPageChanged, this, &TCalPanel::firstPageChanged);
    connect(MC_MoisEnCours, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        MC_MoisEnCoursContextPopup();
        PopupMenuCal->exec(MC_MoisEnCours->mapToGlobal(pos));
    });
    // Made while the panel is on the screen, they are shown at once, not
    // after the next turn of the event loop.
    if (isVisible()) {
        MC_MoisEnCours->show();
        MC_ProchainMois->show();
    }
}

void TCalPanel::showEvent(QShowEvent *event)
{
    buildCalendars();
    TMainPanel::showEvent(event);
}

TMonthCalendar *TCalPanel::First()
{
    buildCalendars();
    return MC_MoisEnCours;
}

TMonthCalendar *TCalPanel::Second()
{
    buildCalendars();
    return MC_ProchainMois;
}

QMenu *TCalPanel::Menu()
{
    buildCalendars();
    return PopupMenuCal;
}

TDateTime TCalPanel::SelectedDate() const
{
    return MC_MoisEnCours ? fromQDate(MC_MoisEnCours->selectedDate()) : fromQDate(m_chosen);
}

void TCalPanel::showChosenDate()
{
    if (!m_chosen.isValid())
        return;
    MC_MoisEnCours->SetToday(m_today);
    MC_MoisEnCours->setSelectedDate(m_chosen);
    MC_MoisEnCours->setCurrentPage(m_chosen.year(), m_chosen.month());
    MC_MoisEnCoursClick();
}

void TCalPanel::SettingsApplied(TDateTime today)
{
    m_today = toQDate(today);
    m_chosen = m_today;
    if (MC_MoisEnCours)
        showChosenDate();
}

void TCalPanel::EverySecond(TDateTime now)
{
    int hour, minute, second, msec;
    now.decodeTime(hour, minute, second, msec);
    AMClock1->SetTime(hour, minute, second);
    m_today = toQDate(now);
    if (!MC_MoisEnCours)
        return;
    // At midnight the frame moves to the new day; the dates chosen stay.
    MC_MoisEnCours->SetToday(m_today);
    MC_MoisEnCoursClick();
}

void TCalPanel::MC_MoisEnCoursClick()
{
    if (!MC_MoisEnCours)
        return;
    const QString chosen = QStringLiteral("Mois en cours, ") + ChosenDaySpoken(SelectedDate()).toLower();
    if (MC_MoisEnCours->accessibleName() != chosen)
        MC_MoisEnCours->SetAccessibleName(chosen, MC_MoisEnCours->accessibleDescription());
    const QDate target = toQDate(FollowingMonthDate(SelectedDate()));
    if (MC_ProchainMois->selectedDate() != target)
        MC_ProchainMois->setSelectedDate(target);
    if (MC_ProchainMois->yearShown() != target.year() || MC_ProchainMois->monthShown() != target.month())
        MC_ProchainMois->setCurrentPage(target.year(), target.month());
}

void TCalPanel::firstPageChanged(int year, int month)
{
    // Turning the page takes the date along, as it would on paper: the
    // selection stays visible and the second month follows.
    const QDate kept = toQDate(SameDayInMonth(SelectedDate(), year, month));
    if (kept != MC_MoisEnCours->selectedDate())
        MC_MoisEnCours->setSelectedDate(kept);
    MC_MoisEnCoursClick();
}

void TCalPanel::MC_MoisEnCoursContextPopup()
{
    buildCalendars();
    const TDateTime selected = SelectedDate();
    const TAddEventEntries entries = AddEventEntries(selected);
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_host.Params().General.DataPath);
    const bool editor = m_host.HasAgendaEditor();
    m_submenus[0]->setTitle(entries.captions[0]);
    for (size_t k = 0; k < 4; ++k) {
        QMenu *sub = m_submenus[k];
        sub->clear();
        const TDateTime date = entries.dates[k];
        for (int i = 0; i < files.Count(); ++i) {
            QAction *item = sub->addAction(files.Strings(i));
            item->setEnabled(editor);
            connect(item, &QAction::triggered, this, [this, i, date] { AddEventFromMenu(i, date); });
        }
    }
}

void TCalPanel::AddEventFromMenu(int fileIndex, TDateTime date)
{
    m_host.OpenAgendaEditor(fileIndex, NewEventLine(date), {.addLine = true});
}

void TCalPanel::MC_MoisEnCoursDblClick(int y)
{
    if (!DoubleClickAddsEvent(y) || !m_host.HasAgendaEditor())
        return;
    TAgendaFnList files;
    files.GetAgendaFnList(kUserAgendaFile, m_host.Params().General.DataPath);
    m_host.OpenAgendaEditor(DoubleClickFileIndex(m_host.LastAgendaEditorFile(), files), NewEventLine(SelectedDate()),
                            {.addLine = true});
}

bool TCalPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *days = qobject_cast<QWidget *>(watched);
    if (!days || !MC_MoisEnCours || days != MC_MoisEnCours->Days())
        return TMainPanel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // The empty cells of the days around the month are not dates to pick:
        // a click there leaves the date and the page as they are.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        auto *view = qobject_cast<QAbstractItemView *>(days->parentWidget());
        const QModelIndex cell = view ? view->indexAt(mouse->position().toPoint()) : QModelIndex();
        bool isDay = false;
        const int day = cell.data(Qt::DisplayRole).toInt(&isDay);
        // Row 0 holds the day names, column 0 the week numbers.
        if (cell.isValid() && cell.row() >= 1 && cell.column() >= 1 && isDay
            && IsNeighbouringMonthDay(cell.row() - 1, day))
            return true;
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        MC_MoisEnCoursDblClick(days->mapTo(MC_MoisEnCours, mouse->position().toPoint()).y());
        return true;
    }
    default:
        break;
    }
    return TMainPanel::eventFilter(watched, event);
}

} // namespace agenda
