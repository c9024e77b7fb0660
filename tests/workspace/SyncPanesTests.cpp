// Synchronisations made and cancelled by pane and the grid of a synchronised pane, over real
// segments showing CT5N and CT2, with links recorded as they stand where a case needs a group the
// matching would not make; and the frames' services that call them.
#include "settings/BehaviourSettings.h"
#include "settings/Profile.h"
#include "tests/RunThisProgramFor.h"
#include "tests/workspace/MprSettingRun.h"
#include "tests/workspace/MprStandIns.h"
#include "tests/workspace/PaneMappingServices.h"
#include "tests/workspace/PaneSegmentScene.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace syncpanestest {

using Pane = workspacetest::ScenePane;
using workspacetest::PaneSegmentScene;
using workspacetest::SeriesPtr;

// Every case works on the scene's one manager, and the looping cases never clear it between
// passes. Segments and groups of an earlier pass therefore still stand in the next, and such cases
// check the segments of their own pass rather than the whole list.
class SyncPanes : public PaneSegmentScene {
protected:
    // Asks every segment the manager lists, so a link made on the wrong segment is noticed as well
    // as one on the segments a case names. It suits only cases that expect no group at all.
    bool AnyGroup() const
    {
        for (const CSegment* segment : manager.GetSegments())
            if (segment->IsPrimaryOrSecondary())
                return true;
        return false;
    }
};

// ---------------------------------------------------------------------- synchronising

TEST_F(SyncPanes, TheClickedPanesSegmentFollowsTheChosenPanesSegmentWithTheType)
{
    for (const std::int32_t type : {SyncLink::kAutomatic, SyncLink::kManual}) {
        SCOPED_TRACE(type);
        // Both segments get two panes because equal counts are a condition of linking by pane; the
        // next case shows 2 against 1 refused.
        CSegment* chosen = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct5n);
        CSegment* clicked = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct2);
        ASSERT_TRUE(chosen && clicked);

        // The panes stand at different positions, 1 and 0, so the outcome rests on which segments
        // hold them and not on matching places. The order of the arguments decides the roles: the
        // first pane's segment leads, the second's follows.
        ASSERT_TRUE(manager.SynchronisePanes(type, chosen->GetPanes()[1], clicked->GetPanes()[0], true));

        EXPECT_EQ(clicked->GetPrimarySegment(), chosen);
        EXPECT_EQ(chosen->GetSecondaries(), std::vector<CSegment*>{clicked});
        EXPECT_EQ(clicked->GetSyncType(), type);
        EXPECT_EQ(chosen->GetPrimarySegment(), nullptr);
    }
}

TEST_F(SyncPanes, NoSynchronisationIsMadeBetweenPanesThatCannotBeSynchronised)
{
    CSegment* two = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct5n);
    // As many panes as the first segment and another series, so it is a partner that could be
    // linked. In the cases with a null or loose pane, the refusal thus comes from that pane alone.
    CSegment* otherTwo = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct2);
    CSegment* one = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
    ASSERT_TRUE(two && otherTwo && one);
    // Never given to a segment, so the manager can find no owner for it, although the pointer
    // itself is valid.
    Pane loose;
    struct Case {
        const char* title;
        ISegmentPane* chosen;
        ISegmentPane* clicked;
    };
    const std::vector<Case> cases{
        {"different pane counts", two->GetPanes()[0], one->GetPanes()[0]},
        {"different pane counts, the other way", one->GetPanes()[0], two->GetPanes()[1]},
        {"one pane twice", two->GetPanes()[0], two->GetPanes()[0]},
        {"two panes of one segment", two->GetPanes()[0], two->GetPanes()[1]},
        {"no chosen pane", nullptr, otherTwo->GetPanes()[0]},
        {"no clicked pane", two->GetPanes()[0], nullptr},
        {"a pane no listed segment holds", &loose, otherTwo->GetPanes()[0]},
    };
    // No case may leave a link behind, so the group check stands inside the loop: a link made by a
    // refused call is then reported under the title of the case that made it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_FALSE(manager.SynchronisePanes(SyncLink::kAutomatic, c.chosen, c.clicked, true));
        EXPECT_FALSE(AnyGroup());
    }

    // While magic synchronisation runs, the segments of equal pane counts are not linked by pane.
    manager.StartMagicSynchronisation(1, false);
    // These two have equal pane counts and differ as segments, so nothing but the running mode
    // stands against the link. The check after it also shows that starting the mode with 1 has
    // paired none of the three segments.
    EXPECT_FALSE(manager.SynchronisePanes(SyncLink::kAutomatic, two->GetPanes()[0], otherTwo->GetPanes()[0], true));
    EXPECT_FALSE(AnyGroup());
}

// ---------------------------------------------------------------------- the MPR setting in a second run
// The experimental MPR setting is read once per run and only in a pre-release build, so the cases
// with it on run in a second run of this program, whose profile belongs to an application of a
// pre-release build.
workspacetest::MprSettingRun& SettingRun()
{
    // Built at the first call and then shared by the launching test and the suite's hooks, so all
    // of them use the same marker and the same application name.
    static workspacetest::MprSettingRun run("QV_SYNC_PANES_MPR_ON", L"Quenry Vada\\Sync Panes Tests");
    return run;
}

TEST(SyncPanesMpr, WithTheExperimentalSettingOnTheMprSegmentsOfBothSegmentsFollow)
{
    // Without this, a second run whose filter also matched this test would start yet another run
    // of the program.
    if (SettingRun().IsThisRun())
        GTEST_SKIP() << "the second run holds only the cases with the setting on";
    // The dot in the filter keeps this suite's own name, SyncPanesMpr, out of the second run.
    // Skipped cases also give gtest an exit code of 0, so the result means something only if the
    // second run recognises itself through the marker.
    EXPECT_EQ(qvtest::RunThisProgramFor("SyncPanesMprOn.*", SettingRun().GetMarker()), 0);
}

// Cases of the second run: the application is registered and the setting stored before the
// setting is first read; the stored value goes again at the end.
class SyncPanesMprOn : public SyncPanes {
protected:
    // A suite hook and not SetUp, because gtest calls it once before the first case's SetUp, which
    // is where the setting is read. It also runs where SetUp then skips the cases.
    static void SetUpTestSuite() { SettingRun().TurnOn(); }
    static void TearDownTestSuite() { SettingRun().TurnOff(); }
    void SetUp() override
    {
        // A skip in SetUp keeps gtest from running the body, and the scene is not built, but
        // TearDown is still called.
        if (!SettingRun().IsThisRun())
            GTEST_SKIP() << "runs in the second run of SyncPanesMpr";
        // Checked before the scene is built: if the setting did not reach this run, the case stops
        // here with the cause instead of failing later on missing followers.
        ASSERT_TRUE(Settings::GetExperimentalMprSynchronization());
        SyncPanes::SetUp();
    }
};

// An MPR segment whose section view may take part in a synchronisation, as with the experimental
// setting on.
class TakingPartMpr : public mprtest::MprSegment {
public:
    // Refuses neither type, whatever the setting says, so the case below can link an MPR segment
    // in the ordinary run too.
    bool RefusesSynchronisation(std::int32_t) const override { return false; }
};

TEST_F(SyncPanes, AnMprSegmentSelectedInTheChosenPaneTakesTheLeadOfTheGroupItFollows)
{
    // The two passes differ only in the pane's selected view. With nothing selected the chosen
    // segment leads the MPR and clicked segments; with the section view selected the MPR segment
    // leads the chosen and clicked ones.
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "the section view is selected" : "nothing is selected");
        CSegment* chosen = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n, 2);
        CSegment* clicked = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
        ASSERT_TRUE(chosen && clicked);
        auto& pane = static_cast<Pane&>(*chosen->GetPanes().front());
        // The section view stands in the pane's first cell, pinned into its MPR segment.
        cellpanetest::SectionView& section = sections.emplace_back();
        // View and pane must point at each other. The pane keeps only the address of an element of
        // `sections`, so that element has to stay where it is for as long as the pane shows it.
        section.pane = &pane;
        pane.views.front() = &section;
        auto ownedMpr = std::make_unique<TakingPartMpr>();
        // Taken before the move below empties the owning pointer. The manager owns the segment
        // from then on, and this pointer is good only while it does.
        auto* mpr = ownedMpr.get();
        mpr->PlaceView(section);
        // The relation has two sides, the MPR segment's source and the source's list of MPR
        // segments, and both are set by hand here.
        mpr->SetSourceSegment(chosen);
        chosen->AddMprSegment(mpr);
        manager.AddSegment(std::move(ownedMpr));
        // The group has to exist before the panes are synchronised, as the case is about a
        // follower taking over a group already led by its source. The clicked segment is not in it
        // yet.
        chosen->LeadSyncGroup().RecordLink(*mpr, SyncLink::kManual, true);
        pane.selectedView = selected ? &section : nullptr;

        ASSERT_TRUE(manager.SynchronisePanes(SyncLink::kManual, &pane, clicked->GetPanes()[0], true));

        CSegment* leader = selected ? static_cast<CSegment*>(mpr) : chosen;
        ASSERT_NE(leader->GetSyncGroup(), nullptr);
        EXPECT_EQ(leader->GetPrimarySegment(), nullptr);
        EXPECT_EQ(clicked->GetPrimarySegment(), leader);
        // Whichever of the two did not take the lead must follow the one that did, so the old link
        // is turned round and not merely dropped.
        EXPECT_EQ((selected ? chosen : static_cast<CSegment*>(mpr))->GetPrimarySegment(), leader);
    }
}

TEST_F(SyncPanesMprOn, TheMprSegmentsPinnedOutOfEitherSegmentFollowTheChosenOne)
{
    CSegment* chosen = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n, 2);
    CSegment* clicked = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2, 2);
    ASSERT_TRUE(chosen && clicked);
    // Filled in loop order: the chosen segment's MPR segment first, then the clicked one's. The
    // expected list of followers below relies on this.
    std::vector<CSegment*> attached;
    for (CSegment* source : {chosen, clicked}) {
        auto& pane = static_cast<Pane&>(*source->GetPanes().front());
        cellpanetest::SectionView& section = sections.emplace_back();
        section.pane = &pane;
        pane.views.front() = &section;
        auto ownedMpr = std::make_unique<TakingPartMpr>();
        auto* mpr = ownedMpr.get();
        mpr->PlaceView(section);
        // An MPR segment remembers the panes of the segment it was pinned out of.
        mpr->SetPanes(source->GetPanes());
        mpr->SetSourceSegment(source);
        source->AddMprSegment(mpr);
        manager.AddSegment(std::move(ownedMpr));
        attached.push_back(mpr);
    }

    ASSERT_TRUE(manager.SynchronisePanes(SyncLink::kManual, chosen->GetPanes()[0], clicked->GetPanes()[0], false));

    // No link was recorded beforehand, so the one call made all three. The comparison also fixes
    // their order: the clicked segment, then the MPR segment of the chosen one, then that of the
    // clicked one.
    EXPECT_EQ(chosen->GetSecondaries(), (std::vector<CSegment*>{clicked, attached[0], attached[1]}));
    for (const CSegment* mpr : attached)
        EXPECT_EQ(mpr->GetSyncType(), SyncLink::kManual);
}

// ---------------------------------------------------------------------- cancelling by pane

TEST_F(SyncPanes, APaneLeavesItsSynchronisationAndTheGroupGoesWhenWhatRemainsHasNoReasonToFollow)
{
    // The names are keys of the map filled in each pass: A to D are image segments of one pane, mA
    // and mA2 are pinned out of A, mD is pinned out of D, and P is a plain pinned segment.
    struct Case {
        const char* title;
        std::string primary;
        std::vector<std::string> secondaries; // B is the one whose pane is clicked
        std::vector<std::string> remaining;   // empty: the primary leads no group any more
    };
    // Read the rows in pairs. With primary A, mA alone does not keep the group, but once C follows
    // too, both stay. With primary mA, its source A or its sibling mA2 is not enough, while C or
    // mD is. Under P the group goes even though C is left.
    const std::vector<Case> cases{
        {"a 2D primary followed only by its own MPR segment", "A", {"B", "mA"}, {}},
        {"a 2D primary followed by another 2D segment too", "A", {"B", "C", "mA"}, {"C", "mA"}},
        {"a 2D primary followed by another segment's MPR segment", "A", {"B", "mD"}, {"mD"}},
        {"an MPR primary followed only by its source", "mA", {"B", "A"}, {}},
        {"an MPR primary followed by another 2D segment", "mA", {"B", "C"}, {"C"}},
        {"an MPR primary followed by an MPR segment of another source", "mA", {"B", "mD"}, {"mD"}},
        {"an MPR primary followed by an MPR segment of its own source", "mA", {"B", "mA2"}, {}},
        {"a plain pinned primary", "P", {"B", "C"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::map<std::string, CSegment*> named;
        named["A"] = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n, 3);
        named["B"] = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
        named["C"] = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
        named["D"] = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n, 2);
        named["mA"] = DropSectionView(0, *named["A"]);
        named["mD"] = DropSectionView(0, *named["D"]);
        // A second section view in another cell of A's pane.
        auto& pane = static_cast<Pane&>(*named["A"]->GetPanes().front());
        // Moves what the first call left in the first cell to the second, so the same call with
        // the same arguments meets a different view there. The pane needs at least two cells for
        // this.
        std::swap(pane.views[0], pane.views[1]);
        named["mA2"] = DropSectionView(0, *named["A"]);
        named["P"] = manager.AddSegment(CSegmentManager::CreateSegment(CSegmentManager::kPinnedSegment));
        for (const auto& [name, segment] : named)
            ASSERT_TRUE(segment) << name;
        ASSERT_TRUE(named["A"]->HasMprSegment(named["mA2"]));
        // `at` throws on a name missing from the map, where the index operator would insert a null
        // segment and the reference would be bound to nothing.
        CSegment& primary = *named.at(c.primary);
        // Links are recorded in the order of the row, with B first; the order of the expected
        // remainder follows from it.
        for (const std::string& secondary : c.secondaries)
            Follow(*named.at(secondary), primary);

        ASSERT_TRUE(manager.RemovePaneFromSynchronisation(named["B"]->GetPanes().front(), false));

        EXPECT_EQ(named["B"]->GetPrimarySegment(), nullptr);
        // Turns the followers back into names so that a failure is readable. The outer loop runs
        // over the followers, so the names come in group order and not in the map's sorted order.
        std::vector<std::string> remaining;
        for (const CSegment* secondary : primary.GetSecondaries())
            for (const auto& [name, segment] : named)
                if (segment == secondary)
                    remaining.push_back(name);
        EXPECT_EQ(remaining, c.remaining);
        // A dissolved group must be gone from the primary altogether, not left behind with no
        // followers.
        EXPECT_EQ(primary.GetSyncGroup() != nullptr, !c.remaining.empty());
        // A follower keeps its link only if the group survived and it is not B. In the second row
        // C and mA still follow A; in the first row neither B nor mA does.
        for (const std::string& secondary : c.secondaries)
            EXPECT_EQ(named.at(secondary)->GetPrimarySegment() == &primary, !c.remaining.empty() && secondary != "B")
                << secondary;
    }
}

TEST_F(SyncPanes, TheMprSegmentsPinnedOutOfTheSegmentLeaveWithIt)
{
    CSegment* leader = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
    CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n, 2);
    CSegment* other = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
    ASSERT_TRUE(leader && segment && other);
    CSegment_MPR* mpr = DropSectionView(0, *segment);
    ASSERT_TRUE(mpr);
    Follow(*segment, *leader);
    Follow(*mpr, *leader);
    // This third follower gives the group a reason to go on. Without it the group could dissolve,
    // and the MPR segment would lose its link for that reason instead of for leaving with its
    // source.
    Follow(*other, *leader);

    ASSERT_TRUE(manager.RemovePaneFromSynchronisation(segment->GetPanes().front(), false));

    EXPECT_EQ(segment->GetPrimarySegment(), nullptr);
    EXPECT_EQ(mpr->GetPrimarySegment(), nullptr);
    EXPECT_EQ(leader->GetSecondaries(), std::vector<CSegment*>{other});
}

TEST_F(SyncPanes, WhileMagicSynchronisationRunsOnlyAForcedCancelIsDone)
{
    CSegment* leader = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* follower = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct2);
    ASSERT_TRUE(leader && follower);
    Follow(*follower, *leader);
    Pane loose;
    // Forcing does not help a null pane or one without a segment; both are tried before the magic
    // synchronisation starts, so the mode plays no part in the refusal.
    EXPECT_FALSE(manager.RemovePaneFromSynchronisation(nullptr, true));
    EXPECT_FALSE(manager.RemovePaneFromSynchronisation(&loose, true));
    manager.StartMagicSynchronisation(1, false);

    EXPECT_FALSE(manager.RemovePaneFromSynchronisation(follower->GetPanes().front(), false));
    EXPECT_EQ(follower->GetPrimarySegment(), leader);

    EXPECT_TRUE(manager.RemovePaneFromSynchronisation(follower->GetPanes().front(), true));
    // The mode is still the 1 it was started with. A true result therefore does not mean that the
    // segment ends up unlinked while this mode runs.
    EXPECT_EQ(manager.GetSynchronisationMode(), 1U);
    // Started again, the magic synchronisation pairs the two once more.
    EXPECT_EQ(follower->GetPrimarySegment(), leader);
}

// ---------------------------------------------------------------------- the grid of a synchronised pane

TEST_F(SyncPanes, OnlyASynchronisedPanesSegmentTakesTheGrid)
{
    CSegment* leader = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct5n);
    CSegment* follower = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct2);
    CSegment* alone = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct2);
    ASSERT_TRUE(leader && follower && alone);
    Follow(*follower, *leader);
    Pane loose;

    EXPECT_FALSE(manager.SetPaneGridOfSynchronised(alone->GetPanes()[1], 2, 3));
    // A refusal must also leave the pane untouched, so the grids it recorded are looked at and not
    // just the result.
    EXPECT_TRUE(static_cast<Pane&>(*alone->GetPanes()[1]).grids.empty());
    EXPECT_FALSE(manager.SetPaneGridOfSynchronised(&loose, 2, 3));
    EXPECT_FALSE(manager.SetPaneGridOfSynchronised(nullptr, 2, 3));

    EXPECT_TRUE(manager.SetPaneGridOfSynchronised(leader->GetPanes()[1], 2, 3));
    // Exactly one entry, with the two numbers in the order given: the grid reached the pane once.
    EXPECT_EQ(static_cast<Pane&>(*leader->GetPanes()[1]).grids,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 3}}));
    // The grid goes to the pane that was passed, not to its neighbours in the same segment.
    EXPECT_TRUE(static_cast<Pane&>(*leader->GetPanes()[0]).grids.empty());
    // A follower's pane is accepted just as the leader's is; belonging to a group is what counts.
    EXPECT_TRUE(manager.SetPaneGridOfSynchronised(follower->GetPanes()[0], 1, 2));
}

// ---------------------------------------------------------------------- the frames' services

TEST_F(SyncPanes, TheFramesServicesReachTheManagerThroughTheirPanes)
{
    CSegment* first = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct5n);
    CSegment* second = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct2);
    ASSERT_TRUE(first && second);
    // The frames' panes are opaque to the segments: only their addresses matter here.
    // Aligned as a pane would be: a reference to a pane is bound to each of them.
    std::array<std::max_align_t, 3> handles{};
    const auto framePane = [&handles](std::size_t index) -> IFramePane& {
        // No frame pane exists at these addresses, so nothing may call through the reference; it
        // serves only as a key. Of the three, 0 and 1 are mapped below and 2 is left unknown on
        // purpose.
        return *reinterpret_cast<IFramePane*>(&handles.at(index));
    };

    {
        SCOPED_TRACE("without the workspace services no pane is known");
        EXPECT_FALSE(manager.SynchronisePanes(1, framePane(0), framePane(1)));
        EXPECT_FALSE(manager.RemovePaneFromSegment(framePane(0)));
        EXPECT_FALSE(AnyGroup());
    }

    auto services = std::make_shared<workspacetest::PaneMappingServices>();
    services->Map(&framePane(0), first->GetPanes()[0]);
    services->Map(&framePane(1), second->GetPanes()[0]);
    workspacetest::UseWorkspaceNeighbours(services);
    // A failing ASSERT returns from the test at once, so the services are taken back by a
    // destructor. Declared after the handles, it runs before they go, and no later test finds
    // services that map dead addresses.
    struct Unregister {
        ~Unregister() { workspacetest::UseWorkspaceNeighbours(nullptr); }
    } unregister;

    EXPECT_TRUE(manager.CanSynchronisePanes());
    EXPECT_FALSE(manager.HasSynchronisedSegments());
    EXPECT_FALSE(manager.SynchronisePanes(1, framePane(0), framePane(2))) << "an unknown pane";
    ASSERT_TRUE(manager.SynchronisePanes(2, framePane(0), framePane(1)));
    EXPECT_EQ(second->GetPrimarySegment(), first);
    EXPECT_EQ(second->GetSyncType(), SyncLink::kManual);
    EXPECT_TRUE(manager.HasSynchronisedSegments());
    EXPECT_TRUE(manager.SetPaneGridOfSynchronised(framePane(0), 2, 2));
    EXPECT_FALSE(manager.SetPaneGridOfSynchronised(framePane(2), 2, 2));

    EXPECT_TRUE(manager.RemovePaneFromSynchronisation(framePane(1), false));
    EXPECT_FALSE(AnyGroup());
    // The same pane took a grid a moment ago. Its segment led only the one follower, so it lost
    // its own place in a group when that follower left.
    EXPECT_FALSE(manager.SetPaneGridOfSynchronised(framePane(0), 2, 2));

    // A copy made before the removal, since the segment's own list no longer holds the first pane
    // afterwards and both are needed for the comparisons.
    const std::vector<ISegmentPane*> firstPanes = first->GetPanes();
    EXPECT_TRUE(manager.RemovePaneFromSegment(framePane(0)));
    EXPECT_EQ(first->GetPanes(), std::vector<ISegmentPane*>{firstPanes[1]});
    // Both sides of the relation are checked: the segment has dropped the pane, and the pane no
    // longer names the segment.
    EXPECT_NE(firstPanes[0]->GetSegment(), first);
}

}
