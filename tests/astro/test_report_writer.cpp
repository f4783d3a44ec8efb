// The report writer's primitives, seen through a recording sink.

#include "astro/report_writer.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace agenda {
namespace {

class ReportWriterTest : public ::testing::Test {
protected:
    TRecordedText text;
    TReportWriter writer{text};

    const TRecordedText::Run &run(std::size_t line, std::size_t index = 0) const
    {
        return text.Lines().at(line).runs.at(index);
    }
};

TEST_F(ReportWriterTest, MarkersSetTheStyleOfTheirPieceOnly)
{
    writer.WriteText(QStringLiteral("@BGras "));
    writer.WriteText(QStringLiteral("@Iitalique "));
    writer.WriteLine(QStringLiteral("normal"));
    writer.WriteLine(QStringLiteral("a@B pas un marqueur"));

    ASSERT_EQ(text.Lines().size(), 2u);
    EXPECT_EQ(text.LineTexts(),
              (QStringList{QStringLiteral("Gras italique normal"), QStringLiteral("a@B pas un marqueur")}));
    EXPECT_TRUE(run(0, 0).style.bold);
    EXPECT_FALSE(run(0, 0).style.italic);
    EXPECT_TRUE(run(0, 1).style.italic);
    EXPECT_FALSE(run(0, 1).style.bold);
    EXPECT_EQ(run(0, 2).style, ReportNormalStyle());
    EXPECT_EQ(run(1).style, ReportNormalStyle());
    EXPECT_EQ(ReportNormalStyle().family, QStringLiteral("Courier New"));
}

TEST_F(ReportWriterTest, EmptyLineIsInTheNormalStyle)
{
    writer.WriteText(QStringLiteral("@Bgras"));
    writer.WriteLine(QString());
    writer.WriteBlankLines(2);
    ASSERT_EQ(text.Lines().size(), 3u);
    EXPECT_EQ(run(0, 1).text, QString());
    EXPECT_EQ(run(0, 1).style, ReportNormalStyle());
    EXPECT_EQ(text.PlainText(QStringLiteral("\r\n")), QStringLiteral("gras\r\n\r\n\r\n"));
}

TEST_F(ReportWriterTest, CentredTextKeepsThePreviousStyleAndIgnoresMarkers)
{
    writer.WriteLine(QStringLiteral("@BTitre"));
    writer.WriteCentered(QStringLiteral("@Iabcd"));
    ASSERT_EQ(text.Lines().size(), 2u);
    EXPECT_EQ(run(1).text, QString(37, QLatin1Char(' ')) + QStringLiteral("@Iabcd"));
    EXPECT_TRUE(run(1).style.bold);
    EXPECT_FALSE(run(1).style.italic);
}

TEST_F(ReportWriterTest, CentringPadding)
{
    writer.WriteCentered(QStringLiteral("*"));           // (80 - 1) div 2 = 39
    writer.WriteCentered(QString(79, QLatin1Char('x'))); // 0
    writer.WriteCentered(QString(85, QLatin1Char('y'))); // negative: none
    EXPECT_EQ(text.LineTexts().at(0), QString(39, QLatin1Char(' ')) + QLatin1Char('*'));
    EXPECT_EQ(text.LineTexts().at(1).size(), 79);
    EXPECT_EQ(text.LineTexts().at(2).size(), 85);
}

TEST_F(ReportWriterTest, SeparatorAndDashes)
{
    writer.WriteText(QStringLiteral("@Bavant"));
    writer.WriteSeparator();
    writer.WriteDashes();
    EXPECT_EQ(text.LineTexts(), (QStringList{QStringLiteral("avant"), QString(39, QLatin1Char(' ')) + QLatin1Char('*'),
                                             QString(38, QLatin1Char(' ')) + QStringLiteral("* *"), QString(),
                                             QString(80, QLatin1Char('-'))}));
    // The stars follow the empty line's normal style, not the bold piece.
    EXPECT_EQ(run(1).style, ReportNormalStyle());
}

TEST_F(ReportWriterTest, ClearStartsAFreshReport)
{
    writer.WriteLine(QStringLiteral("@Bx"));
    writer.SetJustification(TReportWriter::JustifyCentred);
    writer.Clear();
    writer.WriteCentered(QStringLiteral("y"));
    ASSERT_EQ(text.Lines().size(), 1u);
    EXPECT_EQ(run(0).style, ReportNormalStyle());
    EXPECT_EQ(writer.Justification(), TReportWriter::JustifyNormal);
}

TEST(RecordedText, ReplayReproducesLinesStylesAndAlignment)
{
    TRecordedText a;
    a.SetAlignment(TTextAlign::Centre);
    TTextStyle bold;
    bold.bold = true;
    a.AppendRun(QStringLiteral("un"), bold);
    a.EndLine();
    a.SetAlignment(TTextAlign::Left);
    a.AppendRun(QStringLiteral("deux"), TTextStyle());
    TRecordedText b;
    a.Replay(b);
    ASSERT_EQ(b.Lines().size(), 2u);
    EXPECT_EQ(b.Lines()[0].align, TTextAlign::Centre);
    EXPECT_TRUE(b.Lines()[0].runs[0].style.bold);
    EXPECT_TRUE(b.Lines()[0].ended);
    EXPECT_FALSE(b.Lines()[1].ended);
    EXPECT_EQ(b.PlainText(), QStringLiteral("un\ndeux"));
}

} // namespace
} // namespace agenda
