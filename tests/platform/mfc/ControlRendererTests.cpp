#include "platform/mfc/looks/CMFCControlRenderer.h"

#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace mfctest;
using platform::ResourceKey;

// The state images of the strips below are 12 x 10 with corners 3 (left), 2 (top), 4 (right) and
// 3 (bottom) wide. Each opaque pixel tells where it lies in its picture: red is its column, green
// eight times its row.
constexpr int kImageWidth = 12;
constexpr int kImageHeight = 10;
const CRect kImage(0, 0, kImageWidth, kImageHeight);
const CRect kCorners(3, 2, 4, 3);

std::uint32_t Located(int x, int y)
{
    return 0xFF000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y * 8) << 8 | 0x40u;
}

// Where in its picture a drawn pixel came from; (-1, -1) for a pixel no strip pixel made.
POINT SourceOf(COLORREF drawn)
{
    if (GetBValue(drawn) != 0x40 || GetGValue(drawn) % 8 != 0)
        return POINT{-1, -1};
    return POINT{GetRValue(drawn), GetGValue(drawn) / 8};
}

std::vector<std::uint8_t> LocatedPng(int width, int height)
{
    return striptest::PngOf(width, height, Located);
}

// A strip of three states side by side as bitmap 100 and as the "PNG" resource "STRIP"; the same
// three states stacked as bitmap 104; two 4 x 4 states of magenta with one blue pixel each as
// bitmap 105; and malformed pictures: 101 one column short of three states, 102 bytes that are
// no picture, 103 two and a half states stacked.
std::vector<platform::PackResource> StripResources()
{
    const auto bitmap = [](WORD id, std::vector<std::uint8_t> bytes) {
        return platform::PackResource{ResourceKey::Number(2), ResourceKey::Number(id), std::move(bytes)};
    };
    std::vector<platform::PackResource> resources;
    resources.push_back(bitmap(100, LocatedPng(3 * kImageWidth, kImageHeight)));
    resources.push_back({ResourceKey::Text(L"PNG"), ResourceKey::Text(L"STRIP"), LocatedPng(3 * kImageWidth, kImageHeight)});
    resources.push_back(bitmap(101, LocatedPng(3 * kImageWidth - 1, kImageHeight)));
    resources.push_back(bitmap(102, {0x89, 'P', 'N', 'G', 1, 2, 3}));
    resources.push_back(bitmap(103, LocatedPng(kImageWidth, kImageHeight * 5 / 2)));
    resources.push_back(bitmap(104, LocatedPng(kImageWidth, 3 * kImageHeight)));
    resources.push_back(bitmap(105, striptest::PngOf(8, 4, [](int x, int y) {
        return x % 4 == 1 && y == 1 ? 0xFF0000FFu : 0xFFFF00FFu;
    })));
    return resources;
}

class ControlRenderer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_module = std::make_unique<striptest::ModuleOfResources>(StripResources()); }
    static void TearDownTestSuite() { s_module.reset(); }

    static CMFCControlRendererInfo Info(LPCWSTR name, const CRect& image = kImage, const CRect& corners = kCorners)
    {
        CMFCControlRendererInfo info(name, image, corners);
        info.hModule = s_module->Module();
        return info;
    }
    static CMFCControlRendererInfo Info(UINT id, const CRect& image = kImage, const CRect& corners = kCorners)
    {
        CMFCControlRendererInfo info(id, image, corners);
        info.hModule = s_module->Module();
        return info;
    }

    // Expects the pixels of `area` on the surface to come from the picture's `source` area,
    // pixel for pixel.
    static void ExpectCopied(const gditest::MemorySurface& surface, const CRect& area, POINT source)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const POINT from = SourceOf(surface.At(x, y));
                ASSERT_EQ(from.x, source.x + x - area.left) << x << "," << y;
                ASSERT_EQ(from.y, source.y + y - area.top) << x << "," << y;
            }
    }

    inline static std::unique_ptr<striptest::ModuleOfResources> s_module;
};

TEST_F(ControlRenderer, DrawCopiesTheCornersAndStretchesEdgesAndMiddle)
{
    CMFCControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(Info(100)));
    EXPECT_EQ(renderer.GetImageCount(), 3u);
    EXPECT_EQ(renderer.GetImageSize(), CSize(kImageWidth, kImageHeight));

    SurfaceDC target(110, 50);
    const CRect rect(5, 5, 105, 45);
    renderer.Draw(&target.dc, rect, 1);
    const int state = kImageWidth;   // the second state starts 12 columns in
    // The four corners, pixel for pixel.
    ExpectCopied(target.surface, CRect(5, 5, 8, 7), {state, 0});
    ExpectCopied(target.surface, CRect(101, 5, 105, 7), {state + 8, 0});
    ExpectCopied(target.surface, CRect(5, 42, 8, 45), {state, 7});
    ExpectCopied(target.surface, CRect(101, 42, 105, 45), {state + 8, 7});
    // The middle (93 x 35) and the edges stretched from the 5 x 5 middle of the image: every
    // source column and row shows, in order, the first and last at the ends.
    const auto expectStretched = [&](int x, int y, LONG sourceX, LONG sourceY) {
        const POINT from = SourceOf(target.surface.At(x, y));
        EXPECT_EQ(from.x, sourceX) << x << "," << y;
        EXPECT_EQ(from.y, sourceY) << x << "," << y;
    };
    expectStretched(8, 7, state + 3, 2);
    expectStretched(100, 41, state + 7, 6);
    expectStretched(8, 5, state + 3, 0);    // top edge
    expectStretched(100, 44, state + 7, 9); // bottom edge
    expectStretched(5, 41, state, 6);       // left edge
    expectStretched(104, 7, state + 11, 2); // right edge
    int previous = 0;
    for (int x = 8; x < 101; ++x) {
        const LONG column = SourceOf(target.surface.At(x, 20)).x;
        ASSERT_GE(column, previous) << x;
        ASSERT_LE(column, state + 7) << x;
        previous = column;
    }
    // Nothing outside the rectangle.
    EXPECT_EQ(CRect(target.surface.InkedBox(kWhite)), rect);
}

TEST_F(ControlRenderer, FrameAndInteriorDrawTheirPartsOnly)
{
    CMFCControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(Info(L"STRIP")));
    const CRect rect(0, 0, 40, 20);
    {
        SurfaceDC target(40, 20);
        renderer.DrawFrame(&target.dc, rect, 2);
        EXPECT_EQ(target.surface.Count(kWhite, RECT{3, 2, 36, 17}), 33 * 15);
        EXPECT_EQ(target.surface.Count(kWhite), 33 * 15);
        ExpectCopied(target.surface, CRect(0, 0, 3, 2), {2 * kImageWidth, 0});
    }
    {
        SurfaceDC target(40, 20);
        renderer.FillInterior(&target.dc, CRect(3, 2, 37, 17), 2);
        EXPECT_EQ(CRect(target.surface.InkedBox(kWhite)), CRect(3, 2, 37, 17));
        EXPECT_EQ(SourceOf(target.surface.At(3, 2)).x, 2 * kImageWidth + 3);
    }
    {
        // Aligned at its own 5 x 5 size: centred across, at the bottom downwards.
        SurfaceDC target(40, 20);
        renderer.FillInterior(&target.dc, rect, CMFCControlRenderer::AlignCenter, CMFCControlRenderer::AlignEnd, 0);
        EXPECT_EQ(CRect(target.surface.InkedBox(kWhite)), CRect(17, 15, 22, 20));
        ExpectCopied(target.surface, CRect(17, 15, 22, 20), {3, 2});
    }
}

TEST_F(ControlRenderer, OddStatesAndSmallOrMirroredRectangles)
{
    CMFCControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(Info(100)));
    {
        // An index outside the strip, an empty rectangle and no DC draw nothing.
        SurfaceDC target(30, 30);
        renderer.Draw(&target.dc, CRect(0, 0, 30, 30), 3);
        renderer.DrawFrame(&target.dc, CRect(0, 0, 30, 30), 7);
        renderer.FillInterior(&target.dc, CRect(0, 0, 30, 30), 3);
        renderer.Draw(&target.dc, CRect(5, 5, 5, 30), 0);
        renderer.Draw(nullptr, CRect(0, 0, 30, 30), 0);
        EXPECT_EQ(target.surface.Count(kWhite), 30 * 30);
    }
    {
        // 5 x 3 is less than the corners (3 + 4 across, 2 + 3 down): they shrink in proportion,
        // 2 + 3 across and 1 + 2 down, and meet without overlapping.
        SurfaceDC target(5, 3);
        renderer.Draw(&target.dc, CRect(0, 0, 5, 3), 0);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) {
                const POINT from = SourceOf(target.surface.At(x, y));
                EXPECT_EQ(from.x < 3, x < 2) << x << "," << y;
                EXPECT_EQ(from.x >= 8, x >= 2) << x << "," << y;
                EXPECT_EQ(from.y < 2, y < 1) << x << "," << y;
                EXPECT_EQ(from.y >= 7, y >= 1) << x << "," << y;
            }
    }
    {
        // Right to left: the right corner's pixels on the left.
        SurfaceDC target(30, 20);
        renderer.Mirror();
        renderer.Draw(&target.dc, CRect(0, 0, 30, 20), 0);
        ExpectCopied(target.surface, CRect(0, 0, 4, 2), {8, 0});
        ExpectCopied(target.surface, CRect(27, 17, 30, 20), {0, 7});
    }
}

TEST_F(ControlRenderer, StackedStatesAndTheTransparentColour)
{
    CMFCControlRenderer stacked;
    ASSERT_TRUE(stacked.Create(Info(104)));
    EXPECT_EQ(stacked.GetImageCount(), 3u);
    SurfaceDC target(kImageWidth, kImageHeight);
    stacked.Draw(&target.dc, CRect(0, 0, kImageWidth, kImageHeight), 2);
    ExpectCopied(target.surface, CRect(0, 0, kImageWidth, kImageHeight), {0, 2 * kImageHeight});

    CMFCControlRendererInfo keyed = Info(105, CRect(0, 0, 4, 4), CRect(1, 1, 1, 1));
    keyed.clrTransparent = kMagenta;
    CMFCControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(keyed));
    SurfaceDC onGreen(8, 8, kGreen);
    renderer.Draw(&onGreen.dc, CRect(0, 0, 4, 4), 1);
    EXPECT_EQ(onGreen.surface.At(1, 1), kBlue);
    EXPECT_EQ(onGreen.surface.Count(kGreen), 8 * 8 - 1);
}

TEST_F(ControlRenderer, MalformedStripsAndGridsAreRefusedAndDrawNothing)
{
    struct Case {
        const char* what;
        CMFCControlRendererInfo info;
    };
    CMFCControlRendererInfo farId = Info(100);
    farId.nResourceId = 0x10000 + 100;
    const Case cases[] = {
        {"missing resource", Info(999)},
        {"missing named resource", Info(L"NO_SUCH_STRIP")},
        {"no resource named", Info(static_cast<UINT>(0))},
        {"resource number out of range", farId},
        {"strip not a whole number of images", Info(101)},
        {"bytes that are no picture", Info(102)},
        {"stacked strip not a whole number of images", Info(103)},
        {"corners wider than the image", Info(100, kImage, CRect(7, 0, 6, 0))},
        {"corners higher than the image", Info(100, kImage, CRect(0, 5, 0, 6))},
        {"negative corner", Info(100, kImage, CRect(-1, 0, 0, 0))},
        {"empty image", Info(100, CRect(0, 0, 0, kImageHeight))},
        {"image higher than the picture", Info(100, CRect(0, 0, kImageWidth, kImageHeight + 1))},
        {"image starting outside the picture", Info(100, CRect(30, 0, 30 + kImageWidth, kImageHeight))},
        {"image starting left of the picture", Info(100, CRect(-kImageWidth, 0, 0, kImageHeight))},
        {"image starting below the top", Info(100, CRect(0, 1, kImageWidth, kImageHeight + 1))},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    CMFCControlRendererInfo sides = Info(100);
    sides.rectSides = CRect(0, 6, 0, 5);
    all.push_back({"sides higher than the image", sides});
    CMFCControlRendererInfo interior = Info(100);
    interior.rectInterior = CRect(2, 2, kImageWidth + 1, 5);
    all.push_back({"middle outside the image", interior});
    CMFCControlRendererInfo inverted = Info(100);
    inverted.rectInterior = CRect(6, 2, 4, 5);
    all.push_back({"middle turned inside out", inverted});

    for (const Case& item : all) {
        SCOPED_TRACE(item.what);
        CMFCControlRenderer renderer;
        ASSERT_TRUE(renderer.Create(Info(100)));   // a good strip first: a refusal must empty it
        EXPECT_FALSE(renderer.Create(item.info));
        EXPECT_FALSE(renderer.IsValid());
        EXPECT_EQ(renderer.GetImageCount(), 0u);
        SurfaceDC target(20, 20);
        renderer.Draw(&target.dc, CRect(0, 0, 20, 20), 0);
        renderer.FillInterior(&target.dc, CRect(0, 0, 20, 20), 0);
        EXPECT_EQ(target.surface.Count(kWhite), 20 * 20);
    }
}

TEST_F(ControlRenderer, TheRendererIsARunTimeClassMadeByName)
{
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CMFCControlRenderer"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RuntimeClassOf<CMFCControlRenderer>()));
}

}
