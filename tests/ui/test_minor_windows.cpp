// The about box, the version history and the rich-text viewer, over a program
// folder of the test's own; and the about box opened by the main window with
// the day of the run before this one.

#include "window_fixture.h"

#include "core/agenda/agenda_grid.h"
#include "modal_helper.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_rich_edit.h"
#include "ui/dialogs/form_version.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cerrno>

namespace agenda::test {
namespace {

class RecordingPlayer : public TLevelSoundPlayer {
public:
    void PlayIfIdle(const QString &path) override { played << path; }
    QStringList played;
};

class MinorWindows : public testing::Test {
protected:
    MinorWindows() { SetProgramDir(program.path()); }
    ~MinorWindows() override
    {
        SetProgramDir(QString());
        SetWebAddressOpener(nullptr);
    }

    void deliverHistory()
    {
        program.write(QStringLiteral("version.rtf"), "{\\rtf1 {\\b Version 1.0.0}\\par Premi\\'e8re version.}");
    }
    void deliverChime() { program.write(QStringLiteral("media/Update.WAV"), "RIFF"); }

    TempFolder program;
    RecordingPlayer player;
};

TEST_F(MinorWindows, VersionHistoryAfterAnUpdate)
{
    deliverHistory();
    deliverChime();
    TFormVersion w(true, &player);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Historique des versions"));
    EXPECT_EQ(w.RichEdit()->toPlainText(), QStringLiteral("Version 1.0.0\nPremière version."));
    EXPECT_TRUE(w.RichEdit()->isReadOnly());
    EXPECT_EQ(w.size(), QSize(398, 387));
    w.show();
    auto *intro = w.findChild<QLabel *>(QStringLiteral("Label1"));
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->text(), QStringLiteral("Agenda a détecté qu'une nouvelle version a été installée sur ce poste. "
                                            "Vous trouverez ci-dessous les dernières modifications du programme."));
    EXPECT_EQ(player.played, QStringList{program.path() + QStringLiteral("media/Update.WAV")});
}

TEST_F(MinorWindows, VersionHistoryWithoutItsDocumentOrChime)
{
    TFormVersion w(true, &player);
    w.show();
    EXPECT_EQ(w.RichEdit()->toPlainText(), QStringLiteral("Fichier version.rtf non trouvé"));
    EXPECT_TRUE(player.played.isEmpty()) << "a missing chime stays silent";
}

TEST_F(MinorWindows, VersionHistoryCannotShrinkBelowItsMinimum)
{
    TFormVersion w(false, &player);
    w.show();
    w.resize(300, 200);
    EXPECT_GE(w.width(), 390);
    EXPECT_GE(w.height(), 360);
    EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("Label1"))->isVisible());
    EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(MinorWindows, AboutShowsTheVersionAndThePreviousRun)
{
    TFormAbout w(TDateTime::fromYmd(2024, 3, 10));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("A propos..."));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("LabelVersion"))->text(),
              QStringLiteral("Version ") + CurrentVersion());
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("LabelLastRun"))->text(),
              QStringLiteral("Dernier lancement le Dim 10/03/2024"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("LabelTitre"))->font().pixelSize(), 40);
    EXPECT_GE(w.width(), 421);
    EXPECT_GE(w.height(), 209);
    EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isDefault());
    EXPECT_EQ(LastRunText(TDateTime()), QStringLiteral("Dernier lancement inconnu"));
}

TEST_F(MinorWindows, AboutEscapeAndOkClose)
{
    TFormAbout w(TDateTime::fromYmd(2024, 3, 10));
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MinorWindows, AboutVersionOpensTheHistoryQuietly)
{
    deliverHistory();
    deliverChime();
    TFormAbout w(TDateTime::fromYmd(2024, 3, 10));
    w.show();
    bool intro = true;
    QString text;
    WhenShown<TFormVersion>([&](TFormVersion &v) {
        intro = v.findChild<QLabel *>(QStringLiteral("Label1"))->isVisible();
        text = v.RichEdit()->toPlainText();
        v.accept();
    });
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    EXPECT_FALSE(intro);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Version 1.0.0")));
}

// The page delivered in the program folder, the one the build and the install
// put there.
TEST_F(MinorWindows, AboutLinkOpensTheWebPage)
{
    QList<QUrl> opened;
    SetWebAddressOpener([&](const QUrl &u) { opened << u; });
    TFormAbout w(TDateTime::fromYmd(2024, 3, 10));
    auto *link = w.findChild<QLabel *>(QStringLiteral("LabelWeb"));
    ASSERT_TRUE(link);
    const QString page = program.file(QStringLiteral("agenda.html"));
    EXPECT_EQ(AgendaWebPage(), page);
    EXPECT_EQ(link->toolTip(), page);
    EXPECT_TRUE(link->text().contains(QStringLiteral("La page Web de Agenda")));
    emit link->linkActivated(QUrl::fromLocalFile(page).toString());
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    // The build delivers it: the manual page, with a link to agenda-cli's beside it.
    QFile delivered(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda.html"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    const QByteArray html = delivered.readAll();
    for (const char *part : {"<title>agenda(1)", "<h2>DESCRIPTION</h2>", "<h2>OPTIONS</h2>",
                             "<b>--install-autostart</b>", "<a href=\"agenda-cli.html\">agenda-cli(1)</a>", "</html>"})
        EXPECT_TRUE(html.contains(part)) << part;
    EXPECT_TRUE(QFileInfo(QStringLiteral(AGENDA_PROGRAM_DIR "/agenda-cli.html")).isFile());
}

TEST_F(MinorWindows, RichEditViewer)
{
    TFormRichEdit w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("RichEdit"));
    EXPECT_EQ(w.size(), QSize(560, 422));
    EXPECT_TRUE(w.RichEdit()->isReadOnly());
    EXPECT_EQ(w.RichEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QString error;
    EXPECT_FALSE(w.LoadFile(program.path() + QStringLiteral("missing.rtf"), &error));
    EXPECT_EQ(error, SystemErrorText(ENOENT));
    program.write(QStringLiteral("notes.txt"), "pas du RTF\r\nligne 2");
    EXPECT_TRUE(w.LoadFile(program.path() + QStringLiteral("notes.txt")));
    EXPECT_EQ(w.RichEdit()->toPlainText(), QStringLiteral("pas du RTF\nligne 2\n"));
}

// Panels and labels take a colour by their tag: SetTaggedColour lightens the
// colour given, TintPanels gives tag 1 the button face + 16; others keep theirs.
TEST(TaggedColour, OnlyTaggedWidgetsTakeIt)
{
    QWidget window;
    auto *two = new QLabel(&window);
    SetTag(two, 2);
    auto *one = new QLabel(&window);
    SetTag(one, 1);
    auto *plain = new QLabel(&window);
    const QColor before = plain->palette().color(QPalette::Window);
    SetTaggedColour(&window, 2, RGBColor(100, 100, 100));
    EXPECT_EQ(two->palette().color(QPalette::Window), QColor(116, 116, 116));
    EXPECT_TRUE(two->autoFillBackground());
    EXPECT_EQ(one->palette().color(QPalette::Window), before);
    TintPanels(&window);
    const QColor face = window.palette().color(QPalette::Button);
    EXPECT_EQ(
        one->palette().color(QPalette::Window),
        QColor(std::min(face.red() + 16, 255), std::min(face.green() + 16, 255), std::min(face.blue() + 16, 255)));
    EXPECT_EQ(two->palette().color(QPalette::Window), QColor(116, 116, 116));
    EXPECT_EQ(plain->palette().color(QPalette::Window), before);
    EXPECT_FALSE(plain->autoFillBackground());
}

// The delivered documents, through the real boxes.
TEST(DeliveredDocuments, ShowInTheirWindows)
{
    SetProgramDir(QStringLiteral(AGENDA_PROGRAM_DIR "/"));
    TFormVersion history(false);
    EXPECT_TRUE(history.RichEdit()->toPlainText().contains(QStringLiteral("Historique des versions d'Agenda")));
    TFormRichEdit help;
    EXPECT_TRUE(help.LoadFile(QStringLiteral(AGENDA_PROGRAM_DIR "/heure.rtf")));
    EXPECT_TRUE(help.RichEdit()->toPlainText().contains(QStringLiteral("heure d'été")));
    SetProgramDir(QString());
}

// The about box hears of the day the agenda was last looked at before this
// run, not of today, which this run's refresh has made the last check.
TEST_F(WindowTest, AboutGetsTheDayOfThePreviousRun)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    params.LastCheck = kToday.addDays(-3);
    TFormAgendaParts parts;
    TDateTime given;
    parts.windows.about = [&](QWidget *, TDateTime previousRun) { given = previousRun; };
    open(at(10, 15, 30), std::move(parts));
    EXPECT_EQ(params.LastCheck, kToday) << "the refresh ran";
    QTest::mouseClick(child<QToolButton>("SpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(given, kToday.addDays(-3));
}

} // namespace
} // namespace agenda::test
