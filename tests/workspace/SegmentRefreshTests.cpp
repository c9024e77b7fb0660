// What the segment manager carries from one segment to the others: a member's selection, slab and
// fusion to the pinned segments of its update group (held back while the group updates), a refresh
// to the segments of re-sorted series, a view's reference lines to every other segment, a changed
// registration to the segments that cannot follow it themselves, and rebuilt series dimensions to
// the selections of that series. The frames reach the last three through the screen-segment
// services.
#include "objectmodel/FusionSettings.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SourceReference.h"
#include "platform/window/PaintFunctions.h"
#include "settings/CachedGetters.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/FusionAnswerServices.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SeriesContextView.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegmentManager.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace segmentrefreshtest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A view with a series object and a reference-line drawer that records its redraws.
class RefreshView : public workspacetest::SeriesContextView {
public:
    // Answering true for the drawer lets a view of a segment with images be redrawn at once. A
    // test then sees which way the manager chose: an entry in redraws, or a raised invalidation
    // count with redraws still empty.
    bool IsReferenceLineDrawerOn() const override { return true; }
    void Redraw(std::uint32_t flags) override { redraws.push_back(flags); }

    std::vector<std::uint32_t> redraws;
};

// A segment of a chosen kind that records what the manager hands it and keeps the selections and
// fusion record it is given.
class RecordingSegment : public workspacetest::TestSegment {
public:
    explicit RecordingSegment(std::int32_t kind) : m_kind(kind) {}

    std::int32_t GetSegmentType() const override { return m_kind; }
    // Index 0 is the displayed selection, 1 the fused layer and 2 the third layer. Any other index
    // gives an empty selection, so a caller that asks beyond the layers finds no series.
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        return which == 0 ? m_selection : which == 1 ? fused : which == 2 ? third : ImageSelection();
    }
    FusionSettings GetFusionSettings() const override { return fusion; }
    // The call is recorded first, then the new state is stored, and the hook runs last. A nested
    // update started from the hook therefore already sees this segment with its new selection and
    // slab.
    void SetImageSelection(const ImageSelection& selection, bool, const ImagePtr& image, PackedPosition viewPosition,
                           const FusionSettings* fusionGiven, bool keep, std::int32_t slabMode, double thickness,
                           bool) override
    {
        // The lock state is read while the manager is still inside its call, because it is gone
        // again by the time the test can look. Without a watched manager the entry says false.
        taken.push_back({selection, image, viewPosition, fusionGiven != nullptr, keep, slabMode, thickness,
                         watched && watched->IsUpdateGroupLocked(static_cast<std::uint32_t>(m_groupIndex))});
        m_selection = selection;
        m_slabMode = slabMode;
        m_slabThickness = thickness;
        if (onSelection)
            onSelection();
    }
    // A slab that arrives alone goes into slabs, while one that comes with a selection is kept in
    // taken. The tests rely on this split to tell the two routes apart.
    void SetSlab(std::int32_t mode, double thickness, bool) override
    {
        slabs.push_back({mode, thickness});
        m_slabMode = mode;
        m_slabThickness = thickness;
    }
    void SetFusionMode(std::int32_t mode) override { fusionModes.push_back(mode); }
    void SetFusionDisplayType(std::int32_t type, const FusionRegion& region, std::int32_t option) override
    {
        displayTypes.push_back({type, region, option});
    }
    // Keeps the fused series of the record it is given, images included, so a test can check which
    // images the manager left in the layer and not just that a call came. Its own fused member
    // stays as it was.
    bool SetFusedSeriesFrom(const FusionSettings& given) override
    {
        ++fusedTaken;
        fusedGiven.push_back(given.GetFusedSeries());
        return true;
    }
    bool SetThirdSeriesFrom(const FusionSettings&) override
    {
        ++thirdTaken;
        return true;
    }
    void RefreshImageSet() override { ++refreshes; }
    // The answer steers the manager: false means this segment cannot follow the registration
    // itself, and its displayed series is then handed to it again through SetImageSelection.
    bool OnCorrelationsChanged(bool flag) override
    {
        correlationFlags.push_back(flag);
        return followsRegistrations;
    }

    // Sets the displayed selection directly, so nothing is added to taken and the hook does not
    // run. The image set from Fill is untouched too. An empty key stands for the whole series.
    void Select(const SeriesPtr& series, std::vector<std::int32_t> key = {})
    {
        m_selection = ImageSelection(series, std::move(key));
    }
    // Writes the group membership without telling the manager. A group of -1 takes the segment out
    // of every group, which the table tests use to retire a member after its case.
    void JoinGroup(std::int32_t group, std::int32_t linkFlags, std::uint8_t groupFlag)
    {
        m_groupIndex = group;
        m_linkFlags = linkFlags;
        m_groupFlag = groupFlag;
    }

    struct Taken {
        ImageSelection selection;
        ImagePtr object;
        PackedPosition gridPosition;
        bool withFusion;
        bool keep;
        std::int32_t slabMode;
        double thickness;
        bool groupLocked;
    };
    struct Slab {
        std::int32_t mode;
        double thickness;
        // Compares mode and thickness exactly, which lets a whole list of recorded slabs be
        // checked against the expected list in one step.
        bool operator==(const Slab&) const = default;
    };
    struct DisplayType {
        std::int32_t type;
        FusionRegion region;
        std::int32_t option;
        bool operator==(const DisplayType&) const = default;
    };
    ImageSelection fused;
    ImageSelection third;
    FusionSettings fusion;
    bool followsRegistrations = true;
    // Not owned. AddSegment points it at the fixture's manager, which owns this segment, and it is
    // read only while a selection is being taken.
    const CSegmentManager* watched = nullptr;
    std::function<void()> onSelection;
    std::vector<Taken> taken;
    std::vector<Slab> slabs;
    std::vector<std::int32_t> fusionModes;
    std::vector<DisplayType> displayTypes;
    int fusedTaken = 0;
    std::vector<FusionSettings::ImageSelection> fusedGiven;
    int thirdTaken = 0;
    int refreshes = 0;
    std::vector<bool> correlationFlags;

private:
    std::int32_t m_kind;
};

// The embedded area a view's inner working area belongs to, counting the path updates it is asked
// for.
class EmbeddingArea : public workspacetest::CountingArea {
public:
    // Being asked to open for the series is what counts as a path update in the test of the curved
    // display.
    void OpenForSeries() override { ++pathUpdates; }
    int pathUpdates = 0;
};

class InnerArea : public workspacetest::CountingArea {
public:
    // Leads from the area a pane holds to the one that counts path updates. The pointer is not
    // owned and stays null until a test sets it, so an inner area has no embedding area by
    // default.
    ISegmentWorkingArea* GetEmbeddingArea() const override { return embedding; }
    ISegmentWorkingArea* embedding = nullptr;
};

class SegmentRefresh : public ::testing::Test {
protected:
    static constexpr std::int32_t kGroup = 3;
    static constexpr std::int32_t kPinned = CSegmentManager::kPinnedSegment;

    // The reference-line settings are read before a test can change them, as they are shared by
    // all tests of the process. Fusing starts switched off, so a test that needs fused layers has
    // to turn it on itself.
    SegmentRefresh()
        : m_firstLast(Settings::GetReferenceLineVisibleFirstLast()),
          m_selected(Settings::GetReferenceLineVisibleSelected())
    {
        services->SetFuses(false);
        workspacetest::UseWorkspaceNeighbours(services);
    }
    // This body runs before the members are destroyed, so the neighbour services are withdrawn and
    // the settings restored while the manager and its segments still exist.
    ~SegmentRefresh() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        Settings::SetReferenceLineVisibleFirstLast(m_firstLast);
        Settings::SetReferenceLineVisibleSelected(m_selected);
    }

    // A listed segment of the kind with one view in a pane of its own, showing the series.
    RecordingSegment& AddSegment(std::int32_t kind, const SeriesPtr& series)
    {
        const std::size_t index = segments.size();
        EXPECT_LT(index, std::size(views)) << "more segments than views";
        auto ownedSegment = std::make_unique<RecordingSegment>(kind);
        auto* segment = ownedSegment.get();
        segment->watched = &manager;
        // Without a series the segment keeps an empty image set, which the tests of refreshes,
        // reference lines and registrations use as their empty segment.
        if (series)
            segment->Fill(series);
        RefreshView& view = views[index];
        view.pane = &panes[index];
        view.segment = segment;
        view.series = series;
        panes[index].views = {&view};
        segment->AddPane(panes[index]);
        segment->Place(view, {0, 0});
        segment->SetGrid({1, 1});
        // Ownership goes to the manager here. The raw pointer kept in segments and the returned
        // reference stay usable as long as the manager holds the segment.
        manager.AddSegment(std::move(ownedSegment));
        segments.push_back(segment);
        return *segment;
    }
    // Finds the view by the segment's address, using the shared index. For an unknown segment the
    // test is marked as failed, and the first view is returned only because a reference must be.
    RefreshView& ViewOf(const RecordingSegment& segment)
    {
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (segments[i] == &segment)
                return views[i];
        ADD_FAILURE() << "not a segment of the test";
        return views[0];
    }
    // Sets both values each time, so a case never inherits one from the case before. A failed
    // assertion leaves this helper only; the calling test runs on and is reported as failed.
    static void ShowLines(bool firstLast, bool selected)
    {
        ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(firstLast));
        ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(selected));
    }

    // Declared first and therefore destroyed last, after the series pointers, the views and the
    // manager that use what it made.
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr ct = keeper.SeriesOf(workspacetest::AxialStack("refresh.ct", 3, 2.0));
    const SeriesPtr other = keeper.SeriesOf(workspacetest::AxialStack("refresh.other", 3, 2.0));
    std::shared_ptr<workspacetest::FusionAnswerServices> services =
        std::make_shared<workspacetest::FusionAnswerServices>();
    // The panes and views outlive the manager, which deletes its segments.
    workspacetest::StandInPane panes[10];
    RefreshView views[10];
    std::vector<RecordingSegment*> segments;
    CSegmentManager manager;

private:
    bool m_firstLast;
    bool m_selected;
};

// ------------------------------------------------------------------ update groups

TEST_F(SegmentRefresh, NoGroupOrALockedGroupPassesNothingOn)
{
    RecordingSegment& source = AddSegment(0, ct);
    RecordingSegment& member = AddSegment(kPinned, other);
    // Both segments carry the same index -1, and the source has its link flag set. A manager that
    // merely compared indices would pass the selection on here.
    source.JoinGroup(-1, 1, 1);
    member.JoinGroup(-1, 1, 1);
    manager.UpdateGroup(&source);
    EXPECT_TRUE(member.taken.empty()) << "the segments outside any group are no group here";

    source.JoinGroup(kGroup, 1, 1);
    member.JoinGroup(kGroup, 1, 1);
    {
        // The lock lasts until the end of the block. The same call is repeated after it with
        // nothing else changed, so the selection that then arrives can only be due to the released
        // lock.
        const CSegmentManager::CLockUpdateGroup lock(kGroup, manager.GetLockedUpdateGroups());
        manager.UpdateGroup(&source);
        EXPECT_TRUE(member.taken.empty()) << "locked by another caller";
    }
    manager.UpdateGroup(&source);
    ASSERT_EQ(member.taken.size(), 1u) << "once the lock has gone";
    EXPECT_EQ(member.taken[0].selection.series, ct);
    // A null source must simply be accepted; the test passes this step by returning from the call.
    manager.UpdateGroup(nullptr);
}

TEST_F(SegmentRefresh, ALinkedSourceGivesItsSelectionToThePinnedSegmentsOfItsGroupWhileTheGroupIsLocked)
{
    // The source is itself a pinned, linked member of the group. It could therefore receive
    // something from the nested update that the other member starts, which is what makes the later
    // checks on it meaningful.
    RecordingSegment& source = AddSegment(kPinned, ct);
    source.JoinGroup(kGroup, 1, 0);
    RecordingSegment& pinned = AddSegment(kPinned, other);
    pinned.JoinGroup(kGroup, 1, 0);
    // A slab of mode 2 and 6.0 is set on the member so that the values it is handed can be
    // recognised as its own.
    pinned.SetSlabState(2, 6.0);
    views[1].shown = workspacetest::ImagesOf(other).at(1);
    views[1].selected = true;
    RecordingSegment& plain = AddSegment(0, other);
    plain.JoinGroup(kGroup, 1, 0);
    RecordingSegment& elsewhere = AddSegment(kPinned, other);
    elsewhere.JoinGroup(kGroup + 1, 1, 0);
    // Already shows the source's series with the same empty key, so it must not be given the
    // selection a second time.
    RecordingSegment& alreadyThere = AddSegment(kPinned, ct);
    alreadyThere.JoinGroup(kGroup, 1, 0);

    // The member hands its new selection back to the group: the running update holds it back.
    pinned.onSelection = [&] { manager.UpdateGroup(&pinned); };
    manager.UpdateGroup(&source);

    ASSERT_EQ(pinned.taken.size(), 1u);
    const RecordingSegment::Taken& taken = pinned.taken[0];
    EXPECT_EQ(taken.selection.series, ct);
    EXPECT_EQ(taken.object, views[1].shown) << "the object its active view shows";
    EXPECT_EQ(taken.gridPosition, PackedPosition(0, 0));
    EXPECT_TRUE(taken.keep);
    EXPECT_FALSE(taken.withFusion) << "the source's record is not in use";
    EXPECT_EQ(taken.slabMode, 2) << "its own slab without both group flags";
    EXPECT_DOUBLE_EQ(taken.thickness, 6.0);
    EXPECT_TRUE(taken.groupLocked);
    // By the time of the nested update both segments show the same series, so a selection would be
    // skipped in any case. The fusion records are the telling part, since fusion settings are
    // passed on even between segments with equal selections.
    EXPECT_TRUE(source.taken.empty() && source.fusionModes.empty() && source.displayTypes.empty())
        << "the nested update did nothing";
    EXPECT_TRUE(plain.taken.empty()) << "only pinned segments follow";
    EXPECT_TRUE(elsewhere.taken.empty()) << "another group";
    EXPECT_TRUE(alreadyThere.taken.empty()) << "same series and key";
    // The update must release its lock on return, or the group would never update again.
    EXPECT_FALSE(manager.IsUpdateGroupLocked(kGroup));
}

TEST_F(SegmentRefresh, TheLinkFlagCarriesSelectionAndFusionAndBothGroupFlagsCarryTheSlab)
{
    // One row is one combination of flags. The slab mode is compared only when a selection is
    // expected, so the 0 in the unlinked rows has no meaning.
    struct Case {
        const char* name;
        std::int32_t sourceLinks;
        std::uint8_t sourceFlag;
        std::uint8_t memberFlag;
        std::int32_t sourceFirstViewKind;
        bool takesSelection;
        std::int32_t selectionSlabMode; // when it takes the selection
        std::vector<RecordingSegment::Slab> slabs;
        bool takesFusion;
    };
    const Case cases[] = {
        {"linked, both flags: the source's slab with the selection", 1, 1, 1, 11, true, 1, {}, true},
        {"linked, no flags: the member's own slab", 1, 0, 0, 11, true, 3, {}, true},
        {"linked, the member's flag only", 1, 0, 1, 11, true, 3, {}, true},
        {"not linked, both flags: the slab alone", 0, 1, 1, 11, false, 0, {{1, 4.0}}, false},
        {"not linked, the source's flag only: nothing", 0, 1, 0, 11, false, 0, {}, false},
        {"linked from a CPR view: no fusion", 1, 0, 0, ToKind(ViewType::CurvedReformation), true, 3, {}, false},
        {"linked from a CPR transversal view: no fusion",
         1,
         0,
         0,
         ToKind(ViewType::CprTransversal),
         true,
         3,
         {},
         false},
    };
    RecordingSegment& source = AddSegment(0, ct);
    // Source and member have different slabs, so the mode tells whose was used: 1 with 4.0 is the
    // source's, 3 with 8.0 the member's. In the row without a link but with both flags, the member
    // gets no selection, just one SetSlab call with {1, 4.0}.
    source.SetSlabState(1, 4.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new member for each case starts with empty records and still shows the other series. A
        // reused one would already show the source's series and be passed over.
        RecordingSegment& member = AddSegment(kPinned, other);
        member.SetSlabState(3, 8.0);
        // The member's own link flags are 0 in all rows, which shows that the source's link flag
        // alone decides.
        member.JoinGroup(kGroup, 0, c.memberFlag);
        source.JoinGroup(kGroup, c.sourceLinks, c.sourceFlag);
        ViewOf(source).kind = c.sourceFirstViewKind;
        manager.UpdateGroup(&source);

        ASSERT_EQ(member.taken.size(), c.takesSelection ? 1u : 0u);
        if (c.takesSelection) {
            EXPECT_EQ(member.taken[0].slabMode, c.selectionSlabMode);
        }
        EXPECT_EQ(member.slabs, c.slabs);
        EXPECT_EQ(member.fusionModes.size(), c.takesFusion ? 1u : 0u);
        EXPECT_EQ(member.displayTypes.size(), c.takesFusion ? 1u : 0u);
        // Done with this member: it leaves the group.
        member.JoinGroup(-1, 0, 0);
    }
}

TEST_F(SegmentRefresh, AMemberKeepsItsRegionOnlyForTheSameDisplayTypeAndTakesOnlyAnotherFusedSeries)
{
    RecordingSegment& source = AddSegment(0, ct);
    source.JoinGroup(kGroup, 1, 0);
    const FusionRegion sourceRegion(0.1, 0.2, 0.6, 0.7);
    const FusionRegion memberRegion(0.3, 0.3, 0.9, 0.9);
    source.fusion.SetFusionMethod(2);
    source.fusion.SetDisplayType(FusionSettings::kTypeRectangle);
    source.fusion.ApplyRegion(sourceRegion);
    // The alternate side set here is what the members are expected to receive as option 1 of the
    // display type.
    source.fusion.SetAlternateSide(true);

    struct Case {
        const char* name;
        std::int32_t memberType;
        FusionRegion expectedRegion;
    };
    // The source is a rectangle with region 0.1, 0.2, 0.6, 0.7. A member that is also a rectangle
    // is given its own 0.3, 0.3, 0.9, 0.9 back; a vertical one becomes a rectangle with the
    // source's region.
    const Case cases[] = {
        {"the same display type keeps the member's region", FusionSettings::kTypeRectangle, memberRegion},
        {"another display type takes the source's", FusionSettings::kTypeVertical, sourceRegion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The member shows the same series as the source, so no new selection is due and the
        // fusion settings are seen to travel without one.
        RecordingSegment& member = AddSegment(kPinned, ct);
        member.JoinGroup(kGroup, 0, 0);
        member.fusion.SetDisplayType(c.memberType);
        member.fusion.ApplyRegion(memberRegion);
        manager.UpdateGroup(&source);
        EXPECT_EQ(member.fusionModes, std::vector<std::int32_t>{2});
        EXPECT_EQ(member.displayTypes,
                  (std::vector<RecordingSegment::DisplayType>{{FusionSettings::kTypeRectangle, c.expectedRegion, 1}}));
        EXPECT_EQ(member.fusedTaken, 0) << "neither has a fused series";
        EXPECT_EQ(member.thirdTaken, 0);
        member.JoinGroup(-1, 0, 0);
    }

    RecordingSegment& member = AddSegment(kPinned, ct);
    member.JoinGroup(kGroup, 0, 0);
    // The source has no fused series while this member has one, and that difference is enough for
    // the manager to hand over the source's record. The third layers are both empty, so that call
    // stays away.
    member.fused = ImageSelection(other, {});
    manager.UpdateGroup(&source);
    EXPECT_EQ(member.fusedTaken, 1) << "its fused series is not the source's";
    EXPECT_EQ(member.thirdTaken, 0);
}

TEST_F(SegmentRefresh, ACurvedReformationDisplayUpdatesItsPathForTheGroupsSource)
{
    EmbeddingArea embedding;
    InnerArea inner;
    inner.embedding = &embedding;
    workspacetest::AreaPane pane;
    pane.area = &inner;
    RecordingSegment& source = AddSegment(0, ct);
    RefreshView& view = ViewOf(source);
    // The path the manager has to take runs from the source's view to its pane, the pane's inner
    // area and from there to the embedding area.
    view.pane = &pane;
    pane.views = {&view};

    manager.UpdateGroup(&source);
    EXPECT_EQ(embedding.pathUpdates, 0) << "no group";
    // Membership alone is enough: with neither link flag nor group flag set, the path is still
    // updated.
    source.JoinGroup(kGroup, 0, 0);
    manager.UpdateGroup(&source);
    EXPECT_EQ(embedding.pathUpdates, 1);
    // The pane of this test goes before the manager's segments.
    view.pane = &panes[0];
}

// ------------------------------------------------------------------ re-sorted series

TEST_F(SegmentRefresh, OnlyTheSegmentsOfTheReSortedSeriesReadTheirImageSetsAgain)
{
    RecordingSegment& ofCt = AddSegment(0, ct);
    RecordingSegment& ofOther = AddSegment(0, other);
    RecordingSegment& empty = AddSegment(0, nullptr);

    manager.RefreshSegmentsOfSeries({ct});
    EXPECT_EQ(ofCt.refreshes, 1);
    EXPECT_EQ(ofOther.refreshes, 0);
    EXPECT_EQ(empty.refreshes, 0);

    // The null in the set meets a segment without a series. Comparing the two pointers alone would
    // count them as a match and refresh the empty segment.
    manager.RefreshSegmentsOfSeries({ct, other, nullptr});
    EXPECT_EQ(ofCt.refreshes, 2);
    EXPECT_EQ(ofOther.refreshes, 1);
    EXPECT_EQ(empty.refreshes, 0) << "no series is no member of any set";
}

// ------------------------------------------------------------------ reference lines

constexpr std::uint32_t kRedrawAtOnce = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

TEST_F(SegmentRefresh, WithBothReferenceLineSettingsOffNoSegmentIsTouched)
{
    RecordingSegment& source = AddSegment(0, ct);
    AddSegment(0, ct);
    AddSegment(0, other);
    ShowLines(false, false);
    // The source's own view is among those checked, so with both settings off even the usual
    // invalidation of its segment is left out.
    manager.UpdateReferenceLines(&ViewOf(source), true);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(views[i].invalidations, 0) << i;
        EXPECT_TRUE(views[i].redraws.empty()) << i;
    }
}

TEST_F(SegmentRefresh, OtherSegmentsDrawTheLinesOfAPlainSourceAndAreOnlyInvalidatedForOneWithout)
{
    // No image with plane geometry; an image that holds source references.
    const SeriesPtr withoutPlanes =
        keeper.SeriesOf({workspacetest::Axial(workspacetest::Uid("refresh.flat", 1), 1, std::nullopt),
                         workspacetest::Axial(workspacetest::Uid("refresh.flat", 2), 2, std::nullopt)});
    // Built like the plain stacks, with plane geometry. Only the source reference added to its
    // second image sets it apart, so that reference is what must stop its lines.
    const SeriesPtr derived = keeper.SeriesOf(workspacetest::AxialStack("refresh.derived", 2, 2.0));
    workspacetest::ImagesOf(derived).at(1)->AddSourceReference(
        {"1.2.840.10008.5.1.4.1.1.2", workspacetest::Uid("refresh.ct", 1), -1});

    RecordingSegment& source = AddSegment(0, ct);
    RecordingSegment& same = AddSegment(0, ct);
    RecordingSegment& empty = AddSegment(0, nullptr);
    RecordingSegment& viewless = AddSegment(0, ct);
    // The segment keeps its images and its pane, but its view no longer has a place in the grid.
    // It must get neither a redraw nor an invalidation in any case.
    viewless.RemoveViewFromGrid(&ViewOf(viewless));

    struct Case {
        const char* name;
        SeriesPtr sourceSeries;
        bool firstLast;
        bool selected;
        bool hasLines;
        // Has a default so that rows can leave it out; those rows give the view its series
        // directly.
        bool onlyItsSegmentKnowsTheSeries = false;
    };
    const Case cases[] = {
        {"plain slices, first and last lines", ct, true, false, true},
        {"plain slices, the selected line", ct, false, true, true},
        {"plain slices known only to its segment", ct, true, true, true, true},
        {"no image with plane geometry", withoutPlanes, true, true, false},
        {"derived images known only to their segment", derived, true, true, false, true},
        {"an image with table entries", derived, true, true, false},
        {"no series at all", nullptr, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowLines(c.firstLast, c.selected);
        // The counters add up over calls, so they are cleared before each case to leave the effect
        // of one update.
        for (RefreshView& view : views) {
            view.invalidations = 0;
            view.redraws.clear();
        }
        RefreshView& sourceView = ViewOf(source);
        // Without a series object of its own the view is asked through its segment.
        sourceView.series = c.onlyItsSegmentKnowsTheSeries ? nullptr : c.sourceSeries;
        // Changes just the selection, which is where the series must be found when the view has
        // none of its own.
        source.Select(c.sourceSeries);
        manager.UpdateReferenceLines(&sourceView, true);

        EXPECT_EQ(sourceView.invalidations, 1) << "its own segment is always invalidated";
        EXPECT_TRUE(sourceView.redraws.empty());
        // With lines to draw, a view of a filled segment is redrawn at once and not also
        // invalidated, and an empty segment is left alone. Without lines both are merely
        // invalidated, the empty one included.
        if (c.hasLines) {
            EXPECT_EQ(ViewOf(same).redraws, std::vector<std::uint32_t>{kRedrawAtOnce});
            EXPECT_EQ(ViewOf(same).invalidations, 0);
            EXPECT_EQ(ViewOf(empty).invalidations, 0) << "an empty image set draws no lines";
            EXPECT_TRUE(ViewOf(empty).redraws.empty());
        } else {
            EXPECT_TRUE(ViewOf(same).redraws.empty());
            EXPECT_EQ(ViewOf(same).invalidations, 1);
            EXPECT_EQ(ViewOf(empty).invalidations, 1);
        }
        EXPECT_EQ(ViewOf(viewless).invalidations + static_cast<int>(ViewOf(viewless).redraws.size()), 0)
            << "a view outside the grid is not the segment's";
    }

    // A source view of no segment gives no lines at all.
    ShowLines(true, true);
    // Has a series that would give lines, yet belongs to no segment. Together with the null view
    // it shows that the manager gives up before it reaches the other segments.
    RefreshView stray;
    stray.series = ct;
    ViewOf(same).invalidations = 0;
    manager.UpdateReferenceLines(&stray, true);
    manager.UpdateReferenceLines(nullptr, true);
    EXPECT_EQ(ViewOf(same).invalidations, 0);
    EXPECT_EQ(ViewOf(same).redraws.size(), 0u);
}

// ------------------------------------------------------------------ changed registrations

TEST_F(SegmentRefresh, AChangedRegistrationShowsAgainTheSeriesOfTheSegmentsThatCannotFollowIt)
{
    RecordingSegment& follows = AddSegment(0, ct);
    RecordingSegment& cannot = AddSegment(0, other);
    cannot.followsRegistrations = false;
    // Also answers that it cannot follow the change, but there is no series to hand back, so the
    // manager must not give it an empty selection.
    RecordingSegment& cannotWithoutSeries = AddSegment(0, nullptr);
    cannotWithoutSeries.followsRegistrations = false;

    manager.OnCorrelationsChanged(true);
    EXPECT_EQ(follows.correlationFlags, std::vector<bool>{true});
    EXPECT_EQ(cannot.correlationFlags, std::vector<bool>{true});
    EXPECT_TRUE(follows.taken.empty());
    ASSERT_EQ(cannot.taken.size(), 1u);
    EXPECT_EQ(cannot.taken[0].selection.series, other);
    EXPECT_TRUE(cannot.taken[0].selection.key.empty()) << "the whole series, from its start";
    EXPECT_TRUE(cannotWithoutSeries.taken.empty()) << "nothing to show again";

    // The flag is passed on as given, and the series is shown again for false just as for true.
    manager.OnCorrelationsChanged(false);
    EXPECT_EQ(cannot.correlationFlags, (std::vector<bool>{true, false}));
    EXPECT_EQ(cannot.taken.size(), 2u);
}

// ------------------------------------------------------------------ rebuilt series dimensions

class RebuiltDimensions : public SegmentRefresh {
protected:
    // Two slices at two time points, indexed (slice, time).
    RebuiltDimensions()
    {
        // Slices at the two time points share their positions, so only the index values tell them
        // apart. Slice 1 at time 2, for example, has UID number 21, image number 3, position 2.0
        // and index {1, 2}.
        std::vector<seriesstandin::ImageSpec> specs;
        for (std::int32_t time = 1; time <= 2; ++time)
            for (std::int32_t slice = 1; slice <= 2; ++slice)
                specs.push_back(workspacetest::Axial(workspacetest::Uid("refresh.dynamic", time * 10 + slice),
                                                     (time - 1) * 2 + slice, 2.0 * slice, {slice, time}));
        dynamic = keeper.SeriesOf(specs);
    }

    // Looks the image up by its index values and not by its place in the list, so the tests do not
    // depend on how the series sorts its images. Gives null when no image has that pair.
    ImagePtr ImageAt(std::int32_t slice, std::int32_t time) const
    {
        for (const ImagePtr& image : workspacetest::ImagesOf(dynamic))
            if (image->GetDimensionIndexValues() == std::vector<std::int32_t>{slice, time})
                return image;
        return nullptr;
    }

    SeriesPtr dynamic;
};

TEST_F(RebuiltDimensions, TheSelectionsOfTheSeriesAreShownAgainWithTheirOpenDimensionNormalised)
{
    // The keys below have one entry for the slice and one for the time. They make sense only if
    // the series splits along both, so the test stops here otherwise.
    ASSERT_EQ(dynamic->GetSplittingDimensions(), (std::vector<std::int32_t>{0, 1}));
    struct Case {
        const char* name;
        std::vector<std::int32_t> key;
        ImagePtr shownObject;
        std::vector<std::int32_t> expected;
    };
    // An entry of -1 marks the open dimension, and the other entry is what gets normalised. {-1,
    // 2} with nothing shown falls back to time 1. {-1, 1} with slice 2 of time 2 shown becomes
    // {-1, 2}. A key without -1 stays, even though {1, 2} does not match the shown image {2, 1}.
    const Case cases[] = {
        {"an open dimension takes the first stack", {-1, 2}, nullptr, {-1, 1}},
        {"an open dimension follows the shown object", {-1, 1}, ImageAt(2, 2), {-1, 2}},
        {"the other dimension open", {2, -1}, ImageAt(2, 1), {2, -1}},
        {"no open dimension stays", {1, 2}, ImageAt(2, 1), {1, 2}},
        {"the whole series stays whole", {}, ImageAt(2, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSegment& segment = AddSegment(0, dynamic);
        segment.Select(dynamic, c.key);
        ViewOf(segment).shown = c.shownObject;
        manager.ReapplySelectionsOfSeries(dynamic);
        // Exactly one entry also shows that a single call does not show the selection twice.
        // Segments of earlier cases have moved to the other series and take no part.
        ASSERT_EQ(segment.taken.size(), 1u);
        EXPECT_EQ(segment.taken[0].selection.series, dynamic);
        EXPECT_EQ(segment.taken[0].selection.key, c.expected);
        // Done with this segment: it shows another series from now on.
        segment.Select(ct);
    }
}

TEST_F(RebuiltDimensions, OtherSeriesReprojectionViewsAndUnfusableLayersAreLeftAlone)
{
    RecordingSegment& ofCt = AddSegment(0, ct);
    RecordingSegment& reprojected = AddSegment(0, dynamic);
    reprojected.Select(dynamic, {-1, 2});
    // The key {-1, 2} would be normalised in an ordinary view, so the view kind is the only thing
    // that keeps this segment from being touched.
    ViewOf(reprojected).kind = ToKind(ViewType::Reprojection);
    RecordingSegment& fusedOver = AddSegment(0, ct);
    fusedOver.fused = ImageSelection(dynamic, {-1, 2});
    fusedOver.third = ImageSelection(dynamic, {2, -1});

    manager.ReapplySelectionsOfSeries(dynamic);
    // A null series must match nothing. The checks that follow cover this call and the one before
    // it together.
    manager.ReapplySelectionsOfSeries(nullptr);
    EXPECT_TRUE(ofCt.taken.empty());
    EXPECT_TRUE(reprojected.taken.empty());
    EXPECT_TRUE(fusedOver.taken.empty()) << "its displayed series is another";
    EXPECT_EQ(fusedOver.fusedTaken + fusedOver.thirdTaken, 0) << "the layers do not fuse";

    // Nothing but the answer of the services changes between the two rounds. The fused and third
    // layers are now each handed over once, while the displayed selection of the base series is
    // still left alone.
    services->SetFuses(true);
    manager.ReapplySelectionsOfSeries(dynamic);
    EXPECT_TRUE(fusedOver.taken.empty());
    EXPECT_EQ(fusedOver.fusedTaken, 1);
    EXPECT_EQ(fusedOver.thirdTaken, 1);
}

// A fused layer of the series, over a registered base series: the fusion keeps the layer's
// images of the first stack once its open dimension is normalised.
TEST_F(RebuiltDimensions, AFusedLayerOfTheSeriesIsShownWithItsOpenDimensionNormalised)
{
    using Registrations = workspacetest::OneCorrelationRegistrations;
    const auto correlation = correlationtest::Correlate(ct->GetSeriesUID(), dynamic->GetSeriesUID());
    Registrations::Install(ct.get(), dynamic.get(), correlation);
    // Uninstalls the registration on every way out, including an assertion that ends the test
    // early. It runs before the fixture releases the two series, whose raw pointers were given to
    // Install.
    struct Forget {
        ~Forget() { Registrations::Uninstall(); }
    } forget;

    RecordingSegment& fusedOver = AddSegment(0, ct);
    fusedOver.fused = ImageSelection(dynamic, {-1, 2});
    fusedOver.fusion.SetSeriesPair({ct, {}}, {dynamic, {}}, correlation);
    // If the correlation were not accepted, the checks on the layer's images would fail for a
    // reason that has nothing to do with normalising, so the test ends here.
    ASSERT_TRUE(fusedOver.fusion.IsCorrelationValid());
    services->SetFuses(true);

    manager.ReapplySelectionsOfSeries(dynamic);
    EXPECT_TRUE(fusedOver.taken.empty()) << "its displayed series is another";
    ASSERT_EQ(fusedOver.fusedGiven.size(), 1u);
    EXPECT_EQ(fusedOver.fusedGiven[0].series, dynamic);
    // The layer's key {-1, 2} has no shown object to follow and becomes {-1, 1}. That leaves both
    // slices of time 1 and none of time 2, in slice order.
    EXPECT_EQ(fusedOver.fusedGiven[0].images, (FusionSettings::ImageList{ImageAt(1, 1), ImageAt(2, 1)}));
}

}
