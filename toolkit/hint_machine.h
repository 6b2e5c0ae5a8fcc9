// The hint state machine with the application's timings, the same on every
// backend. The backend tells it where the pointer is and of every key and
// button press; it starts the one timer and shows and hides the hint window
// through backend.h.
//
// 1. The pointer at rest on a control with a hint and no hint up: the hint
//    shows after HintPause() (1000 ms once the main window has set it).
// 2. Moving straight from a control whose hint is up onto another with a
//    hint: the new one shows after HintSwitchPause (50 ms).
// 3. A shown hint hides after HintDisplayTime (2500 ms) and is not shown
//    again until the pointer leaves the control and comes back.
// 4. Moving onto a place without a hint, any key press and any mouse-button
//    press hide the hint; the next one waits the full pause (after a press
//    on the control itself, from the pointer's next move).
#pragma once

#include "toolkit/hints.h"

namespace toolkit {

// What the pointer rests on, as the backend knows it (its widget or its
// record of a control); nullptr for a place without a hint.
using HintTarget = const void *;

class HintMachine
{
public:
    enum class State { Idle, Waiting, Shown, Spent, Pressed };

    // The control with a hint under the pointer (nullptr: a place without
    // one, or the pointer left the program's windows); call it on every move.
    void PointerOver(HintTarget control);
    // A key or mouse-button press anywhere in the program.
    void Pressed();
    // The timer started through backend::StartHintTimer fired.
    void TimerFired();
    // The control is hidden, disabled or going away.
    void Forget(HintTarget control);

    State Now() const { return Current; }
    HintTarget Over() const { return Target; }

private:
    void Leave();

    HintTarget Target = nullptr;
    State Current = State::Idle;
};

// The one machine of the program.
HintMachine &Hints();

} // namespace toolkit
