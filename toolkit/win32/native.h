// The Win32 backend's side of a control: the window handle behind each
// handle, what its notifications call, and the backend's shared helpers.
//
//   Tmeas_form form;
//   HWND v_in = toolkit::win32::Handle(form.v_in);
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "resources/pictures/picture_names.h"
#include "toolkit/control.h"
#include "toolkit/key_press.h"
#include "toolkit/keys.h"
#include "toolkit/label.h"
#include "toolkit/picture_button.h"
#include "toolkit/window.h"

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class Control;

// What every control has, whatever its kind. A control's record is one of
// the kinds' parts below, each holding only the fields its kind uses.
struct Native : KindedRecord
{
    using KindedRecord::KindedRecord;

    HWND Handle = nullptr; // none for a label
    Font DesignFont;
    HFONT FontHandle = nullptr;
    bool OwnFont = false; // given its own font, not its window's
    std::wstring Hint; // the hint text as the tool tip shows it
};

namespace win32 {

struct LabelNative;

// An edit box's or a window's background, and the brush it is painted with.
class Backdrop
{
public:
    Backdrop() = default;
    Backdrop(const Backdrop &) = delete;
    Backdrop &operator=(const Backdrop &) = delete;
    ~Backdrop()
    {
        if (Made)
            DeleteObject(Made);
    }

    const Paint &Background() const { return Chosen; }
    // Made at the first paint that needs it.
    HBRUSH Brush();
    // A new background: the old brush goes, the next paint makes one of the
    // new colour.
    void Replace(const Paint &paint, HWND window);

private:
    Paint Chosen = SystemColour::Window;
    HBRUSH Made = nullptr;
};

// Windows and panels: the labels on them, in creation order, and the link
// pressed there.
struct HostNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::Window || kind == Kind::Panel; }
    explicit HostNative(Kind kind = Kind::Panel)
        : Native(kind)
    { }

    std::vector<LabelNative *> Labels;
    LabelNative *PressedLink = nullptr;
};

struct WindowNative : HostNative
{
    static bool Holds(Kind kind) { return kind == Kind::Window; }
    WindowNative()
        : HostNative(Kind::Window)
    { }

    Backdrop Back;
    bool Dialog = false;
    bool ShownBefore = false;
    SIZE OuterDesign {};
    SIZE LeastClient {};
    HWND LastFocus = nullptr;
    HWND FirstFocus = nullptr;
    bool InModal = false;
    ModalResult Result = ModalResult::None;
    std::function<void()> *OnClose = nullptr; // points into the interface's handle
    HWND Tooltip = nullptr;
};

// Labels have no window of their own. The window or panel they sit on (their
// host) keeps them and paints them; Place is in its client area, in the
// screen's pixels.
struct LabelNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::Label; }
    LabelNative()
        : Native(Kind::Label)
    { }

    HWND Host = nullptr;
    RECT Place {};
    std::wstring Text;
    bool Disabled = false;
    COLORREF TextColour = 0;
    AutoSize Fit = AutoSize::Off;
    bool WordWrap = false;
    bool Centred = false;
    bool Link = false;
    std::function<void()> *OnClick = nullptr; // a link's; points into the interface's handle
};

// Lists and edit boxes: their key event, which points into the interface's
// handle.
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
    // Items visible when dropped down, and each item's height.
    int DropDownCount = 8;
    int ItemHeight = 13;
    // While a key is handled on the closed list: the item shown before it, -2 otherwise.
    int KeyStepFrom = -2;
    // Filled while its window is hidden: drawing is off until the showing.
    bool Hushed = false;
};

struct EditNative : KeyedNative
{
    static bool Holds(Kind kind) { return kind == Kind::EditBox; }
    EditNative()
        : KeyedNative(Kind::EditBox)
    { }

    std::function<void()> *OnChange = nullptr;
    bool ProgramChange = false; // a text the program writes raises no change event
    Backdrop Back;
};

// Push buttons and picture buttons.
struct ButtonNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::PushButton || kind == Kind::PictureButton; }
    explicit ButtonNative(Kind kind = Kind::PushButton)
        : Native(kind)
    { }

    std::function<void()> *OnClick = nullptr;
};

struct PictureButtonNative : ButtonNative
{
    static bool Holds(Kind kind) { return kind == Kind::PictureButton; }
    PictureButtonNative()
        : ButtonNative(Kind::PictureButton)
    { }

    PictureButton::Kind ButtonKind = PictureButton::Kind::Plain;
    pictures::Picture Glyph = pictures::Picture::None;
};

struct ImageNative : Native
{
    static bool Holds(Kind kind) { return kind == Kind::Image; }
    ImageNative()
        : Native(Kind::Image)
    { }

    HICON Icon = nullptr;
};

// A window's record.
WindowNative &Record(const Window &window);

// The window handle behind a control.
HWND Handle(const Control &control);
// Whether the control's window is on the screen. Until then nothing is
// drawn: a control is moved with QuietMove's flags (no redraw, no copied
// bits) and given its font without a redraw; the first showing paints all.
bool Shown(HWND control);
UINT QuietMove(HWND control);
// Paints the control again once it is shown.
void Repaint(HWND control);
// The backend's record of a window made by it, nullptr for any other.
WindowNative *Find(HWND window);
// The record the backend keeps on a window of its own control, window or
// panel; nullptr for any other window (a list's drop-down, a message box).
Native *FromWindow(HWND window);

std::wstring Wide(const std::string &text);
std::string Narrow(const std::wstring &text);

// 96-dpi design pixels to the screen's: in proportion to the screen's
// pixels per inch, and then, where the window font's text height is not 13
// pixels, by its ratio to 13.
int Scale(int pixels);
int Unscale(int pixels);

HFONT FontFor(const Font &font);
COLORREF ColourOf(const Paint &paint);

// The module of the program, and the hidden window of the application
// (owner of the error report and of the shell's requests, receiver of the
// system's setting changes).
HINSTANCE Instance();
HWND ApplicationWindow();
// The program's icon (SetApplicationIcon), nullptr before it is set.
HICON ProgramIcon();

// The window procedure every window of the backend shares, and the class
// names it registers.
extern const wchar_t FormClass[];
extern const wchar_t PanelClass[];
void RegisterClasses();
// The top-level windows the backend has made, in creation order.
std::vector<WindowNative *> &TopLevels();

// Picture buttons: drawing an owner-drawn button, and decoding a picture.
void DrawPictureButton(const PictureButtonNative &button, const DRAWITEMSTRUCT &item);
HICON IconFor(pictures::Picture picture);

// The window a control is drawn in: its own, or a label's host.
inline HWND WindowOf(const Native &control)
{
    return control.Handle ? control.Handle : PartOf<LabelNative>(control).Host;
}

// Labels: fitting one to its text as its AutoSize says, asking its host to
// paint its rectangle again (and, after a change of its text, font or style,
// fitting it again), painting a host's labels, the topmost label
// under a point of the host's client area (nullptr for none), and taking a
// label off its host.
void FitLabel(LabelNative &label);
void RepaintLabel(const LabelNative &label);
void RestyleLabel(LabelNative &label);
void PaintLabels(const HostNative &host, HDC dc, const RECT &dirty);
LabelNative *LabelAt(HWND host, POINT client);
void RemoveLabel(LabelNative &label);
// Gives a control the key handling the forms rely on (key event, Enter on
// buttons).
void WireKeys(Native &control);

// The hint machine's share of the message loop: pointer moves, leaves and
// every key and button press; and its timer, which the application window
// receives.
void FeedHints(const MSG &message);
void HintTimerFired();

// A key's character with the modifiers held now; `alt` as the message says
// (WM_SYSCHAR's context bit).
KeyChord ChordOf(WPARAM character, bool alt);

// The message loop's step: hands a message to the dialog manager of its
// window (Tab, arrows, Enter, Alt accelerators) or dispatches it.
void Dispatch(MSG &message);

} // namespace win32

} // namespace toolkit
