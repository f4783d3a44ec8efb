// Agenda files: the chooser's file list, loading several files into one list,
// saving with a ".bak" copy, and saves that fail without harming the file.

#include "core/agenda/agenda_files.h"
#include "core/common/codec.h"
#include "core/common/file_utils.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace agenda {
namespace {

using test::RecordingMessages;
using test::TempFolder;

const QString kNoel =
    QStringLiteral("\"25\",\"12\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"Noël\",\"??\",\"??\",\"????\"");
const QString kLoyer =
    QStringLiteral("\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"Loyer\",\"??\",\"??\",\"????\"");

TEST(AgendaFnList, MarksMissingFiles)
{
    TempFolder dir;
    TAgendaFnList list;
    list.GetAgendaFnList(kUserAgendaFile, dir.path());
    ASSERT_EQ(list.Count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(list.Strings(i).endsWith(QStringLiteral("  (vide)"))) << list.Strings(i).toStdString();
    EXPECT_EQ(list.Strings(0), QStringLiteral("Agenda.txt  (vide)"));
    EXPECT_EQ(list.Strings(10), QStringLiteral("Agenda9.txt  (vide)"));

    dir.write(QStringLiteral("Agenda.txt"), "");
    dir.write(QStringLiteral("Agenda3.txt"), "");
    list.GetAgendaFnList(kUserAgendaFile, dir.path());
    EXPECT_EQ(list.Strings(0), QStringLiteral("Agenda.txt"));
    EXPECT_EQ(list.Strings(1), QStringLiteral("Agenda0.txt  (vide)"));
    EXPECT_EQ(list.Strings(4), QStringLiteral("Agenda3.txt"));
}

TEST(AgendaFnList, FindsAFileByNameInAnyCase)
{
    TempFolder dir;
    dir.write(QStringLiteral("Agenda3.txt"), "");
    TAgendaFnList list;
    list.GetAgendaFnList(kUserAgendaFile, dir.path());
    EXPECT_EQ(list.GetIndex(QStringLiteral("/home/x/agenda3.txt")), 4);
    EXPECT_EQ(list.GetIndex(QStringLiteral("C:\\Agenda\\AGENDA0.TXT")), 1); // marked "(vide)", still found
    EXPECT_EQ(list.GetIndex(QStringLiteral("/home/x/Agenda.txt")), 0);
    EXPECT_EQ(list.GetIndex(QStringLiteral("/home/x/Notes.txt")), 0);
}

TEST(AgendaFiles, EmptyDataFolderIsTheProgramFolder)
{
    EXPECT_EQ(AgendaFilePath(QString(), kUserAgendaFile), ProgramDir() + kUserAgendaFile);
    EXPECT_EQ(AgendaFilePath(QStringLiteral("/data/"), kUserAgendaFile), QStringLiteral("/data/Agenda.txt"));
    EXPECT_EQ(AgendaFilePath(QStringLiteral("D:"), kUserAgendaFile), QStringLiteral("D:Agenda.txt"));
}

// Where the agenda files go when DataPath is empty: the program folder, unless
// it cannot be written (a system-wide installation), then the user's own data
// folder. A DataPath set is taken as it is.
struct DataFolderCase {
    const char *name;
    bool programReadOnly;
    const char *dataPath;
    const char *xdgDataHome; // below the temporary folder; nullptr: unset
    bool relative;           // XDG_DATA_HOME set to xdgDataHome as it is, a relative path
    const char *expected;    // below the temporary folder; "program/" for the program folder; else as is
};

class EmptyDataPath : public testing::TestWithParam<DataFolderCase> {
protected:
    EmptyDataPath()
    {
        for (const char *name : {"XDG_DATA_HOME", "HOME"})
            saved.emplace_back(name, qgetenv(name));
        QDir().mkpath(dir.file(QStringLiteral("program")));
        SetProgramDir(dir.file(QStringLiteral("program/")));
        qputenv("HOME", QFile::encodeName(dir.file(QStringLiteral("home"))));
    }
    ~EmptyDataPath() override
    {
        SetProgramDir(QString());
        for (const auto &[name, value] : saved)
            qputenv(name, value);
    }
    TempFolder dir;
    std::vector<std::pair<const char *, QByteArray>> saved;
};

TEST_P(EmptyDataPath, IsTheProgramFolderOrTheUsersOwn)
{
    const DataFolderCase &c = GetParam();
    if (c.xdgDataHome)
        qputenv("XDG_DATA_HOME",
                c.relative ? QByteArray(c.xdgDataHome) : QFile::encodeName(dir.file(QLatin1String(c.xdgDataHome))));
    else
        qunsetenv("XDG_DATA_HOME");
    std::optional<test::ReadOnlyFolder> readOnly;
    if (c.programReadOnly) {
        readOnly.emplace(dir.file(QStringLiteral("program")));
        if (!readOnly->Active())
            GTEST_SKIP() << readOnly->Error().toStdString();
    }
    const QString expected = *c.expected == '/' ? QLatin1String(c.expected) : dir.file(QLatin1String(c.expected));
    EXPECT_EQ(DataFolder(QLatin1String(c.dataPath)), expected);
    EXPECT_EQ(AgendaFilePath(QLatin1String(c.dataPath), kUserAgendaFile), expected + kUserAgendaFile);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("share")))) << "made by the first save, not before";
}

INSTANTIATE_TEST_SUITE_P(
    AgendaFiles, EmptyDataPath,
    testing::Values(DataFolderCase{"WritableProgramFolder", false, "", "share", false, "program/"},
                    DataFolderCase{"ReadOnlyProgramFolder", true, "", "share", false, "share/Velquor/Agenda/"},
                    DataFolderCase{"WithoutXdgDataHome", true, "", nullptr, false, "home/.local/share/Velquor/Agenda/"},
                    DataFolderCase{"RelativeXdgDataHome", true, "", "share", true, "home/.local/share/Velquor/Agenda/"},
                    DataFolderCase{"DataPathSet", true, "/data/", "share", false, "/data/"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgendaList, LoadingAppendsFileAfterFile)
{
    TempFolder dir;
    const QString a = dir.writeLines(QStringLiteral("Agenda.txt"), {kNoel, QStringLiteral(";note")});
    const QString b = dir.writeLines(QStringLiteral("Agenda0.txt"), {kLoyer});
    TAgendaList list;
    EXPECT_TRUE(list.LoadFromFile(a));
    EXPECT_FALSE(list.LoadFromFile(dir.file(QStringLiteral("Agenda1.txt"))));
    EXPECT_TRUE(list.LoadFromFile(b));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), kNoel);
    EXPECT_EQ(list.RItems(0)->SourceFn, a);
    EXPECT_TRUE(list.RItems(1)->IsComment);
    EXPECT_EQ(list.RItems(2)->Label, QStringLiteral("Loyer"));
    EXPECT_EQ(list.RItems(2)->SourceFn, b);
}

TEST(AgendaList, FindsAndDeletesByExactRawLine)
{
    TAgendaList list;
    list.AddLine(kNoel, QString());
    list.AddLine(kLoyer, QString());
    list.AddLine(kNoel, QString());
    EXPECT_EQ(list.IndexOfLine(kLoyer), 1);
    EXPECT_EQ(list.IndexOfLine(kLoyer + QLatin1Char(' ')), -1);
    EXPECT_EQ(list.IndexOfLine(kLoyer.toLower()), -1);
    EXPECT_EQ(list.DeleteLine(kNoel), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOfLine(kNoel), 1);
    EXPECT_EQ(list.DeleteLine(QStringLiteral("absent")), -1);
}

TEST(AgendaList, SavesRawLinesByteForByteAndKeepsThePreviousVersion)
{
    TempFolder dir;
    // Trailing blanks, every kind of Windows-1252 byte (even undefined ones) and
    // a record whose fields changed without its line being rewritten.
    const QByteArray original =
        "\"01\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"\xe9t\xe9 \x80\x81\x9d\xff\"   \r\n"
        ";comment\t \r\n";
    const QString path = dir.write(QStringLiteral("Agenda.txt"), original);
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    list.RItems(0)->Label = QStringLiteral("changed in memory only");
    ASSERT_TRUE(list.SaveToFile(path));
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), original);
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt.bak")), original);

    list.AddLine(kNoel, path);
    ASSERT_TRUE(list.SaveToFile(path));
    const QByteArray second = original + EncodeCp1252(kNoel) + "\r\n";
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), second);
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt.bak")), original); // only the last previous version

    list.DeleteLine(kNoel);
    ASSERT_TRUE(list.SaveToFile(path));
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt.bak")), second);
}

// A Ctrl-Z ends the file for the reading, but what follows it is somebody's
// text: a save writes it back byte for byte after the lines.
TEST(AgendaList, TextAfterACtrlZSurvivesASave)
{
    TempFolder dir;
    const QByteArray tail = "\x1a\r\n" + EncodeCp1252(kLoyer) + "\r\n; apr\xe8s\r\n" + QByteArray("\x1a\0\xff", 3);
    const QString path = dir.write(QStringLiteral("Agenda.txt"), EncodeCp1252(kNoel) + "\r\n; commentaire " + tail);
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    ASSERT_EQ(list.Count(), 2) << "the reading stops at the Ctrl-Z";
    EXPECT_EQ(list.Strings(1), QStringLiteral("; commentaire "));

    list.DeleteLine(kNoel);
    ASSERT_TRUE(list.SaveToFile(path));
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), "; commentaire \r\n" + tail);

    // Without any line left the file keeps that text alone.
    TAgendaList again;
    ASSERT_TRUE(again.LoadFromFile(path));
    again.DeleteLine(QStringLiteral("; commentaire "));
    ASSERT_TRUE(again.IsEmpty());
    again.SaveToFile(path);
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), tail);

    // The text belongs to its file, not to another one the list is saved to.
    ASSERT_TRUE(list.SaveToFile(dir.file(QStringLiteral("Agenda0.txt"))));
    EXPECT_EQ(dir.read(QStringLiteral("Agenda0.txt")), "; commentaire \r\n");
}

TEST(AgendaList, OldMacLineEndsLoseNothing)
{
    TempFolder dir;
    const QString path =
        dir.write(QStringLiteral("Agenda.txt"), EncodeCp1252(kNoel) + "\r" + EncodeCp1252(kLoyer) + "\r");
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    ASSERT_EQ(list.Count(), 2);
    ASSERT_TRUE(list.SaveToFile(path));
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), EncodeCp1252(kNoel) + "\r\n" + EncodeCp1252(kLoyer) + "\r\n");
}

TEST(AgendaList, SavingAnEmptyListDeletesTheFileButNotItsBackup)
{
    TempFolder dir;
    const QString path = dir.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    list.DeleteLine(kNoel);
    EXPECT_FALSE(list.SaveToFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt.bak")), EncodeCp1252(kNoel) + "\r\n");
}

TEST(AgendaList, ASaveThatCannotStartShowsTheMessage)
{
    TempFolder dir;
    dir.write(QStringLiteral("plain"), "not a folder");
    const QString path = dir.file(QStringLiteral("plain/Agenda.txt"));
    RecordingMessages messages;
    TAgendaList list;
    list.AddLine(kNoel, path);
    EXPECT_FALSE(list.SaveToFile(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("L'erreur [")));
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("] s'est produit lors de la sauvegarde de ") + path));
}

// A write that fails part way (here: the file size limit) must leave the
// previous file whole, not the lines written before the failure.
TEST(AgendaList, ASaveThatFailsPartWayLeavesTheOldFileIntact)
{
    TempFolder dir;
    const QString path = dir.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    const QByteArray before = dir.read(QStringLiteral("Agenda.txt"));
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    for (int i = 0; i < 200; ++i)
        list.AddLine(kLoyer, path);

    RecordingMessages messages;
    bool saved = true;
    {
        const test::FileSizeLimit full(4096);
        ASSERT_TRUE(full.Holds());
        saved = list.SaveToFile(path);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("L'erreur [")));
}

// The file size limit stands for a full disk. A save that cannot be written
// must leave the older ".bak" whole too: copying the previous file over it
// first would cut it short at the limit.
TEST(AgendaList, ASaveThatCannotBeWrittenKeepsTheOlderBackup)
{
    TempFolder dir;
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << kLoyer;
    const QString path = dir.writeLines(QStringLiteral("Agenda.txt"), many);
    const QByteArray before = dir.read(QStringLiteral("Agenda.txt"));
    ASSERT_GT(before.size(), 4096);
    const QByteArray older = EncodeCp1252(kNoel) + "\r\n";
    dir.write(QStringLiteral("Agenda.txt.bak"), older);
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    list.AddLine(kNoel, path);

    RecordingMessages messages;
    bool saved = true;
    {
        const test::FileSizeLimit full(4096);
        ASSERT_TRUE(full.Holds());
        saved = list.SaveToFile(path);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt")), before);
    EXPECT_EQ(dir.read(QStringLiteral("Agenda.txt.bak")), older);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary copy left behind";
}

} // namespace
} // namespace agenda
