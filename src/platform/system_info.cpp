#include "platform/system_info.h"

#include "version_info.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace agenda::platform {

static QString upTo256(const char *s)
{
    if (!s)
        return QString();
    return QString::fromLocal8Bit(s).left(256);
}

QString UserName()
{
    if (const passwd *pw = ::getpwuid(::geteuid()))
        return upTo256(pw->pw_name);
    return QString();
}

QString ComputerName()
{
    char name[257] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QString();
    return upTo256(name);
}

TTimeZoneInfo LocalTimeZoneAt(long long unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    ::tzset(); // localtime_r need not read TZ by itself
    std::tm tm{};
    if (!::localtime_r(&t, &tm))
        return {};
    return {static_cast<int>(-tm.tm_gmtoff / 60), tm.tm_isdst > 0};
}

TTimeZoneInfo LocalTimeZoneAtNoon(int year, int month, int day)
{
    ::tzset();
    std::tm noon{};
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    noon.tm_isdst = -1; // the system knows whether summer time is in force then
    const std::time_t t = ::mktime(&noon);
    if (t == static_cast<std::time_t>(-1))
        return LocalTimeZone();
    return LocalTimeZoneAt(static_cast<long long>(t));
}

void PinLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    ::tzset();
}

TTimeZoneInfo LocalTimeZone()
{
    return LocalTimeZoneAt(static_cast<long long>(std::time(nullptr)));
}

QString VersionText(const QString &exe, bool withBuild, bool buildAsFourth)
{
    const QString wanted = exe.trimmed();
    if (!wanted.isEmpty()) {
        const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
        if (self.isEmpty() || QFileInfo(wanted).canonicalFilePath() != QFileInfo(self).canonicalFilePath())
            return QStringLiteral("?.?.?.?");
    }
    QString v =
        QStringLiteral("%1.%2.%3").arg(AGENDA_VERSION_MAJOR).arg(AGENDA_VERSION_MINOR).arg(AGENDA_VERSION_PATCH);
    if (withBuild) {
        if (buildAsFourth)
            v += QStringLiteral(".%1").arg(AGENDA_BUILD_NUMBER);
        else
            v += QStringLiteral(" (build %1)").arg(AGENDA_BUILD_NUMBER);
    }
    return v;
}

} // namespace agenda::platform
