// What the widgets paint, worked out pixel by pixel: the grey face and the bevel's two pens at
// the rectangle's edges (a sixteenth of the width thick), the widget added last on top, the icon
// centred at the container's icon size, the text in the settings' colour; and the icons and font
// the container loads for its owner.
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "tests/views/drawers/widgets/WidgetScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace widgettest {
namespace {

// The program's magnifier-inverted icon, made in 16, 32, 48 and 64 pixels.
constexpr UINT kIcon = 10060;
// No icon of the resource module has this identifier.
constexpr UINT kMissingIcon = 64999;

constexpr std::uint32_t kFace = 0x808080;
constexpr std::uint32_t kDark = 0x404040;
constexpr std::uint32_t kLight = 0xC6C6C6;

// The sides of a bitmap, or 0 x 0.
SIZE SidesOf(HBITMAP bitmap)
{
    BITMAP description{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(description), &description) == 0)
        return SIZE{0, 0};
    return SIZE{description.bmWidth, description.bmHeight};
}

// The smallest rectangle holding every pixel that is not `background`; empty when none is.
RECT BoundsOfPaint(const drawertest::PixelTarget& target, std::uint32_t background)
{
    RECT bounds{target.Width(), target.Height(), 0, 0};
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.At(x, y) != background)
                bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                              std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
    if (bounds.right == 0)
        return RECT{0, 0, 0, 0};
    return bounds;
}

// A GDI pen of width w drawn along x = c covers the pixels whose centres lie within w / 2 of
// the line: for w = 1 the column c, for w = 2 the columns c - 1 and c. So each edge is probed
// at the pixel before its pen, the pen's pixels, and the pixel past them into the face.
TEST_F(WidgetScene, TheFaceIsGreyAndTheBevelPensAreASixteenthOfTheWidthAtTheEdges)
{
    struct Case {
        const char* name;
        RECT rect;
        bool hot; // else held down by its state
        int pen;
    };
    const Case cases[] = {
        {"40 wide, pushed", {10, 10, 50, 30}, false, 2}, {"40 wide, hot", {10, 10, 50, 30}, true, 2},
        {"10 wide, pushed", {10, 10, 20, 20}, false, 1}, {"10 wide, hot", {10, 10, 20, 20}, true, 1},
        {"31 wide, pushed", {10, 10, 41, 40}, false, 1}, {"32 wide, pushed", {10, 10, 42, 40}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views::CWidgetContainer container(plain);
        WidgetProbe& probe = NewProbe();
        probe.state.pushed = !c.hot;
        ASSERT_TRUE(container.Add(MakeWidget("Button", c.rect, probe)));
        if (c.hot)
            container.OnMouseMove(POINT{c.rect.left + 1, c.rect.top + 1});
        drawertest::PixelTarget target(60, 50);
        container.Draw(&target.dc);
        const std::uint32_t topLeft = c.hot ? kLight : kDark;
        const std::uint32_t bottomRight = c.hot ? kDark : kLight;
        const int middleX = (c.rect.left + c.rect.right) / 2;
        const int middleY = (c.rect.top + c.rect.bottom) / 2;
        EXPECT_EQ(target.At(middleX, middleY), kFace);
        for (int i = 0; i < c.pen; ++i) {
            EXPECT_EQ(target.At(c.rect.left - i, middleY), topLeft) << "left edge, pixel " << i;
            EXPECT_EQ(target.At(middleX, c.rect.top - i), topLeft) << "top edge, pixel " << i;
            EXPECT_EQ(target.At(c.rect.right - i, middleY), bottomRight) << "right edge, pixel " << i;
            EXPECT_EQ(target.At(middleX, c.rect.bottom - i), bottomRight) << "bottom edge, pixel " << i;
        }
        EXPECT_EQ(target.At(c.rect.left - c.pen, middleY), 0u);
        EXPECT_EQ(target.At(c.rect.left + 1, middleY), kFace);
        EXPECT_EQ(target.At(middleX, c.rect.top - c.pen), 0u);
        EXPECT_EQ(target.At(middleX, c.rect.top + 1), kFace);
        EXPECT_EQ(target.At(c.rect.right + 1, middleY), 0u);
        EXPECT_EQ(target.At(c.rect.right - c.pen, middleY), kFace);
        EXPECT_EQ(target.At(middleX, c.rect.bottom + 1), 0u);
        EXPECT_EQ(target.At(middleX, c.rect.bottom - c.pen), kFace);
    }
}

// C over (10, 10)-(40, 40) and D over (25, 25)-(55, 55), both held down by their states with
// one-pixel pens: D's dark left edge runs over C's face, and D's face covers C's light right
// edge; the mouse in the overlap finds C.
TEST_F(WidgetScene, TheFirstOfOverlappingWidgetsIsHitAndTheLastPaintsOnTop)
{
    views::CWidgetContainer container(plain);
    WidgetProbe& c = NewProbe();
    WidgetProbe& d = NewProbe();
    c.state.pushed = true;
    d.state.pushed = true;
    auto first = MakeWidget("C", RECT{10, 10, 40, 40}, c);
    views::CWidget* firstAdded = first.get();
    ASSERT_TRUE(container.Add(std::move(first)));
    ASSERT_TRUE(container.Add(MakeWidget("D", RECT{25, 25, 55, 55}, d)));
    EXPECT_EQ(container.HitTest(POINT{30, 30}), firstAdded);
    container.OnMouseMove(POINT{30, 30});
    EXPECT_EQ(container.GetHotWidget(), firstAdded);
    c.state.enabled = false; // C's bevel stays (its state holds it down) but it is not raised
    drawertest::PixelTarget target(60, 60);
    container.Draw(&target.dc);
    EXPECT_EQ(target.At(25, 35), kDark) << "D's left edge over C's face";
    EXPECT_EQ(target.At(40, 35), kFace) << "D's face over C's right edge";
    EXPECT_EQ(target.At(40, 20), kLight) << "C's right edge outside D";
    EXPECT_EQ(target.At(15, 15), kFace);
}

// The icon size grows in steps of 16 with a view owner's font; a plain owner takes 16 always.
// The widgets' font height is the font's, at least 16. The icon is loaded at that size.
TEST_F(WidgetScene, TheIconSizeFollowsTheViewsFontHeightInStepsOfSixteen)
{
    struct Case {
        LONG stored;
        bool viewOwner;
        int fontHeight;
        int iconSide;
    };
    const Case cases[] = {
        {40, true, 40, 32}, {-40, true, 16, 16}, {16, true, 16, 16},   {33, true, 33, 32},
        {64, true, 64, 64}, {40, false, 40, 16}, {-40, false, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.stored << (c.viewOwner ? " view owner" : " plain owner"));
        UseTextFontHeight(c.stored);
        CWnd& owner = c.viewOwner ? static_cast<CWnd&>(view) : static_cast<CWnd&>(plain);
        views::CWidgetContainer container(owner);
        LOGFONTW font{};
        ASSERT_NE(container.GetFont()->GetLogFont(&font), 0);
        EXPECT_EQ(font.lfHeight, c.stored);
        EXPECT_EQ(container.GetFontHeight(), c.fontHeight);
        const SIZE size = container.GetIconSize();
        EXPECT_EQ(size.cx, c.iconSide);
        EXPECT_EQ(size.cy, c.iconSide);
        const HICON icon = container.GetIcon(kIcon);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(container.GetIcon(kIcon), icon) << "loaded once";
        ICONINFO info{};
        ASSERT_NE(GetIconInfo(icon, &info), FALSE);
        const SIZE sides = SidesOf(info.hbmColor);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        EXPECT_EQ(sides.cx, c.iconSide);
        EXPECT_EQ(sides.cy, c.iconSide);
    }
}

// The icon is drawn at the container's icon size with its centre on the rectangle's centre
// (each side halved, rounded down): a view with a 40-pixel font draws the 32-pixel icon over
// (20, 20)-(60, 60) from (40 - 16, 40 - 16) = (24, 24); a plain owner draws the 16-pixel one over
// (5, 5)-(45, 36) from (25 - 8, 20 - 8) = (17, 12). The paint is compared pixel by pixel with the
// icon drawn there directly, and the program's round artwork leaves a paint centred on the
// rectangle's centre. Nothing else is painted while the widget is neither hot nor held.
TEST_F(WidgetScene, TheIconIsCentredOnTheWidgetAndAFailedLoadIsKeptAndDrawnAsNothing)
{
    struct Case {
        const char* name;
        bool viewOwner;
        RECT rect;
        int side;
        POINT corner;
    };
    const Case cases[] = {
        {"view owner, 32-pixel icon", true, {20, 20, 60, 60}, 32, {24, 24}},
        {"plain owner, 16-pixel icon", false, {5, 5, 45, 36}, 16, {17, 12}},
    };
    UseTextFontHeight(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views::CWidgetContainer container(c.viewOwner ? static_cast<CWnd&>(view) : static_cast<CWnd&>(plain));
        WidgetProbe& icon = NewProbe();
        icon.state.icon = kIcon;
        ASSERT_TRUE(container.Add(MakeWidget("InvertButton", c.rect, icon)));
        const HICON loaded = container.GetIcon(kIcon);
        ASSERT_NE(loaded, nullptr);
        ICONINFO info{};
        ASSERT_NE(GetIconInfo(loaded, &info), FALSE);
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        EXPECT_EQ(info.xHotspot, static_cast<DWORD>(c.side / 2)) << "an icon's hot spot is its centre";
        EXPECT_EQ(info.yHotspot, static_cast<DWORD>(c.side / 2));

        drawertest::PixelTarget target(80, 80);
        container.Draw(&target.dc);
        drawertest::PixelTarget expected(80, 80);
        ASSERT_NE(
            DrawIconEx(expected.dc.GetSafeHdc(), c.corner.x, c.corner.y, loaded, c.side, c.side, 0, nullptr, DI_NORMAL),
            FALSE);
        EXPECT_EQ(target.Pixels(), expected.Pixels());
        const RECT bounds = BoundsOfPaint(target, 0);
        EXPECT_GT(bounds.right - bounds.left, c.side / 2) << "drawn at its full size";
        EXPECT_EQ(bounds.left + bounds.right, 2 * (c.corner.x + c.side / 2)) << "centred across";
        EXPECT_EQ(bounds.top + bounds.bottom, 2 * (c.corner.y + c.side / 2)) << "centred down";
        EXPECT_GE(bounds.left, c.corner.x);
        EXPECT_GE(bounds.top, c.corner.y);
        EXPECT_LE(bounds.right, c.corner.x + c.side);
        EXPECT_LE(bounds.bottom, c.corner.y + c.side);
    }

    views::CWidgetContainer container(view);
    WidgetProbe& icon = NewProbe();
    icon.state.icon = kIcon;
    ASSERT_TRUE(container.Add(MakeWidget("InvertButton", RECT{20, 20, 60, 60}, icon)));
    SetLastError(0);
    EXPECT_EQ(container.GetIcon(kMissingIcon), nullptr);
    EXPECT_NE(GetLastError(), 0u) << "the load was tried";
    SetLastError(0);
    EXPECT_EQ(container.GetIcon(kMissingIcon), nullptr);
    EXPECT_EQ(GetLastError(), 0u) << "the failure is kept, not tried again";

    icon.state.icon = kMissingIcon;
    drawertest::PixelTarget target(80, 80);
    container.Draw(&target.dc);
    EXPECT_EQ(target.CountOf(0), 80 * 80);
}

// The text starts at the rectangle's top-left corner in the settings' colour over a black shadow
// and stays inside the rectangle; the target is cleared to a dark grey to tell the shadow apart.
TEST_F(WidgetScene, TheTextIsDrawnFromTheTopLeftInTheSettingsColourWithAShadow)
{
    const COLORREF green = 0x00FF00;
    const drawertest::TextSettingsScope settings(green, 0);
    UseTextFontHeight(-16);
    views::CWidgetContainer container(plain);
    WidgetProbe& text = NewProbe();
    text.state.text = L"x2.0";
    const RECT rect{10, 10, 90, 40};
    ASSERT_TRUE(container.Add(MakeWidget("ZoomText", rect, text)));
    drawertest::PixelTarget target(100, 50);
    const std::uint32_t background = 0x303030;
    target.dc.FillSolidRect(0, 0, 100, 50, drawertest::PixelOf(0x303030));
    container.Draw(&target.dc);
    EXPECT_GT(target.CountOf(drawertest::PixelOf(green)), 10);
    int shadow = 0;
    for (const std::uint32_t pixel : target.Pixels())
        shadow += (pixel & 0xFF) < 0x30 && ((pixel >> 8) & 0xFF) < 0x30 && (pixel >> 16) < 0x30 ? 1 : 0;
    EXPECT_GT(shadow, 10) << "the black shadow darkens the background";
    const RECT bounds = BoundsOfPaint(target, background);
    EXPECT_GE(bounds.left, rect.left);
    EXPECT_GE(bounds.top, rect.top);
    EXPECT_LE(bounds.left, rect.left + 4);
    EXPECT_LE(bounds.top, rect.top + 6);
    EXPECT_LE(bounds.right, rect.right);
    EXPECT_LE(bounds.bottom, rect.bottom);
}

// Whatever the container made (the font, the icons, the icon bitmaps read to draw them) goes
// with it.
TEST_F(WidgetScene, AContainerLeavesNoDrawingObjectBehind)
{
    UseTextFontHeight(40);
    drawertest::PixelTarget target(80, 80);
    const DWORD before = GetGuiResources(nullptr, GR_GDIOBJECTS);
    {
        views::CWidgetContainer container(view);
        WidgetProbe& probe = NewProbe();
        probe.state.icon = kIcon;
        probe.state.text = L"1:1";
        probe.state.pushed = true;
        ASSERT_TRUE(container.Add(MakeWidget("ZoomText", RECT{20, 20, 60, 60}, probe)));
        container.GetIcon(kMissingIcon);
        container.Draw(&target.dc);
        container.Draw(&target.dc);
        EXPECT_GT(GetGuiResources(nullptr, GR_GDIOBJECTS), before);
    }
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), before);
}

// The magnifier's row of widgets as a view with a 40-pixel font shows them: the close button
// raised under the mouse, the invert button held by its state, the zoom-out button pressed, the
// zoom-in button disabled, and the zoom text. Written as a picture when asked.
TEST_F(WidgetScene, TheMagnifierRowShowsEachLook)
{
    UseTextFontHeight(40);
    const drawertest::TextSettingsScope settings(0xFFFFFF, 0);
    views::CWidgetContainer hover(view);
    views::CWidgetContainer row(view);
    struct Widget {
        const char* name;
        RECT rect;
        bool pushed;
        bool enabled;
        const wchar_t* text;
        UINT icon;
    };
    const Widget widgets[] = {
        {"CloseButton", {8, 8, 48, 48}, false, true, L"", kIcon},
        {"InvertButton", {56, 8, 96, 48}, true, true, L"", kIcon},
        {"ZoomMinusButton", {104, 8, 144, 48}, false, true, L"-", 0},
        {"ZoomPlusButton", {152, 8, 192, 48}, false, false, L"+", kIcon},
        {"ZoomText", {200, 8, 300, 48}, false, true, L"x2.5", 0},
    };
    for (const Widget& w : widgets) {
        WidgetProbe& probe = NewProbe();
        probe.state = views::CWidget::STATE{true, w.enabled, w.pushed, w.text, w.icon};
        ASSERT_TRUE((w.rect.left == 8 ? hover : row).Add(MakeWidget(w.name, w.rect, probe)));
    }
    hover.OnMouseMove(POINT{20, 20});
    row.OnMouseMove(POINT{120, 20});
    ASSERT_TRUE(row.OnButtonDown(POINT{120, 20}));
    drawertest::PixelTarget target(310, 56);
    target.dc.FillSolidRect(0, 0, 310, 56, 0x402010);
    hover.Draw(&target.dc);
    row.Draw(&target.dc);
    drawertest::SaveWhenAsked(target, "widgets-magnifier-row.png");
    const std::uint32_t background = drawertest::PixelOf(0x402010);
    EXPECT_EQ(target.At(8, 40), kLight) << "the close button raised";
    EXPECT_EQ(target.At(56, 40), kDark) << "the invert button held";
    EXPECT_EQ(target.At(104, 40), kDark) << "the zoom-out button pressed";
    EXPECT_EQ(target.At(152, 40), background) << "the disabled zoom-in button flat";
    EXPECT_EQ(target.At(299, 9), background) << "the zoom text flat";
}
}
}
