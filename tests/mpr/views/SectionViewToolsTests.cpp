// The section view's mouse tools on an axial section of the CT fixture: the rotation orbit and
// the rotate drag, browsing, the cropping box, pan and zoom of a linked 3D view, the 3D magic
// wand, a busy view's refusals, and the moves that change nothing.
#include "core/geometry/Bitmap.h"
#include "frames/generic/ViewModes.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/ScrollStepUnits.h"
#include "mpr/views/C3DOrbit.h"
#include "views/base/ClientPoint.h"
#include "views/image/CImageView.h"
#include "workspace/embedded/COrthogonaler.h"
#include "tests/mpr/views/SectionViewToolsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mprtest {
namespace {

using namespace frames;

// --- The orbit ---------------------------------------------------------------------------------------

TEST(SectionViewOrbit, LaysItselfOutInTheClientRectangleAndTellsItsHandlesRingAndInside)
{
    C3DOrbit orbit;
    orbit.Layout(RECT{0, 0, 401, 301});
    // The smaller side less one is 300: diameter 225, handles 30 across, centred in the rectangle.
    EXPECT_DOUBLE_EQ(orbit.GetDiameter(), 225.0);
    EXPECT_DOUBLE_EQ(orbit.GetHandleSize(), 30.0);
    EXPECT_DOUBLE_EQ(orbit.GetCentre().x, 200.5);
    EXPECT_DOUBLE_EQ(orbit.GetCentre().y, 150.5);
    const struct {
        const char* what;
        zolib::Point2 point;
        bool vertical;
        bool horizontal;
        bool ring;
        bool inside;
    } cases[] = {
        {"centre", {200.5, 150.5}, false, false, false, true},
        {"top handle", {200.5, 38.0}, true, false, true, false},
        {"bottom handle at its edge", {200.5 + 15.0, 263.0}, true, false, true, false},
        {"just beyond the bottom handle", {200.5 + 15.1, 263.0}, false, false, true, false},
        {"left handle", {88.0, 150.5}, false, true, true, false},
        {"right handle, inside the circle", {300.0, 150.5}, false, true, true, true},
        {"on the ring between the handles",
         {200.5 + 112.5 * std::numbers::sqrt2 / 2, 150.5 + 112.5 * std::numbers::sqrt2 / 2},
         false,
         false,
         true,
         false},
        {"outside everything", {5.0, 5.0}, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(orbit.HitsVerticalHandle(c.point), c.vertical);
        EXPECT_EQ(orbit.HitsHorizontalHandle(c.point), c.horizontal);
        EXPECT_EQ(orbit.HitsRing(c.point), c.ring);
        EXPECT_EQ(orbit.IsInside(c.point), c.inside);
    }
}

// --- The scene ---------------------------------------------------------------------------------------

class SectionViewTools : public SectionViewToolsScene<SectionScene> {
protected:
    void SetUp() override
    {
        SectionViewToolsScene::SetUp();
        if (HasFatalFailure())
            return;
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        view = LinkableInCell(odm::SeriesSubset(series));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->IsSelectedInPane());
        ASSERT_NE(view->GetGraph(true), nullptr);
        view->SetZoom(1.0);
        ASSERT_TRUE(view->HasPlaneGeometry());
        CRect client;
        view->GetClientRect(&client);
        middle = client.CenterPoint();
    }
    void TearDown() override
    {
        Tool(0);
        SectionViewToolsScene::TearDown();
    }

    // The orbit's handles as client points.
    POINT TopHandle() const
    {
        const C3DOrbit& orbit = view->GetOrbit();
        return {static_cast<LONG>(std::lround(orbit.GetCentre().x)),
                static_cast<LONG>(std::lround(orbit.GetCentre().y - orbit.GetDiameter() / 2))};
    }
    POINT LeftHandle() const
    {
        const C3DOrbit& orbit = view->GetOrbit();
        return {static_cast<LONG>(std::lround(orbit.GetCentre().x - orbit.GetDiameter() / 2)),
                static_cast<LONG>(std::lround(orbit.GetCentre().y))};
    }

    importtest::SeriesPtr series;
    POINT middle{0, 0};
};

// The orbit follows the view's size.
TEST_F(SectionViewTools, TheOrbitIsFittedAtEveryResize)
{
    for (const SIZE size : {SIZE{400, 300}, SIZE{201, 501}}) {
        view->MoveWindow(0, 0, size.cx, size.cy);
        const double side = std::min(size.cx, size.cy) - 1.0;
        EXPECT_DOUBLE_EQ(view->GetOrbit().GetDiameter(), 0.75 * side);
        EXPECT_DOUBLE_EQ(view->GetOrbit().GetHandleSize(), 0.1 * side);
        EXPECT_DOUBLE_EQ(view->GetOrbit().GetCentre().x, size.cx / 2.0);
    }
}

// --- Rotation -----------------------------------------------------------------------------------------

TEST_F(SectionViewTools, HoveringTheOrbitTellsWhichHandleIsUnderTheMouse)
{
    Tool(VM_ROTATE);
    const struct {
        const char* what;
        POINT point;
        bool vertical;
        bool horizontal;
    } cases[] = {
        {"top handle", TopHandle(), true, false},
        {"left handle", LeftHandle(), false, true},
        {"the middle", middle, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Move(POINT{c.point.x + 1, c.point.y});
        Move(c.point);
        EXPECT_EQ(view->IsVerticalHandleHovered(), c.vertical);
        EXPECT_EQ(view->IsHorizontalHandleHovered(), c.horizontal);
    }
}

// The view in an orthogonal group with two views beside the pane's cell, in a pane of 401 x 401
// pixels: an orbit of 300 pixels across.
class SectionViewRotation : public SectionViewTools {
protected:
    void SetUp() override
    {
        SectionViewTools::SetUp();
        if (HasFatalFailure())
            return;
        // A view of 400 x 301 pixels inside the pane's frame: an orbit of 225 pixels across, three steps of 75.
        pane->MoveWindow(0, 0, 404, 305);
        if (const int cell = pane->FindView(view); cell >= 0)
            pane->PlaceView(cell, false);
        ASSERT_DOUBLE_EQ(view->GetOrbit().GetDiameter(), 225.0);
        coronal = Beside(series, mpr::kOrientationCoronal);
        sagittal = Beside(series, mpr::kOrientationSagittal);
        ASSERT_NE(coronal, nullptr);
        ASSERT_NE(sagittal, nullptr);
        CreateOrthogonaler(view, coronal, sagittal, true);
        ASSERT_NE(view->GetOrthogonalGroup(), nullptr);
        normal = view->GetSectionPlane().GetNormal();
        up = view->GetSectionObject().GetUp();
        right = view->GetSectionObject().GetRight();
    }
    void TearDown() override
    {
        if (view != nullptr && view->GetOrthogonalGroup() != nullptr)
            view->GetOrthogonalGroup()->DetachAll();
        SectionViewTools::TearDown();
    }
    CSectionView* coronal = nullptr;
    CSectionView* sagittal = nullptr;
    zolib::Point3 normal;
    zolib::Point3 up;
    zolib::Point3 right;
};

// A drag down over the orbit's whole diameter from its top handle, in steps, turns the plane over
// about the image's horizontal axis: the normal and the up vector reverse, the right vector stays.
// The turn is left alone although the mouse wandered sideways; the end is told once.
TEST_F(SectionViewRotation, ARotateDragOverTheFullDiameterOnAVerticalHandleTiltsByExactlyHalfATurn)
{
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> ended;
    Tool(VM_ROTATE);
    const POINT top = TopHandle();
    Press(top);
    ASSERT_EQ(Action(), VM_ACTIVE_ROTATE);
    Move(POINT{top.x + 7, top.y + 75});
    Move(POINT{top.x - 3, top.y + 150});
    Move(POINT{top.x, top.y + 225});
    EXPECT_TRUE(ended.received.empty()) << "the plane change is told at the end of the drag";
    Release(POINT{top.x, top.y + 225});

    EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionPlane().GetNormal(), normal * -1.0), 0.0, 1e-9);
    EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionObject().GetUp(), up * -1.0), 0.0, 1e-9);
    EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionObject().GetRight(), right), 0.0, 1e-9);
    EXPECT_EQ(ended.received.size(), 1u);
    EXPECT_EQ(Action(), VM_ROTATE);
}

// A drag of 57 pixels sideways on a horizontal handle turns the plane by 57 / 225 of a half turn
// about the image's vertical axis: the plane keeps the image's vertical direction.
TEST_F(SectionViewRotation, ASidewaysDragOnAHorizontalHandleTurnsOnlyAboutTheVerticalAxis)
{
    // The turn is right-handed about the image's downward direction by -dx / diameter x pi.
    const zolib::Point3 down = (PatientAt(POINT{middle.x, middle.y + 10}) - PatientAt(middle)).Normalized();
    const double angle = -57.0 / 225.0 * std::numbers::pi;
    const zolib::Point3 expected = normal * std::cos(angle) + zolib::Point3::Cross(down, normal) * std::sin(angle);
    Tool(VM_ROTATE);
    const POINT left = LeftHandle();
    Drag(left, POINT{left.x + 57, left.y + 40}, 3);
    const zolib::Point3 turned = view->GetSectionPlane().GetNormal();
    EXPECT_NEAR(zolib::Point3::Distance(turned, expected), 0.0, 1e-9);
    EXPECT_NEAR(zolib::Point3::Dot(turned, up), 0.0, 1e-9) << "no tilt";
}

// The views of a linked pair turn about the group's centre, where their lines cross, not about the
// middle of the image: a tilt of about a quarter turn leaves the plane through the centre only.
TEST_F(SectionViewRotation, AViewOfALinkedPairTurnsAboutTheGroupsCentre)
{
    const zolib::Point3 imageMiddle = PatientAt(middle);
    const zolib::Point3 centre = PatientAt(POINT{middle.x, middle.y - 40});
    view->GetOrthogonalGroup()->MoveCentre(centre);
    ASSERT_NEAR(zolib::Point3::Distance(view->GetOrthogonalGroup()->GetCentre(), centre), 0.0, 1e-9);
    CSegment* segment = view->GetSegment();
    ASSERT_NE(segment, nullptr);
    const std::int32_t flags = segment->GetLinkFlags();
    segment->SetLinkFlags(0x3); // a linked pair
    Tool(VM_ROTATE);
    const POINT top = TopHandle();
    Drag(top, POINT{top.x, top.y + 225 / 2}, 3);
    const zolib::Plane turned = view->GetSectionPlane();
    EXPECT_NEAR(turned.DistanceTo(centre), 0.0, 1e-6);
    EXPECT_GT(turned.DistanceTo(imageMiddle), 1.0) << "not about the image's middle";
    segment->SetLinkFlags(flags);
}

// A press without a valid plane geometry has no centre or axes to turn about: the drag after it
// leaves the plane alone instead of turning about the previous press's centre and axes.
TEST_F(SectionViewRotation, APressWithoutAGeometryStartsNoTurnFromThePreviousPress)
{
    Tool(VM_ROTATE);
    const POINT top = TopHandle();
    Drag(top, POINT{top.x, top.y + 30});
    const zolib::Plane before = view->GetSectionPlane();
    view->noGeometry = true;
    Drag(top, POINT{top.x, top.y + 75});
    view->noGeometry = false;
    EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionPlane().GetNormal(), before.GetNormal()), 0.0, 1e-12);
    EXPECT_NEAR(before.DistanceTo(view->GetSectionPlane().ProjectPoint(zolib::Point3{})), 0.0, 1e-9);
}

// Alone, the view hands the section the turned plane without its vectors, and the section may
// face it either way: the drag goes on turning the same way past a quarter turn all the same.
TEST_F(SectionViewTools, ARotateDragOfAViewOutsideAGroupKeepsTurningPastAQuarter)
{
    const zolib::Plane start = view->GetSectionPlane();
    const zolib::Point3 normal = start.GetNormal();
    const double diameter = view->GetOrbit().GetDiameter();
    // The tilt is right-handed about the image's rightward direction by -dy / diameter x pi; the
    // plane's normal may point either way along the expected one.
    const zolib::Point3 rightward = (PatientAt(POINT{middle.x + 10, middle.y}) - PatientAt(middle)).Normalized();
    Tool(VM_ROTATE);
    const POINT top = TopHandle();
    Press(top);
    const int steps[] = {60, 120, 180};
    for (const int step : steps) {
        SCOPED_TRACE(step);
        Move(POINT{top.x, top.y + step});
        const double angle = -step / diameter * std::numbers::pi;
        const zolib::Point3 expected =
            normal * std::cos(angle) + zolib::Point3::Cross(rightward, normal) * std::sin(angle);
        const zolib::Point3 turned = view->GetSectionPlane().GetNormal();
        EXPECT_NEAR(
            std::min(zolib::Point3::Distance(turned, expected), zolib::Point3::Distance(turned, expected * -1.0)), 0.0,
            1e-9);
    }
    Release(POINT{top.x, top.y + 180});
}

// --- Browsing -----------------------------------------------------------------------------------------

TEST_F(SectionViewTools, ABrowseDragMovesByTheDepthRuleAndTellsTheEnd)
{
    const double start = view->GetSectionPosition();
    ASSERT_TRUE(view->MoveDepthByDrag(40.0, 40.0));
    const double expected = view->GetSectionPosition();
    ASSERT_TRUE(view->SetDepthPosition(start));

    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> ended;
    Tool(VM_SECT_PLANE_MOVE);
    Press(POINT{middle.x, middle.y - 20});
    ASSERT_EQ(Action(), VM_ACTIVE_SECT_PLANE_MOVE);
    Move(POINT{middle.x, middle.y - 5});
    Move(POINT{middle.x, middle.y + 20});
    EXPECT_TRUE(ended.received.empty());
    Release(POINT{middle.x, middle.y + 20});
    EXPECT_NEAR(view->GetSectionPosition(), expected, 1e-6);
    EXPECT_EQ(ended.received.size(), 1u);
    EXPECT_EQ(Action(), VM_SECT_PLANE_MOVE);
}

// Drag scrolling in mode 2 (sideways) steps the free dimension by the vertical movement: one unit
// of the frame's step per sensitivity's worth of pixels since the anchor, the remainder dropped as
// the anchor moves on; the sideways movement itself steps nothing.
TEST_F(SectionViewTools, DragScrollingInModeTwoStepsTheFreeDimensionByTheVerticalMovement)
{
    const int sensitivity = std::max(Settings::GetMouseMoveSensitivityPx(), 1);
    Tool(VM_STACK);
    Press(middle);
    ASSERT_EQ(Action(), VM_ACTIVE_STACK);
    view->SetBrowseDirection(2);
    const POINT sideways = middle;
    const struct {
        const char* what;
        int dy;
        std::vector<FrameStep> steps;
    } cases[] = {
        {"three units and a remainder", 3 * sensitivity + sensitivity - 1, {{3, kScrollUnitColumn, kScrollStepWhole}}},
        {"the remainder was dropped", sensitivity - 1, {}},
        {"one unit up", -sensitivity - (sensitivity - 1), {{-1, kScrollUnitColumn, kScrollStepWhole}}},
    };
    POINT at = sideways;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame.steps.clear();
        // The drag goes on sideways: the larger axis keeps the mode.
        at.x += 40;
        at.y += c.dy;
        Move(at);
        ASSERT_EQ(view->GetBrowseDirection(), 2);
        EXPECT_EQ(frame.steps, c.steps);
    }
    Release(at);
}

// --- The linked 3D view's tools -----------------------------------------------------------------------

TEST_F(SectionViewTools, WithoutALinked3DViewTheCroppingPanAndZoomToolsOnlyRefreshTheCursor)
{
    threeD.face = 2;
    for (const int tool : {VM_MOVE_CROPPING_CUBE, VM_3D_VOLUME_MOVE, VM_3D_VOLUME_ZOOM}) {
        SCOPED_TRACE(tool);
        Tool(tool);
        Move(middle);
        Drag(POINT{middle.x + 1, middle.y}, POINT{middle.x + 30, middle.y + 30});
        EXPECT_EQ(Action(), tool);
    }
    EXPECT_EQ(threeD.hitTests, 0);
    EXPECT_TRUE(threeD.cropMoves.empty());
    EXPECT_TRUE(threeD.pans.empty());
    EXPECT_TRUE(threeD.zooms.empty());
}

// With a linked 3D view a hovered edge highlights its face, the press drags it: each move sends
// the patient point under the mouse in the 3D view's volume space, the whole box with Ctrl held,
// and tells the 3D view's change (notification 23 from the view about the 3D view).
TEST_F(SectionViewTools, ACropDragMovesTheHighlightedFaceToTheTransformedPointAndTellsThe3DView)
{
    CImageView other;
    view->linked = &other;
    auto owned = std::make_unique<CropFaceDrawer>();
    CropFaceDrawer* drawer = owned.get();
    ASSERT_TRUE(view->AddDrawer(std::move(owned)));
    framestest::NotificationRecorder<NotificationCode::ViewModeChanged> changes;

    threeD.face = 4;
    Tool(VM_MOVE_CROPPING_CUBE);
    Move(middle);
    EXPECT_EQ(drawer->face, 4);
    EXPECT_EQ(view->GetHighlightedCropFace(), 4);
    view->UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), PackCursor(103));

    const POINT first{middle.x + 10, middle.y};
    const POINT second{middle.x + 10, middle.y + 25};
    Press(middle);
    ASSERT_EQ(Action(), VM_ACTIVE_MOVE_CROPPING_CUBE);
    Move(first);
    Key(VK_CONTROL, true);
    Move(second);
    Key(VK_CONTROL, false);
    ASSERT_EQ(threeD.cropMoves.size(), 2u);
    const RecordingThreeDView::CropMove& plain = threeD.cropMoves[0];
    const RecordingThreeDView::CropMove& whole = threeD.cropMoves[1];
    EXPECT_NEAR(zolib::Point3::Distance(plain.point, RecordingThreeDView::ToVolume(PatientAt(first))), 0.0, 1e-6);
    EXPECT_NEAR(zolib::Point3::Distance(whole.point, RecordingThreeDView::ToVolume(PatientAt(second))), 0.0, 1e-6);
    EXPECT_EQ(plain.face, 4);
    EXPECT_FALSE(plain.wholeBox);
    EXPECT_TRUE(whole.wholeBox);
    ASSERT_EQ(changes.received.size(), 2u);
    EXPECT_EQ(changes.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(view)));
    EXPECT_EQ(changes.received[0].second, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&other)));

    // Released off every edge: the highlight goes, the 3D view hears the drag end.
    threeD.face = -1;
    Release(second);
    EXPECT_EQ(Action(), VM_MOVE_CROPPING_CUBE);
    EXPECT_EQ(view->GetHighlightedCropFace(), -1);
    EXPECT_EQ(threeD.cropEnds, 1);
    // Leaving the crop tool clears a highlight.
    threeD.face = 1;
    Move(first);
    ASSERT_EQ(drawer->face, 1);
    Tool(0);
    EXPECT_EQ(drawer->face, -1);
    view->linked = nullptr;
}

TEST_F(SectionViewTools, PanAndZoomDragsHandTheir3DViewTheDifferencesAndTellTheChange)
{
    CImageView other;
    view->linked = &other;
    framestest::NotificationRecorder<NotificationCode::ViewModeChanged> changes;
    const POINT from{middle.x - 20, middle.y - 10};
    const POINT to{middle.x + 10, middle.y + 30};

    Tool(VM_3D_VOLUME_MOVE);
    Press(from);
    ASSERT_EQ(Action(), VM_ACTIVE_3D_VOLUME_MOVE);
    Move(to);
    Release(to);
    EXPECT_EQ(Action(), VM_3D_VOLUME_MOVE);
    ASSERT_EQ(threeD.pans.size(), 1u);
    EXPECT_NEAR(zolib::Point3::Distance(threeD.pans[0], RecordingThreeDView::ToVolume(PatientAt(to)) -
                                                            RecordingThreeDView::ToVolume(PatientAt(from))),
                0.0, 1e-6);

    Tool(VM_3D_VOLUME_ZOOM);
    Press(from);
    ASSERT_EQ(Action(), VM_ACTIVE_3D_VOLUME_ZOOM);
    Move(to);
    Release(to);
    ASSERT_EQ(threeD.zooms.size(), 1u);
    EXPECT_EQ(threeD.zooms[0].x, 30);
    EXPECT_EQ(threeD.zooms[0].y, 40);
    EXPECT_EQ(changes.received.size(), 2u);
    Tool(0);
    view->linked = nullptr;
}

// --- The 3D magic wand --------------------------------------------------------------------------------

TEST_F(SectionViewTools, TheWandsReleaseAsksFor3DRegionGrowingWithinTheDepthLimits)
{
    const mpr::CSection& section = view->GetSectionObject();
    ASSERT_TRUE(section.IsDepthRangeValid());
    ASSERT_TRUE(view->SetDepthPosition(section.GetDepthMinimum() +
                                       0.75 * (section.GetDepthMaximum() - section.GetDepthMinimum())));
    const double current = section.GetDepthCurrent();
    // The tool is chosen once: the first release puts the frame back at the wand, so the second
    // press starts a new drag with its own seed.
    Tool(VM_ROI_GROWING);
    const struct {
        bool accepts;
        POINT press;
    } cases[] = {{false, middle}, {true, POINT{middle.x - 12, middle.y + 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accepts ? "accepted" : "declined");
        structures.accepts = c.accepts;
        structures.offered.clear();
        Press(c.press);
        ASSERT_EQ(Action(), VM_ACTIVE_ROI_GROWING);
        Move(POINT{c.press.x, c.press.y + 5});
        Release(POINT{c.press.x, c.press.y + 5});
        EXPECT_FALSE(view->IsActionInProgress());
        EXPECT_EQ(Action(), VM_ROI_GROWING);
        ASSERT_EQ(structures.offered.size(), 1u);
        const mpr::CMagicWandMPR& request = structures.offered[0];
        EXPECT_EQ(request.section, &section);
        const zolib::Point2 seed = view->ViewToImage(zolib::Point2{double(c.press.x), double(c.press.y)});
        EXPECT_NEAR(request.seed.x, seed.x, 1e-9);
        EXPECT_NEAR(request.seed.y, seed.y, 1e-9);
        EXPECT_EQ(request.preset.width, view->GetWindowLevelPreset().width);
        EXPECT_EQ(request.preset.centre, view->GetWindowLevelPreset().centre);
        EXPECT_TRUE(request.plane.IsValid());
        EXPECT_TRUE(request.plane.HasSameImageToPatient(section.GetPlaneGeometry()));
        EXPECT_EQ(request.depthAbove, std::floor(section.GetDepthMaximum() - current));
        EXPECT_EQ(request.depthBelow, std::floor(current - section.GetDepthMinimum()));
        EXPECT_EQ(structures.started.size(), c.accepts ? 1u : 0u);
        // The 2D region outlives the view's grower, which the release let go: the kept request
        // still reads the pixels it grew.
        ASSERT_NE(request.region, nullptr);
        const zolib::Bitmap& region = *request.region;
        int grown = 0;
        for (int i = 0; i < region.GetWidth() * region.GetHeight(); ++i)
            grown += region.GetAt(i) == 255 ? 1 : 0;
        EXPECT_GT(grown, 0);
    }
}

// --- A busy view and moves that change nothing --------------------------------------------------------

// A view still waiting for its images starts none of the ready tools: the press only marks a drag
// and the action stays.
class SectionViewBusy : public SectionViewToolsScene<SectionScene> {
protected:
    void SetUp() override
    {
        SectionViewToolsScene::SetUp();
        if (HasFatalFailure())
            return;
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        HoldImages(series->GetGeometricImageList(), LocalStudies::OnDemandLoadStatus::Waiting);
        view = LinkableInCell(odm::SeriesSubset(series), false);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        Tool(0);
        SectionViewToolsScene::TearDown();
    }
    importtest::SeriesPtr series;
};

TEST_F(SectionViewBusy, ABusyViewRefusesTheReadyActions)
{
    ASSERT_TRUE(view->IsLoadingObject());
    for (const int code : {VM_POINT_SELECTION, VM_MOVE, VM_ROTATE, VM_ZOOM, VM_ZOOM_RECT, VM_GRAY, VM_GRAY_RECT,
                           VM_SECT_PLANE_MOVE, VM_MEASURE, VM_STACK}) {
        SCOPED_TRACE(code);
        Tool(code);
        view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{100, 100});
        EXPECT_EQ(Action(), code);
        EXPECT_TRUE(view->IsActionInProgress());
        view->DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{100, 100});
    }
}

// While the view loads, a view holding the mouse in a ready tool shows the busy cursor; without
// the capture the tool's own cursor stays.
TEST_F(SectionViewBusy, WhileLoadingTheCapturingViewShowsTheBusyCursor)
{
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(view->GetDrawState(), views::kDrawStateLoading);
    const HCURSOR busy = PackCursor(976);
    ASSERT_NE(busy, nullptr);
    Tool(VM_ACTIVE_ROTATE);
    for (const bool captured : {true, false}) {
        SCOPED_TRACE(captured ? "captured" : "not captured");
        if (captured)
            view->SetCapture();
        view->UpdateCursor(true);
        EXPECT_EQ(::GetCursor() == busy, captured);
        if (captured)
            ::ReleaseCapture();
    }
}

// While the view's loading element loads, the view base runs no press but those of the magnifier,
// the browsing tool, the context menu and the tools it allows during loading.
TEST_F(SectionViewBusy, WhileLoadingOnlyTheAllowedPressesRun)
{
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(view->GetDrawState(), views::kDrawStateLoading);
    const struct {
        const char* what;
        int tool;
        const CBaseView::ButtonHandler* handler;
        bool refused;
    } cases[] = {
        {"browse tool press", VM_SECT_PLANE_MOVE, CBaseView::DispatchButtonActionHandler(), true},
        {"a tool allowed while loading", VM_STACK, CBaseView::DispatchButtonActionHandler(), false},
        {"the context menu", VM_SECT_PLANE_MOVE, CBaseView::ContextCommandHandler(), false},
        {"no handler", VM_SECT_PLANE_MOVE, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tool(c.tool);
        EXPECT_EQ(view->RefusesPress(c.handler), c.refused);
    }
}

// A move to the pixel the mouse was at already changes nothing: not the hover, not the cursor.
TEST_F(SectionViewTools, AMoveToTheSamePixelChangesNothingNotEvenTheCursor)
{
    Tool(VM_ROTATE);
    const POINT top = TopHandle();
    Move(top);
    ASSERT_TRUE(view->IsVerticalHandleHovered());
    // The orbit shrinks away from the pixel under the mouse.
    view->MoveWindow(0, 0, 300, 300);
    ASSERT_FALSE(view->GetOrbit().HitsVerticalHandle(views::ToPoint2(top)));
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    const HCURSOR marker = ::GetCursor();
    Move(top);
    EXPECT_TRUE(view->IsVerticalHandleHovered());
    EXPECT_EQ(::GetCursor(), marker);
    Move(POINT{top.x, top.y + 1});
    EXPECT_FALSE(view->IsVerticalHandleHovered());
}

}
}

namespace mprtest {
namespace {

// The section lines take a press first: while one lies under the mouse the default, rotate,
// browse and CPR tools start no drag of their own, the line's drag starts instead.
class LineUnderTheMouse final : public views::SectionStandIn {
public:
    bool BeginSectionLineDrag(CBaseView&, POINT) override
    {
        ++drags;
        return true;
    }
    bool HitTestSectionLines(CBaseView&, POINT) override
    {
        ++hoverTests;
        return true;
    }
    bool HitsSectionLine(CBaseView&, POINT) override { return true; }
    int drags = 0;
    int hoverTests = 0;
};

// With the rotate tool a line under the mouse takes the hover from the orbit's handles.
TEST_F(SectionViewTools, ALineUnderTheMouseTakesTheRotateHoverFromTheOrbit)
{
    LineUnderTheMouse lines;
    const auto overridden = views::OverrideSectionServices(lines);
    Tool(VM_ROTATE);
    Move(TopHandle());
    EXPECT_EQ(lines.hoverTests, 1);
    EXPECT_FALSE(view->IsVerticalHandleHovered());
}

TEST_F(SectionViewTools, ThePressesOfTheLineToolsGoToTheSectionLinesFirst)
{
    LineUnderTheMouse lines;
    const auto overridden = views::OverrideSectionServices(lines);
    for (const int tool : {VM_UNKNOWN, VM_ROTATE, VM_SECT_PLANE_MOVE, VM_CPR_ADD_POINT, VM_CPR_EDIT_POINT}) {
        SCOPED_TRACE(tool);
        Tool(tool);
        cpr.highlighted = 1;
        const int before = lines.drags;
        const std::size_t added = cpr.points.size();
        view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, middle);
        EXPECT_EQ(lines.drags, before + 1);
        EXPECT_EQ(Action(), VM_ACTIVE_SECTION_LINE);
        EXPECT_EQ(cpr.points.size(), added);
        Tool(0);
    }
}

}
}
