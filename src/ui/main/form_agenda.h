#pragma once

#include <QMainWindow>

namespace agenda {

// The main window. For now it carries the caption and nothing else; the panels,
// the clock and the agenda list come with their own pieces.
class TFormAgenda : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormAgenda(QWidget *parent = nullptr);
};

} // namespace agenda
