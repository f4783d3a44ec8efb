#include "core/common/clock.h"

#include <QDateTime>

namespace agenda {

namespace {
std::optional<TDateTime> g_fixed;
}

TDateTime TClock::Now()
{
    if (g_fixed)
        return *g_fixed;
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    return TDateTime(TDateTime::fromYmd(d.year(), d.month(), d.day()).serial()
                     + tm.msecsSinceStartOfDay() / 86400000.0);
}

void TClock::SetFixed(std::optional<TDateTime> instant)
{
    g_fixed = instant;
}

bool TClock::IsFixed()
{
    return g_fixed.has_value();
}

} // namespace agenda
