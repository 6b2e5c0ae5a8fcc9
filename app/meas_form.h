// The main window: three lists (measure, input unit, output unit), the input
// and output boxes and four buttons. The controls are the whole state; every
// action that should change the result ends in ConvertValue.
//
//   choose "Linear" in meas -> m_in "archine [аршин] {RUS}", m_out "yard [yd]",
//                              v_out "0.77755905511811", v_in all selected
#pragma once

#include "toolkit/drop_down_list.h"
#include "toolkit/edit_box.h"
#include "toolkit/label.h"
#include "toolkit/picture_button.h"
#include "toolkit/window.h"

class Tmeas_form : public toolkit::Window
{
public:
    Tmeas_form();

    // In creation order: a later label is drawn over an earlier one.
    toolkit::Label Label1 { *this, "Label1" };
    toolkit::Label Label2 { *this, "Label2" };
    toolkit::Label Label3 { *this, "Label3" };
    toolkit::Label Label4 { *this, "Label4" };
    toolkit::Label Label5 { *this, "Label5" };
    toolkit::Label Label6 { *this, "Label6" };
    toolkit::Label Label7 { *this, "Label7" };
    toolkit::DropDownList meas { *this, "meas" };
    toolkit::DropDownList m_in { *this, "m_in" };
    toolkit::DropDownList m_out { *this, "m_out" };
    toolkit::EditBox v_in { *this, "v_in" };
    toolkit::EditBox v_out { *this, "v_out" };
    toolkit::PictureButton calc { *this, "calc" };
    toolkit::PictureButton swpem { *this, "swpem" };
    toolkit::PictureButton abt { *this, "abt" };
    toolkit::PictureButton exit_ { *this, "exit_" };

    void FormCreate();
    void measClick();
    void m_inClick();
    void m_outClick();
    void v_inKeyPress(toolkit::Control &Sender, char32_t &Key);
    void v_inChange();
    void calcClick();
    void swpemClick();
    void abtClick();

private:
    void SetProperties();
    void WireHandlers();
    void RefillUnits();
    void ConvertValue();
    void FocusInput();
};

extern Tmeas_form *meas_form;
