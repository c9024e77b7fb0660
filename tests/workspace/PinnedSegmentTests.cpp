// The pinned segment's identity, its one view, what it shows and the measurement states of a
// pinned section view, with stand-ins of every view class and series imported through the study
// model.
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment_Pinned.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pinnedsegmenttest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

// An image view that shows what it is told at the position it is told, and records how it was
// brought up to date.
class RecordingImageView : public pinnedtest::ImageView {
public:
    // Does not call the base. The image and position are stored as if drawn, so the segment's
    // later questions about the shown image and frame position get matching answers. The settings
    // and the number are ignored.
    void ShowImage(const ImagePtr& image, PackedPosition position, std::uint32_t, const ImageData::ViewSettings&,
                   bool firstShow) override
    {
        shown = image;
        framePosition = position;
        shownAt.push_back(position);
        firstShows.push_back(firstShow);
    }
    // Leaves `framePosition` and `shownAt` alone, so a test can tell this route, taken during
    // cine, from a full ShowImage.
    void ShowObject(const ImagePtr& image, PackedPosition position, std::uint32_t) override
    {
        objectsShownAt.push_back(position);
        shown = image;
    }
    PackedPosition GetShownFramePosition() const override { return framePosition; }
    // The base does the emptying and records the flag in `clears`; the position is dropped here
    // because the base does not know this class's field.
    void ClearView(bool contextEmpty) override
    {
        pinnedtest::ImageView::ClearView(contextEmpty);
        framePosition = PackedPosition::None();
    }
    void ApplySegmentSettings(const ImageData::ViewSettings&, bool) override
    {
        // Counts the call and then switches the subtraction, so the state changes during the call.
        // The segment can notice the change by comparing the state before and after.
        ++settingsApplied;
        subtractionOn = subtractsWhenApplied;
    }
    bool IsSubtractionOn() const override { return subtractionOn; }
    bool ColorMapsDiffer() const override { return colorMapsDiffer; }
    void ResetDisplayState() override { ++displayResets; }
    std::int32_t GetOrientation() const override { return orientation; }
    void SetOrientation(std::int32_t code, bool) override { orientation = code; }

    PackedPosition framePosition;
    std::vector<PackedPosition> shownAt;
    std::vector<bool> firstShows;
    std::vector<PackedPosition> objectsShownAt;
    int settingsApplied = 0;
    int displayResets = 0;
    std::int32_t orientation = 0;
    // Applying settings switches the subtraction to this.
    bool subtractsWhenApplied = false;
    bool subtractionOn = false;
    bool colorMapsDiffer = false;
};

// A pane that records the views put into its cells and its working-area lay-outs.
class RecordingPane : public workspacetest::StandInPane {
public:
    // The defaults (cell -1, null view, both flags false) differ from what a real replacement is
    // expected to hold, so an unfilled entry stands out.
    struct Replacement {
        std::int32_t cell = -1;
        ISegmentView* view = nullptr;
        bool first = false;
        bool second = false;
    };
    // Reports success but leaves `views` as it is: the old view keeps its cell, and the new one is
    // found in `replacements`.
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool first, bool second) override
    {
        replacements.push_back({cell, view, first, second});
        return true;
    }
    void UpdateWorkingArea() override { ++areaUpdates; }

    std::vector<Replacement> replacements;
    int areaUpdates = 0;
};

// Makes recording image views in the pane it is asked for, registered while it lives.
class ViewMakingServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    // The services own the view through `made`, and the segment receives a plain pointer. Being
    // held by unique_ptr, a view keeps its address when the vector grows, so earlier pointers stay
    // valid.
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*) override
    {
        made.push_back(std::make_unique<RecordingImageView>());
        made.back()->pane = &pane;
        return made.back().get();
    }

    std::vector<std::unique_ptr<RecordingImageView>> made;

private:
    workspacetest::StandInValueRatio m_ratio;
};

// Restores the previous services when it goes out of scope, also when a failed ASSERT leaves the
// test early.
class RegisteredViewMaking {
public:
    // The current services are read in the initialiser list, before the body registers the new
    // ones. The other way round, the object would remember itself as the previous state.
    RegisteredViewMaking()
        : m_previous(workspacetest::CurrentWorkspaceNeighbours()), services(std::make_shared<ViewMakingServices>())
    {
        workspacetest::UseWorkspaceNeighbours(services);
    }
    ~RegisteredViewMaking() { workspacetest::UseWorkspaceNeighbours(m_previous); }
    // A copy would put the previous services back when it is destroyed, while the first object is
    // still in use.
    RegisteredViewMaking(const RegisteredViewMaking&) = delete;
    RegisteredViewMaking& operator=(const RegisteredViewMaking&) = delete;

private:
    std::shared_ptr<workspacetest::WorkspaceNeighbours> m_previous;

public:
    std::shared_ptr<ViewMakingServices> services;
};

// The pinned segment with the stale mark of its measurement states reachable.
class PinnedSegment : public CSegment_Pinned {
public:
    // Sets the mark and nothing more. The states stay in place until the next look-up finds the
    // mark, which is what the test of stale states relies on.
    void MarkMeasurementStatesStale() { m_measurementStatesStale = 1; }
};

// A pinned segment that records the slabs it is asked for instead of setting them.
class SlabRecordingSegment : public PinnedSegment {
public:
    // Does not call the base, so the recorded values are what the segment asked for and no slab is
    // really set.
    void SetSlab(std::int32_t mode, double thickness, bool flag) override { slabs.emplace_back(mode, thickness, flag); }

    std::vector<std::tuple<std::int32_t, double, bool>> slabs;
};

// The view in a pane cell, adopted by the segment.
template <class View>
void PinInto(CSegment_Pinned& segment, View& view, workspacetest::StandInPane& pane)
{
    view.pane = &pane;
    // The position in `views` is the view's cell. A view pushed earlier moves this one on: with
    // one neighbour before it, the pinned view stands in cell 1.
    pane.views.push_back(&view);
    // The view has its pane and knows its segment before it is adopted, so whatever AdoptView asks
    // of it finds both in place.
    view.SetPinState(PinState::ByUser, &segment);
    segment.AdoptView(&view);
}

// A pinned segment whose view of class `View` stands in a recording pane, and a stack of axial
// images to show in it.
template <class View>
struct PinnedRig {
    // `series` is made from `keeper`, so `keeper` has to be declared before it: members are
    // initialised in the order of their declaration.
    PinnedRig(const std::string& prefix, std::int32_t count)
        : series(keeper.SeriesOf(workspacetest::AxialStack(prefix, count, 1.0)))
    {
    }
    // Kept apart from the constructor so that a test can prepare the view first, for example give
    // it a series or make it refuse selections.
    void Pin() { PinInto(segment, view, pane); }
    // The whole series put in, standing on `image` (null: the first).
    void Select(const ImagePtr& image = nullptr)
    {
        // An empty key stands for the whole series. Notification is on, the position is the first
        // one, and there are no fusion settings.
        segment.SetImageSelection(ImageSelection(series, {}), true, image, {0, 0}, nullptr, false, 0, -1.0, false);
    }

    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    PinnedSegment segment;
    RecordingPane pane;
    View view;
};

// ---------------------------------------------------------------------- identity and views

TEST(PinnedSegment, IsKindFiveThatMakesNoViewsAnswersNoPlaneAndRefusesSynchronisation)
{
    PinnedSegment segment;
    workspacetest::StandInPane pane;
    pinnedtest::SectionView view;
    PinInto(segment, view, pane);

    EXPECT_EQ(segment.GetSegmentType(), 5);
    EXPECT_TRUE(segment.IsPlainPinnedSegment());
    EXPECT_FALSE(segment.IsMprSegment());
    // This kind of segment holds a view that exists already, so a request to make one gives null.
    EXPECT_EQ(segment.CreateView(pane, 0), nullptr);
    for (const std::int32_t syncType : {0, 1, 2, 3})
        EXPECT_TRUE(segment.RefusesSynchronisation(syncType)) << syncType;
    // The plane questions are refused even with a section view pinned, both for a real position
    // and for none.
    EXPECT_EQ(segment.FindSliceNearPlane(workspacetest::AxialPlane(0.0), nullptr), nullptr);
    zolib::Plane plane;
    EXPECT_FALSE(segment.GetImagePlaneAtPosition({0, 0}, plane));
    EXPECT_FALSE(segment.GetImagePlaneAtPosition(PackedPosition::None(), plane));
    EXPECT_FALSE(segment.GetImagePlaneOfView(&view, plane));
}

TEST(PinnedSegment, AdoptingAViewLeavesExactlyThatViewAtTheFirstGridPosition)
{
    PinnedSegment segment;
    workspacetest::StandInPane pane;
    pinnedtest::SectionView first;
    pinnedtest::View3D second;
    PinInto(segment, first, pane);
    PinInto(segment, second, pane);

    // Adopting the second view pushes the first one out, so the grid holds one entry and not two.
    ASSERT_EQ(segment.GetViewGrid().size(), 1u);
    EXPECT_EQ(segment.GetViewGrid().begin()->first, &second);
    EXPECT_EQ(segment.GetViewGrid().begin()->second, (PackedPosition{0, 0}));
    EXPECT_EQ(segment.GetGridSize(), (PackedPosition{1, 1}));
    EXPECT_EQ(segment.GetPinnedView(), &second);
    // The panes belong to the segment the view came from: binding or dropping them changes nothing.
    segment.SetPanes({&pane});
    segment.RemovePane(&pane, true);
    segment.ClearIfNoViews();
    EXPECT_TRUE(segment.GetPanes().empty());
    EXPECT_EQ(segment.GetPinnedView(), &second);
    // SetPanes did not bind the pane either: its segment pointer is still null.
    EXPECT_EQ(pane.segment, nullptr);

    // Adopting null is the way to leave the segment without a view; the image count is then 0.
    segment.AdoptView(nullptr);
    EXPECT_EQ(segment.GetPinnedView(), nullptr);
    EXPECT_EQ(segment.GetImageCount(), 0);
}

TEST(PinnedSegment, AViewPinnedAwayEmptiesTheSegmentOnlyWhenItIsTheSegmentsView)
{
    PinnedRig<RecordingImageView> rig("pinned.away", 3);
    // std::tie makes a tuple of references, so these names stand for the rig's own members. `auto`
    // copies the tuple, not the segment or the view.
    auto [segment, pane, view] = std::tie(rig.segment, rig.pane, rig.view);
    const SeriesPtr series = rig.series;
    RecordingImageView other;
    rig.Pin();
    rig.Select();
    // Shows that there is something to lose, so the empty set further down is a result of the view
    // leaving.
    ASSERT_EQ(segment.GetImageCount(), 3);

    // A view that is not the segment's own is ignored, and selection and view stay as they were.
    segment.OnViewPinnedAway(&other);
    EXPECT_EQ(segment.GetPinnedView(), &view);
    EXPECT_EQ(segment.GetImageSelection().series, series);

    segment.OnViewPinnedAway(&view);
    EXPECT_EQ(segment.GetPinnedView(), nullptr);
    EXPECT_EQ(segment.GetImageSelection().series, nullptr);
    EXPECT_TRUE(segment.GetImageSetConst().IsEmpty());
    // The base emptying: the view that left is neither emptied nor replaced.
    EXPECT_TRUE(view.clears.empty());
    EXPECT_TRUE(pane.replacements.empty());
}

// ---------------------------------------------------------------------- image count and positions

TEST(PinnedSegment, APinnedSectionViewHasOneImageNoColumnAndNoImageAnywhere)
{
    PinnedRig<pinnedtest::SectionView> rig("pinned.section", 4);
    auto [segment, view] = std::tie(rig.segment, rig.view);
    // The view needs its series before it is pinned, which is why Pin is called after this.
    view.series = rig.series;
    rig.Pin();
    rig.Select();

    // The count is 1 although the series has four images: a section view counts as one picture,
    // not by the entries of the set.
    EXPECT_EQ(segment.GetImageCount(), 1);
    // Covers a negative column, the first one and some beyond it. All are answered with length 0
    // instead of an error.
    for (const std::int32_t column : {-1, 0, 1, 4})
        EXPECT_EQ(segment.GetColumnLength(column), 0) << column;
    for (const PackedPosition position :
         {PackedPosition{0, 0}, PackedPosition{0, 1}, PackedPosition{1, 0}, PackedPosition::None()})
        EXPECT_EQ(segment.GetImageAtPosition(position), nullptr) << position.column << "," << position.row;
    EXPECT_TRUE(segment.GetViewPosition(&view).IsNone());
}

TEST(PinnedSegment, TheImageCountDependsOnTheViewsClass)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinned.count", 3, 1.0));
    pinnedtest::SectionView section;
    pinnedtest::TransversalView transversal;
    pinnedtest::FusionSectionView fusionSection;
    pinnedtest::View3D view3D;
    pinnedtest::CPRView cpr;
    pinnedtest::ReprojectionView reprojection;
    pinnedtest::WaveformView waveform;
    RecordingImageView image;
    pinnedtest::FusionImageView fusionImage;
    struct Case {
        const char* name;
        ISegmentView* view;
        std::int32_t count;
    };
    // The same three-image set gives 1 for the section classes, 0 for 3D, CPR, reprojection and
    // waveform views, and the number of entries for image views.
    const Case cases[] = {
        {"section", &section, 1},
        {"transversal", &transversal, 1},
        {"fusion section", &fusionSection, 1},
        {"3D", &view3D, 0},
        {"CPR", &cpr, 0},
        {"reprojection", &reprojection, 0},
        {"waveform", &waveform, 0},
        {"image", &image, 3},
        {"fusion image", &fusionImage, 3},
    };
    for (const Case& entry : cases) {
        PinnedSegment segment;
        workspacetest::StandInPane pane;
        // Adopted without a pane: the count has to follow from the view's class and the set alone.
        segment.AdoptView(entry.view);
        const CImageSet set(workspacetest::ImagesOf(series));
        // The whole set, so that image views count its entries.
        segment.CopyImageSetFrom(set, nullptr, false);
        EXPECT_EQ(segment.GetImageCount(), entry.count) << entry.name;
        // HasImages must agree with the count. A 3D view over a full set therefore says that it
        // has no images.
        EXPECT_EQ(segment.HasImages(), entry.count != 0) << entry.name;
    }
}

// ---------------------------------------------------------------------- measurement states by plane

class PinnedMeasurementStates : public ::testing::Test {
protected:
    // Each test of this fixture starts with the section view already pinned.
    PinnedMeasurementStates() { PinInto(segment, view, pane); }
    // Moves the section under the same view. The segment reads the plane at the next look-up, so a
    // test changes the plane first and asks afterwards.
    void PlaneAt(double a, double b, double c, double d) { view.section.plane = zolib::Plane(a, b, c, d); }
    MeasurementCellState* State(const void* measurement, bool create = true)
    {
        return segment.GetMeasurementViewState(&view, measurement, create);
    }

    PinnedSegment segment;
    workspacetest::StandInPane pane;
    pinnedtest::SectionView view;
    // Measurements are passed as untyped pointers, so the address tells them apart. Two separate
    // members give two separate measurements.
    const int first = 1;
    const int second = 2;
};

// A plane of unit normal (a, b, c) with c from a and b.
zolib::Plane UnitPlane(double a, double b, double d)
{
    // Needs a² + b² of at most 1, as the root of a negative number is NaN. The result is never
    // negative: a = 0.8 and b = 0 give c = 0.6.
    return {a, b, std::sqrt(1.0 - a * a - b * b), d};
}

// The cases put the tolerance between 0.04 and 0.06 for each of the four values. To move c by
// 0.04, a goes from 0.8 to 0.7684, which takes c from 0.6 to 0.64 while a itself changes by about
// 0.032. With a = 0.7513, c becomes 0.66, and a change of 0.06 no longer shares the state.
TEST_F(PinnedMeasurementStates, PlanesWithinTheToleranceInEveryValueShareOneState)
{
    struct Case {
        const char* name;
        zolib::Plane made;
        zolib::Plane asked;
        bool shared;
    };
    // The normals are of unit length, so a tilt changes two values; the other stays well within.
    const Case cases[] = {
        {"a 0.04 apart", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.04, 0.0, -10.0), true},
        {"b 0.04 apart", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.0, -0.04, -10.0), true},
        {"c 0.04 apart", UnitPlane(0.8, 0.0, 5.0), UnitPlane(0.7684, 0.0, 5.0), true},
        {"d 0.04 above", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.0, 0.0, -9.96), true},
        {"d 0.04 below", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.0, 0.0, -10.04), true},
        {"all within 0.04", UnitPlane(0.6, 0.0, -10.0), UnitPlane(0.63, 0.03, -9.96), true},
        {"a 0.06 apart", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.06, 0.0, -10.0), false},
        {"b 0.06 apart", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.0, -0.06, -10.0), false},
        {"c 0.06 apart", UnitPlane(0.8, 0.0, 5.0), UnitPlane(0.7513, 0.0, 5.0), false},
        {"d 0.06 apart", UnitPlane(0.0, 0.0, -10.0), UnitPlane(0.0, 0.0, -9.94), false},
    };
    for (const Case& entry : cases) {
        // A new segment for each case makes the count below exact: 1 when the second look-up found
        // the first state, 2 when it made its own.
        PinnedSegment fresh;
        workspacetest::StandInPane freshPane;
        pinnedtest::SectionView freshView;
        PinInto(fresh, freshView, freshPane);
        freshView.section.plane = entry.made;
        MeasurementCellState* original = fresh.GetMeasurementViewState(&freshView, &first, true);
        ASSERT_NE(original, nullptr) << entry.name;
        // The same view and the same measurement, with the plane as the one difference between the
        // two look-ups.
        freshView.section.plane = entry.asked;
        MeasurementCellState* asked = fresh.GetMeasurementViewState(&freshView, &first, true);
        EXPECT_EQ(asked == original, entry.shared) << entry.name;
        EXPECT_EQ(fresh.GetPlaneMeasurementStateCount(), entry.shared ? 1u : 2u) << entry.name;
    }
}

TEST_F(PinnedMeasurementStates, EachMeasurementHasItsOwnStateAndNoneIsMadeWithoutBeingAsked)
{
    PlaneAt(0.0, 0.0, 1.0, 5.0);
    // Asked with `create` false, the look-up gives null and stores nothing, as the count of 0
    // confirms.
    EXPECT_EQ(State(&first, false), nullptr);
    EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u);
    MeasurementCellState* one = State(&first);
    ASSERT_NE(one, nullptr);
    // A new state says "not drawn" and has no values and no label yet, so a caller must check both
    // pointers before using them.
    EXPECT_EQ(one->index, MeasurementCellState::kNotDrawn);
    EXPECT_EQ(one->values, nullptr);
    EXPECT_EQ(one->label, nullptr);
    MeasurementCellState* two = State(&second);
    EXPECT_NE(one, two);
    // Making the second state did not move the first: its pointer is still the one the segment
    // answers with.
    EXPECT_EQ(State(&first, false), one);
    EXPECT_EQ(State(&second, false), two);
    // From d = 5 to d = 6 is far outside the tolerance, so the first plane's state is not found
    // here, and none is made.
    PlaneAt(0.0, 0.0, 1.0, 6.0);
    EXPECT_EQ(State(&first, false), nullptr);
}

// Three planes 0.04 apart: the middle one lies within the tolerance of both others while the
// outer two do not. Each look-up is answered by the oldest state that matches, whatever order the
// states were made in.
TEST_F(PinnedMeasurementStates, APlaneCloseToTwoStatesTakesTheOlderOneEveryTime)
{
    PlaneAt(0.0, 0.0, 1.0, 0.0);
    MeasurementCellState* low = State(&first);
    // 0.08 from the first plane is outside the tolerance, so this makes a second state. The plane
    // at 0.04 used below is within reach of both.
    PlaneAt(0.0, 0.0, 1.0, 0.08);
    MeasurementCellState* high = State(&first);
    ASSERT_NE(low, high);
    // Repeating the look-ups shows that finding a state does not change the order in which the
    // states are tried.
    for (int round = 0; round < 3; ++round) {
        PlaneAt(0.0, 0.0, 1.0, 0.04);
        EXPECT_EQ(State(&first), low) << round;
        PlaneAt(0.0, 0.0, 1.0, 0.08);
        EXPECT_EQ(State(&first), high) << round;
        PlaneAt(0.0, 0.0, 1.0, 0.0);
        EXPECT_EQ(State(&first), low) << round;
    }
    EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 2u);

    // Made the other way round, the middle plane follows the state made first again.
    PinnedSegment reversed;
    workspacetest::StandInPane reversedPane;
    pinnedtest::SectionView reversedView;
    PinInto(reversed, reversedView, reversedPane);
    reversedView.section.plane = zolib::Plane(0.0, 0.0, 1.0, 0.08);
    MeasurementCellState* madeFirst = reversed.GetMeasurementViewState(&reversedView, &first, true);
    reversedView.section.plane = zolib::Plane(0.0, 0.0, 1.0, 0.0);
    // Adds the younger state at 0.0. The plane at 0.04 matches it too, but the older state at 0.08
    // has to win.
    reversed.GetMeasurementViewState(&reversedView, &first, true);
    reversedView.section.plane = zolib::Plane(0.0, 0.0, 1.0, 0.04);
    EXPECT_EQ(reversed.GetMeasurementViewState(&reversedView, &first, true), madeFirst);
}

TEST_F(PinnedMeasurementStates, StaleStatesAreDroppedAtTheNextLookUp)
{
    PlaneAt(0.0, 0.0, 1.0, 1.0);
    MeasurementCellState* before = State(&first);
    // Leaves a trace in the old state. If it were handed out again later, the index would be 4
    // instead of "not drawn".
    before->index = 4;
    segment.MarkMeasurementStatesStale();
    // The look-up drops the stale states even though it may not create one. `before` points to a
    // dropped state from here on and is not used again.
    EXPECT_EQ(State(&first, false), nullptr);
    EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u);
    MeasurementCellState* after = State(&first);
    ASSERT_NE(after, nullptr);
    // The new state is known by its fresh index, not by its address, since freed memory can be
    // handed out again at the same place.
    EXPECT_EQ(after->index, MeasurementCellState::kNotDrawn);
}

TEST(PinnedSegment, OnlySectionAndImageViewsKeepMeasurementStates)
{
    const int measurement = 7;
    PinnedSegment segment;
    workspacetest::StandInPane pane;
    // Asked before any view is pinned: a null view gives null even with `create` true.
    EXPECT_EQ(segment.GetMeasurementViewState(nullptr, &measurement, true), nullptr);
    pinnedtest::View3D view3D;
    PinInto(segment, view3D, pane);
    EXPECT_EQ(segment.GetMeasurementViewState(&view3D, &measurement, true), nullptr);
    // A section view without a section has no plane to keep a state on.
    struct SectionlessView : pinnedtest::SectionView {
        // An override that gives no section stands for a section view that has nothing to cut yet.
        // The segment has to check the pointer before it reads a plane.
        ISection* GetSection() const override { return nullptr; }
    } sectionless;
    PinInto(segment, sectionless, pane);
    EXPECT_EQ(segment.GetMeasurementViewState(&sectionless, &measurement, true), nullptr);
    EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u);
}

// ---------------------------------------------------------------------- clearing

TEST(PinnedSegment, ClearingAPinnedSectionViewPutsANewEmptyImageViewIntoItsCell)
{
    const RegisteredViewMaking making;
    PinnedRig<pinnedtest::SectionView> rig("pinned.clear", 3);
    auto [segment, pane] = std::tie(rig.segment, rig.pane);
    RecordingImageView neighbour;
    // Takes cell 0 before the rig's view is pinned, so the pinned view stands in cell 1. The
    // replacement must name that cell, not simply the first.
    pane.views.push_back(&neighbour);
    rig.Pin();
    rig.Select();

    // The selection is emptied, the services make an image view in the same pane, and the pane is
    // asked to put it into the old view's cell.
    segment.Clear();
    EXPECT_EQ(segment.GetImageSelection().series, nullptr);
    ASSERT_EQ(making.services->made.size(), 1u);
    ASSERT_EQ(pane.replacements.size(), 1u);
    EXPECT_EQ(pane.replacements[0].cell, 1);
    EXPECT_EQ(pane.replacements[0].view, making.services->made[0].get());
    EXPECT_TRUE(pane.replacements[0].first);
    EXPECT_TRUE(pane.replacements[0].second);
    EXPECT_EQ(making.services->made[0]->pane, &pane);
    EXPECT_FALSE(making.services->made[0]->shown);
}

TEST(PinnedSegment, ClearingAPinnedImageViewEmptiesTheSameView)
{
    const RegisteredViewMaking making;
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinned.clearimage", 3, 1.0));
    // Both kinds count as image views that can be emptied as they are, so no new view is made for
    // either.
    for (const std::int32_t kind :
         {frames::ToKind(frames::ViewType::Image), frames::ToKind(frames::ViewType::ExportedImage)}) {
        PinnedSegment segment;
        RecordingPane pane;
        RecordingImageView view;
        view.kind = kind;
        PinInto(segment, view, pane);
        segment.SetImageSelection(ImageSelection(series, {}), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
        // The view has to show something first, or its being empty after Clear would prove
        // nothing.
        ASSERT_TRUE(view.shown) << kind;
        // Forgets whatever pinning and selecting recorded, so the vector compared below holds just
        // what Clear did.
        view.clears.clear();

        segment.Clear();
        EXPECT_EQ(segment.GetPinnedView(), &view) << kind;
        EXPECT_FALSE(view.shown) << kind;
        // One call with the flag false: the view was emptied once, while it still had an image.
        EXPECT_EQ(view.clears, std::vector<bool>{false}) << kind;
        EXPECT_TRUE(pane.replacements.empty()) << kind;
        EXPECT_TRUE(making.services->made.empty()) << kind;
        EXPECT_EQ(segment.GetImageCount(), 0) << kind;
    }
}

TEST(PinnedSegment, ClearingWithoutAViewOrServicesOnlyEmptiesTheContent)
{
    PinnedRig<pinnedtest::View3D> rig("pinned.clearnone", 2);
    auto [segment, pane] = std::tie(rig.segment, rig.pane);
    rig.Pin();
    rig.Select();
    const std::shared_ptr<workspacetest::WorkspaceNeighbours> previous = workspacetest::CurrentWorkspaceNeighbours();
    // With no services there is nobody to make the replacement view. Clear must manage without
    // one: the selection goes and the pane is left alone.
    workspacetest::UseWorkspaceNeighbours(nullptr);
    segment.Clear();
    workspacetest::UseWorkspaceNeighbours(previous);
    EXPECT_TRUE(pane.replacements.empty());
    EXPECT_EQ(segment.GetImageSelection().series, nullptr);
}

// ---------------------------------------------------------------------- selections and sets

TEST(PinnedSegment, AnEmptySetOnAPinned3DViewEmptiesTheSelectionAndDoesNothingElse)
{
    const RegisteredViewMaking making;
    PinnedRig<pinnedtest::View3D> rig("pinned.empty3d", 3);
    auto [segment, pane, view] = std::tie(rig.segment, rig.pane, rig.view);
    rig.Pin();
    rig.Select();
    ASSERT_EQ(segment.GetImageSelection().series, rig.series);
    // Drops the selection recorded by Select, so the counts below belong to the empty set.
    view.shownSelections.clear();

    const CImageSet empty;
    ImagePtr image;
    // An empty set reaches the 3D view as one selection with no series and an empty key. The slab
    // values 2 and 4.0 cause neither a redraw nor a new rendering.
    segment.SetImageSet(&empty, {0, 0}, image, 2, 4.0, false);
    EXPECT_EQ(segment.GetImageSelection().series, nullptr);
    ASSERT_EQ(view.shownSelections.size(), 1u);
    EXPECT_EQ(view.shownSelections[0].series, nullptr);
    EXPECT_TRUE(view.shownSelections[0].key.empty());
    EXPECT_EQ(segment.GetPinnedView(), &view);
    EXPECT_TRUE(pane.replacements.empty());
    EXPECT_TRUE(making.services->made.empty());
    EXPECT_TRUE(view.redraws.empty());
    EXPECT_EQ(view.newRenderings, 0);

    // A null set changes nothing at all.
    segment.SetImageSet(nullptr, {0, 0}, image, 0, -1.0, false);
    EXPECT_EQ(view.shownSelections.size(), 1u);
}

TEST(PinnedSegment, ASetOnAViewOfAnotherClassShowsTheSeriesOfItsObject)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr first = keeper.SeriesOf(workspacetest::AxialStack("pinned.set.a", 2, 1.0));
    const SeriesPtr second = keeper.SeriesOf(workspacetest::AxialStack("pinned.set.b", 2, 1.0));
    PinnedSegment segment;
    RecordingPane pane;
    pinnedtest::View3D view;
    PinInto(segment, view, pane);
    // One image from each of two series, so the set alone does not settle which series to show.
    const CImageSet set(std::vector<ImagePtr>{workspacetest::ImagesOf(first)[0], workspacetest::ImagesOf(second)[1]});

    ImagePtr none;
    // Without an object the first image of the set decides, which gives the first series.
    segment.SetImageSet(&set, {0, 0}, none, 0, -1.0, false);
    ASSERT_EQ(view.shownSelections.size(), 1u);
    EXPECT_EQ(view.shownSelections[0].series, first);
    EXPECT_EQ(segment.GetImageSelection().series, first);

    ImagePtr object = workspacetest::ImagesOf(second)[1];
    // With an object its series decides, although its image comes second in the set. The view
    // receives the whole series, as the empty key shows.
    segment.SetImageSet(&set, {0, 0}, object, 0, -1.0, false);
    ASSERT_EQ(view.shownSelections.size(), 2u);
    EXPECT_EQ(view.shownSelections[1].series, second);
    EXPECT_TRUE(view.shownSelections[1].key.empty());
}

TEST(PinnedSegment, ASetOnAPinnedImageViewIsShownAsThe2DSegmentShowsIt)
{
    PinnedRig<RecordingImageView> rig("pinned.set.image", 4);
    auto [segment, view] = std::tie(rig.segment, rig.view);
    const SeriesPtr series = rig.series;
    rig.Pin();
    const CImageSet set(workspacetest::ImagesOf(series));

    ImagePtr object = workspacetest::ImagesOf(series)[2];
    // The object chooses the image to stand on. All four entries are kept and the view shows the
    // one at index 2.
    segment.SetImageSet(&set, {0, 0}, object, 0, -1.0, false);
    EXPECT_EQ(segment.GetImageCount(), 4);
    EXPECT_EQ(view.shown, workspacetest::ImagesOf(series)[2]);
    // The 2D path takes the set as it is: the view is not handed a selection.
    EXPECT_TRUE(view.shownSelections.empty());
}

TEST(PinnedSegment, AViewThatRefusesASelectionKeepsTheSegmentAsItWas)
{
    PinnedRig<pinnedtest::SectionView> rig("pinned.refuse", 2);
    auto [segment, pane, view] = std::tie(rig.segment, rig.pane, rig.view);
    // Has to be set before the selection is put in, as the view gives its answer during that call.
    view.takesSelections = false;
    rig.Pin();

    rig.Select();
    EXPECT_EQ(view.shownSelections.size(), 1u);
    // The view was asked once and refused, so the segment does not keep the selection. The pane's
    // working area is laid out again all the same.
    EXPECT_EQ(segment.GetImageSelection().series, nullptr);
    EXPECT_EQ(pane.areaUpdates, 1);
}

TEST(PinnedSegment, ASelectionSetsTheSlabOfSectionAndCurvedReformationViewsOnly)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinned.selslab", 3, 1.0));
    pinnedtest::SectionView section;
    pinnedtest::TransversalView transversal;
    pinnedtest::CPRView cpr;
    pinnedtest::View3D view3D;
    pinnedtest::ReprojectionView reprojection;
    RecordingImageView image;
    pinnedtest::SectionView refusing;
    refusing.takesSelections = false;
    struct Case {
        const char* name;
        ISegmentView* view;
        bool slabSet;
    };
    // The slab goes to section, transversal and CPR views. The last case shows that the class is
    // not enough: the view must have taken the selection as well.
    const Case cases[] = {
        {"section", &section, true},
        {"transversal", &transversal, true},
        {"CPR", &cpr, true},
        {"3D", &view3D, false},
        {"reprojection", &reprojection, false},
        {"image", &image, false},
        {"section refusing the selection", &refusing, false},
    };
    for (const Case& entry : cases) {
        SlabRecordingSegment segment;
        segment.AdoptView(entry.view);
        // 3, 4.5 and true are values that no default would give, so finding them in `slabs` shows
        // that they were passed on unchanged.
        segment.SetImageSelection(ImageSelection(series, {}), true, nullptr, {0, 0}, nullptr, false, 3, 4.5, true);
        const std::vector<std::tuple<std::int32_t, double, bool>> expected =
            entry.slabSet ? std::vector<std::tuple<std::int32_t, double, bool>>{{3, 4.5, true}}
                          : std::vector<std::tuple<std::int32_t, double, bool>>{};
        EXPECT_EQ(segment.slabs, expected) << entry.name;
    }
}

TEST(PinnedSegment, ASelectionReachesAFusionViewsSettingsAndIsAnnouncedForTheSelectedView)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr base = keeper.SeriesOf(workspacetest::AxialStack("pinned.fusion.base", 2, 1.0));
    const SeriesPtr fused = keeper.SeriesOf(workspacetest::AxialStack("pinned.fusion.fused", 2, 1.0));
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> announced;
    PinnedSegment segment;
    RecordingPane pane;
    pinnedtest::FusionSectionView view;
    view.selected = true;
    PinInto(segment, view, pane);
    FusionSettings fusion;
    fusion.SetFusedSeries({fused, {}});

    segment.SetImageSelection(ImageSelection(base, {}), true, nullptr, {0, 0}, &fusion, false, 0, -1.0, false);
    EXPECT_EQ(segment.GetImageSelection().series, base);
    // The settings are applied first, then the fused series and then the third. The third step is
    // recorded although no third series was set.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"apply", "fused", "third"}));
    EXPECT_EQ(view.settings.GetFusedSeries().series, fused);
    EXPECT_EQ(announced.received.size(), 1u);
    EXPECT_EQ(pane.areaUpdates, 1);

    // Without a record the settings stay; a view not selected in its pane is not announced.
    view.selected = false;
    // Still three calls and one notification in total: without fusion settings the view's own
    // stay, and a view that is not selected is not announced.
    segment.SetImageSelection(ImageSelection(base, {}), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(view.calls.size(), 3u);
    EXPECT_EQ(announced.received.size(), 1u);
}

TEST(PinnedSegment, OnlyAnImageViewShowsAnImageOrAPosition)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinned.showin", 3, 1.0));
    const ImagePtr image = workspacetest::ImagesOf(series)[1];
    PinnedSegment segment;
    RecordingPane pane;
    pinnedtest::ReprojectionView view;
    PinInto(segment, view, pane);
    // The refusal comes before any change, so the selection stays empty.
    EXPECT_FALSE(segment.ShowImageInView(&view, image, 0, false, false));
    EXPECT_EQ(segment.GetImageSelection().series, nullptr);

    PinnedSegment imageSegment;
    RecordingImageView imageView;
    PinInto(imageSegment, imageView, pane);
    // The segment had no selection yet: showing the image brings in its series as well.
    EXPECT_TRUE(imageSegment.ShowImageInView(&imageView, image, 0, false, false));
    EXPECT_EQ(imageSegment.GetImageSelection().series, series);
    EXPECT_EQ(imageView.shown, image);
    // The way round has to close: the view's position leads back to the image it shows.
    EXPECT_EQ(imageSegment.GetImageAtPosition(imageSegment.GetViewPosition(&imageView)), image);
    // The three images fill rows 0 to 2 of column 0. Row 3 is one past the end, and columns 1 and
    // -1 do not exist.
    EXPECT_EQ(imageSegment.GetImageAtPosition({0, 3}), nullptr);
    EXPECT_EQ(imageSegment.GetImageAtPosition({1, 0}), nullptr);
    EXPECT_EQ(imageSegment.GetImageAtPosition({-1, 0}), nullptr);
    // A view of another class is never given a position.
    EXPECT_TRUE(imageSegment.GetViewPosition(&view).IsNone());
}

// ---------------------------------------------------------------------- over imported series

class PinnedImageView : public workspacetest::SegmentImportFixture {
protected:
    // CT5N in the pinned image view, standing on `image` (null: the first).
    void Show(const ImagePtr& image)
    {
        PinInto(segment, view, pane);
        segment.SetImageSelection(ImageSelection(ct5n, {}), true, image, {0, 0}, nullptr, false, 0, -1.0, false);
    }

    // Imported while the fixture object is built, before the test body runs. The test bodies
    // therefore check the pointer themselves before they use the series.
    SeriesPtr ct5n = ImportCT5N();
    PinnedSegment segment;
    RecordingPane pane;
    RecordingImageView view;
};

TEST_F(PinnedImageView, UpdatingShowsTheImageOfTheViewsCellAndThenTakesItsSettingsInPlace)
{
    ASSERT_TRUE(ct5n);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(ct5n);
    ASSERT_EQ(images.size(), 5u);
    Show(images[2]);
    ASSERT_EQ(view.shownAt.size(), 1u);
    // Taken from the segment instead of written as fixed numbers, so the test does not depend on
    // how the segment numbers its cells.
    const PackedPosition cell = segment.GetViewPosition(&view);
    EXPECT_EQ(view.shownAt[0], cell);
    EXPECT_EQ(view.shown, segment.GetImageAtPosition(cell));
    EXPECT_EQ(view.shown, images[2]);
    EXPECT_TRUE(view.firstShows[0]);
    // Without an alignment of its own the cell is shown centred.
    EXPECT_EQ(view.orientation, 17);

    // The view shows the cell's image at a frame position: it takes the settings and is
    // invalidated, without being shown anew.
    const int invalidations = view.invalidations;
    segment.UpdateView(view, true);
    EXPECT_EQ(view.shownAt.size(), 1u);
    EXPECT_EQ(view.settingsApplied, 1);
    EXPECT_EQ(view.displayResets, 1);
    EXPECT_EQ(view.invalidations, invalidations + 1);

    // While cine plays in place nothing is applied; the view is still invalidated.
    view.cinePlaying = true;
    segment.UpdateView(view, true);
    EXPECT_EQ(view.settingsApplied, 1);
    EXPECT_EQ(view.displayResets, 1);
    EXPECT_EQ(view.invalidations, invalidations + 2);
}

TEST_F(PinnedImageView, UpdatingInPlaceRefreshesColourMapsAndAnnouncesASubtractionChangeOfTheSelectedView)
{
    ASSERT_TRUE(ct5n);
    framestest::NotificationRecorder<NotificationCode::SubtractionChanged> announced;
    Show(workspacetest::ImagesOf(ct5n)[1]);
    struct Case {
        const char* name;
        bool selected;
        bool subtracts;
        bool colorMapsDiffer;
        std::size_t announcements;
        int refreshes;
    };
    // The announcement needs both a changed subtraction and a selected view; either one alone
    // gives none. The colour maps are refreshed for a view that is not selected, too.
    const Case cases[] = {
        {"subtraction switched on in the selected view", true, true, false, 1, 0},
        {"subtraction switched on in a view not selected", false, true, false, 0, 0},
        {"subtraction unchanged", true, false, false, 0, 0},
        {"colour maps differing", false, false, true, 0, 1},
    };
    for (const Case& entry : cases) {
        view.selected = entry.selected;
        // Switched off again for each case. Otherwise the second case would start with the
        // subtraction on and applying the settings would change nothing.
        view.subtractionOn = false;
        view.subtractsWhenApplied = entry.subtracts;
        view.colorMapsDiffer = entry.colorMapsDiffer;
        view.colorMapRefreshes = 0;
        announced.received.clear();
        const int applied = view.settingsApplied;
        segment.UpdateView(view, false);
        EXPECT_EQ(view.settingsApplied, applied + 1) << entry.name;
        EXPECT_EQ(announced.received.size(), entry.announcements) << entry.name;
        EXPECT_EQ(view.colorMapRefreshes, entry.refreshes) << entry.name;
        // The update happens in place in all four cases: the count is still the one from Show.
        EXPECT_EQ(view.shownAt.size(), 1u) << entry.name;
    }
}

TEST(PinnedSegment, UpdatingAnImageViewWhoseCellHoldsNoImageEmptiesIt)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinned.updateempty", 1, 1.0));
    struct Case {
        const char* name;
        ImagePtr shown;
        bool contextEmpty;
    };
    // The flag passed on says whether the view was already showing nothing: false while it has an
    // object, true when it has none.
    const Case cases[] = {
        {"a view still showing an object", workspacetest::ImagesOf(series)[0], false},
        {"a view showing nothing", nullptr, true},
    };
    for (const Case& entry : cases) {
        PinnedSegment segment;
        RecordingPane pane;
        RecordingImageView view;
        PinInto(segment, view, pane);
        // Set by hand after pinning. The segment has no images, so its cell is empty whatever the
        // view shows.
        view.shown = entry.shown;
        segment.UpdateView(view, false);
        EXPECT_EQ(view.clears, std::vector<bool>{entry.contextEmpty}) << entry.name;
        EXPECT_TRUE(view.shownAt.empty()) << entry.name;
        EXPECT_EQ(view.invalidations, 0) << entry.name;
    }
}

TEST_F(PinnedImageView, UpdatingAViewThatShowsAnotherObjectShowsTheCellsImageAnew)
{
    ASSERT_TRUE(ct5n);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(ct5n);
    Show(images[0]);
    // Changes the view without telling the segment. The cell still holds image 0, and the mismatch
    // makes UpdateView show that image in full.
    view.shown = images[4];
    segment.UpdateView(view, false);
    ASSERT_EQ(view.shownAt.size(), 2u);
    EXPECT_EQ(view.shown, images[0]);

    // A view outside the grid, or of another class, is left alone.
    RecordingImageView stranger;
    segment.UpdateView(stranger, false);
    EXPECT_TRUE(stranger.shownAt.empty());
    EXPECT_EQ(stranger.invalidations, 0);
}

TEST_F(PinnedImageView, APlayingViewInTheSameColumnGoesOnWithTheCellsImage)
{
    ASSERT_TRUE(ct5n);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(ct5n);
    Show(images[1]);
    // The shown image differs from the cell's, but the frame position still names the cell, so the
    // view counts as playing in the same column.
    view.shown = images[3];
    view.cinePlaying = true;
    segment.UpdateView(view, false);
    // ShowObject is used instead of ShowImage, so `shownAt` keeps its single entry and the playing
    // view goes on with image 1.
    ASSERT_EQ(view.objectsShownAt.size(), 1u);
    EXPECT_EQ(view.objectsShownAt[0], segment.GetViewPosition(&view));
    EXPECT_EQ(view.shown, images[1]);
    EXPECT_EQ(view.shownAt.size(), 1u);
}

TEST_F(PinnedImageView, RestoringThePositionBringsTheCellOfTheCurrentImageUnderTheView)
{
    ASSERT_TRUE(ct5n);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(ct5n);
    Show(images[0]);
    const PackedPosition start = segment.GetScrollPosition();
    // The view has moved on to image 3 while the segment still has its old scroll position.
    view.shown = images[3];
    segment.RebuildViewMap(false);
    EXPECT_EQ(segment.GetScrollPosition(), start);
    // With true the segment looks up the cell of the view's current image and scrolls there. With
    // false, above, the scroll position stayed where it was.
    segment.RebuildViewMap(true);
    EXPECT_EQ(segment.GetScrollPosition(), segment.GetPositionOfImage(images[3]));
    EXPECT_EQ(segment.GetViewGrid().size(), 1u);
}

TEST_F(PinnedImageView, ChangingTheDisplayModeKeepsTheShownImageUnderTheView)
{
    ASSERT_TRUE(ct5n);
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(ct5n);
    Show(images[3]);
    segment.SetDisplayMode(SegmentDisplayMode::Matrix);
    EXPECT_EQ(segment.GetDisplayMode(), SegmentDisplayMode::Matrix);
    // Positions may be numbered differently in the two modes, so the cell is asked for again after
    // each change and just the image is compared.
    EXPECT_EQ(segment.GetImageAtPosition(segment.GetViewPosition(&view)), images[3]);
    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    EXPECT_EQ(segment.GetImageAtPosition(segment.GetViewPosition(&view)), images[3]);
    EXPECT_EQ(view.shown, images[3]);
}

TEST_F(PinnedImageView, AnImageViewKeepsItsMeasurementStatesPerCell)
{
    ASSERT_TRUE(ct5n);
    Show(nullptr);
    const int measurement = 3;
    MeasurementCellState* state = segment.GetMeasurementViewState(&view, &measurement, true);
    ASSERT_NE(state, nullptr);
    // Found again with `create` false, so the state was really stored. The count of states by
    // plane stays 0, because an image view keeps them by cell.
    EXPECT_EQ(segment.GetMeasurementViewState(&view, &measurement, false), state);
    EXPECT_EQ(segment.GetPlaneMeasurementStateCount(), 0u);
}

}
