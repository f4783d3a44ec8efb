// The agenda line format: reader, writer, comment switch, display, past rule.

#include "core/agenda/agenda_rec.h"
#include "core/common/clock.h"
#include "core/common/date_utils.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace agenda;

namespace {

TDateTime D(int d, int m, int y)
{
    return TDateTime::fromYmd(y, m, d);
}

// Twelve quoted fields from the given texts (missing ones empty).
QString line(std::initializer_list<const char *> fields)
{
    QStringList quoted;
    for (const char *f : fields)
        quoted << QLatin1Char('"') + QString::fromUtf8(f) + QLatin1Char('"');
    return quoted.join(QLatin1Char(','));
}

} // namespace

TEST(AgendaField, OnlyQuotedContentCounts)
{
    struct Row {
        const char *text;
        QStringList fields;
    };
    const Row rows[] = {
        {R"("a","b")", {"a", "b"}},
        {R"( "a" , "b" )", {"a", "b"}},
        {R"(a,"b")", {"", "b"}},
        {R"("ab"x"cd")", {"abcd"}},
        {R"("a,b","c")", {"a,b", "c"}},
        {R"("say ""hi""")", {"say \"hi\""}},
        {R"("unclosed,rest)", {"unclosed,rest"}},
        {R"("a",)", {"a", ""}},
    };
    for (const Row &r : rows) {
        const QString text = QString::fromUtf8(r.text);
        qsizetype pos = 0;
        QStringList got;
        do
            got << ReadAgendaField(text, pos);
        while (pos < text.size());
        if (text.endsWith(QLatin1Char(',')))
            got << ReadAgendaField(text, pos);
        EXPECT_EQ(got, r.fields) << r.text;
    }
}

TEST(AgendaRec, CommentLines)
{
    struct Row {
        QString text;
        QString comment;
    };
    const Row rows[] = {{"", ""}, {"    ", ""}, {"   ;note", "note"}, {";  spaced  ", "  spaced"}, {"\t;tab", "tab"}};
    for (const Row &r : rows) {
        const TAgendaRec rec(r.text, "Agenda.txt");
        EXPECT_TRUE(rec.IsComment) << r.text.toStdString();
        EXPECT_EQ(rec.CommentText, r.comment);
        EXPECT_EQ(rec.Line, r.text);
        EXPECT_EQ(rec.DisplayText(), r.comment);
        EXPECT_EQ(rec.StartPattern(), "");
        EXPECT_FALSE(rec.IsPast(D(1, 1, 2100)));
    }
}

TEST(AgendaRec, LineWithoutQuotesIsAnEmptyEvent)
{
    const TAgendaRec rec("hello world", "");
    EXPECT_FALSE(rec.IsComment);
    EXPECT_EQ(rec.StartPattern(), "????????");
    EXPECT_EQ(rec.EndPattern(), "????????");
    EXPECT_EQ(rec.WeekdayIndex, 0);
    EXPECT_EQ(rec.CycleUnit, 0);
    EXPECT_EQ(rec.Level, 0);
    EXPECT_EQ(rec.FlagsText(), "");
    EXPECT_EQ(rec.DisplayText(), "??/??/????   ");
    EXPECT_EQ(rec.Written(), R"("??","??","????","???","???","0","","","","??","??","????")");
}

TEST(AgendaRec, ReadsTheDocumentedExamples)
{
    TFixedClock clock(D(1, 6, 2024));
    struct Row {
        QString line;
        QString start;
        int weekday, ordinal;
        bool fromEnd;
        int cycleCount, cycleUnit, level;
        QString flags;
        QString label;
    };
    const Row rows[] = {
        {line({"25", "12", "????", "???", "???", "0", "", "", "Noël", "??", "??", "????"}), "2512????", 0, 0, false, 0,
         0, 0, "", "Noël"},
        {line({"14", "07", "????", "???", "???", "3", "l", "", "Fête nationale", "??", "??", "????"}), "1407????", 0, 0,
         false, 0, 0, 3, "l", "Fête nationale"},
        {line({"??", "??", "????", "2LU", "???", "1", "", "", "Réunion", "??", "??", "????"}), "????????", 2, 2, false,
         0, 0, 1, "", "Réunion"},
        {line({"??", "??", "????", "VE1", "???", "0", "", "", "Bilan", "??", "??", "????"}), "????????", 6, 1, true, 0,
         0, 0, "", "Bilan"},
        {line({"06", "01", "2004", "???", "14J", "0", "R", "", "Arrosage", "??", "??", "????"}), "06012004", 0, 0,
         false, 14, 1, 0, "R", "Arrosage"},
        {line({"49", "00", "PAQU", "???", "???", "2", "c", "", "Pentecôte", "??", "??", "????"}), "19052024", 0, 0,
         false, 0, 0, 2, "c", "Pentecôte"},
        {line({"12", "03", "????", "???", "???", "7", "D", "", "Anniversaire de Paul ([A-1970] ans)", "??", "??",
               "????"}),
         "1203????", 0, 0, false, 0, 0, 7, "D", "Anniversaire de Paul ([A-1970] ans)"},
    };
    for (const Row &r : rows) {
        const TAgendaRec rec(r.line, "Agenda.txt");
        SCOPED_TRACE(r.line.toStdString());
        EXPECT_FALSE(rec.IsComment);
        EXPECT_EQ(rec.StartPattern(), r.start);
        EXPECT_EQ(rec.WeekdayIndex, r.weekday);
        EXPECT_EQ(rec.WeekdayOrdinal, r.ordinal);
        EXPECT_EQ(rec.FromEnd, r.fromEnd);
        EXPECT_EQ(rec.CycleCount, r.cycleCount);
        EXPECT_EQ(rec.CycleUnit, r.cycleUnit);
        EXPECT_EQ(rec.Level, r.level);
        EXPECT_EQ(rec.FlagsText(), r.flags);
        EXPECT_EQ(rec.Label, r.label);
        EXPECT_EQ(rec.EndPattern(), "????????");
        EXPECT_EQ(rec.SourceFn, "Agenda.txt");
    }
    EXPECT_EQ(TAgendaRec(rows[0].line, "").DisplayText(), QStringLiteral("25/12/????   Noël"));
}

// Field normalisation: how each field is cut, padded and decoded.
struct FieldCase {
    const char *name;
    QString line;
    QString start;
    QString weekdayText;
    QString cycleText;
    QString flags;
};

class FieldNormalisation : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldNormalisation, ReadsAndWrites)
{
    TFixedClock clock(D(1, 6, 2025));
    const FieldCase &c = GetParam();
    const TAgendaRec rec(c.line, "");
    EXPECT_EQ(rec.StartPattern(), c.start);
    EXPECT_EQ(rec.WeekdayText(), c.weekdayText);
    EXPECT_EQ(rec.CycleText(), c.cycleText);
    EXPECT_EQ(rec.FlagsText(), c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    AgendaRec, FieldNormalisation,
    testing::Values(
        FieldCase{"ShortDayIsWildcarded", line({"5", "1", "24"}), "5?1?24??", "???", "???", ""},
        FieldCase{"LongFieldsAreCut", line({"123", "456", "20245"}), "12452024", "???", "???", ""},
        FieldCase{"PaquesIsCutToPaqu", line({"01", "00", "PAQUES"}), "21042025", "???", "???", ""},
        FieldCase{"LowerPaquIsNotEaster", line({"01", "00", "paqu"}), "0100paqu", "???", "???", ""},
        FieldCase{"GoodFriday", line({"-2", "00", "PAQU"}), "18042025", "???", "???", ""},
        FieldCase{"LundiIsCut", line({"??", "??", "????", "LUNDI"}), "????????", "LUN", "???", ""},
        FieldCase{"LowerCaseCodeMatches", line({"??", "??", "????", "lu"}), "????????", "LUN", "???", ""},
        FieldCase{"OrdinalFirst", line({"??", "??", "????", "3ME"}), "????????", "3ME", "???", ""},
        FieldCase{"OrdinalLast", line({"??", "??", "????", "SA2"}), "????????", "SA2", "???", ""},
        FieldCase{"WeekEnd", line({"??", "??", "????", "WEE"}), "????????", "WEE", "???", ""},
        FieldCase{"UnknownCode", line({"??", "??", "????", "XYZ"}), "????????", "???", "???", ""},
        FieldCase{"TwoCharCycleHasNoUnit", line({"??", "??", "????", "???", "2S"}), "????????", "???", "???", ""},
        FieldCase{"CycleWithZero", line({"??", "??", "????", "???", "02S"}), "????????", "???", "02S", ""},
        FieldCase{"CycleWithBlank", line({"??", "??", "????", "???", " 2S"}), "????????", "???", "02S", ""},
        FieldCase{"CycleUnitIsCaseSensitive", line({"??", "??", "????", "???", "01a"}), "????????", "???", "???", ""},
        FieldCase{"SmallOSetsNoFlag", line({"??", "??", "????", "???", "???", "0", "o"}), "????????", "???", "???", ""},
        FieldCase{"DoubleOSetsOnce", line({"??", "??", "????", "???", "???", "0", "OO"}), "????????", "???", "???",
                  "O"},
        FieldCase{"FlagsInWriterOrder", line({"??", "??", "????", "???", "???", "0", "iWmXlDcRNO"}), "????????", "???",
                  "???", "ODXWNRlcmi"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgendaRec, WriterOddities)
{
    TAgendaRec rec;
    rec.Day = "1";
    rec.Month = "12";
    rec.Year = "2024";
    rec.WeekdayIndex = 2;
    rec.WeekdayOrdinal = 12;
    rec.CycleUnit = CycleDays;
    rec.CycleCount = 100;
    rec.Level = -1;
    rec.Label = "dit \"oui\", puis";
    const QString written = rec.Written();
    EXPECT_EQ(written, R"("1?","12","2024","12LU","10J","-1","","","dit ""oui"", puis","??","??","????")");
    const TAgendaRec back(written, "");
    EXPECT_EQ(back.Label, rec.Label);
    // "12LU" is cut to "12L": ordinal 1, code "2L", no such day.
    EXPECT_EQ(back.WeekdayIndex, 0);
    EXPECT_EQ(back.CycleCount, 10);
    EXPECT_EQ(back.Level, -1);
    EXPECT_EQ(back.Written(), R"("1?","12","2024","1??","10J","-1","","","dit ""oui"", puis","??","??","????")");
}

TEST(AgendaRec, WrittenLineReadsBackToTheSameRecord)
{
    TFixedClock clock(D(1, 6, 2024));
    const QString lines[] = {
        line({"25", "12", "????", "???", "???", "0", "", "", "Noël", "??", "??", "????"}),
        line({"??", "??", "????", "VE1", "???", "5", "DXW", "notify-send \"\"[j:2]/[m:2]\"\"", "Bilan", "31", "12",
              "2030"}),
        line({"06", "01", "2004", "2SA", "03M", "12", "ORl", "", "a,b", "??", "06", "????"}),
    };
    for (const QString &l : lines) {
        const TAgendaRec a(l, "");
        const TAgendaRec b(a.Written(), "");
        EXPECT_EQ(b.Written(), a.Written());
        EXPECT_EQ(a.Written(), l) << "already in the writer's form";
    }
}

// Rewriting a changed record keeps what the line said wherever the record
// still says the same: above all an Easter-relative start, which the record
// holds as this year's date.
struct RewriteCase {
    const char *name;
    QString line;
    void (*change)(TAgendaRec &);
    QString want;
};

void PrintTo(const RewriteCase &c, std::ostream *os)
{
    *os << c.name;
}

class Rewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrite, KeepsWhatTheLineSaid)
{
    const TFixedClock clock(D(12, 3, 2024)); // Easter 2024: 31 March
    const RewriteCase &c = GetParam();
    TAgendaRec rec(c.line, "Agenda.txt");
    c.change(rec);
    rec.RewriteLine();
    EXPECT_EQ(rec.Line, c.want);
    const TAgendaRec back(rec.Line, "Agenda.txt");
    EXPECT_EQ(back.Written(), rec.Written()) << "the rewritten line reads as the changed record";
}

const QString kPentecostMonday =
    line({"50", "00", "PAQU", "???", "???", "2", "c", "", "Lundi de Pentecôte", "??", "??", "????"});
const QString kUserSpelling = line({"5", "12", "????", "lundi", "2S", "05", "RD", "", "Réunion", "", "", ""});

INSTANTIATE_TEST_SUITE_P(AgendaRec, Rewrite, testing::Values(
    RewriteCase{"EasterRuleKeptWhenFlagged", kPentecostMonday, [](TAgendaRec &r) { r.R = true; },
                line({"50", "00", "PAQU", "???", "???", "2", "Rc", "", "Lundi de Pentecôte", "??", "??", "????"})},
    RewriteCase{"EasterRuleKeptWhenRelabelled", kPentecostMonday, [](TAgendaRec &r) { r.Label = "Pentecôte"; },
                line({"50", "00", "PAQU", "???", "???", "2", "c", "", "Pentecôte", "??", "??", "????"})},
    RewriteCase{"EasterRuleKeptWhenTheDateIsSetToItself", kPentecostMonday, [](TAgendaRec &r) { r.Day = "20"; r.Month = "05"; },
                kPentecostMonday},
    RewriteCase{"ChangedEasterDateIsWrittenOut", kPentecostMonday, [](TAgendaRec &r) { r.Day = "21"; },
                line({"21", "05", "2024", "???", "???", "2", "c", "", "Lundi de Pentecôte", "??", "??", "????"})},
    RewriteCase{"EasterFieldsKeptAsWritten", line({"-2", "", "PAQUES", "", "", "", "c", "", "Vendredi saint"}),
                [](TAgendaRec &r) { r.R = true; },
                line({"-2", "", "PAQUES", "???", "???", "0", "Rc", "", "Vendredi saint", "??", "??", "????"})},
    RewriteCase{"UserSpellingsKept", kUserSpelling, [](TAgendaRec &r) { r.Label = "Bilan"; },
                line({"5", "12", "????", "lundi", "2S", "05", "RD", "", "Bilan", "??", "??", "????"})},
    RewriteCase{"ChangedFieldsInTheWritersForm", kUserSpelling, [](TAgendaRec &r) { r.R = false; r.WeekdayIndex = 3; },
                line({"5", "12", "????", "MAR", "2S", "05", "D", "", "Réunion", "??", "??", "????"})},
    RewriteCase{"NoQuotesGivesTheWritersForm", "hello world", [](TAgendaRec &r) { r.R = true; },
                line({"??", "??", "????", "???", "???", "0", "R", "", "", "??", "??", "????"})},
    RewriteCase{"CommentKeepsItsLine", "  ;note ", [](TAgendaRec &) {}, "  ;note "},
    RewriteCase{"ChangedCommentIsItsText", ";note", [](TAgendaRec &r) { r.CommentText = "autre"; }, ";autre"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgendaRec, CommentingAnEasterLineKeepsItsRule)
{
    const TFixedClock clock(D(12, 3, 2024));
    TAgendaRec rec(kPentecostMonday, "Agenda.txt");
    rec.SetComment(true);
    EXPECT_EQ(rec.Line, ";" + kPentecostMonday);
    rec.SetComment(false);
    EXPECT_EQ(rec.Line, kPentecostMonday);
    EXPECT_EQ(rec.StartPattern(), "20052024");
}

TEST(AgendaRec, EasterRelativeOnlyWhileTheDateIsUnchanged)
{
    const TFixedClock clock(D(12, 3, 2024));
    TAgendaRec rec(kPentecostMonday, "");
    EXPECT_TRUE(rec.IsEasterRelative());
    EXPECT_FALSE(rec.IsPast(D(1, 7, 2024))) << "it comes again next year";
    const TAgendaRec in2025(kPentecostMonday, "", 2025);
    EXPECT_EQ(in2025.StartPattern(), "09062025");
    EXPECT_TRUE(in2025.IsEasterRelative());
    rec.Day = "21";
    EXPECT_FALSE(rec.IsEasterRelative());
    EXPECT_TRUE(rec.IsPast(D(1, 7, 2024))) << "a plain date now";
    EXPECT_FALSE(TAgendaRec(line({"20", "05", "2024"}), "").IsEasterRelative());
}

TEST(AgendaRec, CommentSwitch)
{
    const QString l = line({"25", "12", "????", "???", "???", "0", "", "", "Noël", "??", "??", "????"});
    TAgendaRec rec("  " + l + "  ", "Agenda.txt");
    rec.SetComment(true);
    EXPECT_TRUE(rec.IsComment);
    EXPECT_EQ(rec.Line, ";" + l);
    EXPECT_EQ(rec.CommentText, l);
    EXPECT_EQ(rec.Label, QStringLiteral("Noël")) << "fields are kept";
    rec.SetComment(true); // already a comment: nothing changes
    EXPECT_EQ(rec.Line, ";" + l);
    rec.SetComment(false);
    EXPECT_FALSE(rec.IsComment);
    EXPECT_EQ(rec.Line, l);
    EXPECT_EQ(rec.StartPattern(), "2512????");

    TAgendaRec note(";free text", "");
    note.SetComment(false);
    EXPECT_FALSE(note.IsComment);
    EXPECT_EQ(note.Line, "free text");
    EXPECT_EQ(note.StartPattern(), "????????");
    TAgendaRec event(l, "");
    event.SetComment(false); // an event stays an event
    EXPECT_EQ(event.Line, l);
}

TEST(AgendaRec, UserFile)
{
    EXPECT_TRUE(TAgendaRec("", "/home/u/Agenda.txt").IsUserFile());
    EXPECT_TRUE(TAgendaRec("", "/home/u_x/Agenda3.txt").IsUserFile()) << "only the file name counts";
    EXPECT_FALSE(TAgendaRec("", "/opt/agenda/Agenda_DV.txt").IsUserFile());
    EXPECT_TRUE(TAgendaRec("", "").IsUserFile());
}

struct PastCase {
    const char *name;
    QString line;
    TDateTime today;
    bool past;
};

class PastRule : public testing::TestWithParam<PastCase> {};

TEST_P(PastRule, Judges)
{
    EXPECT_EQ(TAgendaRec(GetParam().line, "").IsPast(GetParam().today), GetParam().past);
}

INSTANTIATE_TEST_SUITE_P(
    AgendaRec, PastRule,
    testing::Values(
        PastCase{"OneDayBefore", line({"12", "03", "1970"}), D(13, 3, 1970), true},
        PastCase{"OneDayOnItsDay", line({"12", "03", "1970"}), D(12, 3, 1970), false},
        PastCase{"Yearly", line({"12", "03", "????"}), D(1, 1, 2100), false},
        PastCase{"OneDayWithCycle", line({"12", "03", "1970", "???", "01A"}), D(1, 1, 2100), false},
        PastCase{"OneDayWithRule", line({"12", "03", "1970", "LUN"}), D(1, 1, 2100), false},
        PastCase{"EndedRule", line({"??", "??", "????", "LUN", "???", "0", "", "", "", "31", "12", "2004"}),
                 D(1, 1, 2005), true},
        PastCase{"EndNotYet", line({"??", "??", "????", "LUN", "???", "0", "", "", "", "31", "12", "2004"}),
                 D(31, 12, 2004), false},
        PastCase{"EndWithWildcard", line({"??", "??", "????", "LUN", "???", "0", "", "", "", "31", "12", "????"}),
                 D(1, 1, 2100), false},
        PastCase{"InvalidEndIsNeverEarlier",
                 line({"??", "??", "????", "LUN", "???", "0", "", "", "", "31", "02", "2004"}), D(1, 1, 2100), false},
        PastCase{"InvalidStartIsNeverEarlier", line({"31", "02", "2005"}), D(1, 1, 2100), false},
        PastCase{"StartInYearZeroIsNoDate", line({"01", "01", "0000"}), D(1, 1, 2024), false},
        PastCase{"StartYearOfLettersIsNoDate", line({"01", "01", "abcd"}), D(1, 1, 2024), false},
        PastCase{"EndInYearZeroIsNoDate", line({"??", "??", "????", "LUN", "???", "0", "", "", "", "31", "12", "0000"}),
                 D(1, 1, 2024), false},
        PastCase{"StartInYearOne", line({"01", "01", "0001"}), D(1, 1, 2024), true},
        PastCase{"EndInYearOne", line({"??", "??", "????", "LUN", "???", "0", "", "", "", "31", "12", "0001"}),
                 D(1, 1, 2024), true},
        PastCase{"StartInYear9999", line({"31", "12", "9999"}), D(1, 1, 2024), false},
        PastCase{"EasterLineComesBackEveryYear", line({"50", "00", "PAQU"}), D(1, 1, 2100), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgendaRec, CommentedInMemoryKeepsItsPast)
{
    TAgendaRec rec(line({"12", "03", "1970"}), "");
    rec.SetComment(true);
    EXPECT_TRUE(rec.IsPast(D(1, 1, 2000)));
}
