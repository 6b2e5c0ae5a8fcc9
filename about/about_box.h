// The About box: created once at start-up, hidden, shown modally by the main
// window's About button and reused for every showing.
//
// Layout in pixels at 96 pixels per inch (client area 298 x 202); Tab cycles
// Edit1, Edit2, OKButton; Enter closes from any control, Escape does nothing.
// The two link labels hand their address to the desktop's default handler:
//   Label4Click -> "mailto:" + contact + "?Subject=Zintaro 3.0"
//   Label5Click -> the homepage
// and leave the box open.
#pragma once

#include "toolkit/edit_box.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/push_button.h"
#include "toolkit/window.h"

#include <string>

class TAboutBox : public toolkit::Window
{
public:
    TAboutBox();

    // In creation order; all but OKButton sit inside Panel1.
    toolkit::Panel Panel1 { *this, "Panel1" };
    toolkit::Image ProgramIcon { Panel1, "ProgramIcon" };
    toolkit::Label Version { Panel1, "Version" };
    toolkit::Label Copyright { Panel1, "Copyright" };
    toolkit::Label Comments { Panel1, "Comments" };
    toolkit::Label Label1 { Panel1, "Label1" };
    toolkit::Label Label2 { Panel1, "Label2" };
    toolkit::Label Label3 { Panel1, "Label3" };
    toolkit::Label Label4 { Panel1, "Label4" };
    toolkit::Label Label5 { Panel1, "Label5" };
    toolkit::EditBox Edit1 { Panel1, "Edit1" };
    toolkit::EditBox Edit2 { Panel1, "Edit2" };
    toolkit::PushButton OKButton { *this, "OKButton" };

    void Label4Click();
    void Label5Click();

    // The request texts of the two links.
    static std::string MailRequest();
    static std::string HomepageRequest();
};

extern TAboutBox *AboutBox;
