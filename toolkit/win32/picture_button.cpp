// Owner-drawn picture buttons painted by the shared face, and icons made
// from the shared pictures.
#include "resources/pictures/picture_names.h"
#include "toolkit/button_face.h"
#include "toolkit/win32/native.h"

#include <string>
#include <vector>

namespace toolkit::win32 {

namespace {

COLORREF ToColorref(Colour colour)
{
    return RGB(colour.Red, colour.Green, colour.Blue);
}

Colour FromColorref(COLORREF colour)
{
    return { GetRValue(colour), GetGValue(colour), GetBValue(colour) };
}

// An owner-drawn button's device context, in the button's own pixels.
class Surface : public ButtonSurface
{
public:
    Surface(const Native &button, const DRAWITEMSTRUCT &item)
        : Item(item)
    {
        Old = SelectObject(item.hDC, button.FontHandle);
        SetBkMode(item.hDC, TRANSPARENT);
    }
    ~Surface() override { SelectObject(Item.hDC, Old); }

    Size Extent() const override
    {
        return { Item.rcItem.right - Item.rcItem.left, Item.rcItem.bottom - Item.rcItem.top };
    }
    int TextHeight() const override
    {
        TEXTMETRICW metrics {};
        GetTextMetricsW(Item.hDC, &metrics);
        return metrics.tmHeight;
    }
    Colour SystemColourOf(SystemColour colour) const override
    {
        return FromColorref(ColourOf(colour));
    }
    void DrawFace(bool pressed) override
    {
        RECT area = Item.rcItem;
        DrawFrameControl(
            Item.hDC, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
    void DrawPixels(Point topLeft, const Pixels &pixels) override
    {
        for (int y = 0; y < pixels.Height; ++y)
            for (int x = 0; x < pixels.Width; ++x) {
                const std::uint32_t argb = pixels.At(x, y);
                if (argb >> 24)
                    SetPixelV(Item.hDC, Item.rcItem.left + topLeft.X + x,
                        Item.rcItem.top + topLeft.Y + y,
                        RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
            }
    }
    void DrawCaption(const Rect &line, const std::string &caption, Colour colour) override
    {
        RECT area { Item.rcItem.left + line.Left, Item.rcItem.top + line.Top,
            Item.rcItem.left + line.Left + line.Width, Item.rcItem.top + line.Top + line.Height };
        SetTextColor(Item.hDC, ToColorref(colour));
        const std::wstring text = Wide(caption);
        DrawTextW(Item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_CENTER | DT_SINGLELINE | DT_TOP);
    }
    void DrawFocusMark() override
    {
        RECT inside = Item.rcItem;
        InflateRect(&inside, -4, -4);
        DrawFocusRect(Item.hDC, &inside);
    }

private:
    const DRAWITEMSTRUCT &Item;
    HGDIOBJ Old = nullptr;
};

} // namespace

void DrawPictureButton(const PictureButtonNative &button, const DRAWITEMSTRUCT &item)
{
    const int length = GetWindowTextLengthW(button.Handle);
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(button.Handle, caption.data(), length + 1);
    caption.resize(static_cast<std::size_t>(length));
    Surface surface(button, item);
    PaintPictureButton(surface, Narrow(caption), DecodedPicture(button.Glyph),
        { (item.itemState & ODS_DISABLED) == 0, (item.itemState & ODS_SELECTED) != 0,
            (item.itemState & ODS_FOCUS) != 0 });
}

HICON IconFor(pictures::Picture name)
{
    // Made once each; none for Picture::None.
    static HICON icons[pictures::PictureCount] = {};
    static bool made[pictures::PictureCount] = {};
    const auto index = static_cast<std::size_t>(name);
    if (index >= pictures::PictureCount)
        return nullptr;
    if (made[index])
        return icons[index];
    HICON icon = nullptr;
    // The program's own resource where the executable has it.
    if (name == pictures::Picture::ProgramIcon)
        icon = LoadIconW(Instance(), L"MAINICON");
    if (!icon) {
        const Pixels &picture = DecodedPicture(name);
        if (!picture.Empty()) {
            BITMAPV5HEADER header {};
            header.bV5Size = sizeof header;
            header.bV5Width = picture.Width;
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
                for (int x = 0; x < picture.Width; ++x)
                    pixels[y * picture.Width + x] = 0xFF000000u | picture.At(x, y);
            // Fully opaque: the mask marks no pixel.
            std::vector<BYTE> maskBits(
                static_cast<std::size_t>((picture.Width + 15) / 16 * 2 * picture.Height), 0);
            HBITMAP mask = CreateBitmap(picture.Width, picture.Height, 1, 1, maskBits.data());
            ICONINFO info { TRUE, 0, 0, mask, colour };
            icon = CreateIconIndirect(&info);
            DeleteObject(mask);
            DeleteObject(colour);
        }
    }
    icons[index] = icon;
    made[index] = true;
    return icon;
}

} // namespace toolkit::win32
