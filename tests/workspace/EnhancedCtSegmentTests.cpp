// An enhanced CT object made with the DCMTK API (two temporal positions of four slices 2.5 mm
// apart, with dimension index values) imported through the study model: its plain MATRIX table
// and its consecutive slabs across both stacks.
#include "settings/CachedGetters.h"
#include "tests/workspace/SegmentImportFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kStacks = 2;
constexpr int kSlices = 4;

class EnhancedCtSegment : public workspacetest::SegmentImportFixture {
protected:
    workspacetest::SeriesPtr Import()
    {
        return ImportEnhancedCt(kStacks, kSlices, "1.2.826.0.1.3680043.10.543.121.77.", "SEGMENTS",
                                "enhanced-ct-stacks.dcm");
    }

    // The set's entry whose image has that index.
    static std::int32_t EntryOf(const CImageSet& set, const std::vector<std::int32_t>& index)
    {
        for (std::uint32_t i = 0; i < set.GetCount(); ++i)
            if (set.GetImage(i)->GetDimensionIndexValues() == index)
                return static_cast<std::int32_t>(i);
        return -1;
    }
};

TEST_F(EnhancedCtSegment, StacksBecomeColumnsAndConsecutiveSlabsDropTheRowsTheyTook)
{
    const workspacetest::SeriesPtr series = Import();
    ASSERT_TRUE(series);
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), std::size_t(kStacks * kSlices));
    ASSERT_EQ(series->GetPositionDimension(), 1);

    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(images), series, {1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    const CImageSet& set = segment.GetImageSetConst();
    const std::int32_t last = EntryOf(set, {2, 4});
    ASSERT_GE(last, 0);
    EXPECT_EQ(segment.RebuildPositionTable(last, false), PackedPosition(1, 3));
    EXPECT_EQ(segment.GetTableColumns(), kStacks);
    EXPECT_EQ(segment.GetTableRows(), kSlices);
    for (int t = 1; t <= kStacks; ++t)
        for (int s = 1; s <= kSlices; ++s)
            EXPECT_EQ(segment.GetImageIndexAt({t - 1, s - 1}), EntryOf(set, {t, s})) << t << ", " << s;

    // Slabs of 5 mm: [0, 5) holds slices 1 and 2, [5, 10) slices 3 and 4, in both stacks.
    Settings::SetSlabsSlabOnEachSlice(false);
    segment.SetSlabState(1, 5.0);
    EXPECT_EQ(segment.RebuildPositionTable(last, false), PackedPosition(1, 1));
    EXPECT_EQ(segment.GetTableColumns(), kStacks);
    EXPECT_EQ(segment.GetTableRows(), 2);
    EXPECT_EQ(segment.GetPositionTable().At(1, 1).slabImages.size(), 2u);
    ASSERT_TRUE(segment.GetPositionTable().At(0, 0).contains);
    EXPECT_TRUE(segment.GetPositionTable().At(0, 0).contains(4.9));
    EXPECT_FALSE(segment.GetPositionTable().At(0, 0).contains(5.0));
}

}
