// The ruler on real image views of phantoms written at test time (1 mm pixels unless a case says
// otherwise): the edges whose templates name the ruler carry a scale, its ticks lie every
// centimetre on the image with a long tick every fifth, it is left out when a centimetre is less
// than 2 pixels and when the rulers are switched off; and the magnifier's millimetre scale drawn
// through the view's DrawScaleMark.
#include "tests/views/drawers/ruler/RulerScene.h"

#include <gtest/gtest.h>

#include <string>

namespace rulertest {
namespace {

TEST_F(RulerScene, TheEdgesTheTemplatesNameCarryCentimetreScales)
{
    ASSERT_TRUE(ShowPhantom("1\\1"));
    PixelTarget t(kSide, kSide);
    Paint(t);
    drawertest::SaveWhenAsked(t, "ruler-view.png");

    // The right scale: x = 0.95 W = 380 from y = 0.2 H = 80 to 0.8 H = 320, 24 cm at 10 pixels
    // each, ticks pointing left, long (16) at 0, 5, 10, 15 and 20 cm, short (8) otherwise.
    EXPECT_EQ(t.At(380, 200), PixelOf(kGreen));
    EXPECT_EQ(t.At(381, 200), 0U) << "the shadow at (1, 1)";
    EXPECT_NE(t.At(380, 76), PixelOf(kGreen));
    EXPECT_NE(t.At(380, 324), PixelOf(kGreen));
    // Every tick reaches 5 pixels in: 25 of them, one every 10 pixels.
    EXPECT_EQ(RulerInColumn(t, 375, 70, 330), 25);
    for (int cm = 0; cm <= 24; ++cm)
        EXPECT_EQ(t.At(375, 80 + 10 * cm), PixelOf(kGreen)) << cm;
    // Only the long ones reach 14 pixels in.
    EXPECT_EQ(RulerInColumn(t, 366, 70, 330), 5);
    for (int cm : {0, 5, 10, 15, 20})
        EXPECT_EQ(t.At(366, 80 + 10 * cm), PixelOf(kGreen)) << cm;
    EXPECT_EQ(RulerInColumn(t, 362, 70, 330), 0) << "long ticks are 16 pixels";

    // The bottom scale: y = 380 from x = 80 to 320, ticks pointing up.
    EXPECT_EQ(RulerInRow(t, 375, 70, 330), 25);
    EXPECT_EQ(RulerInRow(t, 366, 70, 330), 5);
    EXPECT_EQ(t.At(80, 366), PixelOf(kGreen));

    EXPECT_EQ(GreenNearLeftAndTop(t), 0);
}

TEST_F(RulerScene, ScalesNeedTwoPixelsPerCentimetre)
{
    struct Case {
        const char* spacing;
        double zoom;
        // Ticks of the right scale, counted 2 pixels in.
        int ticks;
    };
    const Case cases[] = {
        // 240 pixels of 0.2 mm: 48 mm, 4 whole cm at 50 pixels.
        {"0.2\\0.2", 1, 5},
        // 4 mm pixels: 2.5 pixels per cm, 96 cm.
        {"4\\4", 1, 97},
        // 5 mm pixels: exactly 2 pixels per cm, 120 cm.
        {"5\\5", 1, 121},
        // 6 mm pixels: 1.67 pixels per cm.
        {"6\\6", 1, 0},
        {"30\\30", 1, 0},
        // 1 mm pixels zoomed out to 1.5 pixels per cm.
        {"1\\1", 0.15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spacing << " at zoom " << c.zoom);
        ASSERT_TRUE(ShowPhantom(c.spacing));
        view->SetZoom(c.zoom);
        ASSERT_NEAR(view->GetZoom(), c.zoom, 1e-9);
        PixelTarget t(kSide, kSide);
        Paint(t);
        EXPECT_EQ(RulerInColumn(t, 378, 70, 330), c.ticks);
        if (c.ticks == 0) {
            EXPECT_EQ(t.CountOf(PixelOf(kGreen)), 0);
        }
    }
}

TEST_F(RulerScene, SwitchedOffTheRulersDrawNothing)
{
    ASSERT_TRUE(ShowPhantom("1\\1"));
    view->ShowRulers(false);
    PixelTarget t(kSide, kSide);
    Paint(t);
    EXPECT_EQ(t.CountOf(PixelOf(kGreen)), 0);
    view->ShowRulers(true);
    PixelTarget shown(kSide, kSide);
    Paint(shown);
    EXPECT_GT(shown.CountOf(PixelOf(kGreen)), 0);
}

TEST_F(RulerScene, TheMagnifiersScaleMarkDrawsMillimetreTicks)
{
    ASSERT_TRUE(ShowPhantom("1\\1"));
    PixelTarget t(kSide, kSide);
    ImageData::Graph* graph = view->GetGraph(false);
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(view->DrawScaleMark(t.dc.GetSafeHdc(), RECT{0, 0, kSide, kSide}, graph));
    drawertest::SaveWhenAsked(t, "ruler-magnifier.png");
    // The left edge from the bottom up, a tick every millimetre: 16 pixels every tenth, 8 every
    // fifth, 4 otherwise; above the bottom edge's ticks only the left edge's reach these columns.
    // The bottom row's centre lies at y = 399.5: the k-th millimetre at 399.5 - k, cut to 399 - k;
    // the first point beyond the top, -0.5, is cut to row 0 and carries the 40th long tick.
    EXPECT_EQ(RulerInColumn(t, 12, 0, 380), 39);
    for (int y : {389, 9, 0})
        EXPECT_EQ(t.At(12, y), PixelOf(kGreen)) << y;
    EXPECT_EQ(RulerInColumn(t, 6, 0, 380), 77);
    EXPECT_GT(RulerInColumn(t, 2, 0, 380), 370);
    // The bottom edge from the left, ticks pointing up.
    EXPECT_EQ(RulerInRow(t, 387, 20, kSide - 1), 38);

    // In a 100-pixel mark the long tick is 4 pixels: a quarter would be 1, and is made 2, so
    // every tick of the left edge reaches column 1.
    PixelTarget small(kSide, kSide);
    ASSERT_TRUE(view->DrawScaleMark(small.dc.GetSafeHdc(), RECT{0, 300, 100, 400}, graph));
    EXPECT_GE(RulerInColumn(small, 1, 300, 390), 90);
    // Only the long ticks, every tenth millimetre (rows 389, 379, ..., 309), reach column 2.
    EXPECT_EQ(RulerInColumn(small, 2, 300, 390), 9);

    // Nothing without a graph, and nothing along a rectangle of no height (no direction up).
    PixelTarget none(kSide, kSide);
    EXPECT_FALSE(view->DrawScaleMark(none.dc.GetSafeHdc(), RECT{0, 0, kSide, kSide}, nullptr));
    EXPECT_FALSE(view->DrawScaleMark(none.dc.GetSafeHdc(), RECT{0, 100, kSide, 101}, graph));
    EXPECT_EQ(none.CountOf(PixelOf(kGreen)), 0);
}

}
}
