// What a screen reader is told when a window changes what it shows without
// the focus moving into it: each page of the event wizard whose focus stays on
// the bottom bar, read as a panel named by its heading with its texts (the
// summary on the last page); the other pages named around the field that
// takes the focus.

#include "widget_lookup.h"

#include "support/test_support.h"
#include "ui/common/accessible_events.h"
#include "ui/dialogs/form_wizard.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace agenda::test {
namespace {

// The objects given the focus meanwhile, as a screen reader reads them.
struct TTold {
    QAccessible::Role role;
    QString name;
    QString texts; // the texts inside, one a line
};
std::vector<TTold> *g_told = nullptr;

QString TextsInside(QAccessibleInterface *iface)
{
    QStringList texts;
    for (int k = 0; k < iface->childCount(); ++k) {
        QAccessibleInterface *child = iface->child(k);
        if (!child || child->state().invisible)
            continue;
        if (child->role() == QAccessible::StaticText)
            texts << child->text(QAccessible::Name);
        const QString deeper = TextsInside(child);
        if (!deeper.isEmpty())
            texts << deeper;
    }
    return texts.join(QLatin1Char('\n'));
}

void RecordTold(QAccessibleEvent *event)
{
    if (!g_told || event->type() != QAccessible::Focus)
        return;
    if (QAccessibleInterface *iface = event->accessibleInterface())
        g_told->push_back({iface->role(), iface->text(QAccessible::Name), TextsInside(iface)});
}

// The name of the panel a widget is on.
QString PanelAround(QWidget *w)
{
    for (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w); iface; iface = iface->parent())
        if (iface->role() == QAccessible::Pane && !iface->text(QAccessible::Name).isEmpty())
            return iface->text(QAccessible::Name);
    return QString();
}

class WizardPagesSpoken : public testing::Test {
protected:
    WizardPagesSpoken()
    {
        saints = program.writeLines(QStringLiteral("Agenda_ST.txt"),
                                    {QStringLiteral(R"("18","08","????","???","ST","Ste Hélène")")});
        SetAccessibleEventSink(RecordTold);
        g_told = &told;
        form = std::make_unique<TFormWizard>(data.path(), false, saints);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    ~WizardPagesSpoken() override
    {
        g_told = nullptr;
        SetAccessibleEventSink({});
    }
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return Child<T>(form.get(), QString::fromLatin1(name));
    }
    void next()
    {
        told.clear();
        QTest::keyClick(child<QPushButton>("ButtonSuiv"), Qt::Key_Space);
    }

    TempFolder program;
    TempFolder data;
    QString saints;
    std::vector<TTold> told;
    std::unique_ptr<TFormWizard> form;
};

TEST_F(WizardPagesSpoken, EachPageIsToldWithItsHeadingAndTexts)
{
    // The kind of event: the focus stays on "Suivant >".
    next();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].role, QAccessible::Pane);
    EXPECT_EQ(told[0].name, QStringLiteral("Type de l'événement"));
    EXPECT_TRUE(told[0].texts.contains(QStringLiteral("Quel est le type de l'événement à rajouter dans l'Agenda ?")))
        << told[0].texts.toStdString();
    EXPECT_TRUE(told[0].texts.contains(QStringLiteral("Si l'événement à rajouter est une fête, cliquez sur Fête.")));

    // The birthday: the name field takes the focus, inside the page's panel.
    next();
    EXPECT_TRUE(told.empty());
    ASSERT_EQ(QApplication::focusWidget(), child("EditAnniNom"));
    EXPECT_EQ(PanelAround(QApplication::focusWidget()), QStringLiteral("Ajout d'un anniversaire"));

    child<QLineEdit>("EditAnniNom")->setText(QStringLiteral("Marie Durand"));
    child<QLineEdit>("EditJour")->setText(QStringLiteral("12"));
    child<QLineEdit>("EditMois")->setText(QStringLiteral("05"));
    child<QLineEdit>("EditAnnee")->setText(QStringLiteral("1982"));
    next();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, QStringLiteral("Fin de l'Assistant Ajout d'un événement"));
    EXPECT_TRUE(told[0].texts.contains(QStringLiteral("Nom : Marie Durand"))) << told[0].texts.toStdString();
    EXPECT_TRUE(told[0].texts.contains(QStringLiteral("Niveau : 10 jours"))) << told[0].texts.toStdString();
}

TEST_F(WizardPagesSpoken, GoingBackToAPageTellsItAgain)
{
    next();
    next();
    told.clear();
    QTest::keyClick(child<QPushButton>("ButtonPrec"), Qt::Key_Space);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, QStringLiteral("Type de l'événement"));
}

} // namespace
} // namespace agenda::test
