#include "platform/mfc/looks/CDrawingManager.h"

#include "platform/mfc/looks/CMFCShadowRenderer.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace mfctest;

BYTE Red(COLORREF colour)
{
    return GetRValue(colour);
}

TEST(DrawingManager, HorizontalBandsRunFromTheStartColourAtTheBottomToTheFinishAtTheTop)
{
    SurfaceDC target(3, 256);
    CDrawingManager(target.dc).FillGradient(CRect(0, 0, 3, 256), RGB(0, 0, 0), RGB(255, 255, 255), TRUE);
    EXPECT_EQ(target.surface.At(1, 255), RGB(0, 0, 0));
    EXPECT_EQ(target.surface.At(1, 0), RGB(255, 255, 255));
    for (int y = 1; y < 256; ++y) {
        SCOPED_TRACE(y);
        const COLORREF above = target.surface.At(0, y - 1);
        const COLORREF here = target.surface.At(0, y);
        ASSERT_LE(Red(here), Red(above));
        ASSERT_EQ(here, RGB(Red(here), Red(here), Red(here)));   // a grey: channels move together
        ASSERT_EQ(target.surface.At(2, y), here);                 // one colour per band
    }
}

TEST(DrawingManager, VerticalBandsRunFromTheStartColourAtTheLeftAndEmptyRectanglesDrawNothing)
{
    SurfaceDC target(10, 4);
    CDrawingManager manager(target.dc);
    manager.FillGradient(CRect(0, 0, 10, 3), kRed, kBlue, FALSE);
    manager.FillGradient(CRect(5, 3, 5, 4), kBlack, kBlack, FALSE);
    target.ExpectProbes({{0, 0, kRed}, {0, 2, kRed}, {9, 1, kBlue}, {5, 3, kWhite}, {0, 3, kWhite}});
}

TEST(DrawingManager, PixelAlphaScalesEachChannelRoundedAndCapped)
{
    struct Case {
        COLORREF colour;
        int percent;
        COLORREF expected;
    };
    const Case cases[] = {
        {RGB(200, 100, 10), 110, RGB(220, 110, 11)},
        {RGB(250, 250, 250), 110, RGB(255, 255, 255)},   // capped
        {RGB(200, 100, 20), 85, RGB(170, 85, 17)},
        {RGB(255, 255, 255), 90, RGB(230, 230, 230)},    // 229.5 rounds up
        {RGB(101, 11, 1), 90, RGB(91, 10, 1)},           // 90.9, 9.9 and 0.9
        {RGB(40, 50, 60), 100, RGB(40, 50, 60)},
        {RGB(40, 50, 60), -20, RGB(0, 0, 0)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << item.colour << " x " << std::dec << item.percent);
        EXPECT_EQ(CDrawingManager::PixelAlpha(item.colour, item.percent), item.expected);
    }
}

TEST(DrawingManager, GrayRectGreysByLuminanceAndKeepsTheTransparentColour)
{
    struct Case {
        const char* what;
        int percentLight;
        COLORREF transparent;
        COLORREF magentaBecomes;
        COLORREF redBecomes;
    };
    // Luminance of (200, 0, 0): 299 x 200 / 1000 = 59.8, so 60; of magenta: 0.299 x 255 + 0.114 x 255 = 105.3.
    const Case cases[] = {
        {"magenta kept", 0, kMagenta, kMagenta, RGB(60, 60, 60)},
        {"magenta kept, half way to white", 50, kMagenta, kMagenta, RGB(158, 158, 158)},
        {"no transparent colour", 0, CDrawingManager::NoTransparentColor, RGB(105, 105, 105), RGB(60, 60, 60)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        SurfaceDC target(6, 4, kMagenta);
        const CRect red(1, 1, 5, 3);
        target.dc.FillSolidRect(&red, RGB(200, 0, 0));
        target.dc.FillSolidRect(4, 3, 2, 1, RGB(200, 0, 0));   // partly outside the greyed area
        ASSERT_TRUE(CDrawingManager(target.dc).GrayRect(CRect(0, 0, 5, 3), item.percentLight, item.transparent));
        target.ExpectProbes({{0, 0, item.magentaBecomes}, {1, 1, item.redBecomes}, {4, 2, item.redBecomes},
                             {5, 0, kMagenta}, {4, 3, RGB(200, 0, 0)}});
    }
    SurfaceDC empty(2, 2);
    EXPECT_FALSE(CDrawingManager(empty.dc).GrayRect(CRect(1, 1, 1, 2)));
}

TEST(DrawingManager, DrawShadowDarkensBesideAndBelowTheRectangleOnly)
{
    SurfaceDC target(40, 30);
    const CRect owner(10, 10, 30, 20);
    ASSERT_TRUE(CDrawingManager(target.dc).DrawShadow(owner, 4, 0, 50));
    // Black over white. Row 18 lies where the shadow is at full strength along its height: 50 %
    // at the edge, then 3/4, 1/2 and 1/4 of it. Column 20 likewise below the rectangle.
    target.ExpectProbes({{30, 18, RGB(127, 127, 127)}, {31, 18, RGB(159, 159, 159)}, {33, 18, RGB(223, 223, 223)},
                         {34, 18, kWhite}, {20, 20, RGB(127, 127, 127)}, {20, 23, RGB(223, 223, 223)},
                         {20, 24, kWhite}, {20, 15, kWhite}, {29, 19, kWhite}, {30, 13, kWhite}, {13, 20, kWhite},
                         {9, 15, kWhite}, {20, 9, kWhite},
                         // The shadow starts `depth` pixels down and in, fading in there as at its ends.
                         {30, 14, RGB(223, 223, 223)}, {30, 15, RGB(191, 191, 191)}, {14, 20, RGB(223, 223, 223)},
                         {15, 20, RGB(191, 191, 191)}});
    EXPECT_FALSE(CDrawingManager(target.dc).DrawShadow(owner, 0));
    EXPECT_FALSE(CDrawingManager(target.dc).DrawShadow(CRect(5, 5, 5, 9), 4));
}

// The alpha of each pixel of a shadow bitmap, by row.
std::vector<std::vector<int>> ShadowAlphas(const CMFCShadowRenderer& renderer, int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    renderer.Render(pixels.data(), width, height, width * 4);
    std::vector<std::vector<int>> alphas(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alphas[static_cast<std::size_t>(y)].push_back(static_cast<int>(pixels[static_cast<std::size_t>(y * width + x)] >> 24));
    return alphas;
}

TEST(ShadowRenderer, AlphaFallsOffOutwardFromTheOwnersEdgeOverExactlyTheDepth)
{
    struct Case {
        int depth;
        int outermost;   // the alpha of the last column: about 1 / depth of the edge's
    };
    for (const Case& item : {Case{1, 128}, Case{3, 43}, Case{6, 21}}) {
        const int depth = item.depth;
        SCOPED_TRACE(depth);
        CMFCShadowRenderer renderer;
        ASSERT_TRUE(renderer.Create(depth, RGB(90, 90, 90), 0, 50));
        const int width = 30;
        const int height = 20;
        const auto alphas = ShadowAlphas(renderer, width, height);
        const auto& middleRow = alphas[static_cast<std::size_t>(height / 2)];
        // Inside the owner's edge (x < width - depth) and at it the shadow is at full strength.
        EXPECT_EQ(middleRow[static_cast<std::size_t>(width - depth - 1)], 128);
        EXPECT_EQ(middleRow[static_cast<std::size_t>(width - depth)], 128);
        for (int x = width - depth + 1; x < width; ++x) {
            EXPECT_LT(middleRow[static_cast<std::size_t>(x)], middleRow[static_cast<std::size_t>(x - 1)]) << x;
            EXPECT_GT(middleRow[static_cast<std::size_t>(x)], 0) << x;
        }
        EXPECT_EQ(middleRow.back(), item.outermost);
        // The same down the bottom rows, and symmetric at the start.
        for (int step = 0; step < depth; ++step) {
            EXPECT_EQ(alphas[static_cast<std::size_t>(height - 1 - step)][15], middleRow[static_cast<std::size_t>(width - 1 - step)]);
            EXPECT_EQ(middleRow[static_cast<std::size_t>(step)], middleRow[static_cast<std::size_t>(width - 1 - step)]);
        }
    }
}

TEST(ShadowRenderer, PixelsArePremultipliedBaseColourAndBadParametersAreRefused)
{
    CMFCShadowRenderer renderer;
    ASSERT_TRUE(renderer.Create(4, RGB(90, 60, 30), 20, 60));
    const HBITMAP bitmap = renderer.CreateShadowBitmap(CSize(12, 10));
    ASSERT_NE(bitmap, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmBitsPixel, 32);
    const auto* pixels = static_cast<const std::uint32_t*>(description.bmBits);
    // Full strength 60 %: alpha 153, each channel scaled by it (90 x 153 / 255 = 54); the outermost
    // corner 20 % + 40 % / 16 = 22.5 %.
    EXPECT_EQ(pixels[5 * 12 + 5], 0x99362412u);
    EXPECT_EQ(pixels[0] >> 24, 57u);
    DeleteObject(bitmap);

    struct Case {
        int depth;
        int low;
        int high;
    };
    for (const Case& bad : {Case{0, 0, 50}, Case{CMFCShadowRenderer::MaxDepth + 1, 0, 50}, Case{4, -1, 50},
                            Case{4, 0, 101}, Case{4, 60, 50}}) {
        SCOPED_TRACE(testing::Message() << bad.depth << " " << bad.low << " " << bad.high);
        EXPECT_FALSE(renderer.Create(bad.depth, 0, bad.low, bad.high));
        EXPECT_FALSE(renderer.IsValid());
        EXPECT_EQ(renderer.CreateShadowBitmap(CSize(10, 10)), nullptr);
    }
}

}

namespace {

// Gradients both ways, a greyed colour bar with a kept magenta hole, and a shadowed panel on one
// light grey surface: each drawing keeps to its own rectangle and lies over what was there.
TEST(DrawingManager, DrawingsOfOneSurfaceKeepToTheirRectangles)
{
    constexpr COLORREF kGround = RGB(240, 240, 240);
    SurfaceDC target(260, 120, kGround);
    CDrawingManager manager(target.dc);
    manager.FillGradient(CRect(10, 10, 60, 110), CDrawingManager::PixelAlpha(RGB(180, 200, 230), 85),
                         CDrawingManager::PixelAlpha(RGB(180, 200, 230), 110), TRUE);
    manager.FillGradient(CRect(70, 10, 170, 40), kRed, kBlue, FALSE);
    target.dc.FillSolidRect(70, 50, 50, 20, RGB(200, 0, 0));
    target.dc.FillSolidRect(120, 50, 50, 20, RGB(0, 160, 0));
    target.dc.FillSolidRect(110, 55, 20, 10, kMagenta);
    ASSERT_TRUE(manager.GrayRect(CRect(70, 60, 170, 70), 30, kMagenta));
    const CRect panel(190, 10, 240, 90);
    target.dc.FillSolidRect(&panel, kWhite);
    ASSERT_TRUE(manager.DrawShadow(panel, 6, 0, 50));
    SaveWhenAsked(target, "drawing-manager.png");
    target.ExpectProbes({
        {5, 5, kGround},
        // 85 % of (180, 200, 230) at the bottom (195.5 rounds up), 110 % at the top.
        {30, 109, RGB(153, 170, 196)},
        {30, 10, RGB(198, 220, 253)},
        {30, 110, kGround},
        {70, 20, kRed},
        {169, 20, kBlue},
        {120, 40, kGround},
        // Above the greyed rows the fills as they were, the magenta over both.
        {75, 52, RGB(200, 0, 0)},
        {160, 52, RGB(0, 160, 0)},
        {115, 57, kMagenta},
        // Greyed 30 % towards white: red's luminance 60 gives 60 x 0.7 + 76.5 = 118.5, green's
        // 0.587 x 160 = 94 gives 142.3; the magenta hole is kept.
        {75, 65, RGB(119, 119, 119)},
        {160, 65, RGB(142, 142, 142)},
        {115, 62, kMagenta},
        {75, 70, kGround},
        // Black at half strength (alpha 128) beside and below the panel leaves 127 / 255 of the
        // ground: 240 x 127 / 255 = 119.5, truncated; the ground again past the shadow's six pixels.
        {215, 50, kWhite},
        {240, 50, RGB(119, 119, 119)},
        {246, 50, kGround},
        {215, 90, RGB(119, 119, 119)},
        {215, 96, kGround},
        {189, 50, kGround},
    });
}

}
