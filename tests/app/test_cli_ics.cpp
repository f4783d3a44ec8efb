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
    EXPECT_TRUE(err.contains(QStringLiteral(
        "non importé : « Piscine » (25/05/2025) : il a des exceptions (EXDATE ou occurrences modifiées)")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("« Œuvre ☺ » (01/04/2025) : les caractères qu'un fichier agenda ne peut pas contenir")));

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
                  QStringLiteral("agenda-cli: non importé : « Dans la tâche » (ligne 5, UID t1) : il se trouve dans "
                                 "un VTODO (ligne 3), où iCalendar ne permet aucun événement"),
                  QStringLiteral("agenda-cli: non importé : « Après » (ligne 16) : il vient après le END:VCALENDAR de "
                                 "la ligne 15, hors de tout calendrier")}));
}

// Every message of an import is French whatever the locale: a calendar that
// gives each kind (lines skipped, events left out, notes, what a label cannot
// hold, characters an agenda file lacks) under LANG=C gives these lines, in
// file order, and nothing else.
TEST(CliImportIcs, SpeaksFrenchUnderTheCLocale)
{
    struct Row {
        const char *name;
        const char *ics; // content lines separated by "|"
        const char *says;
    };
    const Row rows[] = {
        {"ExceptionsOfAWildcardLine",
         "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250525|RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1SU|"
         "EXDATE;VALUE=DATE:20260531|SUMMARY:Piscine|END:VEVENT",
         "non importé : « Piscine » (25/05/2025) : il a des exceptions (EXDATE ou occurrences modifiées), que sa "
         "ligne d'agenda (FREQ=YEARLY;BYMONTH=5;BYDAY=-1SU) ne peut pas exclure, faute de date de début"},
        {"Cancelled", "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250601|STATUS:CANCELLED|SUMMARY:Concert|END:VEVENT",
         "non importé : « Concert » (01/06/2025) : il est annulé"},
        {"WithinADay", "BEGIN:VEVENT|DTSTART:20250101T100000Z|RRULE:FREQ=HOURLY|SUMMARY:Relevé|END:VEVENT",
         "non importé : « Relevé » (01/01/2025) : FREQ=HOURLY se répète dans la journée"},
        {"NoWeekdays", "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250106|RRULE:FREQ=WEEKLY;BYDAY=XY|SUMMARY:Yoga|END:VEVENT",
         "non importé : « Yoga » (06/01/2025) : BYDAY=XY n'est pas une liste de jours de la semaine"},
        {"NoDate",
         "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250210|RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30|"
         "SUMMARY:Jamais|END:VEVENT",
         "non importé : « Jamais » (10/02/2025) : sa règle FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30 ne donne aucune date"},
        {"TwoRules",
         "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250106|RRULE:FREQ=DAILY|RRULE:FREQ=WEEKLY|SUMMARY:Deux|END:VEVENT",
         "non importé : « Deux » (06/01/2025) : il a 2 RRULE"},
        {"NoStart", "BEGIN:VEVENT|UID:nd|SUMMARY:Sans date|END:VEVENT",
         "non importé : « Sans date » (UID nd) : il n'a pas de DTSTART"},
        {"ExtraDateThatIsNoDate", "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250106|RDATE:demain|SUMMARY:Plus|END:VEVENT",
         "non importé : « Plus » (06/01/2025) : son RDATE « demain » n'est pas une date"},
        {"UnknownZone", "BEGIN:VEVENT|DTSTART;TZID=Nulle part:20250320T200000|SUMMARY:Appel|END:VEVENT",
         "importé avec une perte : « Appel » (20/03/2025) : son fuseau horaire « Nulle part » est inconnu : ses "
         "heures sont lues en UTC"},
        {"SeveralDays",
         "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250801|DTEND;VALUE=DATE:20250803|RRULE:FREQ=YEARLY|"
         "SUMMARY:Festival|END:VEVENT",
         "importé avec une perte : « Festival » (01/08/2025) : seul le premier des 2 jours de chaque occurrence est "
         "gardé"},
        {"DatesBeforeTheFirst",
         "BEGIN:VEVENT|DTSTART;VALUE=DATE:20270311|RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=TH|"
         "SUMMARY:Jeudis|END:VEVENT",
         "importé avec une perte : « Jeudis » (11/03/2027) : la ligne d'agenda comprend aussi les dates que sa règle "
         "donne avant le 11/03/2027"},
        {"LabelLeavesOut",
         "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250312|SUMMARY:Réunion|DESCRIPTION:Budget|"
         "ATTENDEE:mailto:a@example.org|ATTENDEE:mailto:b@example.org|END:VEVENT",
         "laissé hors du libellé : « Réunion » (12/03/2025) : DESCRIPTION, 2 ATTENDEE"},
        {"CharactersAnAgendaLacks", "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250401|SUMMARY:Œuvre ☺|END:VEVENT",
         "importé avec une perte : « Œuvre ☺ » (01/04/2025) : les caractères qu'un fichier agenda ne peut pas "
         "contenir sont écrits « ? »"},
        {"NoContentLine", "ceci n'est pas une ligne", "%1 : la ligne %2 n'est pas une ligne de contenu : ignorée"},
        {"ClosesNothing", "END:VTODO", "%1 : ligne %2 : END:VTODO ne ferme rien : ignorée"},
        {"InATodo", "BEGIN:VTODO|BEGIN:VEVENT|UID:t|DTSTART;VALUE=DATE:20250312|SUMMARY:Tâche|END:VEVENT|END:VTODO",
         "non importé : « Tâche » (ligne %3, UID t) : il se trouve dans un VTODO (ligne %2), où iCalendar ne permet "
         "aucun événement"},
        {"OutsideAnyComponent", "END:VCALENDAR|X-NOTE:après", "%1 : la ligne %3 est hors de tout composant : ignorée"},
        {"AfterTheCalendar", "BEGIN:VEVENT|DTSTART;VALUE=DATE:20250501|SUMMARY:Après|END:VEVENT",
         "non importé : « Après » (ligne %2) : il vient après le END:VCALENDAR de la ligne %4, hors de tout "
         "calendrier"},
        {"NeverClosed", "BEGIN:VCALENDAR|X-WR-CALNAME:Fin",
         "%1 : le BEGIN:VCALENDAR de la ligne %2 n'est jamais fermé"},
    };
    // The calendar of every row; %2 in a row's text is the line of its first
    // content line, %3 that of its second, %4 the line of the END:VCALENDAR.
    TempFolder dir;
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0")};
    QStringList want;
    for (const Row &row : rows) {
        const int first = static_cast<int>(lines.size()) + 1;
        const QStringList content = QString::fromUtf8(row.ics).split(QLatin1Char('|'));
        lines += content;
        want << QString::fromUtf8(row.says).replace(QStringLiteral("%2"), QString::number(first));
        want.back().replace(QStringLiteral("%3"), QString::number(first + 1));
    }
    const int calendarEnd = static_cast<int>(lines.indexOf(QStringLiteral("END:VCALENDAR"))) + 1;
    const QString ics = dir.write(QStringLiteral("cal.ics"), (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    for (QString &w : want)
        w = QStringLiteral("agenda-cli: ")
            + w.replace(QStringLiteral("%1"), ics).replace(QStringLiteral("%4"), QString::number(calendarEnd));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE"))
            env.remove(name);
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli"), {"import-ics", ics});
    ASSERT_EQ(WaitForExitCode(p, 60000), 1);
    const QStringList err = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(err.size(), want.size()); ++i)
        EXPECT_EQ(i < err.size() ? err[i] : QString(), i < want.size() ? want[i] : QString())
            << (i < static_cast<qsizetype>(std::size(rows)) ? rows[i].name : "");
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
    EXPECT_TRUE(notIcs.err.endsWith(
        QStringLiteral("agenda-cli: %1 : aucun BEGIN:VCALENDAR : ce n'est pas un fichier iCalendar\n")
            .arg(dir.file(QStringLiteral("a.txt")))))
        << notIcs.err.toStdString();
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
              QStringLiteral("agenda-cli: laissé hors du libellé : « Réunion » (12/03/2025) : DESCRIPTION\n"));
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
