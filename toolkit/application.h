// What belongs to the application as a whole rather than to one window.
#pragma once

#include "resources/pictures/picture_names.h"

#include <functional>
#include <string>

namespace toolkit {

// The window system's connection for the life of the program: made before
// the first window and closed after the last. The backend takes its own
// arguments from the command line; there are no others.
class Application
{
public:
    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;
};

// The title: the caption of the default error report and the name the
// desktop shows for the program (its task-bar button).
void SetApplicationTitle(const std::string &title);
std::string ApplicationTitle();
// The program's icon and the name of its desktop entry where the desktop has
// them.
void SetApplicationIcon(pictures::Picture picture);
void SetDesktopName(const std::string &name);

// The look the windows were designed with: the design fonts by name (with a
// metric-compatible fallback where the system lacks them), lists that open
// below themselves with their set number of items, accelerator letters
// always underlined.
void UseDesignLook();

// Calls action whenever the platform reports that the user's locale changed.
void WhenLocaleChanges(std::function<void()> action);

// Ends the message loop when the session ends or the process is asked to
// stop, as a log-off would: no prompt, normal shutdown.
void QuitWhenSessionEnds();

// Runs the message loop until Quit; returns 0.
int RunMessageLoop();
// Asks the message loop to end once the present handler has returned.
void Quit();

} // namespace toolkit
