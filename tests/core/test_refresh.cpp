// The daily refresh: which days are scanned and in which order, the missed
// days, hidden holiday categories, calendar mode, missing files, today's
// actions, "O" events, remanent entries and a refresh that must not run twice
// at once.

#include "core/agenda/agenda_refresh.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "core/common/process.h"
#include "core/common/text_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace agenda {
namespace {

const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12); // a Tuesday

QString ev(const QString &start, const QString &level, const QString &flags, const QString &label,
           const QString &command = QString(), const QString &weekday = QStringLiteral("???"))
{
    const QStringList f{start.left(2),
                        start.mid(2, 2),
                        start.mid(4),
                        weekday,
                        QStringLiteral("???"),
                        level,
                        flags,
                        command,
                        label,
                        QStringLiteral("??"),
                        QStringLiteral("??"),
                        QStringLiteral("????")};
    QStringList q;
    for (QString s : f)
        q << QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

const QString kEveryDay = QStringLiteral("????????");

class RecordingActions : public TTodayActions {
public:
    QStringList log;
    std::function<void()> duringCommand;
    void ShowEventDialog(const QString &text) override { log << QStringLiteral("dialog ") + text; }
    void SetWorking(bool working) override
    {
        log << (working ? QStringLiteral("working on") : QStringLiteral("working off"));
    }
    // Commands refused as if they could not be started, with their reason.
    std::map<QString, QString> refuse;
    std::optional<QString> StartCommand(const QString &command, bool wait) override
    {
        log << (wait ? QStringLiteral("run-wait ") : QStringLiteral("run ")) + command;
        if (duringCommand)
            duringCommand();
        if (const auto it = refuse.find(command); it != refuse.end())
            return it->second;
        return std::nullopt;
    }
    void CommandRefused(const QString &text) override { log << QStringLiteral("refused ") + text; }
};

class RefreshTest : public testing::Test {
protected:
    RefreshTest()
    {
        SetProgramDir(program.path());
        program.writeLines(QStringLiteral("Agenda_DV.txt"), {});
        options.DataPath = data.path();
        options.LastCheck = kToday.addDays(-1);
        options.ForecastDay = 3;
        options.Recall = 7;
        options.CalendarMode = false;
        options.ForceLevelMode = false;
        options.Sound = false;
    }
    ~RefreshTest() override { SetProgramDir(QString()); }

    void refresh(TDateTime day = kToday)
    {
        const TFixedClock clock(TDateTime(day.serial() + 0.5));
        grid.ClearAgendaGrid();
        EXPECT_EQ(engine.RefreshAgenda(day.day(), day.month(), day.year()), TRefreshResult::Done);
    }
    // One row per entry: relative day, date, mark and text.
    QStringList rows() const { return rowsOf(grid); }
    static QStringList rowsOf(const TAgendaGrid &grid)
    {
        QStringList out;
        for (int i = 0; i < grid.RowCount(); ++i) {
            const TAgendaRow &r = grid.Row(i);
            out << (r.Cell(0).trimmed() + QLatin1Char('|') + r.Cell(2) + QLatin1Char('|') + r.Cell(3) + QLatin1Char('|')
                    + r.Cell(4));
        }
        return out;
    }

    test::TempFolder program;
    test::TempFolder data;
    TAgendaOptions options;
    TREventList store;
    TAgendaGrid grid{options, store};
    RecordingActions actions;
    TAgendaRefresh engine{options, store, grid, actions};
};

TEST_F(RefreshTest, RowsComeInPlanOrder)
{
    program.writeLines(QStringLiteral("Agenda_DV.txt"),
                       {ev(kEveryDay, QStringLiteral("9"), QString(), QStringLiteral("dv"))});
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(kEveryDay, QStringLiteral("9"), QString(), QStringLiteral("a1")), QStringLiteral(";comment"),
                     ev(kEveryDay, QStringLiteral("9"), QString(), QStringLiteral("a2"))});
    data.writeLines(QStringLiteral("Agenda3.txt"),
                    {ev(kEveryDay, QStringLiteral("9"), QString(), QStringLiteral("c"))});
    store.AddLoaded(kToday.addDays(-10), false,
                    ev(QStringLiteral("02032024"), QStringLiteral("0"), QStringLiteral("R"), QStringLiteral("old")),
                    data.file(QStringLiteral("Agenda.txt")));
    options.LastCheck = kToday.addDays(-3);
    options.ForecastDay = 1;
    refresh();

    QStringList expected{QStringLiteral("J-10|02/03/2024 :|X|old")};
    for (int d = -2; d <= 1; ++d) {
        const QString date = DateText(QStringLiteral("/"), kToday.addDays(d)) + QStringLiteral(" :");
        const QString day = RelativeDayLabel(d).trimmed();
        for (const char *label : {"dv", "a1", "a2", "c"})
            expected << day + QLatin1Char('|') + date + QStringLiteral("||") + QLatin1String(label);
    }
    EXPECT_EQ(rows(), expected);
}

struct MissedCase {
    const char *name;
    int lastCheck; // days from today
    int recall;
    int firstMissed; // days from today; 0 when none is scanned
};

void PrintTo(const MissedCase &c, std::ostream *os)
{
    *os << c.name;
}

class MissedDays : public RefreshTest, public testing::WithParamInterface<MissedCase> {};

TEST_P(MissedDays, AreScannedSinceTheLastCheckWithinRecall)
{
    const MissedCase &c = GetParam();
    data.writeLines(QStringLiteral("Agenda.txt"), {ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("x"))});
    options.LastCheck = kToday.addDays(c.lastCheck);
    options.Recall = c.recall;
    refresh();
    int first = 0;
    int missed = 0;
    int todayRows = 0;
    for (int i = 0; i < grid.RowCount(); ++i) {
        if (grid.Row(i).Days < 0) {
            first = std::min(first, grid.Row(i).Days);
            ++missed;
        }
        todayRows += grid.Row(i).Days == 0 && grid.Row(i).Text == QLatin1String("x");
    }
    EXPECT_EQ(first, c.firstMissed);
    EXPECT_EQ(missed, -c.firstMissed);
    EXPECT_EQ(todayRows, 1); // today is scanned whatever the last check
    EXPECT_EQ(options.LastCheck.dayNumber(), kToday.dayNumber());
}

INSTANTIATE_TEST_SUITE_P(Plan, MissedDays,
                         testing::Values(MissedCase{"CheckedYesterday", -1, 7, 0},
                                         MissedCase{"CheckedTodayAlready", 0, 7, 0},
                                         MissedCase{"CheckedThreeDaysAgo", -3, 7, -2},
                                         MissedCase{"CheckedTenDaysAgo", -10, 7, -7},
                                         MissedCase{"RecallZero", -10, 0, 0}, MissedCase{"NeverChecked", -45000, 7, -7},
                                         MissedCase{"CheckInTheFuture", 5, 7, 0}),
                         [](const testing::TestParamInfo<MissedCase> &info) { return std::string(info.param.name); });

// A label of megabytes on an event of every day: each row keeps only its
// first characters, the file keeps the whole line.
TEST_F(RefreshTest, AHugeLabelIsListedCut)
{
    const QString huge(3 * 1024 * 1024, QLatin1Char('a'));
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(kEveryDay, QStringLiteral("9"), QString(), huge),
                     ev(kEveryDay, QStringLiteral("9"), QString(), QString(kMaxListedLabel, QLatin1Char('b')))});
    refresh();
    ASSERT_EQ(grid.RowCount(), 2 * (options.ForecastDay + 1)) << "today and the days ahead";
    for (int i = 0; i < grid.RowCount(); ++i) {
        const QString &text = grid.Row(i).Text;
        if (i % 2 == 0)
            EXPECT_EQ(text, QString(kMaxListedLabel, QLatin1Char('a')) + QChar(0x2026)) << i;
        else
            EXPECT_EQ(text, QString(kMaxListedLabel, QLatin1Char('b'))) << "the longest label listed whole";
    }
    ASSERT_TRUE(grid.Row(0).Event);
    EXPECT_TRUE(grid.Row(0).Event->Line.contains(huge)) << "the row's event keeps the whole line";
}

// A refresh in steps: the window's events run between them and may look at
// the rows listed so far; the rows at the end are those of a refresh without
// steps.
class SteppingActions : public RecordingActions {
public:
    std::function<void()> step;
    int steps = 0;
    void BetweenSteps() override
    {
        ++steps;
        if (step)
            step();
    }
};

TEST_F(RefreshTest, RowsOfARefreshInStepsAreThoseWithout)
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << ev(i % 3 == 0 ? kEveryDay : DateText(QString(), kToday.addDays(i % 4)), QString::number(i % 9),
                    QString(), QStringLiteral("Événement %1 [D:D]").arg(i));
    data.writeLines(QStringLiteral("Agenda.txt"), lines);
    refresh();
    const QStringList without = rows();

    SteppingActions stepping;
    TAgendaGrid steppedGrid{options, store};
    TAgendaRefresh stepped{options, store, steppedGrid, stepping};
    QList<int> seen;
    stepping.step = [&] { seen << steppedGrid.RowCount(); };
    {
        const TFixedClock clock(TDateTime(kToday.serial() + 0.5));
        ASSERT_EQ(stepped.RefreshAgenda(kToday.day(), kToday.month(), kToday.year()), TRefreshResult::Done);
    }
    EXPECT_GE(stepping.steps, 3000 / TTodayActions::kHitsPerStep) << "steps while the hits are listed";
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_LT(seen.first(), steppedGrid.RowCount()) << "the rows come in between the steps";
    EXPECT_EQ(rowsOf(steppedGrid), without);
}

TEST_F(RefreshTest, HiddenHolidayCategoriesNeitherListNorAct)
{
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("lD"), QStringLiteral("legal")),
                     ev(kEveryDay, QStringLiteral("0"), QStringLiteral("cD"), QStringLiteral("christian")),
                     ev(kEveryDay, QStringLiteral("0"), QStringLiteral("mD"), QStringLiteral("muslim")),
                     ev(kEveryDay, QStringLiteral("0"), QStringLiteral("iD"), QStringLiteral("jewish")),
                     ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("plain"))});
    options.ForecastDay = 0;
    options.ShowFetesLegales = false;
    options.ShowMusulmanes = false;
    refresh();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("CE JOUR|12/03/2024 :||christian"),
                                   QStringLiteral("CE JOUR|12/03/2024 :||jewish"),
                                   QStringLiteral("CE JOUR|12/03/2024 :||plain")}));
    EXPECT_EQ(actions.log.size(), 2);
}

TEST_F(RefreshTest, WithoutAnyEventTodaySaysSo)
{
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(QStringLiteral("01012000"), QStringLiteral("0"), QString(), QStringLiteral("long ago"))});
    refresh();
    ASSERT_EQ(grid.RowCount(), 1);
    const TAgendaRow &r = grid.Row(0);
    EXPECT_EQ(r.Cell(0), QStringLiteral("CE JOUR"));
    EXPECT_EQ(r.Cell(2), QStringLiteral("12/03/2024 :"));
    EXPECT_EQ(r.Cell(4), QStringLiteral("Aucun événement aujourd'hui..."));
    EXPECT_EQ(r.LevelClass, 3);
    EXPECT_FALSE(r.Event);
}

TEST_F(RefreshTest, CalendarModeGivesEveryEmptyDayARow)
{
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(QStringLiteral("13032024"), QStringLiteral("5"), QString(), QStringLiteral("Wednesday"))});
    options.CalendarMode = true;
    options.LastCheck = kToday.addDays(-2);
    options.ForecastDay = 2;
    refresh();
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("J-1|11/03/2024 :||"), QStringLiteral("CE JOUR|12/03/2024 :||"),
                           QStringLiteral("DEMAIN|13/03/2024 :||Wednesday"), QStringLiteral("J+2|14/03/2024 :||")}));
}

TEST_F(RefreshTest, MissingFilesBecomeMessageRows)
{
    QFile::remove(program.file(QStringLiteral("Agenda_DV.txt")));
    refresh();
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(0).Cell(4), QStringLiteral("!! Fichier Agenda_DV.txt non trouvé"));
    EXPECT_EQ(grid.Row(1).Cell(4), QStringLiteral("!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [")
                                       + data.path() + QLatin1Char(']'));
    EXPECT_TRUE(grid.Row(1).IsMessage());
    // The messages are rows, so there is no "Aucun événement" row after them.
}

// A FIFO would block the refresh until someone writes into it, /dev/zero never
// ends: both are named in a row and the other files are still read.
TEST_F(RefreshTest, FilesThatAreNotReadBecomeMessageRows)
{
    const QString fifo = data.file(QStringLiteral("Agenda.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = data.file(QStringLiteral("Agenda0.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    data.writeLines(QStringLiteral("Agenda1.txt"),
                    {ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("one"))});
    options.ForecastDay = 0;
    refresh();
    const QString end = QStringLiteral(" n'est pas un fichier ordinaire : il est ignoré.");
    const QStringList refused{QStringLiteral("Le fichier ") + fifo + end, QStringLiteral("Le fichier ") + zero + end};
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("|||!! ") + refused[0], QStringLiteral("|||!! ") + refused[1],
                                   QStringLiteral("CE JOUR|12/03/2024 :||one")}));
    EXPECT_TRUE(grid.Row(0).IsMessage());
    EXPECT_EQ(engine.RefusedFiles(), refused);
}

TEST_F(RefreshTest, AnyUserFileIsEnough)
{
    data.writeLines(QStringLiteral("Agenda7.txt"),
                    {ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("seven"))});
    options.ForecastDay = 0;
    refresh();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("CE JOUR|12/03/2024 :||seven")});
}

TEST_F(RefreshTest, AnEmptyDataFolderMeansTheProgramFolder)
{
    options.DataPath.clear();
    program.writeLines(QStringLiteral("Agenda.txt"),
                       {ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("beside the program"))});
    options.ForecastDay = 0;
    refresh();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("CE JOUR|12/03/2024 :||beside the program")});
    QFile::remove(program.file(QStringLiteral("Agenda.txt")));
    refresh();
    EXPECT_EQ(grid.Row(0).Cell(4), QStringLiteral("!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [")
                                       + program.path() + QLatin1Char(']'));
}

// A program folder that cannot be written (a system-wide installation) holds
// no personal agenda: with DataPath empty, the files are read from the user's
// own data folder, which the message names while it has none.
TEST_F(RefreshTest, AnEmptyDataFolderOfAReadOnlyProgramIsTheUsersOwn)
{
    const QByteArray xdgDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.file(QStringLiteral("share"))));
    options.DataPath.clear();
    options.ForecastDay = 0;
    {
        const test::ReadOnlyFolder readOnly(program.path());
        if (!readOnly.Active()) {
            qputenv("XDG_DATA_HOME", xdgDataHome);
            GTEST_SKIP() << readOnly.Error().toStdString();
        }
        const QString own = data.file(QStringLiteral("share/Velquor/Agenda/"));
        refresh();
        EXPECT_EQ(grid.Row(0).Cell(4),
                  QStringLiteral("!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [") + own + QLatin1Char(']'));
        data.writeLines(QStringLiteral("share/Velquor/Agenda/Agenda.txt"),
                        {ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("the user's own"))});
        refresh();
        EXPECT_EQ(rows(), QStringList{QStringLiteral("CE JOUR|12/03/2024 :||the user's own")});
    }
    qputenv("XDG_DATA_HOME", xdgDataHome);
}

TEST_F(RefreshTest, TodaysEventsShowTheirDialogAndCommands)
{
    data.writeLines(
        QStringLiteral("Agenda.txt"),
        {ev(QStringLiteral("1203????"), QStringLiteral("7"), QStringLiteral("D"),
            QStringLiteral("Anniversaire de Paul ([A-1970] ans)")),
         ev(kEveryDay, QStringLiteral("0"), QString(), QStringLiteral("note"), QStringLiteral("backup.sh [D:R]")),
         ev(kEveryDay, QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("run"),
            QStringLiteral("notify-send \"[j:2]/[m:2]\"")),
         ev(kEveryDay, QStringLiteral("0"), QStringLiteral("XW"), QStringLiteral("wait"), QStringLiteral("sync")),
         ev(kEveryDay, QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("blank"), QStringLiteral("   ")),
         ev(QStringLiteral("1303????"), QStringLiteral("3"), QStringLiteral("DX"), QStringLiteral("tomorrow"),
            QStringLiteral("later"))});
    options.ForecastDay = 1;
    refresh();
    EXPECT_EQ(actions.log,
              (QStringList{QStringLiteral("dialog CE JOUR Mar 12/03/2024 :  Anniversaire de Paul (54 ans)"),
                           QStringLiteral("working on"), QStringLiteral("run notify-send \"12/03\""),
                           QStringLiteral("working off"), QStringLiteral("working on"), QStringLiteral("run-wait sync"),
                           QStringLiteral("working off")}));
    // The note for a command without X follows its event's row.
    ASSERT_GE(grid.RowCount(), 3);
    EXPECT_EQ(grid.Row(1).Cell(4), QStringLiteral("note"));
    EXPECT_EQ(grid.Row(2).Cell(4), QStringLiteral("  [backup.sh 20240312]"));
    EXPECT_TRUE(grid.Row(2).IsMessage());
}

TEST_F(RefreshTest, ACommandThatCannotBeStartedIsReportedUnderItsEventsName)
{
    data.writeLines(
        QStringLiteral("Agenda.txt"),
        {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("Rappel ([A-1970] ans)"),
            QStringLiteral("absent [j:2]")),
         // Not listed (its level is below today's 0 days), yet still named.
         ev(kEveryDay, QStringLiteral("-1"), QStringLiteral("XW"), QStringLiteral("Caché [j:2]"),
            QStringLiteral("absent aussi")),
         ev(kEveryDay, QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("Bon"), QStringLiteral("true"))});
    options.ForecastDay = 0;
    actions.refuse[QStringLiteral("absent 12")] = QStringLiteral("le programme « absent » est introuvable");
    actions.refuse[QStringLiteral("absent aussi")] = QStringLiteral("le programme « absent » est introuvable");
    refresh();
    EXPECT_EQ(actions.log,
              (QStringList{
                  QStringLiteral("working on"), QStringLiteral("run absent 12"), QStringLiteral("working off"),
                  QStringLiteral("refused La commande de l'événement « Rappel (54 ans) » n'a pas pu être lancée : "
                                 "le programme « absent » est introuvable."),
                  QStringLiteral("working on"), QStringLiteral("run-wait absent aussi"), QStringLiteral("working off"),
                  QStringLiteral("refused La commande de l'événement « Caché 12 » n'a pas pu être lancée : "
                                 "le programme « absent » est introuvable."),
                  QStringLiteral("working on"), QStringLiteral("run true"), QStringLiteral("working off")}));
}

// The actions the window uses: the reason comes from the start itself and the
// text goes to a warning box.
TEST_F(RefreshTest, RefusedCommandsShowAWarningBoxWithTheirReason)
{
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("Long"),
                        QStringLiteral("true ") + QString(kMaxCommandLength, QLatin1Char('x'))),
                     ev(kEveryDay, QStringLiteral("0"), QStringLiteral("X"), QStringLiteral("Absent"),
                        QStringLiteral("no-such-program-agenda-xyz --option"))});
    options.ForecastDay = 0;
    TTodayActions real;
    TAgendaRefresh withRealActions(options, store, grid, real);
    test::RecordingMessages messages;
    const TFixedClock clock(TDateTime(kToday.serial() + 0.5));
    ASSERT_EQ(withRealActions.RefreshAgenda(12, 3, 2024), TRefreshResult::Done);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Avertissement"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La commande de l'événement « Long » n'a pas pu être lancée : "
                                                     "la ligne de commande dépasse 1024 caractères."));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("La commande de l'événement « Absent » n'a pas pu être lancée : "
                                                     "le programme « no-such-program-agenda-xyz » est introuvable."));
}

TEST_F(RefreshTest, OnceADayEventsActOnlyAtTheFirstRefreshOfTheDay)
{
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("OD"), QStringLiteral("once")),
                     ev(kEveryDay, QStringLiteral("0"), QStringLiteral("D"), QStringLiteral("always"))});
    options.ForecastDay = 0;
    options.LastCheck = kToday.addDays(-3);
    refresh();
    EXPECT_EQ(actions.log.size(), 2);
    EXPECT_EQ(grid.RowCount(), 6); // two missed days, then today
    actions.log.clear();
    refresh();
    EXPECT_EQ(actions.log, QStringList{QStringLiteral("dialog CE JOUR Mar 12/03/2024 :  always")});
    // Second run of the day: no missed day, and the "O" event in italics.
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(grid.Row(0).Italic);
    EXPECT_FALSE(grid.Row(1).Italic);
}

TEST_F(RefreshTest, RemanentEventsStayUntilTicked)
{
    const QString line =
        ev(QStringLiteral("12032024"), QStringLiteral("0"), QStringLiteral("R"), QStringLiteral("pay the bill"));
    data.writeLines(QStringLiteral("Agenda.txt"), {line});
    options.ForecastDay = 0;
    refresh();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("CE JOUR|12/03/2024 :|X|pay the bill")});
    ASSERT_EQ(store.Count(), 1);

    refresh(kToday.addDays(1));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("J-1|12/03/2024 :|X|pay the bill")});
    refresh(kToday.addDays(2));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("J-2|12/03/2024 :|X|pay the bill")});
    ASSERT_TRUE(grid.ToggleAcknowledged(0));
    refresh(kToday.addDays(3));
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("CE JOUR|15/03/2024 :||Aucun événement aujourd'hui...")});
}

// Rows keep their event's line as the file's bytes and decode it only when
// asked, after the refresh that read the file is over: the line must come back
// as the file has it, Windows-1252 bytes decoded, with the file it came from.
struct RowEventCase {
    const char *name;
    bool shared;   // from Agenda_DV.txt rather than the user's file
    bool remanent; // the line has R
    bool past;     // listed from a remanent entry of an earlier day
};

class RowEvents : public RefreshTest, public testing::WithParamInterface<RowEventCase> {};

TEST_P(RowEvents, GiveTheirLineAndFileOnceTheRefreshIsOver)
{
    const RowEventCase &c = GetParam();
    // The menu offers to change only events of a path without "_": the usual
    // temporary folder has one in its name.
    QTemporaryDir userDir(QDir::tempPath() + QStringLiteral("/rowevents-XXXXXX"));
    ASSERT_FALSE(userDir.path().contains(QLatin1Char('_')));
    options.DataPath = userDir.path() + QLatin1Char('/');
    const QString line = ev(kEveryDay, QStringLiteral("0"), c.remanent ? QStringLiteral("R") : QString(),
                            QStringLiteral("Fête d’été à 5 € – cœur"));
    const QString userFile = options.DataPath + QStringLiteral("Agenda.txt");
    ASSERT_TRUE(WriteTextLines(userFile, c.shared ? QStringList() : QStringList{line}));
    const QString file = c.shared ? program.writeLines(QStringLiteral("Agenda_DV.txt"), {line}) : userFile;
    if (c.past)
        store.AddLoaded(kToday.addDays(-3), false, line, file);
    options.ForecastDay = 0;
    refresh();

    ASSERT_EQ(grid.RowCount(), c.past ? 2 : 1);
    for (int i = 0; i < grid.RowCount(); ++i) {
        const TAgendaRow &r = grid.Row(i);
        ASSERT_TRUE(r.Event);
        const TAgEvent event = *r.Event;
        EXPECT_EQ(event.Line, line);
        EXPECT_EQ(event.SourceFn, file);
        EXPECT_EQ(r.Event->Line, line);
        EXPECT_EQ(r.Text, QStringLiteral("Fête d’été à 5 € – cœur"));
        const TAgendaRowMenu menu = grid.MenuFor(i);
        EXPECT_EQ(menu.eventEntries, !c.shared);
        EXPECT_EQ(menu.remanentChecked, !c.shared && c.remanent);
        EXPECT_EQ(r.Remanent != nullptr, c.remanent);
        if (r.Remanent) {
            EXPECT_EQ(r.Remanent->Line, line);
            EXPECT_EQ(r.Remanent->SourceFn, file);
        }
    }
    // Today's remanent row registered its entry under the decoded line, so the
    // next refresh finds it rather than registering another.
    const int entries = store.Count();
    refresh();
    EXPECT_EQ(store.Count(), entries);
}

INSTANTIATE_TEST_SUITE_P(Refresh, RowEvents,
                         testing::Values(RowEventCase{"UserLine", false, false, false},
                                         RowEventCase{"SharedLine", true, false, false},
                                         RowEventCase{"RemanentLine", false, true, false},
                                         RowEventCase{"SharedRemanentLine", true, true, false},
                                         RowEventCase{"PastRemanentEntry", false, true, true}),
                         [](const testing::TestParamInfo<RowEventCase> &info) { return std::string(info.param.name); });

TEST_F(RefreshTest, ScanDayTellsWhetherItProducedARow)
{
    TCompiledAgenda list;
    list.AddLines({ev(QStringLiteral("13032024"), QStringLiteral("1"), QString(), QStringLiteral("x")),
                   ev(QStringLiteral("20032024"), QStringLiteral("1"), QString(), QString())},
                  QStringLiteral("Agenda.txt"));
    EXPECT_TRUE(engine.ScanDay(list, kToday, false, kToday.addDays(1)));
    EXPECT_FALSE(engine.ScanDay(list, kToday, false, kToday.addDays(2)));
    // Listed, but with an empty label: a row without text.
    options.ForceLevelMode = true;
    EXPECT_FALSE(engine.ScanDay(list, kToday, false, kToday.addDays(8)));
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(RefreshTest, ATickDuringAWaitingCommandDoesNotRefreshAgain)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("XW"),
                                                      QStringLiteral("wait"), QStringLiteral("sleep 5"))});
    options.ForecastDay = 0;
    TRefreshResult nested = TRefreshResult::Done;
    actions.duringCommand = [&] {
        EXPECT_TRUE(engine.IsRunning());
        nested = engine.RefreshAgenda(12, 3, 2024);
    };
    refresh();
    EXPECT_EQ(nested, TRefreshResult::Skipped);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("CE JOUR|12/03/2024 :||wait")});
}

// The window is asked to close while the refresh waits for a command: the
// wait ends (the command goes on alone) and no later command of the refresh
// is waited for; the next refresh waits again.
TEST_F(RefreshTest, ACloseDuringAWaitEndsItAndTheRefreshWaitsNoMore)
{
    class WaitingActions : public RecordingActions {
    public:
        void SetWaiting(bool waiting) override
        {
            log << (waiting ? QStringLiteral("waiting on") : QStringLiteral("waiting off"));
        }
        void EndWait() override { log << QStringLiteral("wait ended"); }
    } waiting;
    TAgendaRefresh refreshing{options, store, grid, waiting};
    data.writeLines(
        QStringLiteral("Agenda.txt"),
        {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("XW"), QStringLiteral("first"), QStringLiteral("sleep 600")),
         ev(kEveryDay, QStringLiteral("0"), QStringLiteral("XW"), QStringLiteral("second"), QStringLiteral("sync"))});
    options.ForecastDay = 0;
    bool asked = false;
    waiting.duringCommand = [&] {
        if (!asked) {
            asked = true;
            refreshing.EndWaits();
        }
    };
    const TFixedClock clock(TDateTime(kToday.serial() + 0.5));
    ASSERT_EQ(refreshing.RefreshAgenda(12, 3, 2024), TRefreshResult::Done);
    EXPECT_EQ(
        waiting.log,
        (QStringList{QStringLiteral("working on"), QStringLiteral("waiting on"), QStringLiteral("run-wait sleep 600"),
                     QStringLiteral("wait ended"), QStringLiteral("waiting off"), QStringLiteral("working off"),
                     QStringLiteral("working on"), QStringLiteral("run sync"), QStringLiteral("working off")}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("CE JOUR|12/03/2024 :||first"),
                                   QStringLiteral("CE JOUR|12/03/2024 :||second")}))
        << "the refresh went to its end";

    waiting.log.clear();
    refreshing.EndWaits();
    EXPECT_TRUE(waiting.log.isEmpty()) << "nothing to end between refreshes";
    options.LastCheck = kToday.addDays(-1);
    ASSERT_EQ(refreshing.RefreshAgenda(12, 3, 2024), TRefreshResult::Done);
    EXPECT_TRUE(waiting.log.contains(QStringLiteral("run-wait sync")))
        << waiting.log.join(QLatin1Char('|')).toStdString();
}

// The session ends while the first event's box is open: the refresh goes to
// its end without another box, and waits for no command.
TEST_F(RefreshTest, AtTheEndOfTheSessionNoBoxIsShownAndNoCommandWaitedFor)
{
    class EndingActions : public RecordingActions {
    public:
        TAgendaRefresh *refresh = nullptr;
        void ShowEventDialog(const QString &text) override
        {
            RecordingActions::ShowEventDialog(text);
            refresh->EndSession();
        }
    } ending;
    TAgendaRefresh refreshing{options, store, grid, ending};
    ending.refresh = &refreshing;
    data.writeLines(
        QStringLiteral("Agenda.txt"),
        {ev(kEveryDay, QStringLiteral("0"), QStringLiteral("D"), QStringLiteral("Dentiste")),
         ev(kEveryDay, QStringLiteral("0"), QStringLiteral("DXW"), QStringLiteral("Garage"), QStringLiteral("sync"))});
    options.ForecastDay = 0;
    const TFixedClock clock(TDateTime(kToday.serial() + 0.5));
    ASSERT_EQ(refreshing.RefreshAgenda(12, 3, 2024), TRefreshResult::Done);
    EXPECT_EQ(ending.log,
              (QStringList{QStringLiteral("dialog CE JOUR Mar 12/03/2024 :  Dentiste"), QStringLiteral("working on"),
                           QStringLiteral("run sync"), QStringLiteral("working off")}));
    EXPECT_EQ(rows().size(), 2) << "both events are listed";
}

} // namespace
} // namespace agenda
