// The window program's controls made the plain Win32 way: a window of the
// same size with its seven labels (static controls), three drop-down lists
// holding as many items as the program's first measure gives them, two edit
// boxes, four buttons and a tool tip for two of them, in the program's
// fonts. Shown by tools/bench_startup_wine.sh beside the program: what the
// same controls cost under wine without a toolkit.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

// Builds one fixed window of standard controls and runs its message loop until the window is
// destroyed. WinMain registers a class whose messages go to Procedure and whose background is the
// brush from Teal, then fills the window through Child, which List also uses for the drop-down
// lists. The controls are for show: Procedure has no case for commands, so pressing a button
// changes nothing. Closing the window reaches WM_DESTROY by way of DefWindowProcW, and the quit
// message posted there ends the loop.
HBRUSH Teal()
{
    static HBRUSH brush = CreateSolidBrush(RGB(0, 128, 128));
    return brush;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // A read-only edit box sends this message too, so the second edit box takes the same white
    // text as the labels. The null brush leaves the teal of the parent showing behind the text.
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The last two fields of place are a width and a height, not a right and bottom edge: { 6, 97, 38,
// 13 } is 38 wide and 13 high at (6, 97).
HWND Child(HWND parent, const wchar_t *type, const wchar_t *text, DWORD style, RECT place,
    HFONT font, DWORD extendedStyle = 0)
{
    HWND control = CreateWindowExW(extendedStyle, type, text, WS_CHILD | WS_VISIBLE | style,
        place.left, place.top, place.right, place.bottom, parent, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

HWND List(HWND parent, int items, RECT place, HFONT font)
{
    // A combo box's height at creation includes its dropped list, so 21 becomes 21 + 2 + 195 =
    // 218; the closed box stays one line high.
    place.bottom += 2 + 13 * 15;
    HWND list
        = Child(parent, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, place, font);
    // The temporary string lives until SendMessageW returns, which is enough because the combo box
    // keeps its own copy.
    for (int i = 0; i < items; ++i)
        SendMessageW(list, CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>((L"unit " + std::to_wstring(i)).c_str()));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    return list;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // The tool tip's class must be registered before the window of that class is created below.
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_WIN95_CLASSES };
    InitCommonControlsEx(&controls);
    WNDCLASSEXW type {};
    type.cbSize = sizeof type;
    type.lpfnWndProc = Procedure;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = Teal();
    type.lpszClassName = L"PlainWindow";
    RegisterClassExW(&type);

    const int width = 303, height = 210;
    // Created without WS_VISIBLE, so nothing is painted until ShowWindow, after all controls
    // exist.
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, type.lpszClassName, L"Zintaro v3.0",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
        width, height, nullptr, nullptr, instance, nullptr);
    // A negative height asks for the character height in pixels, a positive one for the whole
    // cell.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
    HFONT title = CreateFontW(-24, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, RUSSIAN_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");

    const DWORD label = SS_NOPREFIX | SS_LEFTNOWORDWRAP;
    // The title is made twice, one pixel apart across and two down; as neither paints a
    // background, both show.
    Child(window, L"STATIC", L"Zintaro v3.0", label, { 122, 12, 161, 28 }, title);
    Child(window, L"STATIC", L"Zintaro v3.0", label, { 121, 10, 161, 28 }, title);
    Child(window, L"STATIC", L"Measures:", label, { 120, 50, 49, 13 }, font);
    Child(window, L"STATIC", L"In value", label, { 6, 97, 38, 13 }, font);
    Child(window, L"STATIC", L"Out value", label, { 5, 142, 46, 13 }, font);
    Child(window, L"STATIC", L"In units", label, { 84, 97, 34, 13 }, font);
    Child(window, L"STATIC", L"Out units", label, { 84, 142, 42, 13 }, font);
    List(window, 10, { 119, 66, 171, 21 }, font);
    List(window, 18, { 82, 112, 209, 21 }, font);
    List(window, 18, { 82, 157, 209, 21 }, font);
    Child(window, L"EDIT", L"1", ES_AUTOHSCROLL | WS_TABSTOP, { 4, 113, 71, 21 }, font,
        WS_EX_CLIENTEDGE);
    Child(window, L"EDIT", L"0.00791519434628975", ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP,
        { 4, 157, 71, 21 }, font, WS_EX_CLIENTEDGE);
    // The buttons are 55 by 45 and touch: 2 + 55 = 57 and 2 + 45 = 47.
    const struct
    {
        const wchar_t *Caption;
        int Left, Top;
    } buttons[] = { { L"&Calculate", 2, 2 }, { L"&Swap'em", 2, 47 }, { L"&About", 57, 2 },
        { L"E&xit", 57, 47 } };
    // Keeps the order of buttons, since the hints below are matched to the first two by index.
    HWND pressed[4] = {};
    int next = 0;
    for (const auto &button : buttons)
        pressed[next++] = Child(window, L"BUTTON", button.Caption, BS_PUSHBUTTON | WS_TABSTOP,
            { button.Left, button.Top, 55, 45 }, font);

    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
        nullptr);
    const wchar_t *hints[] = { L"Calculates Out value...", L"Swaps In and Out units..." };
    for (int i = 0; i < 2; ++i) {
        TTTOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        // The tool is named by its window handle in uId, and the tip subclasses that window to see
        // the mouse, so the loop need not relay messages.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(pressed[i]);
        tool.lpszText = const_cast<wchar_t *>(hints[i]);
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // Stops on WM_QUIT (0) and on an error (-1). IsDialogMessageW handles Tab and the captions' &
    // keys, and a message it has processed must not be dispatched again.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    return 0;
}
