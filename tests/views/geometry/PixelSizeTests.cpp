// The pixel size of the shown image: columns, rows and spacing, exchanged for a view that shows
// the image turned by a quarter. The image is CT_small's pixels laid out as 256 columns by 64
// rows, so that an exchange of the size shows.
#include "tests/views/geometry/ImageGeometryFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using geometrytest::ImageGeometryTest;
using geometrytest::ImagePtr;

TEST_F(ImageGeometryTest, AQuarterTurnExchangesTheSpacingAndTheSize)
{
    struct Case {
        std::int32_t orientation;
        bool exchanged;
    };
    // Codes 2, 3, 6 and 7 show the image turned by a quarter.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}, {7, true}};
    const std::vector<ImagePtr> wide = ImportSeries("1.2.826.0.1.3680043.8.498.72.2", 1, [](DcmDataset& data) {
        data.putAndInsertUint16(DCM_Columns, 256);
        data.putAndInsertUint16(DCM_Rows, 64);
        data.putAndInsertString(DCM_PixelSpacing, "0.5\\0.8");
    });
    ASSERT_EQ(wide.size(), 1u);
    ASSERT_EQ(wide[0]->GetColumns(), 256);
    ASSERT_EQ(wide[0]->GetRows(), 64);
    view->ShowObject(At(wide[0]), 0, false, false);
    ASSERT_EQ(view->GetCurrentImage(), wide[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        view->SetOrientationCode(c.orientation);
        int size[2] = {0, 0};
        zolib::Point2 spacing;
        ASSERT_TRUE(view->GetPixelSize(size, &spacing));
        EXPECT_EQ(size[0], c.exchanged ? 64 : 256);
        EXPECT_EQ(size[1], c.exchanged ? 256 : 64);
        EXPECT_DOUBLE_EQ(spacing.x, c.exchanged ? 0.5 : 0.8);
        EXPECT_DOUBLE_EQ(spacing.y, c.exchanged ? 0.8 : 0.5);
        // The bitmap view's slot answers the same, and a null spacing is allowed.
        SIZE slotSize{0, 0};
        zolib::Point2 slotSpacing;
        ASSERT_TRUE(view->GetPixelSize(slotSize, slotSpacing));
        EXPECT_EQ(slotSpacing.x, spacing.x);
        EXPECT_EQ(slotSize.cx, size[0]);
        EXPECT_EQ(slotSize.cy, size[1]);
        EXPECT_TRUE(view->GetPixelSize(size, nullptr));
    }
}

}
