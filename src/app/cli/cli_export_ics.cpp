// agenda-cli export-ics: agenda files as iCalendar, for other calendar programs.

#include "app/cli/cli.h"
#include "app/cli/cli_support.h"

#include "core/agenda/agenda_files.h"
#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/startup.h"
#include "core/common/text_file.h"
#include "exchange/ics_export.h"

#include <QFileInfo>
#include <QTimeZone>

#include <cstdio>
#include <memory>

namespace agenda::cli {

namespace {

constexpr int kMaxDays = 36600;

constexpr qsizetype kPieceSize = qsizetype(1) << 18;

// One agenda file, opened before anything is written so that a file that is
// not there stops the export at once; read a piece at a time afterwards.
struct TSourceFile {
    QString path;
    std::unique_ptr<TFilePieces> pieces;
};

// Opens one agenda file; false after a message when it cannot be read.
bool openAgendaFile(const QString &path, std::vector<TSourceFile> &files)
{
    auto pieces = std::make_unique<TFilePieces>(path, kPieceSize);
    if (!ReadWhole(path, pieces->Status(), pieces->Error(), QStringLiteral("agenda")))
        return false;
    files.push_back({path, std::move(pieces)});
    return true;
}

int run(const QStringList &arguments)
{
    const TArgs args(arguments,
                     {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("settings"), QStringLiteral("data")},
                     {QStringLiteral("single-dates")});
    if (!args.Ok())
        return Usage(args.Error());

    std::optional<TDateTime> first = TClock::Today();
    if (!ReadDateOption(args, QStringLiteral("from"), first))
        return kBadUsage;
    const TDateTime from = *first;
    std::optional<TDateTime> end = IncDate(1, 0, 0, from);
    if (!ReadDateOption(args, QStringLiteral("to"), end))
        return kBadUsage;
    const TDateTime last = *end;
    if (last < from)
        return Usage(QStringLiteral("--to est avant --from"));
    if (last.dayNumber() - from.dayNumber() >= kMaxDays)
        return Usage(QStringLiteral("la période compte au plus %1 jours").arg(kMaxDays));

    std::vector<TSourceFile> files;
    if (!args.Positional().isEmpty()) {
        for (const QString &path : args.Positional())
            if (!openAgendaFile(path, files))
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
            if (QFileInfo::exists(path) && !openAgendaFile(path, files))
                return kFailure;
        }
        if (files.empty()) {
            Err(QStringLiteral("aucun fichier agenda personnel (%1) dans %2")
                    .arg(AgendaFileNames().join(QStringLiteral(", ")), DataFolder(dataPath)));
            return kFailure;
        }
    }

    // DTSTAMP: now, from the program's one clock, in universal time.
    const TDateTime now = TClock::Now();
    const TDateTime utc(now.serial() + ZoneAtLocal(now).biasMinutes / 1440.0);
    int y, m, d, hh, mi, ss, ms;
    utc.decode(y, m, d);
    utc.decodeTime(hh, mi, ss, ms);
    const TIcsCalendarWriter writer(QDateTime(QDate(y, m, d), QTime(hh, mi, ss), QTimeZone::utc()),
                                    QStringLiteral("-//Velquor//Agenda %1//FR").arg(CurrentVersion()));
    const auto write = [](const QByteArray &bytes) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    };

    const bool singleDates = args.Flag(QStringLiteral("single-dates"));
    // Each line's events are written as soon as the line is read.
    write(writer.Begin());
    const std::vector<TDayInfo> days = DayInfosOf(from, last);
    for (TSourceFile &f : files) {
        TIcsFileExport file(QFileInfo(f.path).fileName(), from, last, days);
        TTextLineSplitter splitter;
        const auto take = [&](QByteArrayView line) {
            for (const TIcsEvent &e : file.EventsOfLine(DecodeCp1252(line))) {
                if (!singleDates) {
                    write(writer.Event(e));
                    continue;
                }
                for (const TIcsEvent &one : IcsSingleDates(e))
                    write(writer.Event(one));
            }
        };
        for (QByteArrayView piece = f.pieces->Next(); !piece.isEmpty(); piece = f.pieces->Next())
            splitter.Add(piece, take);
        // A file cut short (or grown past the limit) leaves the calendar
        // unfinished: no END:VCALENDAR, and exit code 1.
        if (!ReadWhole(f.path, f.pieces->Status(), f.pieces->Error(), QStringLiteral("agenda")))
            return kFailure;
        splitter.Finish(take);
        f.pieces.reset();
    }
    write(writer.End());
    return kOk;
}

const TRegistrar registrar({QStringLiteral("export-ics"), run});

} // namespace

} // namespace agenda::cli
