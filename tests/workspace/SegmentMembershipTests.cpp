// A segment's own side of a synchronisation: linking secondaries (and who is left out), leaving,
// removing links by type, handing over, pane grids, taking the lead from a view and the image a
// secondary finds for the primary's.
#include "objectmodel/CorrelationBase_C.h"
#include "settings/BehaviourSettings.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SyncAllViewsScope.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace membershiptest {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::SyncAllViewsScope;
using workspacetest::TestSegment;
using workspacetest::Uid;

// A pane that keeps the grid it was given and says whether it is disabled.
class GridPane : public workspacetest::StandInPane {
public:
    std::int32_t GetColumns() const override { return columns; }
    std::int32_t GetRows() const override { return rows; }
    // Every call is logged, even one that repeats the current size, so a test can tell "no grid
    // was passed" from "the same grid was passed again". It always answers true; refusing a grid
    // is staged through allowsGrid instead.
    bool SetGrid(std::int32_t newColumns, std::int32_t newRows) override
    {
        columns = newColumns;
        rows = newRows;
        grids.emplace_back(newColumns, newRows);
        return true;
    }
    // Only counted, so a test can check that a grid change laid the pane out once and not twice.
    void UpdateWorkingArea() override { ++layouts; }
    void RefreshAll() override { ++repaints; }
    bool IsDisabled() const override { return disabled; }

    std::int32_t columns = 1;
    std::int32_t rows = 1;
    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
    int layouts = 0;
    int repaints = 0;
    bool disabled = false;
};

// The pane a member segment shows; held in a base so that it outlives the segment's release of
// its panes.
struct MemberPaneHolder {
    // As the first base of MemberSegment this is built before TestSegment and destroyed after it.
    // A plain member of MemberSegment would already be gone when the TestSegment destructor runs.
    GridPane pane;
};

// A segment of one pane that records the plane its slice search was asked for; it can stand for
// the MPR kind.
class MemberSegment : public MemberPaneHolder, public TestSegment {
public:
    // The pane already exists here because its holder is the earlier base. Each segment starts
    // with one pane, so two of them match in pane count unless a test adds another.
    MemberSegment() { AddPane(pane); }
    // Links and expectations go by the address of a segment, so a copy would be a different member
    // with a pane of its own.
    MemberSegment(const MemberSegment&) = delete;
    MemberSegment& operator=(const MemberSegment&) = delete;

    // Answers with found whatever plane is asked for, null by default. A test therefore learns
    // about the plane from searched, not from the returned image; the list parameter is ignored.
    ImagePtr FindSliceNearPlane(const zolib::Plane& plane, std::vector<ImagePtr>*) const override
    {
        searched.push_back(plane);
        return found;
    }
    void MarkAsMpr() { m_isMprKind = true; }
    std::int32_t GetSegmentType() const override { return kind; }

    // Mutable because the search that fills it is const. It grows with each search until a test
    // clears it.
    mutable std::vector<zolib::Plane> searched;
    ImagePtr found;
    std::int32_t kind = 0;
};

// Lets a braced list be used inside EXPECT_EQ, which cannot take one directly. Vectors compare in
// order, so expectations written with it also check the order of the secondaries and that none
// appears twice.
std::vector<CSegment*> Members(std::initializer_list<CSegment*> segments)
{
    return segments;
}

// ---------------------------------------------------------------------- linking

TEST(SegmentMembership, LinkingIsRefusedForNoSegmentItselfOtherPaneCountsAndSingleOnlyPanes)
{
    struct Case {
        const char* name;
        bool secondPane;
        bool gridRefused;
        bool self;
        bool none;
    };
    // One flag is set per row, so each refusal has a single cause.
    for (const Case c : {Case{"no segment", false, false, false, true}, Case{"itself", false, false, true, false},
                         Case{"one pane against two", true, false, false, false},
                         Case{"a pane that must stand alone", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        GridPane extra; // outlives the segment that shows it
        MemberSegment primary;
        MemberSegment other;
        // With the extra pane the target shows two panes against the one of the primary.
        if (c.secondPane)
            other.AddPane(extra);
        other.pane.allowsGrid = !c.gridRefused;
        // The cast gives the inner choice the common type CSegment*, since the two branches would
        // otherwise be a null constant or differing pointers to the compiler and the reader alike.
        CSegment* target = c.none ? nullptr : c.self ? static_cast<CSegment*>(&primary) : &other;

        EXPECT_FALSE(primary.LinkSecondary(SyncLink::kAutomatic, target));
        // A refusal must leave nothing behind: not even a group without links may stay on the
        // primary.
        EXPECT_EQ(primary.GetSyncGroup(), nullptr);
        EXPECT_EQ(other.GetPrimarySegment(), nullptr);
    }
}

TEST(SegmentMembership, SegmentsThatMayNotFollowAreLeftOutAndTheEmptyGroupGoes)
{
    struct Case {
        const char* name;
        bool mpr;
        std::int32_t linkFlags;
        bool firstPaneDisabled;
    };
    // The MPR case holds while MPR synchronisation is off, as it is by default.
    ASSERT_FALSE(Settings::GetExperimentalMprSynchronization());
    // Every segment here has one pane that accepts a grid, so the refusals of the previous test
    // cannot be the cause. The last row needs both its link flags and the disabled pane.
    for (const Case c : {Case{"an MPR segment", true, 0, false}, Case{"a linked pair other than CPR", false, 3, false},
                         Case{"a pair member whose first pane is disabled", false, 1, true}}) {
        SCOPED_TRACE(c.name);
        MemberSegment primary;
        MemberSegment other;
        if (c.mpr)
            other.MarkAsMpr();
        other.SetLinkFlags(c.linkFlags);
        other.pane.disabled = c.firstPaneDisabled;

        EXPECT_FALSE(primary.LinkSecondary(SyncLink::kAutomatic, &other));
        // The primary had no group before the request, so it must have none afterwards; a group
        // left with no links would make it look like a leader.
        EXPECT_EQ(primary.GetSyncGroup(), nullptr);
        EXPECT_EQ(other.GetPrimarySegment(), nullptr);
    }
}

TEST(SegmentMembership, ALeftOutSegmentLeavesAGroupWithOtherLinksAsItWas)
{
    ASSERT_FALSE(Settings::GetExperimentalMprSynchronization());
    MemberSegment primary;
    MemberSegment secondary;
    MemberSegment mpr;
    mpr.MarkAsMpr();
    // RecordLink writes the link directly, so the starting state does not depend on LinkSecondary,
    // the method being tested. LeadSyncGroup supplies the group when the segment has none yet.
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kManual, true);

    // The group still has links, so the request answers true; the MPR segment follows nobody.
    EXPECT_TRUE(primary.LinkSecondary(SyncLink::kAutomatic, &mpr));
    // Since the answer was true, only the member list and the missing primary show that the MPR
    // segment was left out. A caller cannot read true as "this segment was linked".
    EXPECT_EQ(primary.GetSecondaries(), Members({&secondary}));
    EXPECT_EQ(mpr.GetPrimarySegment(), nullptr);
    EXPECT_EQ(secondary.GetSyncType(), SyncLink::kManual);
}

TEST(SegmentMembership, LinkingALeaderMovesItsSecondariesAfterItIntoTheNewGroup)
{
    MemberSegment primary;
    MemberSegment leader;
    MemberSegment first;
    MemberSegment second;
    leader.LeadSyncGroup().RecordLink(first, SyncLink::kManual, false);
    // The two links differ in type on purpose: after the move both must carry the type of the new
    // request, so the manual one has to change.
    leader.LeadSyncGroup().RecordLink(second, SyncLink::kAutomatic, false);

    EXPECT_TRUE(primary.LinkSecondary(SyncLink::kAutomatic, &leader));

    // The leader comes first, followed by its former secondaries in the order in which it held
    // them.
    EXPECT_EQ(primary.GetSecondaries(), Members({&leader, &first, &second}));
    // Groups do not nest: the former leader gives up its own group on becoming a secondary.
    EXPECT_EQ(leader.GetSyncGroup(), nullptr);
    for (const MemberSegment* segment : {&leader, &first, &second}) {
        EXPECT_EQ(segment->GetPrimarySegment(), &primary);
        EXPECT_EQ(segment->GetSyncType(), SyncLink::kAutomatic);
    }
    EXPECT_TRUE(primary.IsPrimaryOf(&first));
    EXPECT_FALSE(leader.IsPrimaryOf(&first));
}

TEST(SegmentMembership, AnExistingLinkAnswersTrueUnchangedAndASecondaryPassesTheRequestOn)
{
    MemberSegment primary;
    MemberSegment secondary;
    MemberSegment newcomer;
    // The link is automatic while the requests below ask for manual, so an overwritten type would
    // show.
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, false);

    // Either direction of an existing link: nothing changes, not even the type.
    EXPECT_TRUE(primary.LinkSecondary(SyncLink::kManual, &secondary));
    EXPECT_TRUE(secondary.LinkSecondary(SyncLink::kManual, &primary));
    EXPECT_EQ(secondary.GetSyncType(), SyncLink::kAutomatic);
    // The request made through the secondary must not have given it a group of its own.
    EXPECT_EQ(secondary.GetSyncGroup(), nullptr);

    // A secondary never leads: the newcomer joins its primary's group.
    EXPECT_TRUE(secondary.LinkSecondary(SyncLink::kManual, &newcomer));
    EXPECT_EQ(primary.GetSecondaries(), Members({&secondary, &newcomer}));
    // The type of the request applies to the newcomer only; the existing link was checked above to
    // stay automatic.
    EXPECT_EQ(newcomer.GetSyncType(), SyncLink::kManual);
    EXPECT_EQ(secondary.GetSyncGroup(), nullptr);
}

TEST(SegmentMembership, TwoSecondariesOfOnePrimaryLinkedToEachOtherLeaveIt)
{
    MemberSegment primary;
    MemberSegment first;
    MemberSegment second;
    primary.LeadSyncGroup().RecordLink(first, SyncLink::kAutomatic, false);
    primary.LeadSyncGroup().RecordLink(second, SyncLink::kAutomatic, false);

    // Both already follow the same primary, so this is neither a link between the two nor a
    // newcomer to pass on. They leave together and the segment that was asked becomes the leader.
    EXPECT_TRUE(first.LinkSecondary(SyncLink::kManual, &second));

    // Both of its links are gone, and a group without links does not stay.
    EXPECT_EQ(primary.GetSyncGroup(), nullptr);
    EXPECT_EQ(first.GetSecondaries(), Members({&second}));
    EXPECT_EQ(second.GetPrimarySegment(), &first);
    EXPECT_EQ(first.GetPrimarySegment(), nullptr);
}

// ---------------------------------------------------------------------- leaving

TEST(SegmentMembership, StoppingReleasesAPrimarysGroupOrTakesASecondaryOut)
{
    MemberSegment primary;
    MemberSegment first;
    MemberSegment second;
    primary.LeadSyncGroup().RecordLink(first, SyncLink::kAutomatic, true);
    primary.LeadSyncGroup().RecordLink(second, SyncLink::kManual, true);

    // On a secondary the call ends only its own link; the primary goes on leading the other one.
    first.StopSynchronisation(true);
    EXPECT_EQ(first.GetPrimarySegment(), nullptr);
    EXPECT_EQ(primary.GetSecondaries(), Members({&second}));

    // The last link going takes the group with it.
    primary.RemoveSecondary(&second, true);
    EXPECT_EQ(primary.GetSyncGroup(), nullptr);
    EXPECT_EQ(second.GetPrimarySegment(), nullptr);

    // The group was released just above, so this starts a new one and shows that a segment can
    // lead again after losing its last link.
    primary.LeadSyncGroup().RecordLink(first, SyncLink::kAutomatic, true);
    primary.StopSynchronisation(true);
    EXPECT_EQ(primary.GetSyncGroup(), nullptr);
    EXPECT_EQ(first.GetPrimarySegment(), nullptr);
    // Zero is the type of a segment that follows nobody, so the type is cleared along with the
    // primary.
    EXPECT_EQ(first.GetSyncType(), 0);
}

TEST(SegmentMembership, RemovingTheLinksOfOneTypeKeepsTheOthersOrEndsTheGroup)
{
    {
        MemberSegment primary;
        MemberSegment automatic;
        MemberSegment manual;
        // The link to be removed is recorded first and the one to survive second, so the removal
        // has to go past the first entry without losing the next.
        primary.LeadSyncGroup().RecordLink(manual, SyncLink::kManual, true);
        primary.LeadSyncGroup().RecordLink(automatic, SyncLink::kAutomatic, true);

        primary.RemoveSecondariesOfType(SyncLink::kManual);

        EXPECT_EQ(primary.GetSecondaries(), Members({&automatic}));
        EXPECT_EQ(automatic.GetSyncType(), SyncLink::kAutomatic);
        EXPECT_EQ(manual.GetPrimarySegment(), nullptr);
    }
    {
        MemberSegment primary;
        MemberSegment manual;
        primary.LeadSyncGroup().RecordLink(manual, SyncLink::kManual, true);
        // Here the only link is of the removed type, so the whole group must go rather than stay
        // empty.
        primary.RemoveSecondariesOfType(SyncLink::kManual);
        EXPECT_EQ(primary.GetSyncGroup(), nullptr);
        EXPECT_EQ(manual.GetPrimarySegment(), nullptr);
    }
}

TEST(SegmentMembership, UnlinkForgetsThePrimaryOnlyOnTheSecondarysSide)
{
    // The group lets its secondary go after Unlink: here the primary goes first instead.
    MemberSegment secondary;
    // Locals are destroyed in reverse order, so declaring the primary second makes it go first,
    // while the secondary still exists.
    MemberSegment primary;
    // Unlinking a segment that has no primary must be harmless.
    secondary.Unlink();
    EXPECT_EQ(secondary.GetPrimarySegment(), nullptr);
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);
    secondary.Unlink();
    EXPECT_EQ(secondary.GetPrimarySegment(), nullptr);
    EXPECT_FALSE(secondary.IsSynchronised());
}

// ---------------------------------------------------------------------- roles

TEST(SegmentMembership, RolesAnswerTheirTypeAndTheirSecondaries)
{
    MemberSegment primary;
    MemberSegment secondary;
    MemberSegment alone;
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kManual, false);

    EXPECT_EQ(secondary.GetSyncType(), SyncLink::kManual);
    // The type belongs to the link of a secondary. A primary answers 0 although the link it leads
    // is manual, just like a segment that stands alone.
    EXPECT_EQ(primary.GetSyncType(), 0);
    EXPECT_EQ(alone.GetSyncType(), 0);
    EXPECT_TRUE(primary.IsPrimaryOf(&secondary));
    EXPECT_FALSE(primary.IsPrimaryOf(&alone));
    // Null is a permitted question and is answered with false.
    EXPECT_FALSE(primary.IsPrimaryOf(nullptr));
    EXPECT_TRUE(alone.GetSecondaries().empty());
    EXPECT_TRUE(secondary.GetSecondaries().empty());
    // Roles that have nothing to ask for answer false.
    EXPECT_FALSE(alone.Resynchronise(PackedPosition::None(), PackedPosition::None()));
    EXPECT_FALSE(alone.BecomePrimary({0, 0}, {0, 0}));
    // A primary leads already, so there is no lead to take and the answer is false, not true.
    EXPECT_FALSE(primary.BecomePrimary({0, 0}, {0, 0}));
}

TEST(SegmentMembership, HandingOverIsRefusedToASegmentThatTakesPartAlready)
{
    MemberSegment primary;
    MemberSegment secondary;
    MemberSegment otherPrimary;
    MemberSegment otherSecondary;
    MemberSegment alone;
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);
    otherPrimary.LeadSyncGroup().RecordLink(otherSecondary, SyncLink::kAutomatic, true);

    // Both roles are tried as the giving side. The casts give the braced list a single element
    // type.
    for (CSegment* from : {static_cast<CSegment*>(&primary), static_cast<CSegment*>(&secondary)}) {
        EXPECT_FALSE(from->HandOverSynchronisation(nullptr));
        EXPECT_FALSE(from->HandOverSynchronisation(from));
        // A receiver that already leads or follows is refused, since accepting would mix two
        // groups.
        EXPECT_FALSE(from->HandOverSynchronisation(&otherPrimary));
        EXPECT_FALSE(from->HandOverSynchronisation(&otherSecondary));
    }
    // A segment with no place has nothing to hand over.
    MemberSegment stranger;
    // The stranger is free to receive, so the refusal can only come from the giving side.
    EXPECT_FALSE(alone.HandOverSynchronisation(&stranger));
    // Checked after all the attempts: none of the refused calls may have moved a link in either
    // group.
    EXPECT_EQ(primary.GetSecondaries(), Members({&secondary}));
    EXPECT_EQ(otherPrimary.GetSecondaries(), Members({&otherSecondary}));
}

TEST(SegmentMembership, APrimaryHandsItsGroupOverAndASecondaryItsLink)
{
    MemberSegment primary;
    MemberSegment secondary;
    MemberSegment successor;
    MemberSegment replacement;
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);

    // A primary passes on its whole group. It does not follow its successor afterwards: the
    // secondaries are exactly those it had before.
    EXPECT_TRUE(primary.HandOverSynchronisation(&successor));
    EXPECT_EQ(primary.GetSyncGroup(), nullptr);
    EXPECT_EQ(successor.GetSecondaries(), Members({&secondary}));
    EXPECT_EQ(secondary.GetPrimarySegment(), &successor);

    // Continues from the state above. A secondary passes on only its own link, so the replacement
    // takes its place under the same primary and the secondary is left free.
    EXPECT_TRUE(secondary.HandOverSynchronisation(&replacement));
    EXPECT_EQ(successor.GetSecondaries(), Members({&replacement}));
    EXPECT_EQ(replacement.GetPrimarySegment(), &successor);
    EXPECT_EQ(secondary.GetPrimarySegment(), nullptr);
}

TEST(SegmentMembership, TakingTheLeadFromAViewOutsideTheMapIsRefused)
{
    MemberSegment primary;
    MemberSegment secondary;
    StandInView placed;
    // Never handed to Place, so the map of the secondary has no cell for it, and that is the
    // ground for the refusal below.
    StandInView outside;
    secondary.Place(placed, {0, 0});
    secondary.SetGrid({1, 1});

    // A segment that follows nobody leads already.
    EXPECT_TRUE(secondary.BecomePrimaryFromView(&outside));

    // From here the segment does follow someone, so the view now matters: the same call that
    // answered true before has to be refused.
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);
    EXPECT_FALSE(secondary.BecomePrimaryFromView(&outside));
    EXPECT_FALSE(secondary.BecomePrimaryFromView(nullptr));
    // The position of the view must be found before anything changes, or a refusal would leave the
    // link half undone.
    EXPECT_EQ(secondary.GetPrimarySegment(), &primary);
    EXPECT_EQ(primary.GetSecondaries(), Members({&secondary}));
}

TEST(SegmentMembership, AMatrixOnASecondaryLeavesItUnsyncedWithoutMatchingAgain)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("membermatrix", 3, 2.0));
    MemberSegment primary;
    // A real image segment, because the test is about what its own SetDisplayMode does to an
    // existing link.
    CSegment_Image secondary;
    primary.Fill(series);
    primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);
    ASSERT_TRUE(secondary.IsSynchronised());

    secondary.SetDisplayMode(SegmentDisplayMode::Matrix);

    EXPECT_EQ(secondary.GetDisplayMode(), SegmentDisplayMode::Matrix);
    // Following a primary and being synchronised are separate states: the link stays while the
    // segment counts as unsynchronised.
    EXPECT_EQ(secondary.GetPrimarySegment(), &primary);
    EXPECT_FALSE(secondary.IsSynchronised());
    // The link is left as it was: no series of the secondary was written into it. (A match of a
    // matrix is refused before it writes anything, so this holds only while nothing else does.)
    EXPECT_EQ(primary.GetSyncGroup()->FindLink(&secondary)->series, nullptr);
}

// ---------------------------------------------------------------------- pane grids

TEST(SegmentMembership, APaneGridWithoutSynchronisationChangesNothing)
{
    MemberSegment segment;
    // The arguments after the first are columns, then rows. Without a group the segment itself
    // does not apply the grid either, so neither a grid nor a layout is recorded.
    segment.SetPaneGrid(0, 2, 3);
    EXPECT_TRUE(segment.pane.grids.empty());
    EXPECT_EQ(segment.pane.layouts, 0);
}

TEST(SegmentMembership, APaneGridReachesTheGroupWhenEveryViewFollowsAndStaysLocalOtherwise)
{
    struct Case {
        const char* name;
        bool allViews;
        bool fromSecondary;
        // The expected changes are listed per side, because the segment that is asked is not
        // always one that changes: a pinned primary stays as it is even when its secondary passes
        // a grid on.
        bool primaryChanges;
        bool secondaryChanges;
        std::int32_t primaryKind;
    };
    // A pinned primary keeps its own grid: its group passes the change to the secondaries only.
    for (const Case c : {Case{"primary, every view follows", true, false, true, true, 0},
                         Case{"secondary, every view follows", true, true, true, true, 0},
                         Case{"secondary of a pinned primary, every view follows", true, true, false, true, 5},
                         Case{"primary, first view only", false, false, true, false, 0},
                         Case{"secondary, first view only", false, true, false, true, 0}}) {
        SCOPED_TRACE(c.name);
        SyncAllViewsScope scope(c.allViews);
        MemberSegment primary;
        MemberSegment secondary;
        // Reaches the group through GetSegmentType; 5 is the kind used here for the pinned
        // primary.
        primary.kind = c.primaryKind;
        primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);

        (c.fromSecondary ? static_cast<CSegment&>(secondary) : primary).SetPaneGrid(0, 2, 3);

        // One entry only: a group that sent the change back to the segment it came from would
        // record the grid twice.
        const std::vector<std::pair<std::int32_t, std::int32_t>> changed{{2, 3}};
        EXPECT_EQ(primary.pane.grids, c.primaryChanges ? changed : decltype(changed){});
        EXPECT_EQ(secondary.pane.grids, c.secondaryChanges ? changed : decltype(changed){});
        EXPECT_EQ(primary.pane.layouts, c.primaryChanges ? 1 : 0);
    }
}

TEST(SegmentMembership, ASecondaryCopiesThePrimarysPaneGridsAndStartsAtItsRow)
{
    SyncAllViewsScope scope(true);
    struct Case {
        const char* name;
        bool askPrimary;
        std::int32_t secondaryLinkFlags;
        bool copied;
    };
    for (const Case c : {Case{"the secondary asks", false, 0, true}, Case{"the primary asks", true, 0, true},
                         Case{"a linked pair keeps its own", false, 3, false}}) {
        SCOPED_TRACE(c.name);
        MemberSegment primary;
        MemberSegment secondary;
        // Written straight into the fields, not through SetGrid, so the log of the primary stays
        // empty and any grid set on it by the copy would show below.
        primary.pane.columns = 2;
        primary.pane.rows = 3;
        primary.SetScroll({0, 4});
        // RecordLink does not apply the rule that keeps such a segment from being linked, so the
        // copy itself has to respect the flags.
        secondary.SetLinkFlags(c.secondaryLinkFlags);
        primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);

        (c.askPrimary ? static_cast<CSegment&>(primary) : secondary).CopyPaneGridsFromPrimary();

        using Grids = std::vector<std::pair<std::int32_t, std::int32_t>>;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ(secondary.pane.grids, (c.copied ? Grids{{2, 3}} : Grids{}));
        EXPECT_EQ(secondary.pane.repaints, c.copied ? 1 : 0);
        EXPECT_TRUE(primary.pane.grids.empty());
        if (c.copied) {
            // The column and row of the primary's scroll position are taken over together, here 0
            // and 4.
            EXPECT_EQ(secondary.GetScrollPosition(), PackedPosition(0, 4));
        }
    }
}

TEST(SegmentMembership, AFollowedViewKeepsItsCellWhenItStillFitsTheNewGrid)
{
    SyncAllViewsScope scope(false);
    struct Case {
        std::int32_t cell;
        std::int32_t columns;
        std::int32_t rows;
        std::int32_t expectedCell;
        // The index of the view selected beforehand; -1 selects none.
        std::int32_t selected;
    };
    // Old grid 2 x 2: cell 3 is (1, 1); it survives a 2 x 2 grid, not a 1 x 2 one. Cell 2 is
    // (0, 1), which is cell 3 of a 3 x 2 grid. A selected view is followed whatever survives.
    for (const Case c : {Case{3, 2, 2, 3, -1}, Case{3, 1, 2, 0, -1}, Case{1, 3, 1, 1, -1}, Case{2, 3, 2, 3, -1},
                         Case{3, 2, 2, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << ", selected " << c.selected);
        MemberSegment primary;
        MemberSegment secondary;
        primary.pane.columns = 2;
        primary.pane.rows = 2;
        StandInView views[4];
        for (StandInView& view : views) {
            // The view and the pane must know each other, and the views are listed in cell order,
            // so that views[i] stands for cell i.
            view.pane = &primary.pane;
            primary.pane.views.push_back(&view);
        }
        if (c.selected >= 0)
            views[c.selected].selected = true;
        primary.LeadSyncGroup().RecordLink(secondary, SyncLink::kAutomatic, true);
        // The map has to exist before the position of a view is asked for as the followed key.
        primary.RebuildViewMap(false);
        CSegmentSyncGroup& group = *primary.GetSyncGroup();
        group.SetSyncViewKey(primary.GetViewGridPosition(&views[c.cell]));

        primary.SetPaneGrid(0, c.columns, c.rows);

        // The expected position is read after the change, so it is the place of the view in the
        // new grid, not in the old one.
        EXPECT_EQ(group.GetSyncViewKey(), primary.GetViewGridPosition(&views[c.expectedCell]));
        // At least one repaint is required; the exact number is left open.
        EXPECT_GT(views[c.expectedCell].invalidations, 0);
    }
}

// ---------------------------------------------------------------------- the image for the primary's

class ShiftingCorrelation : public odm::CorrelationBase_C {
public:
    ShiftingCorrelation(double shift, bool degenerate)
        : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", 1), m_shift(shift), m_degenerate(degenerate)
    {
    }
    zolib::Plane MapPlane(const zolib::Plane& plane) const override
    {
        // A plane without a normal describes no place, so whoever asked has to notice this and do
        // without the mapping.
        if (m_degenerate)
            return zolib::Plane(0.0, 0.0, 0.0, 1.0);
        // Points satisfy Ax + By + Cz + D = 0, so for C = 1 the plane lies at z = -D: with a shift
        // of 100, z = 14 has D = -14, which becomes -114, or z = 114. It agrees with MapPoint only
        // while C is 1, as in these tests.
        return zolib::Plane(plane.A(), plane.B(), plane.C(), plane.D() - m_shift);
    }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return {point.x, point.y, point.z + m_shift}; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    double m_shift;
    bool m_degenerate;
};

class MatchingImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second image is given no position, so it yields no plane.
        primarySeries = keeper.SeriesOf({Axial(Uid("memberp", 1), 1, 14.0), Axial(Uid("memberp", 2), 2, std::nullopt)});
        secondarySeries = keeper.SeriesOf({Axial(Uid("members", 1), 1, 50.0)});
        secondary.Fill(secondarySeries);
        // A real image as the answer of the search lets a test tell a search that ran from an
        // early null.
        secondary.found = workspacetest::ImagesOf(secondarySeries).front();
        zolib::Plane plane;
        // The images are told apart by whether a plane can be had from them, not by their order in
        // the series.
        for (const ImagePtr& image : workspacetest::ImagesOf(primarySeries))
            (CSegment::GetImagePlane(image, plane) ? primaryImage : planelessImage) = image;
        ASSERT_TRUE(primaryImage && planelessImage);
    }
    // The registration is installed through static calls, not held by the fixture, so it would
    // otherwise reach into the next test.
    void TearDown() override { workspacetest::OneCorrelationRegistrations::Uninstall(); }

    // Not part of SetUp, because the type differs between tests and one of them first asks without
    // a link.
    void Link(std::int32_t type) { primary.LeadSyncGroup().RecordLink(secondary, type, true); }
    // The link's plane as a match leaves it: the group keeps it for the secondary.
    void SetLinkPlane(const zolib::Plane& plane)
    {
        // Link must have been called before, since both the group and the link are used without a
        // check for null.
        const CSegmentSyncGroup& group = *primary.GetSyncGroup();
        const_cast<SyncLink&>(*group.FindLink(&secondary)).plane = plane;
    }

    // Declared first and so destroyed last, after the series, images and segments below.
    workspacetest::SeriesKeeper keeper;
    SeriesPtr primarySeries;
    SeriesPtr secondarySeries;
    ImagePtr primaryImage;
    ImagePtr planelessImage;
    MemberSegment primary;
    MemberSegment secondary;
};

TEST_F(MatchingImageTest, NoImageOnePlanelessOrNoLinkFindsNothing)
{
    // The image is usable here, so the missing link alone explains the null.
    EXPECT_EQ(secondary.FindMatchingImage(primaryImage, nullptr), nullptr);
    Link(SyncLink::kAutomatic);
    EXPECT_EQ(secondary.FindMatchingImage(nullptr, nullptr), nullptr);
    EXPECT_EQ(secondary.FindMatchingImage(planelessImage, nullptr), nullptr);
    EXPECT_TRUE(secondary.searched.empty());
}

TEST_F(MatchingImageTest, AnAutomaticLinkCarriesThePlaneThroughTheRegistration)
{
    struct Case {
        const char* name;
        bool registered;
        bool degenerate;
        double expectedZ;
    };
    // The primary image lies at z = 14. A shift of 100 gives 114; with no registration, or with
    // one that returns no usable plane, the search uses 14 unchanged.
    for (const Case c : {Case{"registered", true, false, 114.0}, Case{"no registration", false, false, 14.0},
                         Case{"a registration that cannot carry a plane", true, true, 14.0}}) {
        SCOPED_TRACE(c.name);
        if (c.registered)
            workspacetest::OneCorrelationRegistrations::Install(
                primarySeries.get(), secondarySeries.get(),
                utility::intrusive_ptr<odm::CorrelationBase_C>(new ShiftingCorrelation(100.0, c.degenerate)));
        else
            workspacetest::OneCorrelationRegistrations::Uninstall();
        // The rows share one fixture, so the link made in the first row serves the others too.
        if (!primary.GetSyncGroup())
            Link(SyncLink::kAutomatic);
        // Removes the plane recorded by the previous row, so that the size check below counts this
        // search only.
        secondary.searched.clear();

        EXPECT_EQ(secondary.FindMatchingImage(primaryImage, nullptr), secondary.found);
        ASSERT_EQ(secondary.searched.size(), 1u);
        EXPECT_NEAR(-secondary.searched.front().D(), c.expectedZ, 1e-9);
        // Reading z as -D is valid only for a normal of length one along z, which this confirms.
        EXPECT_NEAR(secondary.searched.front().C(), 1.0, 1e-12);
    }
}

TEST_F(MatchingImageTest, AManualLinkMovesItsPlaneAsFarAsThePrimaryMovedFromTheReference)
{
    Link(SyncLink::kManual);
    // Matched with the primary at z = 10 and the secondary at z = 50; the primary is now at 14.
    SetLinkPlane(zolib::Plane(0.0, 0.0, 1.0, -50.0));
    // The primary moved from 10 to 14, that is by 4, so the plane of the link moves from 50 to 54.
    // The reference belongs to the group, while the plane belongs to the single link.
    primary.GetSyncGroup()->referencePlane = zolib::Plane(0.0, 0.0, 1.0, -10.0);
    // A registration plays no part in a manual link.
    workspacetest::OneCorrelationRegistrations::Install(
        primarySeries.get(), secondarySeries.get(),
        utility::intrusive_ptr<odm::CorrelationBase_C>(new ShiftingCorrelation(100.0, false)));

    EXPECT_EQ(secondary.FindMatchingImage(primaryImage, nullptr), secondary.found);
    ASSERT_EQ(secondary.searched.size(), 1u);
    // A shift of 100 from the registration would put the plane far from 54, so this also shows
    // that it was not applied.
    EXPECT_NEAR(-secondary.searched.front().D(), 54.0, 1e-9);
}

}
