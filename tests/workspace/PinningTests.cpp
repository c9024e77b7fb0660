// Pinning views out of their pane's segment and back, over CT5N imported through the study model:
// the pane's segment left without views, the view a first-view-only group keeps following, a
// fusion view coming back into an empty pane segment, a section view dropped into a 2D cell, the
// pin notifications, and the refusals that leave everything as it was.
#include "app/notify/NotificationCode.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/CellPaneStandIns.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/SyncAllViewsScope.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/CSegment_Pinned.h"
#include "workspace/segments/SegmentShowing.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pinningtest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

using cellpanetest::FusionImageView;
using cellpanetest::ImageView;
using cellpanetest::Pane;
using cellpanetest::SectionView;
using cellpanetest::View3D;

using PinChanges = framestest::NotificationRecorder<NotificationCode::ViewPinChanged>;
using SegmentsChanged = framestest::NotificationRecorder<NotificationCode::SegmentDisplayModeChanged>;
using Received = std::vector<std::pair<UINT_PTR, UINT_PTR>>;

// Gives each test a manager with no segments from earlier tests, two panes and an imported CT5N.
// Views are locals of the test bodies, so they are destroyed before the manager and panes here.
class Pinning : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        ct5n = ImportCT5N();
        // A failed assertion in SetUp keeps the test body from running, so the tests can use ct5n
        // without checking it.
        ASSERT_TRUE(ct5n);
    }

    // The pane's segment of the kind, listed, showing CT5N in the pane's views.
    CSegment* ShowInPane(std::int32_t kind, Pane& shownPane)
    {
        // The callers put their views into the pane first, so that the new segment finds them
        // there.
        CSegment* segment = manager.CreateSegmentForPane(kind, &shownPane);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here, and the null goes back to the caller, which asserts on it.
        EXPECT_TRUE(segment);
        if (segment)
            segment->SetImageSelection(ImageSelection(ct5n, {}), false, nullptr, PackedPosition::None(), nullptr, false,
                                       0, -1.0, false);
        return segment;
    }

    // The two views in the pane's first cells, shown by a listed 2D segment of CT5N.
    template <class First, class Second>
    CSegment* ShowInTwoCells(First& first, Second& second)
    {
        // The order of these two calls fixes the cells: first gets cell 0 and second gets cell 1.
        // Tests that write to pane.views[0] rely on it.
        pane.Hold(first, first.pane);
        pane.Hold(second, second.pane);
        return ShowInPane(CSegmentManager::kImageSegment, pane);
    }

    // A section view takes the cell of `displaced` in the pane: its MPR segment, listed by the
    // pane's segment.
    CSegment_MPR* DropSectionView(SectionView& section, ImageView& displaced)
    {
        // The new view has to name the same pane as the displaced one, because the manager refuses
        // a replacement across panes.
        section.pane = &pane;
        // Looked up before the cell is overwritten; afterwards the displaced view could no longer
        // be found in the pane.
        const std::int32_t cell = pane.GetCellIndex(&displaced);
        EXPECT_GE(cell, 0);
        if (cell < 0)
            return nullptr;
        // The cell already holds the section when the manager is told. Writing it directly leaves
        // out the pane's own ReplaceView, so the one call below is the whole notice.
        pane.views[static_cast<std::size_t>(cell)] = &section;
        EXPECT_TRUE(manager.OnViewReplaced(&displaced, &section, true));
        // Null when the section view ended up with a segment of another class; the callers assert
        // on the result.
        return dynamic_cast<CSegment_MPR*>(section.GetSegment());
    }

    // The MPR segment points back to `source`, which lists it, and no other listed segment does.
    void ExpectOnlySourceOf(const CSegment_MPR* mpr, const CSegment* source) const
    {
        // The mpr pointer is dereferenced here, so it has to be a living segment.
        EXPECT_EQ(mpr->GetSourceSegment(), source);
        // Comparing with segment == source catches both a missing entry in the source and a
        // leftover entry in another segment. The source has to be listed itself, or its own entry
        // would go unchecked.
        for (const CSegment* segment : manager.GetSegments())
            EXPECT_EQ(segment->HasMprSegment(mpr), segment == source)
                << "segment of kind " << segment->GetSegmentType();
    }

    // Counts by segment kind and not by the pin state of views. A pinned section view with an MPR
    // segment therefore adds nothing to the count.
    std::size_t CountPinnedSegments() const
    {
        const auto& segments = manager.GetSegments();
        return static_cast<std::size_t>(std::count_if(segments.begin(), segments.end(), [](const CSegment* segment) {
            return segment->GetSegmentType() == CSegmentManager::kPinnedSegment;
        }));
    }

    SeriesPtr ct5n;
    // The panes outlive the manager, whose segments let them go when they die.
    Pane pane;
    Pane otherPane;
    CSegmentManager manager;
};

// ---------------------------------------------------------------------- pinning a view

TEST_F(Pinning, TheOnlyViewLeavesItsSegmentWithoutViewsOutOfSynchronisationAndOfTheDefaultKind)
{
    // The pane gets this one view, so pinning it has to leave the segment's grid empty.
    FusionImageView view;
    pane.Hold(view, view.pane);
    // Starts with the fusion kind so that the change to the default kind can be seen: an image
    // segment would look the same before and after.
    CSegment* fusion = ShowInPane(CSegmentManager::kFusionSegment, pane);
    ASSERT_TRUE(fusion);
    ASSERT_TRUE(fusion->HasView(&view));
    // A follower in a pane of its own, synced to the fusion segment.
    ImageView otherView;
    otherPane.Hold(otherView, otherView.pane);
    CSegment* follower = ShowInPane(CSegmentManager::kImageSegment, otherPane);
    ASSERT_TRUE(follower);
    // The link is made by hand so there is something to break. Without it the IsLinkSynced check
    // at the end would pass for the wrong reason.
    fusion->LeadSyncGroup().RecordLink(*follower, SyncLink::kAutomatic, true);
    // The view shows an image: the user's pin keeps the pane's images.
    view.shown = workspacetest::ImagesOf(ct5n).front();
    ASSERT_TRUE(view.shown);
    // Read before the pin, because the fusion segment may be replaced by it. From the pin on, the
    // test no longer uses the fusion pointer.
    const std::uint32_t shownBefore = fusion->GetImageSetConst().GetCount();
    // Created after the setup, so what it receives comes from the pin below.
    PinChanges pinChanges;

    ASSERT_TRUE(manager.PinView(&view, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

    EXPECT_EQ(view.GetPinState(), PinState::ByUser);
    auto* pinned = dynamic_cast<CSegment_Pinned*>(view.GetSegment());
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(manager.ContainsSegment(pinned));
    EXPECT_EQ(pinned->GetPinnedView(), &view);
    EXPECT_EQ(pinned->GetImageSetConst().GetCount(), shownBefore);

    // Fetched from the pane again, since the segment there now need not be the object created
    // above.
    CSegment* paneSegment = pane.GetSegment();
    ASSERT_TRUE(paneSegment);
    EXPECT_EQ(paneSegment->GetSegmentType(), CSegmentManager::kImageSegment);
    EXPECT_TRUE(paneSegment->GetViewGrid().empty());
    // The group is expected to exist still; it is the link to the follower that has to be out of
    // synchronisation.
    const CSegmentSyncGroup* group = paneSegment->GetSyncGroup();
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->IsLinkSynced(follower));
    // Each pair is the old state, then the new one. Here 0 is NotPinned and 1 is ByUser.
    EXPECT_EQ(pinChanges.received, (Received{{0, 1}}));
}

// Cells count from 0 to 2. They pick entries of the views array, while the group's key is a grid
// position and may differ after the pin.
struct FollowedCase {
    std::int32_t pinned;   // the cell of the view that is pinned
    std::int32_t followed; // the cell of the followed view before
    std::int32_t expected; // the cell of the followed view after
};

TEST_F(Pinning, WithOnlyTheFirstViewSynchronisedTheGroupKeepsFollowingTheViewItFollowed)
{
    // A named local, so the setting lasts until the test ends. An unnamed temporary would be gone
    // at the end of its own statement.
    const workspacetest::SyncAllViewsScope firstViewOnly(false);
    // The followed view stays followed at its new grid position; when it is the pinned view, the
    // first view left is followed.
    const FollowedCase cases[] = {{0, 1, 1}, {0, 2, 2}, {1, 1, 0}, {2, 1, 1}};
    // For {0, 1, 1} the view in cell 0 leaves and the view of cell 1 stays followed. For {1, 1, 0}
    // the followed view itself leaves, so the view of cell 0 takes over as the first one left. For
    // {2, 1, 1} a later view leaves and the followed one stays.
    for (const FollowedCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << "pinned " << entry.pinned << " followed " << entry.followed);
        Pane threeCells;
        ImageView views[3];
        // Declared after the pane and the views, so the manager and its segments go first at the
        // end of each round, while what they point to still stands.
        CSegmentManager local;
        for (ImageView& view : views)
            threeCells.Hold(view, view.pane);
        CSegment* primary = local.CreateSegmentForPane(CSegmentManager::kImageSegment, &threeCells);
        ASSERT_TRUE(primary);
        primary->SetImageSelection(ImageSelection(ct5n, {}), false, nullptr, PackedPosition::None(), nullptr, false, 0,
                                   -1.0, false);
        workspacetest::TestSegment follower;
        // Following gives the primary segment its group; the key can be set only after that.
        follower.Follow(*primary, true);
        CSegmentSyncGroup* group = primary->GetSyncGroup();
        ASSERT_TRUE(group);
        // Chooses the followed view by its current grid position, read before the pin changes the
        // grid.
        group->SetSyncViewKey(primary->GetViewGridPosition(&views[entry.followed]));

        ASSERT_TRUE(
            local.PinView(&views[entry.pinned], PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));

        // The pin has to keep the same group object; a new group would lose the key that is
        // compared below.
        ASSERT_EQ(primary->GetSyncGroup(), group);
        EXPECT_FALSE(primary->HasView(&views[entry.pinned]));
        // The position is looked up again after the pin, so the check is about which view is
        // followed and not about a fixed number.
        EXPECT_EQ(group->GetSyncViewKey(), primary->GetViewGridPosition(&views[entry.expected]));
        // Ends the link while both segments are alive. The follower is declared last and would
        // otherwise be destroyed while still linked.
        primary->StopSynchronisation(false);
    }
}

// ---------------------------------------------------------------------- unpinning a view

struct UnpinCase {
    // Chooses the class of the view that is pinned. The pane's segment starts as a 2D image
    // segment in both cases, so the fusion kind at the end can only come from the unpinned view.
    bool fusionView;
    std::int32_t expectedKind;
};

// Walks through pin, clear and unpin, so the series has to come back from the pinned segment: by
// the time of the unpin the pane's own segment has none to offer.
TEST_F(Pinning, UnpinningIntoAnEmptyPaneSegmentTakesThePinnedSegmentsStateAndAFusionViewItsKind)
{
    const UnpinCase cases[] = {{false, CSegmentManager::kImageSegment}, {true, CSegmentManager::kFusionSegment}};
    for (const UnpinCase& entry : cases) {
        SCOPED_TRACE(entry.fusionView ? "fusion image view" : "image view");
        Pane twoCells;
        std::unique_ptr<ImageView> pinnedView =
            entry.fusionView ? std::make_unique<FusionImageView>() : std::make_unique<ImageView>();
        ImageView other;
        CSegmentManager local;
        twoCells.Hold(*pinnedView, pinnedView->pane);
        twoCells.Hold(other, other.pane);
        CSegment* paneSegment = local.CreateSegmentForPane(CSegmentManager::kImageSegment, &twoCells);
        ASSERT_TRUE(paneSegment);
        paneSegment->SetImageSelection(ImageSelection(ct5n, {}), false, nullptr, PackedPosition::None(), nullptr, false,
                                       0, -1.0, false);
        // The shown image is what lets the user's pin keep the pane's images, and these are what
        // the unpin has to bring back.
        pinnedView->shown = paneSegment->GetImageAtPosition({0, 2});
        ASSERT_TRUE(local.PinView(pinnedView.get(), PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));
        CSegment* pinned = pinnedView->GetSegment();
        // Shows that the view really left for a segment of its own; otherwise clearing the pane's
        // segment would clear the pinned images too.
        ASSERT_NE(pinned, paneSegment);
        // The pane's segment then shows nothing.
        ASSERT_TRUE(local.ClearSegment(paneSegment));
        // Asks the pane again and does not use paneSegment, in case the clearing put another
        // segment in its place.
        ASSERT_TRUE(twoCells.GetSegment()->GetImageSetConst().IsEmpty());
        PinChanges pinChanges;
        // A starting value, since the setup and the first pin may already have refreshed the
        // colour maps.
        const int colorMapRefreshes = pinnedView->colorMapRefreshes;

        ASSERT_TRUE(
            local.PinView(pinnedView.get(), PinState::NotPinned, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

        CSegment* now = twoCells.GetSegment();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->GetSegmentType(), entry.expectedKind);
        EXPECT_EQ(now->GetImageSelection().series, ct5n);
        // Five is the number of images in CT5N, so the whole series has come back and not just the
        // image the view showed.
        EXPECT_EQ(now->GetImageCount(), 5);
        EXPECT_EQ(pinnedView->GetPinState(), PinState::NotPinned);
        EXPECT_EQ(pinnedView->GetSegment(), now);
        EXPECT_TRUE(now->HasView(pinnedView.get()));
        // The pinned pointer serves as a bare address here. Its segment is expected to be gone, so
        // it must not be dereferenced.
        EXPECT_FALSE(local.ContainsSegment(pinned));
        // The one segment left is the pane's. Both the pinned segment and a pane segment that was
        // replaced by another kind must have left the list.
        EXPECT_EQ(local.GetSegments().size(), 1U);
        EXPECT_GT(pinnedView->colorMapRefreshes, colorMapRefreshes);
        EXPECT_EQ(pinChanges.received, (Received{{1, 0}}));
    }
}

TEST_F(Pinning, UnpinningAViewNobodyPinnedGivesItBackUnchanged)
{
    ImageView view;
    pane.Hold(view, view.pane);
    ASSERT_TRUE(ShowInPane(CSegmentManager::kImageSegment, pane));
    // With nothing to undo, the argument itself comes back, so a caller can go on with the result
    // in either case. A null argument gives null.
    EXPECT_EQ(manager.UnpinView(&view), &view);
    EXPECT_EQ(manager.UnpinView(nullptr), nullptr);
}

// ---------------------------------------------------------------------- a view of another class takes a cell

TEST_F(Pinning, ASectionViewDroppedIntoA2DCellGetsAnMprSegmentAndTheImageViewIsPinnedAway)
{
    ImageView displaced;
    ImageView stays;
    CSegment* paneSegment = ShowInTwoCells(displaced, stays);
    ASSERT_TRUE(paneSegment);
    SectionView section;
    // The steps of DropSectionView are written out, so that the recorder can be created between
    // filling the cell and telling the manager.
    section.pane = &pane;
    pane.views[0] = &section;
    PinChanges pinChanges;

    EXPECT_TRUE(manager.OnViewReplaced(&displaced, &section, true));

    EXPECT_EQ(section.GetPinState(), PinState::ByOtherView);
    auto* mpr = dynamic_cast<CSegment_MPR*>(section.GetSegment());
    ASSERT_TRUE(mpr);
    EXPECT_TRUE(mpr->IsMprSegment());
    EXPECT_TRUE(manager.ContainsSegment(mpr));
    EXPECT_TRUE(mpr->HasView(&section));
    EXPECT_EQ(mpr->GetSourceSegment(), paneSegment);
    EXPECT_TRUE(paneSegment->HasMprSegment(mpr));
    // The image view is marked as pinned by another view, not by the user, which tells a later
    // reader that it lost its cell to the section view.
    EXPECT_EQ(displaced.GetPinState(), PinState::ByOtherView);
    EXPECT_FALSE(paneSegment->HasView(&displaced));
    EXPECT_TRUE(paneSegment->HasView(&stays));
    // The segment the section view stood in for a moment is gone again.
    EXPECT_EQ(manager.GetSegments().size(), 2U);
    // Both views end up ByOtherView, yet one pair is expected for the whole replacement: 0 for
    // NotPinned to 2 for ByOtherView.
    EXPECT_EQ(pinChanges.received, (Received{{0, 2}}));

    // The user's pin of it keeps the MPR segment and tells the change.
    ASSERT_TRUE(manager.PinView(&section, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    EXPECT_EQ(section.GetPinState(), PinState::ByUser);
    // The call asks for the pinned kind, but a view that already has its MPR segment stays in it;
    // just the state moves from ByOtherView to ByUser.
    EXPECT_EQ(section.GetSegment(), mpr);
    EXPECT_EQ(pinChanges.received, (Received{{0, 2}, {2, 1}}));
}

TEST_F(Pinning, AReplacementInAnotherPaneOrWithoutASegmentIsRefused)
{
    ImageView view;
    pane.Hold(view, view.pane);
    ASSERT_TRUE(ShowInPane(CSegmentManager::kImageSegment, pane));
    ImageView stranger;
    otherPane.Hold(stranger, stranger.pane);
    // Never put into a pane, so it has no segment that a replacement could start from.
    ImageView loose;

    // Three refusals in turn: the new view sits in another pane, the displaced view has no
    // segment, and the displaced view is null.
    EXPECT_FALSE(manager.OnViewReplaced(&view, &stranger, true));
    EXPECT_FALSE(manager.OnViewReplaced(&loose, &view, true));
    EXPECT_FALSE(manager.OnViewReplaced(nullptr, &view, true));
    EXPECT_TRUE(pane.GetSegment()->HasView(&view));
}

// ---------------------------------------------------------------------- notifications and refusals

TEST_F(Pinning, EveryPinChangeTellsTheOldAndNewStateAndAPaneWithATagTellsItsSegmentsChanged)
{
    ImageView first;
    ImageView second;
    // The tag is what makes the pane report changes of its segments, so it is set before the first
    // segment is made.
    pane.tag = 3;
    ASSERT_TRUE(ShowInTwoCells(first, second));
    PinChanges pinChanges;
    SegmentsChanged segmentsChanged;

    ASSERT_TRUE(manager.PinView(&first, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    // Pinning again to the same state succeeds and is reported too, as the pair {1, 1}.
    ASSERT_TRUE(manager.PinView(&first, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    ASSERT_TRUE(manager.PinView(&first, PinState::NotPinned, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

    EXPECT_EQ(pinChanges.received, (Received{{0, 1}, {1, 1}, {1, 0}}));
    // A lower bound, one for each of the three pin calls. More notifications are accepted, as one
    // call may change the segments in several steps.
    EXPECT_GE(segmentsChanged.received.size(), 3U);
    // Two pins and one unpin have to leave none behind, so the repeated pin must not leave an
    // extra pinned segment in the list.
    EXPECT_EQ(CountPinnedSegments(), 0U);
    EXPECT_TRUE(pane.GetSegment()->HasView(&first));
}

TEST_F(Pinning, APinThatCannotBeMadeChangesNothing)
{
    ImageView view;
    // A section view among the views of a 2D segment. It can be pinned out, but it is the view
    // that cannot come back below.
    SectionView section;
    CSegment* paneSegment = ShowInTwoCells(view, section);
    ASSERT_TRUE(paneSegment);
    PinChanges pinChanges;

    // No segment class for kind code 4.
    EXPECT_FALSE(manager.PinView(&view, PinState::ByUser, PinRedraw::Yes, 4));
    EXPECT_EQ(view.GetPinState(), PinState::NotPinned);
    EXPECT_TRUE(paneSegment->HasView(&view));
    EXPECT_FALSE(manager.PinView(nullptr, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    ImageView loose;
    EXPECT_FALSE(manager.PinView(&loose, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

    // A section view pinned out of a 2D segment cannot come back: the 2D segment makes no view of
    // its own class here, so the view stays pinned.
    ASSERT_TRUE(manager.PinView(&section, PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));
    // Kept so that the refused unpin can be shown to leave the very same segment with the view,
    // and not a fresh one of the same kind.
    CSegment* pinned = section.GetSegment();
    EXPECT_FALSE(manager.PinView(&section, PinState::NotPinned, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    EXPECT_EQ(section.GetPinState(), PinState::ByUser);
    EXPECT_EQ(section.GetSegment(), pinned);
    EXPECT_TRUE(manager.ContainsSegment(pinned));
    // One pair, from the section view's successful pin. The refused calls send nothing, and
    // PinRedraw::No on the successful one does not silence the notification.
    EXPECT_EQ(pinChanges.received, (Received{{0, 1}}));
}

TEST_F(Pinning, ARedrawnPinnedViewHasItsCellFrameDrawnAndA3DViewRendersAnew)
{
    ImageView view;
    View3D view3D;
    // The view goes into cell 0 and the 3D view into cell 1. Neither is given a segment or pinned,
    // so the redraw has to manage with the pane and the view alone.
    pane.Hold(view, view.pane);
    pane.Hold(view3D, view3D.pane);

    manager.RedrawPinnedView(&view3D);
    manager.RedrawPinnedView(&view);
    // A null view is ignored: no frame is drawn for it.
    manager.RedrawPinnedView(nullptr);

    // The cells appear in the order of the calls, so the 3D view in cell 1 comes first.
    EXPECT_EQ(pane.drawnFrames, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(view3D.newRenderings, 1);
    EXPECT_EQ(view3D.invalidations, 1);
    EXPECT_EQ(view.invalidations, 1);
}

// ---------------------------------------------------------------------- MPR segments and their source

TEST_F(Pinning, AnEmptySourceTurnedIntoAFusionSegmentByAnUnpinnedFusionViewKeepsItsMprSegment)
{
    FusionImageView fusion;
    ImageView displaced;
    // Cell 0 holds the fusion view and cell 1 the one to be displaced, so the section view dropped
    // next leaves the fusion view where it is.
    ASSERT_TRUE(ShowInTwoCells(fusion, displaced));
    SectionView section;
    CSegment_MPR* mpr = DropSectionView(section, displaced);
    ASSERT_TRUE(mpr);
    // Takes the fusion view out before the clearing, so that it still has a segment of its own to
    // come back from.
    ASSERT_TRUE(manager.PinView(&fusion, PinState::ByUser, PinRedraw::No, CSegmentManager::kPinnedSegment));
    ASSERT_TRUE(manager.ClearSegment(pane.GetSegment()));
    ASSERT_TRUE(pane.GetSegment()->GetImageSetConst().IsEmpty());

    ASSERT_TRUE(manager.PinView(&fusion, PinState::NotPinned, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

    // The pane's segment has changed to the fusion kind, so it is fetched again and the MPR
    // segment is checked against the one there now.
    CSegment* now = pane.GetSegment();
    ASSERT_TRUE(now);
    ASSERT_EQ(now->GetSegmentType(), CSegmentManager::kFusionSegment);
    ExpectOnlySourceOf(mpr, now);
    // With the section view's window gone, its segment leaves no list naming it.
    manager.OnViewDestroyed(&section);
    // From here mpr is just an address to look for, as its segment is gone. Checks that read from
    // it have to come before OnViewDestroyed.
    EXPECT_FALSE(manager.ContainsSegment(mpr));
    EXPECT_FALSE(now->HasMprSegment(mpr));
}

TEST_F(Pinning, ASourceConvertedToTheDefaultKindHandsItsMprSegmentToItsSuccessor)
{
    FusionImageView first;
    FusionImageView second;
    pane.Hold(first, first.pane);
    pane.Hold(second, second.pane);
    CSegment* source = ShowInPane(CSegmentManager::kFusionSegment, pane);
    ASSERT_TRUE(source);
    SectionView section;
    // The section view takes cell 0, so the second fusion view stays behind in the source segment.
    CSegment_MPR* mpr = DropSectionView(section, first);
    ASSERT_TRUE(mpr);
    // Checked before the conversion as well, so that a failure afterwards points at the hand-over
    // and not at the drop.
    ExpectOnlySourceOf(mpr, source);

    // The successor comes back as the result. The test does not touch source again, since the
    // conversion may have ended its life.
    CSegment* converted = manager.ConvertToDefaultKind(source);

    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->GetSegmentType(), CSegmentManager::kImageSegment);
    ExpectOnlySourceOf(mpr, converted);
}

TEST_F(Pinning, ARefusedReplacementLeavesTheMprSegmentWithTheSegmentThatStays)
{
    // An unlisted segment cannot be replaced in the list.
    CSegment_Image unlisted;
    std::unique_ptr<CSegment> ownedMprSegment = CSegmentManager::CreateSegment(CSegmentManager::kMprSegment);
    // The raw pointer is taken while the unique_ptr still owns the segment; after the move into
    // the manager that unique_ptr is empty.
    CSegment* mprSegment = ownedMprSegment.get();
    auto* mpr = dynamic_cast<CSegment_MPR*>(mprSegment);
    ASSERT_TRUE(mpr);
    manager.AddSegment(std::move(ownedMprSegment));
    // The link has two ends, the source's list and the back pointer, and both are set by hand
    // since no view was dropped here.
    unlisted.AddMprSegment(mpr);
    mpr->SetSourceSegment(&unlisted);
    CSegment* segment = &unlisted;

    EXPECT_EQ(segmentshowing::ReplaceByKind(manager, segment, CSegmentManager::kFusionSegment, false),
              segmentshowing::Replacement::Refused);

    // The variable was handed to ReplaceByKind and could have been pointed at a successor. After a
    // refusal it must still name the old segment.
    EXPECT_EQ(segment, &unlisted);
    EXPECT_EQ(mpr->GetSourceSegment(), &unlisted);
    EXPECT_EQ(unlisted.GetMprSegments(), std::vector<CSegment*>{mpr});
}

// Makes the image views a 2D segment asks for; a pane that takes one destroys the view it lets go
// at once, so its pinned segment goes with it.
class ImageViewMaking : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return ratio; }
    // The service owns the view and gives out a raw pointer. Growing the vector moves the
    // unique_ptrs and not the views, so pointers given out earlier stay valid until made is
    // cleared or the service goes.
    ISegmentView* CreateImageViewInPane(ISegmentPane& inPane, const ImageData::ViewSettings*) override
    {
        made.push_back(std::make_unique<ImageView>());
        made.back()->pane = &inPane;
        return made.back().get();
    }

    workspacetest::StandInValueRatio ratio;
    std::vector<std::unique_ptr<ImageView>> made;
};

// A pane that tells the manager of the view taking a cell and destroys the view it let go at once,
// as a pane of the working area may.
class CallingBackPane : public Pane {
public:
    // The callbacks run before this method returns, so the manager is entered again while its own
    // call that asked for the new view is still under way.
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool redraw, bool focus) override
    {
        // Read before the base class overwrites the cell. A negative cell or one past the end
        // gives null, and then neither callback is made.
        ISegmentView* leaving = cell >= 0 && static_cast<std::size_t>(cell) < views.size()
                                    ? views[static_cast<std::size_t>(cell)]
                                    : nullptr;
        // When the base class refuses, the old view is still in its cell, so nothing is reported.
        if (!Pane::ReplaceView(cell, view, redraw, focus))
            return false;
        // The replacement is told before the destruction, because the manager needs the leaving
        // view to be known when it handles the exchange.
        if (leaving != nullptr && tellsReplacement)
            manager->OnViewReplaced(leaving, view, redraw);
        // Tells the manager that the view is destroyed; the object itself belongs to the test and
        // lives on, so its fields can still be read.
        if (leaving != nullptr && destroysLeaving)
            manager->OnViewDestroyed(leaving);
        return true;
    }

    // Has to be set before either flag is turned on. With both flags false it is not used.
    CSegmentManager* manager = nullptr;
    bool tellsReplacement = false;
    bool destroysLeaving = false;
};

struct CallBackCase {
    bool tellsReplacement;
    bool destroysLeaving;
};

TEST_F(Pinning, UnpinningIntoAPaneThatCallsBackLeavesNoDeletedSegmentBehind)
{
    const auto services = std::make_shared<ImageViewMaking>();
    workspacetest::UseWorkspaceNeighbours(services);
    // A destructor does the unregistering because a failed ASSERT returns from the test early, and
    // the registration would otherwise carry over into later tests.
    struct Unregister {
        ~Unregister() { workspacetest::UseWorkspaceNeighbours(nullptr); }
    } unregister;
    // Covers the destroy callback alone, the replacement callback alone, and both together, where
    // the second runs after the manager has already dealt with the first.
    const CallBackCase cases[] = {{false, true}, {true, false}, {true, true}};
    for (const CallBackCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << "tells " << entry.tellsReplacement << " destroys " << entry.destroysLeaving);
        // The views made in the last round are released here and not at the end of the loop body,
        // where the manager and pane of that round would still be pointing at them.
        services->made.clear();
        CallingBackPane callingBack;
        ImageView displaced;
        ImageView stays;
        SectionView section;
        CSegmentManager local;
        callingBack.manager = &local;
        callingBack.Hold(displaced, displaced.pane);
        callingBack.Hold(stays, stays.pane);
        CSegment* paneSegment = local.CreateSegmentForPane(CSegmentManager::kImageSegment, &callingBack);
        ASSERT_TRUE(paneSegment);
        paneSegment->SetImageSelection(ImageSelection(ct5n, {}), false, nullptr, PackedPosition::None(), nullptr, false,
                                       0, -1.0, false);
        section.pane = &callingBack;
        callingBack.views[0] = &section;
        // Both callbacks are still off, and the cell was filled directly, so this is the one
        // replacement the manager hears of during the setup.
        ASSERT_TRUE(local.OnViewReplaced(&displaced, &section, true));
        CSegment_MPR* mpr = dynamic_cast<CSegment_MPR*>(section.GetSegment());
        ASSERT_TRUE(mpr);
        // Turned on just before the unpin, so the callbacks act within that call and not during
        // the setup.
        callingBack.tellsReplacement = entry.tellsReplacement;
        callingBack.destroysLeaving = entry.destroysLeaving;

        // Unpinning needs a view of the 2D segment's own class. The service makes it, the pane
        // swaps it in for the section, and the pane calls back before PinView is finished.
        ASSERT_TRUE(local.PinView(&section, PinState::NotPinned, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

        // Exactly one view: the callbacks must not lead the manager to ask for a second one.
        ASSERT_EQ(services->made.size(), 1U);
        ImageView& madeView = *services->made.front();
        EXPECT_EQ(callingBack.views[0], &madeView);
        // The MPR pointer is compared as an address from here on, because its segment is expected
        // to be deleted.
        EXPECT_FALSE(local.ContainsSegment(mpr));
        EXPECT_EQ(local.GetSegments(), std::vector<CSegment*>{paneSegment});
        EXPECT_FALSE(paneSegment->HasMprSegment(mpr));
        EXPECT_TRUE(paneSegment->HasView(&madeView));
        EXPECT_EQ(madeView.GetPinState(), PinState::NotPinned);
        EXPECT_EQ(madeView.GetSegment(), paneSegment);
        // Turned off before the manager is destroyed at the end of the round, so the clean-up runs
        // without calling back into it.
        callingBack.tellsReplacement = false;
        callingBack.destroysLeaving = false;
    }
}

TEST_F(Pinning, AnEmptyViewOfAnotherClassPinnedByTheUserKeepsItsCellAndNoImages)
{
    CallingBackPane callingBack;
    ImageView stays;
    SectionView section;
    // An empty view gives the user's pin no image to keep, which is why the pinned segment is
    // expected without images at the end.
    section.empty = true;
    CSegmentManager local;
    callingBack.manager = &local;
    // If the pin swapped the section out of its cell, the manager would be told of its destruction
    // at once and the checks on its segment would fail.
    callingBack.destroysLeaving = true;
    callingBack.Hold(section, section.pane);
    callingBack.Hold(stays, stays.pane);
    CSegment* paneSegment = local.CreateSegmentForPane(CSegmentManager::kImageSegment, &callingBack);
    ASSERT_TRUE(paneSegment);
    paneSegment->SetImageSelection(ImageSelection(ct5n, {}), false, nullptr, PackedPosition::None(), nullptr, false, 0,
                                   -1.0, false);
    ASSERT_FALSE(paneSegment->GetImageSetConst().IsEmpty());
    // The section has to belong to the 2D segment before the pin, or the test would not be about a
    // view of another class leaving it.
    ASSERT_TRUE(paneSegment->HasView(&section));
    // Image views can be made from here on, as in the working area.
    const auto services = std::make_shared<ImageViewMaking>();
    // Registered after the setup, so no image view could be made in place of the section before
    // the pin is tried.
    workspacetest::UseWorkspaceNeighbours(services);
    struct Unregister {
        ~Unregister() { workspacetest::UseWorkspaceNeighbours(nullptr); }
    } unregister;

    ASSERT_TRUE(local.PinView(&section, PinState::ByUser, PinRedraw::Yes, CSegmentManager::kPinnedSegment));

    // The view being pinned is neither handed to a new image view nor destroyed.
    EXPECT_TRUE(services->made.empty());
    EXPECT_EQ(callingBack.views[0], &section);
    CSegment* pinned = section.GetSegment();
    ASSERT_NE(pinned, paneSegment);
    EXPECT_TRUE(local.ContainsSegment(pinned));
    EXPECT_TRUE(pinned->HasView(&section));
    // The empty view takes no images along, while the pane's segment, checked next, keeps its own.
    EXPECT_TRUE(pinned->GetImageSetConst().IsEmpty());
    EXPECT_FALSE(paneSegment->GetImageSetConst().IsEmpty());
}

// ---------------------------------------------------------------------- the frames' pin command

TEST_F(Pinning, TheFramesPinCommandPinsForTheUserAndUnpinsThroughTheViewBridge)
{
    ImageView view;
    ImageView other;
    ASSERT_TRUE(ShowInTwoCells(view, other));
    // The frame's side of the same view. The PinView overload that takes it has to find its way
    // back to the segment view through the registered bridge.
    IFrameView& frameView = workspacetest::OneViewBridge::FrameViewOf(view);
    // Without the view folders' bridge the frame's view reaches no segment view.
    EXPECT_FALSE(manager.PinView(frameView, true, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    EXPECT_EQ(view.GetPinState(), PinState::NotPinned);

    // Held in a named local, so the bridge stays registered for both the pin and the unpin below.
    const workspacetest::RegisteredBridge bridge(view);
    // This overload takes a bool: true pins as ByUser and false goes to NotPinned, so ByOtherView
    // cannot be asked for this way.
    ASSERT_TRUE(manager.PinView(frameView, true, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    EXPECT_EQ(view.GetPinState(), PinState::ByUser);
    EXPECT_EQ(CountPinnedSegments(), 1U);
    ASSERT_TRUE(manager.PinView(frameView, false, PinRedraw::Yes, CSegmentManager::kPinnedSegment));
    EXPECT_EQ(view.GetPinState(), PinState::NotPinned);
    EXPECT_EQ(CountPinnedSegments(), 0U);
    EXPECT_TRUE(pane.GetSegment()->HasView(&view));
}

}
