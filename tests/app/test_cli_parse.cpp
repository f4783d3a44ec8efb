// agenda-cli parse, run as a user would.

#include "core/common/codec.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using agenda::test::RunCli;

TEST(CliParse, PrintsEveryMemberInOrder)
{
    const QString line =
        QStringLiteral(R"("??","??","????","VE1","02S","5","RDl","cmd ""x""","Bilan","31","12","2004")");
    const auto r = RunCli({"parse", "--today", "01012005", line});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString want =
        QStringLiteral(
            "SourceFn\t\nLine\t%1\nIsComment\t0\nCommentText\t\nDay\t??\nMonth\t??\nYear\t????\n"
            "EndDay\t31\nEndMonth\t12\nEndYear\t2004\nCommand\tcmd \"x\"\nLabel\tBilan\nWeekdayIndex\t6\n"
            "WeekdayOrdinal\t1\nFromEnd\t1\nLevel\t5\nCycleCount\t2\nCycleUnit\t2\n"
            "O\t0\nD\t1\nX\t0\nW\t0\nN\t0\nR\t1\nl\t1\nc\t0\nm\t0\ni\t0\n"
            "Written\t\"??\",\"??\",\"????\",\"VE1\",\"02S\",\"5\",\"DRl\",\"cmd \"\"x\"\"\",\"Bilan\",\"31\",\"12\",\"2004\"\n"
            "Display\t??/??/????   Bilan\nUserFile\t1\nPast\t1\n\n")
            .arg(line);
    EXPECT_EQ(r.out, want);
}

TEST(CliParse, ReadsAWindows1252FileWithItsPath)
{
    agenda::test::TempFolder dir;
    const QString path = dir.write(
        "Agenda_DV.txt",
        "; f\xEAtes\r\n\"25\",\"12\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"No\xEBl\",\"??\",\"??\",\"????\"\r\n");
    const auto r = RunCli({"parse", "--file", path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList records = r.out.split("\n\n", Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].contains(QStringLiteral("CommentText\t fêtes\n")));
    EXPECT_TRUE(records[0].contains("IsComment\t1\n"));
    EXPECT_TRUE(records[1].startsWith("SourceFn\t" + path + "\n"));
    EXPECT_TRUE(records[1].contains(QStringLiteral("Label\tNoël\n")));
    EXPECT_TRUE(records[1].contains("UserFile\t0\n"));
}

TEST(CliParse, BadUsageIsOneLineAndCodeTwo)
{
    for (const QStringList &args : {QStringList{"parse", "--bogus"}, QStringList{"parse"},
                                    QStringList{"parse", "--today", "31022005", "x"}, QStringList{"nosuch"}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("agenda-cli: "));
    }
    const auto missing = RunCli({"parse", "--file", "/nonexistent/Agenda.txt"});
    EXPECT_EQ(missing.code, 1);
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("parse [--today DATE]"));
}
