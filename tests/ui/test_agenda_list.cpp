// Today's agenda list in the main window, built from a fixture program folder
// and data folder: the rows and their order, message rows, what the view draws,
// the remanent tick, the row's menu with its confirmations, the clipboard, the
// level sounds and today's actions.

#include "widget_lookup.h"
#include "window_fixture.h"

#include "core/agenda/agenda_grid.h"
#include "core/common/process.h"
#include "core/common/text_file.h"
#include "ui/common/level_font.h"
#include "ui/common/message_boxes.h"
#include "ui/main/agenda_list_view.h"
#include "ui/main/blinking_label.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace agenda::test {
namespace {

class AgendaList : public WindowTest {
protected:
    AgendaList()
    {
        program.writeLines(
            QStringLiteral("Agenda_DV.txt"),
            {QStringLiteral("; les fêtes"), line(kToday, 0, QStringLiteral("l"), QStringLiteral("Fête du quartier"))});
        userLines = {line(kToday, 0, QString(), QStringLiteral("Dentiste")),
                     line(kToday.addDays(2), 5, QString(), QStringLiteral("Anniversaire de Paul ([A-1970] ans)")),
                     line(kToday.addDays(1), 1, QStringLiteral("R"), QStringLiteral("Payer le loyer"))};
        data.writeLines(QStringLiteral("Agenda.txt"), userLines);
    }

    QStringList rowTexts() const
    {
        QStringList rows;
        const TAgendaGrid &g = window->Grid();
        for (int i = 0; i < g.RowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << g.Row(i).Cell(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    int rowOf(const QString &text) const
    {
        for (int i = 0; i < window->Grid().RowCount(); ++i)
            if (window->Grid().Row(i).Text == text)
                return i;
        return -1;
    }

    QAction *menuAction(QMenu *menu, const char *name) const { return Child<QAction>(menu, QString::fromLatin1(name)); }

    QStringList userLines;
};

TEST_F(AgendaList, RowsFromTheSharedAndTheUserFilesInDayOrder)
{
    open();
    EXPECT_EQ(rowTexts(), (QStringList{
                              "CE JOUR|Mar|12/03/2024 :||Fête du quartier",
                              "CE JOUR|Mar|12/03/2024 :||Dentiste",
                              "DEMAIN|Mer|13/03/2024 :|X|Payer le loyer",
                              "J+2   |Jeu|14/03/2024 :||Anniversaire de Paul (54 ans)",
                          }));
}

TEST_F(AgendaList, MissingFilesAreReportedAsRows)
{
    QFile::remove(program.file("Agenda_DV.txt"));
    QFile::remove(data.file("Agenda.txt"));
    open();
    EXPECT_EQ(rowTexts(),
              (QStringList{"||||!! Fichier Agenda_DV.txt non trouvé",
                           "||||!! Fichier Agenda.txt ou Agenda?.txt non trouvé dans [" + data.path() + "]"}));
}

TEST_F(AgendaList, NoEventTodayGivesOneRow)
{
    program.writeLines(QStringLiteral("Agenda_DV.txt"), {QStringLiteral("; rien")});
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday.addDays(30), 0, QString(), QStringLiteral("Loin"))});
    open();
    EXPECT_EQ(rowTexts(), (QStringList{"CE JOUR|Mar|12/03/2024 :||Aucun événement aujourd'hui..."}));
}

TEST_F(AgendaList, ViewColumnsRowHeightsAndLook)
{
    userLines << line(kToday, 0, QString(),
                      QStringLiteral("Un libellé assez long pour qu'il passe à la ligne dans la colonne des libellés "
                                     "de la liste du jour, même quand la fenêtre est plus large"));
    userLines << line(kToday, 0, QStringLiteral("O"), QStringLiteral("Déjà annoncé"));
    data.writeLines(QStringLiteral("Agenda.txt"), userLines);
    params.Colors.AColor[3].Color = RGBColor(255, 0, 0);
    params.Colors.AColor[3].Bold = true;
    params.Colors.UsePeriodColor = false;
    params.Colors.GColor = {RGBColor(250, 240, 200), RGBColor(200, 240, 250), RGBColor(0, 0, 0), RGBColor(0, 0, 0)};
    TFormAgenda &w = open();
    TAgendaListView *view = w.AgendaArea().List();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->focusPolicy(), Qt::TabFocus) << "Tab reaches the list, a click leaves the focus alone";

    const QFontMetrics fm(GridFont());
    EXPECT_EQ(view->ColumnWidth(0), fm.horizontalAdvance(QStringLiteral("CE JOUR")) + 6);
    EXPECT_EQ(view->ColumnWidth(1), fm.horizontalAdvance(QStringLiteral("Mer")) + 6);
    EXPECT_EQ(view->ColumnWidth(2), fm.horizontalAdvance(QStringLiteral("99/99/9999 :")) + 1);
    EXPECT_EQ(view->ColumnWidth(3), 12);
    EXPECT_EQ(view->ColumnWidth(4), view->viewport()->width() - view->ColumnWidth(0) - view->ColumnWidth(1)
                                        - view->ColumnWidth(2) - view->ColumnWidth(3) - 1);

    const int shortRow = rowOf(QStringLiteral("Dentiste"));
    const int longRow = rowOf(userLines[3].section(QLatin1Char('"'), 17, 17));
    ASSERT_GE(longRow, 0);
    EXPECT_GE(view->RowHeight(longRow), 2 * view->RowHeight(shortRow)) << "column 4 wraps";
    // Wider window, fewer lines.
    const int tall = view->RowHeight(longRow);
    w.resize(w.width() + 400, w.height());
    QApplication::processEvents();
    EXPECT_LT(view->RowHeight(longRow), tall);

    const int birthday = rowOf(QStringLiteral("Anniversaire de Paul (54 ans)"));
    EXPECT_TRUE(view->RowFont(birthday).bold()) << "level 5: the bold of its class";
    EXPECT_EQ(view->Look().levelColours[3], QColor(255, 0, 0));
    EXPECT_FALSE(view->RowFont(rowOf(QStringLiteral("Déjà annoncé"))).italic());
    // A second refresh the same day: the "O" event was already announced.
    w.ApplySettings();
    EXPECT_TRUE(view->RowFont(rowOf(QStringLiteral("Déjà annoncé"))).italic());
    EXPECT_FALSE(view->RowFont(rowOf(QStringLiteral("Dentiste"))).italic());

    // Rows alternate the two colours.
    const QImage image = view->viewport()->grab().toImage();
    for (int row : {0, 1, 2}) {
        const QRect r = view->RowRect(row);
        const QColor want = row % 2 == 0 ? QColor(250, 240, 200) : QColor(200, 240, 250);
        EXPECT_EQ(image.pixelColor(r.right() - 2, r.top() + 1), want) << row;
    }
}

TEST_F(AgendaList, ClickTicksTheRemanentRowAndTheTickIsSaved)
{
    TFormAgenda &w = open();
    TAgendaListView *view = w.AgendaArea().List();
    const int row = rowOf(QStringLiteral("Payer le loyer"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(w.Grid().Row(row).Remanent);
    EXPECT_FALSE(w.Grid().Row(row).Remanent->Checked);

    QTest::mouseMove(view->viewport(), view->RowRect(row).center());
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(view->viewport(), view->RowRect(rowOf(QStringLiteral("Dentiste"))).center());
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);

    // A click on a row without a tick does nothing; on the remanent row it ticks.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->RowRect(0).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->RowRect(row).center());
    EXPECT_TRUE(w.Grid().Row(row).Remanent->Checked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->RowRect(row).center());
    EXPECT_FALSE(w.Grid().Row(row).Remanent->Checked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->RowRect(row).center());

    w.close();
    ASSERT_TRUE(w.Closed());
    const auto saved = ReadTextLines(params.IniFileName);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->contains(QStringLiteral("Date0=13/03/2024")));
    EXPECT_TRUE(saved->contains(QStringLiteral("Checked0=1")));
    EXPECT_TRUE(saved->contains(QStringLiteral("Event0=") + userLines[2]));
}

TEST_F(AgendaList, MenuOfARowOfTheSharedFileOffersOnlyTheAddEntries)
{
    TFormAgenda &w = open();
    EXPECT_EQ(w.AgendaArea().EventMenu(-1), nullptr);
    const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Fête du quartier")));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuAction(menu.get(), "TitleItem")->text(), QStringLiteral("Fête du quartier"));
    for (const char *entry : {"RemanantItem", "ModifItem", "SupprimeEvent"})
        EXPECT_FALSE(menuAction(menu.get(), entry)->isEnabled()) << entry;
    QAction *add = menuAction(menu.get(), "AddEvent");
    ASSERT_TRUE(add && add->menu());
    EXPECT_EQ(add->text(), QStringLiteral("Ajouter un événement pour le 12/03/2024"));
    QStringList files;
    for (QAction *a : add->menu()->actions())
        files << a->text();
    ASSERT_EQ(files.size(), 11);
    EXPECT_EQ(files[0], QStringLiteral("Agenda.txt"));
    EXPECT_EQ(files[1], QStringLiteral("Agenda0.txt  (vide)"));
    EXPECT_EQ(files[10], QStringLiteral("Agenda9.txt  (vide)"));
    EXPECT_EQ(menuAction(menu.get(), "AddEvent1M")->text(), QStringLiteral("Ajouter un événement dans 1 mois"));
}

TEST_F(AgendaList, UserFilesInAFolderWithAnUnderscoreReadAsShared)
{
    const QString folder = data.file(QStringLiteral("mes_agendas/"));
    data.writeLines(QStringLiteral("mes_agendas/Agenda.txt"), userLines);
    params.General.DataPath = folder;
    TFormAgenda &w = open();
    const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Dentiste")));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menuAction(menu.get(), "SupprimeEvent")->isEnabled());
    EXPECT_FALSE(menuAction(menu.get(), "RemanantItem")->isEnabled());
}

TEST_F(AgendaList, MessageAndCalendarRowsMenus)
{
    QFile::remove(program.file("Agenda_DV.txt"));
    params.CalendarMode = true;
    TFormAgenda &w = open();
    EXPECT_EQ(w.AgendaArea().EventMenu(0), nullptr) << "a message row opens no menu";
    int empty = -1;
    for (int i = 0; i < w.Grid().RowCount(); ++i)
        if (w.Grid().Row(i).HasDate && !w.Grid().Row(i).Event)
            empty = i;
    ASSERT_GE(empty, 0);
    const auto menu = w.AgendaArea().EventMenu(empty);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuAction(menu.get(), "TitleItem")->text(), QStringLiteral("Aucun événement ce jour"));
    EXPECT_FALSE(menuAction(menu.get(), "SupprimeEvent")->isEnabled());
}

// The desktop's default font for the length of a test, larger than the window's.
class DesktopFont {
public:
    DesktopFont() : m_saved(QApplication::font()) { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11)); }
    ~DesktopFont() { QApplication::setFont(m_saved); }
    DesktopFont(const DesktopFont &) = delete;
    DesktopFont &operator=(const DesktopFont &) = delete;

private:
    QFont m_saved;
};

// What a real box of the window program looks like: shown by the program's
// message service, read and closed from inside its event loop.
QFont fontOfAShownBox()
{
    TMessageBoxes boxes;
    SetMessageService(&boxes);
    QFont seen;
    int attempts = 0;
    std::function<void()> closeBox = [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                seen = box->font();
                box->done(0);
                return;
            }
        if (++attempts < 500)
            QTimer::singleShot(10, closeBox);
    };
    QTimer::singleShot(0, closeBox);
    ShowWarning(QStringLiteral("Le fichier n'a pas pu être enregistré."));
    SetMessageService(nullptr);
    return seen;
}

TEST_F(AgendaList, RowMenuAndMessageBoxesCarryTheWindowsFont)
{
    DesktopFont desktop;
    InstallProgramFont();
    TFormAgenda &w = open();
    const QFont windowFont = w.font();
    ASSERT_EQ(windowFont.pointSize(), 8);

    const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Dentiste")));
    ASSERT_TRUE(menu);
    menu->ensurePolished();
    EXPECT_EQ(menu->font().family(), windowFont.family());
    EXPECT_EQ(menu->font().pointSize(), windowFont.pointSize());

    const QFont box = fontOfAShownBox();
    EXPECT_EQ(box.family(), windowFont.family());
    EXPECT_EQ(box.pointSize(), windowFont.pointSize());
}

struct DeleteCase {
    const char *name;
    TAnswer answer;
    bool deleted;
};

class DeleteFromMenu : public AgendaList, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteFromMenu, AsksThenSavesWithABackup)
{
    const DeleteCase &c = GetParam();
    TFormAgenda &w = open();
    const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Dentiste")));
    ASSERT_TRUE(menu);
    QAction *remove = menuAction(menu.get(), "SupprimeEvent");
    ASSERT_TRUE(remove->isEnabled());
    RecordingMessages messages;
    messages.answers = {c.answer};
    remove->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Avertissement"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Confirmez-vous la suppression de l'événement \"Dentiste\" ?"));
    const auto lines = ReadTextLines(data.file("Agenda.txt"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->contains(userLines[0]), !c.deleted);
    EXPECT_EQ(QFile::exists(data.file("Agenda.txt.bak")), c.deleted);
    EXPECT_EQ(rowOf(QStringLiteral("Dentiste")) >= 0, !c.deleted) << "the list is rebuilt";
    EXPECT_TRUE(w.Timer().isActive());
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteFromMenu,
                         testing::Values(DeleteCase{"Yes", TAnswer::Yes, true}, DeleteCase{"No", TAnswer::No, false}),
                         [](const testing::TestParamInfo<DeleteCase> &i) { return std::string(i.param.name); });

TEST_F(AgendaList, DeletingALineChangedMeanwhileSaysSoAndChangesNothing)
{
    TFormAgenda &w = open();
    const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Dentiste")));
    QStringList changed = userLines;
    changed[0].replace(QStringLiteral("Dentiste"), QStringLiteral("Dentiste à 9 h"));
    data.writeLines(QStringLiteral("Agenda.txt"), changed);
    const QByteArray before = data.read(QStringLiteral("Agenda.txt"));
    RecordingMessages messages;
    menuAction(menu.get(), "SupprimeEvent")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Information"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("L'événement \"Dentiste\" n'a pas été trouvé."));
    EXPECT_EQ(data.read(QStringLiteral("Agenda.txt")), before);
    EXPECT_FALSE(QFile::exists(data.file("Agenda.txt.bak")));
}

TEST_F(AgendaList, RemanenceSwitchedOnAndOffFromTheMenu)
{
    TFormAgenda &w = open();
    RecordingMessages messages;
    messages.answers = {TAnswer::Yes, TAnswer::Yes};
    {
        const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Dentiste")));
        QAction *remanent = menuAction(menu.get(), "RemanantItem");
        EXPECT_FALSE(remanent->isChecked());
        remanent->trigger();
    }
    EXPECT_EQ(messages.shown.at(0).text, QStringLiteral("Confirmez-vous la rémanence de l'événement \"Dentiste\" ?"));
    auto lines = ReadTextLines(data.file("Agenda.txt"));
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->at(0).contains(QStringLiteral("\"R\""))) << lines->at(0).toStdString();
    int row = rowOf(QStringLiteral("Dentiste"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.Grid().Row(row).Cell(3), QStringLiteral("X")) << "listed again as remanent";

    {
        const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Payer le loyer")));
        QAction *remanent = menuAction(menu.get(), "RemanantItem");
        EXPECT_TRUE(remanent->isChecked());
        remanent->trigger();
    }
    EXPECT_EQ(messages.shown.at(1).text,
              QStringLiteral("Confirmez-vous la suppression de la rémanence de l'événement \"Payer le loyer\" ?"));
    EXPECT_EQ(messages.shown.at(1).title, QStringLiteral("Avertissement"));
    row = rowOf(QStringLiteral("Payer le loyer"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.Grid().Row(row).Cell(3), QString());
    for (int i = 0; i < params.REvents.Count(); ++i)
        EXPECT_FALSE(params.REvents.RItems(i)->Line.contains(QStringLiteral("Payer le loyer")))
            << "its remanent entries are forgotten";
}

struct EditorFromMenuCase {
    const char *name;
    const char *entry; // the action, or the submenu of the file items
    int fileItem;      // the file item of the submenu, -1 for the action
    int fileIndex;
    int addDays; // the new line's date from today, -1: the row's own line
    bool addLine;
};

class EditorFromMenu : public AgendaList, public testing::WithParamInterface<EditorFromMenuCase> {};

// "Modifier l'événement" and the "Ajouter…" file items open the editor, the
// window hidden, on the row's file or the chosen one; its closing result
// rebuilds the list.
TEST_P(EditorFromMenu, OpensTheEditorAndRebuildsTheListAfterIt)
{
    const EditorFromMenuCase &c = GetParam();
    struct Call {
        int fileIndex;
        QString line;
        bool markModified;
        bool addLine;
        bool visible;
    };
    std::vector<Call> calls;
    TFormAgendaParts parts;
    parts.windows.agendaEditor = [&](QWidget *, TParams &, TEditorMemory &, int fileIndex, const QString &shown,
                                     TEditorOpening opening, const std::function<void()> &) {
        calls.push_back({fileIndex, shown, opening.markModified, opening.addLine, window->isVisible()});
        data.writeLines(QStringLiteral("Agenda.txt"),
                        QStringList(userLines) << line(kToday, 0, QString(), QStringLiteral("Ajouté par l'éditeur")));
        return 2;
    };
    TFormAgenda &w = open(at(10, 15, 30), std::move(parts));
    const auto menu = w.AgendaArea().EventMenu(rowOf(QStringLiteral("Dentiste")));
    ASSERT_TRUE(menu);
    QAction *entry = menuAction(menu.get(), c.entry);
    ASSERT_TRUE(entry);
    if (c.fileItem >= 0) {
        ASSERT_TRUE(entry->menu());
        entry = entry->menu()->actions().value(c.fileItem);
        ASSERT_TRUE(entry);
    }
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fileIndex, c.fileIndex);
    EXPECT_EQ(calls[0].line, c.addDays < 0 ? userLines[0] : NewEventLine(kToday.addDays(c.addDays)));
    EXPECT_FALSE(calls[0].markModified);
    EXPECT_EQ(calls[0].addLine, c.addLine);
    EXPECT_FALSE(calls[0].visible);
    EXPECT_TRUE(w.isVisible());
    EXPECT_GE(rowOf(QStringLiteral("Ajouté par l'éditeur")), 0) << "the list is rebuilt";
}

INSTANTIATE_TEST_SUITE_P(Entries, EditorFromMenu,
                         testing::Values(EditorFromMenuCase{"Modify", "ModifItem", -1, 0, -1, false},
                                         EditorFromMenuCase{"AddTodayToAgenda3", "AddEvent", 4, 4, 0, true},
                                         EditorFromMenuCase{"AddInOneWeek", "AddEvent1S", 0, 0, 7, true}),
                         [](const testing::TestParamInfo<EditorFromMenuCase> &i) { return std::string(i.param.name); });

TEST_F(AgendaList, CopyAgendaPutsOneLinePerRow)
{
    TFormAgenda &w = open();
    QAction *copy = w.PopupMenu()->findChild<QAction *>(QStringLiteral("CopierAgenda1"));
    ASSERT_TRUE(copy);
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("CE JOUR\tMar 12/03/2024 :\tFête du quartier\r\n"
                             "CE JOUR\tMar 12/03/2024 :\tDentiste\r\n"
                             "DEMAIN\tMer 13/03/2024 :\tPayer le loyer\r\n"
                             "J+2   \tJeu 14/03/2024 :\tAnniversaire de Paul (54 ans)\r\n"));
}

class RecordingPlayer : public TLevelSoundPlayer {
public:
    void PlayIfIdle(const QString &path) override { played << path; }
    QStringList played;
};

TEST_F(AgendaList, LevelSoundsGoToThePlayerWithTheirFallback)
{
    program.write(QStringLiteral("media/Level5.WAV"), "RIFF");
    params.Sound = true;
    RecordingPlayer player;
    TClock::SetFixed(at(10, 0));
    window = std::make_unique<TFormAgenda>(params, environment, TFormAgendaParts{});
    window->SetSoundPlayer(&player);
    window->Start();
    // Only the level-5 birthday has a file (Level5.WAV); levels 0 and 1 have none.
    EXPECT_EQ(player.played, (QStringList{program.file("media/Level5.WAV")}));
}

TEST_F(AgendaList, TodaysEventsShowTheirBoxAndRunTheirCommands)
{
    const QString marker = data.file("started");
    const HeldCommand held(data);
    userLines = {line(kToday, 0, QStringLiteral("D"), QStringLiteral("Réunion")),
                 line(kToday, 0, QString(), QStringLiteral("Sauvegarde"), QStringLiteral("backup --all")),
                 line(kToday, 0, QStringLiteral("XW"), QStringLiteral("Attente"), held.Command()),
                 line(kToday, 0, QStringLiteral("X"), QStringLiteral("Trace"), QStringLiteral("touch ") + marker)};
    data.writeLines(QStringLiteral("Agenda.txt"), userLines);
    RecordingMessages messages;
    bool workingSeen = false;
    insideTheWait(
        held, [&] { open(at(10, 0)); },
        [&] {
            auto *working = window->findChild<TBlinkingLabel *>(QStringLiteral("RzLabel1"));
            workingSeen = working && working->isVisible() && working->Blinking();
        });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Agenda"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("CE JOUR Mar 12/03/2024 :  Réunion"));
    EXPECT_GE(rowOf(QStringLiteral("  [backup --all]")), 0) << "a command without X is only noted";
    EXPECT_TRUE(workingSeen) << "\"Working...\" blinks while the command is waited for";
    EXPECT_FALSE(window->findChild<TBlinkingLabel *>(QStringLiteral("RzLabel1"))->isVisible());
    for (int i = 0; i < 40 && !QFile::exists(marker); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(marker)) << "a command with X is started";
}

TEST_F(AgendaList, CommandsThatCannotBeStartedAreReportedInAWarningBox)
{
    userLines = {line(kToday, 0, QStringLiteral("X"), QStringLiteral("Rappel"),
                      QStringLiteral("no-such-program-agenda-xyz [j:2]")),
                 line(kToday, 0, QStringLiteral("XW"), QStringLiteral("Long"),
                      QStringLiteral("true ") + QString(kMaxCommandLength, QLatin1Char('x')))};
    data.writeLines(QStringLiteral("Agenda.txt"), userLines);
    RecordingMessages messages;
    open(at(10, 0));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Avertissement"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La commande de l'événement « Rappel » n'a pas pu être lancée : "
                                                     "le programme « no-such-program-agenda-xyz » est introuvable."));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("La commande de l'événement « Long » n'a pas pu être lancée : "
                                                     "la ligne de commande dépasse 1024 caractères."));
    EXPECT_FALSE(window->findChild<TBlinkingLabel *>(QStringLiteral("RzLabel1"))->isVisible());
    EXPECT_GE(rowOf(QStringLiteral("Rappel")), 0) << "the event keeps its row";
}

} // namespace
} // namespace agenda::test

namespace agenda::test {
namespace {

// A new day whose event waits for its command: the clock keeps ticking inside
// the wait.
class WaitingCommand : public AgendaList {
protected:
    void SetUp() override
    {
        userLines = {line(kToday.addDays(1), 0, QStringLiteral("OXW"), QStringLiteral("Sauvegarde"), held.Command())};
        data.writeLines(QStringLiteral("Agenda.txt"), userLines);
    }

    HeldCommand held{data};
};

TEST_F(WaitingCommand, CountdownEndingInsideTheWaitClosesOnceTheTickIsOver)
{
    params.General.TimeToClose = 2;
    bool closedDuringTheWait = true;
    bool tickCompleteDuringTheWait = true;
    tickIntoTheNextDay(
        held, {},
        [&] {
            closedDuringTheWait = window->Closed();
            tickCompleteDuringTheWait = window->TickComplete();
        },
        [&] { return LabelText(*window, "LabelFermeture") == QStringLiteral("0 s"); });
    EXPECT_FALSE(tickCompleteDuringTheWait);
    EXPECT_FALSE(closedDuringTheWait) << "the nested ticks' countdown ran out, but the refresh still ran";
    EXPECT_TRUE(window->Closed()) << "closed at the end of the outer tick";
    EXPECT_TRUE(ReadTextLines(params.IniFileName).has_value());
}

TEST_F(WaitingCommand, RefreshAskedForDuringTheWaitIsDoneByALaterTick)
{
    bool running = false;
    tickIntoTheNextDay(held, {}, [&] {
        // The preferences, say, changed the user files meanwhile.
        QStringList more = userLines;
        more << line(kToday.addDays(1), 0, QString(), QStringLiteral("Ajouté pendant l'attente"));
        data.writeLines(QStringLiteral("Agenda.txt"), more);
        window->ApplySettings();
        running = window->TickComplete() == false;
    });
    EXPECT_TRUE(running);
    EXPECT_LT(rowOf(QStringLiteral("Ajouté pendant l'attente")), 0);
    window->Timer1Timer();
    EXPECT_GE(rowOf(QStringLiteral("Ajouté pendant l'attente")), 0);
}

} // namespace
} // namespace agenda::test
