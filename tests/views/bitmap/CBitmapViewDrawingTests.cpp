// Pixel probes of what the bitmap view draws, into memory DCs, with the expected pixels worked
// out by hand. The scene: a 200 x 100 view over a 40 x 20 phantom in fit mode, so that the frame
// lies at (80, 40) to (120, 60).
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include "imagedata/ColorMaps.h"
#include "platform/mfc/core/CGlobalData.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using bitmapviewtest::BitmapViewScene;
using bitmapviewtest::StoredSetting;
using gditest::MemorySurface;
using gditest::SurfaceDc;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The built-in cursor colour 0x3366FF: red 0xFF, green 0x66, blue 0x33.
constexpr COLORREF kCursor = RGB(0xFF, 0x66, 0x33);

int Gap()
{
    const double scale = GetGlobalData().GetInterfaceScale();
    return scale != 0 ? static_cast<int>(5 * scale + 0.5) : 5;
}

TEST_F(BitmapViewScene, ThePhantomLiesCentredAtOneViewPixelPerImagePixel)
{
    MakeView(200, 100, 40, 20);
    ImageData::Graph& graph = ComputedGraph();
    EXPECT_EQ(graph.GetStageOffsetX(0), 80);
    EXPECT_EQ(graph.GetStageOffsetY(0), 40);
    EXPECT_EQ(graph.GetOutputWidth(), 40u);
    EXPECT_EQ(graph.GetOutputHeight(), 20u);
    // The corners of the frame, through the view transformation.
    const POINT topLeft = view->NormalizedToViewPoint(zolib::Point2{0, 0});
    const POINT bottomRight = view->NormalizedToViewPoint(zolib::Point2{1, 1});
    EXPECT_EQ(topLeft.x, 80);
    EXPECT_EQ(topLeft.y, 40);
    EXPECT_EQ(bottomRight.x, 120);
    EXPECT_EQ(bottomRight.y, 60);
}

TEST_F(BitmapViewScene, ShuttersFillOnlyTheImageOutsideTheOpening)
{
    struct Probe {
        int x, y;
        bool filled;
    };
    struct Case {
        const char* name;
        int type;
        zolib::Point2 first, second;
        int filledCount; // -1: only the probes
        std::vector<Probe> probes;
    };
    // The image rectangle grown by one pixel: (79, 39) to (121, 61); the shutter's corners
    // (0.25, 0.25) and (0.75, 0.75) fall on (90, 45) and (110, 55).
    const Case cases[] = {
        {"rectangle",
         1,
         {0.75, 0.25},
         {0.25, 0.75},
         42 * 22 - 20 * 10,
         {{79, 39, true},
          {120, 60, true},
          {121, 60, false},
          {78, 50, false},
          {89, 50, true},
          {90, 45, false},
          {109, 54, false},
          {110, 54, true},
          {100, 44, true},
          {100, 55, true}}},
        {"ellipse",
         2,
         {0.25, 0.25},
         {0.75, 0.75},
         -1,
         {{79, 39, true}, {90, 45, true}, {109, 54, true}, {100, 50, false}, {95, 50, false}, {121, 50, false}}},
        {"equal corners", 1, {0.5, 0.5}, {0.5, 0.5}, 0, {}},
        {"another type", 3, {0.25, 0.25}, {0.75, 0.75}, 0, {}},
    };
    MakeView(200, 100, 40, 20);
    ComputedGraph();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetManualShutterFields(c.type, c.first, c.second);
        MemorySurface surface(200, 100, kWhite);
        {
            SurfaceDc dc(surface);
            EXPECT_FALSE(view->DrawShutter(dc.get(), nullptr, nullptr));
        }
        // The fill takes the background colour (black by default), nowhere outside the image.
        EXPECT_EQ(surface.Count(kBlack) + surface.Count(kWhite), 200 * 100);
        EXPECT_EQ(surface.Count(kBlack, RECT{79, 39, 121, 61}), surface.Count(kBlack));
        if (c.filledCount >= 0) {
            EXPECT_EQ(surface.Count(kBlack), c.filledCount);
        }
        for (const Probe& probe : c.probes)
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.filled ? kBlack : kWhite)
                << "at " << probe.x << ", " << probe.y;
    }
    // The ellipse keeps less than its bounding rectangle and more than nothing.
    view->SetManualShutterFields(2, {0.25, 0.25}, {0.75, 0.75});
    MemorySurface surface(200, 100, kWhite);
    {
        SurfaceDc dc(surface);
        view->DrawShutter(dc.get(), nullptr, nullptr);
    }
    EXPECT_GT(surface.Count(kBlack), 42 * 22 - 20 * 10);
    EXPECT_LT(surface.Count(kBlack), 42 * 22);
}

TEST_F(BitmapViewScene, AShutterOfAGivenGraphIsShiftedByTheOffset)
{
    MakeView(200, 100, 40, 20);
    ImageData::Graph& graph = ComputedGraph();
    view->SetManualShutterFields(1, {0.25, 0.25}, {0.75, 0.75});
    MemorySurface surface(200, 100, kWhite);
    const POINT offset{-79, -39};
    {
        SurfaceDc dc(surface);
        EXPECT_FALSE(view->DrawShutter(dc.get(), &graph, &offset));
    }
    // The grown image rectangle moved to the origin, (0, 0) to (42, 22), and the opening with it:
    // (90, 45) to (110, 55) becomes (11, 6) to (31, 16), the same part of the picture it cuts
    // without the offset.
    EXPECT_EQ(surface.At(0, 0), kBlack);
    EXPECT_EQ(surface.At(41, 21), kBlack);
    EXPECT_EQ(surface.At(42, 21), kWhite);
    EXPECT_EQ(surface.At(10, 10), kBlack);
    EXPECT_EQ(surface.At(11, 6), kWhite);
    EXPECT_EQ(surface.At(30, 15), kWhite);
    EXPECT_EQ(surface.At(31, 15), kBlack);
    EXPECT_EQ(surface.At(100, 50), kWhite);
    EXPECT_EQ(surface.Count(kBlack), 42 * 22 - 20 * 10);
    EXPECT_EQ(surface.Count(kBlack, RECT{0, 0, 42, 22}), 42 * 22 - 20 * 10);
    // Without a shutter type nothing is drawn.
    view->SetManualShutterFields(0, {0.25, 0.25}, {0.75, 0.75});
    MemorySurface untouched(200, 100, kBlack);
    {
        SurfaceDc dc(untouched);
        EXPECT_FALSE(view->DrawShutter(dc.get(), nullptr, nullptr));
    }
    EXPECT_EQ(untouched.Count(kBlack), 200 * 100);
}

TEST_F(BitmapViewScene, PlainCursorStylesDrawArmsGapsAndHalfSizeBoxes)
{
    struct Probe {
        int x, y;
        bool drawn;
    };
    struct Case {
        int style;
        POINT centre;
        int drawnCount;
        std::vector<Probe> probes;
    };
    const int gap = Gap();
    // The built-in size is 80: the boxed styles keep 40 pixels on each side of the centre.
    const Case cases[] = {
        {0, {50, 40}, 200 + 100 - 1, {{0, 40, true}, {199, 40, true}, {50, 0, true}, {50, 99, true}, {51, 41, false}}},
        {1,
         {50, 40},
         81 + 81 - 1,
         {{9, 40, false}, {10, 40, true}, {90, 40, true}, {91, 40, false}, {50, 80, true}, {50, 81, false}}},
        {2,
         {50, 40},
         (50 - gap) + (150 - gap) + (40 - gap) + (60 - gap),
         {{50 - gap - 1, 40, true},
          {50 - gap, 40, false},
          {50 + gap - 1, 40, false},
          {50 + gap, 40, true},
          {50, 40, false},
          {50, 40 - gap - 1, true},
          {50, 40 + gap, true}}},
        // Near the left edge: the box, not only the client rectangle, ends the arms.
        {3,
         {5, 40},
         (45 - (5 + gap) + 1) + (40 - gap) + (80 - (40 + gap) + 1),
         {{5 + gap, 40, true}, {45, 40, true}, {46, 40, false}, {5, 80, true}, {5, 81, false}}},
    };
    MakeView(200, 100, 40, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        StoredSetting style(L"CursorStyle", c.style);
        view->cursor = CBitmapView::PointSelectionCursor{1, c.centre, 0};
        MemorySurface surface(200, 100, kWhite);
        {
            SurfaceDc dc(surface);
            view->DrawPointSelectionCursor(dc.get());
        }
        EXPECT_TRUE(view->IsCursorDrawn());
        EXPECT_EQ(surface.Count(kCursor), c.drawnCount);
        EXPECT_EQ(surface.Count(kCursor) + surface.Count(kWhite), 200 * 100);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.drawn ? kCursor : kWhite)
                << "at " << probe.x << ", " << probe.y;
    }
    // Kind 0 draws nothing and records that no cursor was drawn.
    view->cursor = CBitmapView::PointSelectionCursor{};
    MemorySurface surface(200, 100, kWhite);
    {
        SurfaceDc dc(surface);
        view->DrawPointSelectionCursor(dc.get());
    }
    EXPECT_FALSE(view->IsCursorDrawn());
    EXPECT_EQ(surface.Count(kWhite), 200 * 100);
}

TEST_F(BitmapViewScene, ACursorCloserToTheEdgeThanItsGapLeavesTheGapEmpty)
{
    // Gapped style 2 at 2 pixels from the left and the top edge: the left and the upper arm would
    // end before they start; nothing may be drawn within the gap.
    struct Case {
        const char* name;
        int kind;
        double distance;
        int gap; // the gap around the centre: the DPI-scaled one, plus 1 x 5 approach pixels
    };
    const Case cases[] = {
        {"plain", 1, 0, Gap()},
        {"approaching", 2, 1, Gap() + 5},
    };
    MakeView(200, 100, 40, 20);
    emf_utils::CUseGDIPlus gdiplus;
    StoredSetting style(L"CursorStyle", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->cursor = CBitmapView::PointSelectionCursor{c.kind, POINT{2, 2}, c.distance};
        MemorySurface surface(200, 100, kBlack);
        {
            SurfaceDc dc(surface);
            view->DrawPointSelectionCursor(dc.get());
        }
        for (int i = 0; i < 2 + c.gap; ++i) {
            EXPECT_EQ(surface.At(i, 2), kBlack) << "at " << i << ", 2";
            EXPECT_EQ(surface.At(2, i), kBlack) << "at 2, " << i;
        }
        // The right and the lower arm start beyond the gap.
        EXPECT_NE(surface.At(2 + c.gap + 1, 2), kBlack);
        EXPECT_NE(surface.At(2, 2 + c.gap + 1), kBlack);
        EXPECT_NE(surface.At(150, 2), kBlack);
        EXPECT_NE(surface.At(2, 90), kBlack);
    }
}

// The approaching cursor's arms on black: the red channel of the cursor colour is 0xFF, so it
// reads back the pen's alpha.
class ApproachCursor : public BitmapViewScene {
protected:
    void SetUp() override
    {
        BitmapViewScene::SetUp();
        MakeView(200, 100, 40, 20);
    }
    // The surface after drawing the approaching cursor at (100, 50), `distance` from its point.
    std::unique_ptr<MemorySurface> Draw(double distance)
    {
        view->cursor = CBitmapView::PointSelectionCursor{2, POINT{100, 50}, distance};
        auto surface = std::make_unique<MemorySurface>(200, 100, kBlack);
        SurfaceDc dc(*surface);
        view->DrawPointSelectionCursor(dc.get());
        return surface;
    }
    emf_utils::CUseGDIPlus m_gdiplus;
};

TEST_F(ApproachCursor, ArmsGetOpaqueAndTheGapShrinksAsThePointApproaches)
{
    struct Case {
        double distance;
        int alpha;    // int((n - k + 1) x (255 / n)) modulo 256, n = 5
        int extraGap; // k x int(0.05 x 100)
    };
    const Case cases[] = {
        {20, 306 % 256, 0}, // beyond the maximum 10: k = 0
        {1, 255, 5},        // within the first interval: k = 1
        {6, 153, 15},       // 6 <= 10 / 5 x 3: k = 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        const auto surface = Draw(c.distance);
        // Far along each arm the pen's colour at its alpha over black.
        for (const POINT at : {POINT{20, 50}, POINT{180, 50}, POINT{100, 10}, POINT{100, 90}}) {
            const COLORREF pixel = surface->At(at.x, at.y);
            EXPECT_NEAR(GetRValue(pixel), c.alpha, 1) << at.x << ", " << at.y;
            EXPECT_NEAR(GetGValue(pixel), 0x66 * c.alpha / 255.0, 1);
            EXPECT_NEAR(GetBValue(pixel), 0x33 * c.alpha / 255.0, 1);
        }
        // Inside the gap nothing is drawn; off the arms nothing either.
        if (c.extraGap > 0) {
            EXPECT_EQ(surface->At(100 - c.extraGap + 2, 50), kBlack);
            EXPECT_EQ(surface->At(100 + c.extraGap - 2, 50), kBlack);
            EXPECT_EQ(surface->At(100, 50 - c.extraGap + 2), kBlack);
            EXPECT_NE(surface->At(100 - c.extraGap - 2, 50), kBlack);
        }
        EXPECT_EQ(surface->At(101, 51), kBlack);
        EXPECT_EQ(surface->At(20, 49), kBlack);
    }
}

TEST_F(ApproachCursor, BadApproachSettingsGiveOneIntervalOrNoSteps)
{
    {
        // A count below 1 counts as one interval: within the maximum k = 1, alpha 255.
        for (const int count : {0, -3}) {
            SCOPED_TRACE("count " + std::to_string(count));
            StoredSetting intervals(L"PointSelectionApproachIntervalsCount", count);
            const auto surface = Draw(1);
            EXPECT_EQ(GetRValue(surface->At(20, 50)), 255);
            EXPECT_EQ(surface->At(97, 50), kBlack); // gap of 1 x 5 pixels
        }
    }
    {
        // A gap below 0 counts as 0: beyond the maximum (k = 0) the gapped style's arms meet at
        // the centre, each pixel drawn once (at alpha 50), not overlapping by the negative gap.
        StoredSetting style(L"CursorStyle", 2);
        StoredSetting gap(L"CursorCenterGapRadius", -10);
        const auto surface = Draw(20);
        EXPECT_NEAR(GetRValue(surface->At(95, 50)), 50, 1);
        EXPECT_NEAR(GetRValue(surface->At(105, 50)), 50, 1);
        EXPECT_NEAR(GetRValue(surface->At(100, 45)), 50, 1);
    }
    // A maximum distance that is no finite positive number gives no steps: k = 0, alpha 50.
    for (const wchar_t* maximum : {L"0", L"nan", L"inf"}) {
        SCOPED_TRACE(std::string(maximum, maximum + std::wcslen(maximum)));
        StoredSetting distance(L"PointSelectionApproachMaxDistance", maximum);
        const auto surface = Draw(1);
        EXPECT_NEAR(GetRValue(surface->At(20, 50)), 50, 1);
    }
}

TEST_F(BitmapViewScene, TheMaskOverlayPaintsMaskedPixelsOnTheBlitPath)
{
    // 38 columns: the mask's rows are no multiple of four bytes. The frame lies at (81, 40).
    MakeView(200, 100, 38, 20);
    ComputedGraph();
    const int width = 38, height = 20;
    std::vector<std::uint8_t> mask(std::size_t(width * height), 0);
    const std::vector<POINT> masked = {{0, 0}, {37, 0}, {5, 7}, {6, 7}, {37, 19}, {0, 19}};
    for (const POINT& p : masked)
        mask[std::size_t(p.y * width + p.x)] = 255;
    const COLORREF before = RGB(10, 20, 30);
    // The built-in wand colour 0x0000FF: red.
    const COLORREF wand = RGB(255, 0, 0);
    MemorySurface surface(200, 100, before);
    {
        SurfaceDc dc(surface);
        view->DrawMaskOverlay(dc.get(), mask.data(), width, height);
    }
    for (const POINT& p : masked)
        EXPECT_EQ(surface.At(81 + p.x, 40 + p.y), wand) << p.x << ", " << p.y;
    EXPECT_EQ(surface.Count(wand), int(masked.size()));
    EXPECT_EQ(surface.Count(before), 200 * 100 - int(masked.size()));
}

TEST_F(BitmapViewScene, TheMaskOverlayFollowsARotatedImagePixelByPixel)
{
    // A quarter turn clockwise: the 38 x 20 frame shows as 20 x 38 at (90, 31); stored pixel
    // (column c, row r) shows at (90 + 19 - r, 31 + c).
    MakeView(200, 100, 38, 20);
    view->rotationOn = true;
    view->SetOrientation(2);
    ImageData::Graph& graph = ComputedGraph();
    std::int32_t code = -1;
    ASSERT_TRUE(graph.GetOrientation(code));
    ASSERT_EQ(code, 2);
    ASSERT_EQ(graph.GetOutputWidth(), 20u);
    ASSERT_EQ(graph.GetOutputHeight(), 38u);
    ASSERT_EQ(graph.GetStageOffsetX(0), 90);
    ASSERT_EQ(graph.GetStageOffsetY(0), 31);
    const int width = 38, height = 20;
    std::vector<std::uint8_t> mask(std::size_t(width * height), 0);
    const std::vector<POINT> masked = {{0, 0}, {5, 3}, {37, 19}, {20, 10}};
    for (const POINT& p : masked)
        mask[std::size_t(p.y * width + p.x)] = 1; // any byte but 0 is masked
    const COLORREF before = RGB(10, 20, 30);
    const COLORREF wand = RGB(255, 0, 0);
    MemorySurface surface(200, 100, before);
    {
        SurfaceDc dc(surface);
        view->DrawMaskOverlay(dc.get(), mask.data(), width, height);
    }
    for (const POINT& p : masked)
        EXPECT_EQ(surface.At(90 + 19 - p.y, 31 + p.x), wand) << p.x << ", " << p.y;
    EXPECT_EQ(surface.Count(wand), int(masked.size()));
    EXPECT_EQ(surface.Count(before), 200 * 100 - int(masked.size()));
}

TEST_F(BitmapViewScene, TheEditedContourMarksItsStartOnlyForTheContourDrawingCodes)
{
    MakeView(200, 100, 40, 20);
    ComputedGraph();
    zolib::Polygon& contour = view->EditedContour();
    contour.AddPoint(zolib::Point2{0, 0});     // (80, 40)
    contour.AddPoint(zolib::Point2{0.5, 0});   // (100, 40)
    contour.AddPoint(zolib::Point2{0.5, 0.5}); // (100, 50)
    // The built-in contour colour 0x80FF80 and the start mark's pen 0x8080FF.
    const COLORREF line = RGB(0x80, 0xFF, 0x80);
    const COLORREF mark = RGB(0xFF, 0x80, 0x80);
    for (int code = 20; code <= 31; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        view->actionCode = code;
        MemorySurface surface(200, 100, kBlack);
        {
            SurfaceDc dc(surface);
            view->DrawEditedContour(dc.get());
        }
        const bool marked = code == 22 || code == 23 || code == 24 || code == 25 || code == 28 || code == 29;
        const RECT around{77, 37, 83, 43};
        EXPECT_EQ(surface.Count(mark, around) > 0, marked);
        EXPECT_EQ(surface.Count(kWhite, around) > 0, marked); // the white brush inside
        EXPECT_EQ(surface.Count(mark) + surface.Count(kWhite),
                  surface.Count(mark, around) + surface.Count(kWhite, around));
        // The polyline through the points, in the contour colour.
        EXPECT_EQ(surface.At(90, 40), line);
        EXPECT_EQ(surface.At(100, 45), line);
        EXPECT_EQ(surface.At(90, 45), kBlack);
    }
}

TEST_F(BitmapViewScene, ANegativeContourWidthDrawsOnePixelLines)
{
    MakeView(200, 100, 40, 20);
    ComputedGraph();
    view->EditedContour().AddPoint(zolib::Point2{0, 0});
    view->EditedContour().AddPoint(zolib::Point2{0.5, 0});
    StoredSetting width(L"EditedROILineWidth", -4);
    MemorySurface surface(200, 100, kBlack);
    {
        SurfaceDc dc(surface);
        view->DrawEditedContour(dc.get());
    }
    const COLORREF line = RGB(0x80, 0xFF, 0x80);
    EXPECT_EQ(surface.Count(line), 20); // (80, 40) up to (99, 40)
    EXPECT_EQ(surface.At(90, 40), line);
}

TEST_F(BitmapViewScene, BlitBitmapWithoutHeaderOrBitsDrawsNothing)
{
    MakeView(200, 100, 40, 20);
    BITMAPINFO256 info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biCompression = BI_RGB;
    for (int i = 0; i < 256; ++i)
        info.bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    const std::array<std::uint8_t, 16> bits = {0, 50, 100, 150, 0, 50, 100, 150, 0, 50, 100, 150, 0, 50, 100, 150};
    const auto* header = reinterpret_cast<const BITMAPINFO*>(&info);
    MemorySurface surface(20, 20, kWhite);
    {
        SurfaceDc dc(surface);
        EXPECT_FALSE(view->BlitBitmap(dc.get(), 2, 3, 4, 4, nullptr, bits.data()));
        EXPECT_FALSE(view->BlitBitmap(dc.get(), 2, 3, 4, 4, header, nullptr));
    }
    EXPECT_EQ(surface.Count(kWhite), 400);
    {
        SurfaceDc dc(surface);
        // The position is cut to whole pixels.
        EXPECT_TRUE(view->BlitBitmap(dc.get(), 2.9, 3.7, 4, 4, header, bits.data()));
    }
    EXPECT_EQ(surface.At(2, 3), kBlack);
    EXPECT_EQ(surface.At(3, 3), RGB(50, 50, 50));
    EXPECT_EQ(surface.At(5, 6), RGB(150, 150, 150));
    EXPECT_EQ(surface.Count(kWhite), 400 - 16);
}

TEST_F(BitmapViewScene, TheAutomaticBackgroundIsTheColourOfTheLowestValue)
{
    MakeView(200, 100, 40, 20);
    // A window that maps the stored values one to one, so that value 0 shows entry 0.
    ImageData::WindowLevelPreset window;
    window.centre = 128;
    window.width = 256;
    window.shape = ImageData::WindowLevelPreset::kShapeLinear;
    window.kind = ImageData::WindowLevelPreset::kKindUser;
    view->SetWindowLevelField(window);
    view->GetGraph(true)->SetWindowLevelPreset(window, view.get());
    ImageData::Graph& graph = ComputedGraph();
    // Entry i of a colour map holds 0x00RRGGBB: the lowest value shows red 0x11, green 0x22,
    // blue 0x33.
    std::vector<std::uint32_t> entries(256, 0x00FFFFFF);
    entries[0] = 0x00112233;
    graph.SetColorMap(ColorMaps::CreateColorMap(256, entries.data()), false);
    ASSERT_TRUE(graph.GetOutputFrame().IsValid());
    const BITMAPINFO256* table = graph.GetDisplayBitmapInfo(false);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->bmiColors[0].rgbRed, 0x11);
    ASSERT_EQ(table->bmiColors[0].rgbBlue, 0x33);

    // Mode 0 takes the automatic colour only when the setting asks for it.
    EXPECT_EQ(view->GetBackgroundColor(), kBlack);
    {
        StoredSetting automatic(L"AutomaticBackgroundColor", 1);
        EXPECT_EQ(view->GetBackgroundColor(), RGB(0x11, 0x22, 0x33));
    }
    view->SetBackgroundMode(1);
    EXPECT_EQ(view->GetBackgroundColor(), RGB(0x11, 0x22, 0x33));
}

}

namespace {

TEST_F(BitmapViewScene, TheMagicWandDragShowsTheGrownRegionOverTheBitmap)
{
    MakeView(200, 100, 40, 20);
    ComputedGraph();
    // A 4 x 3 block of 128 in a slice of 0: the region grown from inside it is the block.
    std::vector<std::uint8_t> slice(40 * 20, 0);
    for (int y = 5; y < 8; ++y)
        for (int x = 10; x < 14; ++x)
            slice[std::size_t(y * 40 + x)] = 128;
    auto region = std::make_unique<zolib::RegionGrowing_C>(slice.data(), 40, 20);
    ASSERT_TRUE(region->Grow(11, 6, true));
    view->SetWandRegion(std::move(region));
    const COLORREF wand = RGB(255, 0, 0);
    for (const int code : {27, 26, 0}) {
        SCOPED_TRACE("code " + std::to_string(code));
        view->actionCode = code;
        MemorySurface surface(200, 100, kWhite);
        {
            SurfaceDc dc(surface);
            EXPECT_EQ(view->DrawContent(dc.get(), 1), S_OK);
        }
        // The bitmap was drawn first, on the (black) background.
        EXPECT_EQ(surface.At(0, 0), kBlack);
        EXPECT_EQ(surface.Count(wand), code == 27 ? 12 : 0);
        if (code == 27) {
            EXPECT_EQ(surface.Count(wand, RECT{90, 45, 94, 48}), 12);
        }
    }
}

TEST_F(BitmapViewScene, BlitImageDrawsALentFrameAndReleasesItAlways)
{
    MakeView(200, 100, 40, 20);
    ImageData::Graph& graph = ComputedGraph();
    const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(false);
    ASSERT_NE(info, nullptr);
    const auto* header = reinterpret_cast<const BITMAPINFO*>(info);
    ImageData::FrameData frame = graph.GetOutputFrame();
    ASSERT_TRUE(frame.IsValid());
    const RGBQUAD grey = info->bmiColors[static_cast<const std::uint8_t*>(frame.pixels)[0]];
    const COLORREF shown = RGB(grey.rgbRed, grey.rgbGreen, grey.rgbBlue);
    ASSERT_NE(shown, RGB(1, 2, 3));
    MemorySurface surface(200, 100, RGB(1, 2, 3));
    {
        SurfaceDc dc(surface);
        view->BlitImage(dc.get(), &frame, header, POINT{5, 7});
    }
    EXPECT_FALSE(frame.IsValid());
    // The frame's 20 rows at (5, 7), each as long as the header says (its 40 pixels and the
    // padding up to the row length).
    const int rowLength = header->bmiHeader.biWidth;
    ASSERT_GE(rowLength, 40);
    EXPECT_EQ(surface.At(5, 7), shown);
    EXPECT_EQ(surface.At(44, 26), shown);
    EXPECT_EQ(surface.At(4, 7), RGB(1, 2, 3));
    EXPECT_EQ(surface.At(5, 6), RGB(1, 2, 3));
    EXPECT_EQ(surface.At(5, 27), RGB(1, 2, 3));
    EXPECT_EQ(surface.At(5 + rowLength, 7), RGB(1, 2, 3));
    EXPECT_EQ(surface.Count(RGB(1, 2, 3)), 200 * 100 - rowLength * 20);
    // An empty frame draws nothing.
    MemorySurface untouched(200, 100, RGB(1, 2, 3));
    {
        SurfaceDc dc(untouched);
        ImageData::FrameData empty;
        view->BlitImage(dc.get(), &empty, header, POINT{5, 7});
    }
    EXPECT_EQ(untouched.Count(RGB(1, 2, 3)), 200 * 100);
}

}
