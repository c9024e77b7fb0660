// The conversions between stored and displayed values of an image view, without an image and
// with images whose rescale the test knows.
#include "tests/views/frames/FramesViewScene.h"

#include "platform/display/SystemInformation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using framestest::FramesTestView;

TEST(ImageViewValues, WithoutAnImageTheFromFormsRoundHalvesAwayFromZero)
{
    FramesTestView view;
    struct Case {
        double x;
        double rounded;
    };
    const Case cases[] = {{2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {1.4, 1}, {-1.6, -2}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x));
        EXPECT_EQ(view.FromDisplayCentre(c.x), c.rounded);
        EXPECT_EQ(view.FromDisplayWidth(c.x), c.rounded);
        EXPECT_EQ(view.ToDisplayCentre(c.x), c.x);
        EXPECT_EQ(view.ToDisplayWidth(c.x), c.x);
        EXPECT_EQ(view.RescaleValue(c.x, true, true), c.x);
        EXPECT_EQ(view.RescaleValue(c.x), c.x);
    }
}

TEST(ImageViewValues, DraggingTheWindowOfCtSmallReachesValuesBelowItsIntercept)
{
    framestest::ShownScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.Show(std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm", "CT"));
    FramesTestView& view = scene.view;
    // A window is kept in displayed (modality) values: a soft-tissue window of 400 at 40 HU.
    ImageData::WindowLevelPreset soft;
    soft.width = 400;
    soft.centre = 40;
    soft.shape = ImageData::WindowLevelPreset::kShapeLinear;
    soft.kind = ImageData::WindowLevelPreset::kKindUser;
    // The stored values 0..65535 are -33792..31743 HU: every pixel of movement is
    // 65536 / (screen extent) HU.
    const double lowest = view.ToDisplayCentre(view.GetMinPixelValue());
    const double highest = view.ToDisplayCentre(view.GetMaxPixelValue());
    ASSERT_DOUBLE_EQ(lowest, -33792);
    ASSERT_DOUBLE_EQ(highest, 31743);
    const double range = highest - lowest + 1;
    const double perX = std::max(range / ::GetSystemMetrics(SM_CXSCREEN), 1.0);
    const double perY = std::max(range / ::GetSystemMetrics(SM_CYSCREEN), 1.0);
    const double up = view.GetWindowLevelSign() >= 0 ? 1.0 : -1.0;
    struct Case {
        const char* name;
        POINT to; // from (50, 50)
        double width, centre;
    };
    const Case cases[] = {
        // A lung level lies far below 0 HU, and below the intercept's stored value.
        {"down to a lung level", {50, 56}, 400, 40 - up * 6 * perY},
        {"up to a bone level", {50, 46}, 400, 40 + up * 4 * perY},
        {"wider", {53, 50}, 400 + 3 * perX, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.PressWindowLevelAt(POINT{50, 50}, soft);
        ImageData::WindowLevelPreset result;
        ASSERT_TRUE(view.OnWindowLevelDrag(result, c.to));
        EXPECT_NEAR(result.width, c.width, 1e-6);
        EXPECT_NEAR(result.centre, c.centre, 1e-6);
    }
}
}
