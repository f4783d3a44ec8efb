#include "ui/common/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace agenda {

TAnswer TMessageBoxes::show(TMessageKind kind, const QString &title, const QString &text, TButtons buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case TMessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case TMessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMessageKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    if (buttons == TButtons::Ok || buttons == TButtons::OkCancel)
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (buttons == TButtons::YesNo || buttons == TButtons::YesNoCancel) {
        yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    }
    if (buttons == TButtons::OkCancel || buttons == TButtons::YesNoCancel)
        cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(ok ? ok : yes);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return TAnswer::Yes;
    if (clicked && clicked == no)
        return TAnswer::No;
    if (clicked && clicked == ok)
        return TAnswer::Ok;
    if (cancel)
        return TAnswer::Cancel;
    return buttons == TButtons::YesNo ? TAnswer::No : TAnswer::Ok;
}

} // namespace agenda
