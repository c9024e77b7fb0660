// Dragging the section lines of the CT fixture's views: a line moves its plane, a handle turns
// it, a slab edge thickens the slab of its view's segment; what the other views then show, and
// the action code a drag leaves behind.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "frames/neighbours/ViewTypes.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/SectionOrientation.h"
#include "views/neighbours/Sections.h"
#include "core/geometry/Line2.h"
#include "tests/mpr/lines/SectionLineMouseScene.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using SectionLineDrag = SectionLineMouseScene;

TEST_F(SectionLineDrag, DraggingTheSagittalLineMovesItsPlaneThroughThePointer)
{
    const ReferenceVolume reference = ReadCtReference();
    // Taken before the drag, so that the later comparison shows a turn as well as a wrong depth. A
    // move may change where the plane lies, not the way it faces.
    const zolib::Point3 normal = sagittal->GetSectionObject().GetPlane().GetNormal();
    const mpr::SectionLineSegment line = PixelSegment(sagittal, *imageView);
    const POINT from = Along(line, 0.3);
    const POINT to = Shifted(from, 20, 0);
    // The free line's handles at their usual places; the upright line moves across, so they keep
    // their rows.
    Tracker()->FindLine(&sagittal->GetSectionObject())->ResetHandles();
    // With false the handles come in image coordinates, with true in the view's pixels. Both reads
    // in this test use false, so the rows compared are rows of the image.
    const std::optional<mpr::SectionLineHandles> before = LineOf(sagittal).GetHandles(*imageView, false);
    ASSERT_TRUE(before);

    Drag(*imageView, from, to);
    const zolib::Plane plane = sagittal->GetSectionObject().GetPlane();
    EXPECT_NEAR(plane.SignedDistance(PatientAt(*imageView, to)), 0.0, 1e-6) << "through the point let go at";
    EXPECT_NEAR(zolib::Point3::Distance(plane.GetNormal(), normal), 0.0, 1e-12) << "the plane only moved";
    EXPECT_EQ(ActionOf(*imageView), 0) << "the view's tool is back";
    EXPECT_EQ(LineOf(sagittal).GetState(), 1) << "the line stays under the pointer";
    const std::optional<mpr::SectionLineHandles> after = LineOf(sagittal).GetHandles(*imageView, false);
    ASSERT_TRUE(after);
    for (std::size_t side = 0; side < 2; ++side)
        EXPECT_NEAR(after->handles[side].y, before->handles[side].y, 1e-6) << "handle " << side << " stays in its row";

    // The sagittal view shows the volume at that depth.
    mpr::CSection& section = sagittal->GetSectionObject();
    // Asserted, so that the comparison with the reference volume does not run on a section that
    // could not be calculated at its new depth.
    ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
    EXPECT_GT(CompareWithReference(section, reference, 1.0), 1000);
}

// The WM_PAINTs each of a few windows receives, counted by subclassing them for the counter's
// lifetime.
class PaintCounter {
public:
    // The windows must differ from one another: a window given twice would have Counting stored as
    // its own previous procedure, and its first message would recurse without end. The maps are
    // shared by the whole class, so only one counter may live at a time; a second one's destructor
    // would unhook the first one's windows too.
    explicit PaintCounter(const std::vector<HWND>& windows)
    {
        for (const HWND window : windows) {
            const auto previous = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting)));
            Procedures()[window] = previous;
            Paints()[window] = 0;
        }
    }
    // Must run while the windows still exist and before another subclass is put on top, because it
    // writes the stored procedures back without looking at what is there now. The maps are cleared
    // last: the loop needs the stored procedures, and Counting looks them up for as long as a
    // window is still hooked.
    ~PaintCounter()
    {
        for (const auto& [window, procedure] : Procedures())
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        Procedures().clear();
        Paints().clear();
    }
    // A copy's destructor would unhook the windows and empty the shared maps while the first
    // counter still relies on them.
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    // The map's index operator adds a window it does not know with a count of 0, so a window that
    // was not given to the constructor reads as unpainted rather than failing.
    static int PaintsOf(HWND window) { return Paints()[window]; }
    // Sets the counts to 0 but keeps the entries and the hooks, so counting goes on for the same
    // windows in the next step.
    static void Reset()
    {
        for (auto& entry : Paints())
            entry.second = 0;
    }

private:
    // Static because a window procedure is called with a window handle and no object: Counting can
    // find the procedure it replaced only through shared state keyed by that handle.
    static std::map<HWND, WNDPROC>& Procedures()
    {
        static std::map<HWND, WNDPROC> procedures;
        return procedures;
    }
    static std::map<HWND, int>& Paints()
    {
        static std::map<HWND, int> paints;
        return paints;
    }
    // Counts the message before handing it on, and hands every message on, so the windows behave
    // as they did. What is counted is WM_PAINT, whether it came through the queue or straight from
    // UpdateWindow; drawing done outside WM_PAINT goes unnoticed. Several invalidations before one
    // paint count as one, since Windows merges them into a single update region.
    static LRESULT Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
            ++Paints()[window];
        // Through CallWindowProcW and not by a direct call, because the value SetWindowLongPtrW
        // returned may be a handle to a procedure of the other character set rather than its
        // address.
        return ::CallWindowProcW(Procedures()[window], window, message, wParam, lParam);
    }
};

TEST_F(SectionLineDrag, EachStepOfADragPaintsEveryViewItTouchesOnce)
{
    const struct {
        const char* what;
        CBaseView* view;
    } windows[] = {{"the image view", imageView}, {"axial", axial}, {"coronal", coronal}, {"sagittal", sagittal}};
    std::vector<HWND> handles;
    for (const auto& w : windows)
        handles.push_back(w.view->GetSafeHwnd());
    const POINT from = Along(PixelSegment(sagittal, *imageView), 0.3);
    // The pointer first stands a pixel beside the spot and then steps onto it, so that the line is
    // hovered by a real move before the button goes down.
    MoveTo(*imageView, Shifted(from, -1, 0));
    MoveTo(*imageView, from);
    ASSERT_EQ(LineOf(sagittal).GetState(), 1);
    Press(*imageView, from);
    ASSERT_EQ(ActionOf(*imageView), 33);
    // Paints still waiting from the hover and the press would otherwise arrive during the first
    // step and be counted as its own.
    qvtest::DrainQueue();

    const PaintCounter counter(handles);
    for (const LONG dx : {4, 8, 12}) {
        SCOPED_TRACE("step to " + std::to_string(dx));
        PaintCounter::Reset();
        // Read anew in each step: the steps build on one another, and a step that left the plane
        // where it was would say nothing about how often a moved plane is painted.
        const double depth = DepthOf(sagittal);
        MoveTo(*imageView, Shifted(from, dx, 0));
        ASSERT_NE(DepthOf(sagittal), depth) << "the step moved the plane";
        // Exactly one: 0 would mean a view still showing the old plane or line, 2 a view painted
        // twice for one step. The queue is not drained here, so the paints must have arrived by
        // the time MoveTo returns.
        for (const auto& w : windows)
            EXPECT_EQ(PaintCounter::PaintsOf(w.view->GetSafeHwnd()), 1) << w.what;
    }
    // Released where the last step ended, so that letting go asks for no further move.
    Release(*imageView, Shifted(from, 12, 0));
}

TEST_F(SectionLineDrag, AMoveBeyondTheVolumeStopsAtItsEnd)
{
    const mpr::CSection& section = sagittal->GetSectionObject();
    ASSERT_TRUE(section.IsDepthRangeValid());
    const zolib::Plane middle = section.GetPlane();
    const zolib::Point3 normal = middle.GetNormal();
    std::vector<double> ends;
    for (const LONG dx : {400, -400}) {
        SCOPED_TRACE("moved by " + std::to_string(dx));
        // Back to the middle for each direction; otherwise the second drag would start from the
        // end of the volume that the first one reached.
        sagittal->SetPlane(middle, true, nullptr, nullptr);
        Tracker()->ClearHighlight();
        const POINT from = Along(PixelSegment(sagittal, *imageView), 0.3);
        const POINT to = Shifted(from, dx, 0);
        // The depth of the plane through the pointer: its patient point measured along the
        // section's normal, on the same scale as the section's depth range. With a range of -90 to
        // 90, say, a pointer at 140 must leave the plane at 90. The assertion after it makes sure
        // that the pointer does lie outside, as the clamp would otherwise have nothing to do.
        const double pointed = zolib::Point3::Dot(PatientAt(*imageView, to), normal);
        ASSERT_TRUE(pointed < section.GetDepthMinimum() || pointed > section.GetDepthMaximum())
            << "the pointer ends outside the volume";
        Drag(*imageView, from, to);
        EXPECT_NEAR(DepthOf(sagittal), std::clamp(pointed, section.GetDepthMinimum(), section.GetDepthMaximum()), 1e-9);
        ends.push_back(DepthOf(sagittal));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NE(ends[0], ends[1]) << "one end each way";
}

TEST_F(SectionLineDrag, TurningAHandleTurnsThePlaneAboutTheViewsNormalByTheAngleOfTheDrag)
{
    // In an orthogonal group the handles of the lines belong to the views of a linked pair.
    axial->GetOrthogonalGroup()->SetKeepOrthogonal(true);
    segment->SetLinkFlags(3);
    Tracker()->ResetHandles(&sagittal->GetSectionObject());
    ASSERT_TRUE(LineOf(sagittal).IsOrthogonal());
    const zolib::Point3 centre = axial->GetOrthogonalGroup()->GetCentre();
    const std::optional<mpr::SectionLineHandles> handles = LineOf(sagittal).GetHandles(*imageView, true);
    ASSERT_TRUE(handles);
    const mpr::SectionLineSegment line = PixelSegment(sagittal, *imageView);
    // The group's centre in the view's pixels, by way of image coordinates. It serves only to aim
    // the pointer; the angle checked at the end is worked out in patient space.
    const zolib::Point2 pivot = imageView->ImageToView(ToImage(*imageView, centre), 0);
    const zolib::Point3 normal = sagittal->GetSectionObject().GetPlane().GetNormal();
    const auto pixelOf = [](const zolib::Point2& point) {
        return POINT{static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
    };

    const struct {
        const char* what;
        std::int32_t grabbed; // 0, 1: a handle; 2, 3: the stretch from it to the line's end
        double degrees;
        double reach;                   // of the pointer from the pivot, as a share of the grip's distance
        // A handle's fraction is its distance from the middle of the line as a share of the line's
        // length, 0.5 being the end. In an orthogonal group a dragged handle is held between 0.1
        // and 0.45: pulled in to 0.3 of its distance it stops at 0.1, pulled out to 4 times its
        // distance at 0.45.
        std::optional<double> fraction; // none: the handle follows the pointer
    } cases[] = {
        {"30 degrees at the handle's distance", 1, 30, 1.0, std::nullopt},
        {"-20 degrees, near the centre", 1, -20, 0.3, 0.1},
        {"45 degrees, beyond the line's end", 1, 45, 4.0, 0.45},
        {"the first handle, 25 degrees: grip and pivot exchanged", 0, 25, 1.0, std::nullopt},
        {"the first handle, -30 degrees beyond the end", 0, -30, 4.0, 0.45},
        {"the stretch beyond the first handle: the handles stay", 2, 20, 1.0, mpr::SectionLine::kOrthogonalHandle},
        {"the stretch beyond the second handle", 3, -15, 1.0, mpr::SectionLine::kOrthogonalHandle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Handle 0 and stretch 2 belong to the line's first end, handle 1 and stretch 3 to its
        // second. A stretch is pressed half-way between its handle and that end.
        const std::size_t side = c.grabbed == 0 || c.grabbed == 2 ? 0 : 1;
        const zolib::Point2 end = side == 0 ? line.first : line.second;
        const zolib::Point2 pressed = c.grabbed < 2 ? handles->handles[side] : (handles->handles[side] + end) * 0.5;
        const POINT press = pixelOf(pressed);
        const double radians = c.degrees * std::numbers::pi / 180;
        // Measured from the rounded pixel that is pressed, then scaled by the reach. The window's
        // y axis points down, so a positive angle turns the pointer clockwise on the screen.
        const zolib::Point2 arm = (zolib::Point2(press) - pivot) * c.reach;
        const zolib::Point2 turned{arm.x * std::cos(radians) - arm.y * std::sin(radians),
                                   arm.x * std::sin(radians) + arm.y * std::cos(radians)};
        const POINT to = pixelOf(pivot + turned);
        // Back at the start, with the handles where they began.
        sagittal->SetPlane(zolib::Plane(centre, normal), true, nullptr, nullptr);
        // The case before may have left other fractions. The press points come from the handles
        // read before the loop, so they hit a handle only when the handles lie there again.
        Tracker()->ResetHandles(&sagittal->GetSectionObject());
        Tracker()->ClearHighlight();
        // The turn takes the handle where it lies, not the pixel pressed on it or beside it.
        const zolib::Point3 gripPoint =
            ToPatient(*imageView, LineOf(sagittal).GetHandles(*imageView, false)->handles[side]);
        MoveTo(*imageView, Shifted(press, -1, 0));
        MoveTo(*imageView, press);
        // State 1 is a hovered line, state 2 a hovered handle or the stretch beyond it. The
        // grabbed part then tells which of the four it is, so a press that missed its target fails
        // here and not as a wrong angle later.
        ASSERT_EQ(LineOf(sagittal).GetState(), 2);
        ASSERT_EQ(LineOf(sagittal).GetGrabbedPart(), c.grabbed);
        Drag(*imageView, press, to);
        // The angle the pointer swept about the pivot, from the grip to where it was let go, in
        // the patient plane of the axial image. The pivot is the group's centre where the axial
        // image shows it.
        const zolib::Point3 p = ToPatient(*imageView, ToImage(*imageView, centre));
        const zolib::Point3 g = gripPoint - p;
        const zolib::Point3 m = PatientAt(*imageView, to) - p;
        // The signed angle from g to m. Both lie in the axial image's plane, so their cross
        // product points along z: g = (10, 0, 0) and m = (0, 10, 0) give atan2(100, 0), which is
        // 90 degrees. The angle is taken from the pixel let go at and not from the case's degrees,
        // since rounding to whole pixels shifts it by far more than the 1e-9 allowed below.
        const double swept = std::atan2(zolib::Point3::Cross(g, m).z, zolib::Point3::Dot(g, m));
        // The starting normal turned about z by that angle, its z part unchanged.
        const zolib::Point3 expected{normal.x * std::cos(swept) - normal.y * std::sin(swept),
                                     normal.x * std::sin(swept) + normal.y * std::cos(swept), normal.z};
        const zolib::Plane plane = sagittal->GetSectionObject().GetPlane();
        EXPECT_NEAR(zolib::Point3::Distance(plane.GetNormal(), expected), 0.0, 1e-9);
        EXPECT_NEAR(plane.SignedDistance(centre), 0.0, 1e-9) << "about the group's centre";
        // In an orthogonal group the two handles keep the same distance from the middle, whichever
        // of them was dragged.
        EXPECT_DOUBLE_EQ(LineOf(sagittal).GetHandle1Fraction(), LineOf(sagittal).GetHandle2Fraction());
        if (c.fraction) {
            EXPECT_NEAR(LineOf(sagittal).GetHandle2Fraction(), *c.fraction, 1e-12);
        } else {
            const zolib::Point2 handle = LineOf(sagittal).GetHandles(*imageView, true)->handles[side];
            EXPECT_LE(zolib::Point2::Distance(handle, zolib::Point2(to)), 1.5) << "the handle stays under the pointer";
        }
    }
}

TEST_F(SectionLineDrag, AFreeTurnIsAboutTheOtherHandleAndKeepsTheHandlesWithinTheLine)
{
    // The pivot depends on it: a free line turns about its other handle, one of an orthogonal
    // group about the group's centre.
    ASSERT_FALSE(LineOf(sagittal).IsOrthogonal());
    const zolib::Plane start = sagittal->GetSectionObject().GetPlane();
    const struct {
        const char* what;
        std::size_t grip;
        double reach; // of the pointer from the pivot, as a share of the grip's distance
        double gripFraction;
    } cases[] = {
        {"the second handle, far beyond the line's end", 1, 6.0, 0.5},
        {"the first handle, far beyond the line's other end", 0, 6.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sagittal->SetPlane(start, true, nullptr, nullptr);
        Tracker()->ResetHandles(&sagittal->GetSectionObject());
        Tracker()->ClearHighlight();
        const mpr::SectionLineHandles handles = LineOf(sagittal).GetHandles(*imageView, true).value();
        const zolib::Point2 grip = handles.handles[c.grip];
        const zolib::Point2 pivot = handles.handles[1 - c.grip];
        // Read before the drag and in patient coordinates. The turn changes the line and may
        // change the handles' fractions, so afterwards the handle could no longer tell where the
        // pivot was.
        const zolib::Point3 pivotPoint =
            ToPatient(*imageView, LineOf(sagittal).GetHandles(*imageView, false)->handles[1 - c.grip]);
        // Turned by 20 degrees about the other handle, far out.
        const double radians = 20 * std::numbers::pi / 180;
        const zolib::Point2 arm = (grip - pivot) * c.reach;
        const POINT to{static_cast<LONG>(std::lround(pivot.x + arm.x * std::cos(radians) - arm.y * std::sin(radians))),
                       static_cast<LONG>(std::lround(pivot.y + arm.x * std::sin(radians) + arm.y * std::cos(radians)))};
        const POINT press{static_cast<LONG>(std::lround(grip.x)), static_cast<LONG>(std::lround(grip.y))};
        Drag(*imageView, press, to);
        const zolib::Plane plane = sagittal->GetSectionObject().GetPlane();
        // Two unit normals 20 degrees apart lie 2 x sin(10 degrees), about 0.35, from each other,
        // so 0.1 leaves room for the rounding to pixels and still rules out a mere move.
        EXPECT_GT(zolib::Point3::Distance(plane.GetNormal(), start.GetNormal()), 0.1) << "the plane turned";
        EXPECT_NEAR(plane.SignedDistance(pivotPoint), 0.0, 1e-9) << "about the other handle";
        const double gripFraction =
            c.grip == 1 ? LineOf(sagittal).GetHandle2Fraction() : LineOf(sagittal).GetHandle1Fraction();
        EXPECT_DOUBLE_EQ(gripFraction, c.gripFraction) << "the grip's handle at the line's end, no farther";
        // A negative fraction is a handle that has crossed the middle into the other half, which a
        // free line allows; beyond 0.5 either way it would lie off the line.
        for (const double fraction : {LineOf(sagittal).GetHandle1Fraction(), LineOf(sagittal).GetHandle2Fraction()}) {
            EXPECT_GE(fraction, -0.5);
            EXPECT_LE(fraction, 0.5);
        }
    }
}

TEST_F(SectionLineDrag, DraggingASlabEdgeGivesWholeMillimetresWithinTheRange)
{
    SetSlab(sagittal, 1, 10.0);
    const mpr::CSection& section = sagittal->GetSectionObject();
    const double range = section.GetDepthMaximum() - section.GetDepthMinimum();
    // With a whole range the last case could not tell a thickness rounded down to whole
    // millimetres from one simply stopped at the range.
    ASSERT_NE(range, std::floor(range)) << "a range of a fraction of a millimetre beyond the whole ones";
    const struct {
        const char* what;
        double pullMillimetres; // outwards from the edge
        // The slab grows in proportion to the edge's distance from the line. Pulled out by 3 mm it
        // comes to 16 mm, give or take 1 for the whole pixels; pulled in by 5 mm it would be 10 x
        // 0 / 5 = 0 and stops at the least thickness, 2 mm; pulled out by 400 mm it would be 810
        // mm and stops at the range.
        double atLeast;
        double atMost;
    } cases[] = {
        // 10 x (5 + 3) / 5 mm; the pull is whole pixels, within a pixel of 3 mm.
        {"outwards by about 3 mm each side", 3.0, 15.0, 17.0},
        {"onto the line", -5.0, 2.0, 2.0},
        {"far outwards: the whole millimetres within the range", 400.0, std::floor(range), std::floor(range)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlab(sagittal, 1, 10.0);
        Tracker()->ClearHighlight();
        const mpr::SectionLineSegment centre = PixelSegment(sagittal, *imageView);
        const mpr::SectionLineSegment edge = PixelSegment(sagittal, *imageView, 5.0);
        // The sign tells on which side of the line this edge lies, so that a positive pull leads
        // outwards on either side. An edge 7 pixels to the left gives -7, and a pull of 3 mm
        // becomes -4.2, that is -4 pixels.
        const double across = edge.first.x - centre.first.x; // 5 mm in pixels, signed
        const POINT onLine = Along(centre, 0.3);
        const POINT onEdge = Along(edge, 0.3);
        // The line itself is hovered first and its edge only after that, so the edge is reached
        // with the line already highlighted.
        MoveTo(*imageView, onLine);
        ASSERT_EQ(LineOf(sagittal).GetState(), 1);
        MoveTo(*imageView, onEdge);
        // The tracker's state is a set of bits. An edge shows as bit 16 together with at least one
        // other bit, so neither check is enough alone.
        ASSERT_EQ(Tracker()->GetState() & 16, 16);
        ASSERT_NE(Tracker()->GetState(), 16) << "on an edge";
        const LONG dx = static_cast<LONG>(std::lround(across / 5.0 * c.pullMillimetres));
        Press(*imageView, onEdge);
        MoveTo(*imageView, Shifted(onEdge, dx / 2, 0));
        MoveTo(*imageView, Shifted(onEdge, dx, 0));
        Release(*imageView, Shifted(onEdge, dx, 0));
        const double thickness = SlabThicknessOf(sagittal);
        EXPECT_EQ(thickness, std::floor(thickness)) << "whole millimetres";
        EXPECT_GE(thickness, c.atLeast);
        EXPECT_LE(thickness, c.atMost);
        EXPECT_DOUBLE_EQ(LineOf(sagittal).GetThickness(), thickness) << "the view registered its slab";
        EXPECT_EQ(ActionOf(*imageView), 0);
    }
}

TEST_F(SectionLineDrag, AFreeLineMovedKeepsItsHandlesWhereTheyWereOnTheScreen)
{
    // A leaning line, whose ends the volume's box clips elsewhere at each depth, so that the
    // handles' fractions must be worked out again for them to stay.
    const zolib::Point3 centre = sagittal->GetSectionObject().GetVolumeObject()->GetCenter();
    sagittal->SetPlane(zolib::Plane(centre, zolib::Point3{std::cos(0.5), -std::sin(0.5), 0.0}), true);
    Tracker()->ResetHandles(&sagittal->GetSectionObject());
    ASSERT_FALSE(LineOf(sagittal).IsOrthogonal());
    double lastFirst = LineOf(sagittal).GetHandle1Fraction();
    // The plane is not put back between the two: the second drag starts from where the first one
    // left the line, its handles' fractions already changed.
    for (const LONG dx : {14, -9}) {
        SCOPED_TRACE("moved by " + std::to_string(dx));
        Tracker()->ClearHighlight();
        const std::optional<mpr::SectionLineHandles> before = LineOf(sagittal).GetHandles(*imageView, true);
        ASSERT_TRUE(before);
        const POINT from = Along(PixelSegment(sagittal, *imageView), 0.5);
        const POINT to = Shifted(from, dx, 0);
        Drag(*imageView, from, to);
        ASSERT_NE(DepthOf(sagittal), 0.0);
        const std::optional<mpr::SectionLineHandles> after = LineOf(sagittal).GetHandles(*imageView, true);
        ASSERT_TRUE(after);
        const mpr::SectionLineSegment moved = PixelSegment(sagittal, *imageView);
        const zolib::Line2 line(moved.first, moved.second);
        for (std::size_t side = 0; side < 2; ++side) {
            // Where the handle lay, carried by the pointer's move and put on the moved line.
            const zolib::Point2 carried =
                line.ProjectPoint(before->handles[side] + zolib::Point2(static_cast<double>(dx), 0.0));
            EXPECT_LE(zolib::Point2::Distance(after->handles[side], carried), 1.0) << "handle " << side;
        }
        EXPECT_NE(LineOf(sagittal).GetHandle1Fraction(), lastFirst) << "the fraction was worked out anew";
        lastFirst = LineOf(sagittal).GetHandle1Fraction();
    }
    EXPECT_NE(LineOf(sagittal).GetHandle1Fraction(), LineOf(sagittal).GetHandle2Fraction())
        << "the handles lie unevenly on the clipped line";
}

TEST_F(SectionLineDrag, AFreeLineMovedTowardsACornerKeepsItsHandlesOnTheLine)
{
    // A leaning line moved towards a corner of the volume, where the box clips it ever shorter:
    // handles carried beyond its ends keep their fractions rather than being put past the line.
    const zolib::Point3 centre = sagittal->GetSectionObject().GetVolumeObject()->GetCenter();
    const zolib::Plane leaning(centre, zolib::Point3{std::cos(0.6), -std::sin(0.6), 0.0});
    for (const LONG dx : {20, 40, 60, 80, -20, -40, -60, -80}) {
        SCOPED_TRACE("moved by " + std::to_string(dx));
        // Put back for every distance, unlike in the test before, so that each drag sets out from
        // the same line through the centre.
        sagittal->SetPlane(leaning, true);
        Tracker()->ResetHandles(&sagittal->GetSectionObject());
        Tracker()->ClearHighlight();
        const POINT from = Along(PixelSegment(sagittal, *imageView), 0.5);
        Drag(*imageView, from, Shifted(from, dx, 0), 1);
        for (const double fraction : {LineOf(sagittal).GetHandle1Fraction(), LineOf(sagittal).GetHandle2Fraction()}) {
            EXPECT_GE(fraction, -0.5);
            EXPECT_LE(fraction, 0.5);
        }
    }
}

TEST_F(SectionLineDrag, AThicknessThatRoundsToTheSameIsNotWrittenAndTheStartStays)
{
    SetSlab(sagittal, 1, 10.0);
    mpr::SectionLine& line = LineOf(sagittal);
    const mpr::SectionLineSegment centre = PixelSegment(sagittal, *imageView);
    const mpr::SectionLineSegment edge = PixelSegment(sagittal, *imageView, 5.0);
    const double across = edge.first.x - centre.first.x; // 5 mm in pixels, signed
    ASSERT_GT(std::fabs(across), 1.0);
    const zolib::Point2 onEdge = edge.first + (edge.second - edge.first) * 0.3;
    // Each step pulls the edge outwards by a pixel share that adds 0.3 mm to the slab: rounded,
    // nothing; two of them from the press add 0.6 mm, which rounds to a millimetre more.
    const double step = across * 0.3 / 10.0;
    // The line is driven directly and not through the mouse, because mouse positions are whole
    // pixels and the steps here are fractions of one.
    line.BeginDrag(imageView->NormalizedToImage(imageView->ViewToImage(onEdge)));
    // The edge moves out by 0.15 mm: 10 x (5 + 0.15) / 5 = 10.3, rounded to 10, so nothing is
    // written.
    line.ChangeThickness(onEdge + zolib::Point2(step, 0.0), *imageView, 5.0);
    EXPECT_DOUBLE_EQ(SlabThicknessOf(sagittal), 10.0) << "below half a millimetre";
    // From the press this is 0.3 mm out: 10 x 5.3 / 5 = 10.6, rounded to 11. Had the first step
    // become the new start, only 0.15 mm would count and the slab would stay at 10.
    line.ChangeThickness(onEdge + zolib::Point2(2 * step, 0.0), *imageView, 5.0);
    EXPECT_DOUBLE_EQ(SlabThicknessOf(sagittal), 11.0)
        << "measured from the press, not from the step that wrote nothing";
}

// A view of the base kind alone, with no view transformation.
class PlainView final : public CBaseView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 4095; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 4095; }
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Image); }
};

TEST_F(SectionLineDrag, APressInAViewWithoutImageCoordinatesKeepsTheLinesStart)
{
    SetSlab(sagittal, 1, 10.0);
    mpr::SectionLine& line = LineOf(sagittal);
    const zolib::Point2 onEdge =
        PixelSegment(sagittal, *imageView, 5.0).first * 0.7 + PixelSegment(sagittal, *imageView, 5.0).second * 0.3;
    // The hover gives the line its state, without which the tracker would have no line to start
    // dragging below.
    MoveTo(*imageView, Along(PixelSegment(sagittal, *imageView), 0.3));
    ASSERT_GT(line.GetState(), 0);
    line.BeginDrag(imageView->NormalizedToImage(imageView->ViewToImage(onEdge)));
    // A view with no transformation: its pixels are no image coordinates.
    PlainView elsewhere;
    EXPECT_TRUE(Tracker()->BeginDrag(POINT{300, 20}, elsewhere)) << "a line had a state";
    // Measured from the start that stayed, the pointer where it began changes nothing.
    line.ChangeThickness(onEdge, *imageView, 5.0);
    EXPECT_DOUBLE_EQ(SlabThicknessOf(sagittal), 10.0);
}

TEST_F(SectionLineDrag, DraggingTheCrossingOfTwoLinesInAnMprPlaneShowsTheCrossingCursor)
{
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *axial);
    const mpr::SectionLineSegment coronalLine = PixelSegment(coronal, *axial);
    // One line upright, the other level: only then does the crossing take its x from any point of
    // the first and its y from any point of the second.
    ASSERT_NEAR(sagittalLine.first.x, sagittalLine.second.x, 1e-6);
    ASSERT_NEAR(coronalLine.first.y, coronalLine.second.y, 1e-6);
    const POINT crossing{static_cast<LONG>(std::lround(sagittalLine.first.x)),
                         static_cast<LONG>(std::lround(coronalLine.first.y))};
    // Into the axial view, selected in its pane, then over the crossing.
    ASSERT_TRUE(pane->SelectView(kAxialCell));
    MoveTo(*axial, {1, 1});
    MoveTo(*axial, {2, 2});
    MoveTo(*axial, Shifted(crossing, -1, 0));
    MoveTo(*axial, crossing);
    // Both lines must be hovered at once; with only one of them this would be the drag of a single
    // line and not of a crossing.
    ASSERT_EQ(LineOf(sagittal).GetState(), 1);
    ASSERT_EQ(LineOf(coronal).GetState(), 1);
    EXPECT_EQ(views::GetSectionServices().GetSectionLineCursor(*axial, crossing), Loaded(mpr::kLineCursorMove))
        << "hovered, the four-headed arrow";
    Press(*axial, crossing);
    MoveTo(*axial, Shifted(crossing, 3, 2));
    ASSERT_EQ(ActionOf(*axial), 33);
    EXPECT_EQ(views::GetSectionServices().GetSectionLineCursor(*axial, Shifted(crossing, 3, 2)),
              Loaded(mpr::kLineCrossingDragCursor));
    // Had the cursor failed to load, the comparison before it could hold with null on both sides.
    EXPECT_NE(Loaded(mpr::kLineCrossingDragCursor), nullptr);
    Release(*axial, Shifted(crossing, 3, 2));
}

TEST_F(SectionLineDrag, AnEdgeOnTheLineItselfChangesNoThickness)
{
    SetSlab(sagittal, 1, 10.0);
    // The line's thickness so thin that its edges fall on the line in double precision: the
    // drag has no distance to scale by.
    mpr::SectionLine& line = LineOf(sagittal);
    Tracker()->SetSection(&sagittal->GetSectionObject(), sagittal, 1e-15, false);
    // Compared exactly on purpose. Near a pixel coordinate of 300 neighbouring doubles lie about
    // 6e-14 apart, so an offset of 5e-16 is lost in the sum and the edge gets the very coordinate
    // of the line.
    ASSERT_EQ(line.GetSegment(*imageView, false, 5e-16, false)->first.x,
              line.GetSegment(*imageView, false, 0.0, false)->first.x);
    const POINT onLine = Along(PixelSegment(sagittal, *imageView), 0.3);
    line.BeginDrag(ImageAt(*imageView, onLine));
    for (const LONG dx : {12, -12}) {
        SCOPED_TRACE("pulled by " + std::to_string(dx));
        // The new thickness is the old one times the pointer's distance over the edge's distance
        // from the line, here 0. The slab must keep its 10 mm rather than take an infinite or
        // undefined value, whichever way the pointer goes.
        line.ChangeThickness(zolib::Point2(Shifted(onLine, dx, 0)), *imageView, 5e-16);
        EXPECT_DOUBLE_EQ(SlabThicknessOf(sagittal), 10.0);
    }
}

TEST_F(SectionLineDrag, ALostCaptureEndsTheDragAndGivesTheToolBack)
{
    const mpr::SectionLineSegment line = PixelSegment(sagittal, *imageView);
    const POINT on = Along(line, 0.3);
    for (const int tool : {6, 16, 18, 114, 116, 0}) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        imageView->SetCurrentAction(tool, true);
        Tracker()->ClearHighlight();
        ASSERT_TRUE(Tracker()->HoverTest(on, *imageView));
        ASSERT_TRUE(Tracker()->BeginDrag(on, *imageView));
        imageView->RecomputeAction(33, on);
        ASSERT_EQ(ActionOf(*imageView), 33);
        ::SetCapture(imageView->GetSafeHwnd());
        ::SetCapture(sagittal->GetSafeHwnd()); // another window takes the mouse
        const double depth = DepthOf(sagittal);
        // The line notices the lost capture only at the next mouse move. That move is 10 pixels
        // away, so that a drag still going on would show as a changed depth.
        EXPECT_TRUE(Tracker()->HitTest(Shifted(on, 10, 0), *imageView)) << "the drag ended";
        EXPECT_EQ(ActionOf(*imageView), tool);
        EXPECT_DOUBLE_EQ(DepthOf(sagittal), depth) << "the plane stays";
        ::ReleaseCapture();
    }
    imageView->SetCurrentAction(0, true);
}

}
}

namespace mprtest {
namespace {

// A view of the 3D view's kind as far as the lines ask, owning a section of the 3D view.
class ThreeDOwnerStandIn final : public CSectionView {
public:
    ThreeDOwnerStandIn() : CSectionView(nullptr, 0, nullptr) {}
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::ThreeD); }
};

// The 3D views' moves of their sections, as asked.
class SectionMoves final : public mpr::ThreeDViewStandIn {
public:
    // Only records what was asked and reports success. The section's plane stays where it is, so
    // the test checks the request and not its effect.
    bool MoveSectionPlane(IFrameView& view3D, mpr::CSection& section, const zolib::Point3& point) override
    {
        moves.push_back({&view3D, &section, point});
        return true;
    }
    // The pointers are not owned; they are good only while the view and the section of the test
    // that recorded them live.
    struct Move {
        IFrameView* view;
        mpr::CSection* section;
        zolib::Point3 point;
    };
    std::vector<Move> moves;
};

TEST_F(SectionLineDrag, AThreeDSectionsLineAsksItsViewToMoveThePlaneThroughThePointer)
{
    SectionMoves threeD;
    const auto threeDInUse = mpr::OverrideThreeDViewServices(threeD);
    ThreeDOwnerStandIn owner;
    mpr::CSection& section = owner.GetSectionObject();
    Bind(section, series);
    section.Set3DSection(true);
    // A sagittal plane 15 mm beside the sagittal view's.
    const zolib::Plane sagittalPlane = sagittal->GetSectionObject().GetPlane();
    section.SetPlane(zolib::Plane(sagittalPlane.A(), sagittalPlane.B(), sagittalPlane.C(), sagittalPlane.D() - 15.0));
    // Declared after the owner, whose section it refers to, so that the line is removed while that
    // section still exists.
    const LineRemovedOnExit line(section);
    Tracker()->SetSection(&section, &owner, 0.0, false);
    const double sagittalDepth = DepthOf(sagittal);

    const mpr::SectionLineSegment segment = LineOf(&owner).GetSegment(*imageView, true, 0.0, false).value();
    const POINT from = Along(segment, 0.5);
    Drag(*imageView, from, Shifted(from, 12, 0));
    ASSERT_FALSE(threeD.moves.empty()) << "the drag reached the 3D view";
    // A drag may ask once for each step on the way; only the last request has to match the point
    // where the pointer was let go.
    const SectionMoves::Move& last = threeD.moves.back();
    EXPECT_EQ(last.view, &owner);
    EXPECT_EQ(last.section, &section);
    EXPECT_NEAR(zolib::Point3::Distance(last.point, PatientAt(*imageView, Shifted(from, 12, 0))), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(DepthOf(sagittal), sagittalDepth) << "no other plane moved";

    // The ends of a 3D section's line are its handles; there is no turn to start.
    const std::optional<mpr::SectionLineHandles> handles = LineOf(&owner).GetHandles(*imageView, true);
    ASSERT_TRUE(handles);
    const POINT end{static_cast<LONG>(handles->handles[0].x), static_cast<LONG>(handles->handles[0].y)};
    Tracker()->ClearHighlight();
    // One pixel below the line's end, close enough that an ordinary line's handle lying there
    // would give state 2.
    Tracker()->HoverTest(Shifted(end, 0, 1), *imageView);
    EXPECT_NE(LineOf(&owner).GetState(), 2);
}

}
}
