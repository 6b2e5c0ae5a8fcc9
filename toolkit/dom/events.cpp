// The page's events, turned into the toolkit's: dom.js hands every one to
// zintaro_dom_event, which finds the control and calls its handler.
#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"
#include "toolkit/error_report.h"
#include "toolkit/window.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>

namespace toolkit::dom {

namespace {

void Call(std::function<void()> *handler)
{
    if (handler && *handler)
        Guarded([handler] { (*handler)(); });
}

void Click(Native &control)
{
    if (!control.Enabled || !control.Owner->Visible())
        return;
    if (control.What == Native::Kind::PictureButton
        && control.ButtonKind == PictureButton::Kind::Close) {
        // Closes the window the button sits on; it has no handler of its own.
        if (auto *window = dynamic_cast<Window *>(WindowOf(control).Owner))
            Guarded([window] { window->Close(); });
        return;
    }
    Call(control.OnClick);
}

// The window's default button, nullptr for none.
Native *DefaultButton(Native &window)
{
    for (Native *control : ControlsOn(&window))
        if (control->What == Native::Kind::PushButton && control->Default)
            return control;
    return nullptr;
}

// The accelerator letter of a caption ("E&xit" -> 'X'), 0 for none.
char32_t AcceleratorOf(const std::string &caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char32_t>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

int Accelerate(Native &window, char32_t letter)
{
    for (Native *control : ControlsOn(&window)) {
        const bool button = control->What == Native::Kind::PictureButton
            || control->What == Native::Kind::PushButton;
        if (button && AcceleratorOf(control->Caption) == letter) {
            Click(*control);
            break;
        }
    }
    return KeyConsumed;
}

// Tab and Shift+Tab: the next control of the tab order that can take the
// focus, round from the last to the first.
int Tab(Native &window, int from, bool backwards)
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
        Control *next = order[static_cast<std::size_t>(index)];
        if (next->Enabled() && next->Visible()) {
            Guarded([next] { next->SetFocus(); });
            break;
        }
    }
    return KeyConsumed;
}

// A letter typed on a closed list: the next item after the shown one that
// starts with it, round from the end, each letter a search of its own.
int StepToLetter(Native &list, char32_t letter)
{
    const int count = zdom_list_count(list.Id);
    const int shown = zdom_list_index(list.Id);
    const auto lower = [](char32_t c) {
        return c < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c;
    };
    for (int step = 1; step <= count; ++step) {
        const int index = ((shown < 0 ? -1 : shown) + step) % count;
        const std::string item = page::Take(zdom_list_item(list.Id, index));
        if (item.empty() || static_cast<unsigned char>(item[0]) >= 0x80
            || lower(static_cast<char32_t>(item[0])) != lower(letter))
            continue;
        if (index != shown) {
            zdom_list_set_index(list.Id, index);
            Call(list.OnSelect);
        }
        break;
    }
    return KeyConsumed;
}

// Arrows, Home, End, Page Up and Page Down on a closed list: one event per
// step that moves the selection.
int Step(Native &list, int step)
{
    const int count = zdom_list_count(list.Id);
    const int shown = zdom_list_index(list.Id);
    if (count == 0)
        return KeyConsumed;
    const int page = std::max(1, list.DropDownCount - 1);
    int index = shown;
    switch (step) {
    case 1:
        index = shown - 1;
        break;
    case 2:
        index = shown + 1;
        break;
    case 3:
        index = 0;
        break;
    case 4:
        index = count - 1;
        break;
    case 5:
        index = shown - page;
        break;
    case 6:
        index = shown + page;
        break;
    default:
        return KeyConsumed;
    }
    index = std::clamp(index, 0, count - 1);
    if (index != shown) {
        zdom_list_set_index(list.Id, index);
        Call(list.OnSelect);
    }
    return KeyConsumed;
}

// A character typed in a box or a list: its key event first; Enter that the
// event passes on presses the window's default button.
int Key(Native &control, int code)
{
    char32_t key = static_cast<char32_t>(code);
    if (control.OnKeyPress && *control.OnKeyPress) {
        Control &sender = *control.Owner;
        KeyPressHandler &handler = *control.OnKeyPress;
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

int Dispatch(Event kind, int id, int argument)
{
    if (kind == Event::Locale) {
        LocaleChange();
        return 0;
    }
    if (kind == Event::HintPress) {
        HintPress();
        return 0;
    }
    Native *control = Find(id);
    if (!control)
        return 0;
    if (!TakesInput(*control))
        return kind == Event::Key || kind == Event::Accelerator || kind == Event::Tab ? KeyConsumed
                                                                                      : 0;
    switch (kind) {
    case Event::Select:
        Call(control->OnSelect);
        return 0;
    case Event::Change:
        Call(control->OnChange);
        return 0;
    case Event::Click:
        Click(*control);
        return 0;
    case Event::Key:
        return Key(*control, argument);
    case Event::Close:
        if (auto *window = dynamic_cast<Window *>(control->Owner))
            Guarded([window] { window->Close(); });
        return 0;
    case Event::Accelerator:
        return Accelerate(*control, static_cast<char32_t>(argument));
    case Event::Step:
        return argument < 0 ? StepToLetter(*control, static_cast<char32_t>(-argument))
                            : Step(*control, argument);
    case Event::Enter:
        // Entered other than by a left-button click: the whole text selected.
        if (argument == 0)
            zdom_edit_select_all(control->Id);
        WindowOf(*control).LastFocus = control->Owner;
        return 0;
    case Event::Tab:
        return Tab(*control, argument / 2, argument % 2 != 0);
    case Event::HintEnter:
        HintEnter(*control);
        return 0;
    case Event::HintLeave:
        HintLeave(*control, Find(argument));
        return 0;
    case Event::DialogKey:
        if (argument == '\r') {
            if (Native *button = DefaultButton(*control)) {
                Click(*button);
                return KeyConsumed;
            }
        }
        return KeyPasses;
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
