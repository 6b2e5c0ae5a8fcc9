// A static text on a window or panel, drawn with a transparent background;
// a later label is drawn over an earlier one.
#pragma once

#include "toolkit/control.h"

#include <functional>

namespace toolkit {

enum class AutoSize {
    Off,
    ToText, // exactly the text's size from its left and top
    AtLeastBounds, // the text's size, never below the bounds; wrapped: the width kept, taller
};

class Label : public Control
{
public:
    Label(Control &parent, const char *name);

    void SetText(const std::string &text);
    std::string Text() const;
    void SetColour(const Colour &colour);
    void SetWordWrap(bool wrap);
    void SetCentred(bool centred);
    void SetAutoSize(AutoSize mode);

    // The control the label names: a screen reader names the control by the
    // label's text (without its colon).
    void SetFocusControl(Control &control);

    // Makes the label a link: the hand pointer over it, and a left click on
    // it (pressed and released over it) calls its own OnClick.
    void SetLink(std::function<void()> onClick);
    bool IsLink() const { return static_cast<bool>(OnClick); }

    std::function<void()> OnClick;
};

} // namespace toolkit
