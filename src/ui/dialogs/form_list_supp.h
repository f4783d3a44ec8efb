#pragma once

// "Suppression des événements inutiles": the agenda editor's purge window. It
// lists the lines that can never occur again, all ticked; the user unticks
// those to keep and confirms with "&Oui". A click on the question unticks
// them all.
//
// Controls by object name (the tests find them so):
//   Label1           the question
//   RzCheckListSupp  the lines to delete

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace agenda {

class TClickLabel;

class TFormListSupp : public QDialog {
    Q_OBJECT
public:
    // texts: the display texts of the past lines, in list order.
    TFormListSupp(const QStringList &texts, QWidget *parent = nullptr);

    // The positions in texts of the entries still ticked.
    std::vector<int> Ticked() const;

    void LabelClick();

private:
    TClickLabel *Label1 = nullptr;
    QListWidget *RzCheckListSupp = nullptr;
    QPushButton *BitBtnOui = nullptr;
    QPushButton *BitBtnNon = nullptr;
};

// Opens the window centred on parent; the positions to delete, or nothing for
// "&Non" and the close box.
std::optional<std::vector<int>> AskWhichToPurge(const QStringList &texts, QWidget *parent);

} // namespace agenda
