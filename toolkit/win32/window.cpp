// Windows and the controls' common part on Win32: one window procedure for
// the forms and the panels, which dispatches the controls' notifications to
// their handles and draws what the design asks for.
#include "toolkit/window.h"

#include "toolkit/backend.h"
#include "toolkit/focus.h"
#include "toolkit/layout.h"
#include "toolkit/win32/native.h"

#include <algorithm>

namespace toolkit {

namespace win32 {

// Creates top-level windows, routes their messages and implements the bounds, font, focus and
// enabling that controls have in common. Each HWND carries a pointer to its Native record in its
// user data; FormProc reads it back, acts on the record's kind and reaches the program's handlers
// through the std::function pointers kept there. Top-level records are also listed in TopLevels,
// which Find, the panels' background and ShowModal rely on. The classes must be registered before
// a window is created, and the user data must be cleared before a record is freed, since messages
// can still arrive in between.
const wchar_t FormClass[] = L"ZintaroForm";
const wchar_t PanelClass[] = L"ZintaroPanel";

namespace {

void Notify(std::function<void()> *handler)
{
    // Two cases mean nobody listens: no handler pointer was stored, or it points to a
    // std::function that is still empty.
    if (handler && *handler)
        (*handler)();
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    Native *control = lParam ? FromWindow(reinterpret_cast<HWND>(lParam)) : nullptr;
    // The dialog manager's Enter: the window's default button, if any.
    if (!control && LOWORD(wParam) == IDOK)
        if (HWND button = GetDlgItem(window, IDOK))
            control = FromWindow(button);
    if (!control)
        return 0;
    switch (control->What) {
    case Native::Kind::DropDownList: {
        auto &list = PartOf<ListNative>(*control);
        if (code == CBN_SELCHANGE
            && list.KeyStepFrom != SendMessageW(list.Handle, CB_GETCURSEL, 0, 0))
            Notify(list.OnSelect);
        break;
    }
    case Native::Kind::EditBox: {
        auto &box = PartOf<EditNative>(*control);
        if (code == EN_CHANGE && !box.ProgramChange)
            Notify(box.OnChange);
        break;
    }
    case Native::Kind::PictureButton:
    case Native::Kind::PushButton: {
        auto &button = PartOf<ButtonNative>(*control);
        if (code == BN_CLICKED && IsWindowEnabled(button.Handle)) {
            const auto *picture = PartOf<PictureButtonNative>(&button);
            if (picture && picture->ButtonKind == PictureButton::Kind::Close)
                PostMessageW(GetAncestor(button.Handle, GA_ROOT), WM_CLOSE, 0, 0);
            Notify(button.OnClick);
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

// The static pictures and read-only boxes: their colours; a picture is
// drawn with a transparent background over the window.
LRESULT OnStaticColour(HWND window, HDC dc, HWND child)
{
    Native *control = FromWindow(child);
    if (!control)
        return DefWindowProcW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
            reinterpret_cast<LPARAM>(child));
    if (auto *box = PartOf<EditNative>(control)) {
        SetBkColor(dc, ColourOf(box->Back.Background()));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(box->Back.Brush());
    }
    SetBkMode(dc, TRANSPARENT);
    // Black: only labels have a colour of their own, and they have no window.
    SetTextColor(dc, 0);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// A window's or a panel's face: a panel's bevel, then the labels on it.
void PaintFace(HWND window, const HostNative &data)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (data.What == Native::Kind::Panel) {
        RECT area;
        GetClientRect(window, &area);
        // Lowered outside, raised inside, one pixel each.
        DrawEdge(dc, &area, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    }
    PaintLabels(data, dc, paint.rcPaint);
    EndPaint(window, &paint);
}

// The link under a point of the window's client area, nullptr for none.
LabelNative *LinkAt(HWND window, POINT client)
{
    LabelNative *label = LabelAt(window, client);
    return label && label->Link && !label->Disabled ? label : nullptr;
}

POINT PointOf(LPARAM lParam)
{
    return { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
}

void CentreOnScreen(HWND window)
{
    RECT outer;
    GetWindowRect(window, &outer);
    const Point place = CentredTopLeft(
        backend::PrimaryScreen(), { outer.right - outer.left, outer.bottom - outer.top });
    SetWindowPos(
        window, nullptr, place.X, place.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The first control of the window that takes the focus by Tab.
HWND FirstTabStop(HWND window)
{
    return GetNextDlgTabItem(window, nullptr, FALSE);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Native *data = FromWindow(window);
    // The windows of the class are the forms and the panels: both host labels.
    HostNative *host = PartOf<HostNative>(data);
    WindowNative *form = PartOf<WindowNative>(data);
    switch (message) {
    case WM_COMMAND:
        if (host && host->What == Native::Kind::Panel)
            return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
        return OnCommand(window, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        return OnStaticColour(
            window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLOREDIT:
        if (auto *box = PartOf<EditNative>(FromWindow(reinterpret_cast<HWND>(lParam)))) {
            SetBkColor(reinterpret_cast<HDC>(wParam), ColourOf(box->Back.Background()));
            return reinterpret_cast<LRESULT>(box->Back.Brush());
        }
        break;
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (auto *button = PartOf<PictureButtonNative>(FromWindow(item->hwndItem))) {
            DrawPictureButton(*button, *item);
            return TRUE;
        }
        break;
    }
    case WM_ERASEBKGND:
        // A panel has the colour of its window.
        if (WindowNative *owner = host && host->What == Native::Kind::Panel
                ? Find(GetAncestor(window, GA_ROOT))
                : form) {
            RECT area;
            GetClientRect(window, &area);
            FillRect(reinterpret_cast<HDC>(wParam), &area, owner->Back.Brush());
            return 1;
        }
        break;
    case WM_PAINT:
        if (host) {
            PaintFace(window, *host);
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // The hand over a link label.
        if (host && reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT) {
            POINT pointer;
            GetCursorPos(&pointer);
            ScreenToClient(window, &pointer);
            if (LinkAt(window, pointer)) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONDOWN:
        // A link's click: pressed and released over the same link.
        if (host) {
            host->PressedLink = LinkAt(window, PointOf(lParam));
            if (host->PressedLink)
                SetCapture(window);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (host && host->PressedLink) {
            LabelNative *pressed = host->PressedLink;
            host->PressedLink = nullptr;
            if (GetCapture() == window)
                ReleaseCapture();
            if (LinkAt(window, PointOf(lParam)) == pressed)
                Notify(pressed->OnClick);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (host)
            host->PressedLink = nullptr;
        break;
    case WM_ACTIVATE:
        // The dialog manager's memory of the focus, for a window that is not
        // a dialog: it goes back where it was when the window is active again.
        if (form) {
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus))
                    form->LastFocus = focus;
            } else {
                HWND focus = form->LastFocus && IsWindow(form->LastFocus) ? form->LastFocus
                                                                          : form->FirstFocus;
                if (!focus)
                    focus = FirstTabStop(window);
                if (focus)
                    PostMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
            }
            return 0;
        }
        break;
    case WM_NEXTDLGCTL:
        // As in a dialog: the focus moves, and an edit box entered so has its
        // whole text selected.
        if (form) {
            HWND next = lParam ? reinterpret_cast<HWND>(wParam)
                               : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
            if (next) {
                SetFocus(next);
                if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                    SendMessageW(next, EM_SETSEL, 0, -1);
            }
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // The main window minimises with the application's window, whose
        // task-bar button brings both back.
        if (form && !form->Dialog && (wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(ApplicationWindow(), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (form) {
            if (form->Dialog) {
                if (form->InModal && form->Result == ModalResult::None)
                    form->Result = ModalResult::Cancel;
                ShowWindow(window, SW_HIDE);
            } else {
                ShowWindow(window, SW_HIDE);
            }
            Notify(form->OnClose);
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        return SendMessageW(ApplicationWindow(), message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD StyleOf(bool dialog)
{
    // Sizeable: system menu, minimise, close; no maximise box. Dialog: a
    // fixed frame with the close box only.
    return dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
                  : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
}

DWORD ExtendedStyleOf(bool dialog)
{
    // The dialog manager walks into panels; a dialog frame shows no icon.
    return WS_EX_CONTROLPARENT | (dialog ? WS_EX_DLGMODALFRAME : 0);
}

std::unique_ptr<Native> MakeWindow(const char *name, Frame frame)
{
    RegisterClasses();
    auto data = std::make_unique<WindowNative>();
    data->Name = name;
    data->Dialog = frame == Frame::Dialog;
    // Owned by the application's window, which carries the one task-bar
    // button; a dialog is owned by the window it is shown over.
    data->Handle = CreateWindowExW(ExtendedStyleOf(data->Dialog), FormClass, L"",
        StyleOf(data->Dialog), CW_USEDEFAULT, CW_USEDEFAULT, Scale(303), Scale(210),
        ApplicationWindow(), nullptr, Instance(), nullptr);
    SetWindowLongPtrW(
        data->Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Native *>(data.get())));
    if (!data->Dialog) {
        if (HICON icon = ProgramIcon()) {
            SendMessageW(data->Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageW(data->Handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
    }
    TopLevels().push_back(data.get());
    return data;
}

} // namespace

void RegisterClasses()
{
    // The static's initialiser runs once, so later calls cost nothing and do not register again.
    // No background brush is set in the classes, which leaves the filling to WM_ERASEBKGND in
    // FormProc.
    static const bool registered = [] {
        WNDCLASSEXW type {};
        type.cbSize = sizeof type;
        type.lpfnWndProc = FormProc;
        type.hInstance = Instance();
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.lpszClassName = FormClass;
        RegisterClassExW(&type);
        type.lpszClassName = PanelClass;
        RegisterClassExW(&type);
        return true;
    }();
    (void)registered;
}

std::vector<WindowNative *> &TopLevels()
{
    static std::vector<WindowNative *> windows;
    return windows;
}

WindowNative *Find(HWND window)
{
    for (WindowNative *data : TopLevels())
        if (data->Handle == window)
            return data;
    return nullptr;
}

Native *FromWindow(HWND window)
{
    auto *data
        = window ? reinterpret_cast<Native *>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
    return data && data->Handle == window ? data : nullptr;
}

WindowNative &Record(const Window &window)
{
    return PartOf<WindowNative>(window.Impl());
}

HBRUSH Backdrop::Brush()
{
    if (!Made)
        Made = CreateSolidBrush(ColourOf(Chosen));
    return Made;
}

void Backdrop::Replace(const Paint &paint, HWND window)
{
    Chosen = paint;
    if (Made) {
        DeleteObject(Made);
        Made = nullptr;
    }
    Repaint(window);
}

HWND Handle(const Control &control)
{
    return control.Impl().Handle;
}

bool Shown(HWND control)
{
    return IsWindowVisible(GetAncestor(control, GA_ROOT)) != FALSE;
}

void Repaint(HWND control)
{
    if (Shown(control))
        InvalidateRect(control, nullptr, TRUE);
}

UINT QuietMove(HWND control)
{
    return SWP_NOZORDER | SWP_NOACTIVATE | (Shown(control) ? 0 : SWP_NOREDRAW | SWP_NOCOPYBITS);
}

} // namespace win32

// The common part of every control

Control::Control(std::unique_ptr<Native> data)
    : Data(std::move(data))
{
    Data->Owner = this;
}

Control::~Control()
{
    if (auto *label = PartOf<win32::LabelNative>(Data.get()))
        win32::RemoveLabel(*label);
    // The brushes go with the record.
    if (Data->Handle && IsWindow(Data->Handle))
        SetWindowLongPtrW(Data->Handle, GWLP_USERDATA, 0);
}

const std::string &Control::Name() const
{
    return Data->Name;
}

void Control::SetBounds(const Rect &bounds)
{
    Data->Design = bounds;
    // A label that fits itself to its text moves once, to its fitted place.
    if (auto *label = PartOf<win32::LabelNative>(Data.get())) {
        if (label->Fit != AutoSize::Off && bounds.Width != 0) {
            win32::FitLabel(*label);
            return;
        }
        win32::RepaintLabel(*label);
        label->Place = { win32::Scale(bounds.Left), win32::Scale(bounds.Top),
            win32::Scale(bounds.Left + bounds.Width), win32::Scale(bounds.Top + bounds.Height) };
        win32::RepaintLabel(*label);
        return;
    }
    int height = bounds.Height;
    // A drop-down list's window is given the height of the list it opens;
    // closed, it shows its selection field only.
    if (const auto *list = PartOf<win32::ListNative>(Data.get()))
        height = bounds.Height + 2 + list->ItemHeight * list->DropDownCount;
    SetWindowPos(Data->Handle, nullptr, win32::Scale(bounds.Left), win32::Scale(bounds.Top),
        win32::Scale(bounds.Width), win32::Scale(height), win32::QuietMove(Data->Handle));
}

Rect Control::Bounds() const
{
    if (const auto *label = PartOf<win32::LabelNative>(Data.get())) {
        const RECT &place = label->Place;
        return { win32::Unscale(place.left), win32::Unscale(place.top),
            win32::Unscale(place.right - place.left), win32::Unscale(place.bottom - place.top) };
    }
    RECT area;
    GetWindowRect(Data->Handle, &area);
    HWND parent = GetParent(Data->Handle);
    if (parent && (GetWindowLongW(Data->Handle, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&area), 2);
    return { win32::Unscale(area.left), win32::Unscale(area.top),
        win32::Unscale(area.right - area.left), win32::Unscale(area.bottom - area.top) };
}

void Control::SetEnabled(bool enabled)
{
    if (auto *label = PartOf<win32::LabelNative>(Data.get())) {
        label->Disabled = !enabled;
        win32::RepaintLabel(*label);
        return;
    }
    EnableWindow(Data->Handle, enabled);
}

bool Control::Enabled() const
{
    if (const auto *label = PartOf<win32::LabelNative>(Data.get()))
        return !label->Disabled;
    return IsWindowEnabled(Data->Handle) != FALSE;
}

bool Control::Visible() const
{
    return IsWindowVisible(win32::WindowOf(*Data)) != FALSE;
}

namespace {

void InheritLabelFonts(const win32::HostNative &host, const Native &window)
{
    for (win32::LabelNative *label : host.Labels)
        if (!label->OwnFont) {
            label->DesignFont = window.DesignFont;
            label->FontHandle = window.FontHandle;
            win32::RestyleLabel(*label);
        }
}

// A window's font goes to every control in it that has no font of its own.
BOOL CALLBACK InheritFont(HWND child, LPARAM window)
{
    const auto *parent = reinterpret_cast<const Native *>(window);
    if (Native *control = win32::Find(child) ? nullptr : win32::FromWindow(child)) {
        if (const auto *host = PartOf<win32::HostNative>(control))
            InheritLabelFonts(*host, *parent);
        if (!control->OwnFont) {
            control->DesignFont = parent->DesignFont;
            control->FontHandle = parent->FontHandle;
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(parent->FontHandle),
                win32::Shown(child));
        }
    }
    return TRUE;
}

} // namespace

void Control::SetFont(const Font &font)
{
    if (const auto *window = PartOf<win32::WindowNative>(Data.get())) {
        Data->DesignFont = font;
        Data->FontHandle = win32::FontFor(font);
        InheritLabelFonts(*window, *window);
        EnumChildWindows(Data->Handle, InheritFont, reinterpret_cast<LPARAM>(Data.get()));
        return;
    }
    Data->OwnFont = true;
    Data->DesignFont = font;
    Data->FontHandle = win32::FontFor(font);
    if (auto *label = PartOf<win32::LabelNative>(Data.get())) {
        win32::RestyleLabel(*label);
        return;
    }
    SendMessageW(Data->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(Data->FontHandle),
        win32::Shown(Data->Handle));
}

void Control::SetFocus()
{
    // Visible and enabled, and so is everything containing it up to its
    // window (IsWindowVisible looks at the parents; enabling does not).
    // A label has no window to take the focus.
    bool focusable = Data->Handle && IsWindowVisible(Data->Handle);
    for (HWND window = Data->Handle; focusable && window;
         window = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr)
        focusable = IsWindowEnabled(window) != FALSE;
    if (!focusable)
        throw EInvalidOperation(CannotFocus);
    HWND top = GetAncestor(Data->Handle, GA_ROOT);
    SendMessageW(top, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Data->Handle), TRUE);
}

bool Control::Focused() const
{
    return Data->Handle && GetFocus() == Data->Handle;
}

// Windows

Window::Window(const char *name, Frame frame)
    : Control(win32::MakeWindow(name, frame))
{
    win32::Record(*this).OnClose = &OnClose;
}

Window::~Window()
{
    auto &windows = win32::TopLevels();
    windows.erase(
        std::remove(windows.begin(), windows.end(), &win32::Record(*this)), windows.end());
    HWND handle = Impl().Handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    DestroyWindow(handle);
}

void Window::SetCaption(const std::string &caption)
{
    SetWindowTextW(Impl().Handle, win32::Wide(caption).c_str());
}

std::string Window::Caption() const
{
    // Holds 255 characters and the terminator; a longer caption comes back cut.
    wchar_t text[256] = {};
    GetWindowTextW(Impl().Handle, text, 256);
    return win32::Narrow(text);
}

void Window::SetBackground(const Paint &paint)
{
    win32::WindowNative &data = win32::Record(*this);
    data.Back.Replace(paint, data.Handle);
}

void Window::SetOuterSize(int width, int height, int leastClientWidth, int leastClientHeight)
{
    win32::WindowNative &data = win32::Record(*this);
    data.OuterDesign = { win32::Scale(width), win32::Scale(height) };
    data.LeastClient = { win32::Scale(leastClientWidth), win32::Scale(leastClientHeight) };
    // The outer size, unless the frame leaves the controls too little room.
    RECT frame { 0, 0, data.LeastClient.cx, data.LeastClient.cy };
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(data.Handle, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongW(data.Handle, GWL_EXSTYLE)));
    const int outerWidth = std::max<int>(data.OuterDesign.cx, frame.right - frame.left);
    const int outerHeight = std::max<int>(data.OuterDesign.cy, frame.bottom - frame.top);
    SetWindowPos(data.Handle, nullptr, 0, 0, outerWidth, outerHeight,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetClientSize(int width, int height)
{
    win32::WindowNative &data = win32::Record(*this);
    RECT frame { 0, 0, win32::Scale(width), win32::Scale(height) };
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(data.Handle, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongW(data.Handle, GWL_EXSTYLE)));
    SetWindowPos(data.Handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetTabOrder(std::initializer_list<Control *> order)
{
    // The dialog manager visits the controls in the windows' z-order.
    HWND previous = HWND_TOP;
    HWND parent = nullptr;
    for (const Control *control : order) {
        HWND handle = win32::Handle(*control);
        if (GetParent(handle) != parent) {
            parent = GetParent(handle);
            previous = HWND_TOP;
        }
        // Already in its place (made in this order): not moved.
        if (GetWindow(handle, GW_HWNDPREV) == (previous == HWND_TOP ? nullptr : previous)) {
            previous = handle;
            continue;
        }
        SetWindowPos(handle, previous, 0, 0, 0, 0,
            (win32::QuietMove(handle) & ~static_cast<UINT>(SWP_NOZORDER)) | SWP_NOMOVE
                | SWP_NOSIZE);
        previous = handle;
    }
    win32::WindowNative &data = win32::Record(*this);
    if (order.size() > 0 && !data.FirstFocus)
        data.FirstFocus = win32::Handle(**order.begin());
}

void Window::SetActiveControl(Control &control)
{
    win32::Record(*this).FirstFocus = win32::Handle(control);
}

namespace {

BOOL CALLBACK Unhush(HWND child, LPARAM)
{
    if (auto *control = PartOf<win32::ListNative>(win32::FromWindow(child));
        control && control->Hushed) {
        control->Hushed = false;
        SendMessageW(child, WM_SETREDRAW, TRUE, 0);
    }
    return TRUE;
}

} // namespace

void Window::Show()
{
    win32::WindowNative &data = win32::Record(*this);
    EnumChildWindows(data.Handle, Unhush, 0);
    // The main window's first showing takes the launcher's show command
    // (normal, maximised, minimised); a maximised start fills the screen
    // although the title bar has no maximise button.
    int command = SW_SHOW;
    if (!data.ShownBefore) {
        data.ShownBefore = true;
        win32::CentreOnScreen(data.Handle);
        if (!data.Dialog) {
            // A minimised start minimises the application's window, which
            // hides the main window with it: only the task-bar button shows.
            STARTUPINFOW start {};
            start.cb = sizeof start;
            GetStartupInfoW(&start);
            const WORD launch
                = (start.dwFlags & STARTF_USESHOWWINDOW) ? start.wShowWindow : WORD(SW_SHOWNORMAL);
            const bool minimised = launch == SW_SHOWMINIMIZED || launch == SW_MINIMIZE
                || launch == SW_SHOWMINNOACTIVE || launch == SW_FORCEMINIMIZE;
            ShowWindow(
                win32::ApplicationWindow(), minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
            command = minimised ? SW_SHOWNORMAL : SW_SHOWDEFAULT;
            if (minimised) {
                ShowWindow(data.Handle, command);
                return;
            }
        }
    }
    ShowWindow(data.Handle, command);
    SetForegroundWindow(data.Handle);
}

void Window::Hide()
{
    ShowWindow(Impl().Handle, SW_HIDE);
}

void Window::Close()
{
    // Sent, not posted: when this returns, the window is hidden and OnClose has run.
    SendMessageW(Impl().Handle, WM_CLOSE, 0, 0);
}

ModalResult Window::ShowModal()
{
    win32::WindowNative &data = win32::Record(*this);
    HWND previous = GetActiveWindow();
    // Every other window of the program waits.
    std::vector<HWND> disabled;
    for (win32::WindowNative *window : win32::TopLevels())
        if (window != &data && IsWindowEnabled(window->Handle)) {
            EnableWindow(window->Handle, FALSE);
            disabled.push_back(window->Handle);
        }
    data.InModal = true;
    data.Result = ModalResult::None;
    // Owned by the window it is shown over: no task-bar button of its own,
    // kept above that window.
    HWND over = previous && previous != data.Handle ? previous : nullptr;
    for (win32::WindowNative *window : win32::TopLevels())
        if (!over && !window->Dialog && window != &data)
            over = window->Handle;
    SetWindowLongPtrW(data.Handle, GWLP_HWNDPARENT,
        reinterpret_cast<LONG_PTR>(over ? over : win32::ApplicationWindow()));
    Show();
    bool quit = false;
    MSG message;
    while (data.Result == ModalResult::None) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The quit is the program's: it ends this loop and then the main one.
            quit = true;
            data.Result = ModalResult::Cancel;
            break;
        }
        win32::Dispatch(message);
    }
    data.InModal = false;
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    HWND focus = GetFocus();
    if (focus && IsChild(data.Handle, focus))
        data.LastFocus = focus;
    ShowWindow(data.Handle, SW_HIDE);
    if (previous && IsWindow(previous))
        SetActiveWindow(previous);
    if (quit)
        PostQuitMessage(static_cast<int>(message.wParam));
    return SettledResult(data.Result);
}

void Window::EndModal(ModalResult result)
{
    win32::Record(*this).Result = result;
}

} // namespace toolkit
