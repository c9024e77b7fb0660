#include "mpr/projection/COffsetLine.h"
#include "mpr/projection/CSimpleMIP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// A line that rises `rise` rows over `length` steps takes its k-th row at the step where the
// exact line passes half a row: floor((2 rise i + length) / (2 length)).
std::vector<std::int32_t> ExactRoundedLine(std::int32_t length, std::int32_t rise)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t i = 0; i <= length; ++i)
        rows.push_back((2 * rise * i + length) / (2 * length));
    return rows;
}

TEST(COffsetLine, TableHasEndMarkersAroundTenLinesFiveDegreesApart)
{
    const std::vector<COffsetLine> table = CSimpleMIP::BuildOffsetLines(20, 9);
    ASSERT_EQ(table.size(), 12u);
    EXPECT_TRUE(table.front().IsEndMarker());
    EXPECT_TRUE(table.back().IsEndMarker());
    for (std::size_t k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(table[k].IsEndMarker());
        EXPECT_NEAR(table[k].angle * 180.0 / std::numbers::pi, 5.0 * static_cast<double>(k - 1), 1e-9);
        // 20 rounded up to a multiple of 9.
        EXPECT_EQ(table[k].length, 27);
    }
}

TEST(COffsetLine, OffsetsFollowTheRoundedLineOfEachAngle)
{
    // n = 27: rise = 27 tan(theta) + 0.5 truncated, by hand.
    struct Case {
        std::size_t entry;
        std::int32_t rise;
    };
    const Case cases[] = {{1, 0}, {6, 13}, {10, 27}}; // 0, 25 (27 x 0.4663 = 12.59) and 45 degrees
    const std::vector<COffsetLine> table = CSimpleMIP::BuildOffsetLines(20, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::vector<std::int32_t> expected = ExactRoundedLine(27, c.rise);
        const COffsetLine& line = table.at(c.entry);
        for (std::int32_t i = 0; i <= 27; ++i)
            EXPECT_EQ(line.offsets[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << "step " << i;
    }
}

TEST(COffsetLine, LengthsAlreadyAMultipleStayAndNoSizeGivesNoTable)
{
    EXPECT_EQ(CSimpleMIP::BuildOffsetLines(18, 9).at(1).length, 18);
    EXPECT_EQ(CSimpleMIP::BuildOffsetLines(1, 9).at(1).length, 9);
    EXPECT_TRUE(CSimpleMIP::BuildOffsetLines(0, 9).empty());
    EXPECT_TRUE(CSimpleMIP::BuildOffsetLines(20, 0).empty());
}

}
