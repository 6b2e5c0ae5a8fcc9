// The bare window with one line of text: what drawing any text costs at
// start-up (the font configuration and the first font), shown beside the
// window program's figures for comparison.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(303, 210);
    new QLabel(QStringLiteral("Zintaro v3.0"), &window);
    window.show();
    return QApplication::exec();
}
