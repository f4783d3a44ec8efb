// agenda-cli export-ics and import-ics run as a user runs them: which files,
// which range, what goes where, and the exit codes; and the help of every
// command, made from the manual page's source.

#include "core/common/codec.h"
#include "exchange/ics_export.h"
#include "support/test_support.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace agenda;
using namespace agenda::test;

namespace {

const char *kNoel = R"("25","12","????","???","???","0","","","Noël","??","??","????")";
const char *kBilan = R"("??","??","????","VE1","???","0","","","Bilan","??","??","????")";

int eventCount(const QString &ics)
{
    return static_cast<int>(ics.count(QStringLiteral("BEGIN:VEVENT\r\n")));
}

TEST(CliExportIcs, ExportsThePersonalFilesOfTheDataFolder)
{
    TempFolder dir;
    dir.writeLines(QStringLiteral("data/Agenda.txt"), {QString::fromUtf8(kNoel), QStringLiteral("; a comment")});
    dir.writeLines(QStringLiteral("data/Agenda3.txt"), {QString::fromUtf8(kBilan)});
    // Neither the shared agenda nor another file of the folder is personal.
    dir.writeLines(QStringLiteral("data/Agenda_DV.txt"), {QString::fromUtf8(kNoel)});
    dir.writeLines(QStringLiteral("data/Notes.txt"), {QString::fromUtf8(kNoel)});
    const auto r = RunCli({"export-ics", "--from", "01012025", "--data", dir.file("data")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velquor//Agenda ")));
    EXPECT_EQ(eventCount(r.out), 2);
    EXPECT_TRUE(r.out.contains(QStringLiteral("\r\nSUMMARY:Noël\r\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n")));
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("END:VCALENDAR\r\n")));

    // The data folder of the settings, when none is given.
    dir.write(QStringLiteral("settings.ini"), "[General]\r\nDataPath=" + dir.file("data").toLocal8Bit() + "\r\n");
    const auto viaSettings = RunCli({"export-ics", "--from", "01012025", "--settings", dir.file("settings.ini")});
    ASSERT_EQ(viaSettings.code, 0) << viaSettings.err.toStdString();
    EXPECT_EQ(eventCount(viaSettings.out), 2);
}

// The range: from --from (default today) to --to (default one year later).
TEST(CliExportIcs, HoldsTheDatesOfTheRangeOnly)
{
    TempFolder dir;
    const QString file = dir.writeLines(
        QStringLiteral("Agenda.txt"),
        {QStringLiteral(R"("01","00","PAQU","???","???","0","","","Lundi de Pâques","??","??","????")")});
    const auto r = RunCli({"export-ics", "--from", "01012025", "--to", "31122027", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\r\nDTSTART;VALUE=DATE:20250421\r\nDTEND;VALUE=DATE:20250422\r\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\r\nRDATE;VALUE=DATE:20260406,20270329\r\n")));
    const auto oneYear = RunCli({"export-ics", "--from", "01052025", file});
    EXPECT_TRUE(oneYear.out.contains(QStringLiteral("\r\nDTSTART;VALUE=DATE:20260406\r\n")))
        << oneYear.out.toStdString();
    EXPECT_FALSE(oneYear.out.contains(QStringLiteral("RDATE")));
    const auto none = RunCli({"export-ics", "--from", "01052025", "--to", "31052025", file});
    ASSERT_EQ(none.code, 0);
    EXPECT_EQ(eventCount(none.out), 0);
    EXPECT_TRUE(none.out.endsWith(QStringLiteral("END:VCALENDAR\r\n")));
}

// For clients that read no RDATE: one event per date of a list, each with a
// UID of the series' and its date; a rule stays a rule.
TEST(CliExportIcs, SingleDatesWriteOneEventPerDate)
{
    TempFolder dir;
    const QString file =
        dir.writeLines(QStringLiteral("Agenda.txt"),
                       {QStringLiteral(R"("01","00","PAQU","???","???","0","","","Lundi de Pâques","??","??","????")"),
                        QString::fromUtf8(kNoel)});
    const auto series = RunCli({"export-ics", "--from", "01012025", "--to", "31122027", file});
    const auto single = RunCli({"export-ics", "--from", "01012025", "--to", "31122027", "--single-dates", file});
    ASSERT_EQ(single.code, 0) << single.err.toStdString();
    EXPECT_EQ(eventCount(series.out), 2);
    EXPECT_EQ(eventCount(single.out), 4);
    EXPECT_FALSE(single.out.contains(QLatin1String("RDATE")));
    EXPECT_TRUE(single.out.contains(QLatin1String("RRULE:FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=25")));
    static const QRegularExpression uid(QStringLiteral("UID:([0-9a-f]+)@agenda"));
    const QString seriesUid = uid.match(series.out).captured(1);
    for (const char *date : {"20250421", "20260406", "20270329"})
        EXPECT_TRUE(single.out.contains(QRegularExpression(
            QStringLiteral("UID:%1-%2@agenda\r\nDTSTAMP:[^\r]*\r\nDTSTART;VALUE=DATE:%2\r\n").arg(seriesUid, date))))
            << date;
}

TEST(CliExportIcs, BadArgumentsAndMissingFiles)
{
    TempFolder dir;
    const QString file = dir.writeLines(QStringLiteral("Agenda.txt"), {QString::fromUtf8(kNoel)});
    for (const QStringList &args : {QStringList{"export-ics", "--from", "32012025", file},
                                    QStringList{"export-ics", "--from", "01012025", "--to", "31122024", file},
                                    QStringList{"export-ics", "--from", "01012025", "--to", "01012200", file},
                                    QStringList{"export-ics", "--until", "01012025", file}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
    // A file that is not there stops the export before anything is written.
    const auto missing = RunCli({"export-ics", file, dir.file("Agenda9.txt")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_EQ(missing.err, "agenda-cli: fichier agenda introuvable : " + dir.file("Agenda9.txt") + "\n");
    const auto empty = RunCli({"export-ics", "--data", dir.file("nothing")});
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("Agenda.txt"))) << empty.err.toStdString();
    const auto folder = RunCli({"export-ics", dir.path()});
    EXPECT_EQ(folder.code, 1);
    EXPECT_TRUE(folder.err.contains(QStringLiteral("n'est pas un fichier ordinaire"))) << folder.err.toStdString();
}

// A file of several pieces, read a line at a time, gives the calendar its
// lines give read whole: lines cut between pieces, CR and LF line ends, and
// identical lines far apart, each with a UID of its own.
TEST(CliExportIcs, AFileReadInPiecesGivesTheCalendarOfItsLines)
{
    const QStringList kinds{
        QString::fromUtf8(kNoel), QString::fromUtf8(kBilan),
        QStringLiteral(R"("??","??","????","???","07J","2","D","","Arrosage [A-2000]","??","??","????")"),
        QStringLiteral(R"("01","00","PAQU","???","???","0","","","Lundi de Pâques","??","??","????")"),
        QStringLiteral("; une note")};
    QByteArray bytes;
    QStringList lines;
    for (int i = 0; bytes.size() < 700 * 1024; ++i) {
        const QString line =
            i % 7 == 0 ? kinds[i / 7 % kinds.size()]
                       : QStringLiteral(R"("%1","%2","2025","???","???","0","","","Ligne %3","??","??","????")")
                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                             .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                             .arg(i % 5000);
        lines << line;
        bytes += EncodeCp1252(line) + (i % 3 == 0 ? "\r" : "\r\n");
    }
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("Agenda.txt"), bytes);
    const auto r = RunCli({"export-ics", "--from", "01012025", "--to", "31122025", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const TDateTime from = TDateTime::fromYmd(2025, 1, 1), last = TDateTime::fromYmd(2025, 12, 31);
    const QByteArray whole = IcsCalendarText(IcsEventsOfFile(lines, QStringLiteral("Agenda.txt"), from, last),
                                             QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC), QStringLiteral("x"));
    static const QRegularExpression variable(QStringLiteral("\r\n(DTSTAMP|PRODID):[^\r]*"));
    const QString got = QString(r.out).remove(variable), want = QString::fromUtf8(whole).remove(variable);
    EXPECT_GT(eventCount(want), 10000);
    EXPECT_TRUE(got == want) << "the export differs from the calendar of the whole file";
}

const QByteArray kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
    "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20250312\r\nRRULE:FREQ=YEARLY\r\n"
    "SUMMARY:Anniversaire de Zoé\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:2\r\nDTSTART;VALUE=DATE:20250525\r\nRRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1SU\r\n"
    "EXDATE;VALUE=DATE:20260531\r\nSUMMARY:Piscine\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:3\r\nDTSTART;VALUE=DATE:20250401\r\nSUMMARY:Œuvre ☺\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The lines as an agenda file holds them (appended with >>), the events left
// out on standard error with the reason, and exit code 1 when there are some.
TEST(CliImportIcs, WritesAgendaLinesAndNamesWhatItLeavesOut)
{
    TempFolder dir;
    const QString ics = dir.write(QStringLiteral("cal.ics"), kCalendar);
    QProcess p;
    p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), {"import-ics", ics});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(
        out,
        EncodeCp1252(QStringLiteral(R"("12","03","2025","???","01A","0","","","Anniversaire de Zoé","??","??","????")"))
            + "\r\n"
            + EncodeCp1252(QStringLiteral(R"("01","04","2025","???","???","0","","","Œuvre ?","??","??","????")"))
            + "\r\n");
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(
        QStringLiteral("non importé : \"Piscine\" (25/05/2025) : it has exceptions (EXDATE or changed occurrences)")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("\"Œuvre ☺\" (01/04/2025) : les caractères qu'un fichier agenda ne peut pas contenir")));

    const auto utf8 = RunCli({"import-ics", "--utf8", ics});
    EXPECT_TRUE(utf8.out.startsWith(QStringLiteral(R"("12","03","2025","???","01A","0","","","Anniversaire de Zoé")")));
    EXPECT_TRUE(utf8.out.contains(QStringLiteral("Œuvre ☺\",\"??\",\"??\",\"????\"\n")));
}

// An event where iCalendar allows none is named on standard error with its
// line and why, and the exit code is 1; the events around it are written.
TEST(CliImportIcs, NamesTheEventsThatSitWhereNoneIsAllowed)
{
    TempFolder dir;
    const QString ics =
        dir.write(QStringLiteral("cal.ics"),
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                  "BEGIN:VTODO\r\nSUMMARY:Courses\r\n"
                  "BEGIN:VEVENT\r\nUID:t1\r\nDTSTART;VALUE=DATE:20250312\r\nSUMMARY:Dans la t\xc3\xa2"
                  "che\r\nEND:VEVENT\r\n"
                  "END:VTODO\r\n"
                  "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250401\r\nSUMMARY:Gard\xc3\xa9\r\nEND:VEVENT\r\n"
                  "END:VCALENDAR\r\n"
                  "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250501\r\nSUMMARY:Apr\xc3\xa8s\r\nEND:VEVENT\r\n");
    const auto r = RunCli({"import-ics", "--utf8", ics});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral(
                         "\"01\",\"04\",\"2025\",\"???\",\"???\",\"0\",\"\",\"\",\"Gardé\",\"??\",\"??\",\"????\"\n"));
    const QStringList err = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(err,
              (QStringList{
                  QStringLiteral("agenda-cli: non importé : \"Dans la tâche\" (line 5, UID t1) : it sits in a VTODO "
                                 "(line 3), where iCalendar allows no event"),
                  QStringLiteral("agenda-cli: non importé : \"Après\" (line 16) : it comes after the END:VCALENDAR of "
                                 "line 15, outside any calendar")}));
}

TEST(CliImportIcs, ReadsStandardInputAndRefusesWhatIsNoCalendar)
{
    QProcess p;
    p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), {"import-ics", "-"});
    p.write(
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250312\r\nSUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(),
              QByteArray(R"("12","03","2025","???","???","0","","","x","??","??","????")") + "\r\n");

    TempFolder dir;
    const auto notIcs = RunCli({"import-ics", dir.write(QStringLiteral("a.txt"), "hello\r\n")});
    EXPECT_EQ(notIcs.code, 1);
    EXPECT_TRUE(notIcs.out.isEmpty());
    EXPECT_TRUE(notIcs.err.contains(QStringLiteral("not an iCalendar file")));
    const auto missing = RunCli({"import-ics", dir.file("none.ics")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "agenda-cli: fichier iCalendar introuvable : " + dir.file("none.ics") + "\n");
    EXPECT_EQ(RunCli({"import-ics"}).code, 2);
    EXPECT_EQ(RunCli({"import-ics", "a.ics", "b.ics"}).code, 2);
}

// A meeting keeps its time and place; what its label cannot hold is named on
// standard error, and the import succeeds. --labels summary keeps the summary alone.
TEST(CliImportIcs, KeepsTimesAndPlacesAndNamesTheRest)
{
    TempFolder dir;
    const QString ics = dir.write(
        QStringLiteral("meeting.ics"),
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;TZID=Europe/Paris:20250312T091500\r\n"
        "SUMMARY:R\xc3\xa9union\r\nLOCATION:Salle 3\r\nDESCRIPTION:Budget\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const auto full = RunCli({"import-ics", "--utf8", ics}, {QStringLiteral("TZ=Europe/Paris")});
    EXPECT_EQ(full.code, 0) << full.err.toStdString();
    EXPECT_EQ(full.out,
              QStringLiteral(R"("12","03","2025","???","???","0","","","09:15 Réunion — Salle 3","??","??","????")"
                             "\n"));
    EXPECT_EQ(full.err,
              QStringLiteral("agenda-cli: laissé hors du libellé : \"Réunion\" (12/03/2025) : DESCRIPTION\n"));
    const auto summary = RunCli({"import-ics", "--utf8", "--labels", "summary", ics});
    EXPECT_EQ(summary.code, 0);
    EXPECT_EQ(summary.out, QStringLiteral(R"("12","03","2025","???","???","0","","","Réunion","??","??","????")"
                                          "\n"));
    EXPECT_TRUE(summary.err.isEmpty()) << summary.err.toStdString();
    EXPECT_EQ(RunCli({"import-ics", "--labels", "all", ics}).code, 2);
    // In another zone, the local day and time are that zone's.
    const auto tokyo = RunCli({"import-ics", "--utf8", "--tz", "Asia/Tokyo", ics});
    EXPECT_TRUE(tokyo.out.startsWith(QStringLiteral(R"("12","03","2025","???","???","0","","","17:15 Réunion)")))
        << tokyo.out.toStdString();
    EXPECT_EQ(RunCli({"import-ics", "--tz", "Nulle/Part", ics}).code, 2);
}

// A changed occurrence after its series moves its day out of it, from a file
// read twice as from standard input read once.
TEST(CliImportIcs, ChangedOccurrencesLeaveTheirSeriesInFilesAndStandardInput)
{
    TempFolder dir;
    const QByteArray calendar = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:s\r\nDTSTART;VALUE=DATE:20250106\r\n"
                                "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:x\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:s\r\n"
                                "RECURRENCE-ID;VALUE=DATE:20250113\r\nDTSTART;VALUE=DATE:20250114\r\nSUMMARY:x\r\n"
                                "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const QString ics = dir.write(QStringLiteral("changed.ics"), calendar);
    const QByteArray want = R"("06","01","2025","???","???","0","","","x","??","??","????")"
                            "\r\n"
                            R"("20","01","2025","???","???","0","","","x","??","??","????")"
                            "\r\n"
                            R"("14","01","2025","???","???","0","","","x","??","??","????")"
                            "\r\n";
    QProcess file;
    file.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), {"import-ics", ics});
    ASSERT_TRUE(file.waitForFinished(30000));
    EXPECT_EQ(file.exitCode(), 0) << file.readAllStandardError().toStdString();
    EXPECT_EQ(file.readAllStandardOutput(), want);
    QProcess input;
    input.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), {"import-ics", "-"});
    input.write(calendar);
    input.closeWriteChannel();
    ASSERT_TRUE(input.waitForFinished(30000));
    EXPECT_EQ(input.exitCode(), 0);
    EXPECT_EQ(input.readAllStandardOutput(), want);
}

// Every command has its help, from the same source as the manual page, and
// --help asks for it whatever else is on the line.
TEST(CliHelp, EveryCommandHasItsHelp)
{
    const auto all = RunCli({"--help"});
    ASSERT_EQ(all.code, 0);
    const QStringList lines = all.out.split(QLatin1Char('\n'));
    const qsizetype at = lines.indexOf(QStringLiteral("Commands:"));
    ASSERT_GE(at, 0);
    QStringList commands;
    static const QRegularExpression entry(QStringLiteral("^  ([a-z-]+)( |$)"));
    for (qsizetype i = at + 1; i < lines.size(); ++i)
        if (const auto m = entry.match(lines[i]); m.hasMatch())
            commands << m.captured(1);
    for (const char *expected : {"bio", "chart", "ephemeris", "expand", "export-ics", "import-ics", "next", "parse",
                                 "report", "settings", "today"})
        EXPECT_TRUE(commands.contains(QLatin1String(expected))) << expected;
    for (const QString &c : commands) {
        const auto r = RunCli({c, "--help"});
        EXPECT_EQ(r.code, 0) << c.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: agenda-cli ") + c + QLatin1Char(' ')))
            << r.out.toStdString();
        for (const QString &l : r.out.split(QLatin1Char('\n')))
            EXPECT_LE(l.size(), 79) << c.toStdString() << ": " << l.toStdString();
    }
    const auto next = RunCli({"next", "--days", "3", "--help"});
    EXPECT_EQ(next.code, 0);
    EXPECT_TRUE(next.out.contains(QStringLiteral("--days N")));
    EXPECT_EQ(RunCli({"expand", "--", "--help"}).out, QStringLiteral("--help\n")) << "after -- it is a text";
}

// Output that cannot be written (a full disk stands behind /dev/full) makes
// the command fail with the reason, whatever it printed.
TEST(CliOutput, AnOutputThatCannotBeWrittenIsAFailure)
{
    TempFolder dir;
    const QString agenda = dir.writeLines(QStringLiteral("Agenda.txt"), {QString::fromUtf8(kNoel)});
    const QString ics = dir.write(QStringLiteral("cal.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:1@x\r\n"
                                                             "DTSTART;VALUE=DATE:20270312\r\nSUMMARY:Zoé\r\n"
                                                             "END:VEVENT\r\nEND:VCALENDAR\r\n");
    for (const QStringList &args :
         {QStringList{"export-ics", agenda}, QStringList{"import-ics", ics}, QStringList{"parse", "--file", agenda}}) {
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Aucun espace disponible")))
            << args.join(' ').toStdString();
    }
}

} // namespace
