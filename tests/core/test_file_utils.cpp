// File helpers: safe copies, deletion by mask, path pieces; the owning list.

#include "core/common/colour.h"
#include "core/common/file_utils.h"
#include "core/common/owned_list.h"
#include "core/common/process.h"
#include "core/common/startup.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace agenda;

TEST(Paths, AddBackslashAndBaseName)
{
    EXPECT_EQ(AddBackslash("D:"), "D:");
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("/home/u"), "/home/u/");
    EXPECT_EQ(AddBackslash("/home/u/"), "/home/u/");
    EXPECT_EQ(FileBaseName("Agenda_DV.txt"), "Agenda_DV");
    EXPECT_EQ(FileBaseName("C:\\a.b\\file"), "file");
    EXPECT_EQ(FileBaseName("/x/y.z/archive.tar.gz"), "archive.tar");
    EXPECT_EQ(FileBaseName(""), "");
}

TEST(Paths, FoldersAreCreatedWithTheirParents)
{
    test::TempFolder dir;
    const QString deep = dir.file("a/b/c");
    EXPECT_FALSE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_TRUE(FileHasAttr(deep, AttrDirectory));
    dir.write(".hidden", "x");
    EXPECT_TRUE(FileHasAttr(dir.file(".hidden"), AttrHidden));
    EXPECT_FALSE(FileHasAttr(dir.file(".hidden"), AttrDirectory));
    EXPECT_FALSE(FileHasAttr(dir.file("none"), 0));
}

TEST(Paths, ProgramDirCanBeSet)
{
    SetProgramDir("/opt/agenda");
    EXPECT_EQ(ProgramDir(), "/opt/agenda/");
    SetProgramDir(QString());
    EXPECT_TRUE(ProgramDir().endsWith(QLatin1Char('/')));
}

class Copy : public testing::Test {
protected:
    test::TempFolder dir;
    QByteArray bytes(int n)
    {
        QByteArray b(n, Qt::Uninitialized);
        for (int k = 0; k < n; ++k)
            b[k] = static_cast<char>(k * 7 + k / 251);
        return b;
    }
};

TEST_F(Copy, CopiesWholeFilesAcrossBlockEdges)
{
    for (int size : {0, 1, 20479, 20480, 20481, 3 * 20480 + 5}) {
        const QByteArray content = bytes(size);
        dir.write("src.bin", content);
        const TCopyResult r = CopyFile(dir.file("src.bin"), dir.file("dst.bin"), false, false, false, 0);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(dir.read("dst.bin"), content) << size;
    }
}

TEST_F(Copy, OntoAFolderUsesTheSourceName)
{
    dir.write("Agenda.txt", "ligne\r\n");
    ForceDirectories(dir.file("backup"));
    ASSERT_TRUE(CopyFile(dir.file("Agenda.txt"), dir.file("backup"), false, false, false, 0).ok);
    EXPECT_EQ(dir.read("backup/Agenda.txt"), QByteArray("ligne\r\n"));
}

TEST_F(Copy, CreatesTheTargetFolderWhenAsked)
{
    dir.write("a.txt", "x");
    EXPECT_FALSE(CopyFile(dir.file("a.txt"), dir.file("new/dir/a.txt"), false, false, false, 0).ok);
    ASSERT_TRUE(CopyFile(dir.file("a.txt"), dir.file("new/dir/a.txt"), true, false, false, 0).ok);
    EXPECT_EQ(dir.read("new/dir/a.txt"), QByteArray("x"));
}

TEST_F(Copy, KeepsTheDateOnlyWhenAsked)
{
    dir.write("a.txt", "x");
    QFile f(dir.file("a.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(CopyFile(dir.file("a.txt"), dir.file("kept.txt"), false, false, true, 0).ok);
    ASSERT_TRUE(CopyFile(dir.file("a.txt"), dir.file("fresh.txt"), false, false, false, 0).ok);
    EXPECT_EQ(QFileInfo(dir.file("kept.txt")).lastModified(), old);
    EXPECT_NE(QFileInfo(dir.file("fresh.txt")).lastModified(), old);
}

TEST_F(Copy, ReadsOnARetryWhenAWriterHoldsTheFile)
{
    dir.write("busy.txt", "data");
    const int writer = ::open(QFile::encodeName(dir.file("busy.txt")).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    const TCopyResult r = CopyFile(dir.file("busy.txt"), dir.file("copy.txt"), false, false, false, 1);
    ::close(writer);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(dir.read("copy.txt"), QByteArray("data"));
}

TEST_F(Copy, FailuresCarryTheirMessages)
{
    const TCopyResult missing = CopyFile(dir.file("none.txt"), dir.file("x.txt"), false, false, false, 1);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.startsWith("X95 - Impossible d'ouvrir le fichier " + dir.file("none.txt") + ". Err="))
        << missing.message.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("x.txt")));

    dir.write("a.txt", "x");
    const TCopyResult cannotCreate = CopyFile(dir.file("a.txt"), dir.file("nofolder/b.txt"), false, true, false, 1);
    EXPECT_FALSE(cannotCreate.ok);
    EXPECT_TRUE(cannotCreate.message.startsWith(QStringLiteral("X95 - Impossible de créer le fichier ")
                                                + dir.file("nofolder/b.txt") + ". Del=False, Err="))
        << cannotCreate.message.toStdString();
}

TEST(DeleteByMask, CountsWhatWasDeleted)
{
    test::TempFolder dir;
    for (const char *name : {"a.bak", ".hidden.bak", "b.txt", "sub/c.bak", "sub/deeper/d.bak", "sub/e.txt"})
        dir.write(name, "x");
    QFile::setPermissions(dir.file("a.bak"), QFileDevice::ReadOwner);
    EXPECT_EQ(DeleteFiles(dir.file("*.bak"), false), 2);
    EXPECT_TRUE(QFile::exists(dir.file("b.txt")));
    EXPECT_TRUE(QFile::exists(dir.file("sub/c.bak")));
    EXPECT_EQ(DeleteFiles(dir.file("*.bak"), true), 2);
    EXPECT_FALSE(QFile::exists(dir.file("sub/deeper/d.bak")));
    EXPECT_TRUE(QFile::exists(dir.file("sub/e.txt")));
    EXPECT_EQ(DeleteFiles(dir.file("b.txt"), false), 1);
    EXPECT_EQ(DeleteFiles(dir.file("none.txt"), true), 0);
}

TEST(Colours, LightenForDisplay)
{
    EXPECT_EQ(LightenForDisplay(kWhite, 1ull << 24), kWhite);
    EXPECT_EQ(LightenForDisplay(RGBColor(0, 0, 0), 1ull << 24), RGBColor(16, 16, 16));
    EXPECT_EQ(LightenForDisplay(RGBColor(250, 0, 0), 1ull << 24), RGBColor(255, 16, 16));
    // 16 and 8 would give white, 4 does not.
    EXPECT_EQ(LightenForDisplay(RGBColor(247, 255, 247), 1ull << 24), RGBColor(251, 255, 251));
    EXPECT_EQ(LightenForDisplay(RGBColor(254, 255, 255), 1ull << 24), kWhite);
    EXPECT_EQ(LightenForDisplay(RGBColor(240, 240, 240), 256), RGBColor(240, 240, 240));
}

TEST(Commands, RunsWithoutAShellAndRefusesOverlongLines)
{
    test::TempFolder dir;
    const QString marker = dir.file("ran");
    // Shell syntax is plain text for the program: "touch" gets three arguments.
    ASSERT_TRUE(RunCommand(QStringLiteral("touch \"%1\" ; rm").arg(marker), true));
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_TRUE(QFile::exists(dir.file(";")) || QFile::exists(QDir::current().filePath(";")));
    QFile::remove(QDir::current().filePath(";"));
    QFile::remove(QDir::current().filePath("rm"));
    EXPECT_FALSE(RunCommand(QStringLiteral("no-such-program-agenda-xyz"), true));
    EXPECT_FALSE(RunCommand(QStringLiteral("   "), false));
    EXPECT_FALSE(RunCommand(QStringLiteral("true ") + QString(kMaxCommandLength, QLatin1Char('x')), false));
    EXPECT_TRUE(RunCommand(QStringLiteral("true"), false));
}

// Why a command line is refused, judged before anything is started. The rows
// name files of the fixture folder as "@name".
struct RefusalCase {
    const char *name;
    const char *command;
    const char *reason; // "" when the command may be started
};

class CommandRefusals : public testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("data.txt"), "not a program");
        const QString script = dir.write(QStringLiteral("run.sh"), "#!/bin/sh\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(dir.file(QStringLiteral("folder")));
    }
    QString resolved(const char *text) const
    {
        return QString::fromUtf8(text).replace(QStringLiteral("@"), dir.path());
    }
    test::TempFolder dir;
};

TEST_P(CommandRefusals, GiveTheirReason)
{
    const std::optional<QString> refusal = CommandRefusal(resolved(GetParam().command));
    const QString want = resolved(GetParam().reason);
    if (want.isEmpty())
        EXPECT_FALSE(refusal.has_value()) << refusal.value_or(QString()).toStdString();
    else
        EXPECT_EQ(refusal.value_or(QStringLiteral("<none>")), want);
}

const std::string kLongest = "true " + std::string(1024 - 5, 'x');
const std::string kTooLong = "true " + std::string(1024 - 4, 'x');

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandRefusals,
    testing::Values(RefusalCase{"OnThePath", "true --flag", ""}, RefusalCase{"ExactlyTheLimit", kLongest.c_str(), ""},
                    RefusalCase{"OneOverTheLimit", kTooLong.c_str(), "la ligne de commande dépasse 1024 caractères"},
                    RefusalCase{"BlanksAroundDoNotCount", "   true   ", ""},
                    RefusalCase{"UnknownName", "no-such-program-agenda-xyz a b",
                                "le programme « no-such-program-agenda-xyz » est introuvable"},
                    RefusalCase{"MissingPath", "@absent.sh", "le programme « @absent.sh » est introuvable"},
                    RefusalCase{"QuotedPathWithBlanks", "\"@no such\" x", "le programme « @no such » est introuvable"},
                    RefusalCase{"ExecutablePath", "@run.sh", ""},
                    RefusalCase{"DataFile", "@data.txt", "le programme « @data.txt » n'est pas exécutable"},
                    RefusalCase{"Folder", "@folder", "le programme « @folder » n'est pas exécutable"},
                    RefusalCase{"OnlyQuotes", "\"\"", "la ligne de commande est vide"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Commands, RunCommandGivesTheReasonOfARefusal)
{
    QString refusal;
    EXPECT_FALSE(RunCommand(QStringLiteral("no-such-program-agenda-xyz"), false, nullptr, &refusal));
    EXPECT_EQ(refusal, QStringLiteral("le programme « no-such-program-agenda-xyz » est introuvable"));
    refusal.clear();
    EXPECT_TRUE(RunCommand(QStringLiteral("true"), true, nullptr, &refusal));
    EXPECT_TRUE(refusal.isEmpty());
}

struct Item {
    explicit Item(int *counter) : released(counter) {}
    ~Item() { ++*released; }
    int *released;
};

TEST(OwnedList, ReleasesOnClearAndAtFreeButNotOnDelete)
{
    int released = 0;
    {
        TXStringlist<Item> list;
        for (const char *t : {"b", "a", "c"})
            list.Add(t, std::make_unique<Item>(&released));
        EXPECT_EQ(list.Strings(0), "b");
        list.AtFree(1);
        EXPECT_EQ(released, 1);
        list.AtFree(99); // ignored
        std::unique_ptr<Item> kept = list.Delete(0);
        EXPECT_EQ(released, 1);
        kept.reset();
        EXPECT_EQ(released, 2);
        list.Add("d", std::make_unique<Item>(&released));
        auto handed = list.StringListClear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(released, 2);
        handed.clear();
        EXPECT_EQ(released, 4);
        list.Add("e", std::make_unique<Item>(&released));
    }
    EXPECT_EQ(released, 5) << "the list releases what it still holds";
}

TEST(OwnedList, SortedWithAndWithoutDuplicates)
{
    TXStringlist<int> dup(true, true);
    for (const char *t : {"m", "c", "x", "c"})
        dup.Add(t);
    EXPECT_EQ(dup.Count(), 4);
    EXPECT_EQ(dup.Strings(0), "c");
    EXPECT_EQ(dup.Strings(3), "x");
    EXPECT_TRUE(dup.Exists("m"));
    EXPECT_FALSE(dup.Exists("n"));
    TXStringlist<int> unique(true, false);
    EXPECT_EQ(unique.Add("c"), 0);
    EXPECT_EQ(unique.Add("c"), -1);
    EXPECT_EQ(unique.Count(), 1);
}

struct SwitchCase {
    const char *name;
    QStringList args;
    bool force;
    bool machine;
};

class CommandLine : public testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLine, Switches)
{
    const SwitchCase &c = GetParam();
    const TStartup s = ReadCommandLine(c.args, "/opt/ag/", "marie", "poste1");
    EXPECT_EQ(s.ForceStart, c.force);
    EXPECT_EQ(s.RootKey == TRootKey::LocalMachine, c.machine);
    EXPECT_EQ(s.IniFileName, c.machine ? "/opt/ag/ini/agenda_poste1.ini" : "/opt/ag/ini/agenda_marie.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Startup, CommandLine,
    testing::Values(SwitchCase{"None", {}, false, false}, SwitchCase{"SlashA", {"/A"}, true, false},
                    SwitchCase{"DashSmallS", {"-s"}, true, false}, SwitchCase{"AnyFirstCharacter", {"xA"}, true, false},
                    SwitchCase{"Start", {"/Start"}, true, false}, SwitchCase{"OneCharacterOnly", {"A"}, false, false},
                    SwitchCase{"Empty", {""}, false, false}, SwitchCase{"Machine", {"/R:machine"}, false, true},
                    SwitchCase{"MachineUpper", {"/r:MACHINE"}, false, true},
                    SwitchCase{"MachineEquals", {"-R=machine"}, false, true}, SwitchCase{"BareR", {"/R"}, false, false},
                    SwitchCase{"Machines", {"/R:machines"}, false, false},
                    SwitchCase{"NoSeparator", {"/Rmachine"}, false, false},
                    SwitchCase{"Both", {"/R:machine", "/A"}, true, true},
                    SwitchCase{"Unknown", {"/Z", "--verbose"}, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Startup, SettingsFileName)
{
    EXPECT_EQ(IniFileNameFor("/p/", "marie"), "/p/ini/agenda_marie.ini");
    EXPECT_EQ(IniFileNameFor("/p/", "  Marie "), "/p/ini/agenda_Marie.ini");
    EXPECT_EQ(IniFileNameFor("/p/", "   "), "/p/ini/agenda_cfg.ini");
    EXPECT_EQ(IniFileNameFor("/p/", ""), "/p/ini/agenda_cfg.ini");
    EXPECT_EQ(ReadCommandLine({"/R:machine"}, "/p/", "marie", "").IniFileName, "/p/ini/agenda_cfg.ini");
}

// Settings stay in ini/ where it can be written, or made; elsewhere they go to
// the user's configuration folder. Root writes anywhere, so the folders that
// stop it are files; a folder without write permission is tried by others.
TEST(Startup, WhereTheUserSettingsLive)
{
    test::TempFolder dir;
    qputenv("XDG_CONFIG_HOME", dir.file(QStringLiteral("config")).toLocal8Bit());
    const QString config = dir.file(QStringLiteral("config/Velquor/Agenda/agenda_marie.ini"));
    const auto place = [](const QString &programDir) {
        return UserIniFileNameFor(programDir, QStringLiteral("marie"), UserIniPlaceFor(programDir));
    };
    QDir().mkpath(dir.file(QStringLiteral("withini/ini")));
    EXPECT_EQ(place(dir.file(QStringLiteral("withini/"))), dir.file(QStringLiteral("withini/ini/agenda_marie.ini")));
    QDir().mkpath(dir.file(QStringLiteral("withoutini")));
    EXPECT_EQ(place(dir.file(QStringLiteral("withoutini/"))),
              dir.file(QStringLiteral("withoutini/ini/agenda_marie.ini")));
    dir.write(QStringLiteral("inifile/ini"), "x");
    EXPECT_EQ(place(dir.file(QStringLiteral("inifile/"))), config);
    EXPECT_EQ(place(dir.file(QStringLiteral("missing/"))), config);
    EXPECT_EQ(ReadCommandLine({QStringLiteral("/A")}, dir.file(QStringLiteral("inifile/")), QStringLiteral("marie"),
                              QString(), TUserIniPlace::ConfigFolder)
                  .IniFileName,
              config);
    EXPECT_EQ(ReadCommandLine({QStringLiteral("/R:machine")}, dir.file(QStringLiteral("inifile/")),
                              QStringLiteral("marie"), QStringLiteral("poste"), TUserIniPlace::ConfigFolder)
                  .IniFileName,
              dir.file(QStringLiteral("inifile/ini/agenda_poste.ini")))
        << "the machine's settings stay in ini/";
    if (::geteuid() != 0) {
        QDir().mkpath(dir.file(QStringLiteral("readonly/ini")));
        QFile::setPermissions(dir.file(QStringLiteral("readonly/ini")), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(place(dir.file(QStringLiteral("readonly/"))), config);
        QFile::setPermissions(dir.file(QStringLiteral("readonly/ini")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(Startup, VersionText)
{
    const QString v = CurrentVersion();
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+ \\(build \\d+\\)$").match(v).hasMatch()) << v.toStdString();
}
