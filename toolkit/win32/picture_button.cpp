// Owner-drawn picture buttons and the pictures decoded from their XPM text.
#include "resources/pictures/picture_names.h"
#include "toolkit/win32/native.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace toolkit::win32 {

namespace {

// Draws the owner-drawn picture buttons and makes icons, both from pictures held as XPM text.
// Named decodes a picture when its name is first asked for and keeps it; DrawCell paints one cell
// of it on a button, and IconFor turns a whole picture into an icon kept in a second table. A name
// without a picture, or one whose header does not fit, is kept as an empty picture of width 0.
// Both users test for that, so such a button shows its caption alone.
constexpr int CellSize = 18;
constexpr int Spacing = 4;

// A picture as rows of colours (0x00RRGGBB).
struct Picture
{
    int Width = 0, Height = 0;
    std::vector<COLORREF> Pixels; // COLORREF order: 0x00BBGGRR
    // Pixels are stored row by row from the top, so in a strip 36 wide the pixel 18, 2 is number 2
    // * 36 + 18 = 90. The caller keeps x and y inside the picture.
    COLORREF At(int x, int y) const
    {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width)
            + static_cast<std::size_t>(x)];
    }
};

// The XPM text: "width height colours 1", then "<char> c #RRGGBB" lines,
// then the rows. The program's pictures use one character a pixel.
Picture Decode(const char *const *xpm)
{
    Picture picture;
    int colours = 0, perPixel = 0;
    // A header that does not fit returns a new empty picture, not this one, which may already have
    // a width.
    if (std::sscanf(xpm[0], "%d %d %d %d", &picture.Width, &picture.Height, &colours, &perPixel)
            != 4
        || perPixel != 1)
        return {};
    std::map<char, COLORREF> palette;
    for (int i = 1; i <= colours; ++i) {
        const char *line = xpm[i];
        const char *hash = std::strchr(line, '#');
        unsigned rgb = 0;
        // "#FF8000" is read as 0xFF8000 and stored in COLORREF order as 0x000080FF. A colour
        // without a hexadecimal value, such as a name, becomes magenta.
        if (hash && std::sscanf(hash + 1, "%6x", &rgb) == 1)
            palette[line[0]] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        else
            palette[line[0]] = RGB(255, 0, 255);
    }
    picture.Pixels.reserve(static_cast<std::size_t>(picture.Width * picture.Height));
    // The rows follow the header and the colour lines: with 3 colours the first row is xpm[4]. A
    // character missing from the palette gives 0, black.
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(palette[xpm[1 + colours + y][x]]);
    return picture;
}

const Picture &Named(const char *name)
{
    static std::map<std::string, Picture> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end()) {
        const char *const *xpm = pictures::CompiledXpm(name);
        // A missing picture is stored as well, so it is looked up only once. References into a
        // std::map survive later insertions, so the result may be held.
        found = pictures.emplace(name, xpm ? Decode(xpm) : Picture {}).first;
    }
    return found->second;
}

// One 18 x 18 cell of the strip at left, top: the strip's bottom-left colour
// shows the face; in the disabled cell white is the 3-D highlight and grey
// the 3-D shadow.
void DrawCell(HDC dc, const Picture &strip, bool enabled, int left, int top)
{
    // An empty picture has no bottom-left pixel to read below.
    if (strip.Width == 0)
        return;
    const COLORREF transparent = strip.At(0, strip.Height - 1);
    // A strip 36 wide gives a disabled button its columns 18 to 35. A strip with a single cell
    // falls back to that cell, with white and grey still replaced.
    const int column = !enabled && strip.Width >= 2 * CellSize ? 1 : 0;
    const COLORREF white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
    // A strip lower than a cell is drawn as far as it goes, but its width must be at least one
    // cell.
    for (int y = 0; y < CellSize && y < strip.Height; ++y)
        for (int x = 0; x < CellSize; ++x) {
            COLORREF colour = strip.At(column * CellSize + x, y);
            if (colour == transparent)
                continue;
            if (!enabled && colour == white)
                colour = GetSysColor(COLOR_3DHILIGHT);
            else if (!enabled && colour == grey)
                colour = GetSysColor(COLOR_3DSHADOW);
            SetPixelV(dc, left + x, top + y, colour);
        }
}

} // namespace

void DrawPictureButton(const Native &button, const DRAWITEMSTRUCT &item)
{
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    // Room for 63 characters and the terminator; a longer caption is cut in the drawing, not in
    // the window's text.
    wchar_t caption[64] = {};
    GetWindowTextW(button.Handle, caption, 64);
    HGDIOBJ old = SelectObject(dc, button.FontHandle);
    RECT text { 0, 0, 0, 0 };
    // DT_CALCRECT only measures; the height is needed before anything can be centred.
    DrawTextW(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
    const int textHeight = text.bottom - text.top;
    // Picture, gap and caption as one block, centred; shifted while pressed.
    const int width = area.right - area.left, height = area.bottom - area.top;
    // With a height of 50 and text 13 high the block is 18 + 4 + 13 = 35, so the picture starts at
    // 7 and the caption at 7 + 18 + 4 = 29.
    const int blockTop = (height - (CellSize + Spacing + textHeight)) / 2;
    const int shift = pressed ? 1 : 0;
    DrawCell(dc, Named(button.Glyph ? button.Glyph : ""), enabled,
        area.left + (width - CellSize) / 2 + shift, area.top + blockTop + shift);
    RECT line { area.left + shift, area.top + blockTop + CellSize + Spacing + shift,
        area.right + shift, area.top + blockTop + CellSize + Spacing + textHeight + shift };
    // Keeps the button's face visible between the letters, and the highlight visible under the
    // shadow text.
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_SINGLELINE | DT_TOP;
    if (enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, caption, -1, &line, format);
    } else {
        // Embossed: the highlight one pixel right and down, the shadow over it.
        RECT below = line;
        OffsetRect(&below, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextW(dc, caption, -1, &below, format);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
        DrawTextW(dc, caption, -1, &line, format);
    }
    // The device context is lent by the system for this drawing, so it gets its former font back.
    SelectObject(dc, old);
    if (focused) {
        RECT inside = area;
        InflateRect(&inside, -4, -4);
        DrawFocusRect(dc, &inside);
    }
}

// The icons stay in the table for the whole run and callers share them, so none may destroy its
// copy of the handle. A null result is remembered too.
HICON IconFor(const char *name)
{
    static std::map<std::string, HICON> icons;
    if (auto found = icons.find(name); found != icons.end())
        return found->second;
    HICON icon = nullptr;
    // The program's own resource where the executable has it.
    if (std::strcmp(name, pictures::ProgramIcon) == 0)
        icon = LoadIconW(Instance(), L"MAINICON");
    // Reached by every other picture, and by the program's icon where the resource could not be
    // loaded.
    if (!icon) {
        const Picture &picture = Named(name);
        if (picture.Width > 0) {
            BITMAPV5HEADER header {};
            header.bV5Size = sizeof header;
            header.bV5Width = picture.Width;
            // A negative height puts the top row first in memory, the order of the picture's own
            // pixels; a positive one would turn the icon upside down.
            header.bV5Height = -picture.Height;
            header.bV5Planes = 1;
            header.bV5BitCount = 32;
            header.bV5Compression = BI_RGB;
            void *bits = nullptr;
            HDC screen = GetDC(nullptr);
            HBITMAP colour = CreateDIBSection(
                screen, reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
            ReleaseDC(nullptr, screen);
            auto *pixels = static_cast<DWORD *>(bits);
            for (int y = 0; y < picture.Height; ++y)
                for (int x = 0; x < picture.Width; ++x) {
                    // The bitmap wants red in the higher byte where COLORREF has it lowest, and
                    // full alpha on top: 0x000080FF becomes 0xFFFF8000.
                    const COLORREF c = picture.At(x, y);
                    pixels[y * picture.Width + x]
                        = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                }
            // Fully opaque: the mask marks no pixel.
            std::vector<BYTE> maskBits(
                static_cast<std::size_t>((picture.Width + 15) / 16 * 2 * picture.Height), 0);
            // Mask rows are padded to 16 bits: a width of 18 takes (18 + 15) / 16 * 2 = 4 bytes a
            // row.
            HBITMAP mask = CreateBitmap(picture.Width, picture.Height, 1, 1, maskBits.data());
            ICONINFO info { TRUE, 0, 0, mask, colour };
            icon = CreateIconIndirect(&info);
            // CreateIconIndirect makes its own copies of both bitmaps, so these are released
            // whether or not it succeeded.
            DeleteObject(mask);
            DeleteObject(colour);
        }
    }
    icons.emplace(name, icon);
    return icon;
}

} // namespace toolkit::win32
