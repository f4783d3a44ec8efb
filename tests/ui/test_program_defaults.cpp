// What the window program gives every window at start-up, on a desktop whose
// language is not French (the tests pin the C locale): French dates and
// calendars, the desktop's own decimal separator for typed numbers, and the
// program's icon.

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "settings/params.h"
#include "settings/settings_file.h"
#include "support/test_support.h"
#include "ui/common/desktop.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_recherche.h"
#include "ui/dialogs/frame_lon_lat.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

class ProgramDefaults : public testing::Test {
protected:
    ProgramDefaults() { SetProgramDir(QStringLiteral(AGENDA_PROGRAM_DIR "/")); }
    ~ProgramDefaults() override
    {
        QLocale::setDefault(m_locale);
        QApplication::setWindowIcon(QIcon());
        TClock::SetFixed(std::nullopt);
        SetProgramDir(QString());
    }

private:
    QLocale m_locale;
};

TEST_F(ProgramDefaults, TheSearchWindowsDatePickerSpeaksFrench)
{
    ASSERT_NE(QLocale::system().language(), QLocale::French) << "an English desktop";
    InstallProgramDefaults();
    TClock::SetFixed(TDateTime::fromYmd(2024, 3, 12));
    TParams params;
    TFormRecherche search(params, [](QWidget *, int, const QString &) {});
    auto *picker = search.findChild<QDateEdit *>(QStringLiteral("DateTimePickerDate"));
    ASSERT_TRUE(picker);
    QCalendarWidget *calendar = picker->calendarWidget();
    ASSERT_TRUE(calendar);
    calendar->setSelectedDate(QDate(2024, 3, 12));
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("mars"));
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun."));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
}

// The desktop's separator, not the French comma of the program's locale.
TEST_F(ProgramDefaults, CoordinatesKeepTheDesktopsDecimalSeparator)
{
    InstallProgramDefaults();
    TSettingsEnvironment env;
    env.userName = QStringLiteral("paul");
    TParams params;
    DefaultSettings(params, env);
    TFormParametre preferences(params);
    preferences.show();
    auto *place = preferences.findChild<TFrameLonLat *>(QStringLiteral("FrameVille1"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->LongitudeEdit()->text(), QStringLiteral("2.333"));
}

TEST_F(ProgramDefaults, EveryWindowCarriesTheProgramsIcon)
{
    InstallProgramDefaults();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull()) << "pictures/agenda.svg of the program folder";
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    // Drawn, not blank: the page's red header at the top of the picture.
    const QImage image = icon.pixmap(64, 64).toImage();
    EXPECT_GT(qAlpha(image.pixel(30, 15)), 200);
    EXPECT_GT(qRed(image.pixel(30, 15)), qBlue(image.pixel(30, 15)));

    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_TRUE(ProgramIcon(QStringLiteral("/no/such/picture.svg")).isNull());
}

} // namespace
} // namespace agenda::test
