// Where a section's line lies in the other views of the CT fixture: which planes meet, the ends
// on the volume box, the handles and indicators of each mode, and the owner's viewing direction.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/SectionOrientation.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/IViewContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using SectionLineGeometry = SectionLineScene;

// Where a point lies along the segment from `a` to `b`, as a share of its length.
double FractionAlong(const zolib::Point2& a, const zolib::Point2& b, const zolib::Point2& point)
{
    const zolib::Point2 along = b - a;
    return zolib::Point2::Dot(point - a, along) / zolib::Point2::Dot(along, along);
}

double FractionAlong(const zolib::Point3& a, const zolib::Point3& b, const zolib::Point3& point)
{
    const zolib::Point3 along = b - a;
    return zolib::Point3::Dot(point - a, along) / zolib::Point3::Dot(along, along);
}

// How far a point lies off the line through `a` and `b`.
double DistanceOff(const zolib::Point2& a, const zolib::Point2& b, const zolib::Point2& point)
{
    const zolib::Point2 along = b - a;
    return std::fabs(along.x * (point.y - a.y) - along.y * (point.x - a.x)) / zolib::Point2::Distance(a, b);
}

double DistanceBetween(const zolib::Point3& a, const zolib::Point3& b)
{
    return (a - b).Length();
}

// The constant of a plane's axis in its standard orientation: x of a sagittal plane, z of an
// axial one.
double AxisPosition(const zolib::Plane& plane, double normalComponent)
{
    return -plane.D() / normalComponent;
}

TEST_F(SectionLineGeometry, OnlyCrossingPlanesHaveASegment)
{
    const struct {
        const char* what;
        CBaseView* view;
        CSectionView* owner;
        bool segment;
    } cases[] = {
        {"the axial line in the image view of the axial images", imageView, axial, false},
        {"the axial line in its own view", axial, axial, false},
        {"the sagittal line in its own view", sagittal, sagittal, false},
        {"the axial line in the sagittal view", sagittal, axial, true},
        {"the axial line in the coronal view", coronal, axial, true},
        {"the sagittal line in the image view", imageView, sagittal, true},
        {"the coronal line in the sagittal view", sagittal, coronal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const mpr::SectionLine* line = Tracker()->FindLine(&c.owner->GetSectionObject());
        ASSERT_NE(line, nullptr) << "the view registered no line";
        EXPECT_EQ(line->GetSegment(*c.view, false, 0.0, false).has_value(), c.segment);
        EXPECT_EQ(line->AppliesTo(*c.view), c.segment);
    }
}

TEST_F(SectionLineGeometry, TheAxialLineRunsAcrossTheVolumeBoxInTheSagittalView)
{
    const mpr::SectionLine* line = Tracker()->FindLine(&axial->GetSectionObject());
    ASSERT_NE(line, nullptr);
    // The line of x = x0 and z = z0 runs along y, from the smallest to the largest y of the box.
    const double x0 = AxisPosition(sagittal->GetSectionPlane(), sagittal->GetSectionPlane().A());
    const double z0 = AxisPosition(axial->GetSectionPlane(), axial->GetSectionPlane().C());
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const zolib::Point3& corner : BoxCorners()) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
    }
    ASSERT_GT(highest - lowest, 50.0) << "the fixture's box spans 128 pixels of 0.66 mm";
    const zolib::Point3 expectedLow{x0, lowest, z0};
    const zolib::Point3 expectedHigh{x0, highest, z0};

    const std::optional<mpr::SectionLineSegment> segment = line->GetSegment(*sagittal, false, 0.0, false);
    ASSERT_TRUE(segment);
    zolib::Point3 first = ToPatient(*sagittal, segment->first);
    zolib::Point3 second = ToPatient(*sagittal, segment->second);
    if (first.y > second.y)
        std::swap(first, second);
    EXPECT_LT(DistanceBetween(first, expectedLow), 1e-6);
    EXPECT_LT(DistanceBetween(second, expectedHigh), 1e-6);

    // In pixels the ends lie in the view, which fits the whole section.
    const std::optional<mpr::SectionLineSegment> pixels = line->GetSegment(*sagittal, true, 0.0, false);
    ASSERT_TRUE(pixels);
    RECT client{};
    sagittal->GetClientRect(&client);
    for (const zolib::Point2& end : {pixels->first, pixels->second}) {
        EXPECT_GE(end.x, client.left - 1.0);
        EXPECT_LE(end.x, client.right + 1.0);
        EXPECT_GE(end.y, client.top - 1.0);
        EXPECT_LE(end.y, client.bottom + 1.0);
    }

    // The slab edges are the plane moved against its normal: offset +5 mm is the line 5 mm
    // below the section along its normal.
    const std::optional<mpr::SectionLineSegment> edge = line->GetSegment(*sagittal, false, 5.0, false);
    ASSERT_TRUE(edge);
    const zolib::Point3 moved = ToPatient(*sagittal, edge->first);
    EXPECT_NEAR(axial->GetSectionPlane().SignedDistance(moved), -5.0, 1e-6);
}

TEST_F(SectionLineGeometry, FreeLinesHaveTheirHandlesAtFifteenAndEightyFivePercent)
{
    const mpr::SectionLine* line = Tracker()->FindLine(&axial->GetSectionObject());
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->IsOrthogonal());
    for (CBaseView* view : std::vector<CBaseView*>{sagittal, coronal}) {
        SCOPED_TRACE(view == sagittal ? "sagittal" : "coronal");
        const auto segment = line->GetSegment(*view, false, 0.0, false);
        const auto handles = line->GetHandles(*view, false);
        ASSERT_TRUE(segment);
        ASSERT_TRUE(handles);
        const struct {
            zolib::Point2 point;
            double fraction;
        } expected[] = {
            {handles->indicators[0], 0.10},
            {handles->indicators[1], 0.90},
            {handles->handles[0], 0.15},
            {handles->handles[1], 0.85},
        };
        for (const auto& e : expected) {
            EXPECT_NEAR(FractionAlong(segment->first, segment->second, e.point), e.fraction, 1e-9);
            EXPECT_LT(DistanceOff(segment->first, segment->second, e.point), 1e-9);
        }
        // In pixels the handles are whole pixels.
        const auto inPixels = line->GetHandles(*view, true);
        ASSERT_TRUE(inPixels);
        for (const zolib::Point2& handle : inPixels->handles) {
            EXPECT_EQ(handle.x, std::round(handle.x));
            EXPECT_EQ(handle.y, std::round(handle.y));
        }
    }
}

TEST_F(SectionLineGeometry, ThreeDSectionsHaveTheirHandlesAtTheEndsAndNeedABox)
{
    // A 3D view's section over the fixture's volume, coronal through the centre.
    mpr::CSection scene;
    Bind(scene, series);
    scene.Set3DSection(true);
    scene.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationCoronal, scene.GetVolumeObject()->GetCenter()));
    // A 3D section that has no volume: nothing but a linked 3D view could give it a box.
    mpr::CSection empty;
    empty.Set3DSection(true);
    empty.SetPlane(scene.GetPlane());
    const LineRemovedOnExit sceneLine(scene);
    const LineRemovedOnExit emptyLine(empty);
    Tracker()->SetSection(&scene, axial, 0.0, false);
    Tracker()->SetSection(&empty, axial, 0.0, false);
    const mpr::SectionLine* line = Tracker()->FindLine(&scene);
    const mpr::SectionLine* boxless = Tracker()->FindLine(&empty);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(boxless, nullptr);

    EXPECT_DOUBLE_EQ(line->GetHandle1Fraction(), 0.5);
    EXPECT_DOUBLE_EQ(line->GetHandle2Fraction(), 0.5);
    const auto segment = line->GetSegment(*sagittal, false, 0.0, false);
    const auto handles = line->GetHandles(*sagittal, false);
    ASSERT_TRUE(segment);
    ASSERT_TRUE(handles);
    EXPECT_EQ(handles->handles[0], segment->first);
    EXPECT_EQ(handles->handles[1], segment->second);
    EXPECT_NEAR(FractionAlong(segment->first, segment->second, handles->indicators[0]), 0.1, 1e-9);

    // No box and no linked 3D view: no segment, so nothing to draw, hit or redraw.
    EXPECT_FALSE(boxless->GetSegment(*sagittal, false, 0.0, false));
    EXPECT_FALSE(boxless->GetHandles(*sagittal, false));
    EXPECT_FALSE(boxless->AppliesTo(*sagittal));
}

TEST_F(SectionLineGeometry, OrthogonalHandlesSitAtTheEndsOutsideALinkedPairAndAboutTheCentreInOne)
{
    CreateOrthogonaler(axial, coronal, sagittal, true);
    COrthogonaler* group = axial->GetOrthogonalGroup();
    ASSERT_NE(group, nullptr);
    // The group's centre off the middle of the axial line in the sagittal view.
    const zolib::Point3 centre = axial->GetSectionObject().GetVolumeObject()->GetCenter() + zolib::Point3{0, 12.0, 0};
    group->MoveCentre(centre);
    // Joining the group switched the line to orthogonal mode, which put its handles in place.
    const mpr::SectionLine* line = Tracker()->FindLine(&axial->GetSectionObject());
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->IsOrthogonal());
    EXPECT_DOUBLE_EQ(line->GetHandle1Fraction(), 0.175);

    CSegment* viewSegment = sagittal->GetSegment();
    ASSERT_NE(viewSegment, nullptr);
    const auto segment = line->GetSegment(*sagittal, false, 0.0, false);
    ASSERT_TRUE(segment);
    const zolib::Point3 first = ToPatient(*sagittal, segment->first);
    const zolib::Point3 second = ToPatient(*sagittal, segment->second);
    const double centreAt = FractionAlong(first, second, group->GetCentre());
    ASSERT_GT(std::fabs(centreAt - 0.5), 0.05) << "the centre lies off the middle";

    const struct {
        const char* what;
        std::int32_t flags;
        double first;
        double second;
    } cases[] = {
        {"outside a linked pair: at the ends", 0x0, 0.0, 1.0},
        {"one of the two bits is no pair", 0x1, 0.0, 1.0},
        {"in a linked pair: the centre +- 0.175 of the length", 0x3, centreAt - 0.175, centreAt + 0.175},
    };
    const std::int32_t flagsBefore = viewSegment->GetLinkFlags();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewSegment->SetLinkFlags(c.flags);
        const auto handles = line->GetHandles(*sagittal, false);
        ASSERT_TRUE(handles);
        EXPECT_NEAR(FractionAlong(segment->first, segment->second, handles->handles[0]), c.first, 1e-6);
        EXPECT_NEAR(FractionAlong(segment->first, segment->second, handles->handles[1]), c.second, 1e-6);
    }
    viewSegment->SetLinkFlags(flagsBefore);

    // Switching the group's mode, and leaving the group, put the handles where the new mode has
    // them.
    const struct {
        const char* what;
        bool keep;
        double fraction;
    } switches[] = {
        {"orthogonal mode off", false, 0.35},
        {"on again", true, 0.175},
    };
    for (const auto& c : switches) {
        SCOPED_TRACE(c.what);
        group->SetKeepOrthogonal(c.keep);
        EXPECT_EQ(line->IsOrthogonal(), c.keep);
        EXPECT_DOUBLE_EQ(line->GetHandle1Fraction(), c.fraction);
        EXPECT_DOUBLE_EQ(line->GetHandle2Fraction(), c.fraction);
    }
    group->DetachAll();
    EXPECT_FALSE(line->IsOrthogonal()) << "a view of kind 0 out of its group is free";
    EXPECT_DOUBLE_EQ(line->GetHandle1Fraction(), 0.35);
}

TEST_F(SectionLineGeometry, WithoutAGroupTheKindOfTheSectionTellsAnOrthogonalLine)
{
    const struct {
        std::int32_t kind;
        bool orthogonal;
        double fraction;
    } cases[] = {
        {0, false, 0.35},
        {mpr::kSectionKindA, true, 0.175},
        {mpr::kSectionKindC, true, 0.175},
        {mpr::kSectionKindB, true, 0.175},
        {mpr::kSectionKindCprTransversal, false, 0.35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        coronal = Replace(kCoronalCell, mpr::kOrientationCoronal, c.kind);
        ASSERT_NE(coronal, nullptr);
        ASSERT_EQ(coronal->GetOrthogonalGroup(), nullptr);
        const mpr::SectionLine* line = Tracker()->FindLine(&coronal->GetSectionObject());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->IsOrthogonal(), c.orthogonal);
        EXPECT_DOUBLE_EQ(line->GetHandle1Fraction(), c.fraction);
        EXPECT_DOUBLE_EQ(line->GetHandle2Fraction(), c.fraction);
        // An orthogonal line outside a linked pair has its handles at its ends.
        const auto segment = line->GetSegment(*sagittal, false, 0.0, false);
        const auto handles = line->GetHandles(*sagittal, false);
        ASSERT_TRUE(segment);
        ASSERT_TRUE(handles);
        EXPECT_NEAR(FractionAlong(segment->first, segment->second, handles->handles[0]), c.orthogonal ? 0.0 : 0.15,
                    1e-9);
    }
}

TEST_F(SectionLineGeometry, TheOwnersDirectionIsTheUnitPixelVectorOfItsNormal)
{
    const mpr::SectionLine* line = Tracker()->FindLine(&axial->GetSectionObject());
    ASSERT_NE(line, nullptr);
    const auto segment = line->GetSegment(*sagittal, true, 0.0, true);
    ASSERT_TRUE(segment);
    const zolib::Point2 direction = segment->direction;
    EXPECT_NEAR(std::hypot(direction.x, direction.y), 1.0, 1e-9);
    // The axial view looks along z, which the sagittal view shows upright.
    EXPECT_NEAR(std::fabs(direction.y), 1.0, 1e-6);
    // The owner's screen normal: its right across its up, as an unturned section view shows them.
    const mpr::CSection& own = axial->GetSectionObject();
    const zolib::Point3 normal = zolib::Point3::Cross(own.GetRight(), own.GetUp()).Normalized();
    const zolib::Point3 from = ToPatient(*sagittal, sagittal->ViewToImageSpace({10, 10}));
    zolib::Point2 expected = sagittal->ImageToView(ToImage(*sagittal, from + normal * 10.0), 0) -
                             sagittal->ImageToView(ToImage(*sagittal, from), 0);
    expected.Normalize();
    EXPECT_NEAR(direction.x, expected.x, 1e-6);
    EXPECT_NEAR(direction.y, expected.y, 1e-6);
    // Without the direction asked for, none is given.
    EXPECT_EQ(line->GetSegment(*sagittal, true, 0.0, false)->direction, zolib::Point2{});
}

TEST_F(SectionLineGeometry, AnOwnerThatCannotShowItsPlaneGivesNoDirection)
{
    // The axial line of a section owned by a view without a window, and the axial view's own line
    // while that view is collapsed to nothing.
    WindowlessSectionView windowless;
    mpr::CSection section;
    Bind(section, series);
    section.SetPlane(axial->GetSectionPlane());
    const LineRemovedOnExit sectionLine(section);
    Tracker()->SetSection(&section, &windowless, 0.0, false);
    RECT before{};
    axial->GetWindowRect(&before);
    pane->ScreenToClient(&before);

    const struct {
        const char* what;
        const mpr::CSection* section;
        bool collapse;
    } cases[] = {
        {"an owner without plane geometry", &section, false},
        {"an owner with an empty client rectangle", &axial->GetSectionObject(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.collapse)
            axial->MoveWindow(before.left, before.top, 0, 0);
        const mpr::SectionLine* line = Tracker()->FindLine(c.section);
        ASSERT_NE(line, nullptr);
        const auto segment = line->GetSegment(*sagittal, true, 0.0, true);
        ASSERT_TRUE(segment) << "the line itself is there";
        EXPECT_EQ(segment->direction, zolib::Point2{});
    }
    axial->MoveWindow(before.left, before.top, before.right - before.left, before.bottom - before.top);
}
// A section view that passes for a view of the 3D kind once it shows the series in its cell, as
// far as the image views look for the 3D view linked to them (its loading is a section view's).
class ThreeDStandInView final : public CSectionView, public IViewContext {
public:
    ThreeDStandInView() : CSectionView(nullptr, 0, nullptr) {}
    std::uint32_t GetViewType() override
    {
        return passesForThreeD ? frames::ToKind(frames::ViewType::ThreeD) : CSectionView::GetViewType();
    }
    // A 3D view's series, as its view context tells it.
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override
    {
        return passesForThreeD ? shown : CSectionView::GetSeriesObject();
    }
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return nullptr; }
    bool passesForThreeD = false;
    utility::intrusive_ptr<odm::SeriesBase_C> shown;
};

// The 3D views' answer: the rotation-centre box of one 3D view.
class RotationCentreBox final : public mpr::ThreeDViewStandIn {
public:
    std::optional<std::array<zolib::Point3, 8>> GetRotationCentreBox(IFrameView& view3D) override
    {
        if (&view3D != view)
            return std::nullopt;
        return box;
    }
    IFrameView* view = nullptr;
    std::optional<std::array<zolib::Point3, 8>> box;
};

TEST_F(SectionLineGeometry, AThreeDSectionWithoutAVolumeIsClippedToTheRotationCentreBoxOfTheLinkedThreeDView)
{
    // The 3D view in place of the coronal view; the window owns it from its creation on.
    auto* made = new ThreeDStandInView;
    made->SetPane(pane);
    ASSERT_TRUE(made->Create(nullptr, L"", CSectionView::kSectionViewStyle, CRect(0, 0, 0, 0), pane,
                             CSectionView::kSectionViewControlId));
    made->SetDeletedWithWindow();
    ASSERT_TRUE(made->ShowSelection(ImageSelection(series), true));
    ASSERT_TRUE(pane->ReplaceView(kCoronalCell, made, true, true));
    coronal = nullptr;
    qvtest::DrainQueue();
    // The pane's new view took the image view's image away: the middle axial image again.
    imageView->ShowObject(VolumeListOf(series)->GetMiddle(), PackedPosition{0, 0}, 0);
    qvtest::DrainQueue();
    made->passesForThreeD = true;
    made->shown = workspace::GetViewServices().GetViewSeriesObject(*imageView, false);
    ASSERT_TRUE(made->shown);
    ASSERT_EQ(imageView->FindLinkedView(), made) << "the image view is linked to the 3D view";

    // A box about the volume's centre, of half sizes 20, 30 and 40 mm.
    const zolib::Point3 centre = axial->GetSectionObject().GetVolumeObject()->GetCenter();
    std::array<zolib::Point3, 8> box{};
    for (int corner = 0; corner < 8; ++corner)
        box[static_cast<std::size_t>(corner)] =
            centre + zolib::Point3{(corner & 1) != 0 ? 20.0 : -20.0, (corner & 2) != 0 ? 30.0 : -30.0,
                                   (corner & 4) != 0 ? 40.0 : -40.0};
    RotationCentreBox threeD;
    threeD.view = made;
    const auto threeDInUse = mpr::OverrideThreeDViewServices(threeD);

    // A sagittal 3D section through the centre with no volume of its own.
    mpr::CSection section;
    section.Set3DSection(true);
    section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationSagittal, centre));
    const LineRemovedOnExit sectionLine(section);
    Tracker()->SetSection(&section, made, 0.0, false);
    const mpr::SectionLine* line = Tracker()->FindLine(&section);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(section.GetVolume(), nullptr);

    const struct {
        const char* what;
        bool box;
        CBaseView* view;
        bool segment;
    } cases[] = {
        {"the image view, linked, with a box", true, imageView, true},
        {"the image view, linked, but the 3D view has no box", false, imageView, false},
        {"a section view, linked to no 3D view", true, axial, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        threeD.box = c.box ? std::optional(box) : std::nullopt;
        const auto segment = line->GetSegment(*c.view, false, 0.0, false);
        ASSERT_EQ(segment.has_value(), c.segment);
        if (!segment)
            continue;
        // The line of x = centre.x in the axial image runs along y across the box.
        zolib::Point3 first = ToPatient(*imageView, segment->first);
        zolib::Point3 second = ToPatient(*imageView, segment->second);
        if (first.y > second.y)
            std::swap(first, second);
        const double z = ToPatient(*imageView, {0.0, 0.0}).z;
        EXPECT_LT(DistanceBetween(first, {centre.x, centre.y - 30.0, z}), 1e-6);
        EXPECT_LT(DistanceBetween(second, {centre.x, centre.y + 30.0, z}), 1e-6);
    }
}
}
}
