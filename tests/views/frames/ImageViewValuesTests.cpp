// The conversions between stored and displayed values of an image view, without an image and
// with images whose rescale the test knows.
#include "tests/views/frames/FramesViewScene.h"

#include <gtest/gtest.h>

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

}
