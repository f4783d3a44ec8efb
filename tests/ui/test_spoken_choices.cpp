// The choice lists of every window as a screen reader hears them: the chosen
// entry is the list's description, read after its label when it takes the
// focus, and each entry chosen from the keyboard is told as the focus on an
// entry of that name inside the list.

#include "window_fixture.h"

#include "ui/common/accessible_events.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_wizard.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace agenda::test {
namespace {

// The entries a screen reader was given the focus on meanwhile, with the list
// each one belongs to.
struct TFocused {
    QString name;
    QAccessible::Role role;
    QObject *list;
};
std::vector<TFocused> *g_focused = nullptr;

void RecordFocus(QAccessibleEvent *event)
{
    if (!g_focused || event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || iface->object())
        return;
    QAccessibleInterface *parent = iface->parent();
    g_focused->push_back({iface->text(QAccessible::Name), iface->role(), parent ? parent->object() : nullptr});
}

class SpokenChoices;
struct TChoiceCase {
    const char *name;
    std::function<QWidget *(SpokenChoices &)> make;
    QStringList lists; // lists a new entry is chosen in from the keyboard, in turn
};

class SpokenChoices : public WindowTest, public testing::WithParamInterface<TChoiceCase> {
public:
    SpokenChoices()
    {
        data.writeLines(QStringLiteral("Agenda.txt"), {kDentiste});
        SetAccessibleEventSink(RecordFocus);
    }
    ~SpokenChoices() override
    {
        SetAccessibleEventSink({});
        g_focused = nullptr;
        dialog.reset();
    }

    using WindowTest::data;
    using WindowTest::params;
    using WindowTest::program;

    template <typename T, typename... Args>
    QWidget *make(Args &&...args)
    {
        dialog = std::make_unique<T>(std::forward<Args>(args)...);
        return dialog.get();
    }

    QWidget *editor(const QString &openedLine)
    {
        TConfigAgendaParts parts;
        parts.wizard = [](QWidget *, QString &) { return false; };
        auto *w = static_cast<TFormConfigAgenda *>(make<TFormConfigAgenda>(params, parts));
        w->Open(TEditorMemory{}, 0, openedLine, {});
        return w;
    }

    static inline const QString kDentiste = line(kToday, 0, QString(), QStringLiteral("Dentiste"));
    std::unique_ptr<QWidget> dialog;
};

// Shows the tab page or stacked page the widget is on.
void Reveal(QWidget *w)
{
    for (QWidget *p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
            stack->setCurrentWidget(p);
    QApplication::processEvents();
}

QString Description(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("<none>");
}

TEST_P(SpokenChoices, EachListTellsItsEntryOnFocusAndOnEveryChange)
{
    QWidget *w = GetParam().make(*this);
    w->show();
    QApplication::setActiveWindow(w);
    for (QComboBox *list : w->findChildren<QComboBox *>()) {
        Reveal(list);
        EXPECT_EQ(Description(list), list->currentText()) << list->objectName().toStdString();
    }
    for (const QString &name : GetParam().lists) {
        auto *list = w->findChild<QComboBox *>(name);
        ASSERT_TRUE(list) << name.toStdString();
        Reveal(list);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus()) << name.toStdString();
        std::vector<TFocused> focused;
        g_focused = &focused;
        const int before = list->currentIndex();
        QTest::keyClick(list, before + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        g_focused = nullptr;
        ASSERT_NE(list->currentIndex(), before) << name.toStdString();
        ASSERT_EQ(focused.size(), 1u) << name.toStdString();
        EXPECT_EQ(focused[0].name, list->currentText()) << name.toStdString();
        EXPECT_EQ(focused[0].role, QAccessible::StaticText);
        EXPECT_EQ(focused[0].list, list);
        EXPECT_EQ(Description(list), list->currentText()) << name.toStdString();
    }
}

class BlockedChoiceList : public SpokenChoices {};

TEST_F(BlockedChoiceList, IsDescribedWhenReached)
{
    QWidget *w = editor(QString());
    w->show();
    QApplication::setActiveWindow(w);
    auto *list = w->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    ASSERT_TRUE(list);
    w->findChild<QWidget *>(QStringLiteral("SpeedButton6"))->setFocus(Qt::TabFocusReason);
    {
        const QSignalBlocker block(list);
        list->setCurrentIndex(list->count() - 1);
    }
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Description(list), list->currentText());
}

const TChoiceCase kChoiceCases[] = {
    // A line's fields changed, the file list waits: the level first.
    {"AgendaEditor", [](SpokenChoices &t) { return t.editor(SpokenChoices::kDentiste); }, {"ComboBoxNiveau"}},
    {"AgendaEditorFiles", [](SpokenChoices &t) { return t.editor(QString()); }, {"ComboBox1"}},
    {"Wizard",
     [](SpokenChoices &t) {
         return t.make<TFormWizard>(t.data.path(), true, t.program.file(QStringLiteral("Agenda_ST.txt")));
     },
     {"ComboBoxAnniNiveau", "ComboBoxFeteNiveau"}},
    {"Preferences",
     [](SpokenChoices &t) { return t.make<TFormParametre>(t.params); },
     {"ComboBoxModule", "RzColorComboBox0", "RzColorComboBoxG3", "RzFontComboBox3"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, SpokenChoices, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<TChoiceCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda::test
