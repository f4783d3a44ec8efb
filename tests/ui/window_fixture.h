#pragma once

// A main window over a program folder and a data folder of its own: the
// delivered files written by the test, a settings file and a settings store in
// the temporary folder, the clock fixed, sounds off. Nothing of the real user's
// is read or written.

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "core/common/startup.h"
#include "settings/params.h"
#include "settings/settings_file.h"
#include "support/test_support.h"
#include "ui/main/form_agenda.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace agenda::test {

class WindowTest : public testing::Test {
protected:
    WindowTest()
    {
        SetProgramDir(program.path());
        qputenv("XDG_CONFIG_HOME", (config.path() + QStringLiteral("xdg")).toLocal8Bit());
        environment.storePath = config.file(QStringLiteral("registry.ini"));
        environment.userName = QStringLiteral("paul");
        DefaultSettings(params, environment);
        params.IniFileName = program.file(QStringLiteral("ini/agenda_paul.ini"));
        params.General.DataPath = data.path();
        params.General.TimeToClose = 0;
        params.General.StayOnTop = false;
        params.General.KeepWindowPos = false;
        params.Sound = false;
        params.CalendarMode = false;
        params.ForceLevelMode = false;
        params.Recall = 0;
        params.ForecastDay = 10;
        params.AstroBio.Sujet[0].NomComplet = QStringLiteral("Paul");
        params.AstroBio.Sujet[1].NomComplet = QStringLiteral("Marie");
        params.LastCheck = kToday.addDays(-1);
        // Not just updated: the version history does not open at start-up.
        params.Version = CurrentVersion();
        program.writeLines(QStringLiteral("Agenda_ST.txt"),
                           {QStringLiteral("\"??\",\"??\",\"\",\"\",\"ST\",\"St Jour\"")});
        program.writeLines(QStringLiteral("Agenda_EP.txt"),
                           {QStringLiteral("\"??\",\"??\",\"\",\"\",\"EP\",\"Un fait.\"")});
    }

    ~WindowTest() override
    {
        window.reset();
        TClock::SetFixed(std::nullopt);
        SetProgramDir(QString());
    }

    // Tuesday 12 March 2024, 10:15:30.
    static inline const TDateTime kToday = TDateTime::fromYmd(2024, 3, 12);
    static TDateTime at(int h, int m, int s = 0)
    {
        return TDateTime(kToday.serial() + (h * 3600 + m * 60 + s) / 86400.0);
    }

    // Creates and starts the window with the clock at now; the timer is stopped
    // so that the test gives the ticks.
    TFormAgenda &open(TDateTime now = at(10, 15, 30), TFormAgendaParts parts = TFormAgendaParts{})
    {
        TClock::SetFixed(now);
        window = std::make_unique<TFormAgenda>(params, environment, std::move(parts));
        window->Start();
        window->Timer().stop();
        return *window;
    }

    // Runs work, in which the window waits for held's command; act runs inside
    // that wait once the command runs and ready() holds, then the command is
    // let go. A wait that does not get there within ten seconds fails the test
    // and is let go all the same.
    static void insideTheWait(const HeldCommand &held, const std::function<void()> &work,
                              const std::function<void()> &act, const std::function<bool()> &ready = {})
    {
        QElapsedTimer waited;
        waited.start();
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (held.Started() && (!ready || ready())) {
                probe.stop();
                act();
                held.Release();
            } else if (waited.hasExpired(10000)) {
                probe.stop();
                ADD_FAILURE() << "the wait for the command never came to the point the test waited for";
                held.Release();
            }
        });
        probe.start(10);
        work();
        held.Release();
    }

    // Opens the window the evening before, then ticks into the next day with
    // the timer running, so that ticks nest inside the wait for held's command
    // (an event of the next day with the flags OXW); act runs inside the wait
    // as insideTheWait says.
    TFormAgenda &tickIntoTheNextDay(const HeldCommand &held, TFormAgendaParts parts, const std::function<void()> &act,
                                    const std::function<bool()> &ready = {})
    {
        TFormAgenda &w = open(at(23, 59, 58), std::move(parts));
        TClock::SetFixed(TDateTime(kToday.serial() + 1));
        w.Timer().setInterval(200);
        w.Timer().start();
        insideTheWait(
            held, [&] { w.Timer1Timer(); }, act, ready);
        w.Timer().stop();
        return w;
    }

    // Null, without a failure, when there is none: a panel makes its controls
    // when it is first shown, and tests check that it has not yet.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    // An agenda line for a date: "dd","mm","yyyy", then level, flags, command, label.
    static QString line(TDateTime date, int level, const QString &flags, const QString &label,
                        const QString &command = QString())
    {
        int y, m, d;
        date.decode(y, m, d);
        return QStringLiteral("\"%1\",\"%2\",\"%3\",\"???\",\"???\",\"%4\",\"%5\",\"%6\",\"%7\",\"??\",\"??\",\"????\"")
            .arg(d, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(y)
            .arg(level)
            .arg(flags, command, label);
    }

    TempFolder program;
    TempFolder data;
    TempFolder config;
    TParams params;
    TSettingsEnvironment environment;
    std::unique_ptr<TFormAgenda> window;
};

} // namespace agenda::test
