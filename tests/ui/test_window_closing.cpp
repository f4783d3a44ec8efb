// Closing the main window while today's refresh waits for an event's command
// ("W"): the status line says so meanwhile, and a close ends the wait, the
// command going on alone. And the end of the session (SIGTERM, the session
// manager, a quit): the window closes as a normal close does, whatever is open.

#include "window_fixture.h"

#include "core/agenda/agenda_refresh.h"
#include "core/common/text_file.h"
#include "modal_helper.h"
#include "ui/common/session_end.h"
#include "ui/dialogs/form_parametre.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace agenda::test {
namespace {

using WindowClosing = WindowTest;

TEST_F(WindowClosing, DuringAWaitingCommandEndsTheWaitThenSavesAndCloses)
{
    // The command ends once the test lets it, well after the close; were the
    // close not to end the wait, the command would, ten seconds later.
    const HeldCommand held(data);
    QTimer lateEnd;
    lateEnd.setSingleShot(true);
    QObject::connect(&lateEnd, &QTimer::timeout, [&] { held.Release(); });
    lateEnd.start(10000);
    data.writeLines(QStringLiteral("Agenda.txt"),
                    {line(kToday, 0, QStringLiteral("XW"), QStringLiteral("Sauvegarde"), held.Command())});
    TClock::SetFixed(at(9, 0));
    window = std::make_unique<TFormAgenda>(params, environment, TFormAgendaParts{});
    bool waitingShown = false;
    bool dayHidden = false;
    QTimer asker;
    QObject::connect(&asker, &QTimer::timeout, [&] {
        auto *waiting = window->findChild<QLabel *>(QStringLiteral("LabelAttente"));
        if (!waiting || !waiting->isVisible())
            return;
        asker.stop();
        waitingShown = waiting->text() == kWaitingText;
        dayHidden = !window->findChild<QLabel *>(QStringLiteral("LabelJMA"))->isVisible();
        window->close();
    });
    asker.start(10);
    window->Start();
    EXPECT_TRUE(waitingShown) << "the status line says what the window waits for";
    EXPECT_TRUE(dayHidden);
    EXPECT_TRUE(window->Closed()) << "the wait ended";
    EXPECT_FALSE(held.Ended()) << "before the command did";
    EXPECT_TRUE(ReadTextLines(params.IniFileName)) << "saved on closing";
    held.Release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return held.Ended(); }, 20000)) << "the command went on alone";
}

// The first tick's refresh shows the "CE JOUR" box of the first of two events
// when the session ends: the window closes once the refresh is over, without
// the second box that nobody would answer.
TEST_F(WindowClosing, EndOfTheSessionDuringAnEventBoxShowsNoOtherBox)
{
    class EndingInTheBox : public TMessageService {
    public:
        TAnswer show(TMessageKind, const QString &, const QString &text, TButtons, TAnswer) override
        {
            if (text.startsWith(QStringLiteral("CE JOUR"))) {
                boxes << text;
                if (form)
                    form->EndSession();
            }
            return TAnswer::Ok;
        }
        TFormAgenda *form = nullptr;
        QStringList boxes;
    } service;
    data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QStringLiteral("D"), QStringLiteral("Dentiste")),
                                                   line(kToday, 0, QStringLiteral("D"), QStringLiteral("Garage"))});
    SetMessageService(&service);
    TClock::SetFixed(at(9, 0));
    window = std::make_unique<TFormAgenda>(params, environment, TFormAgendaParts{});
    service.form = window.get();
    window->Start();
    SetMessageService(nullptr);
    EXPECT_EQ(service.boxes, QStringList{QStringLiteral("CE JOUR Mar 12/03/2024 :  Dentiste")});
    EXPECT_TRUE(window->Closed());
    EXPECT_TRUE(ReadTextLines(params.IniFileName)) << "saved on closing";
}

// The preferences are open, the main window hidden behind them: it closes and
// saves, the preferences close as cancelled, and nothing shows it again.
TEST_F(WindowClosing, EndOfTheSessionWithThePreferencesOpen)
{
    params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
    TFormAgenda &w = open(at(10, 15, 30), DefaultFormParts());
    w.Timer().stop();
    params.Recall = 5; // changed since the start, kept only by the window
    bool hidden = false;
    WhenShown<TFormParametre>([&](TFormParametre &) {
        hidden = !w.isVisible();
        w.EndSession();
    });
    QTest::mouseClick(child<QToolButton>("SpeedButtonConfig"), Qt::LeftButton);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(w.Closed());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the preferences closed";
    const auto saved = ReadTextLines(params.IniFileName);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->contains(QStringLiteral("Recall=5")));
}

// A quit of the application that the window did not see (aboutToQuit).
TEST_F(WindowClosing, QuitOfTheApplicationSavesThroughTheWatch)
{
    TFormAgenda &w = open();
    TSessionEndWatch watch([&w] { w.EndSession(); });
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(w.Closed());
    EXPECT_TRUE(ReadTextLines(params.IniFileName)) << "saved on closing";
}

} // namespace
} // namespace agenda::test
