// The preferences' "Démarrer AGENDA à l'ouverture de session" box, clicked as
// a user would: it shows whether the log-on entry is there, "OK" writes or
// removes the entry, "Annuler" leaves it as it was, and a failure is said.

#include "widget_lookup.h"

#include "core/common/clock.h"
#include "core/common/file_utils.h"
#include "platform/desktop_entry.h"
#include "settings/settings_file.h"
#include "support/test_support.h"
#include "ui/dialogs/form_parametre.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace agenda::test {
namespace {

class LogonStartBox : public testing::Test {
protected:
    LogonStartBox()
    {
        qputenv("XDG_CONFIG_HOME", home.file(QStringLiteral("config")).toLocal8Bit());
        SetProgramDir(program.path());
        TSettingsEnvironment env;
        env.userName = QStringLiteral("paul");
        DefaultSettings(params, env);
        params.AstroBio.Sujet[0].DateNaiss = TDateTime::fromYmd(1970, 3, 12);
        params.AstroBio.Sujet[1].DateNaiss = TDateTime::fromYmd(1975, 6, 1);
    }
    ~LogonStartBox() override
    {
        form.reset();
        SetProgramDir(QString());
        qunsetenv("XDG_CONFIG_HOME");
    }

    QCheckBox *open()
    {
        form = std::make_unique<TFormParametre>(params);
        form->show();
        return Child<QCheckBox>(form.get(), QStringLiteral("CheckBoxLogonStart"));
    }
    void click(const char *button) const
    {
        QTest::mouseClick(Child<QPushButton>(form.get(), QString::fromLatin1(button)), Qt::LeftButton);
    }
    QString entry() const { return home.file(QStringLiteral("config/autostart/agenda.desktop")); }

    TempFolder home;
    TempFolder program;
    TParams params;
    std::unique_ptr<TFormParametre> form;
};

TEST_F(LogonStartBox, TickedAndOkWritesTheEntry)
{
    QCheckBox *box = open();
    EXPECT_EQ(box->text(), QStringLiteral("&Démarrer AGENDA à l'ouverture de session"));
    EXPECT_FALSE(box->isChecked());
    box->click();
    click("BitBtn1");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(home.read(QStringLiteral("config/autostart/agenda.desktop")),
              platform::AutostartEntryText(QCoreApplication::applicationFilePath()).toUtf8());

    // Shown ticked next time; unticked and "OK", the entry is gone.
    box = open();
    EXPECT_TRUE(box->isChecked());
    box->click();
    click("BitBtn1");
    EXPECT_FALSE(QFileInfo::exists(entry()));
}

TEST_F(LogonStartBox, AnnulerLeavesTheEntryAsItWas)
{
    QCheckBox *box = open();
    box->click();
    click("BitBtn2");
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("config/autostart"))));

    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("config/autostart"))));
    home.write(QStringLiteral("config/autostart/agenda.desktop"), "[Desktop Entry]\n");
    box = open();
    EXPECT_TRUE(box->isChecked());
    box->click();
    click("BitBtn2");
    EXPECT_EQ(home.read(QStringLiteral("config/autostart/agenda.desktop")), "[Desktop Entry]\n");
}

// The settings are taken all the same; the box tells the truth next time.
TEST_F(LogonStartBox, AnEntryThatCannotBeWrittenIsSaid)
{
    RecordingMessages messages;
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("config"))));
    home.write(QStringLiteral("config/autostart"), "not a folder");
    open()->click();
    click("BitBtn1");
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Le fichier ") + entry()))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("AGENDA ne démarrera pas à l'ouverture de session.")));
    EXPECT_FALSE(open()->isChecked());
}

} // namespace
} // namespace agenda::test
