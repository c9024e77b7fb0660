// The drag rules of window/level, against values worked by hand.
#include "views/base/WindowLevelDrag.h"

#include "tests/views/routing/RoutingScene.h"

#include <gtest/gtest.h>

namespace {

// Each row starts from its own width and centre, so the rows do not depend on one another. The
// last rows push one value past a limit while the other stays put, which shows that each is
// clamped separately.
TEST(WindowLevelDrag, WidthAndCentreFollowTheMovement)
{
    const struct Case {
        const char* name;
        double width, centre;
        // A range of 0 leaves the movement unscaled. Otherwise dx is multiplied by range / screen
        // width and dy by range / screen height, but never by less than 1: 4096 / 1024 turns a dx
        // of 10 into 40, while 100 / 1024 still counts as 1.
        double dx, dy, range;
        // In this mode the window is handled as its two ends: 400 around 1000 is 800..1200, dx 10
        // lifts the lower end to 810, dy 20 with sign -1 brings the upper end down to 1180, and
        // that gives width 370 and centre 995.
        bool boundsMode;
        int sign;
        SIZE screen;
        double expectedWidth, expectedCentre;
    } cases[] = {
        {"dx widens, dy raises the centre for a negative sign", 400, 40, 10, 20, 0, false, -1, {1024, 768}, 410, 60},
        {"a sign of 0 or more turns dy round", 400, 40, 10, 20, 0, false, 1, {1024, 768}, 410, 20},
        {"the value range scales the movement to the screen",
         400,
         40,
         10,
         20,
         4096,
         false,
         -1,
         {1024, 768},
         440,
         40 + 20 * 4096.0 / 768},
        {"a small range never slows the mouse down", 400, 40, 10, 20, 100, false, -1, {1024, 768}, 410, 60},
        {"bounds: dx moves the lower bound, dy the upper one", 400, 1000, 10, 20, 0, true, -1, {1024, 768}, 370, 995},
        {"the width stays at least 1", 5, 100, -50, 0, 0, false, -1, {1024, 768}, 1, 100},
        {"the width stays within the values", 4000, 2000, 500, 0, 0, false, -1, {1024, 768}, 4096, 2000},
        {"the centre stays within the values", 400, 4090, 0, 100, 0, false, -1, {1024, 768}, 400, 4095},
        {"a screen of no size does not scale", 400, 40, 10, 20, 4096, false, -1, {0, 0}, 410, 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        double width = test.width;
        double centre = test.centre;
        // Width and centre are changed in place, hence the copies of the row's values. The limits
        // 0 and 4095 allow a width of 1 to 4096, the count of values, and a centre up to 4095.
        views::ApplyWindowLevelDrag(width, centre, 0, 4095, test.dx, test.dy, test.range, test.boundsMode, test.sign,
                                    test.screen);
        EXPECT_DOUBLE_EQ(width, test.expectedWidth);
        EXPECT_DOUBLE_EQ(centre, test.expectedCentre);
    }
}

// Both fractions fall as the movement grows: 100 of 1000 pixels takes 0.1 off the width, and -50
// of 500 adds 0.1 to the centre.
TEST(WindowLevelDrag, LookUpTableFractionsMoveByAScreenPerUnit)
{
    const struct Case {
        const char* name;
        double width, centre, dx, dy;
        bool fine;
        double expectedWidth, expectedCentre;
    } cases[] = {
        {"a tenth of the screen", 0.5, 0.5, 100, -50, false, 0.4, 0.6},
        {"Shift moves ten times slower", 0.5, 0.5, 100, -50, true, 0.49, 0.51},
        {"the width stays at most 1", 0.95, 0.5, -100, 0, false, 1.0, 0.5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        double width = test.width;
        double centre = test.centre;
        views::ApplyLutDrag(width, centre, test.dx, test.dy, test.fine, SIZE{1000, 500});
        // Tenths have no exact binary form, so the results are compared with a tolerance.
        EXPECT_NEAR(width, test.expectedWidth, 1e-12);
        EXPECT_NEAR(centre, test.expectedCentre, 1e-12);
    }
}

TEST(WindowLevelDrag, TheViewsDragGivesAUserPresetOfTheDraggedWindow)
{
    routingtest::RoutingScene scene; // an 800 x 600 screen
    ASSERT_TRUE(scene.Ready());
    ImageData::WindowLevelPreset current;
    current.width = 400;
    current.centre = 1000;
    current.name = "Bone";
    current.kind = ImageData::WindowLevelPreset::kKindImage;
    // The name, kind and range are set so that the checks can tell a preset rebuilt by the drag
    // from one handed back as it was.
    current.SetRange(10, 90);

    const struct Case {
        const char* name;
        std::uint32_t shape;
        POINT to; // from (50, 50)
        bool changed;
        double width, centre;
    } cases[] = {
        // The view's values 0..4095 make the movement 4096 / 800 and 4096 / 600 times larger;
        // the stored values are whole numbers.
        {"a window", ImageData::WindowLevelPreset::kShapeLinear, {60, 70}, true, 451, 1137},
        {"no movement", ImageData::WindowLevelPreset::kShapeLinear, {50, 50}, false, 400, 1000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        current.shape = test.shape;
        // The press supplies the starting point and preset, as the drag is given only the end
        // point. Pressing again for each row keeps the previous row's result out of the next.
        scene.view.PressWindowLevelAt(POINT{50, 50}, current);
        ImageData::WindowLevelPreset result;
        EXPECT_EQ(scene.view.OnWindowLevelDrag(result, test.to), test.changed);
        // 10 * 4096 / 800 is 51.2, so 451.2 is stored as 451; 20 * 4096 / 600 is about 136.53, so
        // 1136.53 becomes 1137, rounded rather than cut off.
        EXPECT_DOUBLE_EQ(result.width, test.width);
        EXPECT_DOUBLE_EQ(result.centre, test.centre);
        if (test.changed) {
            EXPECT_TRUE(result.name.empty());
            EXPECT_EQ(result.kind, ImageData::WindowLevelPreset::kKindUser);
            EXPECT_FALSE(result.range.present);
        } else {
            // Even when the drag reports no change it fills the result, with the whole pressed
            // preset.
            EXPECT_EQ(result, current);
        }
    }
}

TEST(WindowLevelDrag, ALookUpTablePresetMovesItsFractions)
{
    routingtest::RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    ImageData::WindowLevelPreset current;
    // This shape makes the view's drag work on fractions of the screen, without the value range's
    // scaling or the rounding to whole numbers.
    current.shape = ImageData::WindowLevelPreset::kShapeData;
    current.width = 0.5;
    current.centre = 0.5;
    scene.view.PressWindowLevelAt(POINT{50, 50}, current);
    ImageData::WindowLevelPreset result;
    EXPECT_TRUE(scene.view.OnWindowLevelDrag(result, POINT{60, 70}));
    EXPECT_NEAR(result.width, 0.5 - 10.0 / 800, 1e-12);
    EXPECT_NEAR(result.centre, 0.5 - 20.0 / 600, 1e-12);
}

}
