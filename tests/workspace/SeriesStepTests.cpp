// Series steps over CT5N and CT2N (one study: slices and localizers) and CT2 (another study),
// imported through the study model: a view keeps the slice at its plane through a registration,
// a section view of an orthogonal display carries the new series to every segment of its update
// group and hands the coupling its old state back, the single path falls back to the first
// image, and the slab and group flag of a view's segment reach its group.
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/CSegmentManager.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace seriessteptest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A segment that records the selections, images and slabs the manager gives it, and whether its
// update group was held back when a selection came.
class RecordingSegment : public workspacetest::TestSegment {
public:
    // Records the selection but leaves m_selection as it is. GetImageSelection therefore goes on
    // giving what the test chose with SetSelection, and one test can run several steps from the
    // same starting series.
    void SetImageSelection(const ImageSelection& selection, bool, const ImagePtr&, PackedPosition,
                           const FusionSettings*, bool, std::int32_t, double, bool) override
    {
        selections.push_back(selection);
        // The lock is read at the moment the selection arrives, since after the step it has been
        // released and could no longer be seen. Without a watched manager nothing is recorded.
        if (watched)
            lockedAtSelection.push_back(watched->IsUpdateGroupLocked(static_cast<std::uint32_t>(m_groupIndex)));
    }
    // Index 0 is the one the tests fill; any other index gives an empty selection.
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        return which == 0 ? m_selection : ImageSelection();
    }
    // Answers true, so the manager takes the image as shown.
    bool ShowImageInView(ISegmentView*, const ImagePtr& image, std::int32_t, bool, bool) override
    {
        shownImages.push_back(image);
        return true;
    }
    void SetSlab(std::int32_t mode, double thickness, bool flag) override { slabs.push_back({mode, thickness, flag}); }
    void SetSlabMode(std::int32_t mode) override { slabModes.push_back(mode); }
    // Sets what the segment claims to show before a step. A null series makes it a segment that
    // shows none, and the key tells stacks of one series apart.
    void SetSelection(const SeriesPtr& series, std::vector<std::int32_t> key = {})
    {
        m_selection = ImageSelection(series, std::move(key));
    }
    // Writes the group number and link flags directly. The tests use -1 for no group and 0x1 for a
    // linked member.
    void JoinGroup(std::int32_t group, std::int32_t linkFlags)
    {
        m_groupIndex = group;
        m_linkFlags = linkFlags;
    }

    struct Slab {
        std::int32_t mode;
        double thickness;
        bool flag;
        // Needed so that whole vectors of slabs can be compared with EXPECT_EQ.
        bool operator==(const Slab&) const = default;
    };
    std::vector<ImageSelection> selections;
    std::vector<ImagePtr> shownImages;
    std::vector<Slab> slabs;
    std::vector<std::int32_t> slabModes;
    // Set by AddMember; the fixture's own segment leaves it null.
    const CSegmentManager* watched = nullptr;
    std::vector<bool> lockedAtSelection;
};

// The coupling of three section views: it gives a known state and records what it gets back.
class StandInOrthogonaler : public COrthogonaler {
public:
    State GetState() const override { return state; }
    // Keeps the arguments and does not change state, so a test can compare the state handed back
    // with the one that GetState gave.
    void RestoreStateForSelection(const ImageSelection& oldSelection, const ImageSelection& newSelection,
                                  const State& given) override
    {
        restored.push_back({oldSelection, newSelection, given});
    }

    struct Restore {
        ImageSelection oldSelection;
        ImageSelection newSelection;
        State state;
    };
    State state;
    std::vector<Restore> restored;
};

class SectionView : public workspacetest::StandInView, public workspacetest::StandInSectionSide {
public:
    SectionView() { kind = ToKind(ViewType::Section); }
};

// The inner area of a curved-reformation display, whose embedding area names its first section
// view.
class CurvedArea : public workspacetest::CountingArea {
public:
    // One class serves both ends of the chain: the inner area uses embedding, the outer one
    // firstSection. Whichever is not set stays null.
    ISegmentWorkingArea* GetEmbeddingArea() const override { return embedding; }
    ISegmentView* GetFirstSectionView() const override { return firstSection; }
    ISegmentWorkingArea* embedding = nullptr;
    ISegmentView* firstSection = nullptr;
};

// The view folders' selections (none for the refused kinds) and the frames' view of one view.
class StandInServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ImageSelection BuildImageSelection(std::int32_t kind, const SeriesPtr& series,
                                       const std::vector<ImagePtr>&) override
    {
        // Noted before the refusal is looked up, so builtFor lists refused attempts too, in the
        // order in which the manager made them.
        builtFor.push_back(kind);
        return refusedKinds.contains(kind) ? ImageSelection() : ImageSelection(series, {});
    }
    ISegmentView* AsSegmentView(IFrameView& view) override
    {
        // Without a bridged view the answer is null, and the comparison that would dereference it
        // is skipped. A frame view that belongs to another view gives null as well.
        return bridged && &view == &workspacetest::OneViewBridge::FrameViewOf(*bridged) ? bridged : nullptr;
    }

    std::set<std::int32_t> refusedKinds;
    std::vector<std::int32_t> builtFor;
    ISegmentView* bridged = nullptr;

private:
    workspacetest::StandInValueRatio m_ratio;
};

// A correlation that carries every plane onto one chosen plane.
class OntoPlaneCorrelation final : public odm::CorrelationBase_C {
public:
    OntoPlaneCorrelation(const std::string& from, const std::string& to, const zolib::Plane& onto)
        : CorrelationBase_C(from, to, 1), onto(onto)
    {
    }
    // The plane passed in is ignored, so a test decides through onto alone where a step lands,
    // whatever image the view shows.
    zolib::Plane MapPlane(const zolib::Plane&) const override { return onto; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

    zolib::Plane onto;
};

// Gives a default plane when there is no image or the image has no geometry, so callers check
// beforehand where a real plane matters.
zolib::Plane PlaneOf(const ImagePtr& image)
{
    const ImagePlaneGeometry* geometry = image ? image->GetPlaneGeometry() : nullptr;
    return geometry ? geometry->GetPlane() : zolib::Plane();
}

class SeriesSteps : public workspacetest::SegmentImportFixture {
protected:
    static constexpr std::int32_t kGroup = 7;

    SeriesSteps()
    {
        // The neighbours are reached through a global registration. It is made before the views
        // and segment are wired and taken back in the destructor, so no other test meets these
        // services.
        workspacetest::UseWorkspaceNeighbours(services);
        view.pane = &pane;
        view.segment = &segment;
        pane.views = {&view};
        // This segment is not handed to the manager. The manager gets to it through the view, so a
        // walk over the listed segments passes it by.
        segment.AddPane(pane);
        segment.Place(view, {0, 0});
        segment.SetGrid({1, 1});
    }
    ~SeriesSteps() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        // Runs for every test, including those that registered nothing, so that no registration is
        // left behind for the next one.
        workspacetest::OneCorrelationRegistrations::Uninstall();
    }

    // The registrations carry every plane of `from` onto one plane in `to` (the correlation's
    // plane may change; the state must not be made again, which would empty the series).
    static OntoPlaneCorrelation& Register(const SeriesPtr& from, const SeriesPtr& to, const zolib::Plane& onto)
    {
        // The intrusive pointer handed to Install takes over this object. The returned reference
        // stays usable while the registration holds it, and a test changes the plane through it.
        auto* correlation = new OntoPlaneCorrelation(from->GetSeriesUID(), to->GetSeriesUID(), onto);
        workspacetest::OneCorrelationRegistrations::Install(
            from.get(), to.get(), utility::intrusive_ptr<odm::CorrelationBase_C>(correlation));
        return *correlation;
    }

    // A listed segment of the group with its section view (of the shared coupling) in a pane of
    // its own, showing the series.
    RecordingSegment& AddMember(std::int32_t group, std::int32_t linkFlags, const SeriesPtr& series)
    {
        // The number of members so far picks the view and pane of the new one, so it is read
        // before push_back. The arrays hold five, which limits a test to five members.
        const std::size_t index = members.size();
        auto ownedMember = std::make_unique<RecordingSegment>();
        // Taken before the move below: the manager then owns the segment, and members keeps plain
        // pointers to it.
        auto* member = ownedMember.get();
        member->SetSelection(series);
        member->JoinGroup(group, linkFlags);
        member->watched = &manager;
        memberViews[index].pane = &memberPanes[index];
        memberViews[index].segment = member;
        // All members share this one coupling, so a group step is expected to reach it once and
        // not once for each view.
        memberViews[index].group = orthogonaler.get();
        memberPanes[index].views = {&memberViews[index]};
        member->AddPane(memberPanes[index]);
        member->Place(memberViews[index], {0, 0});
        member->SetGrid({1, 1});
        manager.AddSegment(std::move(ownedMember));
        members.push_back(member);
        return *member;
    }

    // The three section views of an orthogonal display over CT5N.
    void OrthogonalDisplay(const SeriesPtr& series)
    {
        for (int i = 0; i < 3; ++i)
            AddMember(kGroup, 0x1, series);
        // Gives each vector values of its own, {0, 0, -1}, {1, 2, -1} and so on, so that a default
        // or mixed-up state does not compare equal.
        for (std::size_t i = 0; i < orthogonaler->state.vectors.size(); ++i)
            orthogonaler->state.vectors[i] = {static_cast<double>(i), 2.0 * static_cast<double>(i), -1.0};
    }

    std::shared_ptr<StandInServices> services = std::make_shared<StandInServices>();
    framestest::NotificationRecorder<NotificationCode::SegmentDisplayModeChanged> displayModeChanges;
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> activeViewChanges;
    framestest::NotificationRecorder<NotificationCode::MprModeChanged> mprModeChanges;
    utility::intrusive_ptr<StandInOrthogonaler> orthogonaler{new StandInOrthogonaler};
    // The panes and views of the segments the manager owns outlive the manager.
    workspacetest::StandInPane memberPanes[5];
    SectionView memberViews[5];
    std::vector<RecordingSegment*> members;
    // Declared after the member panes and views because members are destroyed in reverse order:
    // the manager, and the segments it owns, go first.
    CSegmentManager manager;
    workspacetest::StandInPane pane; // outlives the segment
    RecordingSegment segment;
    workspacetest::StandInView view;
};

// ------------------------------------------------------------------ the slice at the same plane

TEST_F(SeriesSteps, TheSeriesTheViewShowsWithTheSamePositionIsLeftAlone)
{
    SeriesPtr ct5n;
    SeriesPtr ct2n;
    ImportCT5NWithCT2N(ct5n, ct2n);
    ASSERT_TRUE(ct5n && ct2n);
    segment.SetSelection(ct5n);
    view.shown = workspacetest::ImagesOf(ct5n).at(2);

    // Same series and same position leave nothing to do, so the step ends before it notifies
    // anyone or asks for a selection. The next test passes false for the same series and gets the
    // full step.
    manager.ShowSeriesInView(&view, ct5n, true);
    EXPECT_TRUE(displayModeChanges.received.empty()) << "no notification";
    EXPECT_TRUE(segment.selections.empty());
    EXPECT_TRUE(segment.shownImages.empty());
    EXPECT_TRUE(services->builtFor.empty()) << "not even a selection is built";
}

TEST_F(SeriesSteps, TheSameSeriesWithoutTheSamePositionStartsAgainFromItsSelection)
{
    const SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    segment.SetSelection(ct5n);
    view.shown = workspacetest::ImagesOf(ct5n).at(2);

    manager.ShowSeriesInView(&view, ct5n, false);
    ASSERT_EQ(segment.selections.size(), 1u);
    EXPECT_EQ(segment.selections[0].series, ct5n);
    // One request for the view's own kind: its selection was not refused, so no fallback was
    // tried.
    EXPECT_EQ(services->builtFor, std::vector<std::int32_t>{ToKind(ViewType::Image)});
    EXPECT_EQ(displayModeChanges.received.size(), 1u);
}

TEST_F(SeriesSteps, ARegisteredSeriesShowsTheSliceAtTheMappedPlaneInEitherOrientation)
{
    SeriesPtr ct5n;
    SeriesPtr ct2n;
    ImportCT5NWithCT2N(ct5n, ct2n);
    ASSERT_TRUE(ct5n && ct2n);
    // CT2N holds two localizers: the view shows one, and the step goes to the slices of CT5N.
    const auto target = ct5n->GetGeometricImageList(false);
    ASSERT_TRUE(target);
    ASSERT_EQ(target->size(), 5u);
    // The slice in the middle of the list, so that the search has to walk past other slices to
    // reach it.
    const ImagePtr wanted = target->GetAt(2);
    const zolib::Plane plane = PlaneOf(wanted);
    // If an earlier slice lay in the same plane, the walk could stop there and the cases would no
    // longer test the wanted one.
    for (std::int64_t i = 0; i < 2; ++i)
        ASSERT_FALSE(zolib::Plane::IsSamePlane(PlaneOf(target->GetAt(i)), plane, 0.01)) << "the walk passes " << i;
    segment.SetSelection(ct2n);
    view.shown = workspacetest::ImagesOf(ct2n).at(1);
    // The mapping starts from the plane of the shown image, so the localizer must have one.
    ASSERT_TRUE(view.shown->HasPlaneGeometry());

    // A sign of -1 turns all four coefficients, which is the same plane with its normal reversed;
    // dd then moves it along the normal. With a unit normal dd is the distance in millimetres:
    // 0.005 lies within a tolerance of 0.01, 0.02 does not.
    const auto shifted = [&plane](double sign, double dd) {
        return zolib::Plane(sign * plane.A(), sign * plane.B(), sign * plane.C(), sign * plane.D() + dd);
    };
    struct Case {
        const char* name;
        zolib::Plane mapped;
        bool matches;
    };
    const Case cases[] = {
        {"the same plane", shifted(1.0, 0.0), true},
        {"the reversed normal", shifted(-1.0, 0.0), true},
        {"the reversed normal, 0.005 mm off", shifted(-1.0, 0.005), true},
        {"0.02 mm off", shifted(1.0, 0.02), false},
        {"the reversed normal, 0.02 mm off", shifted(-1.0, -0.02), false},
    };
    OntoPlaneCorrelation& correlation = Register(ct2n, ct5n, plane);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plane is swapped inside the one registered correlation, so each case runs on the
        // same imported series.
        correlation.onto = c.mapped;
        segment.selections.clear();
        segment.shownImages.clear();
        manager.ShowSeriesInView(&view, ct5n, true);
        // The two ways exclude each other: a match shows exactly that slice and sets no selection,
        // while a miss sets the series' selection and shows no single image.
        if (c.matches) {
            EXPECT_EQ(segment.shownImages, std::vector<ImagePtr>{wanted});
            EXPECT_TRUE(segment.selections.empty());
        } else {
            EXPECT_TRUE(segment.shownImages.empty());
            ASSERT_EQ(segment.selections.size(), 1u) << "from the series' selection";
            EXPECT_EQ(segment.selections[0].series, ct5n);
        }
    }
}

TEST_F(SeriesSteps, WithoutARegistrationTheTargetSeriesStartsFromItsSelection)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    segment.SetSelection(ct5n);
    view.shown = workspacetest::ImagesOf(ct5n).at(3);
    // A registration the other way round is none for this step.
    Register(ct2, ct5n, PlaneOf(workspacetest::ImagesOf(ct2).at(0)));

    manager.ShowSeriesInView(&view, ct2, true);
    EXPECT_TRUE(segment.shownImages.empty());
    ASSERT_EQ(segment.selections.size(), 1u);
    EXPECT_EQ(segment.selections[0].series, ct2);
    // One notification for the step, with both parameters zero.
    EXPECT_EQ(displayModeChanges.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));
}

// ------------------------------------------------------------------ the single path

TEST_F(SeriesSteps, ASeriesWithoutASelectionForTheViewIsShownThroughItsFirstImage)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    segment.SetSelection(ct5n);
    const ImagePtr first = ct2->GetImageList()->GetFirst();
    ASSERT_TRUE(first);

    struct Case {
        const char* name;
        std::int32_t viewKind;
        std::set<std::int32_t> refused;
        // The kinds expected in the order of the attempts. A fusion section view asks for its own
        // kind first and for the plain section kind after that; an image view has no second
        // attempt.
        std::vector<std::int32_t> builtFor;
        bool throughFirstImage;
    };
    const Case cases[] = {
        {"an image view without a selection",
         ToKind(ViewType::Image),
         {ToKind(ViewType::Image)},
         {ToKind(ViewType::Image)},
         true},
        {"a fusion section view takes the section view's selection",
         ToKind(ViewType::FusionSection),
         {ToKind(ViewType::FusionSection)},
         {ToKind(ViewType::FusionSection), ToKind(ViewType::Section)},
         false},
        {"a fusion section view with neither",
         ToKind(ViewType::FusionSection),
         {ToKind(ViewType::FusionSection), ToKind(ViewType::Section)},
         {ToKind(ViewType::FusionSection), ToKind(ViewType::Section)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.kind = c.viewKind;
        services->refusedKinds = c.refused;
        services->builtFor.clear();
        segment.selections.clear();
        segment.shownImages.clear();
        displayModeChanges.received.clear();
        manager.ShowSeriesInView(&view, ct2, false);
        EXPECT_EQ(services->builtFor, c.builtFor);
        if (c.throughFirstImage) {
            EXPECT_TRUE(segment.selections.empty());
            EXPECT_EQ(segment.shownImages, std::vector<ImagePtr>{first});
            // Showing through the image sends a notification of its own on top of the one for the
            // step, so two arrive.
            EXPECT_EQ(displayModeChanges.received.size(), 2u) << "the step's and the object's";
        } else {
            ASSERT_EQ(segment.selections.size(), 1u);
            EXPECT_EQ(segment.selections[0].series, ct2);
            EXPECT_TRUE(segment.shownImages.empty());
        }
    }

    // No series at all: nothing to fall back to.
    segment.shownImages.clear();
    manager.ShowSeriesInView(&view, nullptr, false);
    EXPECT_TRUE(segment.shownImages.empty());
    // No expectation follows: the call passes if a null view is simply tolerated.
    manager.ShowSeriesInView(nullptr, ct2, false);
}

// ------------------------------------------------------------------ the update group

TEST_F(SeriesSteps, AnotherSeriesInOneSectionViewReachesTheWholeOrthogonalDisplay)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    OrthogonalDisplay(ct5n);
    // In group 8 while the display is in group 7, though linked and showing the same series, so
    // the group number alone keeps it out.
    RecordingSegment& outsider = AddMember(kGroup + 1, 0x1, ct5n);

    // The step starts at the middle view, so the members before and after it must both be reached.
    manager.ShowSeriesInView(&memberViews[1], ct2, false);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(members[i]->selections.size(), 1u);
        EXPECT_EQ(members[i]->selections[0].series, ct2);
        // One entry per member, and each true: the group was still held when the selection came,
        // including the last one. The lock is released afterwards, as checked below.
        EXPECT_EQ(members[i]->lockedAtSelection, std::vector<bool>{true}) << "the group waits for the last";
    }
    EXPECT_TRUE(outsider.selections.empty()) << "another group";
    EXPECT_FALSE(manager.IsUpdateGroupLocked(kGroup));
    // The position is restored once for the whole group, after three selections, because the three
    // views share one coupling.
    ASSERT_EQ(orthogonaler->restored.size(), 1u);
    const StandInOrthogonaler::Restore& restore = orthogonaler->restored[0];
    EXPECT_EQ(restore.oldSelection.series, ct5n);
    EXPECT_EQ(restore.newSelection.series, ct2);
    EXPECT_EQ(restore.state.vectors, orthogonaler->state.vectors) << "the cross point stays";
    // The stepped view is a section view itself, so there is no other view to hand the step to;
    // compare the curved reformation test.
    EXPECT_TRUE(activeViewChanges.received.empty()) << "the view was not redirected";
}

TEST_F(SeriesSteps, TheGroupStepStopsAtAMemberThatRefusesAndPlacesOnlyFromAShownSeries)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    OrthogonalDisplay(ct5n);

    struct Case {
        const char* name;
        bool secondRefuses;
        bool firstShowedASeries;
        // Expected selections per member. {1, 0, 0} means that the walk stopped at the second
        // member and the third was not asked.
        std::vector<std::size_t> shown;
        bool placed;
    };
    const Case cases[] = {
        {"the second member has no segment to show it", true, true, {1, 0, 0}, false},
        {"the view showed no series before", false, false, {1, 1, 1}, false},
        {"every member takes it", false, true, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orthogonaler->restored.clear();
        for (RecordingSegment* member : members)
            member->selections.clear();
        // Taking the segment away from the second view makes that member refuse. The other cases
        // put it back, so the order of the cases does not matter.
        memberViews[1].segment = c.secondRefuses ? nullptr : members[1];
        // Without an old series there is no earlier position to hand back: all three members take
        // CT2, but the coupling is not called.
        members[0]->SetSelection(c.firstShowedASeries ? ct5n : nullptr);
        manager.ShowSeriesInView(&memberViews[0], ct2, false);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(members[i]->selections.size(), c.shown[i]) << i;
        // Holds in the case that stops half way as well; a group left locked would hold back its
        // later updates.
        EXPECT_FALSE(manager.IsUpdateGroupLocked(kGroup));
        EXPECT_EQ(orthogonaler->restored.size(), c.placed ? 1u : 0u);
    }
}

TEST_F(SeriesSteps, ACurvedReformationViewHandsTheStepToItsAreasFirstSectionView)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    OrthogonalDisplay(ct5n);
    // The chain runs from the view's pane to the inner area, on to the embedding area and from
    // there to the first member's section view.
    CurvedArea embedding;
    embedding.firstSection = &memberViews[0];
    CurvedArea inner;
    inner.embedding = &embedding;
    workspacetest::AreaPane curvedPane;
    curvedPane.area = &inner;
    // Takes the view's own segment out of any group, so the members can be reached just by being
    // handed the step.
    segment.JoinGroup(-1, 0);
    view.pane = &curvedPane;
    curvedPane.views = {&view};

    for (const std::int32_t kind : {ToKind(ViewType::CurvedReformation), ToKind(ViewType::CprTransversal)}) {
        SCOPED_TRACE(kind);
        view.kind = kind;
        activeViewChanges.received.clear();
        orthogonaler->restored.clear();
        manager.ShowSeriesInView(&view, ct2, false);
        // The selections pile up over both kinds, so the last one is checked here and the total of
        // two after the loop.
        EXPECT_EQ(members[2]->selections.back().series, ct2);
        EXPECT_EQ(orthogonaler->restored.size(), 1u);
        EXPECT_TRUE(segment.selections.empty()) << "the CPR view's own segment is passed over";
        // The step moved to another view, so one change of the active view is announced. A step on
        // a section view itself sends none.
        EXPECT_EQ(activeViewChanges.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));
    }
    ASSERT_EQ(members[0]->selections.size(), 2u);
}

TEST_F(SeriesSteps, AReprojectionViewOrASecondObjectNeverTakesTheGroupPath)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    OrthogonalDisplay(ct5n);
    const auto images = workspacetest::ImagesOf(ct5n);
    ASSERT_EQ(images.size(), 5u);
    // The view's own segment is of the group as well (unlisted, so that it stays in place).
    segment.SetSelection(ct5n);
    // Puts this segment in the members' group, linked, so that nothing but the view's kind or the
    // second object can keep the step off the group path.
    segment.JoinGroup(kGroup, 0x1);

    struct Case {
        const char* name;
        std::int32_t viewKind;
        bool secondObject;
    };
    const Case cases[] = {
        {"a reprojection view", ToKind(ViewType::Reprojection), false},
        {"an image view whose image refers to a second object", ToKind(ViewType::Image), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.kind = c.viewKind;
        view.shown = images[2];
        // The second object is set for the image view alone and taken away for the other case, so
        // each case has a single reason to stay off the group path.
        images[2]->SetSecondObject(c.secondObject ? images[3].get() : nullptr);
        segment.selections.clear();
        manager.ShowSeriesInView(&view, ct2, false);
        ASSERT_EQ(segment.selections.size(), 1u) << "the view's segment alone";
        EXPECT_EQ(segment.selections[0].series, ct2);
        for (const RecordingSegment* member : members)
            EXPECT_TRUE(member->selections.empty());
        EXPECT_TRUE(orthogonaler->restored.empty());
    }
    // Takes the reference to images[3] back once the cases are done.
    images[2]->SetSecondObject(nullptr);
}

TEST_F(SeriesSteps, ShowingInTheGroupStopsAtTheFirstMemberThatShowsTheSelection)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    OrthogonalDisplay(ct5n);
    // Has the right group number but no link flag, so belonging to the group alone is not enough
    // to be reached.
    RecordingSegment& unlinked = AddMember(kGroup, 0x0, ct5n);

    struct Case {
        const char* name;
        bool secondShowsTheSeries;
        // The key of the stack that the second member shows. It matters in the last case: {2}
        // differs from the empty key of the new selection, so the same series still counts as a
        // change.
        std::vector<std::int32_t> key;
        std::vector<std::size_t> shown;
        bool groupUpdated;
    };
    const Case cases[] = {
        {"every member changes", false, {}, {1, 1, 1}, true},
        {"the second shows it already", true, {}, {1, 0, 0}, false},
        {"the second shows another stack of the series", true, {2}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orthogonaler->restored.clear();
        for (RecordingSegment* member : members)
            member->selections.clear();
        // The first member keeps showing CT5N in each case, because the segments record a
        // selection without taking it over. That is why CT5N is the old series expected below.
        members[1]->SetSelection(c.secondShowsTheSeries ? ct2 : ct5n, c.key);
        const ImageSelection selection(ct2, {});
        manager.ShowSelectionInGroup(members[0], selection);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(members[i]->selections.size(), c.shown[i]) << i;
        // The walk stops at the second member when it already has the selection: the first was
        // changed, the third is not reached, and the coupling gets nothing back.
        EXPECT_TRUE(unlinked.selections.empty()) << "not linked";
        EXPECT_FALSE(manager.IsUpdateGroupLocked(kGroup));
        ASSERT_EQ(orthogonaler->restored.size(), c.groupUpdated ? 1u : 0u);
        if (c.groupUpdated) {
            EXPECT_EQ(orthogonaler->restored[0].oldSelection.series, ct5n);
            EXPECT_EQ(orthogonaler->restored[0].newSelection.series, ct2);
            EXPECT_EQ(orthogonaler->restored[0].state.vectors, orthogonaler->state.vectors);
        }
    }
    // A null segment is tolerated; there is no result to check.
    manager.ShowSelectionInGroup(nullptr, ImageSelection(ct2, {}));
}

// ------------------------------------------------------------------ slab and group flag of a view

TEST_F(SeriesSteps, TheSlabOfAViewGoesToItsSegment)
{
    manager.UpdateGroupOfView(&view, 2, 7.5);
    manager.SetSlabModeOfView(&view, 3);
    // The mode and thickness arrive unchanged, and the flag that the caller does not pass comes
    // through as false.
    EXPECT_EQ(segment.slabs, (std::vector<RecordingSegment::Slab>{{2, 7.5, false}}));
    EXPECT_EQ(segment.slabModes, std::vector<std::int32_t>{3});

    manager.UpdateGroupOfView(nullptr, 1, 1.0);
    manager.SetSlabModeOfView(nullptr, 1);
    // Covers the second way to have no target: a view that exists but belongs to no segment. The
    // counts below stay at the one slab and one mode from above.
    view.segment = nullptr;
    manager.UpdateGroupOfView(&view, 1, 1.0);
    manager.SetSlabModeOfView(&view, 1);
    EXPECT_EQ(segment.slabs.size(), 1u);
    EXPECT_EQ(segment.slabModes.size(), 1u);
}

TEST_F(SeriesSteps, TheGroupFlagOfAViewReachesEverySegmentWithItsGroupNumber)
{
    // Two segments carry -1 and two carry 4. The number is compared as it is, so the segments
    // outside any group act together as if -1 were a group.
    RecordingSegment& first = AddMember(-1, 0, nullptr);
    RecordingSegment& second = AddMember(-1, 0, nullptr);
    RecordingSegment& grouped = AddMember(4, 0x1, nullptr);
    RecordingSegment& groupedToo = AddMember(4, 0x1, nullptr);

    struct Case {
        const char* name;
        ISegmentView* view;
        bool flag;
        std::vector<std::uint8_t> flags; // first, second, grouped, groupedToo
    };
    // The flags are not cleared between the cases, so each row builds on the one before: {1, 1, 0,
    // 0}, then group 4 is added, then the two segments outside a group are switched off and group
    // 4 stays on.
    const Case cases[] = {
        {"outside any group: every segment outside one", &memberViews[0], true, {1, 1, 0, 0}},
        {"a group: only its members", &memberViews[3], true, {1, 1, 1, 1}},
        {"off again outside any group", &memberViews[1], false, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mprModeChanges.received.clear();
        manager.SetGroupFlagOfView(c.view, c.flag);
        EXPECT_EQ((std::vector<std::uint8_t>{first.GetGroupFlag(), second.GetGroupFlag(), grouped.GetGroupFlag(),
                                             groupedToo.GetGroupFlag()}),
                  c.flags);
        // One notification for each call, however many segments the flag reached.
        EXPECT_EQ(mprModeChanges.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));
    }
    mprModeChanges.received.clear();
    manager.SetGroupFlagOfView(nullptr, true);
    // Without a view there is no group number to go by, so nothing changes and nothing is
    // announced.
    EXPECT_TRUE(mprModeChanges.received.empty());
}

// ------------------------------------------------------------------ the frames' calls

TEST_F(SeriesSteps, TheFramesStepReachesTheViewThroughTheBridge)
{
    const SeriesPtr ct5n = ImportCT5N();
    const SeriesPtr ct2 = ImportCT2();
    ASSERT_TRUE(ct5n && ct2);
    segment.SetSelection(ct5n);
    IFrameView& frameView = workspacetest::OneViewBridge::FrameViewOf(view);

    // While bridged is null the services answer null for the frame view, so both calls end without
    // reaching a segment.
    manager.ShowSeriesInView(frameView, ct2, false);
    manager.UpdateGroupOfView(frameView, 1, 5.0);
    EXPECT_TRUE(segment.selections.empty()) << "no bridge yet: nothing";
    EXPECT_TRUE(segment.slabs.empty());

    // From here the same frame view leads to the fixture's view, and the calls are repeated
    // unchanged.
    services->bridged = &view;
    manager.ShowSeriesInView(frameView, ct2, false);
    manager.UpdateGroupOfView(frameView, 1, 5.0);
    ASSERT_EQ(segment.selections.size(), 1u);
    EXPECT_EQ(segment.selections[0].series, ct2);
    // Exactly one slab: the call made before the bridge was there was dropped, not kept for later.
    EXPECT_EQ(segment.slabs, (std::vector<RecordingSegment::Slab>{{1, 5.0, false}}));
}

}
