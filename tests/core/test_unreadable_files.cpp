// Files that are there but cannot be read, and the system's reasons as the
// user reads them: an agenda file the refresh cannot read is named in a row of
// the agenda list instead of losing its events in silence, and every reason
// the system gives for a failed read or save is shown in French, whatever the
// language of the session (the tests run under the C locale).

#include "core/agenda/agenda_files.h"
#include "core/agenda/agenda_refresh.h"
#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/text_file.h"
#include "core/editing/agenda_editor.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace agenda {
namespace {

using test::ObeyFilePermissions;
using test::RecordingMessages;
using test::TempFolder;

const QString kNoel = QStringLiteral(R"("25","12","????","???","???","0","","","Noël","??","??","????")");
const QString kToday = QStringLiteral(R"("??","??","????","???","???","0","","","Chaque jour","??","??","????")");
const QString kOther = QStringLiteral(R"("??","??","????","???","???","0","","","Ailleurs","??","??","????")");

// --- The system's reasons -----------------------------------------------------

struct ErrnoCase {
    const char *name;
    int errnum;
    const char *text;
};

void PrintTo(const ErrnoCase &c, std::ostream *os)
{
    *os << c.name;
}

class SystemError : public testing::TestWithParam<ErrnoCase> {};

TEST_P(SystemError, IsSaidInFrench)
{
    EXPECT_EQ(SystemErrorText(GetParam().errnum), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Errno, SystemError,
    testing::Values(
        ErrnoCase{"ENOENT", ENOENT, "Aucun fichier ou dossier de ce type"},
        ErrnoCase{"EACCES", EACCES, "Permission non accordée"}, ErrnoCase{"EPERM", EPERM, "Opération non permise"},
        ErrnoCase{"EROFS", EROFS, "Système de fichiers accessible en lecture seulement"},
        ErrnoCase{"ENOSPC", ENOSPC, "Aucun espace disponible sur le périphérique"},
        ErrnoCase{"EDQUOT", EDQUOT, "Quota de disque dépassé"}, ErrnoCase{"EISDIR", EISDIR, "Est un dossier"},
        ErrnoCase{"ENOTDIR", ENOTDIR, "N'est pas un dossier"}, ErrnoCase{"EEXIST", EEXIST, "Le fichier existe"},
        ErrnoCase{"EBUSY", EBUSY, "Périphérique ou ressource occupé"},
        ErrnoCase{"ETXTBSY", ETXTBSY, "Fichier texte occupé"}, ErrnoCase{"EIO", EIO, "Erreur d'entrée/sortie"},
        ErrnoCase{"EMFILE", EMFILE, "Trop de fichiers ouverts"},
        ErrnoCase{"ENFILE", ENFILE, "Trop de fichiers ouverts dans le système"},
        ErrnoCase{"ENAMETOOLONG", ENAMETOOLONG, "Nom de fichier trop long"},
        ErrnoCase{"ELOOP", ELOOP, "Trop de niveaux de liens symboliques"},
        ErrnoCase{"EFBIG", EFBIG, "Fichier trop gros"},
        ErrnoCase{"ENOMEM", ENOMEM, "Impossible d'allouer de la mémoire"},
        ErrnoCase{"EAGAIN", EAGAIN, "Ressource temporairement non disponible"},
        ErrnoCase{"EINVAL", EINVAL, "Argument invalide"},
        ErrnoCase{"EXDEV", EXDEV, "Lien croisé entre périphériques invalide"},
        ErrnoCase{"AnyOtherNumber", 4321, "Erreur système n° 4321"}),
    [](const testing::TestParamInfo<ErrnoCase> &i) { return std::string(i.param.name); });

// Qt's own texts for a failed file are English: the C library's error comes
// first, and without one the kind of failure the file reports.
TEST(FileError, ComesFromTheSystemErrorElseFromTheKindOfFailure)
{
    QFile file(QStringLiteral("/nonexistent/folder/Agenda.txt"));
    ASSERT_FALSE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(file, ENOENT), QStringLiteral("Aucun fichier ou dossier de ce type"));
    EXPECT_EQ(FileErrorText(file, 0), QStringLiteral("Le fichier n'a pas pu être ouvert"));
}

// The file size limit holds for root too: a write past it fails as on a full
// disk, and the reason shown is the system's, in French.
TEST(FileError, AFailedSaveOfAnAgendaFileSaysWhyInFrench)
{
    TempFolder dir;
    const QString path = dir.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    TAgendaList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    for (int i = 0; i < 200; ++i)
        list.AddLine(kNoel, path);
    RecordingMessages messages;
    bool saved = true;
    {
        const test::FileSizeLimit full(4096);
        ASSERT_TRUE(full.Holds());
        saved = list.SaveToFile(path);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("L'erreur [Fichier trop gros] s'est produit lors de la "
                                                           "sauvegarde de ")
                                            + path});
}

TEST(FileError, TheEditorSaysWhyItCannotReadAFileInFrench)
{
    const TFixedClock clock{TDateTime::fromYmd(2024, 3, 12)};
    TempFolder data;
    const QString path = data.writeLines(QStringLiteral("Agenda.txt"), {kNoel});
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const ObeyFilePermissions obey;
    if (!obey.Holds())
        GTEST_SKIP() << "this thread cannot be held to the permission bits";
    RecordingMessages messages;
    TREventList store;
    TAgendaEditor editor(data.path(), store);
    editor.Load();
    EXPECT_FALSE(editor.Editable());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Impossible de lire le fichier ") + path
                                            + QStringLiteral(" : Permission non accordée")});
}

// --- The agenda list ------------------------------------------------------------

struct UnreadableCase {
    const char *name;
    std::function<void(const QString &path)> make;
    const char *reason;
    bool needsPermissions; // root reads it unless held to the permission bits
};

void PrintTo(const UnreadableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadableAgendaFile : public testing::TestWithParam<UnreadableCase> {
protected:
    UnreadableAgendaFile()
    {
        SetProgramDir(program.path());
        program.writeLines(QStringLiteral("Agenda_DV.txt"), {});
        options.DataPath = data.path();
        options.LastCheck = TDateTime::fromYmd(2024, 3, 11);
        options.ForecastDay = 0;
        options.Sound = false;
    }
    ~UnreadableAgendaFile() override { SetProgramDir(QString()); }

    QStringList refresh()
    {
        const TFixedClock clock(TDateTime(TDateTime::fromYmd(2024, 3, 12).serial() + 0.5));
        EXPECT_EQ(engine.RefreshAgenda(12, 3, 2024), TRefreshResult::Done);
        QStringList rows;
        for (int i = 0; i < grid.RowCount(); ++i)
            rows << grid.Row(i).Cell(0).trimmed() + QLatin1Char('|') + grid.Row(i).Cell(4);
        return rows;
    }

    TempFolder program;
    TempFolder data;
    TAgendaOptions options;
    TREventList store;
    TAgendaGrid grid{options, store};
    TTodayActions actions;
    TAgendaRefresh engine{options, store, grid, actions};
};

TEST_P(UnreadableAgendaFile, IsNamedInARowAndTheOthersAreListed)
{
    const UnreadableCase &c = GetParam();
    const QString path = data.file(QStringLiteral("Agenda.txt"));
    c.make(path);
    data.writeLines(QStringLiteral("Agenda1.txt"), {kOther});
    const ObeyFilePermissions obey;
    if (c.needsPermissions && !obey.Holds())
        GTEST_SKIP() << "this thread cannot be held to the permission bits";

    const QString named = QStringLiteral("Le fichier ") + path + QStringLiteral(" ne peut pas être lu (")
                          + QString::fromUtf8(c.reason) + QStringLiteral(") : il est ignoré.");
    EXPECT_EQ(refresh(), (QStringList{QStringLiteral("|!! ") + named, QStringLiteral("CE JOUR|Ailleurs")}));
    EXPECT_TRUE(grid.Row(0).IsMessage());
    EXPECT_EQ(engine.RefusedFiles(), QStringList{named});
    EXPECT_TRUE(engine.ReadFailed()) << "a failure, where a refused file is the rule";
}

INSTANTIATE_TEST_SUITE_P(Refresh, UnreadableAgendaFile,
                         testing::Values(UnreadableCase{"NoReadPermission",
                                                        [](const QString &p) {
                                                            QFile file(p);
                                                            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                                            file.write(TextBytes({kToday}));
                                                            file.close();
                                                            ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0), 0);
                                                        },
                                                        "Permission non accordée", true},
                                         // No one reads a link to itself, root included.
                                         UnreadableCase{"LinkToItself",
                                                        [](const QString &p) { ASSERT_TRUE(QFile::link(p, p)); },
                                                        "Trop de niveaux de liens symboliques", false}),
                         [](const testing::TestParamInfo<UnreadableCase> &i) { return std::string(i.param.name); });

// The disk gives the first line, then fails: that line is listed, and the row
// says the rest is missing.
TEST_F(UnreadableAgendaFile, ThatFailsPartWayIsNamedWithWhatWasRead)
{
    // An empty file read first would take the whole budget of reads.
    QFile::remove(program.file(QStringLiteral("Agenda_DV.txt")));
    const QString path = data.writeLines(QStringLiteral("Agenda.txt"), {kToday, kOther});
    QStringList rows;
    {
        const TFailingReads failing(TextBytes({kToday}).size());
        rows = refresh();
    }
    const QString named = QStringLiteral("Le fichier ") + path
                          + QStringLiteral(" n'a pas pu être lu jusqu'au bout (Erreur d'entrée/sortie) : la suite "
                                           "est ignorée.");
    EXPECT_EQ(rows, (QStringList{QStringLiteral("|!! Fichier Agenda_DV.txt non trouvé"), QStringLiteral("|!! ") + named,
                                 QStringLiteral("CE JOUR|Chaque jour")}));
    EXPECT_TRUE(engine.ReadFailed());
}

} // namespace
} // namespace agenda
