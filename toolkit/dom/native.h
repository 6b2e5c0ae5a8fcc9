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

// What every control has, whatever its kind. A control's record is one of
// the kinds' parts below, each holding only the fields its kind uses.
struct Native : KindedRecord
{
    using KindedRecord::KindedRecord;

    int Id = 0; // the element's number in the page
    Native *Parent = nullptr;
    bool Enabled = true;
    bool Shown = true;
};

namespace dom {

// The handlers the parts keep point into the interface's handle.

struct WindowNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::Window; }
    WindowNative()
        : Native(Kind::Window)
    { }

    bool Dialog = false;
    bool ShownBefore = false;
    std::vector<Control *> TabOrder;
    Control *ActiveControl = nullptr;
    Control *LastFocus = nullptr;
    ModalResult Result = ModalResult::None;
    bool InModal = false;
    std::function<void()> *OnClose = nullptr;
};

struct LabelNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::Label; }
    LabelNative()
        : Native(Kind::Label)
    { }

    AutoSize Fit = AutoSize::Off;
    bool WordWrap = false;
    std::function<void()> *OnClick = nullptr; // a link's
};

// Lists and edit boxes: their key event.
struct KeyedNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::DropDownList || kind == Kind::EditBox; }
    using Native::Native;

    KeyPressHandler *OnKeyPress = nullptr;
};

struct ListNative : KeyedNative
{
    static bool Holds(Kind kind) { return kind == Kind::DropDownList; }
    ListNative()
        : KeyedNative(Kind::DropDownList)
    { }

    std::function<void()> *OnSelect = nullptr;
    int DropDownCount = 8; // items visible when dropped down
};

struct EditNative : KeyedNative
{
    static bool Holds(Kind kind) { return kind == Kind::EditBox; }
    EditNative()
        : KeyedNative(Kind::EditBox)
    { }

    std::function<void()> *OnChange = nullptr;
};

// Push buttons and picture buttons.
struct ButtonNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::PushButton || kind == Kind::PictureButton; }
    using Native::Native;

    std::string Caption;
    std::function<void()> *OnClick = nullptr;
};

struct PushButtonNative : ButtonNative
{
    static bool Holds(Kind kind) { return kind == Kind::PushButton; }
    PushButtonNative()
        : ButtonNative(Kind::PushButton)
    { }

    bool Default = false;
};

struct PictureButtonNative : ButtonNative
{
    static bool Holds(Kind kind) { return kind == Kind::PictureButton; }
    PictureButtonNative()
        : ButtonNative(Kind::PictureButton)
    { }

    PictureButton::Kind ButtonKind = PictureButton::Kind::Plain;
    pictures::Picture Glyph = pictures::Picture::None;
    bool Pressed = false; // held down by the pointer
};

// Panels and images have nothing of their own.
struct PlainNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::Panel || kind == Kind::Image; }
    using Native::Native;
};

// The control behind a page element's number, nullptr for none.
Native *Find(int id);
void Register(Native &control);
void Unregister(Native &control);
// Every control on a window, in creation order; for nullptr, the windows.
std::vector<Native *> ControlsOn(const Native *window);
// The window a control sits on.
WindowNative &WindowOf(Native &control);
// A window's record.
WindowNative &Record(const Window &window);

// A fixed colour, or a system colour in the standard scheme.
Colour ColourOf(const Paint &paint);
inline int RgbOf(const Colour &colour)
{
    return colour.Red << 16 | colour.Green << 8 | colour.Blue;
}

// Lays out the element at its design bounds, scaled in the page.
void PlaceControl(Native &control);
// Draws a button's caption, and a picture button's face (picture_button.cpp).
void DrawButton(ButtonNative &button);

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
void BeginModal(WindowNative *window);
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
