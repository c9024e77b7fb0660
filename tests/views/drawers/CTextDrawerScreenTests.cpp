// Text drawers on real image views: one shared bitmap per text for all views, painted as the
// text drawn white, coloured, shadowed and blended, and rendered again when the look changes.
#include "platform/gdi/BlitFunctions.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/TextShadowPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace drawertest {
namespace {

// Paints text drawers attached to two real image views into memory targets and checks size,
// pixels, sharing and JSON. A test usually asks GetSize for the wanted size and passes it to
// DrawAt, which paints from a bitmap held in a shared text that drawers with the same text and
// look have in common. Changing the colour, changing the font or calling FlushSharedTexts makes a
// later paint render again, and the tests follow this by counting text pixels. The two views come
// from the scene, and the settings scope lasts as long as the fixture.
constexpr COLORREF kTextColour = RGB(0, 255, 0);
// Pure red against pure green on black: text, shadow and background can be told apart by exact
// comparison.
constexpr COLORREF kShadowColour = RGB(255, 0, 0);

class TextDrawersOnScreen : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        // A reference to the array's element, so the view found is stored in the fixture and not
        // in a copy of the pointer.
        for (CImageView*& view : views) {
            CMultipleViewPane* pane = MakePane();
            ASSERT_NE(pane, nullptr);
            view = ImageViewOfCell(*pane, 0);
            ASSERT_NE(view, nullptr);
        }
    }

    // A drawer with the text on the view, in the test's colours and that style.
    std::unique_ptr<TestTextDrawer> DrawerOn(CImageView& view, const std::wstring& text, int style = 0)
    {
        auto drawer = std::make_unique<TestTextDrawer>(text);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_TRUE(drawer->Attach(&view));
        drawer->SetTextColor(kTextColour);
        drawer->SetShadowColor(kShadowColour);
        drawer->SetStyle(style);
        return drawer;
    }

    // The drawer's wanted size, then the drawer painted there at (x, y).
    static RECT PaintAt(TestTextDrawer& drawer, PixelTarget& target, int x, int y)
    {
        RECT size{};
        drawer.GetSize(size, &target.dc);
        // Right and bottom of the measured size serve as width and height, which relies on GetSize
        // giving a rectangle that starts at (0, 0).
        const RECT at{x, y, x + size.right, y + size.bottom};
        drawer.DrawAt(&target.dc, at);
        return at;
    }

    TextSettingsScope settings;
    CImageView* views[2] = {nullptr, nullptr};
};

TEST_F(TextDrawersOnScreen, TwoViewsShowingTheSameTextShareOneBitmap)
{
    auto first = DrawerOn(*views[0], L"Series 3");
    auto second = DrawerOn(*views[1], L"Series 3");
    PixelTarget one(200, 60);
    PixelTarget two(200, 60);
    PaintAt(*first, one, 0, 0);
    PaintAt(*second, two, 0, 0);
    // Checked first, because two null pointers would pass the comparison that follows.
    ASSERT_NE(first->GetSharedText(), nullptr);
    EXPECT_EQ(first->GetSharedText(), second->GetSharedText());
    EXPECT_NE(first->GetSharedText()->bitmap.Get(), nullptr);
    EXPECT_EQ(first->GetTextBitmap(&one.dc, RECT{0, 0, 10, 10}), second->GetTextBitmap(&two.dc, RECT{0, 0, 10, 10}));
    EXPECT_EQ(one.Pixels(), two.Pixels());
    EXPECT_GT(one.CountOf(PixelOf(kTextColour)), 0);
}

TEST_F(TextDrawersOnScreen, ThePixelsAreTheTextDrawnWhiteShadowedAndBlended)
{
    auto drawer = DrawerOn(*views[0], L"W/L 40/400");
    PixelTarget painted(220, 60);
    const RECT at = PaintAt(*drawer, painted, 7, 5);
    const int width = at.right - at.left;
    const int height = at.bottom - at.top;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);

    // The reference: the same text in the same font, white on a zeroed bottom-up DIB with the
    // inset of an eighth of the font height, the pass applied, blended at the same place.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive height stores the bottom row first, the layout in which the shadow pass is given
    // its pixels here.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap);
    std::fill_n(static_cast<std::uint32_t*>(bits), width * height, 0u);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    const HGDIOBJ previousBitmap = memory.SelectObject(bitmap.Get());
    const HGDIOBJ previousFont = memory.SelectObject(drawer->GetFont(0));
    // Integer division with a floor of one: a height of -15 gives 15 / 8 = 1, -24 gives 3, and -7
    // gives 0, raised to 1. The absolute value is needed because a font height may be negative.
    const int inset = std::max(1, std::abs(static_cast<int>(drawer->GetTextFontHeight())) / 8);
    RECT textRect{inset, 0, width - inset, height};
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(RGB(255, 255, 255));
    DrawTextW(memory.GetSafeHdc(), L"W/L 40/400", -1, &textRect, DT_EXPANDTABS | DT_NOPREFIX);
    // GDI may batch its calls. The loop below touches the bits directly, so the drawing must have
    // reached them by then.
    GdiFlush();
    memory.SelectObject(previousFont);
    // The text is its colour, whatever the drawing left in the fourth byte.
    for (int i = 0; i < width * height; ++i)
        static_cast<std::uint32_t*>(bits)[i] &= 0x00FFFFFFu;
    // Turns the white text into coloured text and shadow with the alpha that the blend below
    // reads. The mask above must come first, or leftovers in the fourth byte would go into the
    // pass.
    views::ApplyTextShadow(width, height, static_cast<std::uint32_t*>(bits), kTextColour, kShadowColour, 0);
    PixelTarget reference(220, 60);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(
        AlphaBlend(reference.dc.GetSafeHdc(), 7, 5, width, height, memory.GetSafeHdc(), 0, 0, width, height, blend));
    // The bitmap stays selected until here because it is the source of the blend; it is taken out
    // before its handle is deleted, since GDI does not delete a selected bitmap.
    memory.SelectObject(previousBitmap);

    EXPECT_EQ(painted.Pixels(), reference.Pixels());
    EXPECT_GT(painted.CountOf(PixelOf(kTextColour)), 0);
    EXPECT_GT(painted.CountOf(PixelOf(kShadowColour)), 0);
}

TEST_F(TextDrawersOnScreen, TheStyleGivesADropShadowOrAnOutline)
{
    const struct Case {
        const char* name;
        int style;
        bool outline;
    } cases[] = {{"drop shadow", 0, false}, {"outline", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto drawer = DrawerOn(*views[0], L"Im: 12/40", c.style);
        PixelTarget target(200, 60);
        // The offset of three pixels keeps the neighbours at -1 within the target for text at the
        // bitmap's edge.
        PaintAt(*drawer, target, 3, 3);
        const std::uint32_t text = PixelOf(kTextColour);
        const std::uint32_t shadow = PixelOf(kShadowColour);
        int probed = 0;
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                if (target.At(x, y) != text)
                    continue;
                ++probed;
                // Every neighbour that the shadow reaches is text or shadow, never background.
                const std::uint32_t downRight = target.At(x + 1, y + 1);
                // Holds for both styles: the drop shadow falls down and right, and the outline
                // covers that side too.
                EXPECT_TRUE(downRight == text || downRight == shadow) << x << ", " << y;
                if (c.outline) {
                    // All eight neighbours and the pixel itself, which passes as text.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const std::uint32_t around = target.At(x + dx, y + dy);
                            EXPECT_TRUE(around == text || around == shadow) << x + dx << ", " << y + dy;
                        }
                }
            }
        }
        EXPECT_GT(probed, 0);
        // A drop shadow leaves the pixel up and left of the first text pixel of a column in the
        // background; an outline covers it.
        bool upLeftBackground = false;
        for (int y = 1; y < target.Height() && !upLeftBackground; ++y)
            for (int x = 1; x < target.Width(); ++x)
                if (target.At(x, y) == text && target.At(x - 1, y - 1) == 0) {
                    // One such pixel settles the question: the break leaves the row and the outer
                    // condition ends the search.
                    upLeftBackground = true;
                    break;
                }
        // Tested in both directions, so a drop shadow drawn as an outline fails just as an outline
        // drawn as a drop shadow does.
        EXPECT_EQ(upLeftBackground, !c.outline);
    }
}

TEST_F(TextDrawersOnScreen, ARectangleSmallerThanTheBitmapShowsItsTopLeftPart)
{
    auto drawer = DrawerOn(*views[0], L"Ex: 2 Se: 3");
    PixelTarget whole(200, 60);
    const RECT full = PaintAt(*drawer, whole, 0, 0);
    // Large enough that the halved rectangle still has some area: at least 13 / 2 = 6 by 7 / 2 = 3
    // pixels.
    ASSERT_GT(full.right, 12);
    ASSERT_GT(full.bottom, 6);
    PixelTarget part(200, 60);
    const RECT smaller{0, 0, full.right / 2, full.bottom / 2};
    drawer->DrawAt(&part.dc, smaller);
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            const bool inside = x < smaller.right && y < smaller.bottom;
            // The same coordinates in both targets: the bitmap is cut at the rectangle and not
            // scaled into it.
            ASSERT_EQ(part.At(x, y), inside ? whole.At(x, y) : 0u) << x << ", " << y;
        }
    EXPECT_GT(part.CountOf(PixelOf(kTextColour)), 0);
}

TEST_F(TextDrawersOnScreen, AnEmptyTextTakesNoRoomAndPaintsNothing)
{
    auto drawer = DrawerOn(*views[0], L"");
    PixelTarget target(100, 40);
    RECT size{1, 1, 1, 1};
    drawer->GetSize(size, &target.dc);
    EXPECT_EQ(size.right - size.left, 0);
    EXPECT_EQ(size.bottom - size.top, 0);
    // Draw paints without being handed a rectangle and DrawAt with one that has plenty of room;
    // neither may leave a mark.
    drawer->Draw(&target.dc);
    drawer->DrawAt(&target.dc, RECT{0, 0, 100, 40});
    EXPECT_EQ(target.CountOf(0), 100 * 40);
    Json::Value state;
    ASSERT_TRUE(drawer->WriteJson(state));
    EXPECT_EQ(state["text"].asString(), "");
}

TEST_F(TextDrawersOnScreen, ANewTextColourFlushesTheCacheAndBothViewsRenderAgain)
{
    auto first = DrawerOn(*views[0], L"Zoom 1.50");
    auto second = DrawerOn(*views[1], L"Zoom 1.50");
    PixelTarget one(200, 60);
    PixelTarget two(200, 60);
    PaintAt(*first, one, 0, 0);
    PaintAt(*second, two, 0, 0);
    const int textPixels = one.CountOf(PixelOf(kTextColour));
    ASSERT_GT(textPixels, 0);

    constexpr COLORREF kNewColour = RGB(0, 0, 255);
    // Set on the first drawer only, yet the second is expected to paint in the new colour too.
    first->SetTextColor(kNewColour);
    PixelTarget oneAgain(200, 60);
    PixelTarget twoAgain(200, 60);
    // The second drawer paints first, so it cannot lean on a bitmap the first has already rendered
    // in the new colour.
    PaintAt(*second, twoAgain, 0, 0);
    PaintAt(*first, oneAgain, 0, 0);
    // A new colour leaves the letter shapes as they were, so the number of text pixels must not
    // change.
    EXPECT_EQ(oneAgain.CountOf(PixelOf(kNewColour)), textPixels);
    EXPECT_EQ(twoAgain.CountOf(PixelOf(kNewColour)), textPixels);
    EXPECT_EQ(twoAgain.CountOf(PixelOf(kTextColour)), 0);
    EXPECT_EQ(first->GetSharedText(), second->GetSharedText());
}

TEST_F(TextDrawersOnScreen, ADrawerSizedBeforeAnotherChangedTheThreadsFontRendersInItsOwnFont)
{
    // The container sizes every child before it paints any; a child with a font of its own may
    // change the thread's cache in between.
    auto first = DrawerOn(*views[0], L"Series 3");
    auto other = DrawerOn(*views[1], L"Other text");
    PixelTarget before(200, 60);
    PaintAt(*first, before, 0, 0);
    const int textPixels = before.CountOf(PixelOf(kTextColour));
    ASSERT_GT(textPixels, 0);
    // A copy, so it still describes the first drawer's font after the cache has been given
    // another.
    const LOGFONTW own = first->GetFontCache()->GetLogFont();
    // Without the flush the bitmap painted above could be used again, and the font in force while
    // rendering would not be tested.
    views::CTextDrawer::FlushSharedTexts();

    PixelTarget after(200, 60);
    RECT size{};
    first->GetSize(size, &after.dc);
    LOGFONTW larger = own;
    // Doubling keeps the sign: -15 would become -30, still a character height.
    larger.lfHeight *= 2;
    other->SetFont(larger);
    // Shows that the two drawers use one font cache: the other drawer's SetFont is seen through
    // the first.
    ASSERT_TRUE(first->GetFontCache()->Differs(own));
    first->DrawAt(&after.dc, RECT{0, 0, size.right, size.bottom});
    EXPECT_EQ(after.CountOf(PixelOf(kTextColour)), textPixels);
    // Painting has put the first drawer's own font back into the cache.
    EXPECT_FALSE(first->GetFontCache()->Differs(own));
    EXPECT_NE(first->GetSharedText(), nullptr);
}

TEST_F(TextDrawersOnScreen, TheJsonTellsTheTextTheCellAndTheRectangle)
{
    auto drawer = DrawerOn(*views[0], L"Gr\u00fc\u00dfe\tand a tab");
    drawer->SetCell(2, 1);
    drawer->SetRect(RECT{10, 20, 110, 40});
    Json::Value state;
    ASSERT_TRUE(drawer->WriteJson(state));
    // UTF-8 takes two bytes for each umlaut and sharp s. The literal is split because the e after
    // \x9f would be read as another hexadecimal digit.
    EXPECT_EQ(state["text"].asString(), "Gr\xc3\xbc\xc3\x9f"
                                        "e\tand a tab");
    EXPECT_EQ(state["type"].asString(), "TextDrawer");
    // The cell's two numbers appear as x and y, apart from the rectangle, which has an object of
    // its own.
    EXPECT_EQ(state["x"].asInt(), 2);
    EXPECT_EQ(state["y"].asInt(), 1);
    EXPECT_EQ(state["rect"]["left"].asInt(), 10);
    EXPECT_EQ(state["rect"]["bottom"].asInt(), 40);
    EXPECT_FALSE(state.isMember("visible"));

    // A code point UTF-8 cannot carry (a lone surrogate read from a file) becomes U+FFFD.
    drawer->SetText(std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b");
    Json::Value broken;
    ASSERT_TRUE(drawer->WriteJson(broken));
    // U+FFFD is EF BF BD in UTF-8. The literal is split again, as b is a hexadecimal digit too.
    EXPECT_EQ(broken["text"].asString(), "a\xef\xbf\xbd"
                                         "b");
}

TEST_F(TextDrawersOnScreen, RenderToBitmapGivesThePaintedPixelsOpaqueOnTransparent)
{
    auto drawer = DrawerOn(*views[0], L"Slab 5.0 mm");
    PixelTarget target(200, 60);
    RECT size{};
    drawer->GetSize(size, &target.dc);
    std::uint32_t* pixels = nullptr;
    // Left and right are both 5, so the width is 0: no bitmap is returned and the pixel pointer
    // stays null.
    EXPECT_EQ(drawer->RenderToBitmap(&target.dc, RECT{5, 5, 5, 30}, &pixels), nullptr);
    EXPECT_EQ(pixels, nullptr);
    // The caller owns the returned bitmap and the handle deletes it. The pixels belong to the
    // bitmap, so they may be read only while the handle lives.
    platform::GdiHandle<HBITMAP> bitmap(drawer->RenderToBitmap(&target.dc, size, &pixels));
    ASSERT_TRUE(bitmap);
    ASSERT_NE(pixels, nullptr);
    // Bottom-up rows: screen row y is stored row height - 1 - y; the drawer painted at (0, 0).
    drawer->DrawAt(&target.dc, size);
    int opaque = 0;
    for (int y = 0; y < size.bottom; ++y)
        for (int x = 0; x < size.right; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>((size.bottom - 1 - y) * size.right + x)];
            ASSERT_EQ(pixel & 0x00FFFFFF, target.At(x, y)) << x << ", " << y;
            // A pixel is either zero in all four bytes or fully opaque: green text is 0xFF00FF00,
            // and partial alpha fails.
            ASSERT_EQ(pixel >> 24, pixel == 0 ? 0u : 0xFFu) << x << ", " << y;
            opaque += pixel != 0 ? 1 : 0;
        }
    EXPECT_GT(opaque, 0);
}

TEST_F(TextDrawersOnScreen, ABitmapThatCannotBeMadeDrawsNothingAndIsTriedAgain)
{
    // A rectangle whose 32-bit bitmap would not fit in memory, for a text not measured before.
    auto drawer = DrawerOn(*views[0], L"never measured");
    PixelTarget target(100, 40);
    // 200000 * 200000 * 4 bytes is 160 billion, far beyond what a bitmap can get.
    const RECT huge{0, 0, 200000, 200000};
    EXPECT_EQ(drawer->GetTextBitmap(&target.dc, huge), nullptr);
    drawer->DrawAt(&target.dc, huge);
    EXPECT_EQ(target.CountOf(0), 100 * 40);
    // The shared text is there even though its bitmap is not, so a caller must check the bitmap as
    // well.
    ASSERT_NE(drawer->GetSharedText(), nullptr);
    EXPECT_EQ(drawer->GetSharedText()->bitmap.Get(), nullptr);
    // Every paint asks again; a flush lets the measured size be taken.
    EXPECT_EQ(drawer->GetTextBitmap(&target.dc, huge), nullptr);
    views::CTextDrawer::FlushSharedTexts();
    // After the flush the drawer measures itself, so the bitmap has the text's size and the huge
    // rectangle no longer counts.
    const RECT at = PaintAt(*drawer, target, 0, 0);
    EXPECT_LT(at.right, 100);
    EXPECT_GT(target.CountOf(PixelOf(kTextColour)), 0);
}

TEST(InformationTypeNames, NameTheTypesOfTheTableAndNothingElse)
{
    const struct Case {
        int type;
        const char* name;
    } cases[] = {
        {1, "TextDrawer"},         {4, "CustomTextDrawer"}, {5, "ViewStatus"}, {9, "ViewRuler"},
        {10, "ImageIterator"},     {12, "ViewIndicator"},   {13, "Unknown"},   {14, "SlabsDrawer"},
        {19, "LatestStudyDrawer"}, {0, "Unknown"},          {20, "Unknown"},   {-1, "Unknown"},
    };
    // The numbers 0 and 20 lie just outside the named range of 1 to 19, and -1 is below it. 13
    // lies inside and still gives Unknown, so being in the range does not promise a name.
    for (const Case& c : cases)
        EXPECT_EQ(views::InformationTypeName(c.type), c.name) << c.type;
}

}
}
