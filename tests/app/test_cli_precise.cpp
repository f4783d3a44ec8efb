// agenda-cli chart, report and ephemeris with the precise ephemeris, asked for
// with --precise or by the PreciseChart setting.

#include "support/test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace agenda;
using agenda::test::RunCli;

namespace {

QStringList rows(const QString &out)
{
    QStringList l = out.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

const QStringList kFirstOf1900 = {QStringLiteral("--gmt"), QStringLiteral("01/01/1900 00:00"),
                                  QStringLiteral("--lat"), QStringLiteral("48.867"),
                                  QStringLiteral("--lon"), QStringLiteral("2.333")};

// By the option or by the setting, the same precise chart.
struct AskCase {
    const char *name;
    bool option;
    const char *settings; // a settings file's text, or nullptr
};
class CliPreciseChart : public ::testing::TestWithParam<AskCase> {};

TEST_P(CliPreciseChart, TsvOfThePreciseChart)
{
    test::TempFolder dir;
    QStringList args = QStringList{QStringLiteral("chart"), QStringLiteral("--tsv")} + kFirstOf1900;
    if (GetParam().option)
        args << QStringLiteral("--precise");
    if (GetParam().settings)
        args << QStringLiteral("--settings") << dir.write(QStringLiteral("agenda_test.ini"), GetParam().settings);
    const auto r = RunCli(args);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList l = rows(r.out);
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{QStringLiteral("Precise\t1"), QStringLiteral("Porphyry\t0"),
                                                QStringLiteral("PlutoBuiltIn\t0")}));
    // The reference gives the Sun at 280.1534°: 16809 arc-minutes.
    EXPECT_TRUE(l.contains(QStringLiteral("PointPos1\t16809"))) << r.out.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("PointValid11\t1")))
        << "the true node at a date the built-in table does not cover";
}

INSTANTIATE_TEST_SUITE_P(
    Asks, CliPreciseChart,
    ::testing::Values(AskCase{"Option", true, nullptr}, AskCase{"Setting", false, "[AstroBio]\r\nPreciseChart=1\r\n"},
                      AskCase{"OptionOverTheSettingOff", true, "[AstroBio]\r\nPreciseChart=0\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CliPreciseChart, WithoutItTheBuiltInChart)
{
    test::TempFolder dir;
    const auto r = RunCli(QStringList{QStringLiteral("chart"), QStringLiteral("--tsv"), QStringLiteral("--settings"),
                                      dir.write(QStringLiteral("agenda_test.ini"), "[AstroBio]\r\nPreciseChart=0\r\n")}
                          + kFirstOf1900);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Precise\t")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nPointValid11\t0\n")));
}

TEST(CliPreciseReport, TheHeaderSaysSo)
{
    const auto r = RunCli(QStringList{QStringLiteral("report"), QStringLiteral("--precise")} + kFirstOf1900);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("CALCULS ASTRONOMIQUES générés par Agenda (calcul précis)\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nMaisons                    : Placidus\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Date du thème      : Lundi 01/01/1900 à 00:00 GMT")));
}

TEST(CliPreciseEphemeris, TheMoonsPhaseAtTheInstant)
{
    // The full moon of the eclipse of 21 January 2000, 04:44 GMT.
    const auto r = RunCli({QStringLiteral("ephemeris"), QStringLiteral("--precise"), QStringLiteral("--date"),
                           QStringLiteral("21012000"), QStringLiteral("--time"), QStringLiteral("04:44"),
                           QStringLiteral("--tz-offset"), QStringLiteral("0")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto m =
        QRegularExpression(QStringLiteral("\nLune : [\\d.]+ rad \\(([\\d.]+)°\\), Pleine lune\n")).match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 180.0, 0.2);
}

} // namespace
