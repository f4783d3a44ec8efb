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

QPushButton *MakeOkButton(QDialog *window)
{
    auto *button = new QPushButton(QStringLiteral("OK"), window);
    button->setObjectName(QStringLiteral("BitBtn1"));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, window, &QDialog::accept);
    return button;
}

QHBoxLayout *CentredRow(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

TFormRichEdit::TFormRichEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRichEdit"));
    setWindowTitle(QStringLiteral("RichEdit"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    RichEdit1 = MakeDocumentBox(QStringLiteral("RichEdit1"), this);
    BitBtn1 = MakeOkButton(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 6);
    column->addWidget(RichEdit1, 1);
    column->addLayout(CentredRow(BitBtn1));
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
