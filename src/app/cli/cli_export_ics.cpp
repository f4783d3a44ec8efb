// agenda-cli export-ics: agenda files as iCalendar, for other calendar programs.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "core/agenda_files.h"
#include "core/clock.h"
#include "core/date_utils.h"
#include "core/file_utils.h"
#include "core/ics_export.h"
#include "core/startup.h"
#include "core/text_file.h"

#include <QFileInfo>
#include <QTimeZone>

#include <cstdio>

namespace agenda::cli {

namespace {

constexpr int kMaxDays = 36600;

struct TSourceFile {
    QString path;
    QStringList lines;
};

// Reads one agenda file; false after a message when it cannot be.
bool readAgendaFile(const QString &path, std::vector<TSourceFile> &files)
{
    const TTextFile text = ReadTextFile(path);
    if (IsRefused(text.status)) {
        Err(RefusedFileText(path, text.status));
        return false;
    }
    if (text.status == TReadStatus::Missing) {
        Err(QStringLiteral("no agenda file %1").arg(path));
        return false;
    }
    if (text.status != TReadStatus::Ok) {
        Err(QStringLiteral("cannot read %1: %2").arg(path, text.error));
        return false;
    }
    files.push_back({path, text.lines});
    return true;
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("settings"), QStringLiteral("data")}, {});
    if (!args.Ok())
        return Usage(args.Error());

    TDateTime from = TClock::Today();
    if (const auto text = args.Value(QStringLiteral("from"))) {
        const auto date = ParseDate(*text);
        if (!date)
            return Usage(QStringLiteral("--from wants a date as DDMMYYYY, not \"%1\"").arg(*text));
        from = *date;
    }
    TDateTime last = IncDate(1, 0, 0, from);
    if (const auto text = args.Value(QStringLiteral("to"))) {
        const auto date = ParseDate(*text);
        if (!date)
            return Usage(QStringLiteral("--to wants a date as DDMMYYYY, not \"%1\"").arg(*text));
        last = *date;
    }
    if (last < from)
        return Usage(QStringLiteral("--to is before --from"));
    if (last.dayNumber() - from.dayNumber() >= kMaxDays)
        return Usage(QStringLiteral("the range may hold at most %1 days").arg(kMaxDays));

    std::vector<TSourceFile> files;
    if (!args.Positional().isEmpty()) {
        for (const QString &path : args.Positional())
            if (!readAgendaFile(path, files))
                return kFailure;
    } else {
        QString dataPath;
        if (const auto data = args.Value(QStringLiteral("data"))) {
            dataPath = AddBackslash(*data);
        } else {
            TParams params;
            if (!LoadCliSettings(args.Value(QStringLiteral("settings")), params))
                return kFailure;
            dataPath = params.General.DataPath;
        }
        for (const QString &name : AgendaFileNames()) {
            const QString path = AgendaFilePath(dataPath, name);
            if (QFileInfo::exists(path) && !readAgendaFile(path, files))
                return kFailure;
        }
        if (files.empty()) {
            Err(QStringLiteral("no personal agenda file (%1) in %2")
                    .arg(AgendaFileNames().join(QStringLiteral(", ")), DataFolder(dataPath)));
            return kFailure;
        }
    }

    std::vector<TIcsEvent> events;
    for (const TSourceFile &f : files)
        for (TIcsEvent &e : IcsEventsOfFile(f.lines, QFileInfo(f.path).fileName(), from, last))
            events.push_back(std::move(e));

    // DTSTAMP: now, from the program's one clock, in universal time.
    const TDateTime now = TClock::Now();
    const TDateTime utc(now.serial() + ZoneAtLocal(now).biasMinutes / 1440.0);
    int y, m, d, hh, mi, ss, ms;
    utc.decode(y, m, d);
    utc.decodeTime(hh, mi, ss, ms);
    const QByteArray text = IcsCalendarText(events, QDateTime(QDate(y, m, d), QTime(hh, mi, ss), QTimeZone::utc()),
                                            QStringLiteral("-//Velquor//Agenda %1//FR").arg(CurrentVersion()));
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return kOk;
}

const TRegistrar registrar({QStringLiteral("export-ics"), run});

} // namespace

} // namespace agenda::cli
