// The main window on screens of other pixels per inch, under wine in a
// prefix whose LogPixels the test's environment sets (ZINTARO_WINE_DPI):
// the window font is scaled with the setting first, and the layout, the
// sizes and the fonts then by the ratio of its text height to the design's
// 13 pixels. And the program says it draws at the system's setting.
#include "app/meas_form.h"
#include "tests/forms/application_environment.h"
#include "tests/support/window_cases.h"
#include "tests/win32/window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace win32_testing;

namespace {

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int TextHeight(HFONT font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

// The design's text height on this screen: the window font, "MS Sans Serif"
// of 11 pixels at 96 per inch, asked for at the screen's setting.
int ScaledTextHeight()
{
    HFONT font = CreateFontW(-MulDiv(11, ScreenDpi(), 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    const int height = TextHeight(font);
    DeleteObject(font);
    return height;
}

int FontHeight(const toolkit::Control &control)
{
    LOGFONTW info {};
    GetObjectW(FontOf(control), sizeof info, &info);
    return info.lfHeight;
}

RECT InClient(HWND control)
{
    RECT area;
    GetWindowRect(control, &area);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&area), 2);
    return area;
}

const auto *const Registered = testing::AddGlobalTestEnvironment(new forms::ApplicationEnvironment);

class ScaledWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        Form = std::make_unique<Tmeas_form>();
        Form->Show();
        Pump();
        Height = ScaledTextHeight();
    }
    void TearDown() override
    {
        Form.reset();
        Pump();
    }

    // Design pixels on this screen.
    int Scaled(int pixels) const { return Height == 13 ? pixels : MulDiv(pixels, Height, 13); }

    std::unique_ptr<Tmeas_form> Form;
    int Height = 13;
};

TEST_F(ScaledWindow, TheScreenHasThePrefixsSetting)
{
    const char *asked = std::getenv("ZINTARO_WINE_DPI");
    ASSERT_NE(asked, nullptr) << "run under tools/wine_env.sh with ZINTARO_WINE_DPI";
    EXPECT_EQ(ScreenDpi(), std::atoi(asked));
    // Each setting above 96 gives the window font a taller text.
    if (ScreenDpi() > 96) {
        EXPECT_GT(Height, 13);
    }
}

TEST_F(ScaledWindow, ControlsSitAtTheDesignScaledByTheTextHeight)
{
    const std::initializer_list<const toolkit::Control *> controls
        = { &Form->meas, &Form->m_in, &Form->m_out, &Form->v_in, &Form->v_out, &Form->calc,
              &Form->swpem, &Form->abt, &Form->exit_ };
    for (const auto &place : testing_support::MainWindowControls) {
        const toolkit::Control *control = nullptr;
        for (const toolkit::Control *each : controls)
            if (each->Name() == place.Name)
                control = each;
        ASSERT_NE(control, nullptr) << place.Name;
        const RECT area = InClient(Handle(*control));
        EXPECT_EQ(area.left, Scaled(place.Left)) << place.Name;
        EXPECT_EQ(area.top, Scaled(place.Top)) << place.Name;
        EXPECT_EQ(area.right - area.left, Scaled(place.Width)) << place.Name;
        // A closed list is as tall as its font makes its field.
        const bool list
            = control == &Form->meas || control == &Form->m_in || control == &Form->m_out;
        if (!list) {
            EXPECT_EQ(area.bottom - area.top, Scaled(place.Height)) << place.Name;
        }
    }
    // Labels from their left and top.
    const std::pair<const toolkit::Label *, POINT> labels[] = {
        { &Form->Label1, { 122, 12 } },
        { &Form->Label2, { 121, 10 } },
        { &Form->Label3, { 120, 50 } },
        { &Form->Label4, { 6, 97 } },
        { &Form->Label5, { 5, 142 } },
        { &Form->Label6, { 84, 97 } },
        { &Form->Label7, { 84, 142 } },
    };
    for (const auto &[label, corner] : labels) {
        const RECT area = PlaceOf(*label);
        EXPECT_EQ(area.left, Scaled(corner.x)) << label->Name();
        EXPECT_EQ(area.top, Scaled(corner.y)) << label->Name();
    }
}

TEST_F(ScaledWindow, FontsAreTheDesignsScaledByTheTextHeight)
{
    // The window font: its text height is the one the ratio came from.
    const int window = -Scaled(11);
    for (const toolkit::Control *control :
        std::initializer_list<const toolkit::Control *> { &Form->Label3, &Form->Label7, &Form->meas,
            &Form->m_out, &Form->v_in, &Form->v_out, &Form->calc, &Form->exit_ })
        EXPECT_EQ(FontHeight(*control), window) << control->Name();
    auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(Form->v_in), WM_GETFONT, 0, 0));
    EXPECT_EQ(TextHeight(font), Scaled(13));
    // The title: Arial of 24 design pixels.
    EXPECT_EQ(FontHeight(Form->Label1), -Scaled(24));
    EXPECT_EQ(FontHeight(Form->Label2), -Scaled(24));
}

TEST_F(ScaledWindow, TheWindowKeepsItsScaledSizeCentred)
{
    RECT outer, client;
    GetWindowRect(Handle(*Form), &outer);
    GetClientRect(Handle(*Form), &client);
    EXPECT_GE(client.right, Scaled(291));
    EXPECT_GE(client.bottom, Scaled(178));
    // The design's outer size, unless the frame then leaves the controls
    // too little room.
    EXPECT_GE(outer.right - outer.left, Scaled(303));
    EXPECT_GE(outer.bottom - outer.top, Scaled(210));
    EXPECT_TRUE(outer.right - outer.left == Scaled(303) || client.right == Scaled(291));
    EXPECT_TRUE(outer.bottom - outer.top == Scaled(210) || client.bottom == Scaled(178));
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    EXPECT_EQ(outer.left, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2));
    EXPECT_EQ(outer.top, std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2));
}

// The program's manifest: aware of the system's setting, so that Windows
// does not stretch it as a picture on the primary screen.
TEST(Program, DeclaresItselfAwareOfTheSystemsPixelsPerInch)
{
    std::wstring path = L"Z:" + toolkit::win32::Wide(ZINTARO_PROGRAM);
    for (wchar_t &c : path)
        if (c == L'/')
            c = L'\\';
    HMODULE program = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr) << ZINTARO_PROGRAM;
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no application manifest";
    const auto *bytes = static_cast<const char *>(LockResource(LoadResource(program, found)));
    const std::string manifest(bytes, SizeofResource(program, found));
    FreeLibrary(program);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(">system</dpiAwareness>"), std::string::npos) << manifest;
}

} // namespace
