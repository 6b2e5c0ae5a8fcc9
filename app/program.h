// The program's life cycle, apart from main() so that it can be exercised.
#pragma once

// What the application carries before its first window: the number format,
// the title "Zintaro", the icon, the fonts and the toolkit's behaviour.
void SetUpApplication();

// Creates the main window and then the About box (hidden), shows the main
// window, runs the event loop until the main window is closed in any way,
// destroys the windows in reverse order and returns the exit code, 0.
int RunZintaro();
