// The curved reformation's path tools in an axial section view of the CT fixture, over a current
// CPR of five control points on a horizontal line through the view: adding points, the keys that
// delete and cancel, the centring of the orthogonal views on the path, the point drags and the
// changes between tool families.
#include "tests/mpr/views/SectionViewCprToolsScene.h"

#include "frames/generic/ViewModes.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/GeneralSwitchSettings.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/objectmodel/MappedCorrelation.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mprtest {
namespace {

using namespace frames;

// --- Hover and presses -----------------------------------------------------------------------------

TEST_F(SectionViewCprTools, TheHoverFindsTheControlPointOrSegmentUnderTheMouse)
{
    Tool(VM_CPR_ADD_POINT);
    const struct {
        const char* what;
        POINT point;
        int highlighted;
        int hovered;
    } cases[] = {
        {"on the third point", pathPixels[2], 2, -1},
        {"between the second and third", POINT{pathPixels[1].x + 25, middle.y}, -1, 1},
        {"off the path", POINT{middle.x, middle.y + 60}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Move(c.point);
        EXPECT_EQ(cpr.highlighted, c.highlighted);
        EXPECT_EQ(cpr.hovered, c.hovered);
    }
    EXPECT_FALSE(cpr.lastTrack.editMode);
    EXPECT_GT(cpr.lastTrack.tolerance, 0.0);
    Tool(VM_CPR_EDIT_POINT);
    Move(pathPixels[0]);
    EXPECT_TRUE(cpr.lastTrack.editMode);
    EXPECT_FALSE(cpr.lastTrack.dragMode);
}

// A press of the add tool on a highlighted point: with the insert modifier (Ctrl held alone) a new
// point is appended and the modifier used up; with Shift the highlighted point is put there;
// with neither nothing is added.
TEST_F(SectionViewCprTools, WithTheInsertModifierAPressOnAHighlightedPointAppends)
{
    const struct {
        const char* what;
        bool insert;
        bool shift;
        Calls calls;
    } cases[] = {
        {"insert modifier", true, false, {"add -1"}},
        {"shift", false, true, {"set"}},
        {"neither", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cpr.points.resize(5);
        Tool(VM_CPR_ADD_POINT);
        Move(POINT{pathPixels[3].x + 1, middle.y});
        Move(pathPixels[3]);
        ASSERT_EQ(cpr.highlighted, 3);
        if (c.insert)
            view->OnControlKeyDown(0, 0);
        ASSERT_EQ(view->IsInsertModifierHeld(), c.insert);
        if (c.shift)
            Key(VK_SHIFT, true);
        cpr.calls.clear();
        const std::size_t before = cpr.points.size();
        Press(pathPixels[3]);
        EXPECT_EQ(Action(), VM_ACTIVE_CPR_ADD_POINT);
        EXPECT_EQ(cpr.calls, c.calls);
        EXPECT_EQ(cpr.points.size(), before + (c.insert ? 1 : 0));
        EXPECT_FALSE(view->IsInsertModifierHeld());
        if (c.shift)
            Key(VK_SHIFT, false);
        Release(pathPixels[3]);
        EXPECT_EQ(Action(), VM_CPR_ADD_POINT);
        view->OnControlKeyUp(0, 0);
    }
}

TEST_F(SectionViewCprTools, WithoutACprAPathOrAGeometryTheToolsDoNothingAndKeysGoToTheViewBase)
{
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "a CPR without a path" : "no CPR");
        cpr.present = present;
        cpr.hasPath = false;
        cpr.calls.clear();
        Tool(VM_CPR_ADD_POINT);
        Move(pathPixels[1]);
        Press(pathPixels[1]);
        Release(pathPixels[1]);
        EXPECT_EQ(cpr.calls, Calls{});
        witness.asked = 0;
        KeyPress(VK_DELETE);
        EXPECT_EQ(witness.asked, 1);
    }
}

// --- Keys ------------------------------------------------------------------------------------------

// Delete with a ready CPR tool asks before all points go (Yes and No buttons, the question icon),
// and with a dragged highlighted point deletes that point; an empty list leaves the key to the
// view base.
TEST_F(SectionViewCprTools, DeleteAsksBeforeClearingThePointsOrDeletesTheDraggedPoint)
{
    const std::wstring question = LoadStringText(IDS_IF_DEL_ALL_CONTROL_POINTS);
    ASSERT_FALSE(question.empty());
    const struct {
        const char* what;
        int tool;
        bool emptyPath;
        int highlighted;
        int answer;
        Calls calls;
        bool asked;
        bool toViewBase;
    } cases[] = {
        {"add tool, empty path", VM_CPR_ADD_POINT, true, -1, IDYES, {}, false, true},
        {"add tool, answered No", VM_CPR_ADD_POINT, false, -1, IDNO, {}, true, false},
        {"add tool, answered Yes", VM_CPR_ADD_POINT, false, -1, IDYES, {"new points"}, true, false},
        {"edit tool, answered Yes", VM_CPR_EDIT_POINT, false, -1, IDYES, {"new points"}, true, false},
        {"dragged highlighted point", VM_ACTIVE_CPR_EDIT_POINT, false, 2, IDYES, {"delete 2", "commit"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::MessageBoxRecorder boxes(c.answer);
        Tool(c.tool);
        std::vector<zolib::Point3> kept = cpr.points;
        if (c.emptyPath)
            cpr.points.clear();
        cpr.highlighted = c.highlighted;
        cpr.calls.clear();
        witness.asked = 0;
        const INT_PTR answer = KeyPress(VK_DELETE);
        EXPECT_EQ(cpr.calls, c.calls);
        EXPECT_EQ(witness.asked, c.toViewBase ? 1 : 0);
        if (!c.toViewBase) {
            EXPECT_EQ(answer, kHandled);
        }
        ASSERT_EQ(boxes.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes.boxes[0].text, question);
            EXPECT_EQ(boxes.boxes[0].style & (MB_YESNO | MB_ICONQUESTION), UINT(MB_YESNO | MB_ICONQUESTION));
        }
        cpr.points = kept;
        Tool(0);
    }
}

TEST_F(SectionViewCprTools, BackspaceDeletesTheLastPointOnlyWithTheAddTool)
{
    const struct {
        const char* what;
        int tool;
        Calls calls;
        std::size_t left;
    } cases[] = {
        {"add tool", VM_CPR_ADD_POINT, {"delete -1", "commit"}, 4},
        {"edit tool", VM_CPR_EDIT_POINT, {}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cpr.points.resize(5);
        Tool(c.tool);
        cpr.calls.clear();
        const INT_PTR answer = KeyPress(VK_BACK);
        EXPECT_EQ(cpr.calls, c.calls);
        EXPECT_EQ(cpr.points.size(), c.left);
        EXPECT_EQ(answer == kHandled, c.tool == VM_CPR_ADD_POINT);
    }
}

// Escape during a point drag cancels the edit and ends the drag; without an edit to cancel the key
// is the view base's.
TEST_F(SectionViewCprTools, EscapeCancelsAnEditDuringAPointDrag)
{
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "an edit runs" : "nothing to cancel");
        Tool(VM_CPR_EDIT_POINT);
        cpr.highlighted = 1;
        Press(pathPixels[1]);
        ASSERT_EQ(Action(), VM_ACTIVE_CPR_EDIT_POINT);
        ASSERT_TRUE(view->IsActionInProgress());
        cpr.editing = editing;
        cpr.calls.clear();
        const INT_PTR answer = KeyPress(VK_ESCAPE);
        EXPECT_EQ(cpr.calls, Calls{"cancel"});
        EXPECT_EQ(answer == kHandled, editing);
        EXPECT_EQ(view->IsActionInProgress(), !editing);
        Release(pathPixels[1]);
    }
}

// A plane change repeats the point drag only in the view that holds the drag with the mouse:
// while the frame is at the edit drag, a view that merely changes its plane (any other section
// view of the frame) leaves the point where it is.
TEST_F(SectionViewCprTools, APlaneChangeRepeatsThePointDragOnlyInTheDraggingView)
{
    const auto stepPlane = [this] {
        const zolib::Plane plane = view->GetSectionPlane();
        const zolib::Point3 normal = plane.GetNormal();
        view->SetPlane(zolib::Plane(plane.ProjectPoint(zolib::Point3{}) + normal * 2.0, normal), true);
    };
    Tool(VM_ACTIVE_CPR_EDIT_POINT);
    cpr.highlighted = 1;
    cpr.calls.clear();
    ASSERT_FALSE(view->IsActionInProgress());
    stepPlane();
    EXPECT_EQ(cpr.calls, Calls{});

    Tool(VM_CPR_EDIT_POINT);
    cpr.highlighted = 1;
    Press(pathPixels[1]);
    ASSERT_EQ(Action(), VM_ACTIVE_CPR_EDIT_POINT);
    ASSERT_EQ(::GetCapture(), view->GetSafeHwnd());
    cpr.calls.clear();
    stepPlane();
    EXPECT_EQ(cpr.calls, Calls{"move within plane"});
    Release(pathPixels[1]);
}

// --- Centring the orthogonal views ---------------------------------------------------------------

// The edit tool's release (strict) centres the group on a control point near the mouse and gives
// up without one; the add tool's release (lenient) takes the mouse point then; nothing happens with
// the setting off.
TEST_F(SectionViewCprTools, TheGroupIsCentredOnThePathOnlyWithTheSettingAndStrictlyOnlyNearIt)
{
    utility::intrusive_ptr<RecordingGroup> group(new RecordingGroup);
    view->SetOrthogonaler(group.get());
    const POINT away{middle.x, middle.y + 60};
    const struct {
        const char* what;
        bool setting;
        int tool;
        POINT point;
        bool centred;
        zolib::Point3 centre;
    } cases[] = {
        {"setting off", false, VM_CPR_EDIT_POINT, pathPixels[1], false, {}},
        {"strict, near a point", true, VM_CPR_EDIT_POINT, POINT{pathPixels[1].x + 1, middle.y}, true, cpr.points[1]},
        {"strict, away from the path", true, VM_CPR_EDIT_POINT, away, false, {}},
        {"lenient, away from the path", true, VM_CPR_ADD_POINT, away, true, PatientAt(away)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::SetCPRCenterOrthogonalMPRs(c.setting);
        group->centres.clear();
        Tool(c.tool);
        cpr.highlighted = c.tool == VM_CPR_EDIT_POINT ? 1 : -1;
        Press(c.point);
        Release(c.point);
        ASSERT_EQ(group->centres.size(), c.centred ? 1u : 0u);
        if (c.centred) {
            EXPECT_NEAR(zolib::Point3::Distance(group->centres[0], c.centre), 0.0, 1e-6);
        }
        cpr.points.resize(5);
    }
}
}
}

namespace mprtest {
namespace {

// --- Changes between tool families and the mouse leaving --------------------------------------------

// Leaving a point drag keeps the edit: a dragged highlighted point is committed; an edit drag over
// a segment inserts the hover point there first. Leaving a ready tool keeps no edit.
TEST_F(SectionViewCprTools, LeavingAPointDragCommitsTheEditInTheSelectedView)
{
    const struct {
        const char* what;
        int from;
        int highlighted;
        int hovered;
        Calls calls;
    } cases[] = {
        {"add drag on a point", VM_ACTIVE_CPR_ADD_POINT, 2, -1, {"commit"}},
        {"edit drag on a segment", VM_ACTIVE_CPR_EDIT_POINT, -1, 1, {"add 1", "commit"}},
        {"edit drag on a point", VM_ACTIVE_CPR_EDIT_POINT, 3, -1, {"commit"}},
        {"edit drag over nothing", VM_ACTIVE_CPR_EDIT_POINT, -1, -1, {}},
        {"ready add tool", VM_CPR_ADD_POINT, 2, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cpr.points.resize(5);
        Tool(c.from);
        cpr.highlighted = c.highlighted;
        cpr.hovered = c.hovered;
        cpr.calls.clear();
        Tool(0);
        EXPECT_EQ(cpr.calls, c.calls);
        EXPECT_EQ(cpr.highlighted, c.highlighted) << "the selected view keeps the highlight";
    }
}

// A view that is not its pane's selected one drops the CPR's highlight when the CPR tools are left.
TEST_F(SectionViewCprTools, AnotherViewDropsTheHighlightWhenTheCprToolsAreLeft)
{
    CSectionView* other = Beside(series, mpr::kOrientationCoronal);
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(other->IsSelectedInPane());
    other->SetSectionKind(3);
    Tool(VM_CPR_ADD_POINT);
    cpr.highlighted = 2;
    Tool(VM_CPR_EDIT_POINT);
    EXPECT_EQ(cpr.highlighted, 2) << "a change between CPR tools keeps it";
    Tool(0);
    EXPECT_EQ(cpr.highlighted, -1);
}

TEST_F(SectionViewCprTools, TheMouseLeavingClearsTheCropHighlightAndTheCprHover)
{
    auto drawer = std::make_unique<CropFaceDrawer>();
    CropFaceDrawer* crop = drawer.get();
    ASSERT_TRUE(view->AddDrawer(std::move(drawer)));
    Tool(VM_MOVE_CROPPING_CUBE);
    crop->face = 5;
    view->OnMouseLeave();
    EXPECT_EQ(crop->face, -1);

    Tool(VM_CPR_EDIT_POINT);
    cpr.hovered = 1;
    cpr.refreshes.clear();
    view->OnMouseLeave();
    EXPECT_EQ(cpr.hovered, -1);
    EXPECT_EQ(cpr.refreshes, std::vector<bool>{true});
    // Nothing hovered: nothing to refresh.
    view->OnMouseLeave();
    EXPECT_EQ(cpr.refreshes.size(), 1u);
}

// A point drag sets the highlighted point under the mouse with Shift and moves it within the plane
// without; with nothing highlighted it only hovers.
TEST_F(SectionViewCprTools, APointDragSetsOrMovesTheHighlightedPoint)
{
    const struct {
        const char* what;
        int highlighted;
        bool shift;
        Calls calls;
    } cases[] = {
        {"moved within the plane", 1, false, {"move within plane"}},
        {"set with Shift", 1, true, {"set"}},
        {"nothing highlighted", -1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tool(VM_ACTIVE_CPR_EDIT_POINT);
        cpr.highlighted = c.highlighted;
        cpr.calls.clear();
        if (c.shift)
            Key(VK_SHIFT, true);
        const POINT to{pathPixels[1].x, middle.y + 30};
        Move(to);
        if (c.shift)
            Key(VK_SHIFT, false);
        EXPECT_EQ(cpr.calls, c.calls);
        if (!c.calls.empty()) {
            EXPECT_NEAR(zolib::Point3::Distance(cpr.lastPoint, PatientAt(to)), 0.0, 1e-6);
        }
        Move(pathPixels[4]);
        Tool(0);
    }
}

}
}

namespace mprtest {
namespace {

// A path drawn on CT5N: the view's points reach the CPR through the registration from the view's
// series to CT5N, and a centre found on the path comes back through the registration the other
// way; without a registration the points go as they are.
TEST_F(SectionViewCprTools, APathOfAnotherSeriesTakesItsPointsThroughTheRegistration)
{
    const importtest::SeriesPtr ct5n = ImportCT5N();
    ASSERT_TRUE(ct5n);
    cpr.pathSeries = ct5n;
    const zolib::Point3 shift{10.0, -20.0, 30.0};
    const POINT at{middle.x + 7, middle.y + 40};

    Tool(VM_CPR_EDIT_POINT);
    cpr.highlighted = 0;
    cpr.calls.clear();
    Tool(VM_ACTIVE_CPR_EDIT_POINT);
    Move(at);
    ASSERT_EQ(cpr.calls, Calls{"move within plane"});
    EXPECT_NEAR(zolib::Point3::Distance(cpr.lastPoint, PatientAt(at)), 0.0, 1e-6) << "unmapped without one";

    selectiontest::PairRegistrations::pairs.push_back(
        {series.get(), ct5n.get(),
         utility::intrusive_ptr<odm::CorrelationBase_C>(
             new correlationtest::MappedCorrelation([shift](const zolib::Point3& p) { return p + shift; }))});
    selectiontest::PairRegistrations::pairs.push_back(
        {ct5n.get(), series.get(),
         utility::intrusive_ptr<odm::CorrelationBase_C>(
             new correlationtest::MappedCorrelation([shift](const zolib::Point3& p) { return p - shift; }))});
    const POINT next{at.x + 3, at.y};
    Move(next);
    EXPECT_NEAR(zolib::Point3::Distance(cpr.lastPoint, PatientAt(next) + shift), 0.0, 1e-6);

    // The path's points lie in CT5N: a press near the second one centres the group on its place in
    // the view's series.
    Tool(0);
    for (zolib::Point3& point : cpr.points)
        point += shift;
    utility::intrusive_ptr<RecordingGroup> group(new RecordingGroup);
    view->SetOrthogonaler(group.get());
    Settings::SetCPRCenterOrthogonalMPRs(true);
    Tool(VM_BUTTON);
    view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{pathPixels[1].x + 1, middle.y});
    ASSERT_EQ(group->centres.size(), 1u);
    EXPECT_NEAR(zolib::Point3::Distance(group->centres[0], cpr.points[1] - shift), 0.0, 1e-6);
}

}
}

namespace mprtest {
namespace {

// Shift pressed during a point drag puts the highlighted point under the cursor, Shift let go moves
// it there within the plane; with the cursor elsewhere, or nothing highlighted, nothing changes.
TEST_F(SectionViewCprTools, ShiftDuringAPointDragSetsAndThenMovesThePointUnderTheCursor)
{
    const POINT at{middle.x + 12, middle.y - 30};
    const struct {
        const char* what;
        bool overView;
        int highlighted;
        Calls calls;
    } cases[] = {
        {"over the view", true, 1, {"set", "move within plane, shift up"}},
        {"nothing highlighted", true, -1, {}},
        {"the cursor elsewhere", false, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tool(VM_ACTIVE_CPR_EDIT_POINT);
        cpr.highlighted = c.highlighted;
        cpr.calls.clear();
        cpr.refreshes.clear();
        if (c.overView)
            PointAt(at);
        else
            ::SetCursorPos(-500, -500);
        view->OnShiftKeyDown(0, 0);
        view->OnShiftKeyUp(0, 0);
        EXPECT_EQ(cpr.calls, c.calls);
        EXPECT_EQ(cpr.refreshes.size(), c.calls.size());
        if (!c.calls.empty()) {
            EXPECT_NEAR(zolib::Point3::Distance(cpr.lastPoint, PatientAt(at)), 0.0, 1e-6);
        }
        Tool(0);
    }
}

}
}
