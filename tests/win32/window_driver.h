// Drives the real Win32 controls in-process, as a user's keys and clicks
// reach them: messages through the dialog manager's step of the message
// loop, texts read back from the windows, modal boxes answered from a timer
// inside their own loops.
#pragma once

#include "toolkit/control.h"
#include "toolkit/win32/native.h"

#include <functional>
#include <string>
#include <vector>

namespace win32_testing {

using toolkit::win32::Handle;

// Runs every message waiting in the thread's queue.
inline void Pump()
{
    MSG message;
    for (int round = 0; round < 3; ++round)
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            toolkit::win32::Dispatch(message);
}

inline std::string Text(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return toolkit::win32::Narrow(text);
}

inline std::string Text(const toolkit::Control &control)
{
    return Text(Handle(control));
}

// Where the control sits in the client area of the window it is drawn in,
// in the screen's pixels: a label has no window of its own, its window or
// panel draws it.
inline RECT PlaceOf(const toolkit::Control &control)
{
    const toolkit::Native &data = control.Impl();
    if (!data.Handle)
        return toolkit::PartOf<toolkit::win32::LabelNative>(data).Place;
    RECT area;
    GetWindowRect(data.Handle, &area);
    MapWindowPoints(nullptr, GetParent(data.Handle), reinterpret_cast<POINT *>(&area), 2);
    return area;
}

// The font the control is drawn with.
inline HFONT FontOf(const toolkit::Control &control)
{
    const toolkit::Native &data = control.Impl();
    return data.Handle ? reinterpret_cast<HFONT>(SendMessageW(data.Handle, WM_GETFONT, 0, 0))
                       : data.FontHandle;
}

// The name of the control that has the focus ("" for none of ours).
inline std::string FocusName()
{
    HWND focus = GetFocus();
    const auto *data = focus
        ? reinterpret_cast<const toolkit::Native *>(GetWindowLongPtrW(focus, GWLP_USERDATA))
        : nullptr;
    return data ? data->Name : std::string();
}

// A message as the loop takes it from the queue for `window`, then whatever
// it leads to.
inline void DeliverTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg {};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    toolkit::win32::Dispatch(msg);
    Pump();
}

// A point of the control (`at` from its top left corner, its centre by
// default) in the client area of the window that takes the pointer there.
inline POINT PointIn(const toolkit::Control &control, POINT at = { -1, -1 })
{
    const toolkit::Native &data = control.Impl();
    RECT area;
    if (data.Handle)
        GetClientRect(data.Handle, &area);
    else
        area = toolkit::PartOf<toolkit::win32::LabelNative>(data).Place;
    if (at.x < 0)
        at = { (area.right - area.left) / 2, (area.bottom - area.top) / 2 };
    return { area.left + at.x, area.top + at.y };
}

// The left button pressed and released there.
inline void Click(const toolkit::Control &control, POINT at = { -1, -1 })
{
    HWND window = toolkit::win32::WindowOf(control.Impl());
    POINT point = PointIn(control, at);
    // The system gives a press over a disabled window to its parent.
    if (!IsWindowEnabled(window)) {
        MapWindowPoints(window, GetParent(window), &point, 1);
        window = GetParent(window);
    }
    DeliverTo(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    DeliverTo(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// The pointer comes to rest there, as the window system moves it: the
// cursor put there, the window under it asked for the cursor's shape, which
// is the window's to set, then the move handed to the loop.
inline void PointTo(const toolkit::Control &control, POINT at = { -1, -1 })
{
    HWND window = toolkit::win32::WindowOf(control.Impl());
    const POINT point = PointIn(control, at);
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(
        window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    DeliverTo(window, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

inline void Deliver(UINT message, WPARAM wParam, LPARAM lParam = 1)
{
    DeliverTo(GetFocus(), message, wParam, lParam);
}

// A key pressed and released on the focused control (Tab, Enter, arrows).
inline void Key(UINT virtualKey)
{
    Deliver(WM_KEYDOWN, virtualKey, 1);
    Deliver(WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001u));
}

// Typed characters on the focused control.
inline void Type(const std::wstring &text)
{
    for (const wchar_t c : text)
        Deliver(WM_CHAR, c, 1);
}

// Alt with a letter: the dialog manager's accelerator.
inline void Alt(wchar_t letter)
{
    Deliver(WM_SYSCHAR, letter, static_cast<LPARAM>(1u | (1u << 29)));
}

inline bool Enabled(const toolkit::Control &control)
{
    return IsWindowEnabled(Handle(control)) != FALSE;
}

struct SeenBox
{
    std::string Text, Caption;
    bool Error = false; // the stop icon
    bool OwnerDisabled = false;
    HWND Owner = nullptr;
    std::string Meanwhile;
};

// The captions of the thread's windows that the task bar shows a button
// for: shown, owned by nobody, not a tool window.
inline std::vector<std::string> TaskBarButtons()
{
    std::vector<std::string> captions;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER)
                && !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
                reinterpret_cast<std::vector<std::string> *>(found)->push_back(
                    win32_testing::Text(window));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&captions));
    return captions;
}

struct MessageBoxParts
{
    std::string Text;
    bool Stop = false; // the error icon
};

// A message box's parts: the static with the icon, the one with the text.
inline MessageBoxParts ReadMessageBox(HWND box)
{
    MessageBoxParts parts;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM partsPointer) {
            auto *read = reinterpret_cast<MessageBoxParts *>(partsPointer);
            wchar_t type[64] = {};
            GetClassNameW(child, type, 64);
            if (lstrcmpiW(type, L"Static") != 0)
                return TRUE;
            const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
            if ((style & SS_TYPEMASK) == SS_ICON)
                read->Stop = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            else if (std::string text = win32_testing::Text(child); !text.empty())
                read->Text = std::move(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&parts));
    return parts;
}

// Answers every message box (and closes every other modal window of the
// program) that comes up while it lives, from a timer that the box's own
// loop serves.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<std::string()> watch = {}, HWND owner = nullptr)
        : Watch(std::move(watch))
        , Owner(owner)
    {
        Current() = this;
        Timer = SetTimer(nullptr, 0, 10, &ModalAnswerer::Tick);
    }
    ~ModalAnswerer()
    {
        KillTimer(nullptr, Timer);
        Current() = nullptr;
    }
    ModalAnswerer(const ModalAnswerer &) = delete;
    ModalAnswerer &operator=(const ModalAnswerer &) = delete;

    std::vector<SeenBox> Boxes;
    std::vector<std::string> OtherWindows; // captions; the watch runs for them too

private:
    static ModalAnswerer *&Current()
    {
        static ModalAnswerer *current = nullptr;
        return current;
    }

    static BOOL CALLBACK Visit(HWND window, LPARAM answererPointer)
    {
        auto *answerer = reinterpret_cast<ModalAnswerer *>(answererPointer);
        if (!IsWindowVisible(window))
            return TRUE;
        wchar_t type[64] = {};
        GetClassNameW(window, type, 64);
        if (lstrcmpW(type, L"#32770") == 0) {
            SeenBox seen;
            seen.Caption = win32_testing::Text(window);
            const MessageBoxParts parts = ReadMessageBox(window);
            seen.Text = parts.Text;
            seen.Error = parts.Stop;
            seen.OwnerDisabled = answerer->Owner && !IsWindowEnabled(answerer->Owner);
            seen.Owner = GetWindow(window, GW_OWNER);
            if (answerer->Watch)
                seen.Meanwhile = answerer->Watch();
            answerer->Boxes.push_back(seen);
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
            return FALSE;
        }
        if (const auto *ours = toolkit::win32::Find(window); ours && ours->InModal) {
            answerer->OtherWindows.push_back(win32_testing::Text(window));
            if (answerer->Watch)
                answerer->Watch();
            PostMessageW(window, WM_CLOSE, 0, 0);
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (ModalAnswerer *answerer = Current())
            EnumThreadWindows(GetCurrentThreadId(), Visit, reinterpret_cast<LPARAM>(answerer));
    }

    std::function<std::string()> Watch;
    HWND Owner;
    UINT_PTR Timer = 0;
};

} // namespace win32_testing
