/*
 * Builds the whole box in the constructor: fixed bounds, texts and handlers that capture the box
 * itself. A click on a link then runs one of the click methods, which gets its request text from a
 * static builder and passes it to the desktop; OK ends the modal run. The builders touch no
 * control, so they work without a box.
 */
#include "about/about_box.h"

#include "resources/pictures/picture_names.h"
#include "resources/product.h"
#include "toolkit/design_fonts.h"
#include "toolkit/desktop_opener.h"

TAboutBox *AboutBox = nullptr;

namespace {

// Labels size themselves to their text, never below their design size;
// word-wrapped labels keep their width and grow in height.
void SetLabel(toolkit::Label &label, const std::string &text, const toolkit::Rect &design,
    bool wordWrap = false)
{
    label.SetText(text);
    label.SetWordWrap(wordWrap);
    label.SetBounds(design);
    label.SetAutoSize(toolkit::AutoSize::AtLeastBounds);
}

} // namespace

TAboutBox::TAboutBox()
    : Window("AboutBox", toolkit::Frame::Dialog)
{
    SetCaption("About");
    SetClientSize(298, 202);
    SetBackground(toolkit::SystemColour::ButtonFace);
    SetFont(toolkit::WindowFont());

    // Controls inside the panel count their bounds from its corner: the icon at 4, 4 stands at 12,
    // 9 in the window.
    Panel1.SetBounds({ 8, 5, 281, 165 });
    ProgramIcon.SetBounds({ 4, 4, 32, 32 });
    ProgramIcon.SetPicture(pictures::Picture::ProgramIcon);

    SetLabel(Version, std::string("Version ") + product::Version, { 104, 5, 53, 13 });
    SetLabel(Copyright, product::MakerNotice, { 10, 81, 83, 26 }, true);
    SetLabel(Comments, "Re-make (Zintaro): 20-Sep-98\r\nOriginal (Tarvik): 11-Aug-97",
        { 10, 45, 153, 26 });

    // The title: yellow letters over a black copy one pixel right and two
    // down, the same drop shadow as on the main window.
    Label1.SetFont(toolkit::TitleFont());
    // Label1 has to be the black one: it is created before Label2, and a later label is drawn over
    // an earlier one.
    Label1.SetColour(toolkit::colours::Black);
    SetLabel(Label1, "Zintaro", { 50, 14, 108, 28 });
    Label2.SetFont(toolkit::TitleFont());
    Label2.SetColour(toolkit::colours::Yellow);
    SetLabel(Label2, "Zintaro", { 49, 12, 108, 28 });

    Label3.SetFont(toolkit::Font { "Arial", 11 });
    Label3.SetColour(toolkit::colours::Purple);
    Label3.SetCentred(true);
    SetLabel(Label3, "To all who measure things", { 192, 41, 80, 28 }, true);

    toolkit::Font linkFont = toolkit::WindowFont();
    linkFont.Underline = true;
    // This lambda may capture by reference because it runs only inside the constructor. The one it
    // stores in the link outlives it and so copies this and the member pointer; a reference to
    // handler would dangle there.
    const auto setLink = [&](toolkit::Label &link, const char *text, const char *hint,
                             const toolkit::Rect &design, void (TAboutBox::*handler)()) {
        link.SetFont(linkFont);
        link.SetColour(toolkit::colours::Blue);
        link.SetHint(hint);
        link.SetLink([this, handler] { (this->*handler)(); });
        SetLabel(link, text, design);
    };
    setLink(Label4, "E@mail", "Send a e-mail using your mail manager...", { 146, 88, 36, 13 },
        &TAboutBox::Label4Click);
    setLink(Label5, "Product homepage", "Go to web-site using your browser...", { 9, 120, 90, 13 },
        &TAboutBox::Label5Click);

    // Selectable and copyable, not changeable.
    const auto setAddress
        = [](toolkit::EditBox &edit, const char *address, const toolkit::Rect &bounds) {
              edit.SetText(address);
              edit.SetReadOnly(true);
              edit.SetBackground(toolkit::SystemColour::ScrollBar);
              edit.SetBounds(bounds);
          };
    setAddress(Edit1, product::HomepageAddress, { 9, 136, 262, 21 });
    setAddress(Edit2, product::ContactAddress, { 146, 106, 124, 21 });
    // The numbers pair crosswise: Label4 and Edit2 belong to the mail address, Label5 and Edit1 to
    // the homepage.
    Label4.SetFocusControl(Edit2);
    Label5.SetFocusControl(Edit1);

    OKButton.SetCaption("OK");
    OKButton.SetBounds({ 111, 177, 75, 22 });
    OKButton.SetDefault(true);
    OKButton.OnClick = [this] { EndModal(toolkit::ModalResult::Ok); };

    SetTabOrder({ &Edit1, &Edit2, &OKButton });
    // The focus starts on the last control of the tab order, so the first Tab goes to Edit1.
    SetActiveControl(OKButton);
}

std::string TAboutBox::MailRequest()
{
    return std::string("mailto:") + product::ContactAddress + "?Subject=Zintaro "
        + product::Version;
}

std::string TAboutBox::HomepageRequest()
{
    return product::HomepageAddress;
}

void TAboutBox::Label4Click()
{
    toolkit::OpenAddress(MailRequest());
}

void TAboutBox::Label5Click()
{
    toolkit::OpenAddress(HomepageRequest());
}
