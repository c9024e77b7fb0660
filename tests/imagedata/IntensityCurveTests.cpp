#include "imagedata/IntensityCurve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using ImageData::IntensityCurve;
using Point = IntensityCurve::Point;

// The worked example: inputs 0 to 100, values 0 to 1000, two samples after the first point.
IntensityCurve ExampleCurve()
{
    IntensityCurve curve;
    curve.Init(0, 100, 0, 1000, 2);
    curve.AddSample(300);
    curve.AddSample(1200);   // above highValue: skipped, does not advance the spacing
    curve.AddSample(1000);
    return curve;
}

TEST(IntensityCurve, SamplesAreSpacedEquallyAndInterpolatedDownward)
{
    IntensityCurve curve = ExampleCurve();
    EXPECT_EQ(curve.GetPoints(), (std::vector<Point>{{0, 0}, {50, 300}, {100, 1000}}));
    struct Case {
        std::uint32_t input;
        std::uint32_t value;
    };
    const Case cases[] = {
        {0, 0}, {25, 150}, {49, 294}, {50, 300}, {75, 650}, {99, 986}, {100, 1000},
        {101, 1000},   // above the last input: highValue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(curve.ValueAt(c.input), c.value);
    }
}

TEST(IntensityCurve, FillTableWritesLowCurveAndHighRanges)
{
    IntensityCurve curve;
    curve.Init(10, 100, 5, 1000, 2);
    curve.AddSample(300);
    curve.AddSample(1000);   // points (10, 5), (55, 300), (100, 1000)
    std::vector<std::int32_t> table(IntensityCurve::kTableEntries, -1);
    ASSERT_TRUE(IntensityCurve::FillTable(&curve, table.data()));
    EXPECT_EQ(table[0], 5);
    EXPECT_EQ(table[9], 5);
    EXPECT_EQ(table[10], 5);
    EXPECT_EQ(table[55], 300);
    EXPECT_EQ(table[100], 1000);
    EXPECT_EQ(table[101], 1000);
    EXPECT_EQ(table[65535], 1000);

    EXPECT_FALSE(IntensityCurve::FillTable(nullptr, table.data()));
    EXPECT_FALSE(IntensityCurve::FillTable(&curve, nullptr));
}

// A last input beyond the table (vendor data) fills the table up to its end without writing
// past it, and the curve's own table stays within 65,536 entries; the sanitizer build sees any
// write past the vector.
TEST(IntensityCurve, RangesBeyondTheTableAreClipped)
{
    IntensityCurve curve;
    curve.Init(65000, 4000000000u, 0, 70000, 1);
    curve.AddSample(70000);   // points (65000, 0), (4000000000, 70000)
    std::vector<std::int32_t> table(IntensityCurve::kTableEntries, -1);
    ASSERT_TRUE(IntensityCurve::FillTable(&curve, table.data()));
    EXPECT_EQ(table[64999], 0);
    EXPECT_EQ(table[65000], 0);
    EXPECT_EQ(table[65535], 0);   // 535 × 70000 / 3999935000 rounds down to 0
    EXPECT_LE(curve.GetTableSize(), IntensityCurve::kTableEntries);
    EXPECT_EQ(curve.ValueAt(2000032500u), 35000u);   // halfway, from the points

    IntensityCurve above;
    above.Init(70000, 80000, 7, 9, 1);
    above.AddSample(9);
    ASSERT_TRUE(IntensityCurve::FillTable(&above, table.data()));
    EXPECT_EQ(table[0], 7);
    EXPECT_EQ(table[65535], 7);
}

TEST(IntensityCurve, InvertedRangeAndZeroSampleCountAddNothing)
{
    IntensityCurve inverted;
    inverted.Init(100, 10, 0, 1000, 4);
    EXPECT_TRUE(inverted.GetPoints().empty());
    EXPECT_EQ(inverted.AddSample(500), 0u);
    EXPECT_TRUE(inverted.GetPoints().empty());
    for (std::uint32_t input : {0u, 10u, 50u, 100u, 65535u})
        EXPECT_EQ(inverted.ValueAt(input), 0u);
    EXPECT_EQ(inverted.GetTableSize(), 0u);

    IntensityCurve noSamples;
    noSamples.Init(0, 100, 0, 1000, 0);
    EXPECT_EQ(noSamples.AddSample(500), 1u);
    EXPECT_EQ(noSamples.GetPoints(), (std::vector<Point>{{0, 0}}));

    IntensityCurve empty;
    EXPECT_EQ(empty.AddSample(0), 0u);
    EXPECT_EQ(empty.ValueAt(0), 0u);
}

// Samples skipped at the end leave a gap between the last point and the last input: it keeps
// the last point's value.
TEST(IntensityCurve, GapAfterTheLastPointKeepsItsValue)
{
    IntensityCurve curve;
    curve.Init(0, 100, 0, 1000, 4);
    curve.AddSample(100);    // (25, 100)
    curve.AddSample(400);    // (50, 400)
    curve.AddSample(2000);   // skipped
    EXPECT_EQ(curve.ValueAt(50), 400u);
    EXPECT_EQ(curve.ValueAt(80), 400u);
    EXPECT_EQ(curve.ValueAt(100), 400u);
    EXPECT_EQ(curve.ValueAt(101), 1000u);
}

TEST(IntensityCurve, MirrorReversesValuesAgainstHighValue)
{
    IntensityCurve curve = ExampleCurve();
    EXPECT_EQ(curve.ValueAt(25), 150u);   // the table is built before mirroring
    curve.Mirror();
    EXPECT_EQ(curve.GetPoints(), (std::vector<Point>{{0, 0}, {50, 700}, {100, 1000}}));
    EXPECT_EQ(curve.ValueAt(25), 350u);
    EXPECT_EQ(curve.ValueAt(75), 850u);
}

TEST(IntensityCurve, CopyBuildsItsOwnTable)
{
    IntensityCurve curve = ExampleCurve();
    EXPECT_EQ(curve.ValueAt(75), 650u);
    IntensityCurve copy(curve);
    curve.Mirror();
    EXPECT_EQ(copy.GetTableSize(), 0u);
    EXPECT_EQ(copy.ValueAt(75), 650u);
    EXPECT_EQ(curve.ValueAt(75), 850u);
    IntensityCurve assigned;
    assigned = copy;
    EXPECT_EQ(assigned.ValueAt(25), 150u);
}

}
