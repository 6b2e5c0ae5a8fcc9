// The forms' driver on Win32: the messages a user's keys and clicks become,
// through the message loop's step, with the keyboard state they come with.
#include "tests/forms/driver.h"

#include "tests/win32/window_driver.h"
#include "toolkit/win32/native.h"

#include <commctrl.h>

#include <map>

namespace forms {

namespace {

using win32_testing::Handle;
using win32_testing::Pump;

// Holds the modifier keys down in the thread's keyboard state while it lives.
class Held
{
public:
    // Only Shift, Ctrl and Alt are overwritten: a modifier missing from the mask is forced up even
    // if it was down before, and the other keys keep their state. SetKeyboardState changes what
    // GetKeyState reports to this thread, so the object has to outlive the sends it is meant for.
    explicit Held(unsigned modifiers)
    {
        GetKeyboardState(Before);
        BYTE state[256];
        std::copy(std::begin(Before), std::end(Before), state);
        // The high bit, 0x80, marks a key as down.
        const auto down = [&](int key, bool held) { state[key] = held ? 0x80 : 0; };
        down(VK_SHIFT, modifiers & Shift);
        down(VK_CONTROL, modifiers & Ctrl);
        down(VK_MENU, modifiers & Alt);
        SetKeyboardState(state);
    }
    ~Held() { SetKeyboardState(Before); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

private:
    BYTE Before[256] {};
};

// May still be null, when the thread has neither a focused nor an active window.
HWND Focus()
{
    HWND focus = GetFocus();
    return focus ? focus : GetActiveWindow();
}

void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    win32_testing::DeliverTo(window, message, wParam, lParam);
}

// Bit 29 of a key message's lParam: Alt was down.
constexpr LPARAM AltContext = LPARAM(1) << 29;

// Timer and enumeration callbacks get no object pointer, so what they need is kept in static
// members, shared by all instances. The timers belong to the thread, not to a window: their
// callbacks run from whichever message loop is dispatching, a modal box's own included.
class Win32Driver : public Driver
{
public:
    void Show(toolkit::Window &window) override
    {
        window.Show();
        SetActiveWindow(Handle(window));
        Pump();
    }

    void Press(Key key, unsigned modifiers) override
    {
        // Indexed by the numeric value of Key, so the order must follow that enum. Both Enter keys
        // give VK_RETURN.
        static const WORD keys[] = { VK_RETURN, VK_RETURN, VK_TAB, VK_SPACE, VK_BACK, VK_ESCAPE,
            VK_UP, VK_DOWN, VK_F1, VK_F4, VK_SHIFT };
        const WORD code = keys[static_cast<int>(key)];
        Held held(modifiers);
        const bool alt = modifiers & Alt;
        // The keypad's Enter is the main one with the extended-key flag.
        const LPARAM context
            = 1 | (alt ? AltContext : 0) | (key == Key::KeypadEnter ? LPARAM(1) << 24 : 0);
        // The loop's TranslateMessage makes the key's character, as it does
        // for a real key.
        Send(Focus(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, code, context);
        // The focus is asked for again because the key going down may have moved it, as Tab does.
        // The two top bits say that the key was down and is now released: plain keypad Enter goes
        // down with 0x01000001 and up with 0xC1000001.
        Send(Focus(), alt ? WM_SYSKEYUP : WM_KEYUP, code,
            context | static_cast<LPARAM>(0xC0000000u));
    }

    void Type(char32_t character, unsigned modifiers) override
    {
        Held held(modifiers);
        // Alt alone makes a system character, the accelerator's message;
        // Ctrl+Alt (AltGr) an ordinary one.
        const bool accelerator = (modifiers & Alt) && !(modifiers & Ctrl);
        Send(Focus(), accelerator ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(character),
            1 | (modifiers & Alt ? AltContext : 0));
    }

    void Click(toolkit::Control &control) override { win32_testing::Click(control); }

    void Pick(toolkit::DropDownList &list, int index) override
    {
        HWND box = Handle(list);
        Click(list); // opens it, and gives it the focus
        // GetComboBoxInfo needs cbSize filled in first. The drop-down list is a window of its own,
        // and the mouse messages below go to it, not to the combo box.
        COMBOBOXINFO info {};
        info.cbSize = sizeof info;
        GetComboBoxInfo(box, &info);
        HWND items = info.hwndList;
        // The item has to be scrolled into view before its rectangle is read, or the click could
        // land outside the list. The rectangle is in the list's client coordinates, as mouse
        // messages want: left 0, right 100, top 16, bottom 32 gives the point (50, 24).
        SendMessageW(items, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT item {};
        SendMessageW(
            items, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        Send(items, WM_MOUSEMOVE, 0, at);
        Send(items, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Send(items, WM_LBUTTONUP, 0, at);
        if (SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0))
            SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
        Pump();
    }

    // Leaves the system clipboard untouched. The text replaces the focused box's selection, or
    // goes in at the caret if there is none.
    void Paste(const std::string &text) override
    {
        HWND box = Focus();
        const std::wstring wide = toolkit::win32::Wide(text);
        // What WM_PASTE does with the clipboard's text.
        SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
        Pump();
    }

    std::string FocusName() override { return win32_testing::FocusName(); }

    bool ShowsFocusMark(toolkit::Control &control) override
    {
        return GetFocus() == Handle(control);
    }

    // Returns at once, so the caller can go on to open the box; Tick then runs the action from
    // inside that box's message loop. One action is held at a time.
    void WhenModal(std::function<void()> action) override
    {
        Pending = std::move(action);
        Timer = SetTimer(nullptr, 0, 10, &Win32Driver::Tick);
    }

    std::string SelectedText(toolkit::EditBox &box) override
    {
        DWORD start = 0, end = 0;
        SendMessageW(Handle(box), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
            reinterpret_cast<LPARAM>(&end));
        // EM_GETSEL counts UTF-16 units, so the text is cut while wide: in narrow text a character
        // may take several bytes and shift the offsets. Equal start and end give an empty string.
        const std::wstring text = toolkit::win32::Wide(win32_testing::Text(box));
        return toolkit::win32::Narrow(text.substr(start, end - start));
    }

    void AnswerBoxes(std::function<void(const MessageSeen &)> seen,
        std::function<void(const std::string &)> other) override
    {
        Seen = std::move(seen);
        Other = std::move(other);
        Answerer = SetTimer(nullptr, 0, 10, &Win32Driver::Answer);
    }

    void StopAnswering() override
    {
        KillTimer(nullptr, Answerer);
        Seen = nullptr;
        Other = nullptr;
    }

    void Settle() override { Pump(); }

    void RestPointer(toolkit::Control &control) override { win32_testing::PointTo(control); }

    // LoadCursorW returns a shared handle for a system cursor, so comparing handles is enough.
    bool PointerIsHand() override { return GetCursor() == LoadCursorW(nullptr, IDC_HAND); }

    std::string ShownHint() override
    {
        HWND shown = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(), &Win32Driver::FindHint, reinterpret_cast<LPARAM>(&shown));
        if (!shown)
            return {};
        // The one tool of a window's hint tool tip is the window's own.
        wchar_t text[256] = {};
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        tool.hwnd = GetWindow(shown, GW_OWNER);
        tool.lpszText = text;
        // The buffer size counts the terminating null, so at most 255 characters come back.
        SendMessageW(shown, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return toolkit::win32::Narrow(text);
    }

    bool WaitFor(const std::function<bool()> &done, int milliseconds,
        const std::function<void()> &start) override
    {
        // A thread timer: it fires from the same queue as the hint timer of
        // the application window, in the order of their deadlines.
        Wait wait { &done };
        const UINT_PTR timer
            = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), &Win32Driver::WaitOver);
        // Registered before anything can dispatch messages, since WaitOver finds its wait by timer
        // id alone. The entry points into this stack frame and must be erased before returning.
        Waits[timer] = &wait;
        if (start)
            start();
        bool held = false;
        while (!wait.Fired) {
            if (done()) {
                held = true;
                break;
            }
            // Wakes for any message, or after 50 ms, so that a condition that changes without a
            // message is still noticed.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        KillTimer(nullptr, timer);
        Waits.erase(timer);
        // The first is a success seen by the loop, the second one seen at the deadline itself. If
        // a later message in the same Pump makes the condition true, the answer stays false.
        return held || wait.Held;
    }

private:
    struct Wait
    {
        const std::function<bool()> *Done;
        bool Fired = false, Held = false;
    };
    static inline std::map<UINT_PTR, Wait *> Waits;

    static void CALLBACK WaitOver(HWND, UINT, UINT_PTR timer, DWORD)
    {
        // SetTimer repeats until killed; this makes it fire once.
        KillTimer(nullptr, timer);
        const auto found = Waits.find(timer);
        if (found == Waits.end() || found->second->Fired)
            return;
        found->second->Fired = true;
        found->second->Held = (*found->second->Done)();
    }

    static BOOL CALLBACK FindHint(HWND window, LPARAM found)
    {
        wchar_t type[64] = {};
        GetClassNameW(window, type, 64);
        if (lstrcmpiW(type, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }

    // Returning FALSE ends the enumeration, so a tick answers one box at most.
    static BOOL CALLBACK Visit(HWND window, LPARAM)
    {
        if (!IsWindowVisible(window))
            return TRUE;
        wchar_t type[64] = {};
        GetClassNameW(window, type, 64);
        // The window class of system dialogs, message boxes among them.
        if (lstrcmpW(type, L"#32770") == 0) {
            MessageSeen read;
            read.Caption = win32_testing::Text(window);
            const win32_testing::MessageBoxParts parts = win32_testing::ReadMessageBox(window);
            read.Text = parts.Text;
            read.Stop = parts.Stop;
            read.OkOnly = GetDlgItem(window, IDOK) && !GetDlgItem(window, IDCANCEL)
                && !GetDlgItem(window, IDYES) && !GetDlgItem(window, IDNO);
            if (const toolkit::Native *owner = toolkit::win32::Find(GetWindow(window, GW_OWNER)))
                read.Owner = owner->Name;
            read.FormsBlocked = true;
            // Modality is read from its effect: a single form that is both visible and enabled
            // means the forms are not blocked. Hidden forms don't count.
            for (const toolkit::Native *form : toolkit::win32::TopLevels())
                if (IsWindowVisible(form->Handle) && IsWindowEnabled(form->Handle))
                    read.FormsBlocked = false;
            if (Seen)
                Seen(read);
            // Posted, not sent, so the box handles it in its own loop after this callback has
            // returned.
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
            return FALSE;
        }
        if (const auto *ours = toolkit::win32::Find(window); ours && ours->InModal) {
            if (Other)
                Other(win32_testing::Text(window));
            PostMessageW(window, WM_CLOSE, 0, 0);
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(GetCurrentThreadId(), &Win32Driver::Visit, 0);
    }

    static inline std::function<void(const MessageSeen &)> Seen;
    static inline std::function<void(const std::string &)> Other;
    static inline UINT_PTR Answerer = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        for (const auto *window : toolkit::win32::TopLevels())
            if (window->InModal && IsWindowVisible(window->Handle) && Pending) {
                // The timer is killed and Pending emptied before Pump, which could otherwise
                // dispatch another tick and run the action twice. It also leaves the action free
                // to call WhenModal again for a box opened from this one.
                KillTimer(nullptr, Timer);
                const auto action = std::move(Pending);
                Pending = nullptr;
                SetActiveWindow(window->Handle);
                Pump(); // the box's focus goes to its control
                if (!GetFocus())
                    SetFocus(window->FirstFocus ? window->FirstFocus : window->Handle);
                action();
                return;
            }
    }

    static inline std::function<void()> Pending;
    static inline UINT_PTR Timer = 0;
};

} // namespace

Driver &TheDriver()
{
    static Win32Driver driver;
    return driver;
}

} // namespace forms
