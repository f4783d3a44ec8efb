// The refresh reads agenda files straight from their bytes; it must read every
// line exactly as TAgendaRec does, split lines as the text files are split, and
// give back each listed event's raw line, label and command.

#include "core/agenda/agenda_rec.h"
#include "core/agenda/compiled_agenda.h"
#include "core/common/clock.h"
#include "core/common/codec.h"
#include "core/common/text_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace agenda {
namespace {

// Compares the byte reader with the record reader on one line.
void expectSameReading(const QByteArray &bytes)
{
    const QString line = DecodeCp1252(bytes);
    const TAgendaRec record(line, QStringLiteral("Agenda.txt"));
    TCompiledEvent ev;
    const bool event = CompileEventLine(bytes, TClock::Today().year(), ev);
    ASSERT_EQ(event, record.IsEvent()) << bytes.toStdString();
    if (!event)
        return;
    EXPECT_TRUE(ev.pattern == TOccurrencePattern::Compile(record)) << bytes.toStdString();
    EXPECT_EQ(ev.level, record.Level) << bytes.toStdString();
    EXPECT_EQ(ev.flags, EventFlagsOf(record.FlagsText())) << bytes.toStdString();

    TCompiledAgenda list;
    list.AddBytes(bytes, QStringLiteral("Agenda.txt"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Line(0), line);
    EXPECT_EQ(list.Texts(0).label, record.Label) << bytes.toStdString();
    EXPECT_EQ(list.Texts(0).command, record.Command) << bytes.toStdString();
}

TEST(CompiledAgenda, ReadsTrickyLinesAsTheRecordDoes)
{
    const TFixedClock clock(TDateTime::fromYmd(2024, 2, 10));
    const char *const lines[] = {
        R"("25","12","????","???","???","0","","","Noël","??","??","????")",
        R"("49","00","PAQU","???","???","2","c","","Pentecôte","??","??","????")",
        R"("-2","00","PAQUES","???","???","2","c","","Vendredi saint","??","??","????")",
        R"("01","00","paqu","???","???","2","c","","pas Pâques","??","??","????")",
        R"(  "5" , "1" ,"20","lu","2S","  -7 ","oODxX","run [A]","a ""quoted"" label","3","","1")",
        R"("??","??","????","LUNDI","02S","12abc","RlcmiNWXDO","","x","??","06","????")",
        R"("??","??","????","2LU","01M","","","","","??","??","????")",
        R"("??","??","????","ve1","01A","0","","","","??","??","????")",
        R"("ab"x"cd","1","2","3","4","5","6","7","8","9","10","11","12","13")",
        R"("unclosed,"quote)",
        R"(no quotes at all)",
        R"("12","03","1970","???","???","000000000000000000000000000000042","D","","Paul","??","??","????")",
        R"("12","03","1970","???","???","-99999999999","D","","Paul","??","??","????")",
        "   ;note",
        "",
        "\t\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"\xe9t\xe9 \x80 \x81\",\"??\",\"??\",\"????\"  \t",
    };
    for (const char *l : lines)
        expectSameReading(QByteArray(l));
}

TEST(CompiledAgenda, ReadsGeneratedLinesAsTheRecordDoes)
{
    const TFixedClock clock(TDateTime::fromYmd(2025, 9, 1));
    std::mt19937 rng(1914);
    const char alphabet[] = "\"\"\"\",,,,  ??0123456789PAQULVESWJMODXNRlcmi-+$x;\t\xe9\x80\x81"
                            "a";
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof alphabet) - 2);
    for (int k = 0; k < 20000; ++k) {
        QByteArray line;
        if (k % 2) {
            // Twelve quoted fields with random content.
            for (int f = 0; f < 12; ++f) {
                line += f ? "," : "";
                line += '"';
                const int n = std::uniform_int_distribution<int>(0, 5)(rng);
                for (int c = 0; c < n; ++c)
                    line += alphabet[letter(rng)];
                line += '"';
            }
        } else {
            const int n = std::uniform_int_distribution<int>(0, 60)(rng);
            for (int c = 0; c < n; ++c)
                line += alphabet[letter(rng)];
        }
        expectSameReading(line);
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(CompiledAgenda, SplitsLinesAsTextFilesAre)
{
    const QByteArray bytes = "\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"a\"\r\n"
                             ";comment\n"
                             "\"02\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"b\"\r"
                             "\"03\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"c\"\r\r\n"
                             "\n"
                             "\"04\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"d\""
                             "\x1A\"05\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"after Ctrl-Z\"\r\n";
    TCompiledAgenda list;
    list.AddBytes(bytes, QStringLiteral("Agenda.txt"));
    const QStringList lines = SplitTextLines(bytes);
    EXPECT_EQ(list.LineCount(), lines.size());
    QStringList events;
    for (const QString &l : lines)
        if (TAgendaRec(l, QString()).IsEvent())
            events << l;
    ASSERT_EQ(list.Count(), events.size());
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Line(i), events[i]);
    EXPECT_EQ(list.Texts(list.Count() - 1).label, QStringLiteral("d"));
}

// A file is read in pieces of 256 KiB: lines that run over a piece's end, a
// CR LF cut in two, a lone CR at a piece's end and a Ctrl-Z in a later piece
// must split as they do when the file is read whole.
TEST(CompiledAgenda, SplitsLinesAcrossReadPiecesAsTextFilesAre)
{
    constexpr qsizetype kPiece = qsizetype(1) << 18;
    auto event = [](int n, QByteArrayView label) {
        return "\"??\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"" + QByteArray::number(n) + ' '
               + label.toByteArray() + "\",\"??\",\"??\",\"????\"";
    };
    std::mt19937 rng(2025);
    const char *const ends[] = {"\r\n", "\n", "\r"};
    QByteArray bytes;
    int n = 0;
    // Filler lines up to a few bytes before the end of the piece, then a line
    // whose line end lands where wanted.
    auto fillTo = [&](qsizetype end) {
        while (bytes.size() < end - 300)
            bytes += event(n++, "filler \xe9\x80") + ends[rng() % 3];
        bytes += ';' + QByteArray(end - bytes.size() - 1, 'x');
    };
    fillTo(kPiece - 1);
    bytes += "\r\n"; // the CR ends the first piece, the LF starts the second
    fillTo(2 * kPiece - 1);
    bytes += "\r" + event(n++, "after a lone CR at the end of a piece") + "\r\n";
    bytes += event(n++, QByteArray(3 * kPiece, 'y')) + "\n"; // over several pieces
    fillTo(7 * kPiece);
    bytes += "\n" + event(n++, "after a line end at the start of a piece") + "\r\n";
    fillTo(8 * kPiece + 10);
    bytes += '\x1A' + event(n++, "after Ctrl-Z") + "\r\n";
    test::TempFolder dir;
    const QString path = dir.write(QStringLiteral("Agenda.txt"), bytes);

    TCompiledAgenda list;
    ASSERT_TRUE(list.LoadFromFile(path));
    const QStringList lines = SplitTextLines(bytes);
    EXPECT_EQ(list.LineCount(), lines.size());
    QStringList events;
    for (const QString &l : lines)
        if (TAgendaRec(l, QString()).IsEvent())
            events << l;
    ASSERT_EQ(list.Count(), events.size());
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list.Line(i), events[i]) << i;
        ASSERT_EQ(list.Label(i), TAgendaRec(events[i], QString()).Label) << i;
    }
    EXPECT_FALSE(events.join(QLatin1Char('\n')).contains(QStringLiteral("after Ctrl-Z")));
}

// A list read for a refresh's days keeps only the lines falling on one of
// them, and each day's hits must be the lines a full list finds on it, with
// the same texts.
TEST(CompiledAgenda, AListReadForDaysKeepsTheLinesFallingOnThem)
{
    const TFixedClock clock(TDateTime::fromYmd(2024, 3, 12));
    const QStringList lines{
        QStringLiteral(R"("12","03","????","???","???","0","","","today every year","??","??","????")"),
        QStringLiteral(R"("01","01","2000","???","???","0","","","long ago","??","??","????")"),
        QStringLiteral(R"(;a comment)"),
        QStringLiteral(R"("??","??","????","???","???","0","l","","hidden holiday","??","??","????")"),
        QStringLiteral(
            R"("??","??","????","???","???","3","DX","run [D:R]","every day, with a command","??","??","????")"),
        QStringLiteral(R"("??","??","????","ME?","???","-2","R","","Wednesdays ’","??","??","????")"),
        QStringLiteral(R"("14","??","????","???","???","0","","","the 14th","??","??","????")"),
        QStringLiteral(R"("49","00","PAQU","???","???","2","c","","Pentecôte","??","??","????")"),
    };
    std::vector<TDayInfo> days;
    for (int d = -2; d <= 3; ++d)
        days.push_back(TDayInfo::Of(TDateTime::fromYmd(2024, 3, 12).addDays(d)));
    TCompiledAgenda all;
    all.AddLines(lines, QStringLiteral("Agenda.txt"));
    TCompiledAgenda some(days, EventLegal);
    some.AddLines(lines, QStringLiteral("Agenda.txt"));
    EXPECT_FALSE(some.HasPatterns());
    EXPECT_EQ(some.LineCount(), all.LineCount());
    ASSERT_EQ(some.DayCount(), static_cast<int>(days.size()));

    int kept = 0;
    for (int k = 0; k < all.Count(); ++k) {
        bool falls = false;
        for (const TDayInfo &day : days)
            falls = falls || (!(all.Flags(k) & EventLegal) && all.Pattern(k).OccursOn(day));
        kept += falls;
    }
    EXPECT_EQ(some.Count(), kept);
    EXPECT_LT(some.Count(), all.Count());
    for (int j = 0; j < some.DayCount(); ++j) {
        QStringList want;
        for (int k = 0; k < all.Count(); ++k)
            if (!(all.Flags(k) & EventLegal) && all.Pattern(k).OccursOn(days[static_cast<size_t>(j)]))
                want << all.Line(k) + QLatin1Char('|') + all.LevelText(k) + QLatin1Char('|') + all.FlagsText(k)
                            + QLatin1Char('|') + all.Command(k) + QLatin1Char('|') + all.Label(k);
        QStringList got;
        for (const int i : some.Hits(j))
            got << some.Line(i) + QLatin1Char('|') + some.LevelText(i) + QLatin1Char('|') + some.FlagsText(i)
                       + QLatin1Char('|') + some.Command(i) + QLatin1Char('|') + some.Label(i);
        EXPECT_EQ(got, want) << j;
        EXPECT_FALSE(want.isEmpty()) << j;
    }
}

TEST(CompiledAgenda, KeepsFilesInOrderWithTheirNames)
{
    test::TempFolder dir;
    dir.writeLines(QStringLiteral("Agenda.txt"),
                   {QStringLiteral("\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"a\"")});
    dir.writeLines(QStringLiteral("Agenda0.txt"),
                   {QStringLiteral("\"02\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"b\"")});
    TCompiledAgenda list;
    EXPECT_TRUE(list.LoadFromFile(dir.file(QStringLiteral("Agenda.txt"))));
    EXPECT_FALSE(list.LoadFromFile(dir.file(QStringLiteral("Agenda5.txt"))));
    EXPECT_TRUE(list.LoadFromFile(dir.file(QStringLiteral("Agenda0.txt"))));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.SourceFn(0), dir.file(QStringLiteral("Agenda.txt")));
    EXPECT_EQ(list.SourceFn(1), dir.file(QStringLiteral("Agenda0.txt")));
    EXPECT_EQ(list.Texts(1).label, QStringLiteral("b"));
}

} // namespace
} // namespace agenda
