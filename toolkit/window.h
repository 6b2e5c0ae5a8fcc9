// A top-level window of the program.
//
// Sizeable: the main window's frame, the user can drag its edges, with the
// system menu, minimise and close but no maximise box; controls keep their
// places when it is resized. Dialog: a fixed-size box with the close box
// only, shown modally.
//
// Both are centred on the primary screen, frame included, at their first
// showing only; afterwards they keep wherever the user left them.
#pragma once

#include "toolkit/control.h"
#include "toolkit/modal_result.h"

#include <functional>
#include <initializer_list>

namespace toolkit {

enum class Frame { Sizeable, Dialog };

class Window : public Control
{
public:
    Window(const char *name, Frame frame);
    ~Window() override;

    void SetCaption(const std::string &caption);
    std::string Caption() const;
    void SetBackground(const Paint &paint);

    // Sizeable: the outer size the window is designed for, the client area
    // never smaller than `leastClient` however large the frame.
    void SetOuterSize(int width, int height, int leastClientWidth, int leastClientHeight);
    // Dialog: the fixed client area.
    void SetClientSize(int width, int height);

    // Tab and Shift+Tab visit the controls in this order.
    void SetTabOrder(std::initializer_list<Control *> order);
    // The control that takes the focus at the first showing; without one the
    // first control in the tab order does.
    void SetActiveControl(Control &control);

    void Show();
    void Hide();
    // Closes the window as its close box does.
    void Close();
    // Called once the window has been closed, in whatever way.
    std::function<void()> OnClose;

    // Shows the window modally: every other window of the program is
    // disabled until EndModal or a close (Cancel) ends the box's loop, or a
    // quit request arrives (Cancel). The window is then hidden, the others
    // enabled again, and the window active before becomes active again.
    ModalResult ShowModal();
    void EndModal(ModalResult result);
};

} // namespace toolkit
