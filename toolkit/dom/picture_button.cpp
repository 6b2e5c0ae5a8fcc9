// Picture buttons in a page: the shared face (button_face.h) painted on a
// canvas inside the button, in design pixels scaled as the page is.
#include "toolkit/button_face.h"
#include "toolkit/dom/native.h"
#include "toolkit/dom/page.h"

namespace toolkit::dom {

namespace {

// The design's text height of the window font, in which captions are drawn.
constexpr int CaptionTextHeight = 13;

class CanvasSurface : public ButtonSurface
{
public:
    explicit CanvasSurface(const PictureButtonNative &button)
        : Button(button)
    {
        zdom_canvas_begin(Button.Id, Button.Design.Width, Button.Design.Height);
    }

    Size Extent() const override { return { Button.Design.Width, Button.Design.Height }; }
    int TextHeight() const override { return CaptionTextHeight; }
    Colour SystemColourOf(SystemColour colour) const override { return ColourOf(colour); }
    void DrawFace(bool pressed) override
    {
        zdom_canvas_face(Button.Id, RgbOf(ColourOf(SystemColour::ButtonFace)), pressed);
    }
    void DrawPixels(Point topLeft, const Pixels &pixels) override
    {
        zdom_canvas_pixels(
            Button.Id, topLeft.X, topLeft.Y, pixels.Width, pixels.Height, pixels.Argb.data());
    }
    void DrawCaption(const Rect &line, const std::string &caption, Colour colour) override
    {
        zdom_canvas_caption(Button.Id, line.Left, line.Top, line.Width, line.Height,
            caption.c_str(), RgbOf(colour));
    }
    void DrawFocusMark() override { zdom_canvas_focus(Button.Id); }

private:
    const PictureButtonNative &Button;
};

} // namespace

void DrawButton(ButtonNative &button)
{
    const auto *picture = PartOf<PictureButtonNative>(&button);
    if (!picture) {
        zdom_set_caption(button.Id, button.Caption.c_str());
        return;
    }
    if (button.Design.Width <= 0 || button.Design.Height <= 0)
        return;
    CanvasSurface surface(*picture);
    ButtonState state;
    state.Enabled = button.Enabled;
    state.Pressed = picture->Pressed;
    state.Focused = zdom_focused(button.Id) != 0;
    PaintPictureButton(surface, button.Caption, DecodedPicture(picture->Glyph), state);
}

} // namespace toolkit::dom
