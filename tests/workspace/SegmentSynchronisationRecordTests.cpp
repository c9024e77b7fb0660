// The synchronisation records a segment keeps and what its destruction releases, the key-object
// image set test, the selection of the stack a matrix view shows and the walk over cell images.
#include "settings/BehaviourSettings.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/IObjectSelectionImageSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::TestSegment;
using workspacetest::Uid;

TEST(SegmentSynchronisationRecord, LinksAnswerForTheirSecondariesAndGoWithEitherSide)
{
    // These two live on the heap so that the test can end each at a chosen point, while second
    // stays alive past its primary.
    auto primary = std::make_unique<TestSegment>();
    auto first = std::make_unique<TestSegment>();
    TestSegment second;
    TestSegment stranger;
    first->Follow(*primary, true);
    second.Follow(*primary, false);
    CSegmentSyncGroup& group = *primary->GetSyncGroup();

    EXPECT_EQ(first->GetPrimarySegment(), primary.get());
    EXPECT_TRUE(primary->IsSynchronised());
    EXPECT_TRUE(first->IsSynchronised());
    EXPECT_FALSE(second.IsSynchronised());
    EXPECT_EQ(group.GetLinkType(first.get()), SyncLink::kAutomatic);
    // A segment without a link is answered with defaults rather than an error: manual, not synced,
    // a default plane and End().
    EXPECT_EQ(group.GetLinkType(&stranger), SyncLink::kManual);
    EXPECT_FALSE(group.IsLinkSynced(&stranger));
    EXPECT_EQ(group.GetLinkPlane(&stranger), zolib::Plane());
    EXPECT_EQ(group.FindLink(&stranger), group.End());
    group.SetSyncViewKey({0, 2});
    // With the sync-all-views setting on, the key just set reads back as none, so the expected
    // value follows the setting found at run time.
    EXPECT_EQ(group.GetSyncViewKey(), Settings::GetSyncAllViews() ? PackedPosition::None() : PackedPosition(0, 2));

    // A secondary that goes leaves the group; a primary that goes releases the rest.
    first.reset();
    EXPECT_EQ(group.GetLinks().size(), 1u);
    primary.reset();
    EXPECT_EQ(second.GetPrimarySegment(), nullptr);
}

class KeyObjectSet : public CImageSet, public IObjectSelectionImageSet {
public:
    // The test looks at whether the interface is found, so a non-null pointer to the set itself is
    // enough.
    const void* GetObjectSelection() const override { return this; }
};

TEST(SegmentSynchronisationRecord, TheKeyObjectSetIsRecognisedByItsInterface)
{
    TestSegment segment;
    EXPECT_EQ(segment.GetObjectSelectionImageSet(), nullptr);
    segment.Show(std::make_unique<KeyObjectSet>(), nullptr);
    EXPECT_NE(segment.GetObjectSelectionImageSet(), nullptr);
}

TEST(SegmentSynchronisationRecord, AMatrixSelectionNamesTheStackOfTheSelectedView)
{
    workspacetest::SeriesKeeper keeper;
    std::vector<seriesstandin::ImageSpec> specs;
    // Four images get the indices {1,1}, {1,2}, {2,1} and {2,2} at positions 0, 1, 0, 1: two
    // stacks of two images.
    for (std::int32_t i = 0; i < 4; ++i)
        specs.push_back(Axial(Uid("select", i + 1), i + 1, (i % 2) * 1.0, {i / 2 + 1, i % 2 + 1}));
    const SeriesPtr series = keeper.SeriesOf(specs);
    TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, {1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.RebuildPositionTable(-1, false);
    StandInView left;
    StandInView right;
    right.selected = true;
    segment.Place(left, {0, 0});
    segment.Place(right, {1, 0});
    segment.SetGrid({2, 1});
    // The selected view stands in column 1, so the answer is {2, -1}, the second stack with its
    // images left open, and not the {1, -1} given to Show.
    EXPECT_EQ(segment.GetImageSelection(0).key, (std::vector<std::int32_t>{2, -1}));
    // Just one view is selected, so the next index gives an empty key and no series.
    EXPECT_TRUE(segment.GetImageSelection(1).key.empty());
    EXPECT_FALSE(segment.GetImageSelection(1).series);

    // The walk visits every column in MATRIX mode.
    std::vector<ImagePtr> visited;
    segment.ForEachCellImage([&](const ImagePtr& image) { visited.push_back(image); });
    EXPECT_EQ(visited.size(), 4u);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.SetScroll({1, 0});
    visited.clear();
    segment.ForEachCellImage([&](const ImagePtr& image) { visited.push_back(image); });
    // Column 0 is scrolled out, so its two images are skipped and the two of column 1 remain.
    EXPECT_EQ(visited.size(), 2u) << "from the scroll column on";
}

}
