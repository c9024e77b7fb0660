// The plane of a section view over a real volume: set again with and without force, handed to
// the orthogonal group of three views, reset to its kind's orientation with the slab kept in the
// segment's limits, and the patient sides of the image edges.
#include "app/notify/NotificationCode.h"
#include "imagedata/ViewSettings.h"
#include "mpr/neighbours/Structures.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/mpr/SectionScene.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_MPR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mprtest {
namespace {

using SectionChanges = framestest::NotificationRecorder<NotificationCode::SectionChanged>;

// An MPR segment whose slab limits the test chooses; it records every slab stored through it.
class SlabLimitsSegment final : public CSegment_MPR {
public:
    // The tests use -1.0 for slabs not allowed. A minimum of 0.0 or more makes the slab available.
    double GetMinSlabThickness() const override { return minimum; }
    double GetMaxSlabThickness() const override { return maximum; }
    // What a view stores goes into the record and also into effect, so a later read of the slab
    // sees the clamped value. The third argument plays no part here.
    void SetSlab(std::int32_t mode, double thickness, bool) override
    {
        stored.emplace_back(mode, thickness);
        UseSlab(mode, thickness);
    }
    // The segment shows the series with the slab, as a segment with a series keeps it.
    void Show(const importtest::SeriesPtr& series) { m_selection.series = series; }
    // Puts a slab in effect without recording it. Tests choose their starting slab this way, so
    // `stored` holds only what came in through SetSlab.
    void UseSlab(std::int32_t mode, double thickness)
    {
        m_slabMode = mode;
        m_slabThickness = thickness;
    }

    // The pan the segment keeps for its view, when the test gives one.
    void GetViewSettingsOfView(ImageData::ViewSettings& settings, const ISegmentView* view,
                               bool withImageDefaults) const override
    {
        // The base fills the settings first, so a pan given by the test has the last word over
        // whatever it wrote.
        CSegment_MPR::GetViewSettingsOfView(settings, view, withImageDefaults);
        if (pan)
            settings.SetPan(pan->first, pan->second);
    }

    double minimum = -1.0;
    double maximum = -1.0;
    // Mode and thickness in the order of the calls. The record grows until a test clears it, so a
    // table-driven test has to clear it for each row.
    std::vector<std::pair<std::int32_t, double>> stored;
    // Left empty, the settings stay as the base class filled them.
    std::optional<std::pair<double, double>> pan;
};

// The section lines: how often the view's slab edges were redrawn and its handles reset.
class CountingLines final : public mpr::SectionLineRegistryDefault {
public:
    // Both counters ignore which section or view was passed, so they are totals for the whole
    // registry. A test that wants the count of one step sets the counter back first or works with
    // a single view.
    void ResetHandles(const mpr::CSection*) override { ++handleResets; }
    void RedrawSlabViews(CSectionView&) override { ++slabRedraws; }
    int handleResets = 0;
    int slabRedraws = 0;
};

// The ROI constraint polygon, carried by the view the test names.
class ConstraintPolygonIn final : public mpr::StructureStandIn {
public:
    CBaseView* GetConstraintPolygonView() override { return carrier; }
    // Discarding also clears the carrier, so afterwards no view carries the polygon until the test
    // names one again. The counter tells a real discard from a carrier that was merely unset.
    void DiscardConstraintPolygon() override
    {
        ++discarded;
        carrier = nullptr;
    }
    // Answers that there is no field and leaves the output pointer as the caller passed it.
    mpr::StructureFieldState GetStructureField(IStructure&, std::shared_ptr<const mpr::StructureField>&) override
    {
        return mpr::StructureFieldState::None;
    }
    CBaseView* carrier = nullptr;
    int discarded = 0;
};

// A section view whose plane geometry the test may choose instead of its section's.
class PlaneTestView final : public CSectionView {
public:
    explicit PlaneTestView(std::int32_t kind) : CSectionView(nullptr, kind, nullptr) {}
    // A geometry counts as chosen once the optional holds a value, even an invalid one. A
    // default-constructed ImagePlaneGeometry therefore comes back as a non-null pointer, which
    // makes callers test validity and not just null. The pointer refers into the member, so a new
    // assignment changes what it shows.
    const ImagePlaneGeometry* GetImagePlaneGeometry() override
    {
        return geometry ? &*geometry : CSectionView::GetImagePlaneGeometry();
    }
    // The flag can only add to the base's answer: with `busy` false the view still waits whenever
    // CSectionView says so.
    bool IsWaitingForData() override { return busy || CSectionView::IsWaitingForData(); }
    std::optional<ImagePlaneGeometry> geometry;
    bool busy = false;
};

// Fixture with one segment in one pane and as many views as a test asks for. The views reach the
// segment through the pane, so limits, slab and pan set on `segment` apply to each view made by
// MakeView until it leaves the pane.
class SectionViewPlane : public SectionScene {
protected:
    void SetUp() override
    {
        series = ImportCT5N();
        // A fatal failure here skips the test body, but TearDown still runs. It copes with that
        // state, since there are no views yet and clearing the segment needs none.
        ASSERT_TRUE(series);
        segment.Show(series);
        pane.SetSegment(&segment);
    }
    void TearDown() override
    {
        // Views leave the pane before they are destroyed, and only then does the pane let go of
        // the segment, so nothing is taken away while a view is still attached to it.
        for (const auto& view : views)
            view->SetPane(nullptr);
        views.clear();
        pane.SetSegment(nullptr);
    }

    // A view of the kind over CT5N in the segment's pane, its section computed in the standard
    // plane of `orientation` through the volume centre.
    PlaneTestView& MakeView(std::int32_t kind, std::int32_t orientation)
    {
        // Each view lives in its own allocation, so references handed out earlier stay valid when
        // the vector grows. Tests with two or three views rely on this.
        views.push_back(std::make_unique<PlaneTestView>(kind));
        PlaneTestView& view = *views.back();
        view.SetPane(&pane);
        // The section gets its series before the plane is set, because setting the plane computes
        // the section from the volume.
        Bind(view.GetSectionObject(), series);
        // Forced, so the section is computed whatever plane a new view starts with.
        view.SetPlaneWithDirections(mpr::MakeStandardSectionPlane(orientation, Centre()), true);
        return view;
    }

    // The centre of the volume's box.
    zolib::Point3 Centre() const
    {
        // A temporary section is bound just to reach the volume behind the series. Without a
        // volume, or with one that has no bounds, the result is the origin.
        mpr::CSection probe;
        Bind(probe, series);
        odm::Volume_C* volume = probe.GetVolumeObject();
        return volume != nullptr && volume->HasBounds() ? volume->GetCenter() : zolib::Point3{};
    }

    importtest::SeriesPtr series;
    SlabLimitsSegment segment;
    CMultipleViewPane pane{0, 0};
    std::vector<std::unique_ptr<PlaneTestView>> views;
};

// Accepts the normal and its opposite alike: (0, -1, 0) passes for (0, 1, 0). A test that cares
// about the sign has to compare the dot product itself.
bool IsNormal(const zolib::Plane& plane, const zolib::Point3& normal)
{
    return zolib::IsSameOrOppositeDirection(plane.GetNormal(), normal, 1e-9);
}

// --- Setting a plane -------------------------------------------------------------------------------

TEST_F(SectionViewPlane, TheSamePlaneAgainRecomputesOnlyWhenForced)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    ASSERT_FALSE(view.GetSectionObject().IsDirty());
    // A copy, so the same values can be handed back after the view's own plane has changed.
    const zolib::Plane plane = view.GetSectionPlane();

    // With true the graph is made if needed. The later calls with false only report the one that
    // exists, so they can show whether it was kept or dropped.
    const ImageData::Graph* graph = view.GetGraph(true);
    ASSERT_NE(graph, nullptr);

    // Created after the view got its first plane, so the count starts at zero for the calls below.
    SectionChanges changes;
    view.SetPlaneWithDirections(plane, false);
    EXPECT_TRUE(changes.received.empty()) << "an unchanged plane of a computed section";
    EXPECT_EQ(view.GetGraph(false), graph) << "the graph was dropped without force";

    view.SetPlaneWithDirections(plane, true);
    EXPECT_EQ(view.GetGraph(false), nullptr) << "a forced plane keeps the old graph";
    ASSERT_EQ(changes.received.size(), 1u);
    // The sender is the address of the CBaseView part. The cast matters because that part need not
    // start at the same address as the whole view.
    EXPECT_EQ(changes.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&view)));

    // A plane that moved is computed without force, and the section is clean afterwards.
    zolib::Plane moved = plane;
    // One millimetre along z, the normal of the axial plane, so the plane really shifts instead of
    // sliding within itself.
    moved.PassThrough(Centre() + zolib::Point3{0.0, 0.0, 1.0});
    view.SetPlaneWithDirections(moved, false);
    // The count runs on from the forced call: one notification from that and one from the move.
    EXPECT_EQ(changes.received.size(), 2u);
    EXPECT_FALSE(view.GetSectionObject().IsDirty());
    EXPECT_NEAR(view.GetSectionPlane().DistanceTo(Centre() + zolib::Point3{0.0, 0.0, 1.0}), 0.0, 1e-9);
}

// Corner and line points handed with a plane stand for directions only when they span one:
// points that coincide (corners nobody filled, or both carried to one place by a registration)
// give none, and the section is still computed in the plane.
TEST_F(SectionViewPlane, PointsWithThePlaneGiveItsDirectionsOnlyWhenTheySpanOne)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    const zolib::Point3 centre = Centre();
    const zolib::Plane sagittal(centre, {1.0, 0.0, 0.0});
    const zolib::Point3 zero{};
    // Its x offset is zero, so the point lies in the sagittal plane. Used twice, it fails to give
    // a direction only because both points coincide.
    const zolib::Point3 carried = centre + zolib::Point3{0.0, 12.0, -7.0};
    const zolib::Point3 along = centre + zolib::Point3{0.0, 10.0, 0.0};
    const struct {
        const char* what;
        const zolib::Point3* first;
        const zolib::Point3* second;
        // Expected direction of the section's rows, or empty where any direction will do. From the
        // centre to `along` is (0, 10, 0), which has length 10 and so gives (0, 1, 0).
        std::optional<zolib::Point3> right;
    } cases[] = {
        {"no points", nullptr, nullptr, std::nullopt},
        {"two corners left at zero", &zero, &zero, std::nullopt},
        {"both corners carried to one point", &carried, &carried, std::nullopt},
        {"a point off the plane", &zero, &along, std::nullopt},
        {"two points along +y in the plane", &centre, &along, zolib::Point3{0.0, 1.0, 0.0}},
    };
    const struct {
        const char* what;
        // Lambdas without captures convert to this pointer type, so one loop drives both ways of
        // handing over a plane through the same cases.
        void (*place)(CSectionView&, const zolib::Plane&, const zolib::Point3*, const zolib::Point3*);
    } forms[] = {
        {"the corners of a resync", [](CSectionView& v, const zolib::Plane& p, const zolib::Point3* a,
                                       const zolib::Point3* b) { v.SetSectionPlane(p, false, a, b); }},
        {"the line points of the workspace",
         [](CSectionView& v, const zolib::Plane& p, const zolib::Point3* a, const zolib::Point3* b) {
             static_cast<ISectionView&>(v).SetPlane(p, true, a, b);
         }},
    };
    for (const auto& form : forms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form.what) + ", " + c.what);
            // Each case starts again from the axial plane. Otherwise the sagittal plane of the
            // case before would still be set, and an unchanged plane is not recomputed without
            // force.
            view.SetPlaneWithDirections(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, centre), true);
            form.place(view, sagittal, c.first, c.second);
            const mpr::CSection& section = view.GetSectionObject();
            EXPECT_FALSE(section.IsDirty());
            EXPECT_NE(section.GetCachedPixels(), nullptr) << "the section was left blank";
            // Signed on purpose: an opposite normal gives -1 and fails, where IsNormal would let
            // it pass.
            EXPECT_GT(zolib::Point3::Dot(view.GetSectionPlane().GetNormal(), {1.0, 0.0, 0.0}), 1.0 - 1e-9);
            if (c.right) {
                EXPECT_NEAR(zolib::Point3::Distance(section.GetRight(), *c.right), 0.0, 1e-9);
            }
        }
    }
}

TEST_F(SectionViewPlane, EveryPlaneSetsTheStandardOrientationOfItsNormal)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    // Either sign of a normal has to give the same orientation, hence the axial row with -z. The
    // normal (0, 0.6, 0.8) already has length 1, since 0.36 + 0.64 = 1.
    const struct {
        zolib::Point3 normal;
        std::int32_t orientation;
    } cases[] = {
        {{0.0, 0.0, -1.0}, mpr::kOrientationAxial},
        {{1.0, 0.0, 0.0}, mpr::kOrientationSagittal},
        {{0.0, 1.0, 0.0}, mpr::kOrientationCoronal},
        {{0.0, 0.6, 0.8}, mpr::kOrientationArbitrary},
        // Within 1e-4 of a standard normal in every component.
        {zolib::Point3{0.00005, 0.0, 1.0}.Normalized(), mpr::kOrientationAxial},
        {zolib::Point3{0.0002, 0.0, 1.0}.Normalized(), mpr::kOrientationArbitrary},
    };
    // One view takes all the rows in turn, so the orientation must also come back from arbitrary
    // to axial and not stick at an earlier value.
    for (const auto& row : cases) {
        view.SetPlane(zolib::Plane(Centre(), row.normal), false);
        EXPECT_EQ(view.GetSectionOrientation(), row.orientation)
            << row.normal.x << ", " << row.normal.y << ", " << row.normal.z;
    }
}

TEST_F(SectionViewPlane, APlaneChangeInAnOrthogonalGroupTurnsAllThree)
{
    PlaneTestView& axial = MakeView(1, mpr::kOrientationAxial);
    PlaneTestView& coronal = MakeView(3, mpr::kOrientationCoronal);
    PlaneTestView& sagittal = MakeView(2, mpr::kOrientationSagittal);
    // The group takes the views as axial, coronal, sagittal, which is not the order of their kind
    // numbers 1, 3, 2.
    CreateOrthogonaler(&axial, &coronal, &sagittal, true);
    ASSERT_NE(axial.GetOrthogonalGroup(), nullptr);
    ASSERT_EQ(axial.GetOrthogonalGroup(), sagittal.GetOrthogonalGroup());

    // The axial view tilted about the x axis through the centre.
    const zolib::Point3 centre = Centre();
    SectionChanges changes;
    // A turn of about 36.9 degrees. To stay perpendicular to this plane and to the sagittal one,
    // the coronal normal has to become (0, 0.8, -0.6) or its opposite: 0.6 * 0.8 - 0.8 * 0.6 = 0.
    axial.SetPlane(zolib::Plane(centre, zolib::Point3{0.0, 0.6, 0.8}), false);

    const PlaneTestView* members[] = {&axial, &coronal, &sagittal};
    EXPECT_TRUE(IsNormal(axial.GetSectionPlane(), {0.0, 0.6, 0.8}));
    for (const PlaneTestView* member : members) {
        EXPECT_NEAR(member->GetSectionPlane().DistanceTo(centre), 0.0, 1e-6);
        EXPECT_FALSE(member->GetSectionObject().IsDirty());
    }
    // Visits the pairs 0-1, 0-2 and 1-2, so each two planes are compared once.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j)
            EXPECT_NEAR(zolib::Point3::Dot(members[i]->GetSectionPlane().GetNormal(),
                                           members[j]->GetSectionPlane().GetNormal()),
                        0.0, 1e-6)
                << i << " and " << j;
    }
    // The sagittal plane holds the tilt's axis and keeps its normal.
    EXPECT_TRUE(IsNormal(sagittal.GetSectionPlane(), {1.0, 0.0, 0.0}));
    // The two views whose planes turned announce it, each once; the sagittal plane stayed.
    std::vector<UINT_PTR> senders;
    for (const auto& received : changes.received)
        senders.push_back(received.first);
    const auto sender = [](PlaneTestView& view) { return reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&view)); };
    // Comparing whole vectors fixes the order as well: the view that was turned announces first,
    // then the coronal one.
    EXPECT_EQ(senders, (std::vector<UINT_PTR>{sender(axial), sender(coronal)}));

    // The group is taken apart while all three views still exist, since TearDown destroys them
    // next.
    axial.GetOrthogonalGroup()->DetachAll();
}

// --- Standard orientations and the slab --------------------------------------------------------

TEST_F(SectionViewPlane, ResetOfAFreeViewChangesNothing)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    const zolib::Plane tilted(Centre(), zolib::Point3{0.0, 0.6, 0.8});
    view.SetPlane(tilted, false);
    // With these limits a slab could be stored, so an empty record below means the reset did not
    // try.
    segment.minimum = 0.8;
    segment.maximum = 10.0;

    SectionChanges changes;
    view.ResetOrientation();
    EXPECT_TRUE(changes.received.empty());
    EXPECT_TRUE(IsNormal(view.GetSectionPlane(), {0.0, 0.6, 0.8}));
    EXPECT_TRUE(segment.stored.empty());
    EXPECT_FALSE(view.IsStandardOrientation());
}

TEST_F(SectionViewPlane, ResetTurnsToTheKindsOrientationThroughTheCentreAndClampsTheSlab)
{
    const struct {
        const char* what;
        double minimum, maximum;
        std::int32_t mode;
        double thickness;
        // What the segment must receive. A thickness is pulled to the nearer limit, 0.4 to 0.8 and
        // 25.0 to 10.0, with its mode kept. Where slabs are not allowed, the mode becomes 0 and
        // the thickness -1.0.
        std::pair<std::int32_t, double> stored;
    } cases[] = {
        {"below the minimum", 0.8, 10.0, 1, 0.4, {1, 0.8}},
        {"above the maximum", 0.8, 10.0, 2, 25.0, {2, 10.0}},
        {"inside the limits", 0.8, 10.0, 3, 4.0, {3, 4.0}},
        {"slabs not allowed", -1.0, -1.0, 1, 4.0, {0, -1.0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        PlaneTestView& view = MakeView(mpr::kSectionKindC, mpr::kOrientationAxial);
        // Both tilted and off the centre, so the reset has to correct both. The centre lies 2 *
        // 0.6 + 1 * 0.8 = 2 mm from this plane.
        view.SetPlane(zolib::Plane(Centre() + zolib::Point3{3.0, 2.0, 1.0}, zolib::Point3{0.0, 0.6, 0.8}), false);
        segment.minimum = row.minimum;
        segment.maximum = row.maximum;
        segment.UseSlab(row.mode, row.thickness);
        // Drops the entries of the row before, so the record holds only what the reset stores.
        segment.stored.clear();

        view.ResetOrientation();
        EXPECT_TRUE(IsNormal(view.GetSectionPlane(), {1.0, 0.0, 0.0}));
        EXPECT_NEAR(view.GetSectionPlane().DistanceTo(Centre()), 0.0, 1e-9);
        EXPECT_EQ(view.GetSectionOrientation(), mpr::kOrientationSagittal);
        // The slab is stored once even when it is already inside the limits and nothing about it
        // changes.
        ASSERT_EQ(segment.stored.size(), 1u);
        EXPECT_EQ(segment.stored[0].first, row.stored.first);
        EXPECT_DOUBLE_EQ(segment.stored[0].second, row.stored.second);
    }
}

TEST_F(SectionViewPlane, AStandardOrientationOutsideTheCodesIsTheCurrentPlanes)
{
    const struct {
        zolib::Point3 current;
        // Codes 0, 4 and 7 fall back to the current plane's orientation. Code 3 is a real one, so
        // it gives the coronal normal even from an oblique plane.
        std::int32_t asked;
        zolib::Point3 normal;
    } cases[] = {
        {{1.0, 0.0, 0.0}, 4, {1.0, 0.0, 0.0}},
        {{0.0, -1.0, 0.0}, 0, {0.0, -1.0, 0.0}},
        {{0.0, -1.0, 0.0}, 7, {0.0, -1.0, 0.0}},
        // An oblique plane counts as axial.
        {{0.0, 0.6, 0.8}, 4, {0.0, 0.0, 1.0}},
        {{0.0, 0.6, 0.8}, 3, {0.0, -1.0, 0.0}},
    };
    for (const auto& row : cases) {
        PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
        // Set off the centre, by 1 mm for the standard normals and 0.6 + 0.8 = 1.4 mm for the
        // oblique one, so the distance check below shows that the plane was moved back.
        view.SetPlane(zolib::Plane(Centre() + zolib::Point3{1.0, 1.0, 1.0}, row.current), false);
        view.SetStandardOrientation(row.asked, true);
        EXPECT_TRUE(IsNormal(view.GetSectionPlane(), row.normal)) << "asked " << row.asked;
        EXPECT_NEAR(view.GetSectionPlane().DistanceTo(Centre()), 0.0, 1e-9) << "asked " << row.asked;
    }
}

TEST_F(SectionViewPlane, AViewWithoutSegmentKeepsItsPlaneAndSlab)
{
    PlaneTestView& view = MakeView(mpr::kSectionKindA, mpr::kOrientationSagittal);
    // Leaving the pane takes the segment away from the view. The limits set next would allow a
    // slab, so the refusals below come from the missing segment alone.
    view.SetPane(nullptr);
    segment.minimum = 0.8;
    segment.maximum = 10.0;

    view.SetStandardOrientation(mpr::kOrientationAxial, true);
    view.ResetOrientation();
    EXPECT_TRUE(IsNormal(view.GetSectionPlane(), {1.0, 0.0, 0.0}));
    EXPECT_TRUE(segment.stored.empty());

    // Starting values that differ from the expected ones, so outputs left untouched would fail the
    // test.
    std::int32_t mode = 5;
    double thickness = 5.0;
    view.GetSlabSettings(mode, thickness);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(thickness, -1.0);
    EXPECT_FALSE(view.IsSlabAvailable());
}

TEST_F(SectionViewPlane, TheSlabIsTheSegmentsAndItsControlsNeedSlabsAllowed)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    segment.UseSlab(1, 3.5);
    std::int32_t mode = 0;
    double thickness = 0.0;
    view.GetSlabSettings(mode, thickness);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(thickness, 3.5);

    segment.minimum = -1.0;
    EXPECT_FALSE(view.IsSlabAvailable());
    // Zero is already enough. The maximum is still -1.0 here, so the answer follows the minimum.
    segment.minimum = 0.0;
    EXPECT_TRUE(view.IsSlabAvailable());
}

TEST_F(SectionViewPlane, OnlyActivationShowsTheSlabOfTheLineAndOnlyAboveTheMinimum)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    CountingLines lines;
    // The returned object has to be kept for the whole test. Declared after `lines`, it is
    // destroyed before the registry it refers to.
    const auto registered = mpr::OverrideSectionLineRegistry(lines);
    segment.minimum = 1.0;
    segment.maximum = 20.0;
    const struct {
        const char* what;
        std::int32_t mode;
        double thickness;
        // Redraws expected from one activation. The thickness must be strictly greater than the
        // minimum of 1.0: 5.0 shows the slab, 1.0 does not, and mode 0 shows none even at 5.0.
        int onActivation;
    } cases[] = {
        {"a slab above the minimum", 1, 5.0, 1},
        {"a slab at the minimum", 1, 1.0, 0},
        {"no slab mode", 0, 5.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        segment.UseSlab(c.mode, c.thickness);
        lines.slabRedraws = 0;
        view.OnActivate();
        EXPECT_EQ(lines.slabRedraws, c.onActivation);
        // Set back between the two calls, so a redraw by the activation is not counted against the
        // deactivation.
        lines.slabRedraws = 0;
        view.OnDeactivate();
        EXPECT_EQ(lines.slabRedraws, 0) << "deactivation shows the slab";
    }
}

TEST_F(SectionViewPlane, TheKindResetsTheLinesHandlesOnlyWhenItChanges)
{
    PlaneTestView& view = MakeView(mpr::kSectionKindA, mpr::kOrientationAxial);
    CountingLines lines;
    const auto registered = mpr::OverrideSectionLineRegistry(lines);
    view.SetSectionKind(mpr::kSectionKindA);
    EXPECT_EQ(lines.handleResets, 0);
    view.SetSectionKind(mpr::kSectionKindB);
    EXPECT_EQ(lines.handleResets, 1);
    EXPECT_EQ(view.GetSectionKind(), mpr::kSectionKindB);
}

TEST_F(SectionViewPlane, NoSlabControlsWhileTheViewIsBusy)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    segment.minimum = 0.0;
    // Establishes that the slab is available first, so the refusal below can only come from the
    // busy flag.
    ASSERT_TRUE(view.IsSlabAvailable());
    view.busy = true;
    EXPECT_FALSE(view.IsSlabAvailable());
}

TEST_F(SectionViewPlane, NoLinked3DViewWithoutASeriesOrAValidPlaneGeometry)
{
    // A local view with neither pane nor series. It is not in `views`, so it ends with the test
    // and TearDown does not see it.
    PlaneTestView empty(0);
    EXPECT_EQ(empty.GetLinked3DView(), nullptr) << "no series";
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    view.geometry = ImagePlaneGeometry();
    EXPECT_EQ(view.GetLinked3DView(), nullptr) << "an invalid plane geometry";
}

TEST_F(SectionViewPlane, ANewPlaneTakesTheSegmentsPanAndDiscardsTheViewsConstraintPolygon)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    PlaneTestView& other = MakeView(0, mpr::kOrientationSagittal);
    ConstraintPolygonIn polygon;
    const auto registered = mpr::OverrideStructureServices(polygon);
    // Given after both views were made, so their first planes did not take it and the values below
    // come from the forced plane.
    segment.pan = std::make_pair(0.25, -0.125);

    // The polygon of another view stays.
    polygon.carrier = &other;
    // Force is needed because the plane is the view's own, and an unchanged plane would be passed
    // over without it.
    view.SetPlaneWithDirections(view.GetSectionPlane(), true);
    EXPECT_EQ(polygon.discarded, 0);
    // Without a graph the view keeps the pan in its data properties until the next graph.
    EXPECT_DOUBLE_EQ(view.GetDataProperties().pan.x, 0.25);
    EXPECT_DOUBLE_EQ(view.GetDataProperties().pan.y, -0.125);

    polygon.carrier = &view;
    view.SetPlaneWithDirections(view.GetSectionPlane(), true);
    EXPECT_EQ(polygon.discarded, 1);
}

// --- Patient orientation -----------------------------------------------------------------------------

TEST_F(SectionViewPlane, PatientOrientationNamesTheDominantAxisOfRowsAndColumns)
{
    PlaneTestView& view = MakeView(0, mpr::kOrientationAxial);
    std::int32_t row = 0;
    std::int32_t column = 0;

    // The three standard planes as the sections compute them.
    const struct {
        std::int32_t orientation;
        // Codes of the dominant axis and its sign. In the cases of this test +y gives 4, -y gives
        // 3, +z gives 5 and -z gives 6.
        std::int32_t row, column;
    } standard[] = {
        {mpr::kOrientationAxial, 1, 3},
        {mpr::kOrientationSagittal, 3, 6},
        {mpr::kOrientationCoronal, 1, 6},
    };
    for (const auto& expected : standard) {
        view.SetStandardOrientation(expected.orientation, true);
        // Taken anew after each turn, since the chosen geometry would otherwise still be that of
        // the previous orientation.
        view.geometry = view.GetSectionObject().GetPlaneGeometry();
        ASSERT_TRUE(view.GetPatientOrientation(row, column));
        EXPECT_EQ(row, expected.row) << "orientation " << expected.orientation;
        EXPECT_EQ(column, expected.column) << "orientation " << expected.orientation;
    }

    // Oblique rows and columns: a tie goes to the later axis; the column is classified without
    // the axis the row took (its z would win otherwise).
    const zolib::Point3 tilted = zolib::Point3{-0.3167, -0.6, 0.8}.Normalized();
    // In the first row x and y tie, and the later one, +y, gives 4. In the second the row's
    // largest part is z = 0.64, giving 5. Its column has z = 0.8, but z is taken, so -0.6 in y
    // beats -0.3167 in x and gives 3.
    const struct {
        zolib::Point3 rowDirection, columnDirection;
        std::int32_t row, column;
    } oblique[] = {
        {zolib::Point3{1.0, 1.0, 0.0}.Normalized(), {0.0, 0.0, -1.0}, 4, 6},
        {{0.48, 0.6, 0.64}, tilted, 5, 3},
    };
    for (const auto& expected : oblique) {
        ImagePlaneGeometry geometry;
        ASSERT_TRUE(geometry.SetCentered(10, 10, 1.0, 1.0, Centre(), expected.rowDirection, expected.columnDirection));
        view.geometry = geometry;
        ASSERT_TRUE(view.GetPatientOrientation(row, column));
        EXPECT_EQ(row, expected.row);
        EXPECT_EQ(column, expected.column);
    }

    std::wstring text;
    ASSERT_TRUE(view.GetPatientOrientation(text));
    // The view still holds the last oblique geometry, with codes 5 and 3. They read H for the rows
    // and P for the columns, joined by a single backslash.
    EXPECT_EQ(text, L"H\\P");

    view.geometry = ImagePlaneGeometry();
    EXPECT_FALSE(view.GetPatientOrientation(row, column));
}

}
}
