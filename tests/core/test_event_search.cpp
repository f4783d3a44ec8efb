// The event search without its window: the display text read straight from a
// line, the text and date tests and the order of the results, the saints file,
// what the editor is opened with, and deleting a result's line from its file.

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "core/editing/event_search.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace agenda::test {
namespace {

struct LineCase {
    const char *name;
    const char *line;
};

class DisplayText : public testing::TestWithParam<LineCase> {};

// The search reads only the fields it shows; it must show what the record
// shows.
TEST_P(DisplayText, IsTheRecordsOwn)
{
    const QString line = QString::fromUtf8(GetParam().line);
    const TAgendaRec record(line, QStringLiteral("Agenda.txt"), 2024);
    QByteArray shown = "left from the line before";
    const bool event = ReadDisplayText(EncodeCp1252(line), 2024, shown);
    EXPECT_EQ(event, record.IsEvent());
    if (event) {
        EXPECT_EQ(DecodeCp1252(shown), record.DisplayText());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Search, DisplayText,
    testing::Values(LineCase{"Plain", R"("25","12","????","???","???","0","","","Noël","??","??","????")"},
                    LineCase{"ShortDay", R"("5","3","82","???","01A","3","","","Paul","","")"},
                    LineCase{"LongFieldsAreCut", R"("123","456","198200","???","???","0","","","x")"},
                    LineCase{"DoubledQuotes", R"("01","02","2003","???","???","0","","a""b","Dit ""non""")"},
                    LineCase{"CommaInLabel", R"("01","02","2003","???","???","0","","","un, deux","??")"},
                    LineCase{"BlanksBetweenFields", R"(  "01" , "02","2003","???","???","0","","","Sp"  )"},
                    LineCase{"UnclosedQuote", R"("01","02","2003","???","???","0","","","ouvert,   )"},
                    LineCase{"MissingFields", R"("01","02")"}, LineCase{"NoQuotes", "sans guillemets"},
                    LineCase{"UnquotedText", R"("0"1,"0"2x,"2003","???","???","0","","","a"b"c")"},
                    LineCase{"EasterRelative",
                             R"("49","00","PAQU","???","???","2","c","","Pentecôte","??","??","????")"},
                    LineCase{"EasterRelativeCut", R"("01","00","PAQUES","???","???","2","c","","Lundi","??")"},
                    LineCase{"SmallPaquIsNot", R"("01","00","paqu","???","???","2","c","","x","??")"},
                    LineCase{"Comment", "   ;note"}, LineCase{"Empty", ""}, LineCase{"Blanks", " \t "},
                    LineCase{"TrailingControls", "\"01\",\"02\",\"2003\",\"\",\"\",\"\",\"\",\"\",\"fin\t\x1f"}),
    [](const auto &info) { return std::string(info.param.name); });

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kLoyer = QStringLiteral(R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")");
const QString kDentiste = QStringLiteral(R"("12","03","2024","???","???","1","","","Dentiste","??","??","????")");
const QString kPentecote = QStringLiteral(R"("49","00","PAQU","???","???","2","c","","Pentecôte","??","??","????")");
const QString kReunion = QStringLiteral(R"("??","??","????","2MA","???","1","","","Réunion","??","??","????")");
const QString kFeteDV = QStringLiteral(R"("14","07","????","???","???","3","l","","Fête nationale","??","??","????")");

class EventSearch : public testing::Test {
protected:
    EventSearch()
    {
        program.writeLines(QStringLiteral("Agenda_DV.txt"), {kFeteDV, QStringLiteral("; partagé")});
        program.writeLines(QStringLiteral("Agenda_ST.txt"),
                           {QStringLiteral("; les saints"),
                            QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")"),
                            QStringLiteral(R"("25","12","????","???","ST","Noël, St Emmanuel")"),
                            QStringLiteral(R"("12","03","????","???","ST","St Justin")")});
    }
    TEventSearch search() const { return TEventSearch(data.path(), program.path()); }
    static TSearchCriteria byText(const QString &text, bool onlyAgenda = true)
    {
        TSearchCriteria c;
        c.text = text;
        c.onlyAgenda = onlyAgenda;
        return c;
    }
    static TSearchCriteria byDate(TDateTime date, bool onlyAgenda = true)
    {
        TSearchCriteria c;
        c.byText = false;
        c.byDate = true;
        c.date = date;
        c.onlyAgenda = onlyAgenda;
        return c;
    }
    static QStringList entries(const TEventSearch &s)
    {
        QStringList r;
        for (const TSearchEntry &e : s.Entries())
            r << e.EntryText();
        return r;
    }

    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder data;
    TempFolder program;
    RecordingMessages messages;
};

struct TextCase {
    const char *name;
    const char *text;
    bool onlyAgenda;
    std::vector<const char *> found;
};

class TextSearch : public EventSearch, public testing::WithParamInterface<TextCase> {};

TEST_P(TextSearch, FindsTheWordIgnoringTheCaseOfAToZ)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, QStringLiteral("; Noël en commentaire"), kLoyer});
    data.writeLines(QStringLiteral("Agenda3.txt"), {kDentiste});
    TEventSearch s = search();
    s.Search(byText(QString::fromUtf8(GetParam().text), GetParam().onlyAgenda));
    QStringList expected;
    for (const char *e : GetParam().found)
        expected << QString::fromUtf8(e);
    EXPECT_EQ(entries(s), expected);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Search, TextSearch,
    testing::Values(TextCase{"SmallLetters", "noël", true, {"Agenda.txt\t25/12/????   Noël"}},
                    TextCase{"CapitalAccentDoesNotFold", "NOËL", true, {}},
                    TextCase{"InTheDate", "12/????", true, {"Agenda.txt\t25/12/????   Noël"}},
                    TextCase{"AcrossDateAndLabel", "2024   den", true, {"Agenda3.txt\t12/03/2024   Dentiste"}},
                    TextCase{"EveryFile",
                             "/",
                             true,
                             {"Agenda.txt\t25/12/????   Noël", "Agenda.txt\t01/??/????   Payer le loyer",
                              "Agenda3.txt\t12/03/2024   Dentiste"}},
                    TextCase{"Empty", "", true, {}},
                    TextCase{"SaintsWithoutAccents", "helene", false, {"Agenda_ST.txt\t18/08/???? - Ste Hélène"}},
                    TextCase{"SaintsNotWithAccents", "hélène", false, {}},
                    TextCase{
                        "ProgramFilesFirstAndLast", "nation", false, {"Agenda_DV.txt\t14/07/????   Fête nationale"}},
                    TextCase{"SaintsNamesAsWritten", "NOEL", false, {"Agenda_ST.txt\t25/12/???? - Noël, St Emmanuel"}},
                    TextCase{"OnlyAgendaLeavesTheProgramFolder", "helene", true, {}},
                    TextCase{"ACharacterNoFileHolds", "No€中", true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EventSearch, ResultsComeFileByFileInTheListsOrderAndOnlyUserFilesCanBeChanged)
{
    data.writeLines(QStringLiteral("Agenda9.txt"), {kReunion});
    data.writeLines(QStringLiteral("Agenda.txt"), {QStringLiteral("; en tête"), kNoel});
    data.writeLines(QStringLiteral("Agenda0.txt"), {kReunion});
    TEventSearch s = search();
    s.Search(byText(QStringLiteral("n"), false));
    EXPECT_EQ(entries(s), QStringList({QStringLiteral("Agenda_DV.txt\t14/07/????   Fête nationale"),
                                       QStringLiteral("Agenda.txt\t25/12/????   Noël"),
                                       QStringLiteral("Agenda0.txt\t??/??/????   Réunion"),
                                       QStringLiteral("Agenda9.txt\t??/??/????   Réunion"),
                                       QStringLiteral("Agenda_ST.txt\t18/08/???? - Ste Hélène"),
                                       QStringLiteral("Agenda_ST.txt\t25/12/???? - Noël, St Emmanuel"),
                                       QStringLiteral("Agenda_ST.txt\t12/03/???? - St Justin")}));
    std::vector<int> references;
    for (const TSearchEntry &e : s.Entries())
        references.push_back(e.reference);
    // Agenda_DV.txt's two lines come first among the lines loaded.
    EXPECT_EQ(references, std::vector<int>({kNotEditable, 3, 4, 5, kNotEditable, kNotEditable, kNotEditable}));
    EXPECT_EQ(s.LoadedLine(3), kNoel);
    EXPECT_EQ(s.LoadedLineFile(3), data.file(QStringLiteral("Agenda.txt")));
    EXPECT_FALSE(s.IsEditable(0));
    EXPECT_TRUE(s.IsEditable(1));
    EXPECT_EQ(s.CountLabel(), QStringLiteral("7 éléments"));
}

TEST_F(EventSearch, TheDateAndTheTextAreAlternatives)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kDentiste, kReunion, kLoyer});
    TEventSearch s = search();
    TSearchCriteria c = byDate(TDateTime::fromYmd(2024, 3, 12), false);
    s.Search(c);
    // 12 March 2024 is the second Tuesday of the month.
    EXPECT_EQ(entries(s), QStringList({QStringLiteral("Agenda.txt\t12/03/2024   Dentiste"),
                                       QStringLiteral("Agenda.txt\t??/??/????   Réunion"),
                                       QStringLiteral("Agenda_ST.txt\t12/03/???? - St Justin")}));
    c.byText = true;
    c.text = QStringLiteral("loyer");
    s.Search(c);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Entries().back().EntryText(), QStringLiteral("Agenda_ST.txt\t12/03/???? - St Justin"));
    c.text = QStringLiteral("réunion");
    s.Search(c);
    EXPECT_EQ(s.Count(), 3) << "a line found both ways is listed once";
    c.byText = false;
    c.byDate = false;
    s.Search(c);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.CountLabel(), QStringLiteral("0 élément"));
}

// A line of Easter is shown with this year's date, but a date of another year
// finds it on that year's feast.
TEST_F(EventSearch, EasterRelativeLinesAreFoundOnTheChosenYearsFeast)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kPentecote});
    TEventSearch s = search();
    s.Search(byDate(TDateTime::fromYmd(2025, 6, 8)));
    EXPECT_EQ(entries(s), QStringList{QStringLiteral("Agenda.txt\t19/05/2024   Pentecôte")});
    s.Search(byDate(TDateTime::fromYmd(2025, 5, 19)));
    EXPECT_EQ(s.Count(), 0);
    s.Search(byDate(TDateTime::fromYmd(2024, 5, 19)));
    EXPECT_EQ(s.Count(), 1);
}

TEST_F(EventSearch, OneResultSaysElementWithoutS)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    TEventSearch s = search();
    s.Search(byText(QStringLiteral("noël")));
    EXPECT_EQ(s.CountLabel(), QStringLiteral("1 élément"));
}

TEST_F(EventSearch, AMissingSaintsFileIsReportedAndTheOtherResultsStay)
{
    QFile::remove(program.file(QStringLiteral("Agenda_ST.txt")));
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    TEventSearch s = search();
    s.Search(byText(QStringLiteral("no"), false));
    EXPECT_EQ(entries(s), QStringList{QStringLiteral("Agenda.txt\t25/12/????   Noël")});
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Impossible d'ouvrir le fichier ")
                          + program.file(QStringLiteral("Agenda_ST.txt")) + QStringLiteral(" : fichier introuvable.")});
}

TEST_F(EventSearch, TheEditorOpensOnTheFileOfTheLine)
{
    data.writeLines(QStringLiteral("Agenda3.txt"), {kDentiste});
    TEventSearch s = search();
    s.Search(byText(QStringLiteral("i"), false));
    ASSERT_EQ(s.Count(), 3); // Fête nationale, Dentiste, St Justin
    const std::optional<TEditorTarget> target = s.EditorTarget(1);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->fileIndex, 4);
    EXPECT_EQ(target->line, kDentiste);
    EXPECT_FALSE(s.EditorTarget(0));
    EXPECT_FALSE(s.EditorTarget(2));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(s.EditorTarget(-1));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Aucun événement n'est sélectionné.")});
}

class DeletingAResult : public EventSearch {
protected:
    // Searches for text and deletes the first result, answering answer.
    TDeleteOutcome deleteFirst(const QString &text, TAnswer answer = TAnswer::Yes)
    {
        s.Search(byText(text));
        EXPECT_GE(s.Count(), 1);
        messages.answers = {answer};
        return s.Delete(0, store, [this] { ++storeChanges; });
    }
    TEventSearch s = search();
    TREventList store;
    int storeChanges = 0;
};

TEST_F(DeletingAResult, LeavesEveryOtherByteOfTheFileAsItWas)
{
    // Trailing blanks, a tab, accents in Windows-1252, a comment, a line that
    // does not read as an event, and text after a Ctrl-Z.
    const QByteArray before = "; mes \xe9v\xe9nements  \r\n"
                              R"("25","12","????","???","???","0","","","No)"
                              "\xeb"
                              R"(l","??","??","????")"
                              "   \r\n"
                              R"("01","??","????","???","???","2","R","","Payer le loyer","??","??","????")"
                              "\r\n"
                              "n'importe quoi\t\r\n"
                              "\x1a"
                              "apr\xe8s la fin";
    data.write(QStringLiteral("Agenda.txt"), before);
    store.Register(TDateTime::fromYmd(2024, 3, 1), kLoyer, data.file(QStringLiteral("Agenda.txt")));
    store.Register(TDateTime::fromYmd(2024, 3, 1), kNoel, data.file(QStringLiteral("Agenda.txt")));
    EXPECT_EQ(deleteFirst(QStringLiteral("loyer")), TDeleteOutcome::Deleted);
    QByteArray expected = before;
    const qsizetype loyer = expected.indexOf(R"("01","??")");
    expected.remove(loyer, expected.indexOf("n'importe") - loyer);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt")), expected);
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt.bak")), before);
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(store.RItems(0)->Line, kNoel);
    EXPECT_EQ(storeChanges, 1);
    EXPECT_EQ(messages.shown.at(0).kind, TMessageKind::Warning);
    EXPECT_EQ(messages.shown.at(0).title, QStringLiteral("Avertissement"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                    "Confirmez-vous la suppression de l'événement \"01/??/????   Payer le loyer\" ?")});
}

TEST_F(DeletingAResult, OfTheOnlyLineDeletesTheFileAfterItsBackup)
{
    const QString path = data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    const QByteArray before = data.read(QStringLiteral("Agenda.txt"));
    EXPECT_EQ(deleteFirst(QStringLiteral("noël")), TDeleteOutcome::Deleted);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt.bak")), before);
}

TEST_F(DeletingAResult, OfALineTwiceInTheFileRemovesTheFirstOnly)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kDentiste, kNoel});
    s.Search(byText(QStringLiteral("noël")));
    ASSERT_EQ(s.Count(), 2);
    messages.answers = {TAnswer::Yes};
    EXPECT_EQ(s.Delete(1, store), TDeleteOutcome::Deleted);
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda.txt"))), QStringList({kDentiste, kNoel}));
}

TEST_F(DeletingAResult, AnsweredNoWritesNothing)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel, kLoyer});
    store.Register(TDateTime::fromYmd(2024, 3, 1), kLoyer, data.file(QStringLiteral("Agenda.txt")));
    EXPECT_EQ(deleteFirst(QStringLiteral("loyer"), TAnswer::No), TDeleteOutcome::Declined);
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda.txt"))), QStringList({kNoel, kLoyer}));
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("Agenda.txt.bak"))));
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(storeChanges, 0);
}

TEST_F(DeletingAResult, OfALineChangedSinceTheSearchSaysItIsNotFound)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    s.Search(byText(QStringLiteral("noël")));
    data.writeLines(QStringLiteral("Agenda.txt"), {kLoyer});
    EXPECT_EQ(s.Delete(0, store), TDeleteOutcome::NotFound);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("L'événement \"25/12/????   Noël\" n'a pas été trouvé.")});
    EXPECT_EQ(messages.shown.at(0).kind, TMessageKind::Information);
    EXPECT_EQ(ReadTextLines(data.file(QStringLiteral("Agenda.txt"))), QStringList{kLoyer});
    QFile::remove(data.file(QStringLiteral("Agenda.txt")));
    EXPECT_EQ(s.Delete(0, store), TDeleteOutcome::NotFound);
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("Agenda.txt"))));
}

// Writing back a file that is not read whole would cut off the rest of it.
TEST_F(DeletingAResult, FromAFileThatCannotBeReadNowWritesNothing)
{
    const QString path = data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    s.Search(byText(QStringLiteral("noël")));
    QFile::remove(path);
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(s.Delete(0, store), TDeleteOutcome::Unreadable);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Le fichier ") + path
                                            + QStringLiteral(" n'est pas un fichier ordinaire : il est ignoré.")});
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
}

TEST_F(DeletingAResult, OfAProgramFolderLineDoesNothing)
{
    data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    s.Search(byText(QStringLiteral("nation"), false));
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Delete(0, store), TDeleteOutcome::NotEditable);
    EXPECT_EQ(s.Delete(-1, store), TDeleteOutcome::NotSelected);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Aucun événement n'est sélectionné.")});
    EXPECT_EQ(ReadTextLines(program.file(QStringLiteral("Agenda_DV.txt"))),
              QStringList({kFeteDV, QStringLiteral("; partagé")}));
}

} // namespace
} // namespace agenda::test
