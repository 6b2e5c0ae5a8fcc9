// The picture button's face, laid out and drawn once for every backend: the
// picture (an 18 x 18 cell of its strip) above the caption, picture, a
// 4-pixel gap and caption centred as one block; shifted one pixel right and
// down while pressed. Without a picture the caption alone is centred.
//
// Enabled: the first cell, the caption in the button-text colour. Disabled:
// the second cell, white drawn as the 3-D highlight and grey (128, 128, 128)
// as the 3-D shadow; the caption embossed, once in the highlight one pixel
// right and down, then in the shadow in its place. The strip's bottom-left
// colour is transparent and shows the face.
//
//   LayoutPictureButton({55, 45}, 13, true) -> Glyph {18, 5, 18, 18}, Caption {0, 27, 55, 13}
#pragma once

#include "resources/pictures/picture_names.h"
#include "toolkit/control.h"
#include "toolkit/layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

constexpr int GlyphCell = 18;
constexpr int GlyphSpacing = 4;

// A decoded picture: rows of 0xAARRGGBB, alpha 0 where the face shows.
struct Pixels
{
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Argb;
    std::uint32_t At(int x, int y) const
    {
        return Argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width)
            + static_cast<std::size_t>(x)];
    }
    bool Empty() const { return Width == 0 || Height == 0; }
};

// A picture, decoded once from the XPM text compiled into the program;
// empty for Picture::None.
const Pixels &DecodedPicture(pictures::Picture picture);

// The cell drawn for the state, transparent colour removed and, disabled,
// white and grey replaced. A strip of one cell shows it in both states.
Pixels GlyphCellOf(const Pixels &strip, bool enabled, Colour highlight, Colour shadow);

struct ButtonLayout
{
    Rect Glyph; // empty without a picture
    Rect Caption;
};
ButtonLayout LayoutPictureButton(const Size &button, int textHeight, bool hasGlyph);

// What a backend paints a picture button on, in the button's own pixels.
class ButtonSurface
{
public:
    virtual ~ButtonSurface() = default;
    virtual Size Extent() const = 0;
    virtual int TextHeight() const = 0;
    virtual Colour SystemColourOf(SystemColour colour) const = 0;
    // The native frame and face, pushed in while pressed.
    virtual void DrawFace(bool pressed) = 0;
    virtual void DrawPixels(Point topLeft, const Pixels &pixels) = 0;
    // The caption centred in `line`, its accelerator letter underlined.
    virtual void DrawCaption(const Rect &line, const std::string &caption, Colour colour) = 0;
    virtual void DrawFocusMark() = 0;
};

struct ButtonState
{
    bool Enabled = true;
    bool Pressed = false;
    bool Focused = false;
};

void PaintPictureButton(ButtonSurface &surface, const std::string &caption, const Pixels &strip,
    const ButtonState &state);

} // namespace toolkit
