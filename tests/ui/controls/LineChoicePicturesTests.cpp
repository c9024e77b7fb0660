// The pictures of the line choices, drawn into a white 80 x 20 surface (the item rectangle) and
// probed where the geometry puts ink and where it must leave none.
#include "platform/gdi/Png.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/ui/controls/PixelRuns.h"
#include "ui/controls/LineChoiceGraphics.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 20;
constexpr int kMiddle = kPictureHeight / 2;
constexpr COLORREF kPaper = RGB(255, 255, 255);

class LineChoicePictures : public ::testing::Test {
protected:
    // `draw` into a fresh surface; saved as `shot` beside the test program when given.
    template <class Draw>
    void DrawInto(gditest::MemorySurface& surface, Draw draw, const char* shot = nullptr)
    {
        {
            Gdiplus::Graphics graphics(surface.Dc());
            ASSERT_EQ(graphics.GetLastStatus(), Gdiplus::Ok);
            draw(graphics, CRect(0, 0, kPictureWidth, kPictureHeight));
        }
        if (shot != nullptr) {
            std::string error;
            EXPECT_TRUE(platform::WritePng(surface.Bitmap(), qvtest::BesideThisProgram(shot),
                                           platform::PngAlpha::Opaque, error))
                << error;
        }
    }

    emf_utils::CUseGDIPlus m_layer;
};

bool Inked(const gditest::MemorySurface& surface, int x, int y)
{
    return surface.At(x, y) != kPaper;
}

TEST_F(LineChoicePictures, EachDashStyleRepeatsItsPatternAlongTheLine)
{
    // A 2-pixel pen stretches the pattern by its width: dots 2 on 2 off, dashes 6 on 2 off,
    // dash-dot 6, 2, 2, 2.
    struct Case {
        int dashStyle;
        std::vector<int> period;
    };
    const Case cases[] = {{Gdiplus::DashStyleSolid, {}},
                          {Gdiplus::DashStyleDot, {2, 2}},
                          {Gdiplus::DashStyleDash, {6, 2}},
                          {Gdiplus::DashStyleDashDot, {6, 2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dashStyle);
        gditest::MemorySurface surface(kPictureWidth, kPictureHeight, kPaper);
        const std::string shot = "line-type-" + std::to_string(c.dashStyle) + ".png";
        DrawInto(
            surface,
            [&](Gdiplus::Graphics& graphics, const CRect& rect) { DrawLineTypePicture(graphics, rect, c.dashStyle); },
            shot.c_str());
        // Two rows of ink at the middle, nothing above or below them, nothing past the ends.
        const RECT box = surface.InkedBox(kPaper);
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.bottom - box.top, 2);
        EXPECT_TRUE(box.top == kMiddle - 1 || box.top == kMiddle) << box.top;
        EXPECT_LE(box.right, kPictureWidth - 2);
        const COLORREF ink = GetGlobalData().clrBtnText;
        EXPECT_EQ(surface.At(2, box.top), ink);

        const std::vector<int> runs =
            uitest::PixelRuns(2, box.right, [&](int x) { return Inked(surface, x, box.top); });
        if (c.period.empty()) {
            EXPECT_EQ(runs, std::vector<int>{kPictureWidth - 4});
            continue;
        }
        // Every whole period along the line, the last (cut by the end) left out.
        ASSERT_GT(runs.size(), c.period.size() * 2);
        for (std::size_t i = 0; i + 1 < runs.size(); ++i)
            EXPECT_EQ(runs[i], c.period[i % c.period.size()]) << "run " << i;
    }
}

TEST_F(LineChoicePictures, EachMeasurementStyleInksItsEndAndNothingElse)
{
    // R = 80, y = 10, l = 10, r = 70. Probes worked from the figures: the arrow's two strokes
    // from (69, 11) to (61, 15) and from (69, 9) to (61, 5); the bar at x = 70 from 6 to 14; the
    // square from (62, 6) to (70, 14) with the line stopping at 66; the diamond round (65, 9)
    // with its corners at (65, 4.8), (70, 9.7), (65, 14.7) and (60, 9.7), whose mitred tip reaches
    // into column 71.
    struct Case {
        int style;
        std::vector<POINT> inked;
        std::vector<POINT> blank;
    };
    const Case cases[] = {
        {0, {{10, 10}, {40, 10}, {69, 10}}, {{65, 13}, {65, 7}, {70, 6}, {9, 10}, {71, 10}}},
        {1, {{40, 10}, {65, 13}, {65, 7}}, {{70, 6}, {65, 15}, {71, 10}}},
        {2, {{40, 10}, {70, 6}, {70, 14}, {68, 10}}, {{65, 13}, {62, 6}, {71, 10}}},
        {3, {{40, 10}, {62, 6}, {70, 14}, {62, 10}, {66, 6}}, {{68, 10}, {65, 2}, {71, 10}}},
        {4, {{40, 10}, {65, 5}, {65, 14}, {62, 7}}, {{62, 6}, {70, 14}, {68, 10}, {72, 10}}},
        {5, {}, {{40, 10}, {10, 10}}},
        {-1, {}, {{40, 10}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        gditest::MemorySurface surface(kPictureWidth, kPictureHeight, kPaper);
        const std::string shot = "line-style-" + std::to_string(c.style) + ".png";
        DrawInto(
            surface,
            [&](Gdiplus::Graphics& graphics, const CRect& rect) {
                DrawMeasurementLineStylePicture(graphics, rect, c.style);
            },
            shot.c_str());
        for (const POINT& point : c.inked)
            EXPECT_TRUE(Inked(surface, point.x, point.y)) << "inked at " << point.x << "," << point.y;
        for (const POINT& point : c.blank)
            EXPECT_FALSE(Inked(surface, point.x, point.y)) << "blank at " << point.x << "," << point.y;
        if (c.inked.empty()) {
            EXPECT_EQ(surface.InkedBox(kPaper).right, 0);
        }
    }
}

TEST_F(LineChoicePictures, TheArrowIsSmoothedWhileTheLineTypesAreNot)
{
    const auto greys = [](const gditest::MemorySurface& surface) {
        int count = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x)
                count += surface.At(x, y) != kPaper && surface.At(x, y) != GetGlobalData().clrBtnText ? 1 : 0;
        return count;
    };
    gditest::MemorySurface arrow(kPictureWidth, kPictureHeight, kPaper);
    DrawInto(arrow, [](Gdiplus::Graphics& graphics, const CRect& rect) {
        DrawMeasurementLineStylePicture(graphics, rect, 1);
    });
    EXPECT_GT(greys(arrow), 0);

    gditest::MemorySurface line(kPictureWidth, kPictureHeight, kPaper);
    DrawInto(line, [](Gdiplus::Graphics& graphics, const CRect& rect) {
        DrawLineTypePicture(graphics, rect, Gdiplus::DashStyleDash);
    });
    EXPECT_EQ(greys(line), 0);
}

}
