// The refresh reads agenda files straight from their bytes; it must read every
// line exactly as TAgendaRec does, split lines as the text files are split, and
// give back each listed event's raw line, label and command.

#include "core/agenda_rec.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/compiled_agenda.h"
#include "core/text_file.h"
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
    const bool event = CompileEventLine(bytes, Clock::today().year(), ev);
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
    const FixedClock clock(TDateTime::fromYmd(2024, 2, 10));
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
    const FixedClock clock(TDateTime::fromYmd(2025, 9, 1));
    std::mt19937 rng(1914);
    const char alphabet[] = "\"\"\"\",,,,  ??0123456789PAQULVESWJMODXNRlcmi-+$x;\t\xe9\x80\x81" "a";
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

TEST(CompiledAgenda, KeepsFilesInOrderWithTheirNames)
{
    test::TempFolder dir;
    dir.writeLines(QStringLiteral("Agenda.txt"), {QStringLiteral("\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"a\"")});
    dir.writeLines(QStringLiteral("Agenda0.txt"), {QStringLiteral("\"02\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"b\"")});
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
