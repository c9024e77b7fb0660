// The synchronisation group's own operations over segments of one known axial series: its links
// and their order, releasing secondaries (each returns to the image its active view showed),
// handing the group or a link to another segment, pane grids, zoom and pan handed on through the
// primary, and the bookkeeping of first-view-only mode.
#include "imagedata/ViewSettings.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SeriesContextView.h"
#include "tests/workspace/SyncAllViewsScope.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace syncgrouptest {

using workspacetest::ImagePtr;
using workspacetest::SeriesContextView;
using workspacetest::SeriesPtr;

// A pane whose grid can be set; each grid and each re-layout of its working area is kept.
class GridPane : public workspacetest::StandInPane {
public:
    // The grid is only recorded, not applied, so the pane keeps its two views and a test can read
    // back which calls a group made. The result true reports the grid as accepted.
    bool SetGrid(std::int32_t columns, std::int32_t rows) override
    {
        grids.emplace_back(columns, rows);
        return true;
    }
    // Counted apart from the grids, so that a test can tell a grid that was set but not laid out
    // from one that was.
    void UpdateWorkingArea() override { ++layouts; }

    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
    int layouts = 0;
};

// A test segment that counts how often a group let it go (its kind's own Unlink) and how often
// it rebuilt its view map without restoring a position.
class GroupSegment : public workspacetest::TestSegment {
public:
    void Unlink() override
    {
        // The override only observes: the base class still does its own work after the count.
        ++unlinks;
        TestSegment::Unlink();
    }
    void RebuildViewMap(bool restorePosition) override
    {
        // Only calls with false count. The Member constructor makes such a call itself, so the
        // counter is not zero when a test body starts, and the tests compare it with a value read
        // beforehand.
        if (!restorePosition)
            ++plainViewMapRebuilds;
        TestSegment::RebuildViewMap(restorePosition);
    }

    int unlinks = 0;
    int plainViewMapRebuilds = 0;
};

// A segment of `paneCount` panes with two views each, stacked in one column over the series.
struct Member {
    // The steps build on each other: the series is filled in first, then come the panes with their
    // views, then the view map and the position table, and only at the end is each view given its
    // image. A loop placed earlier would ask the segment for positions before its tables were
    // built for these panes.
    explicit Member(const SeriesPtr& series, std::size_t paneCount = 1) : panes(paneCount)
    {
        views.reserve(paneCount); // the panes keep pointers to the views
        segment.Fill(series);
        for (GridPane& pane : panes) {
            // The range is evaluated once per pane: it adds one array of two views and hands back
            // a reference to it, so the loop fills the stored views in place. Filling a temporary
            // and copying it in would leave the pane and the segment with pointers to views that
            // are gone.
            for (SeriesContextView& view : views.emplace_back()) {
                view.pane = &pane;
                view.segment = &segment;
                view.series = series;
                pane.views.push_back(&view);
            }
            segment.AddPane(pane);
        }
        // Both tables are built before the loop below asks for view positions and images. No
        // position is restored, as a new segment has none to return to.
        segment.RebuildViewMap(false);
        segment.RebuildPositionTable(-1, false);
        // Every view shows what its cell holds.
        for (auto& pair : views)
            for (SeriesContextView& view : pair)
                view.shown = segment.GetImageAtPosition(segment.GetViewPosition(&view));
    }
    // The panes and the segment hold addresses inside this object, so a copy would point into its
    // source. Deleting the copy also leaves no implicit move, which is why the tests build each
    // Member in place as a local.
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    // Cell 0 is the upper view of a pane and cell 1 the one below it. In a one-pane member they
    // have the view keys (0, 0) and (0, 1), which the tests below expect.
    SeriesContextView& View(std::size_t pane, std::size_t cell) { return views[pane][cell]; }
    int Invalidations() const
    {
        // The sum covers all views of all panes, so a test sees that something was redrawn but not
        // which view. Tests read it before and after a call and compare.
        int sum = 0;
        for (const auto& pair : views)
            for (const SeriesContextView& view : pair)
                sum += view.invalidations;
        return sum;
    }

    // Destruction runs in reverse order of declaration, so the segment goes before the panes that
    // were added to it. Keep the segment last.
    std::vector<GridPane> panes;
    std::vector<std::array<SeriesContextView, 2>> views;
    GroupSegment segment;
};

// A primary with three secondaries linked in order: a (automatic, synced), b (manual, synced)
// and c (automatic, unsynced).
struct ThreeLinks {
    // Members are initialised in the order of their declaration, so the primary must stay above
    // the group, which is a reference obtained from the primary's segment. RecordLink takes the
    // sync state as given. That is how b can be manual and synced inside one series, a state that
    // AddLink does not reach.
    explicit ThreeLinks(const SeriesPtr& series)
        : primary(series), a(series), b(series), c(series), group(primary.segment.LeadSyncGroup())
    {
        group.RecordLink(a.segment, SyncLink::kAutomatic, true);
        group.RecordLink(b.segment, SyncLink::kManual, true);
        group.RecordLink(c.segment, SyncLink::kAutomatic, false);
    }

    // The tests unpack this struct by position into primary, a, b, c and group. Swapping two
    // fields of the same type would still compile and would silently exchange their roles. Being
    // declared first, the primary is also destroyed after its secondaries.
    Member primary;
    Member a;
    Member b;
    Member c;
    CSegmentSyncGroup& group;
};

// A primary with one synced and one unsynced automatic secondary.
struct SyncedAndUnsynced {
    // Both links have the same type and differ only in the sync state, so a difference in how the
    // two secondaries behave comes from that state alone.
    explicit SyncedAndUnsynced(const SeriesPtr& series)
        : primary(series), synced(series), unsynced(series), group(primary.segment.LeadSyncGroup())
    {
        group.RecordLink(synced.segment, SyncLink::kAutomatic, true);
        group.RecordLink(unsynced.segment, SyncLink::kAutomatic, false);
    }

    Member primary;
    Member synced;
    Member unsynced;
    CSegmentSyncGroup& group;
};

// Each test starts with one series of six images, which fill rows 0 to 5 of a one-column position
// table. The Members are locals of the test bodies, so they are gone before the series, the images
// and their keeper are destroyed.
class SyncGroup : public ::testing::Test {
protected:
    void SetUp() override
    {
        series = keeper.SeriesOf(workspacetest::AxialStack("sync group", 6, 2.0));
        images = workspacetest::ImagesOf(series);
        // A fatal failure here keeps the test body from running. The bodies use images[3] and
        // images[5] without checking the size.
        ASSERT_EQ(images.size(), 6u);
    }
    std::vector<CSegment*> Secondaries(const CSegment& segment) const
    {
        const CSegmentSyncGroup* group = segment.GetSyncGroup();
        return group ? group->GetSecondaries() : std::vector<CSegment*>{};
    }
    // Reads the zoom stored for one row of the table. 0.0 means that no zoom is stored there. No
    // test sets that value, so an untouched row and a reset row both read 0.0 and cannot be
    // mistaken for a zoomed one.
    static double ZoomOf(const CSegment& segment, std::int32_t row)
    {
        ImageData::ViewSettings settings;
        segment.GetViewSettingsAt(settings, {0, row}, false);
        double zoom = 0.0;
        return settings.GetZoom(zoom) ? zoom : 0.0;
    }

    // Every view follows unless a test says otherwise; the setting is put back after each test.
    const workspacetest::SyncAllViewsScope allViews{true};
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    std::vector<ImagePtr> images;
};

// ------------------------------------------------------------------ links

TEST_F(SyncGroup, LinksAnswerInTheOrderOfLinkingAndRemovingTheMiddleOneKeepsTheOthers)
{
    ThreeLinks links(series);
    auto& [primary, a, b, c, group] = links;
    Member stranger(series);

    // A segment without a link has fixed answers: type 2, not synced and no slice filter. Removing
    // it fails, as does removing null, and neither call disturbs the three links. The same type 2
    // comes back for b once its link is gone.
    EXPECT_EQ(group.GetLinkType(&stranger.segment), 2);
    EXPECT_FALSE(group.IsLinkSynced(&stranger.segment));
    EXPECT_EQ(group.GetSliceFilter(&stranger.segment), nullptr);
    EXPECT_FALSE(group.RemoveLink(&stranger.segment, true));
    EXPECT_FALSE(group.RemoveLink(nullptr, true));
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&a.segment, &b.segment, &c.segment}));

    // The removed link lies between two others, so [a, b, c] has to close up to [a, c]. The checks
    // below make sure that the neighbours keep their own type, sync state and primary and do not
    // take over those of b.
    EXPECT_TRUE(group.RemoveLink(&b.segment, true));
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&a.segment, &c.segment}));
    EXPECT_EQ(b.segment.GetPrimarySegment(), nullptr);
    EXPECT_EQ(group.GetLinkType(&b.segment), 2);
    EXPECT_EQ(group.GetLinkType(&a.segment), SyncLink::kAutomatic);
    EXPECT_TRUE(group.IsLinkSynced(&a.segment));
    EXPECT_FALSE(group.IsLinkSynced(&c.segment));
    EXPECT_EQ(a.segment.GetPrimarySegment(), &primary.segment);
    EXPECT_EQ(c.segment.GetPrimarySegment(), &primary.segment);
}

TEST_F(SyncGroup, AddingALinkRefusesTypeZeroAndReusesAnExistingLinkUnchanged)
{
    Member primary(series);
    Member secondary(series);
    Member other(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();

    // Type 0, no secondary, and a segment as its own secondary are refused. A refusal must leave
    // nothing half done: the group stays empty and the secondary has no primary.
    EXPECT_FALSE(group.AddLink(0, &primary.segment, &secondary.segment));
    EXPECT_FALSE(group.AddLink(SyncLink::kAutomatic, &primary.segment, nullptr));
    EXPECT_FALSE(group.AddLink(SyncLink::kAutomatic, &primary.segment, &primary.segment));
    EXPECT_TRUE(group.GetLinks().empty());
    EXPECT_EQ(secondary.segment.GetPrimarySegment(), nullptr);

    // A manual link inside one series cannot be matched: true all the same, the link unsynced.
    const int before = secondary.Invalidations();
    // The result says that the link exists, not that it is synced, so a caller that needs to know
    // must ask IsLinkSynced. The secondary also gets its primary and is redrawn although nothing
    // was matched.
    EXPECT_TRUE(group.AddLink(SyncLink::kManual, &primary.segment, &secondary.segment));
    ASSERT_EQ(group.GetLinks().size(), 1u);
    EXPECT_EQ(group.GetLinkType(&secondary.segment), SyncLink::kManual);
    EXPECT_FALSE(group.IsLinkSynced(&secondary.segment));
    EXPECT_EQ(secondary.segment.GetPrimarySegment(), &primary.segment);
    EXPECT_GT(secondary.Invalidations(), before);

    // Linked again with the other type: the link and its type stay.
    EXPECT_TRUE(group.AddLink(SyncLink::kAutomatic, &primary.segment, &secondary.segment));
    EXPECT_EQ(group.GetLinks().size(), 1u);
    EXPECT_EQ(group.GetLinkType(&secondary.segment), SyncLink::kManual);

    // Any type other than 0 makes a link.
    EXPECT_TRUE(group.AddLink(7, &primary.segment, &other.segment));
    // The new link is added at the end, and the repeated call before it neither moved nor doubled
    // the first one.
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&secondary.segment, &other.segment}));
}

TEST_F(SyncGroup, ASyncedLinkLaysItsSecondaryOutAfterThePrimaryAtTheStartPosition)
{
    Member primary(series);
    Member secondary(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    // Recorded beforehand, so that the AddLink below meets an existing synced link and has to keep
    // it that way.
    group.RecordLink(secondary.segment, SyncLink::kAutomatic, true);
    // The two scroll rows differ on purpose. Only because the secondary starts at row 0 does its
    // row 2 afterwards show that it took over the primary's start position.
    primary.segment.SetScroll({0, 2});
    secondary.segment.SetScroll({0, 0});

    // Both show the same axial series: the automatic link matches and stays synced.
    EXPECT_TRUE(group.AddLink(SyncLink::kAutomatic, &primary.segment, &secondary.segment));
    ASSERT_TRUE(group.IsLinkSynced(&secondary.segment));
    EXPECT_EQ(secondary.segment.GetScrollPosition(), PackedPosition(0, 2));
    EXPECT_EQ(secondary.segment.GetTableRows(), primary.segment.GetTableRows());
    // Row 5 is the last of the six. The cell exists because the secondary's table has as many rows
    // as the primary's, but it holds no entry of its own.
    const PositionCell* cell = secondary.segment.GetPositionTable().Find(0, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->HoldsEntry()) << "the cells follow the primary's";
}

// ------------------------------------------------------------------ releasing

TEST_F(SyncGroup, AReleasedSecondaryReturnsToTheImageItsActiveViewShowed)
{
    // One way of ending the synchronisation, with what must be left afterwards. The release
    // function gets both the group and the segment, so that calls for one segment and calls for
    // the whole group fit the same table.
    struct Case {
        const char* name;
        std::function<void(CSegmentSyncGroup&, CSegment&)> release;
        // Exactly one of the two flags is true in each row below. Removing a link cuts the link
        // and the way back to the primary together, while MarkUnsynced keeps both and only ends
        // the following.
        bool stillLinked;
        bool primaryForgotten; // and the segment's kind was told to let go (Unlink), once
    };
    const Case cases[] = {
        {"RemoveLink with redraw", [](CSegmentSyncGroup& g, CSegment& s) { EXPECT_TRUE(g.RemoveLink(&s, true)); },
         false, true},
        {"ReleaseAll", [](CSegmentSyncGroup& g, CSegment&) { g.ReleaseAll(); }, false, true},
        {"RemoveLinksOfType", [](CSegmentSyncGroup& g, CSegment&) { g.RemoveLinksOfType(SyncLink::kAutomatic); }, false,
         true},
        {"MarkUnsynced of the segment", [](CSegmentSyncGroup& g, CSegment& s) { g.MarkUnsynced(&s); }, true, false},
        {"MarkUnsynced of every link", [](CSegmentSyncGroup& g, CSegment&) { g.MarkUnsynced(nullptr); }, true, false},
    };
    const workspacetest::SyncAllViewsScope allViews(true);
    for (const Case& c : cases) {
        // The active view is the selected one, or the first view if none is selected, so both ways
        // of finding it are covered.
        for (const bool secondCellSelected : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (secondCellSelected ? ", second cell selected" : ", none selected"));
            // A release changes links, counters and scroll position, so each of the ten
            // combinations gets its own pair of segments.
            Member primary(series);
            Member secondary(series);
            primary.segment.LeadSyncGroup().RecordLink(secondary.segment, SyncLink::kAutomatic, true);
            // Following, the views showed the images 3 and 5; the segment's own scroll row is 0.
            secondary.View(0, 0).shown = images[3];
            secondary.View(0, 1).shown = images[5];
            secondary.View(0, 1).selected = secondCellSelected;
            secondary.segment.SetScroll({0, 0});
            // Read after the set-up, so that only what the release itself does is counted.
            const int before = secondary.Invalidations();
            const int rebuildsBefore = secondary.segment.plainViewMapRebuilds;

            c.release(*primary.segment.GetSyncGroup(), secondary.segment);

            // Every view followed: the segment lays its views out again, once.
            EXPECT_EQ(secondary.segment.plainViewMapRebuilds, rebuildsBefore + 1);

            // The active view keeps its image: the first view image 3 at row 0 + 3, the selected
            // second view image 5 at row 1 + 4.
            EXPECT_EQ(secondary.segment.GetScrollPosition(), PackedPosition(0, secondCellSelected ? 4 : 3));
            EXPECT_GT(secondary.Invalidations(), before);
            EXPECT_EQ(secondary.segment.GetPrimarySegment() == nullptr, c.primaryForgotten);
            EXPECT_EQ(secondary.segment.unlinks, c.primaryForgotten ? 1 : 0);
            // The group object stays with its primary even after the last link is gone. The check
            // is fatal because the lines below use the pointer.
            const CSegmentSyncGroup* group = primary.segment.GetSyncGroup();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->FindLink(&secondary.segment) != group->End(), c.stillLinked);
            // The answer is false for a missing link as well as for an unsynced one. Only the
            // FindLink check above tells the two apart.
            EXPECT_FALSE(group->IsLinkSynced(&secondary.segment));
            EXPECT_FALSE(secondary.segment.IsSynchronised());
        }
    }
}

TEST_F(SyncGroup, RemovingALinkWithoutRedrawLeavesTheSecondaryWhereItIs)
{
    Member primary(series);
    Member secondary(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(secondary.segment, SyncLink::kAutomatic, true);
    // A redraw would bring image 3 back and so set the scroll row to 3. As the row is set to 1
    // below, finding 1 after the removal shows that this step was left out.
    secondary.View(0, 0).shown = images[3];
    secondary.segment.SetScroll({0, 1});
    const int before = secondary.Invalidations();
    EXPECT_TRUE(group.RemoveLink(&secondary.segment, false));
    EXPECT_EQ(secondary.segment.GetScrollPosition(), PackedPosition(0, 1));
    EXPECT_EQ(secondary.Invalidations(), before);
    EXPECT_EQ(secondary.segment.GetPrimarySegment(), nullptr);
    // Unlinking is complete all the same: the argument decides only about the position and the
    // drawing.
    EXPECT_EQ(secondary.segment.unlinks, 1);
}

TEST_F(SyncGroup, LinksOfOneTypeGoInTheirOrderAndTheOthersStay)
{
    ThreeLinks links(series);
    auto& [primary, a, b, c, group] = links;
    Member stranger(series);
    // A row other than 0, so that a position reset by mistake would show in the check further
    // down.
    stranger.segment.SetScroll({0, 2});

    // The automatic links are the first and the last, and one of them is unsynced. From [a, b, c]
    // only b may remain, which shows that the choice goes by type and not by sync state, and that
    // removing during the walk skips no link.
    group.RemoveLinksOfType(SyncLink::kAutomatic);
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&b.segment}));
    EXPECT_TRUE(group.IsLinkSynced(&b.segment));
    EXPECT_EQ(a.segment.GetPrimarySegment(), nullptr);
    EXPECT_EQ(c.segment.GetPrimarySegment(), nullptr);
    EXPECT_EQ(b.segment.GetPrimarySegment(), &primary.segment);
    EXPECT_EQ(a.segment.unlinks + c.segment.unlinks, 2);
    EXPECT_EQ(b.segment.unlinks, 0);

    // A segment without a link is left alone.
    group.MarkUnsynced(&stranger.segment);
    EXPECT_EQ(stranger.segment.GetScrollPosition(), PackedPosition(0, 2));
    EXPECT_TRUE(group.IsLinkSynced(&b.segment));
    // Null names no segment. The call only has to come back, and there is no result to check.
    group.ResetSecondaryPosition(nullptr);
}

TEST_F(SyncGroup, AReleasedGroupDropsItsReferenceSeries)
{
    Member primary(series);
    Member secondary(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(secondary.segment, SyncLink::kAutomatic, true);
    // Set directly, so that the null check after the release cannot pass merely because no series
    // was ever there.
    group.referenceSeries = series;
    // The reference to the group is used again below, so this relies on the group outliving its
    // own release.
    group.ReleaseAll();
    EXPECT_TRUE(group.GetLinks().empty());
    EXPECT_EQ(group.referenceSeries, nullptr);
    EXPECT_EQ(secondary.segment.GetPrimarySegment(), nullptr);
}

// ------------------------------------------------------------------ handing over

TEST_F(SyncGroup, TheGroupMovesToANewPrimaryThatTakesPartInNoSynchronisation)
{
    Member primary(series);
    Member a(series);
    Member b(series);
    Member fresh(series);
    Member leader(series);
    Member follower(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(a.segment, SyncLink::kAutomatic, true);
    group.RecordLink(b.segment, SyncLink::kManual, true);
    // This second group supplies both kinds of segment that cannot take over: one that already
    // leads a group and one that already follows.
    leader.segment.LeadSyncGroup().RecordLink(follower.segment, SyncLink::kAutomatic, true);

    // Each row breaks one condition and keeps the others, so a refusal can be put down to the
    // condition named in it.
    struct Refusal {
        const char* name;
        CSegment* oldPrimary;
        CSegment* newPrimary;
    };
    const Refusal refusals[] = {
        {"no old primary", nullptr, &fresh.segment},
        {"no new primary", &primary.segment, nullptr},
        {"the group is not the old one's", &leader.segment, &fresh.segment},
        {"the new one leads a group", &primary.segment, &leader.segment},
        {"the new one is a secondary", &primary.segment, &follower.segment},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // All rows use the same group, so a refusal must change nothing. If one did move the
        // group, the rows after it would start from a different state.
        EXPECT_FALSE(group.MoveToPrimary(r.oldPrimary, r.newPrimary));
        EXPECT_EQ(primary.segment.GetSyncGroup(), &group);
        EXPECT_EQ(group.GetPrimary(), &primary.segment);
    }

    // The same group object changes its owner: the new primary answers with its address and the
    // old one with null. The links keep their order and types, and each secondary's way back to
    // its primary has to be changed as well.
    ASSERT_TRUE(group.MoveToPrimary(&primary.segment, &fresh.segment));
    EXPECT_EQ(primary.segment.GetSyncGroup(), nullptr);
    EXPECT_EQ(fresh.segment.GetSyncGroup(), &group);
    EXPECT_EQ(group.GetPrimary(), &fresh.segment);
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&a.segment, &b.segment}));
    EXPECT_EQ(a.segment.GetPrimarySegment(), &fresh.segment);
    EXPECT_EQ(b.segment.GetPrimarySegment(), &fresh.segment);
    EXPECT_EQ(group.GetLinkType(&b.segment), SyncLink::kManual);
    EXPECT_TRUE(fresh.segment.IsPrimaryOf(&a.segment));
    EXPECT_FALSE(primary.segment.IsPrimaryOf(&a.segment));
    EXPECT_EQ(a.segment.unlinks + b.segment.unlinks, 0) << "the secondaries only change hands";
}

TEST_F(SyncGroup, ANewSegmentTakesTheReleasedSecondarysPlaceInTheLinks)
{
    ThreeLinks links(series);
    auto& [primary, a, b, c, group] = links;
    Member fresh(series);
    Member leader(series);
    Member stranger(series);
    leader.segment.LeadSyncGroup().RecordLink(stranger.segment, SyncLink::kAutomatic, true);

    // None of the five refusals may touch the links, which the comparison after them checks for
    // all of them at once. In the last one the old segment is a secondary, but of another group,
    // so this group finds no link for it.
    EXPECT_FALSE(group.ReplaceSecondary(nullptr, &fresh.segment));
    EXPECT_FALSE(group.ReplaceSecondary(&b.segment, nullptr));
    EXPECT_FALSE(group.ReplaceSecondary(&b.segment, &leader.segment)) << "the new one leads a group";
    EXPECT_FALSE(group.ReplaceSecondary(&b.segment, &stranger.segment)) << "the new one is a secondary";
    EXPECT_FALSE(group.ReplaceSecondary(&stranger.segment, &fresh.segment)) << "no link of the old one";
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&a.segment, &b.segment, &c.segment}));

    const int before = b.Invalidations();
    ASSERT_TRUE(group.ReplaceSecondary(&b.segment, &fresh.segment));
    // The new segment takes index 1, the place of b, and is not added at the end: [a, b, c]
    // becomes [a, fresh, c]. It also takes over the link's manual type, while b is released and
    // redrawn.
    EXPECT_EQ(group.GetSecondaries(), (std::vector<CSegment*>{&a.segment, &fresh.segment, &c.segment}));
    EXPECT_EQ(group.GetLinkType(&fresh.segment), SyncLink::kManual);
    EXPECT_EQ(fresh.segment.GetPrimarySegment(), &primary.segment);
    EXPECT_EQ(b.segment.GetPrimarySegment(), nullptr);
    EXPECT_EQ(b.segment.unlinks, 1);
    EXPECT_GT(b.Invalidations(), before);
}

// ------------------------------------------------------------------ following the primary

TEST_F(SyncGroup, APaneGridReachesThePaneOfThatIndexOfEverySecondaryButLinkedPairs)
{
    Member primary(series, 2);
    Member twoPanes(series, 2);
    Member unsynced(series, 2);
    Member onePane(series, 1);
    Member pair(series, 2);
    // This segment is synced and has a pane of index 1, so only these flags can be the reason why
    // the group passes it over.
    pair.segment.SetLinkFlags(3);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(twoPanes.segment, SyncLink::kAutomatic, true);
    group.RecordLink(unsynced.segment, SyncLink::kAutomatic, false);
    group.RecordLink(onePane.segment, SyncLink::kAutomatic, true);
    group.RecordLink(pair.segment, SyncLink::kAutomatic, true);

    // The arguments are the pane index, the columns and the rows: pane 1 gets a grid 3 wide and 2
    // high, kept by the test pane as {3, 2}.
    group.SetPaneGrid(1, 3, 2);
    using Grids = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // The sync state plays no part here: the unsynced secondary gets the grid like the synced one.
    // Each pane is laid out once, and pane 0 is not given the grid.
    for (Member* member : {&twoPanes, &unsynced}) {
        EXPECT_TRUE(member->panes[0].grids.empty());
        EXPECT_EQ(member->panes[1].grids, (Grids{{3, 2}}));
        EXPECT_EQ(member->panes[1].layouts, 1);
    }
    // With a single pane there is no index 1. The secondary is skipped, and the grid does not fall
    // back to pane 0.
    EXPECT_TRUE(onePane.panes[0].grids.empty());
    EXPECT_TRUE(pair.panes[1].grids.empty());
    // The group hands the grid only to its secondaries, so the primary's panes are not laid out by
    // this call.
    for (const Member* member : {&primary, &pair})
        for (const GridPane& pane : member->panes)
            EXPECT_EQ(pane.layouts, 0);
}

TEST_F(SyncGroup, ZoomPanAndTheirResetInASecondaryGoThroughThePrimaryToEverySyncedSecondary)
{
    for (const bool handedOn : {true, false}) {
        SCOPED_TRACE(handedOn ? "handed on" : "kept local");
        // The setting is made inside the loop, before the segments, so that each pass runs wholly
        // under its own value.
        const workspacetest::ProfileSettingScope setting(L"EnableSyncSequenceZoomPan", handedOn);
        Member primary(series);
        Member driven(series);
        Member other(series);
        Member unsynced(series);
        CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
        group.RecordLink(driven.segment, SyncLink::kAutomatic, true);
        group.RecordLink(other.segment, SyncLink::kAutomatic, true);
        group.RecordLink(unsynced.segment, SyncLink::kAutomatic, false);

        // The zoom starts in a secondary. The first of the two flags is true here and false
        // further down, where each segment is to zoom for itself.
        driven.segment.SetZoomAndPan(&driven.View(0, 0), 2.5, 0.0, 0.0, true, true, nullptr, nullptr);
        // Only the first view was zoomed, yet all six rows are read: the zoom applies to the whole
        // segment. With the setting off, 2.5 stays in the driven segment. With it on, the primary
        // and the other synced secondary have it too. The unsynced one stays at 0.0 both times.
        for (std::int32_t row = 0; row < 6; ++row) {
            EXPECT_DOUBLE_EQ(ZoomOf(driven.segment, row), 2.5) << row;
            EXPECT_DOUBLE_EQ(ZoomOf(primary.segment, row), handedOn ? 2.5 : 0.0) << row;
            EXPECT_DOUBLE_EQ(ZoomOf(other.segment, row), handedOn ? 2.5 : 0.0) << row;
            EXPECT_DOUBLE_EQ(ZoomOf(unsynced.segment, row), 0.0) << row;
        }

        // Every segment zooms on its own; a reset in the secondary takes the same way.
        for (Member* member : {&driven, &other, &unsynced, &primary})
            member->segment.SetZoomAndPan(&member->View(0, 0), 2.0, 0.0, 0.0, false, true, nullptr, nullptr);
        // All four segments start from 2.0, so a zoom left alone can be told from one that was
        // reset to 0.0. With the setting on only the unsynced segment keeps 2.0; with it off only
        // the driven one loses it.
        driven.segment.ResetZoomAndPan(true);
        for (std::int32_t row = 0; row < 6; ++row) {
            EXPECT_DOUBLE_EQ(ZoomOf(driven.segment, row), 0.0) << row;
            EXPECT_DOUBLE_EQ(ZoomOf(primary.segment, row), handedOn ? 0.0 : 2.0) << row;
            EXPECT_DOUBLE_EQ(ZoomOf(other.segment, row), handedOn ? 0.0 : 2.0) << row;
            EXPECT_DOUBLE_EQ(ZoomOf(unsynced.segment, row), 2.0) << row;
        }
    }
}

TEST_F(SyncGroup, OnlySyncedSecondariesRebuildTheirViewMapsForTheGroup)
{
    SyncedAndUnsynced links(series);
    auto& [primary, synced, unsynced, group] = links;
    const int syncedBefore = synced.segment.plainViewMapRebuilds;
    const int unsyncedBefore = unsynced.segment.plainViewMapRebuilds;
    const int primaryBefore = primary.segment.plainViewMapRebuilds;
    group.RebuildSyncedViewMaps();
    EXPECT_EQ(synced.segment.plainViewMapRebuilds, syncedBefore + 1);
    EXPECT_EQ(unsynced.segment.plainViewMapRebuilds, unsyncedBefore);
    // The group leaves the primary's own view map alone, so whoever needs that one rebuilt has to
    // do it separately.
    EXPECT_EQ(primary.segment.plainViewMapRebuilds, primaryBefore);
}

TEST_F(SyncGroup, TheFollowedViewIsKeptOnlyWhileNotEveryViewFollows)
{
    Member primary(series);
    Member secondary(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(secondary.segment, SyncLink::kAutomatic, true);

    // While every view follows there is no single followed view: the key is not stored, updating
    // it finds none, and reading it answers None.
    group.SetSyncViewKey({0, 1});
    group.UpdateFirstViewKey();
    EXPECT_EQ(group.GetSyncViewKey(), PackedPosition::None());
    {
        // First-view-only mode lasts to the closing brace of this block.
        const workspacetest::SyncAllViewsScope firstViewOnly(false);
        EXPECT_EQ(group.GetSyncViewKey(), PackedPosition::None()) << "nothing was stored while all followed";
        group.SetSyncViewKey({0, 1});
        EXPECT_EQ(group.GetSyncViewKey(), PackedPosition(0, 1));

        // Without a selected view the row comes from the primary's scroll row, the column stays.
        primary.segment.SetScroll({0, -1});
        // With scroll row -1 the first cell stands at row -1, before the series, and the second at
        // row 0. The first view with an image is therefore the second one, which gives key row 1.
        const int before = primary.View(0, 1).invalidations;
        group.UpdateFirstViewKey();
        EXPECT_EQ(group.GetSyncViewKey(), PackedPosition(0, 1));
        // The key comes out as (0, 1) again, yet the view it named is redrawn once: the redraw
        // does not depend on a change of key.
        EXPECT_EQ(primary.View(0, 1).invalidations, before + 1) << "the view that was followed";
        // At scroll row 2 the first cell is inside the series, so the key row drops from 1 to 0.
        primary.segment.SetScroll({0, 2});
        group.UpdateFirstViewKey();
        EXPECT_EQ(group.GetSyncViewKey(), PackedPosition(0, 0));

        // A selected view of the primary is followed.
        primary.View(0, 1).selected = true;
        // The selection goes before the scroll row: that is still 2 and would give key row 0, but
        // the selected second view makes it 1.
        group.UpdateFirstViewKey();
        EXPECT_EQ(group.GetSyncViewKey(), PackedPosition(0, 1));
    }
    // A key was set just before in the other mode, but it no longer shows once every view follows
    // again.
    EXPECT_EQ(group.GetSyncViewKey(), PackedPosition::None());
}

TEST_F(SyncGroup, TheSelectedViewKeyIsThatOfTheFirstSyncedSecondaryWithASelectedView)
{
    Member primary(series);
    Member unsynced(series);
    Member plain(series);
    Member selecting(series);
    CSegmentSyncGroup& group = primary.segment.LeadSyncGroup();
    group.RecordLink(unsynced.segment, SyncLink::kAutomatic, false);
    group.RecordLink(plain.segment, SyncLink::kAutomatic, true);
    group.RecordLink(selecting.segment, SyncLink::kAutomatic, true);
    EXPECT_EQ(group.GetSelectedViewKey(), PackedPosition::None());
    // This segment has the first link, so it would win if the sync state were not looked at.
    unsynced.View(0, 0).selected = true;
    EXPECT_EQ(group.GetSelectedViewKey(), PackedPosition::None());
    // The synced secondary before this one has no selected view. The search must go on past it and
    // not stop there with None.
    selecting.View(0, 1).selected = true;
    EXPECT_EQ(group.GetSelectedViewKey(), PackedPosition(0, 1));
}

TEST_F(SyncGroup, SyncedSecondariesTakeTheStartPositionUnclamped)
{
    SyncedAndUnsynced links(series);
    auto& [primary, synced, unsynced, group] = links;
    primary.segment.SetScroll({0, -1});
    synced.segment.SetScroll({0, 4});
    unsynced.segment.SetScroll({0, 4});
    // Row -1 lies before the first row of the table and is passed on as it stands; clamping would
    // make it 0. Without a segment there is no start position.
    EXPECT_EQ(group.GetStartPosition(&synced.segment), PackedPosition(0, -1));
    EXPECT_EQ(group.GetStartPosition(nullptr), PackedPosition::None());

    // With false only the table is laid out after the primary: the row count matches, but the
    // secondary stays at scroll row 4.
    group.RelayoutSecondaries(false);
    EXPECT_EQ(synced.segment.GetScrollPosition(), PackedPosition(0, 4));
    EXPECT_EQ(synced.segment.GetTableRows(), primary.segment.GetTableRows());
    EXPECT_EQ(synced.segment.GetPositionTable().Find(0, 0)->imageIndex, PositionCell::kNotFilled)
        << "the follower's cells wait for a view to ask";

    // With true the synced secondary also takes the start position, so its row goes from 4 to -1.
    // The unsynced one keeps its 4 here and below.
    group.RelayoutSecondaries(true);
    EXPECT_EQ(synced.segment.GetScrollPosition(), PackedPosition(0, -1));
    EXPECT_EQ(unsynced.segment.GetScrollPosition(), PackedPosition(0, 4));

    primary.segment.SetScroll({0, 3});
    // Restarting takes no argument and moves the synced secondaries to the primary's position,
    // here from -1 to 3.
    group.RestartSecondaries();
    EXPECT_EQ(synced.segment.GetScrollPosition(), PackedPosition(0, 3));
    EXPECT_EQ(unsynced.segment.GetScrollPosition(), PackedPosition(0, 4));
}

}
