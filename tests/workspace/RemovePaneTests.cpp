// A pane leaves its segment: the remove mode's click, a pane destroyed or reused by a layout, the
// question a synchronised segment asks, a pane's own segment that cannot be made, and the MPR
// segments shared out between the two segments, over real segments showing CT5N.
#include "app/notify/NotificationCode.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/PaneSegmentScene.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SyncQuestionRecorder.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace removepanetest {

using Pane = workspacetest::ScenePane;
using qvtest::SyncQuestionRecorder;
using workspacetest::PaneSegmentScene;

using SegmentsChanged = framestest::NotificationRecorder<NotificationCode::SegmentDisplayModeChanged>;

// A listed segment of a kind code no segment class has.
class KindWithoutClass : public workspacetest::TestSegment {
public:
    // A pane that leaves needs a new segment of the same kind, and none can be made for this code.
    // That makes the creation fail on purpose in the last test of the synchronised panes.
    std::int32_t GetSegmentType() const override { return 4; }
};

class RemovePane : public PaneSegmentScene {
protected:
    // The listed segment the pane is bound to, null when the pane's segment is not listed.
    CSegment* ListedSegmentOf(const ISegmentPane* pane) const
    {
        // The segment is looked up in the manager's list before a test reads from it, so a pane
        // bound to something unlisted gives null and the caller's ASSERT_TRUE stops there. A pane
        // without a segment gives null on either branch.
        CSegment* segment = pane->GetSegment();
        return manager.ContainsSegment(segment) ? segment : nullptr;
    }
};

// ---------------------------------------------------------------------- the only pane

TEST_F(RemovePane, TheOnlyPaneStaysInRemoveModeAndADestroyedOnlyPaneTakesItsSegmentAlong)
{
    // `removed` is both the expected answer and the switch for the checks after it. Skipping the
    // confirmation alone does not let the only pane go; it has to go away itself.
    struct Case {
        bool goesAway;
        bool noConfirmation;
        bool removed;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "goes away " << c.goesAway << ", no confirmation " << c.noConfirmation);
        CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
        ASSERT_TRUE(segment);
        ISegmentPane* pane = segment->GetPanes().front();
        // Taken anew in each round, because segments that stayed in earlier rounds are still
        // listed. The checks compare with this count and not with a fixed number.
        const std::size_t before = manager.GetSegments().size();

        EXPECT_EQ(manager.RemovePaneFromSegment(pane, c.goesAway, c.noConfirmation), c.removed);

        EXPECT_EQ(manager.GetSegments().size(), c.removed ? before - 1 : before);
        // After a removal the pointer is used as an address only, for the lookup and the
        // comparison. The segment's own panes are read below just when it stayed, since otherwise
        // it may be deleted.
        EXPECT_EQ(manager.ContainsSegment(segment), !c.removed);
        EXPECT_EQ(pane->GetSegment(), c.removed ? nullptr : segment);
        if (!c.removed) {
            EXPECT_EQ(segment->GetPanes(), std::vector<ISegmentPane*>{pane});
        }
    }
}

TEST_F(RemovePane, ADestroyedOnlyPaneTakesItsSegmentOutOfItsSynchronisationFirst)
{
    for (const bool leaderGoes : {false, true}) {
        SCOPED_TRACE(leaderGoes ? "the leader's pane goes" : "the follower's pane goes");
        CSegment* leader = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
        CSegment* follower = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
        ASSERT_TRUE(leader && follower);
        leader->LeadSyncGroup().RecordLink(*follower, SyncLink::kAutomatic, true);
        // The one segment of the pair that can still be read after the removal. The other leaves
        // together with its only pane.
        CSegment* stays = leaderGoes ? follower : leader;

        ASSERT_TRUE(manager.RemovePaneFromSegment((leaderGoes ? leader : follower)->GetPanes().front(), true, true));

        // No leader with a group of no links, no follower that points at a deleted leader.
        EXPECT_EQ(stays->GetSyncGroup(), nullptr);
        // Both ends are checked on the survivor: a remaining leader must have dropped its group, a
        // remaining follower its primary. The same two checks serve both rounds.
        EXPECT_EQ(stays->GetPrimarySegment(), nullptr);
        EXPECT_FALSE(manager.HasSynchronisedSegments());
    }
}

TEST_F(RemovePane, ADestroyedOnlyPaneRestartsARunningMagicSynchronisation)
{
    // Three segments are needed so that two are left to pair once the third has gone.
    CSegment* first = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* second = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
    CSegment* going = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n);
    ASSERT_TRUE(first && second && going);
    // Entered without grouping: nothing is paired until it is started again.
    manager.StartMagicSynchronisation(1, false);
    // Without this check the pairing found at the end could stem from the start of the mode and
    // would say nothing about the removal.
    ASSERT_EQ(second->GetPrimarySegment(), nullptr);

    ASSERT_TRUE(manager.RemovePaneFromSegment(going->GetPanes().front(), true, true));

    EXPECT_EQ(manager.GetSynchronisationMode(), 1U);
    // The first listed segment became the primary of the second, which shows that the
    // synchronisation was started again over the remaining segments, this time with grouping.
    EXPECT_EQ(second->GetPrimarySegment(), first);
}

// ---------------------------------------------------------------------- a pane of several

TEST_F(RemovePane, ThePaneLeavesForASegmentOfItsOwnOfTheSameKindShowingTheSameSelection)
{
    for (const std::int32_t kind : {CSegmentManager::kImageSegment, CSegmentManager::kMammoSegment}) {
        SCOPED_TRACE(kind);
        CSegment* segment = ShowInNewPanes(kind, 3, ct5n);
        ASSERT_TRUE(segment);
        // A copy, since the segment's own list changes with the removal. The middle pane is taken
        // out below, so that the order of the two that stay is checked as well.
        const std::vector<ISegmentPane*> three = segment->GetPanes();
        const std::size_t before = manager.GetSegments().size();

        ASSERT_TRUE(manager.RemovePaneFromSegment(three[1], false, false));

        EXPECT_EQ(segment->GetPanes(), (std::vector<ISegmentPane*>{three[0], three[2]}));
        CSegment* own = ListedSegmentOf(three[1]);
        ASSERT_TRUE(own);
        EXPECT_NE(own, segment);
        EXPECT_EQ(manager.GetSegments().size(), before + 1);
        EXPECT_EQ(own->GetSegmentType(), kind);
        EXPECT_EQ(own->GetPanes(), std::vector<ISegmentPane*>{three[1]});
        EXPECT_EQ(own->GetImageSelection().series, ct5n);
        // The new segment must hold a full image set of its own kind of selection; comparing the
        // series alone would also pass with an empty set.
        EXPECT_EQ(own->GetImageSetConst().GetCount(), segment->GetImageSetConst().GetCount());
        EXPECT_EQ(segment->GetImageSelection().series, ct5n);
        for (ISegmentPane* pane : {three[0], three[2]})
            EXPECT_EQ(pane->GetSegment(), segment);
        // The views of the pane moved with it.
        EXPECT_TRUE(own->HasView(three[1]->GetView(0)));
        EXPECT_FALSE(segment->HasView(three[1]->GetView(0)));
    }
}

TEST_F(RemovePane, ADestroyedPaneOfSeveralLeavesTheRestAndMakesNoSegment)
{
    CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 3, ct5n);
    ASSERT_TRUE(segment);
    const std::vector<ISegmentPane*> three = segment->GetPanes();
    const std::size_t before = manager.GetSegments().size();

    // A pane that goes away needs no new home. Unlike the pane of the test before, it ends up
    // bound to nothing and the number of segments stays the same.
    ASSERT_TRUE(manager.RemovePaneFromSegment(three[0], true, true));

    EXPECT_EQ(segment->GetPanes(), (std::vector<ISegmentPane*>{three[1], three[2]}));
    EXPECT_EQ(three[0]->GetSegment(), nullptr);
    EXPECT_EQ(manager.GetSegments().size(), before);
}

TEST_F(RemovePane, APaneNoListedSegmentHoldsIsRefused)
{
    // A valid pane that was never put into a segment. It is refused with either set of flags, as
    // is a null pane, and none of the refusals may create a segment as a side effect.
    Pane loose;
    EXPECT_FALSE(manager.RemovePaneFromSegment(&loose, false, false));
    EXPECT_FALSE(manager.RemovePaneFromSegment(&loose, true, true));
    EXPECT_FALSE(manager.RemovePaneFromSegment(nullptr, true, true));
    EXPECT_TRUE(manager.GetSegments().empty());
}

TEST_F(RemovePane, APaneWithATagTellsThatTheSegmentsChanged)
{
    for (const std::int32_t tag : {0, 1}) {
        SCOPED_TRACE(tag);
        CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 2, ct5n);
        ASSERT_TRUE(segment);
        // The scene's panes are ScenePane objects, which the cast relies on to reach `tag`.
        auto& pane = static_cast<Pane&>(*segment->GetPanes().back());
        pane.tag = tag;
        // Made after the segment is shown and anew in each round, so that announcements from the
        // set-up or from the other tag are not counted.
        SegmentsChanged changes;

        ASSERT_TRUE(manager.RemovePaneFromSegment(&pane, false, false));

        // With tag 0 nothing may arrive, with tag 1 something must. Nothing is pumped in between,
        // so the announcement has to come during the call.
        EXPECT_EQ(changes.received.empty(), tag == 0);
    }
}

// ---------------------------------------------------------------------- a synchronised segment

class RemoveSynchronisedPane : public RemovePane {
protected:
    // Links two segments of three panes each. `three` holds the follower's panes, so the tests
    // take a pane from the follower while the leader keeps all of its own. A failed assertion here
    // keeps the test body from running with null segments.
    void SetUp() override
    {
        RemovePane::SetUp();
        leader = ShowInNewPanes(CSegmentManager::kImageSegment, 3, ct5n);
        follower = ShowInNewPanes(CSegmentManager::kImageSegment, 3, ct5n);
        ASSERT_TRUE(leader && follower);
        leader->LeadSyncGroup().RecordLink(*follower, SyncLink::kAutomatic, true);
        three = follower->GetPanes();
    }

    CSegment* leader = nullptr;
    CSegment* follower = nullptr;
    std::vector<ISegmentPane*> three;
};

TEST_F(RemoveSynchronisedPane, AnsweringNoKeepsTheSegmentsAndTheSynchronisation)
{
    // The recorder answers the question with No in place of a user, and keeps the text and style
    // of each box for the checks below.
    SyncQuestionRecorder question(IDNO);
    ASSERT_TRUE(question.HasEnglishPack());
    const std::size_t before = manager.GetSegments().size();

    EXPECT_FALSE(manager.RemovePaneFromSegment(three[1], false, false));

    ASSERT_EQ(question.boxes.size(), 1U);
    EXPECT_EQ(question.boxes.front().text, SyncQuestionRecorder::EnglishText(IDS_SYNC_WILL_BE_CANCELED));
    // Two texts that could not be loaded would compare equal above, so the text must also be
    // non-empty.
    EXPECT_FALSE(question.boxes.front().text.empty());
    // Masked, so that further style bits such as the default button are free to differ while the
    // Yes and No buttons and the warning icon are required.
    EXPECT_EQ(question.boxes.front().style & (MB_YESNO | MB_ICONWARNING), UINT{MB_YESNO | MB_ICONWARNING});
    // The whole list is compared, so a pane taken out and put back at the end would fail too.
    EXPECT_EQ(follower->GetPanes(), three);
    EXPECT_EQ(three[1]->GetSegment(), follower);
    EXPECT_EQ(manager.GetSegments().size(), before);
    EXPECT_EQ(follower->GetPrimarySegment(), leader);
    EXPECT_TRUE(leader->IsPrimaryOf(follower));
}

TEST_F(RemoveSynchronisedPane, AnsweringYesReleasesTheSynchronisationBeforeThePaneLeaves)
{
    SyncQuestionRecorder question(IDYES);

    ASSERT_TRUE(manager.RemovePaneFromSegment(three[1], false, false));

    EXPECT_EQ(question.boxes.size(), 1U);
    EXPECT_EQ(follower->GetPrimarySegment(), nullptr);
    // The last link went: the leader leads nothing any more.
    EXPECT_EQ(leader->GetSyncGroup(), nullptr);
    // The pane's new segment starts outside any synchronisation. It must not inherit the link its
    // old segment had at the time of the question.
    CSegment* own = ListedSegmentOf(three[1]);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetPrimarySegment(), nullptr);
    EXPECT_EQ(own->GetSyncGroup(), nullptr);
    EXPECT_EQ(follower->GetPanes(), (std::vector<ISegmentPane*>{three[0], three[2]}));
}

TEST_F(RemoveSynchronisedPane, APaneALayoutReusesLeavesWithoutAsking)
{
    // The prepared answer is No, which would keep the pane in place. If the question were asked in
    // spite of the flag, the removal itself would fail and not just the count of boxes.
    SyncQuestionRecorder question(IDNO);

    ASSERT_TRUE(manager.RemovePaneFromSegment(three[1], false, true));

    EXPECT_TRUE(question.boxes.empty());
    EXPECT_EQ(follower->GetPrimarySegment(), nullptr);
    EXPECT_NE(ListedSegmentOf(three[1]), nullptr);
    EXPECT_NE(ListedSegmentOf(three[1]), follower);
}

TEST_F(RemoveSynchronisedPane, WhenThePanesOwnSegmentCannotBeMadeEveryPaneStaysBoundAndSynchronised)
{
    // Every real kind code has a class, so only a segment of a kind code without one shows it.
    auto ownedOdd = std::make_unique<KindWithoutClass>();
    // Taken before the move below empties the owner. The manager owns the segment from then on,
    // and this pointer is only for looking at it.
    auto* odd = ownedOdd.get();
    for (ISegmentPane* pane : NewPanes(3, 1))
        odd->AddPane(*pane);
    manager.AddSegment(std::move(ownedOdd));
    // The leader now has two followers. The one from the set-up is left alone; the pane is taken
    // from this one.
    leader->LeadSyncGroup().RecordLink(*odd, SyncLink::kAutomatic, true);
    const std::vector<ISegmentPane*> oddPanes = odd->GetPanes();
    const std::size_t before = manager.GetSegments().size();
    // The prepared answer is Yes, so a question asked too early would really cancel the
    // synchronisation. Making the new segment must therefore be tried first, while a failure can
    // still leave everything as it was.
    SyncQuestionRecorder question(IDYES);

    EXPECT_FALSE(manager.RemovePaneFromSegment(oddPanes[1], false, false));

    // Nothing was asked, nothing was cancelled, nothing was taken out.
    EXPECT_TRUE(question.boxes.empty());
    EXPECT_EQ(odd->GetPanes(), oddPanes);
    for (ISegmentPane* pane : oddPanes)
        EXPECT_EQ(pane->GetSegment(), odd);
    EXPECT_EQ(odd->GetPrimarySegment(), leader);
    EXPECT_TRUE(leader->IsPrimaryOf(odd));
    EXPECT_EQ(manager.GetSegments().size(), before);
}

// ---------------------------------------------------------------------- MPR segments pinned out of the segment

TEST_F(RemovePane, EachMprSegmentStaysWithTheSegmentWhosePaneHoldsItsView)
{
    CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 3, ct5n, 2);
    ASSERT_TRUE(segment);
    const std::vector<ISegmentPane*> three = segment->GetPanes();
    CSegment_MPR* inFirst = DropSectionView(0, *segment);
    CSegment_MPR* inSecond = DropSectionView(1, *segment);
    ASSERT_TRUE(inFirst && inSecond);
    // Both MPR segments start with the same source segment. The split seen below is then the work
    // of the removal.
    ASSERT_EQ(segment->GetMprSegments(), (std::vector<CSegment*>{inFirst, inSecond}));

    ASSERT_TRUE(manager.RemovePaneFromSegment(three[1], false, false));

    CSegment* own = ListedSegmentOf(three[1]);
    ASSERT_TRUE(own);
    // The MPR segment follows its view: the second view stands in the pane that left, so its
    // segment changes source, and the first keeps the old one. List and source pointer are checked
    // on both sides, since each must agree with the other.
    EXPECT_EQ(own->GetMprSegments(), std::vector<CSegment*>{inSecond});
    EXPECT_EQ(inSecond->GetSourceSegment(), own);
    EXPECT_EQ(segment->GetMprSegments(), std::vector<CSegment*>{inFirst});
    EXPECT_EQ(inFirst->GetSourceSegment(), segment);
    // Goes over the whole list, so that an MPR segment that was added to the new source but never
    // taken from the old one is found.
    for (const CSegment* listed : manager.GetSegments()) {
        EXPECT_EQ(listed->HasMprSegment(inFirst), listed == segment);
        EXPECT_EQ(listed->HasMprSegment(inSecond), listed == own);
    }
}

// An MPR segment remembers the panes of the segment its view stands in; a pane that left (and may
// be gone) is not among them.
TEST_F(RemovePane, AnMprSegmentRemembersOnlyThePanesItsSegmentStillHas)
{
    for (const bool goesAway : {false, true}) {
        SCOPED_TRACE(goesAway ? "the pane goes away" : "the pane gets its own segment");
        CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 3, ct5n, 2);
        ASSERT_TRUE(segment);
        const std::vector<ISegmentPane*> three = segment->GetPanes();
        CSegment_MPR* inFirst = DropSectionView(0, *segment);
        CSegment_MPR* inSecond = DropSectionView(1, *segment);
        ASSERT_TRUE(inFirst && inSecond);

        // Confirmation is skipped in both rounds, so they differ only in whether the pane goes
        // away or moves to a segment of its own.
        ASSERT_TRUE(manager.RemovePaneFromSegment(three[1], goesAway, true));

        EXPECT_EQ(inFirst->GetPanes(), (std::vector<ISegmentPane*>{three[0], three[2]}));
        // With the pane gone, there is no new source segment whose panes could be expected here,
        // so the second MPR segment is checked only when the pane lives on.
        if (!goesAway) {
            EXPECT_EQ(inSecond->GetPanes(), std::vector<ISegmentPane*>{three[1]});
        }
    }
}

TEST_F(RemovePane, ADestroyedOnlyPaneLeavesNoMprSegmentOrAnalysisViewPointingAtItsDeletedSegment)
{
    CSegment* segment = ShowInNewPanes(CSegmentManager::kImageSegment, 1, ct5n, 2);
    ASSERT_TRUE(segment);
    CSegment_MPR* mpr = DropSectionView(0, *segment);
    ASSERT_TRUE(mpr);
    pinnedtest::AnalysisView analysis;
    // The analysis view is a second holder of a pointer to the segment, next to the MPR segment's
    // source. The check after it makes sure the pointer was set, so that null at the end means it
    // was cleared.
    manager.SetQuantitativeAnalysisView(&analysis, segment);
    ASSERT_EQ(analysis.GetAttachedSegment(), segment);

    ASSERT_TRUE(manager.RemovePaneFromSegment(segment->GetPanes().front(), true, true));

    // Both holders outlive the segment they pointed at, so they are read after the removal, while
    // `segment` itself is not used again.
    EXPECT_EQ(mpr->GetSourceSegment(), nullptr);
    EXPECT_EQ(analysis.GetAttachedSegment(), nullptr);
}

}
