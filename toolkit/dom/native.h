// The DOM backend's side of a control: the element behind each handle (by
// the page's number for it, dom.js's ZDom.elements), what its events call,
// and the functions the backend's files share.
#pragma once

#include "resources/pictures/picture_names.h"
#include "toolkit/control.h"
#include "toolkit/key_press.h"
#include "toolkit/label.h"
#include "toolkit/modal_result.h"
#include "toolkit/picture_button.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class Window;

struct Native
{
    using Kind = ControlKind;

    Kind What = Kind::Window;
    std::string Name;
    int Id = 0; // the element's number in the page
    Control *Owner = nullptr; // the interface's handle
    Native *Parent = nullptr;
    Rect Design; // bounds in 96-dpi pixels, as the form gave them
    bool Enabled = true;
    bool Shown = true;

    // What the events call; they point into the interface's handle.
    std::function<void()> *OnSelect = nullptr; // lists
    std::function<void()> *OnChange = nullptr; // edit boxes
    std::function<void()> *OnClick = nullptr; // buttons, link labels
    KeyPressHandler *OnKeyPress = nullptr;

    // Lists: items visible when dropped down.
    int DropDownCount = 8;

    // Labels.
    AutoSize Fit = AutoSize::Off;
    bool WordWrap = false;

    // Picture buttons and push buttons.
    std::string Caption;
    PictureButton::Kind ButtonKind = PictureButton::Kind::Plain;
    pictures::Picture Glyph = pictures::Picture::None;
    bool Default = false;
    bool Pressed = false; // held down by the pointer

    // Windows.
    bool Dialog = false;
    bool ShownBefore = false;
    std::vector<Control *> TabOrder;
    Control *ActiveControl = nullptr;
    Control *LastFocus = nullptr;
    ModalResult Result = ModalResult::None;
    bool InModal = false;
    std::function<void()> *OnClose = nullptr;
};

namespace dom {

// The control behind a page element's number, nullptr for none.
Native *Find(int id);
void Register(Native &control);
void Unregister(Native &control);
// Every control on a window, in creation order; for nullptr, the windows.
std::vector<Native *> ControlsOn(const Native *window);
// The window a control sits on.
Native &WindowOf(Native &control);

// Makes the element of a control on parent; kind is dom.js's name for it.
std::unique_ptr<Native> Make(
    const Control &parent, const char *name, Native::Kind kind, const char *element);

// A fixed colour, or a system colour in the standard scheme.
Colour ColourOf(const Paint &paint);
inline int RgbOf(const Colour &colour)
{
    return colour.Red << 16 | colour.Green << 8 | colour.Blue;
}

// Lays out the element at its design bounds, scaled in the page.
void PlaceControl(Native &control);
// Draws a button's caption, and a picture button's face (picture_button.cpp).
void DrawButton(Native &button);

// The page's events, one C++ entry for them all (dom.js's ZDom.Event).
enum class Event {
    Select = 1,
    Change = 2,
    Click = 3,
    Key = 4,
    Close = 5,
    Accelerator = 6,
    Step = 7,
    Locale = 8,
    Enter = 9,
    Tab = 10,
    HintEnter = 11,
    HintLeave = 12,
    HintPress = 13,
    DialogKey = 14,
    HintMove = 15,
    ButtonKey = 16,
    Press = 17,
    Redraw = 18,
};

// What a key event answers dom.js: the key passes on, is consumed, or is
// replaced by the character returned.
constexpr int KeyPasses = 0;
constexpr int KeyConsumed = -1;

// How many modal loops wait at present: the page can suspend only one.
int ModalDepth();
// A modal loop begins (the window's, nullptr for a message box) or ends.
void BeginModal(Native *window);
void EndModal();
// Whether a control's events reach it: every window but the innermost
// modal box is disabled while one is up.
bool TakesInput(Native &control);

// The program's icon (SetApplicationIcon), shown on every window's caption.
void SetIcon(pictures::Picture picture);
pictures::Picture Icon();
// A picture's name among the page's (dom.js's ZDom.pictures), "" for none.
const char *PageName(pictures::Picture picture);
// The browser's languages changed: WhenLocaleChanges' action.
void LocaleChange();
// The box of the default error report and the range warning, truly blocking
// where a modal loop already waits (the browser's own alert).
void ErrorBox(const std::string &text, const std::string &caption);

} // namespace dom

} // namespace toolkit
