// The page's events, turned into the toolkit's: dom.js hands every one to
// zintaro_dom_event, which finds the control and asks the shared rules
// (keys.h, list_steps.h, hint_machine.h) what it means.
#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"
#include "toolkit/error_report.h"
#include "toolkit/hint_machine.h"
#include "toolkit/keys.h"
#include "toolkit/list_steps.h"
#include "toolkit/window.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace toolkit::dom {

namespace {

void Call(std::function<void()> *handler)
{
    if (handler && *handler)
        Guarded([handler] { (*handler)(); });
}

// A click on a button or a link label; on other controls none.
void Click(Native &control)
{
    if (!control.Enabled || !control.Owner->Visible())
        return;
    const auto *picture = PartOf<PictureButtonNative>(&control);
    if (picture && picture->ButtonKind == PictureButton::Kind::Close) {
        // Closes the window the button sits on; it has no handler of its own.
        if (auto *window = dynamic_cast<Window *>(WindowOf(control).Owner))
            Guarded([window] { window->Close(); });
        return;
    }
    if (const auto *button = PartOf<ButtonNative>(&control))
        Call(button->OnClick);
    else if (const auto *label = PartOf<LabelNative>(&control))
        Call(label->OnClick);
}

// The window's default button, nullptr for none.
Native *DefaultButton(Native &window)
{
    for (Native *control : ControlsOn(&window))
        if (const auto *button = PartOf<PushButtonNative>(control); button && button->Default)
            return control;
    return nullptr;
}

KeyChord ChordOf(int argument)
{
    KeyChord chord;
    chord.Character = static_cast<char32_t>(argument & 0x1FFFFF);
    chord.Shift = (argument >> 21 & 1) != 0;
    chord.Control = (argument >> 22 & 1) != 0;
    chord.Alt = (argument >> 23 & 1) != 0;
    return chord;
}

// Answers 1 when the key was an accelerator (taken from the browser), 0
// otherwise.
int Accelerate(Native &window, int argument)
{
    const KeyChord chord = ChordOf(argument);
    if (!IsAccelerator(chord))
        return 0;
    std::vector<Native *> buttons;
    std::vector<AcceleratorCandidate> candidates;
    for (Native *control : ControlsOn(&window)) {
        if (const auto *button = PartOf<ButtonNative>(control)) {
            buttons.push_back(control);
            candidates.push_back({ button->Caption, button->Enabled && button->Owner->Visible() });
        }
    }
    const int target = AcceleratorTarget(candidates, chord);
    if (target >= 0)
        Click(*buttons[static_cast<std::size_t>(target)]);
    return 1;
}

// Tab and Shift+Tab: the next control of the tab order that can take the
// focus, round from the last to the first.
int Tab(WindowNative &window, int from, bool backwards)
{
    const auto &order = window.TabOrder;
    if (order.empty())
        return KeyConsumed;
    const Native *current = Find(from);
    const auto at = std::find_if(order.begin(), order.end(),
        [current](const Control *control) { return &control->Impl() == current; });
    const int count = static_cast<int>(order.size());
    int index = at == order.end() ? (backwards ? count : -1) : static_cast<int>(at - order.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (backwards ? count - 1 : 1)) % count;
        if (order[static_cast<std::size_t>(index)]->TryFocus())
            break;
    }
    return KeyConsumed;
}

void Select(ListNative &list, int index)
{
    if (index < 0 || index == zdom_list_index(list.Id))
        return;
    zdom_list_set_index(list.Id, index);
    Call(list.OnSelect);
}

// Arrows, Home, End, Page Up and Page Down on a closed list (steps 1 to 6),
// or a letter (its negated code): one choice per step that moves.
int Step(ListNative &list, int step)
{
    const int count = zdom_list_count(list.Id);
    const int shown = zdom_list_index(list.Id);
    if (count == 0)
        return KeyConsumed;
    if (step < 0) {
        const int id = list.Id;
        Select(list, LetterStep(count, shown, static_cast<char32_t>(-step), [id](int index) {
            return page::Take(zdom_list_item(id, index));
        }));
        return KeyConsumed;
    }
    const int page = std::max(1, list.DropDownCount - 1);
    const int targets[] = { shown - 1, shown + 1, 0, count - 1, shown - page, shown + page };
    if (step >= 1 && step <= 6)
        Select(list, std::clamp(targets[step - 1], 0, count - 1));
    return KeyConsumed;
}

// A character typed in a box or a list: its key event first; Enter that the
// event passes on presses the window's default button.
int Key(Native &control, int code)
{
    char32_t key = static_cast<char32_t>(code);
    const auto *keyed = PartOf<KeyedNative>(&control);
    if (keyed && keyed->OnKeyPress && *keyed->OnKeyPress) {
        Control &sender = *control.Owner;
        KeyPressHandler &handler = *keyed->OnKeyPress;
        if (!Guarded([&] { handler(sender, key); }) || key == 0)
            return KeyConsumed;
    }
    if (key == U'\r') {
        if (Native *button = DefaultButton(WindowOf(control))) {
            Click(*button);
            return KeyConsumed;
        }
    }
    return key == static_cast<char32_t>(code) ? KeyPasses : static_cast<int>(key);
}

// The control the hint machine is told of: one with a hint, else none.
const void *HintTargetOf(const Native *control)
{
    return control && control->Owner && !control->Owner->Hint().empty() ? control : nullptr;
}

int Dispatch(Event kind, int id, int argument)
{
    if (kind == Event::Locale) {
        LocaleChange();
        return 0;
    }
    if (kind == Event::HintPress) {
        Hints().Pressed();
        return 0;
    }
    Native *control = Find(id);
    if (!control)
        return 0;
    if (!TakesInput(*control))
        return kind == Event::Key || kind == Event::Tab || kind == Event::ButtonKey ? KeyConsumed
            : kind == Event::Accelerator                                            ? 1
                                                                                    : 0;
    switch (kind) {
    case Event::Select:
        if (const auto *list = PartOf<ListNative>(control))
            Call(list->OnSelect);
        return 0;
    case Event::Change:
        if (const auto *box = PartOf<EditNative>(control))
            Call(box->OnChange);
        return 0;
    case Event::Click:
        Click(*control);
        return 0;
    case Event::Key:
        return Key(*control, argument);
    case Event::ButtonKey:
        if (PressesFocusedButton(ChordOf(argument)))
            Click(*control);
        return KeyConsumed;
    case Event::Close:
        if (auto *window = dynamic_cast<Window *>(control->Owner))
            Guarded([window] { window->Close(); });
        return 0;
    case Event::Accelerator:
        return Accelerate(*control, argument);
    case Event::Step:
        if (auto *list = PartOf<ListNative>(control))
            return Step(*list, argument);
        return KeyConsumed;
    case Event::Enter:
        if (SelectsAllOnEntry(static_cast<EntryCause>(argument)))
            zdom_edit_select_all(control->Id);
        WindowOf(*control).LastFocus = control->Owner;
        return 0;
    case Event::Tab:
        if (auto *window = PartOf<WindowNative>(control))
            return Tab(*window, argument / 2, argument % 2 != 0);
        return KeyConsumed;
    case Event::HintEnter:
    case Event::HintMove:
        Hints().PointerOver(HintTargetOf(control));
        return 0;
    case Event::HintLeave:
        // Where the pointer went: straight onto another hinted control, or a
        // place without a hint.
        Hints().PointerOver(HintTargetOf(Find(argument)));
        return 0;
    case Event::DialogKey:
        if (argument == '\r') {
            if (Native *button = DefaultButton(*control)) {
                Click(*button);
                return KeyConsumed;
            }
        }
        return KeyPasses;
    case Event::Press:
        if (auto *button = PartOf<PictureButtonNative>(control)) {
            button->Pressed = argument != 0 && button->Enabled;
            DrawButton(*button);
        }
        return 0;
    case Event::Redraw:
        if (auto *button = PartOf<ButtonNative>(control))
            DrawButton(*button);
        return 0;
    case Event::Locale:
    case Event::HintPress:
        break;
    }
    return 0;
}

} // namespace

} // namespace toolkit::dom

extern "C" EMSCRIPTEN_KEEPALIVE int zintaro_dom_event(int kind, int id, int argument)
{
    return toolkit::dom::Dispatch(static_cast<toolkit::dom::Event>(kind), id, argument);
}
