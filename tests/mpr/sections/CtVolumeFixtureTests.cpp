/*
 * Imports the made CT volume and two further series through the fixture and holds them against
 * reference volumes read for the same series. The first test checks the reference itself for its
 * slice distance, its shift per slice and its interpolation, and the second counts the slices of
 * the other series.
 */
#include "tests/mpr/CtVolumeFixture.h"

#include "objectmodel/Image.h"

#include <gtest/gtest.h>

namespace mprtest {
namespace {

using VolumeFixture = CtVolumeFixture;

// The oracle itself: the made slices lie 1.25 mm apart, slice k is CT_small shifted by k columns,
// and a point halfway between two slices is the mean of their values.
TEST_F(VolumeFixture, TheMadeVolumeIsCtSmallShiftedPerSlice)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    const auto list = VolumeListOf(series);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), static_cast<std::size_t>(kCtSlices));

    const ReferenceVolume reference = ReadCtReference();
    ASSERT_EQ(reference.slices.size(), static_cast<std::size_t>(kCtSlices));
    for (std::size_t k = 1; k < reference.slices.size(); ++k)
        EXPECT_NEAR(reference.Depth(k) - reference.Depth(k - 1), kCtSliceGap, 1e-6);
    const ReferenceSlice& first = reference.slices[0];
    const ReferenceSlice& fifth = reference.slices[5];
    EXPECT_EQ(first.columns, kCtSize);
    EXPECT_NEAR(first.columnSpacing, kCtPixelSpacing, 1e-9);
    // The modulo wraps the shift round the row: the last column of slice 0 is found at column 4 of
    // slice 5.
    for (int column = 0; column < kCtSize; ++column)
        EXPECT_EQ(fifth.At((column + 5) % kCtSize, 40), first.At(column, 40)) << column;

    // Columns are counted along the row direction, so the 10 goes with columnSpacing and the 20
    // with rowSpacing.
    const zolib::Point3 pixel = first.position + first.rowDirection * (10 * first.columnSpacing) +
                                first.columnDirection * (20 * first.rowSpacing);
    const zolib::Point3 between = pixel + reference.Normal() * (kCtSliceGap / 2);
    const auto value = reference.Sample(between);
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(*value, (first.At(10, 20) + reference.slices[1].At(10, 20)) / 2);
    // One step against the normal lies before slice 0, where no second slice is left to
    // interpolate with.
    EXPECT_FALSE(reference.Sample(pixel - reference.Normal()));
}

TEST_F(VolumeFixture, ThePydicomSeriesImportWithTheirSlices)
{
    const auto ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    EXPECT_EQ(VolumeListOf(ct5n)->size(), 5u);
    EXPECT_EQ(ReadCT5NReference().slices.size(), 5u);
    const ReferenceVolume ct2 = ReadCT2Reference();
    ASSERT_EQ(ct2.slices.size(), 4u);
    EXPECT_TRUE(ImportCT2());
}

}
}
