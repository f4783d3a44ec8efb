// The names and captions a screen reader gives the fields of the secondary
// windows: a "labelled by" relation for each field whose caption is a tick
// box or a group box, whose subject the preferences' fields say, an Alt+letter
// on every caption of the preferences, the purge window's question read as a
// text, the search's count told when it changes, and the high-contrast
// choice of the colours.

#include "window_fixture.h"

#include "ui/common/accessible_events.h"
#include "ui/dialogs/form_config_agenda.h"
#include "ui/dialogs/form_list_supp.h"
#include "ui/dialogs/form_parametre.h"
#include "ui/dialogs/form_recherche.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace agenda::test {
namespace {

class FieldNames : public WindowTest {
public:
    FieldNames()
    {
        data.writeLines(QStringLiteral("Agenda.txt"), {line(kToday, 0, QString(), QStringLiteral("Dentiste"))});
    }
    ~FieldNames() override { dialog.reset(); }

    using WindowTest::data;
    using WindowTest::params;
    using WindowTest::program;

    template <typename T, typename... Args>
    QWidget *make(Args &&...args)
    {
        dialog = std::make_unique<T>(std::forward<Args>(args)...);
        return dialog.get();
    }

    std::unique_ptr<QWidget> dialog;
};

// The texts of the labels a field is labelled by, as a client reads them.
QStringList LabelsOf(QWidget *field)
{
    QStringList texts;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    if (!iface)
        return texts;
    for (const auto &[label, relation] : iface->relations(QAccessible::Label))
        if (label->role() == QAccessible::StaticText)
            texts << label->text(QAccessible::Name);
    return texts;
}

struct TLabelCase {
    const char *name;
    std::function<QWidget *(FieldNames &)> make;
    const char *field;
    QString label;
};

class LabelledField : public FieldNames, public testing::WithParamInterface<TLabelCase> {};

TEST_P(LabelledField, IsLabelledByItsCaption)
{
    QWidget *w = GetParam().make(*this);
    auto *field = w->findChild<QWidget *>(QString::fromLatin1(GetParam().field));
    ASSERT_TRUE(field);
    EXPECT_TRUE(LabelsOf(field).contains(GetParam().label)) << LabelsOf(field).join(", ").toStdString();
}

QWidget *Editor(FieldNames &t)
{
    return t.make<TFormConfigAgenda>(t.params, TConfigAgendaParts{});
}
QWidget *Search(FieldNames &t)
{
    return t.make<TFormRecherche>(t.params, TSearchEditorOpener{});
}
QWidget *Preferences(FieldNames &t)
{
    return t.make<TFormParametre>(t.params);
}

const TLabelCase kLabelCases[] = {
    {"EditorRank", Editor, "EditJSemaineVal", QStringLiteral("Rang du jour dans le mois")},
    {"EditorWeekday", Editor, "ComboBoxJour", QStringLiteral("Jour de la semaine")},
    {"EditorInterval", Editor, "EditCycleVal", QStringLiteral("Nombre de l'intervalle")},
    {"EditorIntervalUnit", Editor, "ComboBoxCycleType", QStringLiteral("Unité de l'intervalle")},
    {"EditorCommand", Editor, "EditCmd", QStringLiteral("Commande")},
    {"SearchDate", Search, "DateTimePickerDate", QStringLiteral("Date")},
    {"SearchText", Search, "EditText", QStringLiteral("Texte cherché")},
    {"PreferencesFont0", Preferences, "RzFontComboBox0", QStringLiteral("Police (Niveau 0)")},
    {"PreferencesFont3", Preferences, "RzFontComboBox3", QStringLiteral("Police (Niveau 5 à +)")},
};

INSTANTIATE_TEST_SUITE_P(Windows, LabelledField, testing::ValuesIn(kLabelCases),
                         [](const testing::TestParamInfo<TLabelCase> &info) { return std::string(info.param.name); });

QString Name(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

TEST_F(FieldNames, TheSecondSubjectsFieldsSayWhose)
{
    QWidget *w = Preferences(*this);
    QWidget *panel = w->findChild<QWidget *>(QStringLiteral("PanelSujet2"));
    ASSERT_TRUE(panel);
    QStringList fields;
    for (QWidget *field : panel->findChildren<QWidget *>()) {
        // The fields the window made, not the parts Qt makes them of.
        if (!(field->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton *>(field)
            || field->objectName().isEmpty() || field->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        fields << field->objectName();
        EXPECT_TRUE(Name(field).endsWith(QStringLiteral("sujet 2"))) << field->objectName().toStdString();
    }
    EXPECT_GE(fields.size(), 6) << fields.join(", ").toStdString();
    EXPECT_EQ(Name(panel), QStringLiteral("Sujet 2"));
    EXPECT_EQ(Name(w->findChild<QWidget *>(QStringLiteral("FrameSujet1"))
                       ->findChild<QWidget *>(QStringLiteral("ComboBoxVille"))),
              QStringLiteral("Ville de naissance sujet 1"));
}

TEST_F(FieldNames, ThePreferencesTabsAreNamedAndEachCaptionTakesAnAltLetter)
{
    auto *tabs = Preferences(*this)->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(Name(tabs), QStringLiteral("Pages de la configuration"));
    for (int t = 0; t < tabs->count(); ++t) {
        QStringList letters;
        for (QWidget *w : tabs->widget(t)->findChildren<QWidget *>()) {
            QString text;
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy() && !label->isHidden())
                text = label->text();
            else
                continue;
            // The bold boxes of the text colours are told apart by their
            // names only.
            if (text == QStringLiteral("Gras"))
                continue;
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            EXPECT_GE(amp, 0) << tabs->tabText(t).toStdString() << ": " << text.toStdString();
            if (amp >= 0)
                letters << text.mid(amp + 1, 1).toUpper();
        }
        QStringList clashes;
        for (const QString &letter : letters)
            if (letters.count(letter) > 1 && !clashes.contains(letter))
                clashes << letter;
        EXPECT_TRUE(clashes.isEmpty()) << tabs->tabText(t).toStdString() << ": "
                                       << clashes.join(QStringLiteral(", ")).toStdString() << " taken twice among "
                                       << letters.join(QString()).toStdString();
    }
}

TEST_F(FieldNames, ThePurgeWindowsQuestionIsReadAsAText)
{
    QWidget *w = make<TFormListSupp>(QStringList{QStringLiteral("Payer le loyer")});
    QAccessibleInterface *question =
        QAccessible::queryAccessibleInterface(w->findChild<QWidget *>(QStringLiteral("Label1")));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->role(), QAccessible::StaticText);
    EXPECT_EQ(question->text(QAccessible::Name),
              QStringLiteral("Les événements ci-dessous sont devenus inutiles. Confirmez-vous leur suppression ?"));
}

TEST_F(FieldNames, TheHighContrastChoiceSetsEveryColourAndOkKeepsIt)
{
    QWidget *w = Preferences(*this);
    w->show();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtnContrast")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    const THighContrastColours colours = HighContrastColours();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(params.Colors.AColor[i].Color, colours.text[i]) << i;
        EXPECT_EQ(params.Colors.GColor[i], colours.grid[i]) << i;
    }
}

std::vector<QString> *g_told = nullptr;

TEST_F(FieldNames, TheSearchTellsItsCountWhenItChanges)
{
    std::vector<QString> told;
    g_told = &told;
    SetAccessibleEventSink([](QAccessibleEvent *event) {
        if (g_told && event->type() == QAccessible::Focus)
            if (QAccessibleInterface *iface = event->accessibleInterface())
                g_told->push_back(iface->text(QAccessible::Name));
    });
    auto *w = static_cast<TFormRecherche *>(Search(*this));
    w->show();
    QApplication::setActiveWindow(w);
    w->findChild<QLineEdit *>(QStringLiteral("EditText"))->setText(QStringLiteral("Dentiste"));
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtnSearch")), Qt::LeftButton);
    SetAccessibleEventSink({});
    g_told = nullptr;
    const QString count = w->findChild<QLabel *>(QStringLiteral("Label2"))->text();
    EXPECT_FALSE(count.isEmpty());
    EXPECT_NE(std::find(told.begin(), told.end(), count), told.end()) << count.toStdString();
}

} // namespace
} // namespace agenda::test
