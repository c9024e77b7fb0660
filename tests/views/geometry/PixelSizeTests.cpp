// The pixel size of the shown image: columns, rows and spacing, exchanged for a view that shows
// the image turned by a quarter.
#include "tests/views/geometry/ImageGeometryFixture.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::ImageGeometryTest;

TEST_F(ImageGeometryTest, AQuarterTurnExchangesTheSpacingAndTheSize)
{
    struct Case {
        std::int32_t orientation;
        bool exchanged;
    };
    // Codes 2, 3, 6 and 7 show the image turned by a quarter.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}, {7, true}};
    view->ShowObject(At(image), 0, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        view->SetOrientationCode(c.orientation);
        int size[2] = {0, 0};
        zolib::Point2 spacing;
        ASSERT_TRUE(view->GetPixelSize(size, &spacing));
        EXPECT_EQ(size[0], 128);
        EXPECT_EQ(size[1], 128);
        EXPECT_DOUBLE_EQ(spacing.x, c.exchanged ? 0.5 : 0.8);
        EXPECT_DOUBLE_EQ(spacing.y, c.exchanged ? 0.8 : 0.5);
        // The bitmap view's slot answers the same, and a null spacing is allowed.
        SIZE slotSize{0, 0};
        zolib::Point2 slotSpacing;
        ASSERT_TRUE(view->GetPixelSize(slotSize, slotSpacing));
        EXPECT_EQ(slotSpacing.x, spacing.x);
        EXPECT_TRUE(view->GetPixelSize(size, nullptr));
    }
}

}
