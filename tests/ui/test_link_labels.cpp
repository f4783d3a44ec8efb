// The links of the about box and of the preferences' Ephéméride tab from the
// keyboard: Tab and Shift+Tab pass them in one press, and once a link is
// opened Enter presses OK instead of opening it again. A link that nothing can
// open says so in a box, not on standard error.

#include "core/common/file_utils.h"
#include "settings/params.h"
#include "settings/settings_file.h"
#include "support/test_support.h"
#include "ui/common/window_helpers.h"
#include "ui/dialogs/form_about.h"
#include "ui/dialogs/form_parametre.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace agenda::test {
namespace {

struct LinkCase {
    const char *name;
    std::function<std::unique_ptr<QDialog>(TParams &)> open;
    const char *link;
};

// Failures name the row.
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkLabel : public testing::TestWithParam<LinkCase> {
protected:
    LinkLabel()
    {
        SetProgramDir(program.path());
        TSettingsEnvironment env;
        env.userName = QStringLiteral("paul");
        DefaultSettings(params, env);
        SetWebAddressOpener([this](const QUrl &u) { opened << u; });
        window = GetParam().open(params);
        window->show();
        QApplication::setActiveWindow(window.get());
        link = window->findChild<QLabel *>(QString::fromLatin1(GetParam().link));
        ok = window->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    }
    ~LinkLabel() override
    {
        window.reset();
        SetWebAddressOpener(nullptr);
        SetProgramDir(QString());
    }
    // The link, reached by Tab.
    void tabToLink()
    {
        link->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), link);
    }

    TempFolder program;
    TParams params;
    std::unique_ptr<QDialog> window;
    QLabel *link = nullptr;
    QPushButton *ok = nullptr;
    QList<QUrl> opened;
};

// The window opens with the focus elsewhere: Enter closes it and opens nothing.
TEST_P(LinkLabel, EnterAtOnceOpensNoLink)
{
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_NE(QApplication::focusWidget(), link);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_P(LinkLabel, TabAndShiftTabLeaveItInOnePress)
{
    ASSERT_TRUE(link && ok);
    for (const bool back : {true, false}) {
        tabToLink();
        QTest::keyClick(link, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_NE(QApplication::focusWidget(), link) << (back ? "Shift+Tab" : "Tab");
    }
}

TEST_P(LinkLabel, OnceOpenedEnterPressesOk)
{
    ASSERT_TRUE(link && ok);
    tabToLink();
    QTest::keyClick(link, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1) << "Enter on the link opens it";
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
}

TEST_P(LinkLabel, AClickOnItLeavesTheFocusOnOk)
{
    ASSERT_TRUE(link && ok);
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->contentsRect().center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), ok);
}

INSTANTIATE_TEST_SUITE_P(Windows, LinkLabel,
                         testing::Values(LinkCase{"AboutBox",
                                                  [](TParams &) -> std::unique_ptr<QDialog> {
                                                      return std::make_unique<TFormAbout>(
                                                          TDateTime::fromYmd(2024, 3, 10));
                                                  },
                                                  "LabelWeb"},
                                         LinkCase{"PreferencesEphemeris",
                                                  [](TParams &params) -> std::unique_ptr<QDialog> {
                                                      auto w = std::make_unique<TFormParametre>(params);
                                                      w->SetActivePage(2);
                                                      return w;
                                                  },
                                                  "LabelLienLonLat"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Qt's messages while the address is opened, which would go to standard error.
QStringList g_qtMessages;

struct OpenFailureCase {
    const char *name;
    std::function<QUrl(const TempFolder &)> address;
    std::function<QString(const QUrl &)> warning;
};

// Failures name the row.
void PrintTo(const OpenFailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkNobodyOpens : public testing::TestWithParam<OpenFailureCase> {};

// Qt's offscreen platform opens nothing, as a desktop without a browser.
TEST_P(LinkNobodyOpens, IsReportedInABox)
{
    TempFolder folder;
    RecordingMessages messages;
    g_qtMessages.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { g_qtMessages << text; });
    const QUrl address = GetParam().address(folder);
    const bool opened = OpenWebAddress(address);
    qInstallMessageHandler(before);
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, TMessageKind::Warning);
    EXPECT_EQ(messages.shown[0].text, GetParam().warning(address));
    EXPECT_TRUE(g_qtMessages.isEmpty()) << g_qtMessages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkNobodyOpens,
    testing::Values(OpenFailureCase{"AWebAddress", [](const TempFolder &) { return QUrl(kGazetteerAddress); },
                                    [](const QUrl &) {
                                        return QStringLiteral("Aucun navigateur ni aucun programme n'a pu ouvrir ")
                                               + kGazetteerAddress
                                               + QStringLiteral(". Installez un navigateur Web, ou ouvrez cette "
                                                                "adresse vous-même.");
                                    }},
                    OpenFailureCase{"ALocalPage",
                                    [](const TempFolder &f) {
                                        return QUrl::fromLocalFile(f.write(QStringLiteral("agenda.html"), "<p>"));
                                    },
                                    [](const QUrl &u) { return LinkNotOpenedText(u); }},
                    OpenFailureCase{
                        "APageThatIsNotThere",
                        [](const TempFolder &f) { return QUrl::fromLocalFile(f.file(QStringLiteral("agenda.html"))); },
                        [](const QUrl &u) {
                            return QStringLiteral("Le fichier ") + u.toLocalFile()
                                   + QStringLiteral(" est introuvable.");
                        }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda::test
