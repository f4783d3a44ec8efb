// An agenda file that is there but cannot be read, given to the agenda-cli
// commands that read agenda files: each names it on standard error, with the
// system's reason in French, and ends with the exit code of a failure.

#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace agenda::test;

namespace {

const QString kEveryDay = QStringLiteral(R"("??","??","????","???","???","0","","","Chaque jour","??","??","????")");
const QString kOther = QStringLiteral(R"("??","??","????","???","???","0","","","Ailleurs","??","??","????")");

struct CommandCase {
    const char *name;
    std::function<QStringList(const TempFolder &program, const TempFolder &data)> arguments;
    std::function<QString(const QString &path)> message; // the line on standard error, after "agenda-cli: "
    bool listsTheOthers;                                 // a today listing: the other files' rows still come
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class CliUnreadable : public testing::TestWithParam<CommandCase> {
protected:
    TempFolder program, data, config;
    QStringList env{"XDG_CONFIG_HOME=" + config.path()};
    QString path = data.file("Agenda.txt");

    void SetUp() override
    {
        program.writeLines("Agenda_DV.txt", {"; fêtes"});
        program.write("ini/agenda_test.ini", "[Agenda]\r\nForceLevelMode=0\r\nCalendarMode=0\r\nForecastDay=0\r\n");
        data.writeLines("Agenda.txt", {kEveryDay});
        data.writeLines("Agenda1.txt", {kOther});
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    }
};

TEST_P(CliUnreadable, NamesTheFileAndFails)
{
    const CommandCase &c = GetParam();
    const CliResult r = RunCliObeyingPermissions(c.arguments(program, data), env);
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_EQ(r.err, "agenda-cli: " + c.message(path) + "\n");
    if (c.listsTheOthers) {
        EXPECT_TRUE(r.out.startsWith("\t\t\t\t!! " + c.message(path) + "\n")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("CE JOUR\tMar\t12/03/2024 :\t\tAilleurs\n")) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("Chaque jour")) << r.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliUnreadable,
    testing::Values(
        CommandCase{"Today",
                    [](const TempFolder &program, const TempFolder &data) {
                        return QStringList{
                            "today",       "--tsv",     "--date",        "12032024",
                            "--lastcheck", "11032024",  "--settings",    program.file("ini/agenda_test.ini"),
                            "--data",      data.path(), "--program-dir", program.path()};
                    },
                    [](const QString &path) {
                        return QStringLiteral("Le fichier ") + path
                               + QStringLiteral(" ne peut pas être lu (Permission non accordée) : il est ignoré.");
                    },
                    true},
        CommandCase{"ExportIcs",
                    [](const TempFolder &, const TempFolder &data) {
                        return QStringList{"export-ics", "--from", "01032024", "--to",
                                           "31032024",   "--data", data.path()};
                    },
                    [](const QString &path) {
                        return QStringLiteral("cannot read ") + path + QStringLiteral(": Permission non accordée");
                    },
                    false},
        CommandCase{"ImportIcs",
                    [](const TempFolder &, const TempFolder &data) {
                        return QStringList{"import-ics", data.file("Agenda.txt")};
                    },
                    [](const QString &path) {
                        return QStringLiteral("cannot read ") + path + QStringLiteral(": Permission non accordée");
                    },
                    false},
        CommandCase{"ParseFile",
                    [](const TempFolder &, const TempFolder &data) {
                        return QStringList{"parse", "--today", "12032024", "--file", data.file("Agenda.txt")};
                    },
                    [](const QString &path) { return QStringLiteral("cannot read ") + path; }, false}),
    [](const testing::TestParamInfo<CommandCase> &i) { return std::string(i.param.name); });

} // namespace
