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

namespace win32 {
void Repaint(HWND control);
} // namespace win32

struct Native
{
    using Kind = ControlKind;

    Kind What = Kind::Window;
    std::string Name;
    HWND Handle = nullptr; // none for a label
    Control *Owner = nullptr; // the interface's handle
    Rect Design; // bounds in 96-dpi pixels, as the form gave them
    Font DesignFont;
    HFONT FontHandle = nullptr;
    bool OwnFont = false; // given its own font, not its window's

    // What the notifications call; they point into the interface's handle.
    std::function<void()> *OnSelect = nullptr; // lists
    std::function<void()> *OnChange = nullptr; // edit boxes
    std::function<void()> *OnClick = nullptr; // buttons, link labels
    KeyPressHandler *OnKeyPress = nullptr;
    bool ProgramChange = false; // a text the program writes raises no change event

    // Lists: items visible when dropped down, and each item's height.
    int DropDownCount = 8;
    // While a key is handled on the closed list: the item shown before it, -2 otherwise.
    int KeyStepFrom = -2;
    int ItemHeight = 13;
    // Filled while its window is hidden: drawing is off until the showing.
    bool Hushed = false;

    // Labels: no window of their own. The window or panel they sit on keeps
    // them in creation order and paints them; Place is in its client area,
    // in the screen's pixels.
    HWND Host = nullptr;
    RECT Place {};
    std::wstring Text;
    bool Disabled = false;
    COLORREF TextColour = 0;
    AutoSize Fit = AutoSize::Off;
    bool WordWrap = false;
    bool Centred = false;
    bool Link = false;
    std::wstring Hint; // the hint text as the tool tip shows it

    // Windows and panels: the labels on them, and the link pressed there.
    std::vector<Native *> Labels;
    Native *PressedLink = nullptr;

    // Edit boxes and windows: the background, and its brush.
    Paint Background = SystemColour::Window;
    HBRUSH Brush = nullptr;

    // Picture buttons.
    PictureButton::Kind ButtonKind = PictureButton::Kind::Plain;
    const char *Glyph = nullptr;

    // Images.
    HICON Icon = nullptr;

    // Windows.
    bool Dialog = false;
    bool ShownBefore = false;
    SIZE OuterDesign {};
    SIZE LeastClient {};
    HWND LastFocus = nullptr;
    HWND FirstFocus = nullptr;
    bool InModal = false;
    ModalResult Result = ModalResult::None;
    std::function<void()> *OnClose = nullptr;
    HWND Tooltip = nullptr;

    // A new background for an edit box or a window: the old brush goes, the
    // next paint makes one of the new colour.
    void ReplaceBackground(const Paint &paint)
    {
        Background = paint;
        if (Brush) {
            DeleteObject(Brush);
            Brush = nullptr;
        }
        win32::Repaint(Handle);
    }
};

namespace win32 {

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
Native *Find(HWND window);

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
std::vector<Native *> &TopLevels();

// Picture buttons: drawing an owner-drawn button, and decoding a picture.
void DrawPictureButton(const Native &button, const DRAWITEMSTRUCT &item);
HICON IconFor(const char *picture);

// The window a control is drawn in: its own, or a label's host.
inline HWND WindowOf(const Native &control)
{
    return control.Handle ? control.Handle : control.Host;
}

// Labels: fitting one to its text as its AutoSize says, asking its host to
// paint its rectangle again (and, after a change of its text, font or style,
// fitting it again), painting a host's labels, the topmost label
// under a point of the host's client area (nullptr for none), and taking a
// label off its host.
void FitLabel(Native &label);
void RepaintLabel(const Native &label);
void RestyleLabel(Native &label);
void PaintLabels(const Native &host, HDC dc, const RECT &dirty);
Native *LabelAt(HWND host, POINT client);
void RemoveLabel(Native &label);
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
