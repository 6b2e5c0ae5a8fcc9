// The main window: three lists (measure, input unit, output unit), the input
// and output boxes and four buttons. The controls are the whole state; every
// action that should change the result ends in ConvertValue.
//
//   choose "Linear" in meas -> m_in "archine [аршин] {RUS}", m_out "yard [yd]",
//                              v_out "0.77755905511811", v_in all selected
#pragma once

#include <QWidget>

class QLabel;

namespace toolkit {
class DropDownList;
class EditBox;
class PictureButton;
} // namespace toolkit

class Tmeas_form : public QWidget
{
    Q_OBJECT
public:
    explicit Tmeas_form(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    toolkit::DropDownList *meas;
    toolkit::DropDownList *m_in;
    toolkit::DropDownList *m_out;
    toolkit::EditBox *v_in;
    toolkit::EditBox *v_out;
    toolkit::PictureButton *calc;
    toolkit::PictureButton *swpem;
    toolkit::PictureButton *abt;
    toolkit::PictureButton *exit_;

    void FormCreate();
    void measClick();
    void m_inClick();
    void m_outClick();
    void v_inKeyPress(QWidget *Sender, QChar &Key);
    void v_inChange();
    void calcClick();
    void swpemClick();
    void abtClick();

signals:
    // The window has been closed, in whatever way: the program ends.
    void Closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void WireHandlers();
    void RefillUnits();
    void ConvertValue();
    void FocusInput();

    bool ShownBefore = false;
};

extern Tmeas_form *meas_form;
