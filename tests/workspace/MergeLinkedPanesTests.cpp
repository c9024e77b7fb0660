// The panes a layout links into one segment, over real segments showing CT5N and CT2 imported
// through the study model: the segment with a series is kept and the others dropped, the panes
// joined in the group's order, and what does not form two listed segments is passed over.
#include "tests/workspace/PaneSegmentScene.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mergelinkedpanestest {

using Groups = std::vector<std::vector<ISegmentPane*>>;
using Segments = CSegmentManager::SegmentList;

class MergeLinkedPanes : public workspacetest::PaneSegmentScene {};

TEST_F(MergeLinkedPanes, TheSegmentWithASeriesIsKeptAndTheOthersAreDropped)
{
    CSegment* empty = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* showing = MakeSegment(CSegmentManager::kImageSegment, 2, ct5n);
    CSegment* showingToo = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* outside = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    ISegmentPane* emptyPane = PaneOf(empty);
    const std::vector<ISegmentPane*> showingPanes = showing->GetPanes();
    ISegmentPane* showingTooPane = PaneOf(showingToo);

    // The first segment met has no series: the next with one takes its place; a later one with a
    // series is dropped, and a segment met again adds nothing.
    manager.MergeLinkedPanes({{emptyPane, showingPanes[1], showingTooPane, showingPanes[0]}});

    EXPECT_EQ(manager.GetSegments(), (Segments{showing, outside}));
    EXPECT_EQ(showing->GetSeries(), ct5n);
    // Each segment's panes in the order the group met the segments.
    ExpectBound(showing, {emptyPane, showingPanes[0], showingPanes[1], showingTooPane});
    ExpectBound(outside, {PaneOf(outside)});
}

TEST_F(MergeLinkedPanes, WithoutAnySeriesTheFirstSegmentMetIsKept)
{
    CSegment* first = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* second = MakeSegment(CSegmentManager::kImageSegment, 2, nullptr);
    const std::vector<ISegmentPane*> secondPanes = second->GetPanes();
    ISegmentPane* firstPane = PaneOf(first);

    manager.MergeLinkedPanes({{secondPanes[1], firstPane}});

    EXPECT_EQ(manager.GetSegments(), Segments{second});
    ExpectBound(second, {secondPanes[0], secondPanes[1], firstPane});
}

TEST_F(MergeLinkedPanes, EachGroupBecomesOneSegment)
{
    CSegment* a = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* b = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* c = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* d = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    ISegmentPane* aPane = PaneOf(a);
    ISegmentPane* bPane = PaneOf(b);
    ISegmentPane* cPane = PaneOf(c);
    ISegmentPane* dPane = PaneOf(d);

    manager.MergeLinkedPanes({{bPane, aPane}, {cPane, dPane}});

    EXPECT_EQ(manager.GetSegments(), (Segments{a, d}));
    ExpectBound(a, {bPane, aPane});
    ExpectBound(d, {cPane, dPane});
}

// What does not give two listed segments changes nothing; such panes beside two segments are left
// out of the joined list.
TEST_F(MergeLinkedPanes, PanesWithoutTwoListedSegmentsArePassedOver)
{
    CSegment* first = MakeSegment(CSegmentManager::kImageSegment, 2, ct5n);
    CSegment* second = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    const std::vector<ISegmentPane*> firstPanes = first->GetPanes();
    ISegmentPane* secondPane = PaneOf(second);
    workspacetest::StandInPane loose;
    // A pane that names the first segment, which does not list it.
    workspacetest::StandInPane stale;
    stale.segment = first;
    workspacetest::StandInPane unlistedPane;
    const std::unique_ptr<CSegment> unlisted(CSegmentManager::CreateSegment(CSegmentManager::kImageSegment));
    manager.AssignPanes(unlisted.get(), {&unlistedPane});

    struct Case {
        std::string title;
        Groups groups;
    };
    const std::vector<Case> unchanged = {
        {"no group", {}},
        {"a group of one pane", {{secondPane}}},
        {"an empty group", {{}}},
        {"two panes of one segment", {{firstPanes[1], firstPanes[0]}}},
        {"one listed segment among panes of none", {{nullptr, secondPane, &loose, &stale, &unlistedPane}}},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.title);
        manager.MergeLinkedPanes(c.groups);
        EXPECT_EQ(manager.GetSegments(), (Segments{first, second}));
        ExpectBound(first, firstPanes);
        ExpectBound(second, {secondPane});
        ExpectBound(unlisted.get(), {&unlistedPane});
        EXPECT_EQ(loose.GetSegment(), nullptr);
    }

    manager.MergeLinkedPanes({{&loose, secondPane, &stale, nullptr, &unlistedPane, firstPanes[0]}});

    EXPECT_EQ(manager.GetSegments(), Segments{first});
    ExpectBound(first, {secondPane, firstPanes[0], firstPanes[1]});
    ExpectBound(unlisted.get(), {&unlistedPane});
    EXPECT_EQ(loose.GetSegment(), nullptr);
}

// The kept segment leaves its synchronisation, and the MPR segments of a dropped one are the kept
// one's afterwards, so that none points at a deleted segment.
TEST_F(MergeLinkedPanes, TheKeptSegmentLeavesItsSynchronisationAndTakesTheDroppedOnesMprSegments)
{
    CSegment* leader = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* kept = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* dropped = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    Follow(*kept, *leader);
    ASSERT_TRUE(kept->IsSynchronised());
    std::unique_ptr<CSegment> made = CSegmentManager::CreateSegment(CSegmentManager::kMprSegment);
    auto* mpr = dynamic_cast<CSegment_MPR*>(made.get());
    ASSERT_NE(mpr, nullptr);
    manager.AddSegment(std::move(made));
    dropped->AddMprSegment(mpr);
    mpr->SetSourceSegment(dropped);
    ISegmentPane* keptPane = PaneOf(kept);
    ISegmentPane* droppedPane = PaneOf(dropped);

    manager.MergeLinkedPanes({{droppedPane, keptPane}});

    EXPECT_EQ(manager.GetSegments(), (Segments{leader, kept, mpr}));
    ExpectBound(kept, {droppedPane, keptPane});
    EXPECT_FALSE(TakesPartInSynchronisation(kept));
    // It was the leader's only follower: the group went with it.
    EXPECT_FALSE(TakesPartInSynchronisation(leader));
    EXPECT_EQ(mpr->GetSourceSegment(), kept);
    EXPECT_TRUE(kept->HasMprSegment(mpr));
}

// A dropped segment that leads a group releases it first: its follower keeps no primary that is
// deleted, and a dropped follower leaves its leader's group.
TEST_F(MergeLinkedPanes, ADroppedSegmentLeavesItsSynchronisationBeforeItIsDeleted)
{
    CSegment* kept = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* droppedLeader = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* follower = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* leader = MakeSegment(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* droppedFollower = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    Follow(*follower, *droppedLeader);
    Follow(*droppedFollower, *leader);
    ASSERT_EQ(follower->GetPrimarySegment(), droppedLeader);
    ASSERT_EQ(droppedFollower->GetPrimarySegment(), leader);

    manager.MergeLinkedPanes({{PaneOf(kept), PaneOf(droppedLeader), PaneOf(droppedFollower)}});

    EXPECT_EQ(manager.GetSegments(), (Segments{kept, follower, leader}));
    EXPECT_EQ(follower->GetPrimarySegment(), nullptr);
    EXPECT_FALSE(TakesPartInSynchronisation(follower));
    EXPECT_FALSE(TakesPartInSynchronisation(leader));
}

// The kept and the dropped segments' analysis views let them go; a group that drops nothing
// leaves its segment's view attached.
TEST_F(MergeLinkedPanes, TheAnalysisViewsLetGoOfTheKeptAndTheDroppedSegmentsOnly)
{
    CSegment* kept = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* dropped = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* whole = MakeSegment(CSegmentManager::kImageSegment, 2, ct2);
    pinnedtest::AnalysisView keptAnalysis;
    pinnedtest::AnalysisView droppedAnalysis;
    pinnedtest::AnalysisView wholeAnalysis;
    manager.SetQuantitativeAnalysisView(&keptAnalysis, kept);
    manager.SetQuantitativeAnalysisView(&droppedAnalysis, dropped);
    manager.SetQuantitativeAnalysisView(&wholeAnalysis, whole);

    manager.MergeLinkedPanes({{PaneOf(dropped), PaneOf(kept)}, {PaneOf(whole, 0), PaneOf(whole, 1)}});

    EXPECT_EQ(manager.GetSegments(), (Segments{kept, whole}));
    EXPECT_EQ(keptAnalysis.attached, nullptr);
    EXPECT_EQ(droppedAnalysis.attached, nullptr);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(kept), nullptr);
    EXPECT_EQ(wholeAnalysis.attached, whole);
    EXPECT_EQ(manager.FindQuantitativeAnalysisView(whole), &wholeAnalysis);
}

// The segments pair anew after the merge: the kept segment's new pane count finds a partner.
TEST_F(MergeLinkedPanes, ARunningMagicSynchronisationPairsTheSegmentsAgain)
{
    constexpr std::int32_t kAutomaticMode = 1;
    CSegment* kept = MakeSegment(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* dropped = MakeSegment(CSegmentManager::kImageSegment, 1, nullptr);
    CSegment* twoPanes = MakeSegment(CSegmentManager::kImageSegment, 2, ct2);
    manager.StartMagicSynchronisation(kAutomaticMode, true);
    ASSERT_TRUE(TakesPartInSynchronisation(kept));
    ASSERT_FALSE(TakesPartInSynchronisation(twoPanes));

    manager.MergeLinkedPanes({{PaneOf(kept), PaneOf(dropped)}});

    EXPECT_EQ(manager.GetSegments(), (Segments{kept, twoPanes}));
    EXPECT_TRUE(kept->IsSynchronised());
    EXPECT_TRUE(twoPanes->IsSynchronised());
}

}
