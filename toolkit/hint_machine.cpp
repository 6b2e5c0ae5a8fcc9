/*
 * Turns pointer moves, presses and timer expiries into hint windows. PointerOver arms the one
 * timer for a new target, and TimerFired reads Current to tell whether the pause or the display
 * time has run out. Target and Current are reset together in Leave, which stops what is still
 * running.
 */
#include "toolkit/hint_machine.h"

#include "toolkit/backend.h"

namespace toolkit {

namespace {

int Pause = DefaultHintPause;

} // namespace

void SetHintPause(int milliseconds)
{
    Pause = milliseconds;
}

int HintPause()
{
    return Pause;
}

HintMachine &Hints()
{
    static HintMachine machine;
    return machine;
}

void HintMachine::PointerOver(HintTarget control)
{
    if (control == Target) {
        // After a press the pointer rests on the control: its next move
        // starts the full pause again.
        if (control && Current == State::Pressed) {
            Current = State::Waiting;
            backend::StartHintTimer(HintPause());
        }
        return;
    }
    // Read before Leave() resets the state to Idle; read after it, the short switching pause would
    // never apply.
    const bool switching = Current == State::Shown;
    Leave();
    if (!control)
        return;
    Target = control;
    Current = State::Waiting;
    backend::StartHintTimer(switching ? HintSwitchPause : HintPause());
}

void HintMachine::Pressed()
{
    if (!Target)
        return;
    if (Current == State::Shown)
        backend::HideHintWindow();
    backend::StopHintTimer();
    // Target is kept, so the next move on the same control restarts the pause, even if its hint
    // had already been spent.
    Current = State::Pressed;
}

void HintMachine::TimerFired()
{
    switch (Current) {
    case State::Waiting:
        if (!backend::ShowHintWindow(Target)) {
            Leave();
            return;
        }
        Current = State::Shown;
        backend::StartHintTimer(HintDisplayTime);
        return;
    case State::Shown:
        backend::HideHintWindow();
        // With Target still set, further moves here return early in PointerOver and start no
        // timer.
        Current = State::Spent;
        return;
    default:
        return;
    }
}

void HintMachine::Forget(HintTarget control)
{
    if (control && control == Target)
        Leave();
}

void HintMachine::Leave()
{
    if (Current == State::Shown)
        backend::HideHintWindow();
    if (Current == State::Waiting || Current == State::Shown)
        backend::StopHintTimer();
    Target = nullptr;
    Current = State::Idle;
}

} // namespace toolkit
