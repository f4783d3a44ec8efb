#include "ui/dialogs/form_rich_edit.h"

#include "ui/common/window_helpers.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace agenda {

QTextEdit *MakeDocumentBox(const QString &name, QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setAccessibleName(QStringLiteral("Document"));
    return box;
}

void CentreOnScreen(QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

TFormRichEdit::TFormRichEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRichEdit"));
    setWindowTitle(QStringLiteral("RichEdit"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    RichEdit1 = MakeDocumentBox(QStringLiteral("RichEdit1"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 6);
    column->addWidget(RichEdit1, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BitBtn1);
    row->addStretch(1);
    column->addLayout(row);
    resize(560, 422);
    CentreOnScreen(this);
}

bool TFormRichEdit::LoadFile(const QString &path, QString *error)
{
    return ShowRtfFile(RichEdit1, path, error);
}

void TFormRichEdit::ShowLine(const QString &text)
{
    RichEdit1->setPlainText(text);
}

} // namespace agenda
