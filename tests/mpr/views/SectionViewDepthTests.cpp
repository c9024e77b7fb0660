// A section view of the CT fixture moving along its normal: to a depth (the refusals, the halt on
// the contour planes of the shown structure), by a browse drag, by wheel notches through the
// frame's step command, and the pixels it shows afterwards; its scroll-bar records; and the plane
// following the application's selected point, which a click in a view sets.
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "mpr/sections/CSection.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"
#include "platform/window/InputRecord.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/mpr/ResampleChecks.h"
#include "tests/mpr/views/RegisteredSectionScene.h"
#include "tests/mpr/views/SectionViewDepthScene.h"
#include "tests/objectmodel/MappedCorrelation.h"
#include "tests/views/selection/SelectionScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/embedded/COrthogonaler.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mprtest {
namespace {

// Depths are compared in millimetres. The margin is far smaller than the gap between the 0.009 and
// 0.011 mm moves tested below, so a view that stayed and a view that moved can't be mistaken for
// each other.
constexpr double kDepthTolerance = 1e-6;

// An axial section view of the CT volume through its centre, the pane's selected view.
class SectionViewDepth : public SectionViewDepthScene<RegisteredSectionScene> {
protected:
    // The pane and its fresh cell must exist before a section view can take the cell's place, so
    // the base scene goes first. The baseline values are read last, from the loaded and computed
    // view, and each test measures its moves against them.
    void SetUp() override
    {
        SectionViewDepthScene::SetUp();
        // An ASSERT in the base SetUp only returns from that function. Without this check the
        // set-up would go on with a null pane, and ShownInCell would dereference it.
        if (HasFatalFailure())
            return;
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        view = ShownInCell(odm::SeriesSubset(series));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->HasRange());
        ASSERT_TRUE(view->IsSelectedInPane());
        start = view->GetSectionPosition();
        step = view->GetDepthStep();
        normal = view->GetSectionPlane().GetNormal();
    }
    void TearDown() override
    {
        // A test that stops on an ASSERT between the press and the release of Alt leaves the key
        // down. The reset comes first so that neither the tear-down of the windows nor the next
        // test starts with Alt held.
        platform::ResetInputState();
        SectionViewDepthScene::TearDown();
    }

    double Depth() const { return view->GetSectionPosition(); }
    // Back at the start depth (a view there already stays).
    void Restart() { (void)view->SetDepthPosition(start); }
    // The plane at `depth` facing as the view's plane does, or the opposite way.
    zolib::Plane At(double depth) const { return zolib::Plane(normal.x, normal.y, normal.z, -depth); }
    // All four coefficients change sign, so this is the same set of points as At(depth) with the
    // normal turned round. For depth 10, At gives (n, -10) and Facing gives (-n, 10). Code that
    // took -D for the depth without looking at the normal would read -10 here.
    zolib::Plane Facing(double depth) const { return zolib::Plane(-normal.x, -normal.y, -normal.z, depth); }
    void ExpectNormalKept(const CSectionView& shown) const
    {
        const zolib::Point3 now = shown.GetSectionPlane().GetNormal();
        EXPECT_NEAR(zolib::Point3::Distance(now, normal), 0.0, 1e-9) << "the plane turned";
    }

    importtest::SeriesPtr series;
    // The view sits in the pane's cell and the fixture never deletes it. The pointer is good for
    // as long as the pane keeps that view.
    CSectionView* view = nullptr;
    double start = 0.0;
    double step = 0.0;
    zolib::Point3 normal;
};

// A view outside any pane over a series, which may stand in for a CPR transversal view.
class StandAloneView final : public CSectionView {
public:
    // With no pane there is no segment either, so such a view moves only by calls made on it
    // directly. The tests keep it on the stack and switch its answers with the flags below before
    // the call under test.
    StandAloneView() : CSectionView(nullptr, 0, nullptr) {}
    std::uint32_t GetViewType() override
    {
        return transversal ? frames::ToKind(frames::ViewType::CprTransversal) : CSectionView::GetViewType();
    }
    // The answer is a default-made geometry and not null, so the caller gets past a null check and
    // has to ask the geometry itself whether it can be used.
    const ImagePlaneGeometry* GetImagePlaneGeometry() override
    {
        return noGeometry ? &m_invalid : CSectionView::GetImagePlaneGeometry();
    }
    // The magnifier asks without a device context whether it may follow the view.
    bool DrawMagnifiedImage(HDC dc, CMagnifierInfo* info) override
    {
        // Only the question without a device context is answered here. A call that brings one goes
        // to the real drawing, and with the flag off both kinds do.
        return (magnifiable && dc == nullptr) || CSectionView::DrawMagnifiedImage(dc, info);
    }
    // A view without a pane is given its frame by hand. The pointer isn't owned: the test sets it
    // back to null before the view goes, and the frame, a member of the fixture, outlives both.
    void SetHostFrame(CGenericFrameWnd* host) { m_frame = host; }
    bool transversal = false;
    bool noGeometry = false;
    bool magnifiable = false;

private:
    ImagePlaneGeometry m_invalid;
};

// --- Depth moves -----------------------------------------------------------------------------------

TEST_F(SectionViewDepth, AMoveBelowAHundredthOutsideTheRangeOrToNoNumberIsRefused)
{
    PlaneChanges measurements;
    // The override lasts as long as this object. It is declared after the recorder and so is
    // destroyed before it, which keeps the services from pointing at a recorder that is gone.
    const auto told = OverrideMeasurementManagerServices(measurements);
    const double minimum = view->GetRangeMinimum();
    const double maximum = view->GetRangeMaximum();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The two sides of the threshold are tried at 0.009 and 0.011 mm because start + 0.010 could
    // land on either side by rounding. Not-a-number needs a case of its own: each ordered
    // comparison with it is false, so a check written as "below the minimum or above the maximum"
    // would let it through.
    const struct {
        const char* name;
        double target;
        bool moves;
    } cases[] = {
        {"0.009 mm up", start + 0.009, false},
        {"0.009 mm down", start - 0.009, false},
        {"0.011 mm up", start + 0.011, true},
        {"0.011 mm down", start - 0.011, true},
        {"the range maximum", maximum, true},
        {"the range minimum", minimum, true},
        {"beyond the maximum", maximum + 0.5, false},
        {"below the minimum", minimum - 0.5, false},
        {"not a number", nan, false},
        {"infinite", infinity, false},
        {"minus infinite", -infinity, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The way back is itself a move that the measurements hear of: after "0.011 mm up" it goes
        // 0.011 mm down, which is more than a hundredth. The records are therefore cleared after
        // the restart and not before it.
        Restart();
        measurements.views.clear();
        measurements.planes.clear();
        measurements.cursorUpdates = 0;
        const zolib::Point3 up = view->GetSectionObject().GetUp();
        const zolib::Point3 right = view->GetSectionObject().GetRight();
        EXPECT_EQ(view->SetDepthPosition(c.target), c.moves);
        EXPECT_NEAR(Depth(), c.moves ? c.target : start, kDepthTolerance);
        ExpectNormalKept(*view);
        EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionObject().GetUp(), up), 0.0, 1e-9) << "up turned";
        EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionObject().GetRight(), right), 0.0, 1e-9) << "right turned";
        // The plane's own setting updates the measurement cursor, and the move once more after
        // the measurements learnt the plane; a refused move touches neither.
        if (c.moves) {
            EXPECT_GE(measurements.cursorUpdates, 1);
        } else {
            EXPECT_EQ(measurements.cursorUpdates, 0);
        }
        if (c.moves) {
            ASSERT_EQ(measurements.planes.size(), 1u) << "the measurements learn the new plane";
            EXPECT_EQ(measurements.views[0], view);
            // The plane equation holds the negated depth as its last coefficient, as in At, so -D
            // is the depth as long as the normal is kept. ExpectNormalKept has checked that just
            // above.
            EXPECT_NEAR(-measurements.planes[0].D(), c.target, kDepthTolerance);
        } else {
            EXPECT_TRUE(measurements.planes.empty());
        }
    }
}

// The bars' magnifier: the one the frame asks for, and every view it was told to follow.
class RecordingMagnifier final : public BarsPaneStandIn {
public:
    CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd&) override { return magnifier; }
    // The call is recorded and not handed on to the cursor, so the cursor's own view stays as the
    // test set it. Each case thus begins with a magnifier that still follows the view, whatever
    // the case before it asked for.
    void AttachToView(CMagnifierCursor&, IFrameView* view, bool flag) override { attachments.emplace_back(view, flag); }
    CMagnifierCursor* magnifier = nullptr;
    std::vector<std::pair<IFrameView*, bool>> attachments;
};

TEST_F(SectionViewDepth, UnderTheMagnifierAMoveLetsGoOfThePictureAndHandsTheViewBack)
{
    StandAloneView shown;
    Bind(shown.GetSectionObject(), series);
    shown.SetPlaneWithDirections(At(start), true);
    shown.magnifiable = true;
    shown.SetHostFrame(&frame);
    RecordingMagnifier bars;
    const auto barsOverride = OverrideBarsPaneServices(bars);
    // Heap-made: the magnifier goes with its window.
    bars.magnifier = new CMagnifierCursor;
    ASSERT_TRUE(bars.magnifier->Create());
    // This goes to the cursor directly and not through the bars' services, so it leaves no record.
    // It makes the shown view the one the magnifier follows, which the cases below start from.
    bars.magnifier->AttachToView(&shown, false);
    ASSERT_EQ(bars.magnifier->GetView(), &shown);
    IFrameView* const magnified = &shown;
    using Attachment = std::pair<IFrameView*, bool>;
    const Attachment letGo{nullptr, false};
    const Attachment handedBack{magnified, true};
    // The hand-over needs both the active magnifying mode and a move that takes place. The second
    // case drops the move (0.005 mm is under the hundredth), the third drops the mode.
    const struct {
        const char* name;
        int mode;
        double target;
        bool moves;
        bool handsBack;
    } cases[] = {
        {"magnifying", frames::VM_ACTIVE_MAGNIFY, start + 2.0, true, true},
        {"magnifying, a refused move", frames::VM_ACTIVE_MAGNIFY, start + 0.005, false, false},
        {"another action", frames::VM_MAGNIFY, start + 2.0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view goes back to its start depth with no mode set, so the restart doesn't run as a
        // move under the magnifier. The records are cleared after it, and the mode under test is
        // set last.
        frame.SetFrameViewMode(0);
        (void)shown.SetDepthPosition(start);
        bars.attachments.clear();
        frame.SetFrameViewMode(c.mode);
        EXPECT_EQ(shown.SetDepthPosition(c.target), c.moves);
        const std::vector<Attachment>& told = bars.attachments;
        if (!c.moves) {
            EXPECT_TRUE(told.empty());
        } else if (c.handsBack) {
            // Let go before the plane moves (the new picture is rebuilt without it), the view
            // handed back once it moved.
            ASSERT_GE(told.size(), 2u);
            EXPECT_EQ(told.front(), letGo);
            EXPECT_EQ(told.back(), handedBack);
        } else {
            // Only the handing back is ruled out. Calls that let go of the picture are allowed in
            // this mode and don't fail the case.
            EXPECT_EQ(std::count(told.begin(), told.end(), handedBack), 0);
        }
    }
    frame.SetFrameViewMode(0);
    // The frame drops its pointer first, because destroying the window also deletes the magnifier.
    // After DestroyWindow neither the frame nor the test may use the pointer again.
    frame.ForgetMagnifier(bars.magnifier);
    bars.magnifier->DestroyWindow();
    shown.SetHostFrame(nullptr);
}

TEST_F(SectionViewDepth, AMoveHaltsOnTheNearestContourOfTheShownStructureOnItsWay)
{
    framefakes::FakeStructures rois;
    const auto roiOverride = OverrideRoiServices(rois);
    const double a = start;
    struct Move {
        double target;
        double reached;
    };
    // The moves of a case run one after the other, each from where the last one ended. In the
    // first case two moves towards a + 7 reach a + 2 and then a + 4: a contour the plane already
    // lies on doesn't hold it. Likewise the first move towards a - 3 stops at a + 2 and the second
    // goes all the way.
    const struct {
        const char* name;
        std::vector<zolib::Plane> contours;
        bool shown;
        bool structure;
        std::vector<Move> moves;
    } cases[] = {
        // Contours 2 and 4 mm above the plane: up stops at each in turn, and down from the upper
        // one stops at the lower.
        {"up past two contours and back down",
         {At(a + 4), At(a + 2)},
         true,
         true,
         {{a + 7, a + 2}, {a + 7, a + 4}, {a - 3, a + 2}, {a - 3, a - 3}}},
        {"a contour facing the other way lies at its offset",
         {Facing(a + 3)},
         true,
         true,
         {{a + 7, a + 3}, {a - 2, a - 2}}},
        {"contours behind the move or beyond the target", {At(a - 1), At(a + 9)}, true, true, {{a + 5, a + 5}}},
        {"the structure is not shown in the view", {At(a + 2)}, false, true, {{a + 7, a + 7}}},
        {"no current structure", {At(a + 2)}, true, false, {{a + 7, a + 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rois.contourPlanes.clear();
        // A structure left over from the case before could halt the restart on one of its
        // contours. It is taken away first, and the ASSERT after the restart makes sure that the
        // moves begin at the offsets the table counts from.
        rois.current = nullptr;
        Restart();
        ASSERT_NEAR(Depth(), start, kDepthTolerance);
        rois.shown = c.shown;
        if (c.structure) {
            rois.current = rois.Add(nullptr, L"Contours", 0xFF0000);
            // The planes are filed under the address of the structure, so they can only be entered
            // once the structure has been made. In the case without a structure no planes are
            // entered and the current one stays null.
            rois.contourPlanes[rois.current.get()] = c.contours;
        }
        for (const Move& move : c.moves) {
            // A move that a contour cuts short still answers true: the view has moved, though not
            // as far as asked. The depth on the next line is what tells a halt from a full move.
            EXPECT_TRUE(view->SetDepthPosition(move.target));
            EXPECT_NEAR(Depth(), move.reached, kDepthTolerance) << "towards " << move.target - a;
        }
    }
}

TEST_F(SectionViewDepth, ADragOverFourFifthsOfTheHeightCrossesTheWholeRange)
{
    CRect client;
    view->GetClientRect(&client);
    const double height = client.Height();
    ASSERT_GT(height, 0.0);
    const double minimum = view->GetRangeMinimum();
    const double maximum = view->GetRangeMaximum();
    // Dragging down lowers the depth, and the range is spread over 0.8 of the view's height. In a
    // view 300 pixels high, 240 pixels cross the whole range and 120 pixels half of it, which from
    // the maximum ends at the midpoint. Unlike SetDepthPosition, which refuses a target outside
    // the range, a drag that goes too far ends at the limit.
    const struct {
        const char* name;
        double from;
        double dy;
        double reached;
        bool moves;
    } cases[] = {
        {"down from the top", maximum, 0.8 * height, minimum, true},
        {"up from the bottom", minimum, -0.8 * height, maximum, true},
        {"half as far", maximum, 0.4 * height, (minimum + maximum) / 2.0, true},
        {"far beyond the bottom", start, 3.0 * height, minimum, true},
        {"far beyond the top", start, -3.0 * height, maximum, true},
        {"no movement", start, 0.0, start, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)view->SetDepthPosition(c.from);
        // The starting depth is checked because a refused or halted placement would otherwise show
        // up as a wrong drag distance. For the cases that begin at a limit it also shows that the
        // limit itself can be reached.
        ASSERT_NEAR(Depth(), c.from, kDepthTolerance);
        EXPECT_EQ(view->MoveDepthByDrag(c.dy, std::fabs(c.dy)), c.moves);
        EXPECT_NEAR(Depth(), c.reached, kDepthTolerance);
    }
}

// A collapsed pane's view has no height to measure a drag against: it stays where it is rather
// than jumping to an end of the range.
TEST_F(SectionViewDepth, AViewOfNoHeightDoesNotMoveByADrag)
{
    view->MoveWindow(0, 0, 400, 0);
    CRect client;
    view->GetClientRect(&client);
    ASSERT_EQ(client.Height(), 0);
    // Both directions are tried because a division by the height would give an infinity of either
    // sign, and clamping that would send the view to opposite ends of the range.
    for (const double dy : {-40.0, 40.0}) {
        EXPECT_FALSE(view->MoveDepthByDrag(dy, std::fabs(dy)));
        EXPECT_NEAR(Depth(), start, kDepthTolerance);
        EXPECT_TRUE(std::isfinite(Depth()));
    }
}

// --- The wheel -------------------------------------------------------------------------------------

TEST_F(SectionViewDepth, WholeNotchesStepTheSegmentAndTheRestWaitsForTheNextTurn)
{
    CountedWheel options;
    const auto wheelOverride = views::OverrideOptionsServices(options);
    const double maximum = view->GetRangeMaximum();
    // Deltas add up until they hold whole notches of 120. The count sent is the number of notches
    // with its sign turned, and the remainder stays. After -250 two notches go out and -10 is
    // kept, so the 130 that follows makes exactly 120. The largest delta, 24000, still fits the
    // signed 16 bits of the message; 40000 would arrive as a negative turn.
    const struct {
        int delta;
        int count;
        double reached;
    } turns[] = {
        {60, 0, start},          // half a notch waits
        {60, -1, start + step},  // the second half makes one notch forward: larger depths
        {-250, 2, start - step}, // two notches back, -10 carried
        {130, -1, start},        // the carried -10 and 130 make one notch
        {-119, 0, start},        // short of a notch
        {-1, 1, start - step},   // the last unit makes it
        {24000, -200, maximum},  // far beyond the range: clamped at its end
    };
    std::vector<FrameStep> expected;
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.delta);
        Wheel(*view, turn.delta);
        // A turn too short for a notch still reaches the frame, as a step of count 0. The whole
        // list is compared after each turn, so a step that is missing, doubled or out of order
        // fails at the turn that caused it.
        expected.push_back({turn.count, 0, 1});
        EXPECT_EQ(frame.steps, expected);
        EXPECT_NEAR(Depth(), turn.reached, kDepthTolerance);
    }
    EXPECT_EQ(options.marks, static_cast<int>(std::size(turns))) << "the hot-key dispatcher hears of every turn";
}

TEST_F(SectionViewDepth, ShiftCtrlAnotherViewOrABlockedFrameKeepTheWheelFromStepping)
{
    // This view shows the same series and belongs to the same pane but lies outside its cells. It
    // differs from the fixture's view in not being the selected one, which is what its case is
    // about.
    CSectionView* aside = Beside(series);
    ASSERT_NE(aside, nullptr);
    ASSERT_FALSE(aside->IsSelectedInPane());
    const double asideStart = aside->GetSectionPosition();
    const struct {
        const char* name;
        CSectionView* target;
        UINT keys;
        bool blocked;
    } cases[] = {
        {"Shift", view, MK_SHIFT, false},
        {"Ctrl", view, MK_CONTROL, false},
        {"a view that is not the pane's selected one", aside, 0, false},
        {"a blocked frame", view, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.steps.clear();
        frame.SetWheelBlocked(c.blocked);
        // The message is answered as handled although nothing steps. The block is lifted straight
        // after the call, so the checks and the next case run with the frame as usual.
        EXPECT_EQ(Wheel(*c.target, 120, c.keys), TRUE);
        frame.SetWheelBlocked(false);
        EXPECT_TRUE(frame.steps.empty());
        EXPECT_NEAR(Depth(), start, kDepthTolerance);
        EXPECT_NEAR(aside->GetSectionPosition(), asideStart, kDepthTolerance);
    }
    // Ctrl left to the bitmap view zooms the selected view.
    const double zoom = view->GetEffectiveZoom();
    frame.steps.clear();
    Wheel(*view, 120, MK_CONTROL);
    EXPECT_TRUE(frame.steps.empty());
    EXPECT_NE(view->GetEffectiveZoom(), zoom) << "the bitmap view took the Ctrl turn";
    // A view outside any pane has no segment to step.
    StandAloneView alone;
    Bind(alone.GetSectionObject(), series);
    alone.SetPlaneWithDirections(At(start), true);
    // The handler is called directly and not through a window message, since this view was never
    // placed in a pane or given a window by the test. The answer is the same TRUE as for the views
    // in the frame.
    EXPECT_EQ(alone.OnMouseWheel(0, 120, POINT{100, 100}), TRUE);
    EXPECT_TRUE(frame.steps.empty());
    EXPECT_NEAR(alone.GetSectionPosition(), start, kDepthTolerance);

    // A blocked frame drops the turn altogether: nothing of it is carried to the next one.
    frame.SetWheelBlocked(true);
    Wheel(*view, 60);
    frame.SetWheelBlocked(false);
    Wheel(*view, 60);
    // If the blocked half notch had been kept, the second one would complete it and the step would
    // be {-1, 0, 1}. A count of 0 shows that only the later 60 was counted.
    EXPECT_EQ(frame.steps, (std::vector<FrameStep>{{0, 0, 1}}));
}

TEST_F(SectionViewDepth, AltTurnsTheWheelThroughTheFreeDimension)
{
    // The key is delivered through the input and not passed to the view, so the view needs the
    // focus to receive it. DeliverAlt also empties the message queue, which means that Alt has
    // been handled before the wheel turns.
    view->SetFocus();
    ASSERT_TRUE(DeliverAlt(platform::InputKind::KeyDown, 1));
    Wheel(*view, 120);
    EXPECT_TRUE(DeliverAlt(platform::InputKind::KeyUp, 2));
    // The count is the usual one for a notch forward. Alt changes the second value from 0 to 2,
    // which sends the step along the free dimension instead of the depth.
    EXPECT_EQ(frame.steps, (std::vector<FrameStep>{{-1, 2, 1}}));
    EXPECT_NEAR(Depth(), start, kDepthTolerance) << "a series without a free dimension keeps its depth";
}

// A series of two phases written with DCMTK, with the application state's section cache.
class TwoPhaseScene : public selectiontest::SelectionScene {
protected:
    TwoPhaseScene()
    {
        // The maker has to be registered before the state is made anew, so that the new state can
        // get its section cache from it. A state left by an earlier test is destroyed first;
        // otherwise Instance would hand back the old one.
        mpr::RegisterSectionCacheMaker();
        Global_C::Destroy();
        Global_C::Instance();
    }
    ~TwoPhaseScene() override
    {
        // Existing is asked instead of Instance so that the clean-up doesn't make a state only to
        // destroy it. The studies are removed while the state is still there, and the maker is
        // withdrawn last, when no state is left that could need it.
        if (Global_C* state = Global_C::Existing(); state != nullptr)
            state->GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        state::MemberMaker<state::SectionCache>::Register(nullptr);
    }
};

// The windows and the frame are members of the depth scene, which derives from the two-phase
// scene. They are destroyed before the base destructor takes the application state down.
class SectionViewPhases : public SectionViewDepthScene<TwoPhaseScene> {};

TEST_F(SectionViewPhases, AltTurnsTheWheelToTheNextKeyOfTheFreeDimension)
{
    const selectiontest::SeriesPtr series = ImportTwoPhaseSeries("1.2.826.0.1.3680043.9.7433.12.");
    ASSERT_TRUE(series);
    // The second entry of the key is the phase, counted from 1, while the bar counts positions
    // from 0. Key {-1, 1} is therefore position 0 and {-1, 2} is position 1.
    CSectionView* view = ShownInCell(odm::SeriesSubset(series, {-1, 1}));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->HasRange());
    // The view keeps the phase it was given while its first image loads, and builds its volume of
    // that phase's three slices alone.
    EXPECT_EQ(view->GetShownSelection().key, (std::vector<std::int32_t>{-1, 1}));
    EXPECT_EQ(view->GetSectionObject().GetSliceCount(), 3);
    SCROLLINFO dimension{};
    SCROLLINFO depth{};
    view->GetScrollState(dimension, depth);
    // The bar's maximum is the last position and not the number of keys: two phases give positions
    // 0 and 1.
    EXPECT_EQ(dimension.nMax, 1) << "two phases";
    EXPECT_EQ(dimension.nPos, 0);
    const double before = view->GetSectionPosition();

    view->SetFocus();
    ASSERT_TRUE(DeliverAlt(platform::InputKind::KeyDown, 1));
    // A notch forward from the first key stays at it; one notch back: one key on.
    Wheel(*view, 120);
    EXPECT_EQ(view->GetShownSelection().key, (std::vector<std::int32_t>{-1, 1})) << "clamped at the first key";
    Wheel(*view, -120);
    ASSERT_EQ(view->GetShownSelection().key, (std::vector<std::int32_t>{-1, 2}));
    Wheel(*view, -120);
    EXPECT_EQ(view->GetShownSelection().key, (std::vector<std::int32_t>{-1, 2})) << "clamped at the last key";
    EXPECT_TRUE(DeliverAlt(platform::InputKind::KeyUp, 2));
    // This fixture has no tear-down of its own that resets the input, as SectionViewDepth has, so
    // the test does it itself once Alt is released.
    platform::ResetInputState();

    // The frame gets a step for each of the three notches, including the two that changed nothing.
    // The clamping at the first and last key therefore happens after the frame's command and not
    // at the wheel.
    EXPECT_EQ(frame.steps, (std::vector<FrameStep>{{-1, 2, 1}, {1, 2, 1}, {1, 2, 1}}));
    view->GetScrollState(dimension, depth);
    EXPECT_EQ(dimension.nPos, 1);
    EXPECT_NEAR(view->GetSectionPosition(), before, kDepthTolerance) << "the depth stays";
}

// A fusion view's working area that steps the fused series' key, with the segment that holds
// that series, and a view in its pane.
class FusedKeyArea final : public workspacetest::CountingArea {
public:
    // The target picks which of the segment's selections the free dimension belongs to. It has to
    // match the index for which FusedSelectionSegment returns the fused series; with a different
    // number the view would be given the base segment's selection.
    std::int32_t GetDimensionTarget() const override { return 1; }
};

class FusedKeyPane final : public CMultipleViewPane {
public:
    FusedKeyPane() : CMultipleViewPane(0, 0) {}
    ISegmentWorkingArea* GetWorkingArea() const override { return area; }
    ISegmentWorkingArea* area = nullptr;
};

class FusedSelectionSegment final : public workspacetest::TestSegment {
public:
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        return which == 1 ? fused : TestSegment::GetImageSelection(which);
    }
    ImageSelection fused;
};

class FusedKeyView final : public CSectionView {
public:
    FusedKeyView() : CSectionView(nullptr, 0, nullptr) {}
    // Pane and segment are answered from plain pointers, so the view can be put together without
    // windows or a segment manager. It owns neither of them.
    CMultipleViewPane* GetPane() const override { return pane; }
    CSegment* GetSegment() const override { return segment; }
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
};

// The free-dimension bar of a view whose area steps the fused series counts that series' keys as
// the steps move through them: every key, a phase too thin for a volume too.
TEST_F(SectionViewPhases, TheFreeDimensionBarOfAFusedSeriesCountsEveryKeyItStepsThrough)
{
    const selectiontest::SeriesPtr series = ImportTwoPhaseSeries("1.2.826.0.1.3680043.9.7433.57.", 1);
    ASSERT_TRUE(series);
    std::vector<odm::SeriesBase_C::PositionKey> volumes;
    // With the last argument true the list holds only the phases that make a volume, here one of
    // two. A bar counted from this list would end at 0 and have no position for the second phase,
    // so this ASSERT makes sure that the cases below can tell the two ways of counting apart.
    series->GetDimensionPositions(0, volumes, true);
    ASSERT_EQ(volumes.size(), 1u) << "the second phase's one slice makes no volume";
    FusedKeyArea area;
    FusedKeyPane pane;
    pane.area = &area;
    FusedSelectionSegment segment;
    // The view is declared after the area, the pane and the segment, so it is destroyed before the
    // objects it points to.
    FusedKeyView view;
    view.pane = &pane;
    view.segment = &segment;
    const struct {
        const char* name;
        std::vector<std::int32_t> key;
        std::int32_t position;
    } cases[] = {
        {"the first phase", {-1, 1}, 0},
        {"the phase without a volume", {-1, 2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        segment.fused = ImageSelection(series, c.key);
        SCROLLINFO dimension{};
        SCROLLINFO depth{};
        view.GetScrollState(dimension, depth);
        EXPECT_EQ(dimension.nMax, 1) << "both phases";
        EXPECT_EQ(dimension.nPos, c.position);
        EXPECT_EQ(dimension.nPage, 1u);
    }
}

// --- What the view shows after a notch --------------------------------------------------------------

TEST_F(SectionViewDepth, OneNotchForwardShowsTheResliceOneRoundedStepDeeper)
{
    // The expected depth is built from this step, so its value is pinned first: 0.661 rounded to a
    // tenth is 0.7. If the fixture's pixel size changed, the test would stop here and not at a
    // pixel comparison that is hard to read.
    ASSERT_NEAR(step, 0.7, 1e-12) << "the fixture's 0.661 mm pixels step by 0.7 mm";
    Wheel(*view, 120);
    ASSERT_NEAR(Depth(), start + step, kDepthTolerance);
    const mpr::CSection& shown = view->GetSectionObject();
    // The notch must already have recomputed the section. The pixels are read directly from it
    // below, so a section still waiting for its calculation would be compared with an old picture
    // or with none.
    ASSERT_FALSE(shown.IsDirty());
    ASSERT_NE(shown.GetCachedPixels(), nullptr);

    // The same plane over a list of its own, so that no cache item is shared.
    mpr::CSection reference;
    reference.SetImageList(CopyOf(series->GetGeometricImageList()), true);
    reference.SetPlane(At(start + step));
    const zolib::Point3 up = shown.GetUp();
    const zolib::Point3 right = shown.GetRight();
    // The reference takes over the directions of the shown section, since a plane alone leaves
    // open how the picture is turned within it. With other directions the same depth would give
    // different pixels. The sizes are asserted next because the loop uses the shown section's size
    // to index both.
    ASSERT_TRUE(reference.Calculate(0, 0.0, &up, &right));
    ASSERT_EQ(reference.GetWidth(), shown.GetWidth());
    ASSERT_EQ(reference.GetHeight(), shown.GetHeight());
    int differing = 0;
    for (int row = 0; row < shown.GetHeight(); ++row)
        for (int column = 0; column < shown.GetWidth(); ++column)
            if (StoredAt(shown, column, row) != StoredAt(reference, column, row))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(CompareWithReference(shown, ReadCtReference(), 1.0, kFaceSlack), 0);

    // Automation clients read the new depth from the view's description.
    Json::Value state(Json::objectValue);
    (void)view->BuildViewStateJson(state);
    ASSERT_TRUE(state["sectionDepth"].isDouble());
    EXPECT_NEAR(state["sectionDepth"].asDouble(), start + step, kDepthTolerance);
}

// --- The scroll-bar records ---------------------------------------------------------------------------

// A view whose depth answers the test chooses.
class ChosenDepthView final : public CSectionView {
public:
    // The view has no series, pane or window. The five depth answers are all the depth bar's cases
    // vary, so each row can choose its range, position and spacing freely.
    ChosenDepthView() : CSectionView(nullptr, 0, nullptr) {}
    bool HasRange() const override { return valid; }
    double GetRangeMinimum() const override { return minimum; }
    double GetRangeMaximum() const override { return maximum; }
    double GetSectionPosition() const override { return current; }
    double GetSliceSpacing() const override { return spacing; }
    bool valid = true;
    double minimum = 0.0;
    double maximum = 100.0;
    double current = 100.0;
    double spacing = 1.0;
};

TEST(SectionViewScrollState, TheDepthBarCountsTenthsOfTheRoundedStepFromTheLargestDepth)
{
    // One position is a tenth of the spacing after rounding to 0.1 mm. For 0.449 mm the step is
    // 0.4 and a position 0.04 mm, so a 10 mm range has 250 positions, and a depth 1 mm below the
    // top is position 25. The bar's maximum is the number of positions plus 99, here 349. Parts of
    // a position round up: 25.001 becomes 26.
    const struct {
        const char* name;
        bool valid;
        double minimum, maximum, current, spacing;
        int barMaximum, position;
    } cases[] = {
        {"100 mm in 1 mm steps, at the top", true, 0.0, 100.0, 100.0, 1.0, 1099, 0},
        {"100 mm in 1 mm steps, at the bottom", true, 0.0, 100.0, 0.0, 1.0, 1099, 1000},
        {"0.449 mm counts as 0.4 mm", true, 0.0, 10.0, 9.0, 0.449, 349, 25},
        {"0.45 mm counts as 0.5 mm", true, 0.0, 10.0, 9.0, 0.45, 299, 20},
        {"a range below zero", true, -30.0, 20.0, 7.5, 2.5, 299, 50},
        // A hair above a whole number of positions is rounding error, not one position more.
        {"25 positions and 1e-10", true, 0.0, 10.0, 10.0 - (25.0 + 1e-10) / 10.0, 1.0, 199, 25},
        {"25 positions and a thousandth", true, 0.0, 10.0, 10.0 - 25.001 / 10.0, 1.0, 199, 26},
        // Below 0.05 mm the rounding leaves nothing: the bar counts 0.1 mm steps.
        {"a spacing that rounds to nothing", true, 0.0, 10.0, 9.0, 0.04, 1099, 100},
        {"an invalid range", false, 0.0, 100.0, 50.0, 1.0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChosenDepthView view;
        view.valid = c.valid;
        view.minimum = c.minimum;
        view.maximum = c.maximum;
        view.current = c.current;
        view.spacing = c.spacing;
        SCROLLINFO dimension{};
        SCROLLINFO depth{};
        view.GetScrollState(dimension, depth);
        EXPECT_EQ(depth.cbSize, 28u);
        EXPECT_EQ(depth.fMask, static_cast<UINT>(SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL));
        EXPECT_EQ(depth.nMin, 0);
        EXPECT_EQ(depth.nMax, c.barMaximum);
        // A scroll bar with a page can't go beyond its maximum less the page plus one. With a page
        // of 100 the maximum has to be 99 above the last position: 1099 - 100 + 1 = 1000, the
        // bottom of the 100 mm range.
        EXPECT_EQ(depth.nPage, 100u);
        EXPECT_EQ(depth.nPos, c.position);
        // No series: no keys along a free dimension.
        EXPECT_EQ(dimension.nMax, -1);
        EXPECT_EQ(dimension.nPage, 1u);
        const CBaseView::ScrollInfo info = static_cast<CBaseView&>(view).GetScrollInfo();
        EXPECT_EQ(info.maximum, c.barMaximum);
        EXPECT_EQ(info.position, c.position);
        EXPECT_EQ(info.step, 100);
    }
}

// --- The selected point ---------------------------------------------------------------------------

TEST_F(SectionViewDepth, APointClickedInAnotherSeriesMovesTheViewsThroughTheRegistration)
{
    const importtest::SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    CSectionView* clicked = Beside(ct5n);
    ASSERT_NE(clicked, nullptr);
    CSectionView* sagittal = Beside(series, mpr::kOrientationSagittal);
    ASSERT_NE(sagittal, nullptr);

    // The registration carries CT5N's volume centre 5 mm above the CT volume's centre.
    zolib::Point3 ctCentre;
    zolib::Point3 ct5nCentre;
    ASSERT_TRUE(view->GetVolumeCentre(ctCentre));
    ASSERT_TRUE(clicked->GetVolumeCentre(ct5nCentre));
    // The shift is chosen so that the centre of CT5N, once mapped, is the CT centre raised by 5
    // mm: adding it to ct5nCentre cancels that term. The views of the CT volume must therefore
    // follow the mapped point and not the clicked one.
    const zolib::Point3 shift = ctCentre + zolib::Point3{0.0, 0.0, 5.0} - ct5nCentre;
    selectiontest::PairRegistrations::pairs.push_back(
        {ct5n.get(), series.get(),
         utility::intrusive_ptr<odm::CorrelationBase_C>(
             new correlationtest::MappedCorrelation([shift](const zolib::Point3& p) { return p + shift; }))});

    // A click reads the view's graph but doesn't make it. Without this call the selection would
    // stay as it was and the flags checked below would not be set.
    ASSERT_NE(clicked->GetGraph(true), nullptr) << "a view that was drawn";
    CRect client;
    clicked->GetClientRect(&client);
    clicked->SetPointSelection(0, client.CenterPoint());
    const Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
    ASSERT_EQ(selection.flags, Global_C::PointSelection::kPoint2Valid | Global_C::PointSelection::kPoint3Valid);
    ASSERT_EQ(selection.series.get(), ct5n.get());
    EXPECT_NEAR(clicked->GetSectionPlane().DistanceTo(selection.point3), 0.0, 1e-6) << "a point of the clicked plane";
    const zolib::Point3 mapped = selection.point3 + shift;
    // Nothing here tells the followers to move: storing the selection was enough. Each of them
    // only has to bring its plane through the mapped point, so the same check serves both
    // orientations.
    for (CSectionView* follower : {view, sagittal}) {
        SCOPED_TRACE(follower == view ? "axial" : "sagittal");
        EXPECT_NEAR(follower->GetSectionPlane().DistanceTo(mapped), 0.0, 1e-6);
    }
    ExpectNormalKept(*view);
    // The click lands on a whole screen pixel near the middle of the window, so the point may miss
    // the centre slightly. The exact check is the plane distance above; this one only makes sure
    // that the move was about 5 mm and went upwards.
    EXPECT_NEAR(Depth(), start + 5.0, 0.5) << "the mapped point lies near the shifted centre";
}

TEST_F(SectionViewDepth, ThePlaneStaysWhenNotFollowingInATransversalViewOrWithoutAUsablePoint)
{
    const importtest::SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    zolib::Point3 centre;
    ASSERT_TRUE(view->GetVolumeCentre(centre));
    const zolib::Point3 point = centre + zolib::Point3{0.0, 0.0, 4.0};
    // The registered series is expected to reach the same start + 4 as the view's own series, so
    // this pairing must carry points over without shifting them.
    selectiontest::PairRegistrations::Register(ct5n, series);
    const struct {
        const char* name;
        bool transversal;
        bool follows;
        std::uint32_t flags; // 2 a 3D point, 1 a 2D point
        bool ownSeries;
        bool nullSeries;
        bool moves;
    } cases[] = {
        {"following, a point of its own series", false, true, 3, true, false, true},
        {"following, a point of a registered series", false, true, 2, false, false, true},
        {"not following", false, false, 3, true, false, false},
        {"a CPR transversal view", true, true, 3, true, false, false},
        {"a point without its 3D part", false, true, 1, true, false, false},
        {"a record without series", false, true, 3, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of the case before is removed before the new view exists, so that the view
        // can only react to the point its own case sets.
        Global_C::Instance().ClearPointSelection();
        StandAloneView shown;
        Bind(shown.GetSectionObject(), series);
        shown.SetPlaneWithDirections(At(start), true);
        shown.transversal = c.transversal;
        shown.GetSectionObject().SetFollowPoint(c.follows);
        const std::optional<zolib::Point2> point2 =
            (c.flags & 1) != 0 ? std::optional<zolib::Point2>(zolib::Point2{0.5, 0.5}) : std::nullopt;
        const std::optional<zolib::Point3> point3 =
            (c.flags & 2) != 0 ? std::optional<zolib::Point3>(point) : std::nullopt;
        Global_C::Instance().SetPointSelection(point2, point3, c.nullSeries ? nullptr : (c.ownSeries ? series : ct5n));
        // The view is asked directly to follow the stored point. The second case shows that the 3D
        // part alone is enough for a move, and the fifth that the 2D part alone is not.
        shown.FollowPointSelection();
        EXPECT_NEAR(shown.GetSectionPosition(), c.moves ? start + 4.0 : start, kDepthTolerance);
    }
}

TEST_F(SectionViewDepth, AClickStoresBothPointsOrClearsThemWithoutGeometryAndNeedsAGraph)
{
    const std::optional<zolib::Point3> before = zolib::Point3{1.0, 2.0, 3.0};
    const struct {
        const char* name;
        bool volume;
        bool graph;
        bool noGeometry;
        std::uint32_t flags;
    } cases[] = {
        {"a computed section", true, true, false, 3},
        {"no plane geometry", true, true, true, 0},
        // The click asks for the graph and never makes one.
        {"a section whose graph is not made yet", true, false, false, 2},
        {"no volume", false, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A record with only its 3D part is stored first, which gives flags 2. The three outcomes
        // can then be told apart: 3 means the click stored both points, 0 that it cleared the
        // record, and 2 that it left it alone.
        Global_C::Instance().SetPointSelection(std::nullopt, before, series);
        StandAloneView shown;
        if (c.volume) {
            Bind(shown.GetSectionObject(), series);
            shown.SetPlaneWithDirections(At(start), true);
        }
        shown.noGeometry = c.noGeometry;
        if (c.graph) {
            ASSERT_NE(shown.GetGraph(true), nullptr);
        }
        // The case depends on whether a graph exists before the click, so that is checked here.
        // The same question after the click shows that the click made none.
        ASSERT_EQ(shown.GetGraph(false) != nullptr, c.graph);
        shown.SetPointSelection(0, POINT{0, 0});
        EXPECT_EQ(shown.GetGraph(false) != nullptr, c.graph);
        const Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
        EXPECT_EQ(selection.flags, c.flags);
        if (c.flags == 2) {
            EXPECT_NEAR(zolib::Point3::Distance(selection.point3, *before), 0.0, 1e-12) << "left as it was";
        } else if (c.flags == 3) {
            EXPECT_EQ(selection.series.get(), series.get());
            EXPECT_NEAR(shown.GetSectionPlane().DistanceTo(selection.point3), 0.0, 1e-6);
        }
    }
}

// A press of the point-selection tool at the middle of the view, at one pixel a screen pixel, selects
// the volume's centre: the axial plane passes through it and the view shows it in the middle.
TEST_F(SectionViewDepth, APressOfThePointSelectionToolSelectsThePointUnderIt)
{
    ASSERT_NE(view->GetGraph(true), nullptr);
    view->SetZoom(1.0);
    // With the record emptied, the flags checked after the press can only come from the press.
    Global_C::Instance().ClearPointSelection();
    frame.SetFrameViewMode(frames::VM_POINT_SELECTION);
    CRect client;
    view->GetClientRect(&client);
    const CPoint middle = client.CenterPoint();
    const LPARAM at = static_cast<LPARAM>(MAKELONG(middle.x, middle.y));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view->SendMessage(WM_LBUTTONUP, 0, at);
    // The mode is set back before the first ASSERT, so a failing check doesn't leave the frame in
    // the selection tool's mode during the tear-down.
    frame.SetFrameViewMode(0);

    const Global_C::PointSelection selection = Global_C::Instance().GetPointSelection();
    ASSERT_EQ(selection.flags, Global_C::PointSelection::kPoint2Valid | Global_C::PointSelection::kPoint3Valid);
    EXPECT_EQ(selection.series.get(), series.get());
    zolib::Point3 centre;
    ASSERT_TRUE(view->GetVolumeCentre(centre));
    // Projecting the centre into the plane leaves only the distance within the picture. The middle
    // of the window is rounded to whole pixels, at most half a pixel each way, which is about 0.71
    // of a pixel diagonally and thus within the one pixel allowed.
    const zolib::Point3 inPlane = view->GetSectionPlane().ProjectPoint(centre);
    const double pixel = view->GetSliceSpacing();
    ASSERT_GT(pixel, 0.0);
    EXPECT_LE(zolib::Point3::Distance(selection.point3, inPlane), pixel);
}

TEST_F(SectionViewDepth, SwitchingTheFollowingSpeaksForTheViewOrForItsGroup)
{
    using Parameters = framestest::NotificationRecorder<NotificationCode::SectionParametersChanged>;
    using Modes = framestest::NotificationRecorder<NotificationCode::MprModeChanged>;
    zolib::Point3 centre;
    ASSERT_TRUE(view->GetVolumeCentre(centre));
    // The view is following at this point, so it moves 3 mm as the point is stored. The recorders
    // are made only afterwards and hear nothing of that move.
    Global_C::Instance().SetPointSelection(std::nullopt, centre + zolib::Point3{0.0, 0.0, 3.0}, series);
    {
        Parameters parameters;
        Modes modes;
        view->SetFollowPointSelection(false, true);
        EXPECT_FALSE(view->IsOnline());
        EXPECT_NEAR(Depth(), start + 3.0, kDepthTolerance) << "the point was followed when it was set";
        ASSERT_EQ(parameters.received.size(), 1u);
        // The notification carries the address of the CBaseView part. The pointer is cast to that
        // class before it becomes a number, because the address of a base class may differ from
        // that of the whole object.
        EXPECT_EQ(parameters.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(view)));
        EXPECT_TRUE(modes.received.empty());

        // Switched on with `apply`, the plane goes to the point at once.
        Global_C::Instance().SetPointSelection(std::nullopt, centre + zolib::Point3{0.0, 0.0, -2.0}, series);
        EXPECT_NEAR(Depth(), start + 3.0, kDepthTolerance) << "not following";
        // The point stored while the view wasn't following has not been lost. Switching on reads
        // the record again, and the plane goes from start + 3 straight to start - 2.
        view->SetFollowPointSelection(true, true);
        EXPECT_TRUE(view->IsOnline());
        EXPECT_NEAR(Depth(), start - 2.0, kDepthTolerance);
        EXPECT_EQ(parameters.received.size(), 2u) << "sent again, changed or not";
    }

    CSectionView* coronal = Beside(series, mpr::kOrientationCoronal);
    CSectionView* sagittal = Beside(series, mpr::kOrientationSagittal);
    ASSERT_NE(coronal, nullptr);
    ASSERT_NE(sagittal, nullptr);
    CreateOrthogonaler(view, coronal, sagittal, true);
    ASSERT_NE(view->GetOrthogonalGroup(), nullptr);
    Parameters parameters;
    Modes modes;
    view->SetFollowPointSelection(false, false);
    // Three views change their state but one message is sent, so a listener hears of the group
    // once. The loop that follows checks that the switch did reach each of the three.
    EXPECT_EQ(modes.received.size(), 1u) << "the group speaks for its three views";
    for (CSectionView* member : {view, coronal, sagittal})
        EXPECT_FALSE(member->IsOnline());
    // The group is taken apart while its three views still exist. The tear-down closes the views
    // afterwards, when no group refers to them any more.
    view->GetOrthogonalGroup()->DetachAll();
}

TEST_F(SectionViewDepth, TheViewsOfAGroupFollowThePointWithoutTurning)
{
    CSectionView* coronal = Beside(series, mpr::kOrientationCoronal);
    CSectionView* sagittal = Beside(series, mpr::kOrientationSagittal);
    ASSERT_NE(coronal, nullptr);
    ASSERT_NE(sagittal, nullptr);
    CreateOrthogonaler(view, coronal, sagittal, true);
    ASSERT_NE(view->GetOrthogonalGroup(), nullptr);
    // One call on one member switches the whole group. The loop below asserts that each view is
    // online, as a member that wasn't would simply stay where it is.
    view->SetFollowPointSelection(true, false);
    struct Axes {
        zolib::Point3 up, right;
    };
    std::vector<Axes> before;
    const std::vector<CSectionView*> members{view, coronal, sagittal};
    for (CSectionView* member : members) {
        ASSERT_TRUE(member->IsOnline());
        before.push_back({member->GetSectionObject().GetUp(), member->GetSectionObject().GetRight()});
    }
    zolib::Point3 centre;
    ASSERT_TRUE(view->GetVolumeCentre(centre));
    // The point is off the centre by a different amount along each axis, so the sagittal plane has
    // 3 mm to go, the coronal 4 mm and the axial 5 mm. A view that stayed behind, or that took
    // another member's distance, would miss the point.
    const zolib::Point3 point = centre + zolib::Point3{3.0, -4.0, 5.0};
    Global_C::Instance().SetPointSelection(std::nullopt, point, series);
    const char* const names[] = {"axial", "coronal", "sagittal"};
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const mpr::CSection& section = members[i]->GetSectionObject();
        EXPECT_NEAR(members[i]->GetSectionPlane().DistanceTo(point), 0.0, 1e-6);
        // A group could also bring its planes through the point by turning them. The directions
        // are compared with those taken before the point was set, in the same order as the
        // members, so that a pure shift is the only move that passes.
        EXPECT_NEAR(zolib::Point3::Distance(section.GetUp(), before[i].up), 0.0, 1e-9) << "up turned";
        EXPECT_NEAR(zolib::Point3::Distance(section.GetRight(), before[i].right), 0.0, 1e-9) << "right turned";
    }
    view->GetOrthogonalGroup()->DetachAll();
}
}
}
