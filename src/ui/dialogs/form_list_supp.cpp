#include "ui/dialogs/form_list_supp.h"

#include "ui/common/accessible_role.h"
#include "ui/dialogs/editor_widgets.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace agenda {

TFormListSupp::TFormListSupp(const QStringList &texts, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormListSupp"));
    setWindowTitle(QStringLiteral("Suppression des événements inutiles"));
    setMinimumSize(400, 200);
    resize(425, 223);

    auto *column = new QVBoxLayout(this);
    Label1 = new TClickLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The window's question, which a screen reader reads with the window's
    // title; a click or Space on it still unticks every line. The role before
    // the text, which makes Qt build the label's accessible interface.
    SetAccessibleRole(Label1, QAccessible::StaticText);
    Label1->setText(
        QStringLiteral("Les événements ci-dessous sont devenus inutiles. Confirmez-vous leur suppression ?"));
    Label1->setWordWrap(true);
    Label1->setToolTip(QStringLiteral("Cliquez ici pour tout décocher"));
    connect(Label1, &TClickLabel::clicked, this, &TFormListSupp::LabelClick);
    column->addWidget(Label1);

    RzCheckListSupp = new QListWidget(this);
    RzCheckListSupp->setObjectName(QStringLiteral("RzCheckListSupp"));
    RzCheckListSupp->setAccessibleName(QStringLiteral("Événements à supprimer"));
    RzCheckListSupp->setUniformItemSizes(true);
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts[i], RzCheckListSupp);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, i);
    }
    if (RzCheckListSupp->count() > 0)
        RzCheckListSupp->setCurrentRow(0);
    column->addWidget(RzCheckListSupp, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnOui = new QPushButton(QStringLiteral("&Oui"), this);
    BitBtnOui->setObjectName(QStringLiteral("BitBtnOui"));
    BitBtnNon = new QPushButton(QStringLiteral("&Non"), this);
    BitBtnNon->setObjectName(QStringLiteral("BitBtnNon"));
    // Deleting takes a deliberate "Oui": a hurried Enter keeps the lines.
    BitBtnNon->setDefault(true);
    connect(BitBtnOui, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnNon, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(BitBtnOui);
    buttons->addWidget(BitBtnNon);
    column->addLayout(buttons);

    setTabOrder(RzCheckListSupp, BitBtnOui);
    setTabOrder(BitBtnOui, BitBtnNon);
    setTabOrder(BitBtnNon, Label1);
    RzCheckListSupp->setFocus();
}

std::vector<int> TFormListSupp::Ticked() const
{
    std::vector<int> ticked;
    for (int i = 0; i < RzCheckListSupp->count(); ++i)
        if (const QListWidgetItem *item = RzCheckListSupp->item(i); item->checkState() == Qt::Checked)
            ticked.push_back(item->data(Qt::UserRole).toInt());
    return ticked;
}

void TFormListSupp::LabelClick()
{
    for (int i = 0; i < RzCheckListSupp->count(); ++i)
        RzCheckListSupp->item(i)->setCheckState(Qt::Unchecked);
}

std::optional<std::vector<int>> AskWhichToPurge(const QStringList &texts, QWidget *parent)
{
    TFormListSupp window(texts, parent);
    if (parent) {
        const QRect r = parent->frameGeometry();
        window.move(r.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.Ticked();
}

} // namespace agenda
