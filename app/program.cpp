/*
 * Prepares the application-wide settings, then owns both windows from creation to deletion.
 * SetUpApplication must run before RunZintaro, because constructing the main window already
 * performs a conversion, which needs the number format loaded.
 */
#include "app/program.h"

#include "about/about_box.h"
#include "app/meas_form.h"
#include "convert/number_text.h"
#include "resources/pictures/picture_names.h"
#include "resources/product.h"
#include "toolkit/application.h"

void SetUpApplication()
{
    convert::LoadNumberFormat();
    toolkit::WhenLocaleChanges([] { convert::LoadNumberFormat(); });
    toolkit::SetApplicationTitle(product::Title);
    toolkit::SetDesktopName(product::DesktopId);
    toolkit::SetApplicationIcon(pictures::Picture::ProgramIcon);
    toolkit::UseDesignLook();
}

int RunZintaro()
{
    meas_form = new Tmeas_form;
    // Closing the main window ends the program, whatever else is open.
    meas_form->OnClose = [] { toolkit::Quit(); };
    AboutBox = new TAboutBox;
    meas_form->Show();
    toolkit::RunMessageLoop();
    delete AboutBox;
    // Tmeas_form::abtClick tests this pointer, so it must not outlive the box.
    AboutBox = nullptr;
    delete meas_form;
    meas_form = nullptr;
    return 0;
}
