// The window program's real message boxes: which window each belongs to (the
// window manager stacks a box above its owner; tests/desktop sees that), and
// which button Enter presses.

#include "modal_helper.h"
#include "support/test_support.h"
#include "ui/common/message_boxes.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace agenda::test {
namespace {

// Shows one box through the window program's service; look reads the box
// from inside its loop, then Enter closes it. The box's answer.
TAnswer showBox(TButtons buttons, TAnswer defaultAnswer, const std::function<void(QMessageBox &)> &look)
{
    TMessageBoxes boxes;
    WhenShown<QMessageBox>([&](QMessageBox &box) {
        look(box);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    return boxes.show(TMessageKind::Question, QStringLiteral("Avertissement"), QStringLiteral("Sûr ?"), buttons,
                      defaultAnswer);
}

struct DefaultCase {
    const char *name;
    TButtons buttons;
    TAnswer defaultAnswer;
    const char *defaultText;
    TAnswer enter;
};

// Failures name the row.
void PrintTo(const DefaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoxDefault : public testing::TestWithParam<DefaultCase> {};

TEST_P(BoxDefault, EnterPressesTheNamedButton)
{
    QString shown;
    const TAnswer answer = showBox(GetParam().buttons, GetParam().defaultAnswer, [&](QMessageBox &box) {
        if (box.defaultButton())
            shown = box.defaultButton()->text();
    });
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().defaultText));
    EXPECT_EQ(answer, GetParam().enter);
}

INSTANTIATE_TEST_SUITE_P(
    MessageBoxes, BoxDefault,
    testing::Values(DefaultCase{"AQuestionAsUsual", TButtons::YesNo, UsualDefault(TButtons::YesNo), "&Oui",
                                TAnswer::Yes},
                    DefaultCase{"AConfirmationToDelete", TButtons::YesNo, TAnswer::No, "&Non", TAnswer::No},
                    DefaultCase{"AMessage", TButtons::Ok, UsualDefault(TButtons::Ok), "OK", TAnswer::Ok},
                    DefaultCase{"AButtonTheBoxHasNot", TButtons::Ok, TAnswer::Yes, "OK", TAnswer::Ok}),
    [](const auto &info) { return std::string(info.param.name); });

// The window each box belongs to, as the program is when it opens.
TEST(MessageBoxOwner, IsTheWindowInFrontElseTheMainWindow)
{
    const auto ownerOfABox = [] {
        std::optional<QWidget *> owner;
        showBox(TButtons::Ok, TAnswer::Ok, [&](QMessageBox &box) { owner = box.parentWidget(); });
        return owner;
    };
    EXPECT_EQ(ownerOfABox(), nullptr) << "before any window, as the settings' messages at start-up";

    QMainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(ownerOfABox(), &main) << "the refresh's CE JOUR box";

    QDialog secondary(&main);
    std::optional<QWidget *> fromTheDialog;
    WhenShown<QDialog>([&](QDialog &d) {
        fromTheDialog = ownerOfABox();
        d.reject();
    });
    secondary.exec();
    EXPECT_EQ(fromTheDialog, &secondary) << "a confirmation of the editor or the search";

    main.hide();
    EXPECT_EQ(ownerOfABox(), nullptr) << "not a hidden window";
}

} // namespace
} // namespace agenda::test
