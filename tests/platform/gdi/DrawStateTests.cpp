// DrawState: texts and bitmaps drawn as they are, embossed as disabled, or as a silhouette in a
// brush, against pictures of their shapes made by hand.
#include "platform/gdi/DrawState.h"

#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

// Named rather than anonymous: the test sources are compiled together in batches.
namespace drawstatetest {

constexpr COLORREF kGround = RGB(10, 120, 200);   // neither highlight nor shadow nor white

HFONT MakeArial(BYTE quality)
{
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = quality;
    platform::SetFaceName(font, "Arial");
    return CreateFontIndirectW(&font);
}

using Shape = std::set<std::pair<int, int>>;

// The pixels of `surface` that are not `ground`.
Shape ShapeIn(const gditest::MemorySurface& surface, COLORREF ground)
{
    Shape shape;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.At(x, y) != ground)
                shape.insert({x, y});
    return shape;
}

// "Ab" drawn aliased in black at (10, 10), as the picture of the text's shape.
Shape TextShape()
{
    gditest::MemorySurface surface(80, 40);
    const HFONT font = MakeArial(NONANTIALIASED_QUALITY);
    const HGDIOBJ old = SelectObject(surface.Dc(), font);
    SetBkMode(surface.Dc(), TRANSPARENT);
    RECT rect{10, 10, 80, 40};
    DrawTextW(surface.Dc(), L"Ab", -1, &rect, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    SelectObject(surface.Dc(), old);
    DeleteObject(font);
    return ShapeIn(surface, RGB(255, 255, 255));
}

// A 5 x 4 bitmap, white but for a black 2 x 2 square at (1, 1) and a red pixel at (4, 3).
HBITMAP MakeBitmap()
{
    const BITMAPINFO info = platform::DibInfo(5, -4, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < 20; ++i)
        pixels[i] = 0xFFFFFF;
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
        pixels[y * 5 + x] = 0x000000;
    pixels[3 * 5 + 4] = 0xFF0000;   // red in the bits' BGRA order
    return bitmap;
}

Shape BitmapShapeAt(int x0, int y0)
{
    return Shape{{x0 + 1, y0 + 1}, {x0 + 2, y0 + 1}, {x0 + 1, y0 + 2}, {x0 + 2, y0 + 2}, {x0 + 4, y0 + 3}};
}

// What the disabled look paints: the shape in shadow, the shape moved one pixel right and down
// in highlight where the shadow leaves it.
void ExpectEmbossed(const gditest::MemorySurface& surface, const Shape& shape)
{
    const COLORREF highlight = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    int wrong = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            COLORREF expected = kGround;
            if (shape.count({x, y}) != 0)
                expected = shadow;
            else if (shape.count({x - 1, y - 1}) != 0)
                expected = highlight;
            wrong += surface.At(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DrawState, TextsDrawAsTheyAreEmbossedOrAsASilhouette)
{
    const Shape shape = TextShape();
    ASSERT_GT(shape.size(), 20u);
    const HFONT smooth = MakeArial(DEFAULT_QUALITY);   // the state's shapes are aliased all the same
    const HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    struct Case {
        const char* what;
        UINT flags;
        HBRUSH brush;
        std::function<void(const gditest::MemorySurface&)> check;
    };
    const Case cases[] = {
        {"disabled", DST_TEXT | DSS_DISABLED, nullptr, [&](const auto& surface) { ExpectEmbossed(surface, shape); }},
        {"mono", DST_TEXT | DSS_MONO, green,
         [&](const auto& surface) {
             EXPECT_EQ(ShapeIn(surface, kGround), shape);
             EXPECT_EQ(surface.Count(RGB(0, 160, 0)), static_cast<int>(shape.size()));
         }},
        {"mono without a brush: the text colour", DST_TEXT | DSS_MONO, nullptr,
         [&](const auto& surface) { EXPECT_EQ(surface.Count(RGB(200, 0, 0)), static_cast<int>(shape.size())); }},
        {"prefix text hiding its mark", DST_PREFIXTEXT | DSS_MONO | DSS_HIDEPREFIX, green,
         [&](const auto& surface) { EXPECT_EQ(ShapeIn(surface, kGround), shape); }},
        {"prefix text underlines its key", DST_PREFIXTEXT | DSS_MONO, green,
         [&](const auto& surface) {
             const Shape drawn = ShapeIn(surface, kGround);
             EXPECT_GT(drawn.size(), shape.size());
             for (const auto& pixel : shape)
                 EXPECT_EQ(drawn.count(pixel), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gditest::MemorySurface surface(80, 40, kGround);
        const HGDIOBJ old = SelectObject(surface.Dc(), smooth);
        SetTextColor(surface.Dc(), RGB(200, 0, 0));
        const wchar_t* text = (c.flags & 0xF) == DST_PREFIXTEXT ? L"&Ab" : L"Ab";
        EXPECT_TRUE(DrawStateW(surface.Dc(), c.brush, nullptr, reinterpret_cast<LPARAM>(text), 0, 10, 10, 0, 0, c.flags));
        c.check(surface);
        SelectObject(surface.Dc(), old);
    }

    // Normal: the text as DrawTextW draws it, over the ground, in the text colour.
    gditest::MemorySurface drawn(80, 40, kGround);
    gditest::MemorySurface expected(80, 40, kGround);
    for (auto* surface : {&drawn, &expected}) {
        SelectObject(surface->Dc(), smooth);
        SetTextColor(surface->Dc(), RGB(200, 0, 0));
    }
    // A length cuts the text.
    EXPECT_TRUE(DrawStateW(drawn.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(L"Abc"), 2, 10, 10, 0, 0, DST_TEXT));
    SetBkMode(expected.Dc(), TRANSPARENT);
    RECT rect{10, 10, 80, 40};
    DrawTextW(expected.Dc(), L"Ab", -1, &rect, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    EXPECT_EQ(ShapeIn(drawn, kGround), ShapeIn(expected, kGround));
    EXPECT_GT(drawn.Count(RGB(200, 0, 0)), 0);
    EXPECT_EQ(GetBkMode(drawn.Dc()), OPAQUE) << "the DC's mode is given back";
    for (auto* surface : {&drawn, &expected})
        SelectObject(surface->Dc(), GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(smooth);
    DeleteObject(green);
}

TEST(DrawState, BitmapsCopyOrShowTheirPixelsThatAreNotWhite)
{
    const HBITMAP bitmap = MakeBitmap();
    {
        gditest::MemorySurface surface(20, 20, kGround);
        EXPECT_TRUE(DrawStateW(surface.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 3, 4, 0, 0,
                               DST_BITMAP | DSS_NORMAL));
        EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 20 - 5);
        EXPECT_EQ(surface.At(4, 5), RGB(0, 0, 0));
        EXPECT_EQ(surface.At(3 + 4, 4 + 3), RGB(255, 0, 0));
        EXPECT_EQ(surface.Count(kGround), 20 * 20 - 20);
    }
    {
        gditest::MemorySurface surface(20, 20, kGround);
        EXPECT_TRUE(DrawStateW(surface.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 3, 4, 0, 0,
                               DST_BITMAP | DSS_DISABLED));
        ExpectEmbossed(surface, BitmapShapeAt(3, 4));
    }
    {
        // A box smaller than the bitmap cuts it.
        gditest::MemorySurface surface(20, 20, kGround);
        const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        EXPECT_TRUE(DrawStateW(surface.Dc(), black, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 3, 4, 3, 3,
                               DST_BITMAP | DSS_MONO));
        EXPECT_EQ(ShapeIn(surface, kGround), (Shape{{4, 5}, {5, 5}, {4, 6}, {5, 6}}));
        DeleteObject(black);
    }
    // What is not drawn here, or not what it is said to be.
    gditest::MemorySurface surface(20, 20, kGround);
    EXPECT_FALSE(DrawStateW(surface.Dc(), nullptr, nullptr, 0, 0, 0, 0, 5, 5, DST_COMPLEX));
    EXPECT_FALSE(DrawStateW(surface.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(GetStockObject(WHITE_BRUSH)), 0, 0,
                            0, 0, 0, DST_BITMAP));
    EXPECT_FALSE(DrawStateW(reinterpret_cast<HDC>(0x7777), nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, 0, 0,
                            0, 0, DST_BITMAP));
    EXPECT_EQ(surface.Count(kGround), 400);
    DeleteObject(bitmap);
}

}
