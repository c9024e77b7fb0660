// The orthogonal linker over three section views with real planes through the volume
// [0, 100]^3: rotations and shifts of one view, the keep-orthogonal mode, standard orientations,
// moving the centre, the centre of three planes, the roles and detaching.
#include "app/notify/NotificationCode.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/embedded/LinkedSectionViews.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/SectionPlanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using linkedsections::LinkedSectionView;
using linkedsections::LinkedTriple;

using linkedsections::ExpectPlaneThrough;
using linkedsections::ExpectPointNear;
using linkedsections::kLinkedExact;

// The unit services (standard planes, the snapping rule) recording the sections whose lines
// were drawn again and whose line handles were reset.
class LinkerServices final : public workspacetest::CellViewServices {
public:
    using CellViewServices::CellViewServices;
    void UpdateSection(ISectionView& view) override { updatedSections.push_back(&view); }
    void ResetSectionLineHandles(ISectionView& view) override { resetHandles.push_back(&view); }
    std::vector<const ISectionView*> updatedSections;
    std::vector<const ISectionView*> resetHandles;
};

// Three linked standard views over the unit services.
class LinkerScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        services = std::make_shared<LinkerServices>(journal);
        workspacetest::UseWorkspaceNeighbours(services);
        views = std::make_unique<LinkedTriple>(journal);
    }
    void TearDown() override
    {
        views.reset();
        workspacetest::UseWorkspaceNeighbours(nullptr);
    }

    COrthogonaler& Link(bool keep)
    {
        CreateOrthogonaler(&views->axial, &views->coronal, &views->sagittal, keep);
        EXPECT_NE(views->axial.linker, nullptr);
        return *views->axial.linker;
    }
    void ForgetPlacements()
    {
        for (LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal}) {
            view->placed.clear();
            view->inSegment = 0;
        }
    }

    workspacetest::CellViewJournal journal;
    std::shared_ptr<LinkerServices> services;
    std::unique_ptr<LinkedTriple> views;
};

const zolib::Point3 kLinkerCentre{50.0, 50.0, 50.0};

std::pair<ISectionView*, ISectionView*> LinkerPair(ISectionView* first, ISectionView* second)
{
    return {first, second};
}

TEST_F(LinkerScene, TheThreeViewsShareOneLinkerByRoleThroughTheCentreOfTheirPlanes)
{
    // Passed in any order, the roles follow the orientations.
    CreateOrthogonaler(&views->sagittal, &views->axial, &views->coronal, true);
    COrthogonaler* linker = views->axial.linker.get();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(views->coronal.linker.get(), linker);
    EXPECT_EQ(views->sagittal.linker.get(), linker);
    EXPECT_EQ(linker->GetAxial(), &views->axial);
    EXPECT_EQ(linker->GetCoronal(), &views->coronal);
    EXPECT_EQ(linker->GetSagittal(), &views->sagittal);
    EXPECT_TRUE(linker->IsKeepOrthogonal());
    ExpectPointNear(linker->GetCentre(), kLinkerCentre);
    EXPECT_FALSE(views->axial.online) << "no point is selected";

    EXPECT_EQ(linker->GetOtherViews(&views->axial), LinkerPair(&views->coronal, &views->sagittal));
    EXPECT_EQ(linker->GetOtherViews(&views->coronal), LinkerPair(&views->sagittal, &views->axial));
    EXPECT_EQ(linker->GetOtherViews(&views->sagittal), LinkerPair(&views->axial, &views->coronal));
    LinkedSectionView stranger(journal, 1);
    EXPECT_EQ(linker->GetOtherViews(&stranger), LinkerPair(nullptr, nullptr));
}

TEST_F(LinkerScene, TwoOrientationsOrAMissingViewMakeNoLinker)
{
    LinkedSectionView secondAxial(journal, 1);
    CreateOrthogonaler(&views->axial, &secondAxial, &views->sagittal, true);
    CreateOrthogonaler(&views->axial, &views->coronal, nullptr, true);
    LinkedSectionView oblique(journal, 1);
    oblique.Start(zolib::Plane(kLinkerCentre, {0.0, 0.6, 0.8}), {});
    CreateOrthogonaler(&views->axial, &views->coronal, &oblique, true);
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal, &secondAxial, &oblique})
        EXPECT_EQ(view->linker, nullptr);
}

struct LinkerRotationCase {
    const char* name;
    zolib::Point3 axialNormal;
    zolib::Point3 coronalNormal;
    zolib::Point3 sagittalNormal;
};

TEST_F(LinkerScene, ARotationInKeepOrthogonalModeTurnsTheOthersPerpendicularThroughTheUnchangedCentre)
{
    // The axial view turned about x or about y by the angle of cosine 0.6.
    const LinkerRotationCase cases[] = {
        {"about x: the coronal view turns", {0.0, -0.8, 0.6}, {0.0, 0.6, 0.8}, {1.0, 0.0, 0.0}},
        {"about y: the sagittal view turns", {0.6, 0.0, 0.8}, {0.0, -1.0, 0.0}, {0.8, 0.0, -0.6}},
        // Oblique: the coronal view turns to N x (1, 0, 0), then the sagittal one to N x that.
        {"oblique: both turn, the second after the first",
         {0.48, -0.64, 0.6},
         zolib::Point3{0.0, 0.6, 0.64} / std::sqrt(0.7696),
         zolib::Point3{-0.7696, -0.3072, 0.288} / std::sqrt(0.7696)},
    };
    for (const LinkerRotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        views = std::make_unique<LinkedTriple>(journal);
        COrthogonaler& linker = Link(true);
        ForgetPlacements();
        views->axial.SetPlane(zolib::Plane(kLinkerCentre, c.axialNormal), true, nullptr);

        ExpectPlaneThrough(views->axial, c.axialNormal, kLinkerCentre);
        ExpectPlaneThrough(views->coronal, c.coronalNormal, kLinkerCentre);
        ExpectPlaneThrough(views->sagittal, c.sagittalNormal, kLinkerCentre);
        const zolib::Point3 a = views->axial.GetSectionPlane().GetNormal();
        const zolib::Point3 b = views->coronal.GetSectionPlane().GetNormal();
        const zolib::Point3 s = views->sagittal.GetSectionPlane().GetNormal();
        EXPECT_NEAR(zolib::Point3::Dot(a, b), 0.0, kLinkedExact);
        EXPECT_NEAR(zolib::Point3::Dot(b, s), 0.0, kLinkedExact);
        EXPECT_NEAR(zolib::Point3::Dot(s, a), 0.0, kLinkedExact);
        ExpectPointNear(linker.GetCentre(), kLinkerCentre);
        EXPECT_FALSE(linker.IsBusy());
    }
}

TEST_F(LinkerScene, TheTurnedViewsAxesAreProjectedWhenTheRotationCarriesAxes)
{
    COrthogonaler& linker = Link(true);
    const ISectionView::Axes axialAxes{{1.0, 0.0, 0.0}, {0.0, 0.6, 0.8}};
    views->axial.SetPlane(zolib::Plane(kLinkerCentre, {0.0, -0.8, 0.6}), true, &axialAxes);

    EXPECT_EQ(views->axial.GetInPlaneAxes(), axialAxes);
    // The coronal axes (1, 0, 0) and (0, 0, -1) projected into the plane of normal (0, 0.6, 0.8):
    // the second keeps its direction (0, 0.8, -0.6), the first stays perpendicular to it.
    const ISectionView::Axes coronal = views->coronal.GetInPlaneAxes();
    ExpectPointNear(coronal.first, {1.0, 0.0, 0.0});
    ExpectPointNear(coronal.second, {0.0, 0.8, -0.6});
    ASSERT_FALSE(views->coronal.placed.empty());
    EXPECT_TRUE(views->coronal.placed.back().withAxes);
    EXPECT_TRUE(views->sagittal.placed.empty()) << "perpendicular to the new axial plane already";
    (void)linker;
}

TEST_F(LinkerScene, TheSegmentsCornerPointsReachNoViewAsAxes)
{
    COrthogonaler& linker = Link(true);
    ForgetPlacements();
    // Two corners of a section in the turned axial plane through the centre: positions, far
    // from any unit direction.
    const zolib::Point3 normal{0.0, -0.8, 0.6};
    const zolib::Point3 firstCorner{0.0, 20.0, 10.0};
    const zolib::Point3 secondCorner{100.0, 80.0, 90.0};
    ASSERT_TRUE(linker.SetSectionPlane(views->axial, zolib::Plane(kLinkerCentre, normal), &firstCorner, &secondCorner));

    ExpectPlaneThrough(views->axial, normal, kLinkerCentre);
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal}) {
        SCOPED_TRACE(view->own);
        for (const linkedsections::LinkedPlacement& placement : view->placed)
            EXPECT_FALSE(placement.withAxes);
        // Each view's axes stay unit directions in its own plane.
        const ISectionView::Axes axes = view->GetInPlaneAxes();
        const zolib::Point3 n = view->GetSectionPlane().GetNormal();
        for (const zolib::Point3& axis : {axes.first, axes.second}) {
            EXPECT_NEAR(axis.Length(), 1.0, 1e-9);
            EXPECT_NEAR(zolib::Point3::Dot(axis, n), 0.0, 1e-9);
        }
    }
    // The axial view's own first axis (1, 0, 0) already lies in the turned plane and stays.
    ExpectPointNear(views->axial.GetInPlaneAxes().first, {1.0, 0.0, 0.0});
    EXPECT_FALSE(views->coronal.placed.empty()) << "the rotation still turns the coronal view";
}

struct LinkerAxesCase {
    const char* name;
    zolib::Point3 axialNormal;
    bool coronalTurns; // else the sagittal view turns
    ISectionView::Axes startAxes;
    ISectionView::Axes expectedAxes;
};

TEST_F(LinkerScene, TheTurnedViewKeepsOneProjectedAxisAndSetsTheOtherPerpendicular)
{
    // Start axes that are no longer perpendicular once projected into the turned plane, so
    // that which axis keeps its direction shows: the first member keeps its second axis, the
    // second member its first.
    const LinkerAxesCase cases[] = {
        {"the coronal view (first) keeps its second axis",
         {0.0, -0.8, 0.6},
         true,
         {{0.6, 0.0, -0.8}, {0.8, 0.0, 0.6}},
         {{0.410364677328798, 0.729537204140085, -0.5471529031050636},
          {0.9119215051751063, -0.3282917418630382, 0.24621880639727867}}},
        {"the sagittal view (second) keeps its first axis",
         {0.6, 0.0, 0.8},
         false,
         {{0.0, 0.6, -0.8}, {0.0, 0.8, 0.6}},
         {{-0.4377223224840511, 0.6839411288813297, -0.5836297633120681},
          {0.41036467732879783, 0.7295372041400852, 0.5471529031050638}}},
    };
    for (const LinkerAxesCase& c : cases) {
        SCOPED_TRACE(c.name);
        views = std::make_unique<LinkedTriple>(journal);
        Link(true);
        LinkedSectionView& turned = c.coronalTurns ? views->coronal : views->sagittal;
        turned.Start(turned.GetSectionPlane(), c.startAxes);
        const ISectionView::Axes axialAxes = views->axial.GetInPlaneAxes();
        views->axial.SetPlane(zolib::Plane(kLinkerCentre, c.axialNormal), true, &axialAxes);
        const ISectionView::Axes axes = turned.GetInPlaneAxes();
        for (const auto& [actual, expected] :
             {std::pair{axes.first, c.expectedAxes.first}, std::pair{axes.second, c.expectedAxes.second}}) {
            EXPECT_NEAR(actual.x, expected.x, 1e-9);
            EXPECT_NEAR(actual.y, expected.y, 1e-9);
            EXPECT_NEAR(actual.z, expected.z, 1e-9);
        }
        ASSERT_FALSE(turned.placed.empty());
        EXPECT_TRUE(turned.placed.back().withAxes);
    }
}

TEST_F(LinkerScene, AShiftMovesOnlyTheCentre)
{
    COrthogonaler& linker = Link(true);
    ForgetPlacements();
    views->axial.SetPlane(zolib::Plane({0.0, 0.0, 60.0}, {0.0, 0.0, 1.0}), true, nullptr);
    ExpectPointNear(linker.GetCentre(), {50.0, 50.0, 60.0});
    EXPECT_TRUE(views->coronal.placed.empty());
    EXPECT_TRUE(views->sagittal.placed.empty());

    // Turned round, the normal still only shifts the plane.
    views->coronal.SetPlane(zolib::Plane({0.0, 30.0, 0.0}, {0.0, 1.0, 0.0}), true, nullptr);
    ExpectPointNear(linker.GetCentre(), {50.0, 30.0, 60.0});
    EXPECT_TRUE(views->sagittal.placed.empty());
    EXPECT_EQ(views->axial.placed.size(), 1U);
}

TEST_F(LinkerScene, ANormalWithinTheShiftToleranceOnlyShiftsAndOneBeyondItTurnsTheOthers)
{
    // Per component: 5e-5 off the old normal is still a shift, 2e-4 off is a rotation (whose
    // turned coronal plane snaps back to a standard one).
    const std::pair<double, bool> cases[] = {{5e-5, false}, {2e-4, true}};
    for (const auto& [tilt, turns] : cases) {
        SCOPED_TRACE(tilt);
        views = std::make_unique<LinkedTriple>(journal);
        Link(true);
        ForgetPlacements();
        views->axial.SetPlane(zolib::Plane(kLinkerCentre, zolib::Point3{0.0, tilt, 1.0}), true, nullptr);
        EXPECT_EQ(views->coronal.placed.empty(), !turns);
        EXPECT_TRUE(views->sagittal.placed.empty());
    }
}

TEST_F(LinkerScene, WithKeepOrthogonalOffARotationChangesNoOtherView)
{
    COrthogonaler& linker = Link(false);
    ForgetPlacements();
    views->axial.SetPlane(zolib::Plane(kLinkerCentre, {0.0, -0.8, 0.6}), true, nullptr);
    ExpectPlaneThrough(views->axial, {0.0, -0.8, 0.6}, kLinkerCentre);
    EXPECT_TRUE(views->coronal.placed.empty());
    EXPECT_TRUE(views->sagittal.placed.empty());
    ExpectPointNear(linker.GetCentre(), kLinkerCentre);

    // Nor does a standard orientation of one view.
    ASSERT_TRUE(linker.SetOrientation(views->sagittal, 3, {10.0, 20.0, 30.0}));
    EXPECT_TRUE(views->coronal.placed.empty());
    ExpectPlaneThrough(views->sagittal, {0.0, -1.0, 0.0}, {10.0, 20.0, 30.0});
}

TEST_F(LinkerScene, SwitchingKeepOrthogonalOnWithSkewPlanesResetsAllThree)
{
    framestest::NotificationRecorder<NotificationCode::MprModeChanged> modeChanges;
    COrthogonaler& linker = Link(false);
    views->axial.SetPlane(zolib::Plane({50.0, 50.0, 70.0}, {0.0, -0.8, 0.6}), true, nullptr);
    views->sagittal.SetPlane(zolib::Plane({20.0, 0.0, 0.0}, {1.0, 0.0, 0.0}), true, nullptr);
    ForgetPlacements();

    linker.SetKeepOrthogonal(false);
    EXPECT_TRUE(modeChanges.received.empty()) << "unchanged: nothing happens";
    EXPECT_TRUE(services->resetHandles.empty());

    linker.SetKeepOrthogonal(true);
    EXPECT_TRUE(linker.IsKeepOrthogonal());
    // Back to the standard orientations through the volume centre.
    ExpectPlaneThrough(views->axial, {0.0, 0.0, 1.0}, kLinkerCentre);
    ExpectPlaneThrough(views->coronal, {0.0, -1.0, 0.0}, kLinkerCentre);
    ExpectPlaneThrough(views->sagittal, {1.0, 0.0, 0.0}, kLinkerCentre);
    ExpectPointNear(linker.GetCentre(), kLinkerCentre);
    EXPECT_EQ(views->axial.inSegment, 1) << "the reset view goes through its segment";
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
        EXPECT_EQ(view->redraws, 1);
    EXPECT_EQ(services->updatedSections,
              (std::vector<const ISectionView*>{&views->axial, &views->coronal, &views->sagittal}));
    EXPECT_EQ(services->resetHandles,
              (std::vector<const ISectionView*>{&views->axial, &views->coronal, &views->sagittal}))
        << "the handles of the lines of the new mode";
    ASSERT_EQ(modeChanges.received.size(), 1U);
    EXPECT_EQ(modeChanges.received[0].first, reinterpret_cast<UINT_PTR>(&linker));

    // Orthogonal planes are left as they are when the mode comes on again.
    linker.SetKeepOrthogonal(false);
    ForgetPlacements();
    linker.SetKeepOrthogonal(true);
    EXPECT_TRUE(views->axial.placed.empty());
    EXPECT_EQ(modeChanges.received.size(), 3U);
}

TEST_F(LinkerScene, TheSagittalViewSetToAxialTurnsTheAxialViewCoronalAndTheCoronalViewSagittal)
{
    COrthogonaler& linker = Link(true);
    const zolib::Point3 point{30.0, 40.0, 20.0};
    ASSERT_TRUE(linker.SetOrientation(views->sagittal, 1, point));
    EXPECT_EQ(views->sagittal.GetSectionOrientation(), 1);
    EXPECT_EQ(views->axial.GetSectionOrientation(), 3);
    EXPECT_EQ(views->coronal.GetSectionOrientation(), 2);
    ExpectPlaneThrough(views->sagittal, {0.0, 0.0, 1.0}, point);
    ExpectPlaneThrough(views->axial, {0.0, -1.0, 0.0}, point);
    ExpectPlaneThrough(views->coronal, {1.0, 0.0, 0.0}, point);
    EXPECT_EQ(views->sagittal.inSegment, 1);
    EXPECT_EQ(views->axial.inSegment, 0);
    ExpectPointNear(linker.GetCentre(), point);

    // Through the view's own command: the linked centre is kept.
    views->axial.SetStandardOrientation(1, true);
    ExpectPlaneThrough(views->axial, {0.0, 0.0, 1.0}, point);
    ExpectPlaneThrough(views->coronal, {0.0, -1.0, 0.0}, point);
    ExpectPlaneThrough(views->sagittal, {1.0, 0.0, 0.0}, point);
    EXPECT_FALSE(linker.SetOrientation(views->axial, 4, point)) << "no standard orientation";
}

struct LinkerOrientationCase {
    int member; // 0 axial, 1 coronal, 2 sagittal
    std::int32_t orientation;
    std::int32_t expected[3]; // axial, coronal, sagittal afterwards
};

TEST_F(LinkerScene, EachStandardOrientationOfEachMemberGivesTheOthersTheRemainingTwo)
{
    const LinkerOrientationCase cases[] = {
        {0, 1, {1, 3, 2}}, {0, 2, {2, 1, 3}}, {0, 3, {3, 2, 1}}, {1, 1, {2, 1, 3}}, {1, 2, {3, 2, 1}},
        {1, 3, {1, 3, 2}}, {2, 1, {3, 2, 1}}, {2, 2, {1, 3, 2}}, {2, 3, {2, 1, 3}},
    };
    const zolib::Point3 point{30.0, 40.0, 20.0};
    for (const LinkerOrientationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "member " << c.member << " to " << c.orientation);
        views = std::make_unique<LinkedTriple>(journal);
        COrthogonaler& linker = Link(true);
        LinkedSectionView* members[] = {&views->axial, &views->coronal, &views->sagittal};
        ASSERT_TRUE(linker.SetOrientation(*members[c.member], c.orientation, point));
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(members[index]->GetSectionOrientation(), c.expected[index]) << "member " << index;
            EXPECT_NEAR(members[index]->GetSectionPlane().SignedDistance(point), 0.0, kLinkedExact);
            EXPECT_EQ(members[index]->inSegment, index == c.member ? 1 : 0) << "only the view itself";
        }
        ExpectPointNear(linker.GetCentre(), point);
        EXPECT_FALSE(linker.IsBusy());
    }
}

struct LinkerMoveCase {
    const char* name;
    int turnedMember; // turned to orientation 3 first (keep off), -1 for none
    std::int32_t turnedTo;
    int throughSegment; // the member moved through its segment, -1 for none
};

TEST_F(LinkerScene, MovingTheCentreSendsTheLastCoronalMemberThroughItsSegment)
{
    const LinkerMoveCase cases[] = {
        {"the coronal member", -1, 0, 1},
        {"the last of two coronal members", 2, 3, 2},
        {"no coronal member: all alike", 1, 1, -1},
    };
    const zolib::Point3 point{10.0, 80.0, 35.0};
    for (const LinkerMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        views = std::make_unique<LinkedTriple>(journal);
        COrthogonaler& linker = Link(false);
        LinkedSectionView* members[] = {&views->axial, &views->coronal, &views->sagittal};
        if (c.turnedMember >= 0) {
            ASSERT_TRUE(linker.SetOrientation(*members[c.turnedMember], c.turnedTo, kLinkerCentre));
        }
        ForgetPlacements();
        linker.MoveCentre(point);
        for (int index = 0; index < 3; ++index) {
            EXPECT_NEAR(members[index]->GetSectionPlane().SignedDistance(point), 0.0, kLinkedExact);
            EXPECT_EQ(members[index]->inSegment, index == c.throughSegment ? 1 : 0) << "member " << index;
        }
        EXPECT_FALSE(linker.IsBusy());
    }
}

TEST_F(LinkerScene, MovingTheCentreShiftsEveryPlaneAndTheCoronalOneThroughItsSegment)
{
    COrthogonaler& linker = Link(true);
    ForgetPlacements();
    const zolib::Point3 point{10.0, 80.0, 35.0};
    linker.MoveCentre(point);
    ExpectPlaneThrough(views->axial, {0.0, 0.0, 1.0}, point);
    ExpectPlaneThrough(views->coronal, {0.0, -1.0, 0.0}, point);
    ExpectPlaneThrough(views->sagittal, {1.0, 0.0, 0.0}, point);
    EXPECT_EQ(views->coronal.inSegment, 1);
    EXPECT_EQ(views->axial.inSegment + views->sagittal.inSegment, 0);
    ExpectPointNear(linker.GetCentre(), point);

    // Planes already through the point stay.
    ForgetPlacements();
    linker.MoveCentre(point);
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
        EXPECT_TRUE(view->placed.empty());
}

TEST_F(LinkerScene, TheCentreStaysWhenThePlanesDoNotMeetInOnePoint)
{
    COrthogonaler& linker = Link(false);
    // Three planes through one line (y = 50, z = 50), then two parallel planes.
    views->sagittal.Start(zolib::Plane(kLinkerCentre, {0.0, 0.6, 0.8}), {});
    EXPECT_FALSE(linker.UpdateCentre());
    ExpectPointNear(linker.GetCentre(), kLinkerCentre);
    views->sagittal.Start(zolib::Plane({0.0, 0.0, 10.0}, {0.0, 0.0, 1.0}), {});
    EXPECT_FALSE(linker.UpdateCentre());
    ExpectPointNear(linker.GetCentre(), kLinkerCentre);
    views->sagittal.Start(zolib::Plane({20.0, 0.0, 0.0}, {1.0, 0.0, 0.0}), {});
    EXPECT_TRUE(linker.UpdateCentre());
    ExpectPointNear(linker.GetCentre(), {20.0, 50.0, 50.0});
}

TEST_F(LinkerScene, APlaneNearlyStandardIsSnapped)
{
    const zolib::Plane nearly({0.0, 0.0, 40.0}, zolib::Point3{0.005, -0.004, 1.0});
    const zolib::Plane snapped = SnapToStandardPlane(nearly);
    ExpectPointNear(snapped.GetNormal(), {0.0, 0.0, 1.0});
    // Through the point of the old plane nearest the origin.
    EXPECT_NEAR(snapped.SignedDistance(nearly.GetNormal() * -nearly.D()), 0.0, kLinkedExact);
    const zolib::Plane turned({0.0, 0.0, 40.0}, zolib::Point3{0.0, 1.0, 0.008});
    // Either sign.
    ExpectPointNear(SnapToStandardPlane(turned).GetNormal(), {0.0, 1.0, 0.0});
    const zolib::Plane oblique({0.0, 0.0, 40.0}, zolib::Point3{0.02, 0.0, 1.0});
    ExpectPointNear(SnapToStandardPlane(oblique).GetNormal(), oblique.GetNormal());
}

TEST_F(LinkerScene, ReplacingAMemberHandsItTheReferenceAndDetachingReleasesTheLinker)
{
    COrthogonaler& linker = Link(true);
    LinkedSectionView replacement(journal, 3);
    linker.ReplaceView(views->coronal, replacement);
    EXPECT_EQ(linker.GetCoronal(), &replacement);
    EXPECT_EQ(replacement.linker.get(), &linker);
    EXPECT_EQ(views->coronal.linker, nullptr);
    LinkedSectionView stranger(journal, 3);
    linker.ReplaceView(stranger, views->coronal);
    EXPECT_EQ(views->coronal.linker, nullptr) << "no member: nothing changes";

    // Linked anew, the views hold only the new linker: the old one let every member go (and
    // went with its last reference, so its address may be the new one's).
    CreateOrthogonaler(&views->axial, &views->coronal, &views->sagittal, false);
    COrthogonaler* fresh = views->axial.linker.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->use_count(), 3);
    EXPECT_EQ(replacement.linker, nullptr);
    EXPECT_EQ(views->coronal.linker.get(), fresh);
    EXPECT_EQ(views->sagittal.linker.get(), fresh);

    fresh->DetachAll();
    for (const LinkedSectionView* view : {&views->axial, &views->coronal, &views->sagittal})
        EXPECT_EQ(view->linker, nullptr);
}

TEST_F(LinkerScene, LinkingAViewAnewLetsItsOldLinkerGoWhole)
{
    auto axial = std::make_unique<LinkedSectionView>(journal, 1);
    CreateOrthogonaler(axial.get(), &views->coronal, &views->sagittal, true);
    COrthogonaler& old = *axial->linker;
    LinkedSectionView replacement(journal, 3);
    old.ReplaceView(views->coronal, replacement);
    // The first coronal view comes back: the old linker, still held by the replacement, must
    // not keep the two views it no longer has.
    CreateOrthogonaler(axial.get(), &views->coronal, &views->sagittal, true);
    EXPECT_EQ(replacement.linker, nullptr);
    EXPECT_EQ(views->coronal.linker, axial->linker);

    // The axial view goes; turning the replacement reaches no linker that still knew it.
    axial.reset();
    views->sagittal.placed.clear();
    replacement.SetPlane(zolib::Plane(kLinkerCentre, {0.0, -0.6, 0.8}), true, nullptr);
    EXPECT_TRUE(views->sagittal.placed.empty());
}

TEST_F(LinkerScene, AReplacementFromAnotherLinkerLeavesThatLinkerWhole)
{
    COrthogonaler& linker = Link(true);
    LinkedTriple other(journal);
    auto replacement = std::make_unique<LinkedSectionView>(journal, 3);
    CreateOrthogonaler(&other.axial, replacement.get(), &other.sagittal, true);
    const utility::intrusive_ptr<COrthogonaler> otherLinker = other.axial.linker;
    ASSERT_NE(otherLinker, nullptr);

    linker.ReplaceView(views->coronal, *replacement);
    EXPECT_EQ(replacement->linker.get(), &linker);
    // The other linker knows none of its views any more, the replacement least of all.
    EXPECT_EQ(otherLinker->GetCoronal(), nullptr);
    EXPECT_EQ(otherLinker->GetAxial(), nullptr);
    EXPECT_EQ(other.axial.linker, nullptr);
    EXPECT_EQ(other.sagittal.linker, nullptr);

    // The replacement goes; the other linker, still held here, reaches no view that went.
    replacement.reset();
    EXPECT_FALSE(otherLinker->OnPlaneChanged(other.axial, zolib::Plane(kLinkerCentre, {0.0, -0.6, 0.8}), std::nullopt));
    EXPECT_TRUE(other.sagittal.placed.empty());
}

TEST_F(LinkerScene, ADyingMemberDetachesTheOthers)
{
    auto extra = std::make_unique<LinkedSectionView>(journal, 2);
    CreateOrthogonaler(&views->axial, &views->coronal, extra.get(), true);
    ASSERT_NE(views->axial.linker, nullptr);
    extra.reset();
    EXPECT_EQ(views->axial.linker, nullptr);
    EXPECT_EQ(views->coronal.linker, nullptr);
    views->axial.SetPlane(zolib::Plane(kLinkerCentre, {0.0, -0.8, 0.6}), true, nullptr);
    EXPECT_TRUE(views->coronal.placed.empty()) << "no linker turns it any more";
}

}
