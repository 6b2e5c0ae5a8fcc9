// A push button with a picture above its caption, drawn from a strip of
// 18 x 18 cells: the first cell when enabled (shifted one pixel right and down
// while pressed), the second when disabled, with the caption then embossed.
// The strip's bottom-left pixel colour is transparent. A '&' in the caption
// underlines the next letter and makes Alt+letter click the button while it
// is enabled.
#pragma once

#include "resources/pictures/picture_names.h"
#include "toolkit/control.h"

#include <functional>

namespace toolkit {

class PictureButton : public Control
{
public:
    // Plain: OnClick only. Help: no help context exists anywhere, so a press
    // falls through to OnClick. Close: a click closes the window the button
    // sits on.
    enum class Kind { Plain, Help, Close };

    PictureButton(Control &parent, const char *name);

    void SetCaption(const std::string &caption);
    std::string Caption() const;
    void SetKind(Kind kind);
    // One of the strips; Picture::None, the start, shows the caption alone.
    void SetGlyph(pictures::Picture strip);

    std::function<void()> OnClick;
};

} // namespace toolkit
