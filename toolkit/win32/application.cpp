// The application on Win32: the hidden application window, the message
// loop with the dialog manager, scaling, fonts and the locale notice.
#include "toolkit/application.h"
#include "toolkit/backend.h"
#include "toolkit/keys.h"

#include "toolkit/win32/native.h"

#include <commctrl.h>

#include <map>
#include <tuple>
#include <utility>

namespace toolkit {

namespace win32 {

namespace {

const wchar_t ApplicationClass[] = L"ZintaroApplication";

// Being local to the function, the list exists from its first use, whichever caller comes first.
// WhenLocaleChanges appends to it and ApplicationProc runs it in order of registration. No entry
// is ever removed, so whatever an action captures must outlive the message loop.
std::vector<std::function<void()>> &LocaleActions()
{
    static std::vector<std::function<void()>> actions;
    return actions;
}

// Null until SetApplicationIcon stores a handle, which ProgramIcon then hands out.
HICON &ProgramIconHandle()
{
    static HICON icon = nullptr;
    return icon;
}

// The ratio that takes a 96-dpi design pixel to the screen's.
struct Ratio
{
    int Numerator = 1, Denominator = 1;
};

// Measured on the first call and kept for the run, so sizes scaled early and late agree.
Ratio &ScreenRatio()
{
    static Ratio ratio = [] {
        Ratio r;
        HDC screen = GetDC(nullptr);
        // At 120 dpi the font below is asked for with MulDiv(11, 120, 96) = 14. The minus sign
        // makes that the height of the characters, without the cell's internal leading.
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        // The window font scaled with the screen; its text height against 13.
        HFONT font = CreateFontW(-MulDiv(11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
        HGDIOBJ old = SelectObject(screen, font);
        TEXTMETRICW metrics {};
        GetTextMetricsW(screen, &metrics);
        // The old font goes back first: a font still selected into a device context must not be
        // deleted.
        SelectObject(screen, old);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
        // The measured text height takes precedence over the dpi. A height of 16 gives 16/13, so
        // 100 design pixels become 123. With a height of 13 at 120 dpi the ratio is 120/96 and
        // they become 125.
        if (metrics.tmHeight > 0 && metrics.tmHeight != 13) {
            r.Numerator = metrics.tmHeight;
            r.Denominator = 13;
        } else if (dpi != 96) {
            r.Numerator = dpi;
            r.Denominator = 96;
        }
        return r;
    }();
    return ratio;
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE && lParam
        && lstrcmpiW(reinterpret_cast<const wchar_t *>(lParam), L"intl") == 0) {
        for (const auto &action : LocaleActions())
            action();
        return 0;
    }
    // The task-bar button is this window's: a click on it comes to the
    // program's window that was active last.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        // Without a popup this returns the window itself, hence the comparison. The switch is
        // posted, not made here, so that the activation in progress finishes first.
        HWND popup = GetLastActivePopup(window);
        if (popup && popup != window && IsWindowVisible(popup))
            PostMessageW(window, WM_APP, reinterpret_cast<WPARAM>(popup), 0);
        return 0;
    }
    // Posted by the branch above. The popup may have been closed or hidden while the message
    // waited, so it is checked again.
    if (message == WM_APP) {
        HWND popup = reinterpret_cast<HWND>(wParam);
        if (IsWindow(popup) && IsWindowVisible(popup))
            SetActiveWindow(popup);
        return 0;
    }
    if (message == WM_TIMER && wParam == 1) {
        HintTimerFired();
        return 0;
    }
    // A log-off or shut-down ends the program at once, without a prompt.
    if (message == WM_QUERYENDSESSION)
        return TRUE;
    // A zero wParam means that the session goes on after all, and the program with it.
    if (message == WM_ENDSESSION && wParam) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

// Created on the first call. ApplicationProc already receives messages during CreateWindowExW, so
// handling those must not call this function: re-entering the initialisation of a static is
// undefined. The handle is not renewed after Application's destructor has destroyed the window.
HWND ApplicationWindow()
{
    static HWND window = [] {
        WNDCLASSEXW type {};
        type.cbSize = sizeof type;
        type.lpfnWndProc = ApplicationProc;
        type.hInstance = Instance();
        type.lpszClassName = ApplicationClass;
        RegisterClassExW(&type);
        // A hidden top-level window: the system's broadcasts reach it, a
        // message-only window would not get them.
        return CreateWindowExW(0, ApplicationClass, Wide(ApplicationTitle()).c_str(), WS_POPUP, 0,
            0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    }();
    return window;
}

std::wstring Wide(const std::string &text)
{
    // The conversion reports failure for a length of zero, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures. With the length given explicitly, no terminator is counted and
    // embedded nulls survive.
    const int size
        = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
        nullptr, nullptr);
    return narrow;
}

// MulDiv rounds to the nearest whole pixel. With a ratio of 16/13, 10 becomes 12.
int Scale(int pixels)
{
    const Ratio &ratio = ScreenRatio();
    return MulDiv(pixels, ratio.Numerator, ratio.Denominator);
}

// Not an exact inverse of Scale: with 16/13, 13 screen pixels become 11, which Scale takes to 14.
int Unscale(int pixels)
{
    const Ratio &ratio = ScreenRatio();
    return MulDiv(pixels, ratio.Denominator, ratio.Numerator);
}

HFONT FontFor(const Font &font)
{
    // One handle per distinct font for the whole run.
    static std::map<std::tuple<std::string, int, bool, bool, bool, bool>, HFONT> fonts;
    // Every field that shapes the font belongs in the key; one left out would let two different
    // fonts share a handle.
    const auto key = std::make_tuple(
        font.Family, font.PixelHeight, font.Bold, font.Italic, font.Underline, font.Cyrillic);
    auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    HFONT handle = CreateFontW(-Scale(font.PixelHeight), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL,
        font.Italic, font.Underline, FALSE,
        static_cast<BYTE>(font.Cyrillic ? RUSSIAN_CHARSET : DEFAULT_CHARSET), OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
        Wide(font.Family).c_str());
    // The handles are shared between callers, so none of them may delete one.
    fonts.emplace(key, handle);
    return handle;
}

COLORREF ColourOf(const Paint &paint)
{
    if (const auto *colour = std::get_if<Colour>(&paint))
        return RGB(colour->Red, colour->Green, colour->Blue);
    switch (std::get<SystemColour>(paint)) {
    case SystemColour::ButtonFace:
        return GetSysColor(COLOR_BTNFACE);
    case SystemColour::Window:
        return GetSysColor(COLOR_WINDOW);
    case SystemColour::InactiveCaptionText:
        return GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    case SystemColour::ScrollBar:
        return GetSysColor(COLOR_SCROLLBAR);
    case SystemColour::ButtonText:
        return GetSysColor(COLOR_BTNTEXT);
    case SystemColour::ButtonHighlight:
        return GetSysColor(COLOR_3DHILIGHT);
    case SystemColour::ButtonShadow:
        return GetSysColor(COLOR_3DSHADOW);
    }
    return GetSysColor(COLOR_WINDOW);
}

// GetKeyState is negative while a key is down, as of the message being handled, so call this while
// handling the keystroke.
KeyChord ChordOf(WPARAM character, bool alt)
{
    return { static_cast<char32_t>(character), GetKeyState(VK_SHIFT) < 0,
        GetKeyState(VK_CONTROL) < 0, alt };
}

namespace {

// Parallel lists: AcceleratorTarget's index into Candidates also picks the window in Handles.
struct Buttons
{
    std::vector<HWND> Handles;
    std::vector<AcceleratorCandidate> Candidates;
};

BOOL CALLBACK CollectButton(HWND child, LPARAM found)
{
    // TRUE keeps the enumeration going past children that are not buttons.
    if (!PartOf<ButtonNative>(FromWindow(child)))
        return TRUE;
    const int length = GetWindowTextLengthW(child);
    // One extra character holds the terminator GetWindowTextW writes; the resize drops it again.
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(child, caption.data(), length + 1);
    caption.resize(static_cast<std::size_t>(length));
    auto *buttons = reinterpret_cast<Buttons *>(found);
    buttons->Handles.push_back(child);
    buttons->Candidates.push_back(
        { Narrow(caption), IsWindowEnabled(child) && IsWindowVisible(child) });
    return TRUE;
}

// Alt with a letter in one of our windows: the shared rule picks the
// button, pressed at once; the key is taken whether or not one is found.
bool PressAccelerator(HWND top, const MSG &message)
{
    if (message.message != WM_SYSCHAR)
        return false;
    // Bit 29 of lParam is set when Alt was down.
    const KeyChord chord = ChordOf(message.wParam, (message.lParam & (1 << 29)) != 0);
    if (!IsAccelerator(chord))
        return false;
    Buttons buttons;
    EnumChildWindows(top, CollectButton, reinterpret_cast<LPARAM>(&buttons));
    const int target = AcceleratorTarget(buttons.Candidates, chord);
    if (target >= 0) {
        HWND button = buttons.Handles[static_cast<std::size_t>(target)];
        // The focus moves to the button before the click, so the control being left loses it
        // before the button acts.
        SendMessageW(top, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
        SendMessageW(button, BM_CLICK, 0, 0);
    }
    return true;
}

} // namespace

// Accelerators come before IsDialogMessageW, which would otherwise treat Alt with a letter as its
// own mnemonic. A message that it handles is already translated and dispatched and must not be
// dispatched again.
void Dispatch(MSG &message)
{
    FeedHints(message);
    HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (top && Find(top) && PressAccelerator(top, message))
        return;
    if (top && Find(top) && IsDialogMessageW(top, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace win32

Application::Application(int &, char **)
{
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    win32::RegisterClasses();
    win32::ApplicationWindow();
}

Application::~Application()
{
    DestroyWindow(win32::ApplicationWindow());
}

void SetApplicationIcon(pictures::Picture picture)
{
    HICON icon = win32::IconFor(picture);
    win32::ProgramIconHandle() = icon;
    HWND application = win32::ApplicationWindow();
    SendMessageW(application, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(application, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void SetDesktopName(const std::string &) { }

void UseDesignLook()
{
    // The classic controls are the design's own look.
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    win32::RegisterClasses();
}

void WhenLocaleChanges(std::function<void()> action)
{
    // Makes sure the window that hears the broadcast exists.
    win32::ApplicationWindow();
    win32::LocaleActions().push_back(std::move(action));
}

void QuitWhenSessionEnds()
{
    // The application window answers the session's end (ApplicationProc).
    win32::ApplicationWindow();
}

int RunMessageLoop()
{
    MSG message;
    // Zero is WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        win32::Dispatch(message);
    return 0;
}

void Quit()
{
    PostQuitMessage(0);
}

} // namespace toolkit

namespace toolkit::win32 {

HICON ProgramIcon()
{
    return ProgramIconHandle();
}

} // namespace toolkit::win32

namespace toolkit::backend {

void ShowApplicationTitle(const std::string &title)
{
    SetWindowTextW(win32::ApplicationWindow(), win32::Wide(title).c_str());
}

Rect PrimaryScreen()
{
    // The whole screen in unscaled pixels, task bar included.
    return { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

} // namespace toolkit::backend
