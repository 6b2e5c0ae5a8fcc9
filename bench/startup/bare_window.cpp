// The yardstick for the window program's start-up: a Qt Widgets window of
// the same outer size and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(303, 210);
    window.show();
    return QApplication::exec();
}
