// The program's life cycle, apart from main() so that it can be exercised.
#pragma once

// What the application carries before its first window: the number format
// and its reload, the title "Zintaro", the icon, the design look.
void SetUpApplication();

// Creates the main window and then the About box (hidden), shows the main
// window, runs the message loop until the main window is closed in any way,
// destroys the windows in reverse order and returns the exit code, 0.
int RunZintaro();
