#include "app/program.h"
#include "toolkit/application.h"

int main(int argc, char *argv[])
{
    toolkit::Application application(argc, argv);
    SetUpApplication();
    toolkit::QuitWhenSessionEnds();
    return RunZintaro();
}
