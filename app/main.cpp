#include "app/program.h"
#include "toolkit/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The font configuration is read while the application connects to the
    // window system.
    toolkit::FontConfigurationReader fontConfiguration;
    toolkit::WindowSystemChoice windowSystem; // X11 on a Wayland desktop that has it
    QApplication application(argc, argv); // takes Qt's own arguments; there are no others
    windowSystem.Finish();
    fontConfiguration.Finish();
    SetUpApplication();
    toolkit::QuitWhenSessionEnds();
    return RunZintaro();
}
