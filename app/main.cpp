#include "app/program.h"
#include "app/toolkit/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv); // takes Qt's own arguments; there are no others
    SetUpApplication();
    toolkit::QuitWhenSessionEnds();
    return RunZintaro();
}
