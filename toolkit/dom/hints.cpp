// Hints with the application's timings, on the browser's timers: the pause
// with the pointer on a control, the switch pause when it moves straight
// from a shown hint to another control with one, the display time, and any
// key or button press hiding it.
#include "toolkit/hints.h"

#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"

#include <emscripten/eventloop.h>

namespace toolkit {

namespace {

int Pause = DefaultHintPause;

struct HintState
{
    const Native *Control = nullptr; // under the pointer, with a hint
    bool ShownHere = false; // shown once since the pointer came onto it
    bool Visible = false;
    int Timer = 0;
};

HintState State;

void CancelTimer()
{
    if (State.Timer)
        emscripten_clear_timeout(State.Timer);
    State.Timer = 0;
}

void HideHint()
{
    CancelTimer();
    if (State.Visible)
        zdom_hint(nullptr);
    State.Visible = false;
}

void Start(int milliseconds, void (*then)(void *))
{
    CancelTimer();
    State.Timer = emscripten_set_timeout(then, milliseconds, nullptr);
}

void ShowHint(void *)
{
    State.Timer = 0;
    if (!State.Control || State.ShownHere)
        return;
    zdom_hint(State.Control->Hint.c_str());
    State.Visible = true;
    State.ShownHere = true;
    Start(HintDisplayTime, [](void *) {
        State.Timer = 0;
        HideHint();
    });
}

} // namespace

void SetHintPause(int milliseconds)
{
    Pause = milliseconds;
}

int HintPause()
{
    return Pause;
}

namespace dom {

void HintEnter(Native &control)
{
    if (control.Hint.empty())
        return;
    const bool switching = State.Visible;
    HideHint();
    State.Control = &control;
    State.ShownHere = false;
    Start(switching ? HintSwitchPause : Pause, ShowHint);
}

void HintLeave(Native &control, const Native *entered)
{
    if (State.Control != &control)
        return;
    // Straight onto another control with a hint: its hint follows after the
    // switch pause (HintEnter sees this one still up); anywhere else the
    // next waits the whole pause.
    const bool straight = State.Visible && entered && !entered->Hint.empty();
    State.Control = nullptr;
    if (!straight)
        HideHint();
    else
        CancelTimer();
}

void HintPress()
{
    HideHint();
    // Not again on this control until the pointer leaves it and comes back.
    State.ShownHere = true;
}

} // namespace dom

} // namespace toolkit
