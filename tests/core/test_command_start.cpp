// A command line started as an agenda line's command: its words reach the
// program as the line groups them, and a program that cannot be started gives
// its reason, whether the command is waited for or not.

#include "core/common/process.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace agenda {
namespace {

// The fixture folder holds a script that writes its arguments, one "[word]" a
// line, into the file named by AGENDA_ARGS_OUT; "@" in a row is the folder.
class CommandStart : public testing::Test {
protected:
    void SetUp() override
    {
        const QString script =
            dir.write(QStringLiteral("args.sh"), "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$AGENDA_ARGS_OUT\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir.write(QStringLiteral("data.txt"), "not a program");
        // Executable, but neither a binary nor a script with "#!".
        const QString garbage = dir.write(QStringLiteral("garbage"), "\x01\x02 not a program\n");
        QFile::setPermissions(garbage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("AGENDA_ARGS_OUT", QFile::encodeName(dir.file(QStringLiteral("out.txt"))));
    }
    void TearDown() override { qunsetenv("AGENDA_ARGS_OUT"); }
    QString resolved(const char *text) const
    {
        return QString::fromUtf8(text).replace(QStringLiteral("@"), dir.path());
    }
    test::TempFolder dir;
};

struct WordsCase {
    const char *name;
    const char *words;    // after the script's name
    const char *received; // what the script writes
};

class CommandWords : public CommandStart, public testing::WithParamInterface<WordsCase> {};

TEST_P(CommandWords, ReachTheProgramAsTheLineGroupsThem)
{
    ASSERT_TRUE(RunCommand(resolved("\"@args.sh\" ") + QString::fromUtf8(GetParam().words), true));
    EXPECT_EQ(QString::fromUtf8(dir.read(QStringLiteral("out.txt"))), QString::fromUtf8(GetParam().received));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandWords,
    testing::Values(WordsCase{"QuotedBlanks", "\"a b\"  c", "[a b]\n[c]\n"},
                    WordsCase{"TripleQuotesAreAQuote", "\"\"\"q\"\"\" x\"\"\"y", "[\"q\"]\n[x\"y]\n"},
                    WordsCase{"SingleQuotesAreText", "it's 'x y'", "[it's]\n['x]\n[y']\n"},
                    WordsCase{"ShellSyntaxIsText", "a;b $HOME * `id` |", "[a;b]\n[$HOME]\n[*]\n[`id`]\n[|]\n"},
                    WordsCase{"Accents", "été «x»", "[été]\n[«x»]\n"}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedCase {
    const char *name;
    const char *command;
    const char *reason;
};

class CommandRefusedAtStart : public CommandStart, public testing::WithParamInterface<std::tuple<RefusedCase, bool>> {};

TEST_P(CommandRefusedAtStart, GivesItsReason)
{
    const auto &[row, wait] = GetParam();
    QString refusal;
    EXPECT_FALSE(RunCommand(resolved(row.command), wait, nullptr, &refusal));
    EXPECT_EQ(refusal, resolved(row.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandRefusedAtStart,
    testing::Combine(testing::Values(RefusedCase{"NowhereOnThePath", "no-such-program-agenda-xyz a",
                                                 "le programme « no-such-program-agenda-xyz » est introuvable"},
                                     RefusedCase{"MissingPath", "@absent", "le programme « @absent » est introuvable"},
                                     RefusedCase{"NotExecutable", "@data.txt",
                                                 "le programme « @data.txt » n'est pas exécutable"},
                                     RefusedCase{"NoKnownFormat", "@garbage x",
                                                 "le programme « @garbage » n'a pas pu être démarré"}),
                     testing::Bool()),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Waited" : "Detached");
    });

} // namespace
} // namespace agenda
