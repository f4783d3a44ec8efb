// The agenda grid model: which hits become rows and how they look (labels,
// dates, level class, remanent mark, italics), message rows, background
// colours, level sounds and the clipboard text.

#include "core/agenda/agenda_grid.h"
#include "core/common/date_utils.h"
#include "core/common/file_utils.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12); // a Tuesday

TDateTime plusDays(int n)
{
    return kToday.addDays(n);
}

class AgendaGridTest : public testing::Test {
protected:
    AgendaGridTest()
    {
        options.ForceLevelMode = false;
        options.Sound = false;
        options.LastCheck = kToday.addDays(-1);
    }
    QString add(int days, const QString &level, const QString &flags = QString(), const TAgEvent *event = nullptr,
                const QString &label = QStringLiteral("label"))
    {
        return grid.AddAgendaRow(event, kToday, plusDays(days), level, label, flags);
    }

    TAgendaOptions options;
    TREventList store;
    TAgendaGrid grid{options, store};
};

struct VisibilityCase {
    const char *name;
    int days;
    const char *level;
    const char *flags;
    bool force;
    bool listed;
};

void PrintTo(const VisibilityCase &c, std::ostream *os)
{
    *os << c.name;
}

class VisibilityTest : public AgendaGridTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, ListsWhatTheLevelAnnounces)
{
    const VisibilityCase &c = GetParam();
    options.ForceLevelMode = c.force;
    const QString text = add(c.days, QString::fromLatin1(c.level), QString::fromLatin1(c.flags));
    EXPECT_EQ(grid.RowCount(), c.listed ? 1 : 0);
    EXPECT_EQ(text, c.listed ? QStringLiteral("label") : QString());
}

INSTANTIATE_TEST_SUITE_P(Levels, VisibilityTest,
                         testing::Values(VisibilityCase{"Level3FourDaysAhead", 4, "3", "", false, false},
                                         VisibilityCase{"Level3ThreeDaysAhead", 3, "3", "", false, true},
                                         VisibilityCase{"Level5FiveDaysAhead", 5, "5", "", false, true},
                                         VisibilityCase{"Level5SixDaysAhead", 6, "5", "", false, false},
                                         VisibilityCase{"Level0Today", 0, "0", "", false, true},
                                         VisibilityCase{"Level0Tomorrow", 1, "0", "", false, false},
                                         VisibilityCase{"Level0MissedDay", -3, "0", "", false, true},
                                         VisibilityCase{"NegativeLevelToday", 0, "-1", "", false, false},
                                         VisibilityCase{"NegativeLevelTwoDaysBack", -2, "-1", "", false, true},
                                         VisibilityCase{"NoLevelReadsNinetyNine", 99, "", "", false, true},
                                         VisibilityCase{"NoLevelNotAHundredDays", 100, "", "", false, false},
                                         VisibilityCase{"ForcedFarAhead", 15, "0", "", true, true},
                                         VisibilityCase{"ForcedButFlaggedN", 15, "0", "DN", true, false},
                                         VisibilityCase{"FlaggedNWithinItsLevel", 2, "3", "N", true, true}),
                         [](const testing::TestParamInfo<VisibilityCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(AgendaGridTest, RowsNameTheDayAndShowTheExpandedLabel)
{
    const TAgEvent event(QStringLiteral("raw line"), QStringLiteral("/data/Agenda.txt"));
    EXPECT_EQ(add(0, QStringLiteral("7"), QStringLiteral("D"), &event, QStringLiteral("Paul ([A-1970] ans)")),
              QStringLiteral("Paul (54 ans)"));
    add(1, QStringLiteral("7"));
    add(3, QStringLiteral("7"));
    add(-2, QStringLiteral("7"));
    ASSERT_EQ(grid.RowCount(), 4);
    const TAgendaRow &r = grid.Row(0);
    EXPECT_EQ(r.Cell(0), QStringLiteral("CE JOUR"));
    EXPECT_EQ(r.Cell(1), QStringLiteral("Mar"));
    EXPECT_EQ(r.Cell(2), QStringLiteral("12/03/2024 :"));
    EXPECT_EQ(r.Cell(3), QString());
    EXPECT_EQ(r.Cell(4), QStringLiteral("Paul (54 ans)"));
    ASSERT_TRUE(r.Event);
    EXPECT_EQ(r.Event->Line, event.Line);
    EXPECT_EQ(r.Event->SourceFn, event.SourceFn);
    EXPECT_EQ(grid.Row(1).Cell(0), QStringLiteral("DEMAIN"));
    EXPECT_EQ(grid.Row(1).Cell(1), QStringLiteral("Mer"));
    EXPECT_EQ(grid.Row(2).Cell(0), QStringLiteral("J+3   "));
    EXPECT_EQ(grid.Row(3).Cell(0), QStringLiteral("J-2   "));
    EXPECT_EQ(grid.Row(3).Cell(2), QStringLiteral("10/03/2024 :"));
    EXPECT_FALSE(grid.Row(1).Event);
}

TEST_F(AgendaGridTest, LevelsSelectTheirFontGroup)
{
    const struct {
        const char *level;
        int group;
    } cases[] = {{"-3", 0}, {"0", 0}, {"1", 1}, {"2", 2}, {"4", 2}, {"5", 3}, {"12", 3}, {"", 3}};
    options.ForceLevelMode = true;
    for (const auto &c : cases) {
        grid.ClearAgendaGrid();
        add(0, QString::fromLatin1(c.level));
        ASSERT_EQ(grid.RowCount(), 1);
        EXPECT_EQ(grid.Row(0).LevelClass, c.group) << "level " << c.level;
    }
}

TEST_F(AgendaGridTest, MessageRowsHaveOnlyTheirText)
{
    grid.AddMessageRow(QStringLiteral("!! Fichier Agenda_DV.txt non trouvé"));
    ASSERT_EQ(grid.RowCount(), 1);
    const TAgendaRow &r = grid.Row(0);
    EXPECT_TRUE(r.IsMessage());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(r.Cell(c), QString());
    EXPECT_EQ(r.Cell(4), QStringLiteral("!! Fichier Agenda_DV.txt non trouvé"));
    EXPECT_EQ(r.LevelClass, -1);
    EXPECT_FALSE(r.Event);
    grid.ClearAgendaGrid();
    EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(AgendaGridTest, MissingUserFilesMessageNamesTheFolder)
{
    EXPECT_EQ(UserFilesMissingText(QStringLiteral("/home/paul/agenda/")),
              QStringLiteral("!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [/home/paul/agenda/]"));
}

TEST_F(AgendaGridTest, RemanentEventsGetTheirStoreEntry)
{
    const TAgEvent event(QStringLiteral("remanent line"), QStringLiteral("/data/Agenda.txt"));
    add(0, QStringLiteral("0"), QStringLiteral("R"), &event);
    ASSERT_EQ(store.Count(), 1);
    ASSERT_EQ(grid.RowCount(), 1);
    TREvent *entry = grid.Row(0).Remanent;
    ASSERT_EQ(entry, store.RItems(0));
    EXPECT_EQ(grid.Row(0).Cell(3), QStringLiteral("X"));
    EXPECT_EQ(entry->Date.dayNumber(), kToday.dayNumber());
    EXPECT_EQ(entry->Line, event.Line);
    EXPECT_EQ(entry->SourceFn, event.SourceFn);
    EXPECT_FALSE(entry->Checked);

    // Listed again: the same entry, not a second one.
    add(0, QStringLiteral("0"), QStringLiteral("R"), &event);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(grid.Row(1).Remanent, entry);

    // A click ticks it; with KillRemanent a ticked entry is no longer listed.
    EXPECT_TRUE(grid.ToggleAcknowledged(1));
    EXPECT_TRUE(entry->Checked);
    EXPECT_FALSE(grid.ToggleAcknowledged(5));
    options.KillRemanent = true;
    EXPECT_EQ(add(0, QStringLiteral("0"), QStringLiteral("R"), &event), QString());
    EXPECT_EQ(grid.RowCount(), 2);
    entry->Checked = false;
    EXPECT_EQ(add(0, QStringLiteral("0"), QStringLiteral("R"), &event), QStringLiteral("label"));
    EXPECT_EQ(grid.RowCount(), 3);
}

struct SpokenCase {
    const char *name;
    int days;
    const char *level;
    const char *flags;
    const char *spoken;
};

void PrintTo(const SpokenCase &c, std::ostream *os)
{
    *os << c.name;
}

class RowSpokenTest : public AgendaGridTest, public testing::WithParamInterface<SpokenCase> {};

// The level and the flags D and X are shown by colour or not at all: the
// screen reader hears them.
TEST_P(RowSpokenTest, TellsLevelDialogAndCommand)
{
    const SpokenCase &c = GetParam();
    const TAgEvent event(QStringLiteral("line"), QStringLiteral("/data/Agenda.txt"));
    add(c.days, QString::fromLatin1(c.level), QString::fromLatin1(c.flags), &event);
    ASSERT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(RowSpoken(grid.Row(0)), QString::fromUtf8(c.spoken));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowSpokenTest,
                         testing::Values(SpokenCase{"Plain", 0, "5", "", "niveau 5"},
                                         SpokenCase{"Dialog", 1, "3", "D", "niveau 3, dialogue"},
                                         SpokenCase{"Command", 0, "0", "X", "niveau 0, commande"},
                                         SpokenCase{"Both", 2, "10", "DXW", "niveau 10, dialogue, commande"},
                                         SpokenCase{"Remanent", 0, "1", "R", "à acquitter, niveau 1"},
                                         SpokenCase{"NoLevelGiven", 0, "", "", "niveau 99"}),
                         [](const testing::TestParamInfo<SpokenCase> &info) { return std::string(info.param.name); });

TEST_F(AgendaGridTest, SpokenTickFollowsTheAcknowledgement)
{
    const TAgEvent event(QStringLiteral("remanent line"), QStringLiteral("/data/Agenda.txt"));
    add(0, QStringLiteral("1"), QStringLiteral("R"), &event);
    ASSERT_TRUE(grid.ToggleAcknowledged(0));
    EXPECT_EQ(RowSpoken(grid.Row(0)), QStringLiteral("acquitté, niveau 1"));
    ASSERT_TRUE(grid.ToggleAcknowledged(0));
    EXPECT_EQ(RowSpoken(grid.Row(0)), QStringLiteral("à acquitter, niveau 1"));
    // Message rows and the calendar mode's empty days have nothing to say.
    grid.AddMessageRow(QStringLiteral("  [cmd]"));
    grid.AddAgendaRow(nullptr, kToday, kToday, QString(), QString(), QString());
    EXPECT_EQ(RowSpoken(grid.Row(1)), QString());
    EXPECT_EQ(RowSpoken(grid.Row(2)), QString());
}

TEST_F(AgendaGridTest, OnceADayEventsAreItalicAfterTheFirstCheckOfTheDay)
{
    add(0, QStringLiteral("0"), QStringLiteral("O"));
    EXPECT_FALSE(grid.Row(0).Italic); // first check today
    options.LastCheck = kToday;
    add(0, QStringLiteral("0"), QStringLiteral("O"));
    add(-1, QStringLiteral("0"), QStringLiteral("O"));
    add(1, QStringLiteral("1"), QStringLiteral("O"));
    add(0, QStringLiteral("0"), QStringLiteral("D"));
    EXPECT_TRUE(grid.Row(1).Italic);
    EXPECT_TRUE(grid.Row(2).Italic);
    EXPECT_FALSE(grid.Row(3).Italic); // a day ahead
    EXPECT_FALSE(grid.Row(4).Italic); // not an "O" event
}

TEST_F(AgendaGridTest, BackgroundsAlternateByRowOrByWeek)
{
    const TDateTime monday = TDateTime::fromYmd(2024, 3, 4);
    options.ForceLevelMode = true;
    for (int d : {0, 1, 7, 8})
        grid.AddAgendaRow(nullptr, monday, monday.addDays(d), QStringLiteral("0"), QStringLiteral("x"), QString());
    grid.AddMessageRow(QStringLiteral("message"));
    options.UsePeriodColor = false;
    EXPECT_EQ(grid.BackgroundIndex(0), 0);
    EXPECT_EQ(grid.BackgroundIndex(1), 1);
    EXPECT_EQ(grid.BackgroundIndex(2), 0);
    EXPECT_EQ(grid.BackgroundIndex(3), 1);
    EXPECT_EQ(grid.BackgroundIndex(4), 0);
    options.UsePeriodColor = true;
    // Monday and Tuesday share one pair, the next Monday and Tuesday the other.
    EXPECT_EQ(grid.BackgroundIndex(0), 0);
    EXPECT_EQ(grid.BackgroundIndex(1), 1);
    EXPECT_EQ(grid.BackgroundIndex(2), 3);
    EXPECT_EQ(grid.BackgroundIndex(3), 2);
    EXPECT_EQ(grid.BackgroundIndex(4), 0); // no date
    options.GColor = {10, 11, 12, 13};
    EXPECT_EQ(grid.BackgroundColor(2), 13u);
}

TEST_F(AgendaGridTest, CopyGivesOneLinePerRow)
{
    // The date columns are written once for each day: a message row or another
    // day in between must not carry them over.
    add(0, QStringLiteral("0"), QString(), nullptr, QStringLiteral("Noël"));
    add(0, QStringLiteral("0"), QString(), nullptr, QStringLiteral("Réveillon"));
    grid.AddMessageRow(QStringLiteral("  [backup.sh]"));
    add(0, QStringLiteral("0"), QString(), nullptr, QStringLiteral("Messe"));
    add(1, QStringLiteral("1"), QString(), nullptr, QStringLiteral("Lendemain"));
    EXPECT_EQ(grid.CopyText(), QStringLiteral("CE JOUR\tMar 12/03/2024 :\tNoël\r\n"
                                              "CE JOUR\tMar 12/03/2024 :\tRéveillon\r\n"
                                              "\t \t  [backup.sh]\r\n"
                                              "CE JOUR\tMar 12/03/2024 :\tMesse\r\n"
                                              "DEMAIN\tMer 13/03/2024 :\tLendemain\r\n"));
}

TEST_F(AgendaGridTest, ASinkReceivesRowsInsteadOfTheGrid)
{
    QStringList seen;
    grid.SetRowSink([&seen](const TAgendaRow &row) { seen << row.Cell(4); });
    add(0, QStringLiteral("0"));
    grid.AddMessageRow(QStringLiteral("m"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("label"), QStringLiteral("m")}));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CopyText(), QString());
}

TEST_F(AgendaGridTest, ContextMenuFollowsTheRow)
{
    options.ForceLevelMode = true;
    const TAgEvent user(QStringLiteral("\"31\",\"01\",\"2024\",\"???\",\"???\",\"0\",\"R\""),
                        QStringLiteral("/data/Agenda.txt"));
    const TAgEvent shared(QStringLiteral("\"31\",\"01\",\"2024\",\"???\",\"???\",\"0\",\"R\""),
                          QStringLiteral("/prog/Agenda_DV.txt"));
    const TAgEvent underscore(QStringLiteral("x"), QStringLiteral("/my_data/Agenda.txt"));
    grid.AddMessageRow(QStringLiteral("!! Fichier Agenda_DV.txt non trouvé"));
    grid.AddAgendaRow(&user, kToday, TDateTime::fromYmd(2024, 1, 31), QStringLiteral("0"),
                      QString(60, QLatin1Char('a')), QStringLiteral("R"));
    grid.AddAgendaRow(&shared, kToday, kToday, QStringLiteral("0"), QStringLiteral("shared"), QString());
    grid.AddAgendaRow(&underscore, kToday, kToday, QStringLiteral("0"), QStringLiteral("x"), QString());
    grid.AddAgendaRow(nullptr, kToday, kToday, QString(), QString(), QString());

    EXPECT_FALSE(grid.MenuFor(0).opens);
    EXPECT_FALSE(grid.MenuFor(9).opens);
    const TAgendaRowMenu m = grid.MenuFor(1);
    EXPECT_TRUE(m.opens);
    EXPECT_EQ(m.title, QString(50, QLatin1Char('a')));
    EXPECT_TRUE(m.eventEntries);
    EXPECT_TRUE(m.remanentChecked);
    EXPECT_EQ(m.addEventCaption, QStringLiteral("Ajouter un événement pour le 31/01/2024"));
    EXPECT_EQ(DDMMYYYY(m.addDates[1]), QStringLiteral("07022024"));
    EXPECT_EQ(DDMMYYYY(m.addDates[2]), QStringLiteral("14022024"));
    EXPECT_EQ(DDMMYYYY(m.addDates[3]), QStringLiteral("29022024"));
    EXPECT_FALSE(grid.MenuFor(2).eventEntries);
    EXPECT_FALSE(grid.MenuFor(3).eventEntries);
    EXPECT_EQ(grid.MenuFor(4).title, QStringLiteral("Aucun événement ce jour"));
    EXPECT_FALSE(grid.MenuFor(4).eventEntries);

    EXPECT_EQ(NewEventLine(TDateTime::fromYmd(2024, 3, 5)),
              QStringLiteral("\"05\",\"03\",\"2024\",\"???\",\"\",\"0\",\"\",\"\",\"\",\"\",\"\""));
    EXPECT_EQ(ConfirmRemanenceText(true, QStringLiteral("Loyer")),
              QStringLiteral("Confirmez-vous la suppression de la rémanence de l'événement \"Loyer\" ?"));
    EXPECT_EQ(ConfirmRemanenceText(false, QStringLiteral("Loyer")),
              QStringLiteral("Confirmez-vous la rémanence de l'événement \"Loyer\" ?"));
    EXPECT_EQ(ConfirmDeleteText(QStringLiteral("Loyer")),
              QStringLiteral("Confirmez-vous la suppression de l'événement \"Loyer\" ?"));
    EXPECT_EQ(EventNotFoundText(QStringLiteral("Loyer")), QStringLiteral("L'événement \"Loyer\" n'a pas été trouvé."));
}

class LevelSounds : public AgendaGridTest {
protected:
    LevelSounds()
    {
        SetProgramDir(program.path());
        for (const char *name : {"Level1.WAV", "Level2.WAV", "Level5.WAV", "Level3.WAV"})
            program.write(QStringLiteral("media/") + QLatin1String(name), "RIFF");
        data.write(QStringLiteral("media/Level5.WAV"), "RIFF");
        options.Sound = true;
        options.DataPath = data.path();
    }
    ~LevelSounds() override { SetProgramDir(QString()); }
    QString file(int days, int level) const
    {
        const auto f = LevelSoundFile(options, days, level);
        return f ? *f : QStringLiteral("none");
    }

    test::TempFolder program;
    test::TempFolder data;
};

TEST_F(LevelSounds, FallBackByLevelGroup)
{
    const QString media = program.path() + QStringLiteral("media/");
    EXPECT_EQ(file(0, 3), media + QStringLiteral("Level3.WAV"));
    EXPECT_EQ(file(0, 4), media + QStringLiteral("Level2.WAV"));
    EXPECT_EQ(file(0, 7), media + QStringLiteral("Level5.WAV"));
    EXPECT_EQ(file(0, 99), media + QStringLiteral("Level5.WAV"));
    EXPECT_EQ(file(0, 1), media + QStringLiteral("Level1.WAV"));
    EXPECT_EQ(file(0, 0), QStringLiteral("none"));
    EXPECT_EQ(file(0, -2), QStringLiteral("none"));
    EXPECT_EQ(file(3, 7), media + QStringLiteral("Level5.WAV"));
    options.SoundAtJ = true;
    EXPECT_EQ(file(3, 7), QStringLiteral("none"));
    EXPECT_EQ(file(0, 7), media + QStringLiteral("Level5.WAV"));
    options.MediaUseData = true;
    EXPECT_EQ(file(0, 7), data.path() + QStringLiteral("media/Level5.WAV"));
    EXPECT_EQ(file(0, 2), QStringLiteral("none"));
    options.Sound = false;
    EXPECT_EQ(file(0, 7), QStringLiteral("none"));
}

class RecordingPlayer : public TLevelSoundPlayer {
public:
    QStringList played;
    int pumps = 0;
    void PlayIfIdle(const QString &path) override { played << path; }
    void ProcessPendingEvents() override { ++pumps; }
};

TEST_F(LevelSounds, RowsPlayTheirLevelSound)
{
    RecordingPlayer player;
    grid.SetSoundPlayer(&player);
    add(0, QStringLiteral("7"));
    add(0, QStringLiteral("0")); // no Level0.WAV, no fallback: silence
    add(9, QStringLiteral("7")); // not listed: no sound either
    add(0, QString());           // an empty calendar row
    EXPECT_EQ(player.played, (QStringList{program.path() + QStringLiteral("media/Level5.WAV"),
                                          program.path() + QStringLiteral("media/Level5.WAV")}));
    EXPECT_EQ(player.pumps, 3);
}

} // namespace
} // namespace agenda
