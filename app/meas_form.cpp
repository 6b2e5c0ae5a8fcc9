/*
 * Runs the main window: lays out the controls, fills the lists from the catalogue and turns user
 * actions into conversions. The position of an item in a list is also its catalogue index, so the
 * lists must keep the catalogue's order. ConvertValue reads the three indices and the input text
 * from the controls and writes the outcome back to them. Typing alone does not convert; choosing
 * an item, pressing Enter or clicking calc or swpem does.
 */
#include "app/meas_form.h"

#include "about/about_box.h"
#include "catalogue/catalogue.h"
#include "convert/conversion.h"
#include "resources/pictures/picture_names.h"
#include "resources/product.h"
#include "runtime/errors.h"
#include "toolkit/design_fonts.h"
#include "toolkit/error_report.h"
#include "toolkit/hints.h"

#include <string>
#include <utility>

Tmeas_form *meas_form = nullptr;

namespace {

// The design's outer size; every control lies within the first 291 x 178
// pixels of the client area, which no frame may take from.
constexpr int OuterWidth = 303, OuterHeight = 210;
// Set by the controls that reach furthest: m_out ends at 82 + 209 = 291 across and 157 + 21 = 178
// down.
constexpr int ControlsWidth = 291, ControlsHeight = 178;

// "Zintaro v3.0": the window's caption and its title.
std::string TitleText()
{
    return std::string(product::Title) + " v" + product::Version;
}

void SetLabel(toolkit::Label &label, const std::string &text, const toolkit::Font &font,
    const toolkit::Colour &colour)
{
    label.SetText(text);
    label.SetFont(font);
    label.SetColour(colour);
    label.SetAutoSize(toolkit::AutoSize::ToText);
}

void SetButton(toolkit::PictureButton &button, const char *caption,
    toolkit::PictureButton::Kind kind, pictures::Picture strip)
{
    button.SetKind(kind);
    button.SetCaption(caption);
    button.SetGlyph(strip);
}

} // namespace

Tmeas_form::Tmeas_form()
    : Window("meas_form", toolkit::Frame::Sizeable)
{
    // The initial texts are set while no handler is wired, so they cannot set off v_inChange.
    // FormCreate comes last because it converts with those texts.
    SetProperties();
    WireHandlers();
    toolkit::Guarded([this] { FormCreate(); });
}

void Tmeas_form::SetProperties()
{
    using Kind = toolkit::PictureButton::Kind;
    SetCaption(TitleText());
    SetBackground(toolkit::colours::Teal);
    SetFont(toolkit::WindowFont());
    SetOuterSize(OuterWidth, OuterHeight, ControlsWidth, ControlsHeight);

    const std::string title = TitleText();
    // Label1 is the shadow: it lies under Label2, and the layout below puts it at 122, 12 against
    // 121, 10.
    SetLabel(Label1, title, toolkit::TitleFont(), toolkit::colours::Black);
    SetLabel(Label2, title, toolkit::TitleFont(), toolkit::colours::Yellow);
    SetLabel(Label3, "Measures:", toolkit::WindowFont(), toolkit::colours::White);
    SetLabel(Label4, "In value", toolkit::WindowFont(), toolkit::colours::White);
    SetLabel(Label5, "Out value", toolkit::WindowFont(), toolkit::colours::White);
    SetLabel(Label6, "In units", toolkit::WindowFont(), toolkit::colours::White);
    SetLabel(Label7, "Out units", toolkit::WindowFont(), toolkit::colours::White);

    meas.SetDropDownCount(12);
    m_in.SetDropDownCount(15);
    m_out.SetDropDownCount(15);
    for (toolkit::DropDownList *list : { &meas, &m_in, &m_out })
        list->SetItemHeight(13);

    v_in.SetText("1");
    v_out.SetText("0");
    v_out.SetReadOnly(true);
    v_out.SetBackground(toolkit::SystemColour::InactiveCaptionText);

    SetButton(calc, "&Calculate", Kind::Plain, pictures::Picture::CalcStrip);
    SetButton(swpem, "&Swap'em", Kind::Plain, pictures::Picture::SwapStrip);
    SetButton(abt, "&About", Kind::Help, pictures::Picture::HelpStrip);
    // The Close kind does this button's work; WireHandlers gives it no handler.
    SetButton(exit_, "E&xit", Kind::Close, pictures::Picture::CloseStrip);
    calc.SetHint("Calculates Out value...");
    swpem.SetHint("Swaps In and Out units...");

    // Left, top, width and height in the client area, in creation order.
    // Labels size themselves to their text from their left and top; width
    // and height here are those of the design texts.
    const std::pair<toolkit::Control *, toolkit::Rect> layout[] = {
        { &Label1, { 122, 12, 161, 28 } },
        { &Label2, { 121, 10, 161, 28 } },
        { &Label3, { 120, 50, 49, 13 } },
        { &Label4, { 6, 97, 38, 13 } },
        { &Label5, { 5, 142, 46, 13 } },
        { &Label6, { 84, 97, 34, 13 } },
        { &Label7, { 84, 142, 42, 13 } },
        { &meas, { 119, 66, 171, 21 } },
        { &m_in, { 82, 112, 209, 21 } },
        { &m_out, { 82, 157, 209, 21 } },
        { &v_in, { 4, 113, 71, 21 } },
        { &v_out, { 4, 157, 71, 21 } },
        { &calc, { 2, 2, 55, 45 } },
        { &swpem, { 2, 47, 55, 45 } },
        { &abt, { 57, 2, 55, 45 } },
        { &exit_, { 57, 47, 55, 45 } },
    };
    for (const auto &[control, bounds] : layout)
        control->SetBounds(bounds);

    // A screen reader names each box and list by the label beside it.
    Label3.SetFocusControl(meas);
    Label4.SetFocusControl(v_in);
    Label5.SetFocusControl(v_out);
    Label6.SetFocusControl(m_in);
    Label7.SetFocusControl(m_out);

    SetTabOrder({ &meas, &v_in, &m_in, &v_out, &m_out, &calc, &swpem, &abt, &exit_ });
}

void Tmeas_form::WireHandlers()
{
    // The returned closure is stored in a control and runs long after this function has ended, so
    // it copies this and body. The handlers made here run inside Guarded, which an exception
    // raised by ConvertValue therefore reaches.
    const auto handler = [this](void (Tmeas_form::*body)()) {
        return [this, body] { toolkit::Guarded([this, body] { (this->*body)(); }); };
    };
    meas.OnSelect = handler(&Tmeas_form::measClick);
    m_in.OnSelect = handler(&Tmeas_form::m_inClick);
    m_out.OnSelect = handler(&Tmeas_form::m_outClick);
    v_in.OnChange = handler(&Tmeas_form::v_inChange);
    calc.OnClick = handler(&Tmeas_form::calcClick);
    swpem.OnClick = handler(&Tmeas_form::swpemClick);
    abt.OnClick = handler(&Tmeas_form::abtClick);
    const auto keyPress
        = [this](toolkit::Control &sender, char32_t &key) { v_inKeyPress(sender, key); };
    v_in.OnKeyPress = keyPress;
    m_in.OnKeyPress = keyPress;
    m_out.OnKeyPress = keyPress;
}

void Tmeas_form::FormCreate()
{
    toolkit::SetHintPause(1000);
    // The catalogue must be built before its names are read, and a measure selected before
    // RefillUnits, which looks up the selected one.
    catalogue::BuildCatalogue();
    for (const std::string &name : catalogue::Measures())
        meas.AddItem(name);
    meas.SetItemIndex(0);
    RefillUnits();
    ConvertValue();
}

void Tmeas_form::RefillUnits()
{
    const int measure = meas.ItemIndex();
    if (!catalogue::IsMeasure(measure))
        return;
    // Both lists get the same names in the same order, so one index means the same unit in either.
    // This only appends; the lists must be empty on entry. Linear with its 34 units ends up with 0
    // selected in m_in and 33 in m_out.
    for (const std::string &name : catalogue::Units(measure)) {
        m_in.AddItem(name);
        m_out.AddItem(name);
    }
    m_in.SetItemIndex(0);
    m_out.SetItemIndex(m_out.Count() - 1);
}

void Tmeas_form::measClick()
{
    // Without clearing, the old measure's units would stay in front and shift the new ones away
    // from their catalogue indices.
    m_in.Clear();
    m_out.Clear();
    RefillUnits();
    ConvertValue();
}

void Tmeas_form::m_inClick()
{
    ConvertValue();
}

void Tmeas_form::m_outClick()
{
    ConvertValue();
}

void Tmeas_form::v_inKeyPress(toolkit::Control &, char32_t &Key)
{
    if (Key == U'\r') {
        ConvertValue();
        // The key is passed by reference, so the caller sees it as used up. The focus stays where
        // it was, unlike after calcClick.
        Key = 0;
    }
}

void Tmeas_form::v_inChange()
{
    // Only emptiness counts here: "abc" leaves the button enabled and is left to the conversion to
    // turn away.
    if (v_in.Text().empty())
        calc.SetEnabled(false);
    else if (!calc.Enabled())
        calc.SetEnabled(true);
}

void Tmeas_form::calcClick()
{
    // ConvertValue leaves the input selected, so with the focus there the next value typed
    // replaces it.
    ConvertValue();
    FocusInput();
}

void Tmeas_form::swpemClick()
{
    // Both indices are read before either is written; otherwise both lists would end on the same
    // unit. 0 and 33 become 33 and 0.
    const int in = m_in.ItemIndex();
    const int out = m_out.ItemIndex();
    m_in.SetItemIndex(out);
    m_out.SetItemIndex(in);
    ConvertValue();
    FocusInput();
}

void Tmeas_form::abtClick()
{
    if (AboutBox)
        AboutBox->ShowModal();
}

void Tmeas_form::FocusInput()
{
    // The conversion is done; a focus that cannot move is no news to the user.
    try {
        v_in.SetFocus();
    } catch (const rtl::Exception &) { }
}

void Tmeas_form::ConvertValue()
{
    const auto outcome
        = convert::ConvertValue(meas.ItemIndex(), m_in.ItemIndex(), m_out.ItemIndex(), v_in.Text());
    // SwapEnabled, Text and Escaped are optional: an absent one leaves its control, or the flow,
    // as it was.
    if (outcome.SwapEnabled)
        swpem.SetEnabled(*outcome.SwapEnabled);
    if (outcome.RangeWarning)
        toolkit::ShowErrorBox(this, "Out of range!", "Temperature");
    if (outcome.Text)
        v_out.SetText(*outcome.Text);
    // Raised only now, so that the button state, the warning and the text are applied first. It
    // skips the selection below and the caller's FocusInput.
    if (outcome.Escaped)
        rtl::Raise(*outcome.Escaped);
    v_in.SelectAll();
}
