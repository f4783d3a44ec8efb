// The yardstick of the window's start-up cost: a plain Qt Widgets program with
// a main window about the size of Agenda's, a few labels in a layout and
// nothing else. bench/window_start/compare_window.sh starts it and the real
// window the same way and compares the two.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Fenêtre nue"));
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    for (const char *text : {"Bonjour", "Le : 12/03/2024", "Il est : 10:15:30", "Aucun événement"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), central));
    layout->addStretch();
    window.setCentralWidget(central);
    window.resize(485, 457);
    window.show();
    return QApplication::exec();
}
