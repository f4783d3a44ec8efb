// The event wizard's rules without its window: the birth date typed in three
// boxes, the lines it builds and how they read back, the name-day look-up in
// the saints file, and the way through the pages with what each one refuses.

#include "core/agenda/agenda_rec.h"
#include "core/agenda/brackets.h"
#include "core/common/clock.h"
#include "core/editing/wizard_lines.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

struct DateCase {
    const char *name;
    const char *day, *month, *year;
    const char *text;
    bool valid;
};

class BirthDate : public testing::TestWithParam<DateCase> {};

TEST_P(BirthDate, IsReadFromTheThreeBoxes)
{
    const DateCase &c = GetParam();
    const QString text = BirthDateText(QString::fromUtf8(c.day), QString::fromUtf8(c.month), QString::fromUtf8(c.year));
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    EXPECT_EQ(IsValidBirthDate(text), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Wizard, BirthDate,
                         testing::Values(DateCase{"TwoDigitYear", "5", "3", "82", "05/03/1982", true},
                                         DateCase{"FortyNineIsThisCentury", "1", "1", "49", "01/01/2049", true},
                                         DateCase{"FiftyIsTheLastCentury", "1", "1", "50", "01/01/1950", true},
                                         DateCase{"EmptyYearIsTwoThousand", "1", "1", "", "01/01/2000", true},
                                         DateCase{"FourDigitYear", "29", "02", "1964", "29/02/1964", true},
                                         DateCase{"ThirtyFirstOfApril", "31", "4", "1990", "31/04/1990", false},
                                         DateCase{"NoLeapDay", "29", "2", "1900", "29/02/1900", false},
                                         DateCase{"EmptyDay", "", "4", "1990", "00/04/1990", false},
                                         DateCase{"LeadingNumberOnly", "12 mai", "5x", "1990", "12/05/1990", true},
                                         DateCase{"NegativeDay", "-5", "4", "1990", "-5/04/1990", false},
                                         DateCase{"FiveDigitYearIsCut", "1", "1", "19820", "01/01/1982", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WizardLines, BirthdayOfTheFifthOfMarch82ThreeDaysAhead)
{
    const QString line = BirthdayLine(QStringLiteral("Paul Martin"), QStringLiteral("05/03/1982"), 3);
    EXPECT_EQ(line, QStringLiteral(R"("05","03","1982","???","01A","3","","","Anniversaire de Paul Martin ! )"
                                   R"([A-1982] ans.","","")"));
    const TAgendaRec r(line, QStringLiteral("Agenda.txt"));
    EXPECT_TRUE(r.IsEvent());
    EXPECT_EQ(r.StartPattern(), QStringLiteral("05031982"));
    EXPECT_EQ(r.WeekdayIndex, 0);
    EXPECT_EQ(r.CycleUnit, CycleYears);
    EXPECT_EQ(r.CycleCount, 1);
    EXPECT_EQ(r.Level, 3);
    EXPECT_EQ(r.FlagsText(), QString());
    EXPECT_EQ(r.Command, QString());
    EXPECT_EQ(r.EndPattern(), QStringLiteral("????????"));
    // The bracket gives the age reached in the year shown.
    EXPECT_EQ(ExpandBrackets(r.Label, QStringLiteral("05032024")),
              QStringLiteral("Anniversaire de Paul Martin ! 42 ans."));
}

TEST(WizardLines, NameDayHasAnyYearAndNoCycle)
{
    const QString line = NameDayLine(QStringLiteral("Hélène"), QStringLiteral("Durand"), QStringLiteral("18/08"), 0);
    EXPECT_EQ(line, QStringLiteral(R"("18","08","????","???","???","0","","","Fête de Hélène Durand !","","")"));
    const TAgendaRec r(line, QStringLiteral("Agenda.txt"));
    EXPECT_EQ(r.StartPattern(), QStringLiteral("1808????"));
    EXPECT_EQ(r.CycleUnit, CycleNone);
    EXPECT_EQ(r.Label, QStringLiteral("Fête de Hélène Durand !"));
}

// A quote typed in a name is doubled, so the line keeps its fields; a line end
// or a Ctrl-Z pasted in would split the line or end the file.
TEST(WizardLines, TypedNamesCannotBreakTheLine)
{
    const QString name = QStringLiteral("Jean \"Jeannot\"\nDupont\x1A, fils");
    const TAgendaRec birthday(BirthdayLine(name, QStringLiteral("01/02/2003"), 10), QString());
    EXPECT_EQ(birthday.Label, QStringLiteral("Anniversaire de Jean \"Jeannot\" Dupont , fils ! [A-2003] ans."));
    EXPECT_EQ(birthday.Level, 10);
    const TAgendaRec nameDay(NameDayLine(QStringLiteral("A\"B"), QStringLiteral("C,D"), QStringLiteral("01/02"), 1),
                             QString());
    EXPECT_EQ(nameDay.Label, QStringLiteral("Fête de A\"B C,D !"));
    EXPECT_EQ(nameDay.Level, 1);
}

TEST(WizardLines, LevelEntriesAndSummaries)
{
    const QStringList levels = WizardLevelEntries();
    ASSERT_EQ(levels.size(), 11);
    EXPECT_EQ(levels[0], QStringLiteral("Le jour même"));
    EXPECT_EQ(levels[1], QStringLiteral("1 jour"));
    EXPECT_EQ(levels[10], QStringLiteral("10 jours"));
    EXPECT_EQ(BirthdaySummary(QStringLiteral("Paul"), QStringLiteral("05/03/1982"), QStringLiteral("3 jours")),
              QStringLiteral("Nom : Paul\r\n\r\nDate de naissance : 05/03/1982\r\n\r\nNiveau : 3 jours"));
    EXPECT_EQ(NameDaySummary(QStringLiteral("Hélène"), QStringLiteral("Durand"), QStringLiteral("18/08"),
                             QStringLiteral("Le jour même")),
              QStringLiteral("Nom : Hélène Durand\r\n\r\nDate de la fête : 18/08\r\n\r\nNiveau : Le jour même"));
}

const std::vector<TSaintsLine> kSaints = {
    {QStringLiteral("18"), QStringLiteral("08"), QStringLiteral("Ste Hélène")},
    {QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("Ste Élodie")},
    {QStringLiteral("25"), QStringLiteral("12"), QStringLiteral("Noël, St Emmanuel")},
    {QStringLiteral("20"), QStringLiteral("01"), QStringLiteral("St Jean Marie")},
    {QStringLiteral("27"), QStringLiteral("12"), QStringLiteral("St Jean")},
};

struct NameCase {
    const char *name;
    const char *typed;
    std::vector<const char *> entries;
};

class NameDays : public testing::TestWithParam<NameCase> {};

TEST_P(NameDays, AreFoundWithoutCaseNorSmallAccents)
{
    const NameCase &c = GetParam();
    QStringList found;
    for (const TNameDay &d : FindNameDays(kSaints, QString::fromUtf8(c.typed)))
        found << d.EntryText();
    QStringList expected;
    for (const char *e : c.entries)
        expected << QString::fromUtf8(e);
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Wizard, NameDays,
                         testing::Values(NameCase{"SmallAccentsFold", "hélène", {"18/08 - Ste Hélène"}},
                                         NameCase{"PlainLetters", "HELENE", {"18/08 - Ste Hélène"}},
                                         NameCase{"CapitalAccentIsKept", "elodie", {}},
                                         NameCase{"CapitalAccentTyped", "Élodie", {"22/10 - Ste Élodie"}},
                                         NameCase{"PartOfAName", "emman", {"25/12 - Noël, St Emmanuel"}},
                                         NameCase{
                                             "EveryDayOfTheName", "jean", {"20/01 - St Jean Marie", "27/12 - St Jean"}},
                                         NameCase{"BlanksTypedAreDropped", "jean marie", {}},
                                         NameCase{"Unknown", "Zébulon", {}}, NameCase{"Blank", "   ", {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SaintsFile, CommentsAreLeftOutAndTheNamesAreTheSixthField)
{
    TempFolder folder;
    const QString path = folder.writeLines(QStringLiteral("Agenda_ST.txt"),
                                           {QStringLiteral("; \"01\",\"01\",\"????\",\"???\",\"ST\",\"pas un saint\""),
                                            QString(), QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")"),
                                            QStringLiteral(R"("19","08")")});
    const TSaintsFile file = ReadSaintsFile(path);
    EXPECT_TRUE(file.failure.isEmpty());
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[0].day, QStringLiteral("18"));
    EXPECT_EQ(file.lines[0].month, QStringLiteral("08"));
    EXPECT_EQ(file.lines[0].names, QStringLiteral("Ste Hélène"));
    EXPECT_EQ(file.lines[1].names, QString());
}

class WizardPages : public testing::Test {
protected:
    TWizardInputs birthday() const
    {
        TWizardInputs in;
        in.anniNom = QStringLiteral("Paul");
        in.jour = QStringLiteral("5");
        in.mois = QStringLiteral("3");
        in.annee = QStringLiteral("82");
        in.anniLevel = 3;
        return in;
    }
    RecordingMessages messages;
};

TEST_F(WizardPages, ABirthdayFromTheEditorInFourSteps)
{
    TEventWizard w(false);
    const TWizardInputs in = birthday();
    EXPECT_EQ(w.Page(), 0);
    EXPECT_FALSE(w.PreviousEnabled());
    EXPECT_EQ(w.NextCaption(), QStringLiteral("Suivant >"));
    EXPECT_EQ(w.Next(in), TWizardControl::None) << "no file list: page 0 always passes";
    EXPECT_EQ(w.Page(), 1);
    EXPECT_TRUE(w.PreviousEnabled());
    EXPECT_EQ(w.Next(in), TWizardControl::AnniNom);
    EXPECT_EQ(w.Page(), 2);
    EXPECT_EQ(w.Kind(), TWizardKind::Birthday);
    EXPECT_EQ(w.Next(in), TWizardControl::None);
    EXPECT_EQ(w.Page(), 4);
    EXPECT_EQ(w.NextCaption(), QStringLiteral("Terminer"));
    EXPECT_EQ(w.DateText(), QStringLiteral("05/03/1982"));
    EXPECT_EQ(w.Summary(in),
              QStringLiteral("Nom : Paul\r\n\r\nDate de naissance : 05/03/1982\r\n\r\nNiveau : 3 jours"));
    EXPECT_FALSE(w.Finished());
    w.Next(in);
    EXPECT_TRUE(w.Finished());
    EXPECT_EQ(w.Line(in), BirthdayLine(QStringLiteral("Paul"), QStringLiteral("05/03/1982"), 3));
    EXPECT_TRUE(messages.shown.empty());
}

struct RefusalCase {
    const char *name;
    std::function<void(TWizardInputs &)> change;
    const char *message;
    TWizardControl focus;
};

class BirthdayPage : public WizardPages, public testing::WithParamInterface<RefusalCase> {};

TEST_P(BirthdayPage, RefusesAndFocusesTheOffendingBox)
{
    const RefusalCase &c = GetParam();
    TEventWizard w(false);
    TWizardInputs in = birthday();
    w.Next(in);
    w.Next(in);
    c.change(in);
    EXPECT_EQ(w.Next(in), c.focus);
    EXPECT_EQ(w.Page(), 2);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(messages.shown.at(0).kind, TMessageKind::Plain);
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, BirthdayPage,
    testing::Values(RefusalCase{"BlankName", [](TWizardInputs &in) { in.anniNom = QStringLiteral("  "); },
                                "Veuillez saisir le nom et le prénom de la personne...", TWizardControl::AnniNom},
                    RefusalCase{"ThirtyFirstOfApril",
                                [](TWizardInputs &in) {
                                    in.jour = QStringLiteral("31");
                                    in.mois = QStringLiteral("4");
                                },
                                "Veuillez saisir correctement la date de naissance de la personne...",
                                TWizardControl::Jour},
                    RefusalCase{"NoMonth", [](TWizardInputs &in) { in.mois.clear(); },
                                "Veuillez saisir correctement la date de naissance de la personne...",
                                TWizardControl::Jour}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WizardPages, FromTheMainWindowPageZeroWantsAFile)
{
    TEventWizard w(true);
    TWizardInputs in = birthday();
    EXPECT_EQ(w.Next(in), TWizardControl::FileList);
    EXPECT_EQ(w.Page(), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Veuillez sélectionner un fichier !")});
    in.fileIndex = 0;
    EXPECT_EQ(w.Next(in), TWizardControl::None);
    EXPECT_EQ(w.Page(), 1);
}

TEST_F(WizardPages, ANameDayNeedsAFirstNameAndADayOfTheList)
{
    TempFolder folder;
    const QString saints = folder.writeLines(QStringLiteral("Agenda_ST.txt"),
                                             {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")")});
    TEventWizard w(false);
    TWizardInputs in;
    in.birthday = false;
    w.Next(in);
    EXPECT_EQ(w.Next(in), TWizardControl::FetePrenom);
    EXPECT_EQ(w.Page(), 3);
    EXPECT_EQ(w.Kind(), TWizardKind::NameDay);
    EXPECT_EQ(w.Next(in), TWizardControl::FetePrenom);
    in.fetePrenom = QStringLiteral("hélène");
    in.feteNom = QStringLiteral("Durand");
    EXPECT_EQ(w.Next(in), TWizardControl::FeteListe);
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Veuillez saisir le prénom de la personne..."),
                           QStringLiteral("Veuillez sélectionner une ligne dans la liste des fêtes...")}));
    w.LookUpNameDay(saints, in.fetePrenom);
    ASSERT_EQ(w.NameDays().size(), 1u);
    in.feteEntry = 0;
    in.feteLevel = 0;
    EXPECT_EQ(w.Next(in), TWizardControl::None);
    EXPECT_EQ(w.Page(), 4);
    EXPECT_EQ(w.DateText(), QStringLiteral("18/08"));
    EXPECT_EQ(w.Line(in), QStringLiteral(R"("18","08","????","???","???","0","","","Fête de hélène Durand !","","")"));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(WizardPages, PreviousGoesBackToThePageOfTheKindChosen)
{
    TEventWizard w(false);
    TWizardInputs in;
    in.birthday = false;
    w.Next(in);
    w.Next(in);
    TempFolder folder;
    w.LookUpNameDay(folder.writeLines(QStringLiteral("Agenda_ST.txt"),
                                      {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")")}),
                    QStringLiteral("Hélène"));
    in.fetePrenom = QStringLiteral("Hélène");
    in.feteEntry = 0;
    w.Next(in);
    ASSERT_EQ(w.Page(), 4);
    w.Previous();
    EXPECT_EQ(w.Page(), 3);
    w.Previous();
    EXPECT_EQ(w.Page(), 1);
    in.birthday = true;
    w.Next(in);
    EXPECT_EQ(w.Page(), 2);
    w.Previous();
    w.Previous();
    EXPECT_EQ(w.Page(), 0);
    w.Previous();
    EXPECT_EQ(w.Page(), 0);
}

TEST_F(WizardPages, TheLookUpSaysWhatItDidNotFind)
{
    TempFolder folder;
    TEventWizard w(false);
    w.LookUpNameDay(folder.writeLines(QStringLiteral("Agenda_ST.txt"),
                                      {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")")}),
                    QStringLiteral("Zébulon"));
    EXPECT_TRUE(w.NameDays().empty());
    w.LookUpNameDay(folder.file(QStringLiteral("absent.txt")), QStringLiteral("Hélène"));
    EXPECT_TRUE(w.NameDays().empty());
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Aucune fête n'a été trouvée !"),
                           QStringLiteral("Impossible d'ouvrir le fichier ") + folder.file(QStringLiteral("absent.txt"))
                               + QStringLiteral(" : fichier introuvable.")}));
}

} // namespace
} // namespace agenda::test
