/*
 * Turns XPM text into ARGB pixels and paints a picture button through a ButtonSurface. Data runs
 * from the compiled XPM through Decode into the table behind DecodedPicture; a strip of that kind
 * is then cut and recoloured by GlyphCellOf. PaintPictureButton joins the two halves: it takes
 * positions from LayoutPictureButton, pixels from GlyphCellOf and colours from the surface. The
 * decoded table is the one piece of lasting state, and an empty Pixels stands for "no picture"
 * throughout.
 */
#include "toolkit/button_face.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace toolkit {

namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr std::uint32_t White = 0xFFFFFFFFu;
constexpr std::uint32_t Grey = 0xFF808080u;

// The result is opaque, so it can stand beside decoded pixels: {128, 128, 128} gives 0xFF808080,
// the same value as Grey.
std::uint32_t Argb(Colour colour)
{
    return Opaque | (std::uint32_t(colour.Red) << 16) | (std::uint32_t(colour.Green) << 8)
        | colour.Blue;
}

// The XPM text: "width height colours 1", then "<char> c #RRGGBB" lines,
// then the rows. The program's pictures use one character a pixel; a colour
// that is not a "#RRGGBB" is transparent.
Pixels Decode(const char *const *xpm)
{
    Pixels picture;
    int colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &picture.Width, &picture.Height, &colours, &perPixel)
            != 4
        || perPixel != 1 || picture.Width <= 0 || picture.Height <= 0)
        return {};
    // Entries start at 0, so a character without a parsed colour comes out with alpha 0.
    std::uint32_t palette[256] = {};
    for (int i = 1; i <= colours; ++i) {
        const char *line = xpm[i];
        const char *hash = std::strchr(line, '#');
        unsigned rgb = 0;
        // "#FF0000" is read as 0xFF0000 and stored as 0xFFFF0000. The cast to unsigned char keeps
        // characters above 127 from becoming negative indexes where char is signed.
        if (hash && std::sscanf(hash + 1, "%6x", &rgb) == 1)
            palette[static_cast<unsigned char>(line[0])] = Opaque | rgb;
    }
    picture.Argb.reserve(
        static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
    for (int y = 0; y < picture.Height; ++y) {
        const char *row = xpm[1 + colours + y];
        for (int x = 0; x < picture.Width; ++x)
            picture.Argb.push_back(palette[static_cast<unsigned char>(row[x])]);
    }
    return picture;
}

} // namespace

// The reference stays valid until the program's statics are destroyed, so callers need no copy. An
// index outside the table, a negative one included once cast to size_t, gets the shared empty
// picture.
const Pixels &DecodedPicture(pictures::Picture picture)
{
    // All at the first call: a few kilobytes for the lot.
    static const std::array<Pixels, pictures::PictureCount> decoded = [] {
        std::array<Pixels, pictures::PictureCount> all;
        for (std::size_t index = 0; index < all.size(); ++index)
            if (const char *const *xpm
                = pictures::CompiledXpm(static_cast<pictures::Picture>(index)))
                all[index] = Decode(xpm);
        return all;
    }();
    static const Pixels none;
    const auto index = static_cast<std::size_t>(picture);
    return index < decoded.size() ? decoded[index] : none;
}

Pixels GlyphCellOf(const Pixels &strip, bool enabled, Colour highlight, Colour shadow)
{
    if (strip.Empty())
        return {};
    // Read only after the empty check, because a height of 0 would ask for row -1.
    const std::uint32_t transparent = strip.At(0, strip.Height - 1);
    // The second cell needs a strip at least 36 pixels wide; column 1 then reads x from 18 to 35.
    const int column = !enabled && strip.Width >= 2 * GlyphCell ? 1 : 0;
    Pixels cell;
    cell.Width = std::min(GlyphCell, strip.Width);
    cell.Height = std::min(GlyphCell, strip.Height);
    cell.Argb.reserve(static_cast<std::size_t>(cell.Width * cell.Height));
    for (int y = 0; y < cell.Height; ++y)
        for (int x = 0; x < cell.Width; ++x) {
            // Transparency is tested first: in a strip whose bottom-left pixel is white, white
            // vanishes even when disabled instead of turning into the highlight.
            std::uint32_t colour = strip.At(column * GlyphCell + x, y);
            if (colour == transparent)
                colour = 0;
            else if (!enabled && colour == White)
                colour = Argb(highlight);
            else if (!enabled && colour == Grey)
                colour = Argb(shadow);
            cell.Argb.push_back(colour);
        }
    return cell;
}

ButtonLayout LayoutPictureButton(const Size &button, int textHeight, bool hasGlyph)
{
    const int glyph = hasGlyph ? GlyphCell : 0;
    const int gap = hasGlyph ? GlyphSpacing : 0;
    // Without a picture the spacing drops out too: height 45 and text 13 give (45 - 13) / 2 = 16.
    // A block taller than the button gives a negative top.
    const int top = (button.Height - (glyph + gap + textHeight)) / 2;
    ButtonLayout layout;
    if (hasGlyph)
        layout.Glyph = { (button.Width - GlyphCell) / 2, top, GlyphCell, GlyphCell };
    layout.Caption = { 0, top + glyph + gap, button.Width, textHeight };
    return layout;
}

void PaintPictureButton(ButtonSurface &surface, const std::string &caption, const Pixels &strip,
    const ButtonState &state)
{
    // The face goes first because everything after it is drawn on top.
    surface.DrawFace(state.Pressed);
    const ButtonLayout layout
        = LayoutPictureButton(surface.Extent(), surface.TextHeight(), !strip.Empty());
    const int shift = state.Pressed ? 1 : 0;
    const Colour highlight = surface.SystemColourOf(SystemColour::ButtonHighlight);
    const Colour shadow = surface.SystemColourOf(SystemColour::ButtonShadow);
    if (!strip.Empty())
        surface.DrawPixels({ layout.Glyph.Left + shift, layout.Glyph.Top + shift },
            GlyphCellOf(strip, state.Enabled, highlight, shadow));
    Rect line = layout.Caption;
    line.Left += shift;
    line.Top += shift;
    if (state.Enabled) {
        surface.DrawCaption(line, caption, surface.SystemColourOf(SystemColour::ButtonText));
    } else {
        surface.DrawCaption(
            { line.Left + 1, line.Top + 1, line.Width, line.Height }, caption, highlight);
        // Drawn after the highlight copy, so the shadow text covers it where the two overlap.
        surface.DrawCaption(line, caption, shadow);
    }
    if (state.Focused)
        surface.DrawFocusMark();
}

} // namespace toolkit
