// The controls of the interface over page elements.
#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/focus.h"
#include "toolkit/hint_machine.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/panel.h"
#include "toolkit/picture_button.h"
#include "toolkit/push_button.h"

#include <utility>
#include <vector>

namespace toolkit {

namespace dom {

namespace {

// Every control the backend has made, by its element's number.
std::vector<Native *> &Controls()
{
    // Slot 0 is a filler: Find refuses numbers of 0 and below, so a control's number can serve
    // directly as its index.
    static std::vector<Native *> controls(1, nullptr);
    return controls;
}

} // namespace

// Given a window, lists the controls at any depth below it but not the window itself; given
// nullptr, lists the windows. The order is that of the element numbers, which decides which button
// DefaultButton meets first. The result is a snapshot of pointers it does not own.
std::vector<Native *> ControlsOn(const Native *window)
{
    std::vector<Native *> on;
    for (Native *control : Controls()) {
        if (!control)
            continue;
        if (window ? control != window && &WindowOf(*control) == window
                   : control->What == Native::Kind::Window)
            on.push_back(control);
    }
    return on;
}

// Numbers arrive here from page events, so any value is accepted: one out of range, or one whose
// control has been unregistered, gives nullptr, and Dispatch then answers 0.
Native *Find(int id)
{
    auto &controls = Controls();
    if (id <= 0 || static_cast<std::size_t>(id) >= controls.size())
        return nullptr;
    return controls[static_cast<std::size_t>(id)];
}

// Needs control.Id already set. The table grows to fit: number 7 in a table of 3 makes it 8 long,
// the slots between staying nullptr.
void Register(Native &control)
{
    auto &controls = Controls();
    if (static_cast<std::size_t>(control.Id) >= controls.size())
        controls.resize(static_cast<std::size_t>(control.Id) + 1, nullptr);
    controls[static_cast<std::size_t>(control.Id)] = &control;
}

// Clears the slot only while it still holds this record, so another control registered under the
// same number is left alone. The table keeps its length.
void Unregister(Native &control)
{
    if (Find(control.Id) == &control)
        Controls()[static_cast<std::size_t>(control.Id)] = nullptr;
}

// Climbs the Parent links to the top; a window returns itself. The topmost record must be a
// window, which PartOf checks by assertion only.
WindowNative &WindowOf(Native &control)
{
    Native *window = &control;
    while (window->Parent)
        window = window->Parent;
    return PartOf<WindowNative>(*window);
}

namespace {

// The element of a control on parent, and its kind's record (made from
// `made`); element is dom.js's name for the kind.
template <class Part, class... Made>
std::unique_ptr<Part> Make(
    const Control &parent, const char *name, const char *element, Made... made)
{
    auto data = std::make_unique<Part>(made...);
    data->Name = name;
    // A plain pointer: the parent's record has to outlive this one, since WindowOf, Visible and
    // SetFocus follow the link upwards.
    data->Parent = &parent.Impl();
    // Must come before Register, which files the record under this number. Owner is still null at
    // this point; the Control constructor fills it in.
    data->Id = zdom_make(parent.Impl().Id, name, element);
    Register(*data);
    return data;
}

} // namespace

// Sends the record's Design to the page. A label's fitted size goes into a local copy, so Design
// stays as the form gave it and repeated calls each fit from the same starting bounds.
void PlaceControl(Native &control)
{
    if (control.What == Native::Kind::Window)
        return; // placed by its showing
    Rect bounds = control.Design;
    if (const auto *label = PartOf<LabelNative>(&control); label && bounds.Width > 0) {
        const int id = control.Id;
        bounds = FittedLabelBounds(label->Fit, label->Design, label->WordWrap, [id](int wrapWidth) {
            // The page answers with both sizes in one int, width in the upper 16 bits and height
            // in the lower: 6553613 is 100 << 16 | 13, a text 100 wide and 13 high.
            const int packed = zdom_measure_text(id, wrapWidth);
            return Size { packed >> 16, packed & 0xFFFF };
        });
    }
    zdom_set_bounds(control.Id, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    if (auto *button = PartOf<PictureButtonNative>(&control))
        DrawButton(*button); // painted at its size
}

} // namespace dom

// Control

Control::Control(std::unique_ptr<Native> data)
    : Data(std::move(data))
{
    Data->Owner = this;
}

// The hint machine and the table let go of the record before the element is removed, so an event
// arriving during the removal finds no control. The record itself is freed after this body, with
// the Data member.
Control::~Control()
{
    Hints().Forget(Data.get());
    dom::Unregister(*Data);
    zdom_remove(Data->Id);
}

const std::string &Control::Name() const
{
    return Data->Name;
}

void Control::SetBounds(const Rect &bounds)
{
    Data->Design = bounds;
    dom::PlaceControl(*Data);
}

// The bounds as set, not as shown: a label fitted to its text still reports its Design.
Rect Control::Bounds() const
{
    return Data->Design;
}

// Changes this control's own flag and leaves those of its children alone; SetFocus looks at the
// containing controls itself. A picture button is redrawn because its face differs when disabled.
void Control::SetEnabled(bool enabled)
{
    Data->Enabled = enabled;
    zdom_set_enabled(Data->Id, enabled);
    if (auto *button = PartOf<dom::PictureButtonNative>(Data.get()))
        dom::DrawButton(*button);
}

bool Control::Enabled() const
{
    return Data->Enabled;
}

bool Control::Visible() const
{
    for (const Native *control = Data.get(); control; control = control->Parent)
        if (!control->Shown)
            return false;
    return true;
}

void Control::SetFont(const Font &font)
{
    zdom_set_font(
        Data->Id, font.Family.c_str(), font.PixelHeight, font.Bold, font.Italic, font.Underline);
    if (Data->What == Native::Kind::Label)
        dom::PlaceControl(*Data); // fitted to its text in the new font
}

void Control::SetFocus()
{
    // The whole chain is checked before anything changes, so a throw leaves both the page's focus
    // and LastFocus as they were.
    for (const Native *control = Data.get(); control; control = control->Parent)
        if (!control->Shown || !control->Enabled)
            throw EInvalidOperation(CannotFocus);
    zdom_set_focus(Data->Id);
    dom::WindowOf(*Data).LastFocus = this;
}

bool Control::Focused() const
{
    // Asks the page rather than LastFocus, which keeps naming a control after the focus has gone
    // elsewhere.
    return zdom_focused(Data->Id) != 0;
}

// Labels

Label::Label(Control &parent, const char *name)
    : Control(dom::Make<dom::LabelNative>(parent, name, "label"))
{ }

namespace {

// The Record overloads rely on each constructor having made the matching kind of record through
// Make. Impl() gives a mutable record even from a const control.
dom::LabelNative &Record(const Label &label)
{
    return PartOf<dom::LabelNative>(label.Impl());
}

dom::ListNative &Record(const DropDownList &list)
{
    return PartOf<dom::ListNative>(list.Impl());
}

dom::EditNative &Record(const EditBox &box)
{
    return PartOf<dom::EditNative>(box.Impl());
}

dom::PictureButtonNative &Record(const PictureButton &button)
{
    return PartOf<dom::PictureButtonNative>(button.Impl());
}

dom::PushButtonNative &Record(const PushButton &button)
{
    return PartOf<dom::PushButtonNative>(button.Impl());
}

} // namespace

void Label::SetText(const std::string &text)
{
    zdom_set_text(Impl().Id, text.c_str());
    // After the text is set, because a fitted label is measured from what its element holds.
    dom::PlaceControl(Impl());
}

std::string Label::Text() const
{
    return dom::page::Take(zdom_text(Impl().Id));
}

void Label::SetColour(const Colour &colour)
{
    zdom_set_colour(Impl().Id, dom::RgbOf(colour));
}

void Label::SetWordWrap(bool wrap)
{
    // Both the flag and the class must change before placing: the flag goes to the fitting rule,
    // the class to the element being measured.
    Record(*this).WordWrap = wrap;
    zdom_set_class(Impl().Id, "zdom-wrap", wrap);
    dom::PlaceControl(Impl());
}

void Label::SetCentred(bool centred)
{
    zdom_set_class(Impl().Id, "zdom-centred", centred);
    dom::PlaceControl(Impl());
}

void Label::SetAutoSize(AutoSize mode)
{
    Record(*this).Fit = mode;
    dom::PlaceControl(Impl());
}

void Label::SetFocusControl(Control &control)
{
    // A screen reader names the box or list by the label's text.
    zdom_name_by(control.Impl().Id, Impl().Id);
}

void Label::SetLink(std::function<void()> onClick)
{
    dom::LabelNative &data = Record(*this);
    OnClick = std::move(onClick);
    // The record points at the label's own member, so a second SetLink replaces the handler
    // without leaving a stale pointer. Until the first call the pointer is not set here and a
    // click has nothing to run.
    data.OnClick = &OnClick;
    zdom_set_class(data.Id, "zdom-link", true);
    zdom_set_attribute(data.Id, "role", "link");
}

// Drop-down lists

DropDownList::DropDownList(Control &parent, const char *name)
    : Control(dom::Make<dom::ListNative>(parent, name, "list"))
{
    // Pointers to the members, not copies: a handler assigned later is found when the event comes,
    // and an empty one is skipped.
    Record(*this).OnSelect = &OnSelect;
    Record(*this).OnKeyPress = &OnKeyPress;
}

void DropDownList::AddItem(const std::string &text)
{
    zdom_list_add(Impl().Id, text.c_str());
}

void DropDownList::Clear()
{
    zdom_list_clear(Impl().Id);
}

int DropDownList::Count() const
{
    return zdom_list_count(Impl().Id);
}

int DropDownList::ItemIndex() const
{
    return zdom_list_index(Impl().Id);
}

void DropDownList::SetItemIndex(int index)
{
    // Any index outside the list clears the choice: with 3 items, 3 and -5 both become -1.
    // OnSelect is not called from here; Select in the event code calls it after the same page
    // call.
    zdom_list_set_index(Impl().Id, index >= 0 && index < Count() ? index : -1);
}

std::string DropDownList::Text() const
{
    return dom::page::Take(zdom_text(Impl().Id));
}

// A page step is one less than the count and at least 1: a count of 8 moves by 7, a count of 1 by
// 1.
void DropDownList::SetDropDownCount(int count)
{
    // The browser draws the open list with its own count; the count still
    // sets how far Page Up and Page Down step.
    Record(*this).DropDownCount = count;
}

void DropDownList::SetItemHeight(int)
{
    // The open list is the browser's, with its own item height.
}

// Edit boxes

EditBox::EditBox(Control &parent, const char *name)
    : Control(dom::Make<dom::EditNative>(parent, name, "edit"))
{
    Record(*this).OnChange = &OnChange;
    // Runs before Enter is offered to the default button; a key left at 0 ends the keystroke
    // there.
    Record(*this).OnKeyPress = &OnKeyPress;
}

void EditBox::SetText(const std::string &text)
{
    zdom_set_text(Impl().Id, text.c_str());
}

std::string EditBox::Text() const
{
    return dom::page::Take(zdom_text(Impl().Id));
}

void EditBox::SetReadOnly(bool readOnly)
{
    zdom_edit_read_only(Impl().Id, readOnly);
}

void EditBox::SetBackground(const Paint &paint)
{
    // A system colour is resolved to a fixed RGB value at this call; ButtonFace, for one, becomes
    // (192, 192, 192).
    zdom_set_background(Impl().Id, dom::RgbOf(dom::ColourOf(paint)));
}

void EditBox::SelectAll()
{
    zdom_edit_select_all(Impl().Id);
}

// Picture buttons

PictureButton::PictureButton(Control &parent, const char *name)
    : Control(dom::Make<dom::PictureButtonNative>(parent, name, "picture"))
{
    Record(*this).OnClick = &OnClick;
}

void PictureButton::SetCaption(const std::string &caption)
{
    // Kept in the record because Accelerate reads captions from there, as Caption() does.
    Record(*this).Caption = caption;
    dom::DrawButton(Record(*this));
}

std::string PictureButton::Caption() const
{
    return Record(*this).Caption;
}

// Needs no redraw, since the kind matters to a click: Close closes the window holding the button,
// and OnClick is then not called.
void PictureButton::SetKind(Kind kind)
{
    Record(*this).ButtonKind = kind;
}

void PictureButton::SetGlyph(pictures::Picture strip)
{
    Record(*this).Glyph = strip;
    dom::DrawButton(Record(*this));
}

// Push buttons

PushButton::PushButton(Control &parent, const char *name)
    : Control(dom::Make<dom::PushButtonNative>(parent, name, "push"))
{
    Record(*this).OnClick = &OnClick;
}

void PushButton::SetCaption(const std::string &caption)
{
    Record(*this).Caption = caption;
    dom::DrawButton(Record(*this));
}

void PushButton::SetDefault(bool isDefault)
{
    // Enter looks for this flag; the class only concerns the element. Setting it does not clear
    // another button's flag, and of several the lowest element number wins.
    Record(*this).Default = isDefault;
    zdom_set_class(Impl().Id, "zdom-default", isDefault);
}

// Panels and images

Panel::Panel(Control &parent, const char *name)
    : Control(dom::Make<dom::PlainNative>(parent, name, "panel", Native::Kind::Panel))
{ }

// PlainNative serves panels and images alike, so the kind is passed along to its constructor.
Image::Image(Control &parent, const char *name)
    : Control(dom::Make<dom::PlainNative>(parent, name, "image", Native::Kind::Image))
{ }

void Image::SetPicture(pictures::Picture picture)
{
    zdom_set_picture(Impl().Id, dom::PageName(picture));
    // Sized to its picture: 32 x 32.
    Native &data = Impl();
    // Left and top are kept: {10, 8, 40, 40} becomes {10, 8, 32, 32}. A later SetBounds overrides
    // this size.
    data.Design.Width = 32;
    data.Design.Height = 32;
    dom::PlaceControl(data);
}

} // namespace toolkit
