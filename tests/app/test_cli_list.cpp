// agenda-cli list and month, run as a user would: the files the window reads
// with its Show* settings, each output form, the dates next gives, the month
// pages at several widths, and the date forms of every command's options.

#include "support/test_support.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

using namespace agenda::test;

namespace {

QString ev(const char *d, const char *m, const char *y, const char *rule, const char *level, const char *flags,
           const char *command, const char *label)
{
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"???\",\"%5\",\"%6\",\"%7\",\"%8\",\"??\",\"??\",\"????\"")
        .arg(QLatin1String(d), QLatin1String(m), QLatin1String(y), QLatin1String(rule), QLatin1String(level),
             QLatin1String(flags), QString::fromUtf8(command), QString::fromUtf8(label));
}

// The window's files: the shared agenda in the program folder, two personal
// files in the data folder; the settings hide the Muslim feasts.
class CliList : public testing::Test {
protected:
    TempFolder program, data, config;
    QStringList env{"XDG_CONFIG_HOME=" + config.path()};

    void SetUp() override
    {
        program.writeLines("Agenda_DV.txt", {"; fêtes", ev("14", "07", "????", "???", "3", "l", "", "Fête nationale"),
                                             ev("01", "03", "????", "???", "0", "m", "", "Fête cachée"),
                                             ev("00", "00", "PAQU", "???", "0", "c", "", "Pâques")});
        data.writeLines("Agenda.txt",
                        {ev("12", "03", "????", "???", "7", "D", "", "Anniversaire de Paul ([A-1970] ans)"),
                         ev("??", "??", "????", "VE1", "0", "R", "", "Bilan"),
                         ev("01", "03", "2024", "???", "2", "X", "true", "Rendez-vous \"\"Léa\"\" \\")});
        data.writeLines("Agenda0.txt", {"; rien", ev("01", "03", "????", "???", "1", "", "", "Loyer\tmars")});
        program.write("ini/agenda_test.ini", "[Agenda]\r\nShowFetesLegales=1\r\nShowChretiennes=1\r\n"
                                             "ShowMusulmanes=0\r\nShowIsraelites=1\r\n");
    }
    QStringList args(const QStringList &extra) const
    {
        return QStringList{"--settings",  program.file("ini/agenda_test.ini"), "--data", data.path(), "--program-dir",
                           program.path()}
               + extra;
    }
};

struct FormatCase {
    const char *name;
    QStringList options;
    const char *out;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class CliListFormats : public CliList, public testing::WithParamInterface<FormatCase> {};

TEST_P(CliListFormats, WritesEachOccurrenceByDateThenInTheWindowsOrder)
{
    const FormatCase &c = GetParam();
    const auto r = RunCli(QStringList{"list", "--from", "01/03/2024", "--to", "2024-04-01"} + args(c.options), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(r.out, QString::fromUtf8(c.out));
}

INSTANTIATE_TEST_SUITE_P(
    CliList, CliListFormats,
    testing::Values(FormatCase{"Text",
                               {},
                               "01/03/2024\tVen\tRendez-vous \"Léa\" \\\tAgenda.txt\n"
                               "01/03/2024\tVen\tLoyer mars\tAgenda0.txt\n"
                               "12/03/2024\tMar\tAnniversaire de Paul (54 ans)\tAgenda.txt\n"
                               "29/03/2024\tVen\tBilan\tAgenda.txt\n"
                               "31/03/2024\tDim\tPâques\tAgenda_DV.txt\n"},
                    FormatCase{"TsvIso",
                               {"--tsv", "--iso"},
                               "2024-03-01\tVen\tRendez-vous \"Léa\" \\\tAgenda.txt\t2\tX\t3\n"
                               "2024-03-01\tVen\tLoyer mars\tAgenda0.txt\t1\t\t2\n"
                               "2024-03-12\tMar\tAnniversaire de Paul (54 ans)\tAgenda.txt\t7\tD\t1\n"
                               "2024-03-29\tVen\tBilan\tAgenda.txt\t0\tR\t2\n"
                               "2024-03-31\tDim\tPâques\tAgenda_DV.txt\t0\t\t4\n"},
                    FormatCase{"Json",
                               {"--json"},
                               "[\n"
                               "{\"date\":\"01/03/2024\",\"weekday\":\"Ven\",\"label\":\"Rendez-vous \\\"Léa\\\" "
                               "\\\\\",\"file\":\"Agenda.txt\",\"line\":3,\"level\":2,\"remanent\":false,"
                               "\"dialog\":false,\"command\":true},\n"
                               "{\"date\":\"01/03/2024\",\"weekday\":\"Ven\",\"label\":\"Loyer\\u0009mars\",\"file\":"
                               "\"Agenda0.txt\",\"line\":2,\"level\":1,\"remanent\":false,\"dialog\":false,"
                               "\"command\":false},\n"
                               "{\"date\":\"12/03/2024\",\"weekday\":\"Mar\",\"label\":\"Anniversaire de Paul (54 "
                               "ans)\",\"file\":\"Agenda.txt\",\"line\":1,\"level\":7,\"remanent\":false,\"dialog\":"
                               "true,\"command\":false},\n"
                               "{\"date\":\"29/03/2024\",\"weekday\":\"Ven\",\"label\":\"Bilan\",\"file\":"
                               "\"Agenda.txt\",\"line\":2,\"level\":0,\"remanent\":true,\"dialog\":false,"
                               "\"command\":false},\n"
                               "{\"date\":\"31/03/2024\",\"weekday\":\"Dim\",\"label\":\"Pâques\",\"file\":"
                               "\"Agenda_DV.txt\",\"line\":4,\"level\":0,\"remanent\":false,\"dialog\":false,"
                               "\"command\":false}\n"
                               "]\n"}),
    [](const testing::TestParamInfo<FormatCase> &i) { return std::string(i.param.name); });

// Every byte of every output form over fourteen months: labels whose bracket
// expressions change with the date (next to tabs, quotes, a backslash, a
// control character and accented text), one left open, Easter lines read again
// for the next year, hidden holiday lines, and lines of several files on one
// day. "%1" stands for the data folder, "%2" for the program folder.
class CliListBytes : public CliList, public testing::WithParamInterface<FormatCase> {
protected:
    void SetUp() override
    {
        CliList::SetUp();
        program.writeLines("Agenda_DV.txt", {"; fêtes", ev("00", "00", "PAQU", "???", "0", "c", "", "Pâques"),
                                             ev("01", "00", "PAQU", "???", "0", "l", "", "Lundi de Pâques"),
                                             ev("-2", "00", "PAQU", "???", "0", "m", "", "Fête cachée avant Pâques"),
                                             ev("01", "05", "????", "???", "3", "m", "", "Fête cachée")});
        data.writeLines("Agenda.txt",
                        {ev("12", "03", "????", "???", "7", "D", "", "Anniversaire de Paul ([A-1970] ans)"),
                         QString::fromUtf8("\"01\",\"03\",\"2025\",\"???\",\"06M\",\"12\",\"RDX\",\"true [D:R]\","
                                           "\"Relevé n°[j:2]/[m:2] \"\"cuve\"\"\t[A-2000:4]\",\"??\",\"??\",\"????\""),
                         ev("27", "04", "????", "???", "15", "O", "", "Noces : [A-1999:M] !"),
                         ev("15", "06", "2025", "???", "1", "", "", "Note \"\"ouverte\"\" [A-2000"), "; rien",
                         ev("02", "01", "2026", "???", "4", "N", "", "Bip\x01 fin \\[a]\\")});
        data.writeLines("Agenda0.txt", {ev("01", "03", "????", "???", "1", "", "", "Loyer\tmars [m:2]")});
    }
};

TEST_P(CliListBytes, AreTheSameForEveryForm)
{
    const FormatCase &c = GetParam();
    QStringList options = c.options;
    options.replaceInStrings("%1", data.path()).replaceInStrings("%2", program.path());
    const auto r = RunCli(QStringList{"list", "--from", "01/03/2025", "--to", "2026-04-06"} + args(options), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(r.out.toUtf8(),
              QString::fromUtf8(c.out).replace("%1", data.path()).replace("%2", program.path()).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    CliList, CliListBytes,
    testing::Values(
        FormatCase{"Text",
                   {},
                   "01/03/2025\tSam\tRelevé n°01/03 \"cuve\" 0025\tAgenda.txt\n"
                   "01/03/2025\tSam\tLoyer mars 03\tAgenda0.txt\n"
                   "12/03/2025\tMer\tAnniversaire de Paul (55 ans)\tAgenda.txt\n"
                   "20/04/2025\tDim\tPâques\tAgenda_DV.txt\n"
                   "21/04/2025\tLun\tLundi de Pâques\tAgenda_DV.txt\n"
                   "27/04/2025\tDim\tNoces : de Jade !\tAgenda.txt\n"
                   "15/06/2025\tDim\tNote \"ouverte\" 25\tAgenda.txt\n"
                   "01/09/2025\tLun\tRelevé n°01/09 \"cuve\" 0025\tAgenda.txt\n"
                   "02/01/2026\tVen\tBip\x01"
                   " fin \\26\\\tAgenda.txt\n"
                   "01/03/2026\tDim\tRelevé n°01/03 \"cuve\" 0026\tAgenda.txt\n"
                   "01/03/2026\tDim\tLoyer mars 03\tAgenda0.txt\n"
                   "12/03/2026\tJeu\tAnniversaire de Paul (56 ans)\tAgenda.txt\n"
                   "05/04/2026\tDim\tPâques\tAgenda_DV.txt\n"
                   "06/04/2026\tLun\tLundi de Pâques\tAgenda_DV.txt\n"},
        FormatCase{"Iso",
                   {"--iso"},
                   "2025-03-01\tSam\tRelevé n°01/03 \"cuve\" 0025\tAgenda.txt\n"
                   "2025-03-01\tSam\tLoyer mars 03\tAgenda0.txt\n"
                   "2025-03-12\tMer\tAnniversaire de Paul (55 ans)\tAgenda.txt\n"
                   "2025-04-20\tDim\tPâques\tAgenda_DV.txt\n"
                   "2025-04-21\tLun\tLundi de Pâques\tAgenda_DV.txt\n"
                   "2025-04-27\tDim\tNoces : de Jade !\tAgenda.txt\n"
                   "2025-06-15\tDim\tNote \"ouverte\" 25\tAgenda.txt\n"
                   "2025-09-01\tLun\tRelevé n°01/09 \"cuve\" 0025\tAgenda.txt\n"
                   "2026-01-02\tVen\tBip\x01"
                   " fin \\26\\\tAgenda.txt\n"
                   "2026-03-01\tDim\tRelevé n°01/03 \"cuve\" 0026\tAgenda.txt\n"
                   "2026-03-01\tDim\tLoyer mars 03\tAgenda0.txt\n"
                   "2026-03-12\tJeu\tAnniversaire de Paul (56 ans)\tAgenda.txt\n"
                   "2026-04-05\tDim\tPâques\tAgenda_DV.txt\n"
                   "2026-04-06\tLun\tLundi de Pâques\tAgenda_DV.txt\n"},
        FormatCase{"Tsv",
                   {"--tsv"},
                   "01/03/2025\tSam\tRelevé n°01/03 \"cuve\" 0025\tAgenda.txt\t12\tRDX\t2\n"
                   "01/03/2025\tSam\tLoyer mars 03\tAgenda0.txt\t1\t\t1\n"
                   "12/03/2025\tMer\tAnniversaire de Paul (55 ans)\tAgenda.txt\t7\tD\t1\n"
                   "20/04/2025\tDim\tPâques\tAgenda_DV.txt\t0\t\t2\n"
                   "21/04/2025\tLun\tLundi de Pâques\tAgenda_DV.txt\t0\t\t3\n"
                   "27/04/2025\tDim\tNoces : de Jade !\tAgenda.txt\t15\t\t3\n"
                   "15/06/2025\tDim\tNote \"ouverte\" 25\tAgenda.txt\t1\t\t4\n"
                   "01/09/2025\tLun\tRelevé n°01/09 \"cuve\" 0025\tAgenda.txt\t12\tRDX\t2\n"
                   "02/01/2026\tVen\tBip\x01"
                   " fin \\26\\\tAgenda.txt\t4\t\t6\n"
                   "01/03/2026\tDim\tRelevé n°01/03 \"cuve\" 0026\tAgenda.txt\t12\tRDX\t2\n"
                   "01/03/2026\tDim\tLoyer mars 03\tAgenda0.txt\t1\t\t1\n"
                   "12/03/2026\tJeu\tAnniversaire de Paul (56 ans)\tAgenda.txt\t7\tD\t1\n"
                   "05/04/2026\tDim\tPâques\tAgenda_DV.txt\t0\t\t2\n"
                   "06/04/2026\tLun\tLundi de Pâques\tAgenda_DV.txt\t0\t\t3\n"},
        FormatCase{"TsvIso",
                   {"--tsv", "--iso"},
                   "2025-03-01\tSam\tRelevé n°01/03 \"cuve\" 0025\tAgenda.txt\t12\tRDX\t2\n"
                   "2025-03-01\tSam\tLoyer mars 03\tAgenda0.txt\t1\t\t1\n"
                   "2025-03-12\tMer\tAnniversaire de Paul (55 ans)\tAgenda.txt\t7\tD\t1\n"
                   "2025-04-20\tDim\tPâques\tAgenda_DV.txt\t0\t\t2\n"
                   "2025-04-21\tLun\tLundi de Pâques\tAgenda_DV.txt\t0\t\t3\n"
                   "2025-04-27\tDim\tNoces : de Jade !\tAgenda.txt\t15\t\t3\n"
                   "2025-06-15\tDim\tNote \"ouverte\" 25\tAgenda.txt\t1\t\t4\n"
                   "2025-09-01\tLun\tRelevé n°01/09 \"cuve\" 0025\tAgenda.txt\t12\tRDX\t2\n"
                   "2026-01-02\tVen\tBip\x01"
                   " fin \\26\\\tAgenda.txt\t4\t\t6\n"
                   "2026-03-01\tDim\tRelevé n°01/03 \"cuve\" 0026\tAgenda.txt\t12\tRDX\t2\n"
                   "2026-03-01\tDim\tLoyer mars 03\tAgenda0.txt\t1\t\t1\n"
                   "2026-03-12\tJeu\tAnniversaire de Paul (56 ans)\tAgenda.txt\t7\tD\t1\n"
                   "2026-04-05\tDim\tPâques\tAgenda_DV.txt\t0\t\t2\n"
                   "2026-04-06\tLun\tLundi de Pâques\tAgenda_DV.txt\t0\t\t3\n"},
        FormatCase{
            "Json",
            {"--json"},
            "[\n"
            "{\"date\":\"01/03/2025\",\"weekday\":\"Sam\",\"label\":\"Relevé n°01/03 \\\"cuve\\\"\\u00090025\",\"file\":\"Agenda.txt\",\"line\":2,\"level\":12,\"remanent\":true,\"dialog\":true,\"command\":true},\n"
            "{\"date\":\"01/03/2025\",\"weekday\":\"Sam\",\"label\":\"Loyer\\u0009mars 03\",\"file\":\"Agenda0.txt\",\"line\":1,\"level\":1,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"12/03/2025\",\"weekday\":\"Mer\",\"label\":\"Anniversaire de Paul (55 ans)\",\"file\":\"Agenda.txt\",\"line\":1,\"level\":7,\"remanent\":false,\"dialog\":true,\"command\":false},\n"
            "{\"date\":\"20/04/2025\",\"weekday\":\"Dim\",\"label\":\"Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":2,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"21/04/2025\",\"weekday\":\"Lun\",\"label\":\"Lundi de Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":3,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"27/04/2025\",\"weekday\":\"Dim\",\"label\":\"Noces : de Jade !\",\"file\":\"Agenda.txt\",\"line\":3,\"level\":15,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"15/06/2025\",\"weekday\":\"Dim\",\"label\":\"Note \\\"ouverte\\\" 25\",\"file\":\"Agenda.txt\",\"line\":4,\"level\":1,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"01/09/2025\",\"weekday\":\"Lun\",\"label\":\"Relevé n°01/09 \\\"cuve\\\"\\u00090025\",\"file\":\"Agenda.txt\",\"line\":2,\"level\":12,\"remanent\":true,\"dialog\":true,\"command\":true},\n"
            "{\"date\":\"02/01/2026\",\"weekday\":\"Ven\",\"label\":\"Bip\\u0001 fin \\\\26\\\\\",\"file\":\"Agenda.txt\",\"line\":6,\"level\":4,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"01/03/2026\",\"weekday\":\"Dim\",\"label\":\"Relevé n°01/03 \\\"cuve\\\"\\u00090026\",\"file\":\"Agenda.txt\",\"line\":2,\"level\":12,\"remanent\":true,\"dialog\":true,\"command\":true},\n"
            "{\"date\":\"01/03/2026\",\"weekday\":\"Dim\",\"label\":\"Loyer\\u0009mars 03\",\"file\":\"Agenda0.txt\",\"line\":1,\"level\":1,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"12/03/2026\",\"weekday\":\"Jeu\",\"label\":\"Anniversaire de Paul (56 ans)\",\"file\":\"Agenda.txt\",\"line\":1,\"level\":7,\"remanent\":false,\"dialog\":true,\"command\":false},\n"
            "{\"date\":\"05/04/2026\",\"weekday\":\"Dim\",\"label\":\"Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":2,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"06/04/2026\",\"weekday\":\"Lun\",\"label\":\"Lundi de Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":3,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false}\n"
            "]\n"},
        FormatCase{
            "JsonIso",
            {"--json", "--iso"},
            "[\n"
            "{\"date\":\"2025-03-01\",\"weekday\":\"Sam\",\"label\":\"Relevé n°01/03 \\\"cuve\\\"\\u00090025\",\"file\":\"Agenda.txt\",\"line\":2,\"level\":12,\"remanent\":true,\"dialog\":true,\"command\":true},\n"
            "{\"date\":\"2025-03-01\",\"weekday\":\"Sam\",\"label\":\"Loyer\\u0009mars 03\",\"file\":\"Agenda0.txt\",\"line\":1,\"level\":1,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2025-03-12\",\"weekday\":\"Mer\",\"label\":\"Anniversaire de Paul (55 ans)\",\"file\":\"Agenda.txt\",\"line\":1,\"level\":7,\"remanent\":false,\"dialog\":true,\"command\":false},\n"
            "{\"date\":\"2025-04-20\",\"weekday\":\"Dim\",\"label\":\"Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":2,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2025-04-21\",\"weekday\":\"Lun\",\"label\":\"Lundi de Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":3,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2025-04-27\",\"weekday\":\"Dim\",\"label\":\"Noces : de Jade !\",\"file\":\"Agenda.txt\",\"line\":3,\"level\":15,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2025-06-15\",\"weekday\":\"Dim\",\"label\":\"Note \\\"ouverte\\\" 25\",\"file\":\"Agenda.txt\",\"line\":4,\"level\":1,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2025-09-01\",\"weekday\":\"Lun\",\"label\":\"Relevé n°01/09 \\\"cuve\\\"\\u00090025\",\"file\":\"Agenda.txt\",\"line\":2,\"level\":12,\"remanent\":true,\"dialog\":true,\"command\":true},\n"
            "{\"date\":\"2026-01-02\",\"weekday\":\"Ven\",\"label\":\"Bip\\u0001 fin \\\\26\\\\\",\"file\":\"Agenda.txt\",\"line\":6,\"level\":4,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2026-03-01\",\"weekday\":\"Dim\",\"label\":\"Relevé n°01/03 \\\"cuve\\\"\\u00090026\",\"file\":\"Agenda.txt\",\"line\":2,\"level\":12,\"remanent\":true,\"dialog\":true,\"command\":true},\n"
            "{\"date\":\"2026-03-01\",\"weekday\":\"Dim\",\"label\":\"Loyer\\u0009mars 03\",\"file\":\"Agenda0.txt\",\"line\":1,\"level\":1,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2026-03-12\",\"weekday\":\"Jeu\",\"label\":\"Anniversaire de Paul (56 ans)\",\"file\":\"Agenda.txt\",\"line\":1,\"level\":7,\"remanent\":false,\"dialog\":true,\"command\":false},\n"
            "{\"date\":\"2026-04-05\",\"weekday\":\"Dim\",\"label\":\"Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":2,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false},\n"
            "{\"date\":\"2026-04-06\",\"weekday\":\"Lun\",\"label\":\"Lundi de Pâques\",\"file\":\"Agenda_DV.txt\",\"line\":3,\"level\":0,\"remanent\":false,\"dialog\":false,\"command\":false}\n"
            "]\n"},
        FormatCase{"FilesTsv",
                   {"--tsv", "--files", "%1Agenda0.txt,%2Agenda_DV.txt,%1Agenda.txt"},
                   "01/03/2025\tSam\tLoyer mars 03\t%1Agenda0.txt\t1\t\t1\n"
                   "01/03/2025\tSam\tRelevé n°01/03 \"cuve\" 0025\t%1Agenda.txt\t12\tRDX\t2\n"
                   "12/03/2025\tMer\tAnniversaire de Paul (55 ans)\t%1Agenda.txt\t7\tD\t1\n"
                   "20/04/2025\tDim\tPâques\t%2Agenda_DV.txt\t0\t\t2\n"
                   "21/04/2025\tLun\tLundi de Pâques\t%2Agenda_DV.txt\t0\t\t3\n"
                   "27/04/2025\tDim\tNoces : de Jade !\t%1Agenda.txt\t15\t\t3\n"
                   "15/06/2025\tDim\tNote \"ouverte\" 25\t%1Agenda.txt\t1\t\t4\n"
                   "01/09/2025\tLun\tRelevé n°01/09 \"cuve\" 0025\t%1Agenda.txt\t12\tRDX\t2\n"
                   "02/01/2026\tVen\tBip\x01"
                   " fin \\26\\\t%1Agenda.txt\t4\t\t6\n"
                   "01/03/2026\tDim\tLoyer mars 03\t%1Agenda0.txt\t1\t\t1\n"
                   "01/03/2026\tDim\tRelevé n°01/03 \"cuve\" 0026\t%1Agenda.txt\t12\tRDX\t2\n"
                   "12/03/2026\tJeu\tAnniversaire de Paul (56 ans)\t%1Agenda.txt\t7\tD\t1\n"
                   "05/04/2026\tDim\tPâques\t%2Agenda_DV.txt\t0\t\t2\n"
                   "06/04/2026\tLun\tLundi de Pâques\t%2Agenda_DV.txt\t0\t\t3\n"}),
    [](const testing::TestParamInfo<FormatCase> &i) { return std::string(i.param.name); });

// Labels longer than the whole output buffer, with and without a bracket
// expression, come out whole and in their place.
TEST_F(CliList, LabelsLongerThanTheBufferComeOutWhole)
{
    const QString longText(70000, QLatin1Char('x'));
    data.writeLines("Agenda.txt",
                    {ev("12", "03", "????", "???", "1", "", "", "Court"),
                     ev("12", "03", "????", "???", "1", "", "", qPrintable(longText)),
                     ev("12", "03", "????", "???", "1", "", "", qPrintable(longText + "[A-1970]" + longText)),
                     ev("12", "03", "????", "???", "1", "", "", "Fin [A-1970]")});
    const auto r = RunCli(
        QStringList{"list", "--from", "12032024", "--days", "1", "--files", data.file("Agenda.txt")} + args({}), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString file = "\t" + data.file("Agenda.txt") + "\n";
    EXPECT_EQ(r.out, "12/03/2024\tMar\tCourt" + file + "12/03/2024\tMar\t" + longText + file + "12/03/2024\tMar\t"
                         + longText + "54" + longText + file + "12/03/2024\tMar\tFin 54" + file);
}

// A script's JSON parser reads the array back whole, the escaped label too.
TEST_F(CliList, JsonReadsBackInPython)
{
    const auto r = RunCli(QStringList{"list", "--from", "01032024", "--days", "31", "--json", "--iso"} + args({}), env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import json, sys\n"
                        "for o in json.load(sys.stdin):\n"
                        "    print(o['date'], o['weekday'], repr(o['label']), o['file'], o['line'], o['level'],"
                        " o['remanent'], o['dialog'], o['command'], sep='|')\n")});
    python.write(r.out.toUtf8());
    python.closeWriteChannel();
    ASSERT_EQ(WaitForExitCode(python, 60000), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              QStringLiteral("2024-03-01|Ven|'Rendez-vous \"Léa\" \\\\'|Agenda.txt|3|2|False|False|True\n"
                             "2024-03-01|Ven|'Loyer\\tmars'|Agenda0.txt|2|1|False|False|False\n"
                             "2024-03-12|Mar|'Anniversaire de Paul (54 ans)'|Agenda.txt|1|7|False|True|False\n"
                             "2024-03-29|Ven|'Bilan'|Agenda.txt|2|0|True|False|False\n"
                             "2024-03-31|Dim|'Pâques'|Agenda_DV.txt|4|0|False|False|False\n"));
    const auto none = RunCli(QStringList{"list", "--from", "02032024", "--days", "5", "--json"} + args({}), env);
    EXPECT_EQ(none.out, "[]\n");
}

// The dates list gives for a file of one line are exactly those of next, the
// label expanded for each, over ranges across years and Easters.
TEST_F(CliList, GivesTheDatesOfNextForEachLine)
{
    const QStringList lines{
        ev("50", "00", "PAQU", "???", "0", "", "", "Pentecôte + 1 ([A-2000])"),
        ev("??", "??", "????", "2MA", "0", "", "", "Club [j:2]/[m:2]"),
        ev("29", "02", "????", "???", "0", "", "", "Bissextile"),
        "\"10\",\"01\",\"2023\",\"???\",\"03S\",\"0\",\"\",\"\",\"Arrosage\",\"30\",\"06\",\"2026\"",
        ev("1?", "??", "????", "WEN", "0", "", "", "Week-end du milieu"),
        ev("00", "00", "PAQU", "DIM", "0", "", "", "Dimanche après Pâques")};
    std::mt19937 rng(31);
    for (const QString &line : lines) {
        const TempFolder one;
        one.writeLines("Agenda.txt", {line});
        // Each range holds a 29 February and the days of every line.
        const int days = std::uniform_int_distribution<int>(800, 1500)(rng);
        const QString from = QStringLiteral("%1%2%3")
                                 .arg(std::uniform_int_distribution<int>(1, 28)(rng), 2, 10, QLatin1Char('0'))
                                 .arg(std::uniform_int_distribution<int>(1, 12)(rng), 2, 10, QLatin1Char('0'))
                                 .arg(std::uniform_int_distribution<int>(2022, 2023)(rng));
        const auto next = RunCli({"next", "--from", from, "--days", QString::number(days), line});
        const auto list = RunCli(
            QStringList{"list", "--from", from, "--days", QString::number(days), "--files", one.file("Agenda.txt")}
                + args({}),
            env);
        ASSERT_EQ(list.code, 0) << list.err.toStdString();
        QStringList listed;
        for (const QString &row : list.out.split('\n', Qt::SkipEmptyParts)) {
            const QStringList cells = row.split('\t');
            ASSERT_EQ(cells.size(), 4) << row.toStdString();
            listed << cells[0] + '\t' + cells[2];
        }
        EXPECT_EQ(listed, next.out.split('\n', Qt::SkipEmptyParts))
            << line.toStdString() << " from " << from.toStdString();
        EXPECT_FALSE(listed.isEmpty()) << line.toStdString();
    }
}

TEST_F(CliList, MissingAndUnreadFilesAreSaid)
{
    TempFolder empty;
    const auto r = RunCli({"list", "--from", "01032024", "--data", empty.path(), "--program-dir", empty.path(),
                           "--settings", program.file("ini/agenda_test.ini")},
                          env);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, "agenda-cli: Fichier Agenda_DV.txt non trouvé\nagenda-cli: Fichier Agenda.txt ou Agenda?.txt non "
                     "trouvé dans ["
                         + empty.path() + "]\n");
    const auto missing =
        RunCli(QStringList{"list", "--files", data.file("Agenda.txt") + "," + empty.file("Autre.txt")} + args({}), env);
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, QString());
    EXPECT_EQ(missing.err, "agenda-cli: fichier agenda introuvable : " + empty.file("Autre.txt") + "\n");
}

TEST_F(CliList, BadUsageIsOneLineAndCodeTwo)
{
    for (const QStringList &options :
         {QStringList{"--to", "01012025", "--days", "3"}, QStringList{"--json", "--tsv"}, QStringList{"--days", "0"},
          QStringList{"--days", "-3"}, QStringList{"--days", "x"},
          QStringList{"--from", "02012025", "--to", "01012025"}, QStringList{"--from", "32012025"},
          QStringList{"extra"}}) {
        const auto r = RunCli(QStringList{"list"} + args(options), env);
        EXPECT_EQ(r.code, 2) << options.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // No bound but the end of the calendar.
    const auto long_ =
        RunCli(QStringList{"list", "--from", "30/12/9999", "--days", "99999999999", "--files", data.file("Agenda.txt")}
                   + args({}),
               env);
    EXPECT_EQ(long_.code, 0) << long_.err.toStdString();
    EXPECT_EQ(long_.out, "31/12/9999\tVen\tBilan\t" + data.file("Agenda.txt") + "\n");
}

// The pages as cal draws them: side by side as many as the width holds, else
// one under the other; the days with events marked "*", no escape codes on a
// pipe; then the events of the months.
struct MonthCase {
    const char *name;
    const char *columns;
    const char *grid;
};

void PrintTo(const MonthCase &c, std::ostream *os)
{
    *os << c.name;
}

class CliMonth : public CliList, public testing::WithParamInterface<MonthCase> {};

const char *const kMonthEvents = "\n"
                                 "01/03/2024\tVen\tRendez-vous \"Léa\" \\\tAgenda.txt\n"
                                 "01/03/2024\tVen\tLoyer mars\tAgenda0.txt\n"
                                 "12/03/2024\tMar\tAnniversaire de Paul (54 ans)\tAgenda.txt\n"
                                 "29/03/2024\tVen\tBilan\tAgenda.txt\n"
                                 "31/03/2024\tDim\tPâques\tAgenda_DV.txt\n"
                                 "26/04/2024\tVen\tBilan\tAgenda.txt\n"
                                 "31/05/2024\tVen\tBilan\tAgenda.txt\n"
                                 "28/06/2024\tVen\tBilan\tAgenda.txt\n";

TEST_P(CliMonth, DrawsThePagesForTheWidth)
{
    const MonthCase &c = GetParam();
    const auto r = RunCli(QStringList{"month", "--date", "15/03/2024", "--months", "4"} + args({}),
                          env + QStringList{QStringLiteral("COLUMNS=") + QLatin1String(c.columns)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8(c.grid) + QString::fromUtf8(kMonthEvents));
    for (const QString &line : r.out.split('\n'))
        if (!line.contains('\t')) {
            EXPECT_LE(line.size(), std::max(24, QString::fromLatin1(c.columns).toInt())) << line.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(
    CliMonth, CliMonth,
    testing::Values(MonthCase{"Columns40", "40",
                              "       Mars 2024\n"
                              "   Lu Ma Me Je Ve Sa Di\n"
                              " 9              1* 2  3\n"
                              "10  4  5  6  7  8  9 10\n"
                              "11 11 12*13 14 15 16 17\n"
                              "12 18 19 20 21 22 23 24\n"
                              "13 25 26 27 28 29*30 31*\n"
                              "\n"
                              "       Avril 2024\n"
                              "   Lu Ma Me Je Ve Sa Di\n"
                              "14  1  2  3  4  5  6  7\n"
                              "15  8  9 10 11 12 13 14\n"
                              "16 15 16 17 18 19 20 21\n"
                              "17 22 23 24 25 26*27 28\n"
                              "18 29 30\n"
                              "\n"
                              "        Mai 2024\n"
                              "   Lu Ma Me Je Ve Sa Di\n"
                              "18        1  2  3  4  5\n"
                              "19  6  7  8  9 10 11 12\n"
                              "20 13 14 15 16 17 18 19\n"
                              "21 20 21 22 23 24 25 26\n"
                              "22 27 28 29 30 31*\n"
                              "\n"
                              "       Juin 2024\n"
                              "   Lu Ma Me Je Ve Sa Di\n"
                              "22                 1  2\n"
                              "23  3  4  5  6  7  8  9\n"
                              "24 10 11 12 13 14 15 16\n"
                              "25 17 18 19 20 21 22 23\n"
                              "26 24 25 26 27 28*29 30\n"},
                    MonthCase{"Columns80", "80",
                              "       Mars 2024                 Avril 2024                 Mai 2024\n"
                              "   Lu Ma Me Je Ve Sa Di      Lu Ma Me Je Ve Sa Di      Lu Ma Me Je Ve Sa Di\n"
                              " 9              1* 2  3   14  1  2  3  4  5  6  7   18        1  2  3  4  5\n"
                              "10  4  5  6  7  8  9 10   15  8  9 10 11 12 13 14   19  6  7  8  9 10 11 12\n"
                              "11 11 12*13 14 15 16 17   16 15 16 17 18 19 20 21   20 13 14 15 16 17 18 19\n"
                              "12 18 19 20 21 22 23 24   17 22 23 24 25 26*27 28   21 20 21 22 23 24 25 26\n"
                              "13 25 26 27 28 29*30 31*  18 29 30                  22 27 28 29 30 31*\n"
                              "\n"
                              "       Juin 2024\n"
                              "   Lu Ma Me Je Ve Sa Di\n"
                              "22                 1  2\n"
                              "23  3  4  5  6  7  8  9\n"
                              "24 10 11 12 13 14 15 16\n"
                              "25 17 18 19 20 21 22 23\n"
                              "26 24 25 26 27 28*29 30\n"},
                    MonthCase{"Columns200", "200",
                              "       Mars 2024                 Avril 2024                 Mai 2024                 "
                              "Juin 2024\n"
                              "   Lu Ma Me Je Ve Sa Di      Lu Ma Me Je Ve Sa Di      Lu Ma Me Je Ve Sa Di      Lu Ma "
                              "Me Je Ve Sa Di\n"
                              " 9              1* 2  3   14  1  2  3  4  5  6  7   18        1  2  3  4  5   22      "
                              "           1  2\n"
                              "10  4  5  6  7  8  9 10   15  8  9 10 11 12 13 14   19  6  7  8  9 10 11 12   23  3  4 "
                              " 5  6  7  8  9\n"
                              "11 11 12*13 14 15 16 17   16 15 16 17 18 19 20 21   20 13 14 15 16 17 18 19   24 10 11 "
                              "12 13 14 15 16\n"
                              "12 18 19 20 21 22 23 24   17 22 23 24 25 26*27 28   21 20 21 22 23 24 25 26   25 17 18 "
                              "19 20 21 22 23\n"
                              "13 25 26 27 28 29*30 31*  18 29 30                  22 27 28 29 30 31*        26 24 25 "
                              "26 27 28*29 30\n"}),
    [](const testing::TestParamInfo<MonthCase> &i) { return std::string(i.param.name); });

// Today in reverse video only when the output is a terminal: script(1) gives
// agenda-cli one.
TEST_F(CliList, TodayIsInReverseVideoOnATerminalOnly)
{
    const QString today = QString::number(QDate::currentDate().day());
    const QString command =
        QStringLiteral("'%1/agenda-cli' month --files '%2' --settings '%3'")
            .arg(QStringLiteral(AGENDA_PROGRAM_DIR), data.file("Agenda.txt"), program.file("ini/agenda_test.ini"));
    QProcess script;
    script.start(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    ASSERT_EQ(WaitForExitCode(script, 60000), 0) << script.readAllStandardError().toStdString();
    const QString shown = QString::fromUtf8(script.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("\x1b[7m") + today.rightJustified(2) + QStringLiteral("\x1b[0m")))
        << shown.toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("\x1b[7m")), 1) << shown.toStdString();
    const auto piped =
        RunCli({"month", "--files", data.file("Agenda.txt"), "--settings", program.file("ini/agenda_test.ini")}, env);
    ASSERT_EQ(piped.code, 0) << piped.err.toStdString();
    EXPECT_FALSE(piped.out.contains(QChar(0x1b))) << piped.out.toStdString();
}

// Every date option of every command takes every form, and refuses what is no
// date with its text and the forms.
struct DateOptionCase {
    const char *name;
    QStringList arguments; // DATE stands for the date
};

void PrintTo(const DateOptionCase &c, std::ostream *os)
{
    *os << c.name;
}

class CliDateOptions : public CliList, public testing::WithParamInterface<DateOptionCase> {};

TEST_P(CliDateOptions, TakeEveryFormAndRefuseTheRest)
{
    const DateOptionCase &c = GetParam();
    const auto with = [&](const QString &date) {
        QStringList a = c.arguments;
        a.replaceInStrings(QStringLiteral("DATE"), date);
        a.replaceInStrings(QStringLiteral("ONE"), data.file("Agenda.txt"));
        a.replaceInStrings(QStringLiteral("SETTINGS"), program.file("ini/agenda_test.ini"));
        a.replaceInStrings(QStringLiteral("DATA"), data.path());
        a.replaceInStrings(QStringLiteral("PROGRAM"), program.path());
        auto r = RunCli(a, env);
        // An iCalendar export stamps each event with the time of the run.
        static const QRegularExpression stamp(QStringLiteral("DTSTAMP:[0-9TZ]+"));
        r.out.replace(stamp, QStringLiteral("DTSTAMP:"));
        return r;
    };
    const auto digits = with("12032024");
    ASSERT_EQ(digits.code, 0) << digits.err.toStdString();
    for (const char *form : {"12/03/2024", "2024-03-12"}) {
        const auto r = with(QLatin1String(form));
        EXPECT_EQ(r.code, 0) << form << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, digits.out) << form;
    }
    for (const char *word : {"aujourd'hui", "demain"})
        EXPECT_EQ(with(QLatin1String(word)).code, 0) << word;
    const auto bad = with("2024-02-30");
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains(QStringLiteral(" : « 2024-02-30 » n'est pas une date ; formes acceptées : JJMMAAAA, "
                                                "JJ/MM/AAAA, AAAA-MM-JJ, aujourd'hui (today) ou demain (tomorrow)\n")))
        << bad.err.toStdString();
}

const QString kLine = ev("12", "03", "????", "???", "0", "", "", "x [j]");

INSTANTIATE_TEST_SUITE_P(
    Commands, CliDateOptions,
    testing::Values(
        DateOptionCase{"ListFrom",
                       {"list", "--from", "DATE", "--days", "3", "--files", "ONE", "--settings", "SETTINGS"}},
        DateOptionCase{"ListTo",
                       {"list", "--from", "01032024", "--to", "DATE", "--files", "ONE", "--settings", "SETTINGS"}},
        DateOptionCase{"Month", {"month", "--date", "DATE", "--files", "ONE", "--settings", "SETTINGS"}},
        DateOptionCase{"Next", {"next", "--from", "DATE", "--days", "3", kLine}},
        DateOptionCase{"Expand", {"expand", "--date", "DATE", "[j]/[m]"}},
        DateOptionCase{"Parse", {"parse", "--today", "DATE", kLine}},
        DateOptionCase{"Today",
                       {"today", "--date", "DATE", "--lastcheck", "11032024", "--settings", "SETTINGS", "--data",
                        "DATA", "--program-dir", "PROGRAM"}},
        DateOptionCase{"TodayLastCheck",
                       {"today", "--date", "13032024", "--lastcheck", "DATE", "--settings", "SETTINGS", "--data",
                        "DATA", "--program-dir", "PROGRAM"}},
        DateOptionCase{"Bio", {"bio", "--date", "DATE", "--birth", "01011980", "--settings", "SETTINGS"}},
        DateOptionCase{"BioBirth", {"bio", "--date", "01012025", "--birth", "DATE", "--settings", "SETTINGS"}},
        DateOptionCase{"Ephemeris",
                       {"ephemeris", "--date", "DATE", "--time", "10:00", "--lat", "48.8", "--lon", "2.3", "--settings",
                        "SETTINGS", "--program-dir", "PROGRAM"}},
        DateOptionCase{"ExportFrom", {"export-ics", "--from", "DATE", "--to", "31122030", "ONE"}},
        DateOptionCase{"ExportTo", {"export-ics", "--from", "01012024", "--to", "DATE", "ONE"}}),
    [](const testing::TestParamInfo<DateOptionCase> &i) { return std::string(i.param.name); });

} // namespace
