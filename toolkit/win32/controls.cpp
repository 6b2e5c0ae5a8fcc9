// The controls of the interface on the classic Win32 controls.
#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/error_report.h"
#include "toolkit/hint_machine.h"
#include "toolkit/image.h"
#include "toolkit/keys.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/list_steps.h"
#include "toolkit/panel.h"
#include "toolkit/picture_button.h"
#include "toolkit/push_button.h"
#include "toolkit/win32/native.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace toolkit {

namespace win32 {

namespace {

// A control's window and its kind's record.
template <class Part>
std::unique_ptr<Part> Make(const Control &parent, const char *name, const wchar_t *type,
    DWORD style, DWORD extendedStyle = 0)
{
    RegisterClasses();
    auto data = std::make_unique<Part>();
    data->Name = name;
    data->Handle = CreateWindowExW(extendedStyle, type, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
        0, Handle(parent), nullptr, Instance(), nullptr);
    SetWindowLongPtrW(
        data->Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Native *>(data.get())));
    // Until it is given its own, a control has its window's font.
    HWND parentWindow = Handle(parent);
    const Native &parentData = parent.Impl();
    HFONT font = parentData.FontHandle;
    if (!font)
        font = reinterpret_cast<HFONT>(SendMessageW(parentWindow, WM_GETFONT, 0, 0));
    if (font) {
        data->FontHandle = font;
        data->DesignFont = parentData.DesignFont;
        SendMessageW(data->Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return data;
}

std::wstring TextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // The length leaves out the terminator that GetWindowTextW writes. For "Run" it is 3, so the
    // buffer takes 4 and is cut back to 3 afterwards.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The letter typed on a closed list: the shared rule picks the item, and a
// step onto another item is the user's choice.
bool StepToLetter(ListNative &list, WPARAM character)
{
    const KeyChord chord = ChordOf(character, false);
    if (chord.Control || chord.Alt || character <= L' '
        || SendMessageW(list.Handle, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    const int count = static_cast<int>(SendMessageW(list.Handle, CB_GETCOUNT, 0, 0));
    const int shown = static_cast<int>(SendMessageW(list.Handle, CB_GETCURSEL, 0, 0));
    const int target = LetterStep(count, shown, static_cast<char32_t>(character), [&](int index) {
        const auto length
            = SendMessageW(list.Handle, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(list.Handle, CB_GETLBTEXT, static_cast<WPARAM>(index),
            reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return Narrow(text);
    });
    if (target >= 0) {
        SendMessageW(list.Handle, CB_SETCURSEL, static_cast<WPARAM>(target), 0);
        if (list.OnSelect && *list.OnSelect)
            Guarded(*list.OnSelect);
    }
    return true;
}

LRESULT CALLBACK KeyProc(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR reference)
{
    auto *data = reinterpret_cast<Native *>(reference);
    const bool button = ButtonNative::Holds(data->What);
    // Lists and edit boxes have a key event; buttons none.
    const auto *keyed = PartOf<KeyedNative>(data);
    KeyPressHandler *onKeyPress = keyed ? keyed->OnKeyPress : nullptr;
    switch (message) {
    case WM_GETDLGCODE:
        // Enter is the control's own: the key event's (lists, edit boxes) or
        // the focused button's press, never the dialog manager's.
        if (lParam) {
            const auto *pending = reinterpret_cast<const MSG *>(lParam);
            if ((pending->message == WM_KEYDOWN || pending->message == WM_CHAR)
                && pending->wParam == VK_RETURN && (button || (onKeyPress && *onKeyPress)))
                return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
        }
        break;
    case WM_CHAR:
        if (button) {
            if (wParam == VK_RETURN && PressesFocusedButton(ChordOf(wParam, false))) {
                SendMessageW(window, BM_CLICK, 0, 0);
                return 0;
            }
            break;
        }
        if (onKeyPress && *onKeyPress) {
            char32_t key = static_cast<char32_t>(wParam);
            Control &sender = *data->Owner;
            const bool finished = Guarded([&] { (*onKeyPress)(sender, key); });
            if (!finished || key == 0)
                return 0;
            wParam = static_cast<WPARAM>(key);
        }
        if (auto *list = PartOf<ListNative>(data); list && StepToLetter(*list, wParam))
            return 0;
        break;
    case WM_KEYDOWN:
        // A key that leaves the closed list on its item (Up on the first) is
        // no choice, though the list reports one.
        if (auto *list = PartOf<ListNative>(data);
            list && !SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0)) {
            list->KeyStepFrom = static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0));
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            list->KeyStepFrom = -2;
            return result;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, KeyProc, 1);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// What a static text of the same style would ask of DrawText.
UINT LabelFormat(const LabelNative &label)
{
    UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    if (label.Centred)
        format |= DT_CENTER | DT_WORDBREAK;
    else if (label.WordWrap)
        format |= DT_WORDBREAK;
    return format;
}

void PlaceLabel(LabelNative &label, const RECT &place)
{
    if (EqualRect(&label.Place, &place))
        return;
    RepaintLabel(label);
    label.Place = place;
    RepaintLabel(label);
}

} // namespace

void WireKeys(Native &control)
{
    SetWindowSubclass(control.Handle, KeyProc, 1, reinterpret_cast<DWORD_PTR>(&control));
}

void FitLabel(LabelNative &label)
{
    if (label.Fit == AutoSize::Off || label.Design.Width == 0)
        return;
    // In the screen's pixels: the design scaled first, the text measured as drawn.
    const Rect &design = label.Design;
    const Rect scaled { Scale(design.Left), Scale(design.Top), Scale(design.Width),
        Scale(design.Height) };
    const Rect fitted = FittedLabelBounds(label.Fit, scaled, label.WordWrap, [&](int wrapWidth) {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old
            = SelectObject(dc, label.FontHandle ? label.FontHandle : GetStockObject(SYSTEM_FONT));
        RECT area { 0, 0, wrapWidth, 0 };
        const UINT format
            = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
        DrawTextW(dc, label.Text.c_str(), static_cast<int>(label.Text.size()), &area, format);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return Size { area.right - area.left, area.bottom - area.top };
    });
    PlaceLabel(
        label, { fitted.Left, fitted.Top, fitted.Left + fitted.Width, fitted.Top + fitted.Height });
}

void RestyleLabel(LabelNative &label)
{
    RepaintLabel(label);
    FitLabel(label);
}

void RepaintLabel(const LabelNative &label)
{
    if (label.Host && !IsRectEmpty(&label.Place) && Shown(label.Host))
        InvalidateRect(label.Host, &label.Place, TRUE);
}

// In creation order: a later label is drawn over an earlier one, each with
// a transparent background, clipped to its rectangle as a static text is.
void PaintLabels(const HostNative &host, HDC dc, const RECT &dirty)
{
    if (host.Labels.empty())
        return;
    const int mode = SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    for (const LabelNative *label : host.Labels) {
        RECT overlap;
        if (label->Text.empty() || !IntersectRect(&overlap, &label->Place, &dirty))
            continue;
        SetTextColor(dc, label->Disabled ? GetSysColor(COLOR_GRAYTEXT) : label->TextColour);
        SelectObject(dc, label->FontHandle ? label->FontHandle : GetStockObject(SYSTEM_FONT));
        RECT area = label->Place;
        DrawTextW(dc, label->Text.c_str(), static_cast<int>(label->Text.size()), &area,
            LabelFormat(*label));
    }
    SelectObject(dc, font);
    SetBkMode(dc, mode);
}

// Every label takes the pointer over its rectangle, as a static text that
// reports its clicks does; the topmost is the last made.
LabelNative *LabelAt(HWND host, POINT client)
{
    auto *data = PartOf<HostNative>(FromWindow(host));
    if (!data)
        return nullptr;
    for (auto label = data->Labels.rbegin(); label != data->Labels.rend(); ++label)
        if (PtInRect(&(*label)->Place, client))
            return *label;
    return nullptr;
}

void RemoveLabel(LabelNative &label)
{
    Hints().Forget(static_cast<Native *>(&label));
    if (!label.Host || !IsWindow(label.Host))
        return;
    RepaintLabel(label);
    auto *host = PartOf<HostNative>(FromWindow(label.Host));
    if (!host)
        return;
    auto &labels = host->Labels;
    labels.erase(std::remove(labels.begin(), labels.end(), &label), labels.end());
    if (host->PressedLink == &label)
        host->PressedLink = nullptr;
}

std::unique_ptr<Native> MakeLabel(const Control &parent, const char *name)
{
    auto data = std::make_unique<LabelNative>();
    data->Name = name;
    data->Host = Handle(parent);
    HostNative &host = PartOf<HostNative>(parent.Impl());
    // Until it is given its own, a label has its window's font.
    HFONT font = host.FontHandle;
    if (!font)
        font = reinterpret_cast<HFONT>(SendMessageW(data->Host, WM_GETFONT, 0, 0));
    if (font) {
        data->FontHandle = font;
        data->DesignFont = host.DesignFont;
    }
    host.Labels.push_back(data.get());
    return data;
}

} // namespace win32

// Labels

Label::Label(Control &parent, const char *name)
    : Control(win32::MakeLabel(parent, name))
{ }

namespace {

win32::LabelNative &Record(const Label &label)
{
    return PartOf<win32::LabelNative>(label.Impl());
}

win32::ListNative &Record(const DropDownList &list)
{
    return PartOf<win32::ListNative>(list.Impl());
}

win32::EditNative &Record(const EditBox &box)
{
    return PartOf<win32::EditNative>(box.Impl());
}

} // namespace

void Label::SetText(const std::string &text)
{
    win32::LabelNative &data = Record(*this);
    data.Text = win32::Wide(text);
    win32::RestyleLabel(data);
}

std::string Label::Text() const
{
    return win32::Narrow(Record(*this).Text);
}

void Label::SetColour(const Colour &colour)
{
    win32::LabelNative &data = Record(*this);
    data.TextColour = RGB(colour.Red, colour.Green, colour.Blue);
    win32::RepaintLabel(data);
}

void Label::SetWordWrap(bool wrap)
{
    win32::LabelNative &data = Record(*this);
    data.WordWrap = wrap;
    win32::RestyleLabel(data);
}

void Label::SetCentred(bool centred)
{
    win32::LabelNative &data = Record(*this);
    data.Centred = centred;
    win32::RestyleLabel(data);
}

void Label::SetAutoSize(AutoSize mode)
{
    win32::LabelNative &data = Record(*this);
    data.Fit = mode;
    win32::FitLabel(data);
}

void Label::SetFocusControl(Control &)
{
    // Not passed on: a screen reader names an edit box or a list by the
    // static text window before it, and labels are painted by their window,
    // not windows of their own. The boxes' own texts are their contents.
}

void Label::SetLink(std::function<void()> onClick)
{
    win32::LabelNative &data = Record(*this);
    data.Link = true;
    OnClick = std::move(onClick);
    data.OnClick = &OnClick;
}

// Drop-down lists

DropDownList::DropDownList(Control &parent, const char *name)
    : Control(win32::Make<win32::ListNative>(
        parent, name, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP))
{
    win32::ListNative &data = Record(*this);
    data.OnSelect = &OnSelect;
    data.OnKeyPress = &OnKeyPress;
    win32::WireKeys(data);
}

namespace win32 {
namespace {

// The list draws nothing while it is filled before its window's first
// showing (Window::Show turns drawing back on): no item repaints it.
void Hush(ListNative &list)
{
    if (!list.Hushed && !Shown(list.Handle)) {
        SendMessageW(list.Handle, WM_SETREDRAW, FALSE, 0);
        list.Hushed = true;
    }
}

} // namespace
} // namespace win32

void DropDownList::AddItem(const std::string &text)
{
    win32::Hush(Record(*this));
    SendMessageW(
        Impl().Handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Wide(text).c_str()));
}

void DropDownList::Clear()
{
    win32::Hush(Record(*this));
    SendMessageW(Impl().Handle, CB_RESETCONTENT, 0, 0);
}

int DropDownList::Count() const
{
    return static_cast<int>(SendMessageW(Impl().Handle, CB_GETCOUNT, 0, 0));
}

int DropDownList::ItemIndex() const
{
    // With nothing selected the answer is CB_ERR, which is -1.
    return static_cast<int>(SendMessageW(Impl().Handle, CB_GETCURSEL, 0, 0));
}

void DropDownList::SetItemIndex(int index)
{
    // An index of -1 clears the selection. The message raises no selection notification, unlike a
    // choice made by the user.
    SendMessageW(Impl().Handle, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string DropDownList::Text() const
{
    const int index = ItemIndex();
    // Without this, the -1 for no selection would be used as an item number below.
    if (index < 0)
        return {};
    const auto length = SendMessageW(Impl().Handle, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(Impl().Handle, CB_GETLBTEXT, static_cast<WPARAM>(index),
        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return win32::Narrow(text);
}

// Both change the height of the list's window; one not placed yet gets it
// with its bounds.
void DropDownList::SetDropDownCount(int count)
{
    win32::ListNative &data = Record(*this);
    data.DropDownCount = count;
    if (data.Design.Width != 0)
        SetBounds(data.Design);
}

void DropDownList::SetItemHeight(int pixels)
{
    win32::ListNative &data = Record(*this);
    data.ItemHeight = pixels;
    SendMessageW(data.Handle, CB_SETITEMHEIGHT, 0, win32::Scale(pixels));
    if (data.Design.Width != 0)
        SetBounds(data.Design);
}

// Edit boxes

EditBox::EditBox(Control &parent, const char *name)
    : Control(win32::Make<win32::EditNative>(
        parent, name, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE))
{
    win32::EditNative &data = Record(*this);
    data.OnChange = &OnChange;
    data.OnKeyPress = &OnKeyPress;
    // No length limit of our own: a long paste is kept whole.
    SendMessageW(data.Handle, EM_SETLIMITTEXT, 0, 0);
    win32::WireKeys(data);
}

void EditBox::SetText(const std::string &text)
{
    win32::EditNative &data = Record(*this);
    data.ProgramChange = true;
    SetWindowTextW(data.Handle, win32::Wide(text).c_str());
    data.ProgramChange = false;
}

std::string EditBox::Text() const
{
    return win32::Narrow(win32::TextOf(Impl().Handle));
}

void EditBox::SetReadOnly(bool readOnly)
{
    SendMessageW(Impl().Handle, EM_SETREADONLY, readOnly, 0);
}

void EditBox::SetBackground(const Paint &paint)
{
    win32::EditNative &data = Record(*this);
    data.Back.Replace(paint, data.Handle);
}

void EditBox::SelectAll()
{
    SendMessageW(Impl().Handle, EM_SETSEL, 0, -1);
}

// Picture buttons

PictureButton::PictureButton(Control &parent, const char *name)
    : Control(
        win32::Make<win32::PictureButtonNative>(parent, name, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP))
{
    PartOf<win32::ButtonNative>(Impl()).OnClick = &OnClick;
    win32::WireKeys(Impl());
}

void PictureButton::SetCaption(const std::string &caption)
{
    SetWindowTextW(Impl().Handle, win32::Wide(caption).c_str());
}

std::string PictureButton::Caption() const
{
    return win32::Narrow(win32::TextOf(Impl().Handle));
}

void PictureButton::SetKind(Kind kind)
{
    PartOf<win32::PictureButtonNative>(Impl()).ButtonKind = kind;
}

void PictureButton::SetGlyph(pictures::Picture strip)
{
    PartOf<win32::PictureButtonNative>(Impl()).Glyph = strip;
    win32::Repaint(Impl().Handle);
}

// Push buttons

PushButton::PushButton(Control &parent, const char *name)
    : Control(win32::Make<win32::ButtonNative>(parent, name, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP))
{
    PartOf<win32::ButtonNative>(Impl()).OnClick = &OnClick;
    win32::WireKeys(Impl());
}

void PushButton::SetCaption(const std::string &caption)
{
    SetWindowTextW(Impl().Handle, win32::Wide(caption).c_str());
}

void PushButton::SetDefault(bool isDefault)
{
    // The dialog manager's Enter goes to the button with the id IDOK.
    HWND button = Impl().Handle;
    SetWindowLongPtrW(button, GWLP_ID, isDefault ? IDOK : 0);
    SendMessageW(
        button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, win32::Shown(button));
}

// Panels and images

Panel::Panel(Control &parent, const char *name)
    : Control(
        win32::Make<win32::HostNative>(parent, name, win32::PanelClass, 0, WS_EX_CONTROLPARENT))
{ }

Image::Image(Control &parent, const char *name)
    : Control(win32::Make<win32::ImageNative>(parent, name, L"STATIC", SS_ICON))
{ }

void Image::SetPicture(pictures::Picture picture)
{
    auto &data = PartOf<win32::ImageNative>(Impl());
    data.Icon = win32::IconFor(picture);
    SendMessageW(data.Handle, STM_SETICON, reinterpret_cast<WPARAM>(data.Icon), 0);
    // Sized to its picture, 32 x 32 (the picture's static text sizes itself
    // to it already where the window system does so).
    RECT area;
    GetWindowRect(data.Handle, &area);
    if (area.right - area.left != 32 || area.bottom - area.top != 32)
        SetWindowPos(
            data.Handle, nullptr, 0, 0, 32, 32, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace toolkit
