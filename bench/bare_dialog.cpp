// The yardstick for the program's start: a bare Qt Widgets dialog of the same size, shown
// centred and run modally, with nothing in it.

#include <QApplication>
#include <QDialog>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    dialog.setFixedSize(screen * 0.9);
    return dialog.exec();
}
