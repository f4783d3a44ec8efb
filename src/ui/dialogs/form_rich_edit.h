#pragma once

// TFormRichEdit: a read-only rich-text document with an OK button, caption
// "RichEdit" until the caller gives it another. The preferences show the
// time-zone help in it.
//
// Controls by object name: RichEdit1, the document; BitBtn1, "OK".

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QTextEdit;

namespace agenda {

class TFormRichEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormRichEdit(QWidget *parent = nullptr);

    // Shows the RTF document; false with the system's reason when the file
    // cannot be read.
    bool LoadFile(const QString &path, QString *error = nullptr);
    // Shows a single line instead of a document.
    void ShowLine(const QString &text);
    QTextEdit *RichEdit() const { return RichEdit1; }

private:
    QTextEdit *RichEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

// A read-only box with a vertical scroll bar, for a delivered document.
QTextEdit *MakeDocumentBox(const QString &name, QWidget *parent);
// Moves the window to the middle of its screen (its parent's, or the primary).
void CentreOnScreen(QWidget *window);
// The minor windows' OK button, BitBtn1: the default button, closing the
// window with accept.
QPushButton *MakeOkButton(QDialog *window);
// A row with widget alone in its middle.
QHBoxLayout *CentredRow(QWidget *widget);

} // namespace agenda
