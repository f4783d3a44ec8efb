#include "ui/common/message_boxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace agenda {

QWidget *DialogOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // Without an owner a box would be stacked below a main window that stays
    // on top, out of sight, while it takes the keyboard.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window;
    return nullptr;
}

TAnswer TMessageBoxes::show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons,
                            TAnswer defaultAnswer)
{
    // Held weakly: a window that goes while its box is open takes the box with it.
    QPointer<QMessageBox> box = new QMessageBox(DialogOwner());
    box->setWindowTitle(title);
    box->setText(text);
    switch (kind) {
    case TMessageKind::Plain:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case TMessageKind::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case TMessageKind::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case TMessageKind::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    if (buttons == TButtons::Ok || buttons == TButtons::OkCancel)
        ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (buttons == TButtons::YesNo || buttons == TButtons::YesNoCancel) {
        yes = box->addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        no = box->addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    }
    if (buttons == TButtons::OkCancel || buttons == TButtons::YesNoCancel)
        cancel = box->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    QPushButton *named = nullptr;
    switch (defaultAnswer) {
    case TAnswer::Ok:
        named = ok;
        break;
    case TAnswer::Cancel:
        named = cancel;
        break;
    case TAnswer::Yes:
        named = yes;
        break;
    case TAnswer::No:
        named = no;
        break;
    }
    box->setDefaultButton(named ? named : ok ? ok : yes);
    box->exec();
    const QAbstractButton *clicked = box ? box->clickedButton() : nullptr;
    TAnswer answer = buttons == TButtons::YesNo ? TAnswer::No : TAnswer::Ok;
    if (clicked && clicked == yes)
        answer = TAnswer::Yes;
    else if (clicked && clicked == no)
        answer = TAnswer::No;
    else if (clicked && clicked == ok)
        answer = TAnswer::Ok;
    else if (cancel)
        answer = TAnswer::Cancel;
    delete box.data();
    return answer;
}

} // namespace agenda
