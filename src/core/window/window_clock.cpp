#include "core/window/window_clock.h"

#include <QDateTime>

#include <algorithm>

namespace agenda {

TTickWork TTickMemory::Advance(TDateTime now)
{
    int hour, minute, second, msec;
    now.decodeTime(hour, minute, second, msec);
    const int day = now.day();
    TTickWork work;
    if (minute != m_minute) {
        m_minute = minute;
        work.newMinute = true;
    }
    if (hour != m_hour) {
        m_hour = hour;
        work.newHour = true;
    }
    if (day != m_day) {
        m_day = day;
        work.newDay = true;
    }
    return work;
}

void TCloseCountdown::Reset(int timeToClose)
{
    // A negative setting means 0; taken as it is, it would be a count already
    // run out and the window would close in its first tick.
    m_count = std::max(timeToClose, 0);
    m_manual = m_count == 0;
}

std::optional<QString> TCloseCountdown::Tick()
{
    if (m_manual || m_count < 0)
        return std::nullopt;
    const QString text = QString::number(m_count) + QStringLiteral(" s");
    --m_count;
    return text;
}

QString ClockText(TDateTime now, bool daylight)
{
    int hour, minute, second, msec;
    now.decodeTime(hour, minute, second, msec);
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(hour, 2, 10, QLatin1Char('0'))
                       .arg(minute, 2, 10, QLatin1Char('0'))
                       .arg(second, 2, 10, QLatin1Char('0'));
    if (daylight)
        text += QLatin1Char('*');
    return text;
}

platform::TTimeZoneInfo TimeZoneAt(TDateTime localInstant)
{
    int y, m, d, hour, minute, second, msec;
    localInstant.decode(y, m, d);
    localInstant.decodeTime(hour, minute, second, msec);
    const QDateTime local(QDate(y, m, d), QTime(hour, minute, second), Qt::LocalTime);
    if (!local.isValid())
        return platform::LocalTimeZoneAt(QDateTime(QDate(y, m, d), QTime(12, 0), Qt::LocalTime).toSecsSinceEpoch());
    return platform::LocalTimeZoneAt(local.toSecsSinceEpoch());
}

} // namespace agenda
