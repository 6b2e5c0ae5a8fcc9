// The Qt backend's side of a control: the widget behind each handle, for the
// backend's own code and for tests that reach the widgets.
//
//   Tmeas_form form;
//   auto *v_in = toolkit::qt::Widget(form)->findChild<QLineEdit *>("v_in");
#pragma once

#include "toolkit/control.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <string>

namespace toolkit {

struct Native
{
    std::string Name;
    QPointer<QWidget> Widget;
};

namespace qt {

// The widget behind a control, as its Qt class (nullptr when it is not one);
// a window's is its top-level widget, whose children carry the controls'
// names as object names.
template <class Kind = QWidget> Kind *Widget(const Control &control)
{
    return qobject_cast<Kind *>(control.Impl().Widget.data());
}

QFont ToFont(const Font &font);
QColor ToColour(const Paint &paint, const QWidget *widget);

// Fits a label to its text as its AutoSize says; the windows fit the labels
// that grow from their bounds when they are first shown.
void FitLabel(QWidget *label);
void FitLabelsOf(QWidget *window);

} // namespace qt

} // namespace toolkit
