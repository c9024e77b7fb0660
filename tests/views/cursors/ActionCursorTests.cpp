// The cursor each action code of a view shows: the fixed cursors of the English pack, and the
// cursors that depend on the pane, the tools, the browse direction, the pending press, the
// structure editor and the view drag.
#include "tests/views/cursors/CursorScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace cursortest;

TEST(ActionCursors, EveryCodeOfAFixedCursorShowsThatCursorOfTheEnglishPack)
{
    // One scene serves all codes, because none of them needs the view's state changed.
    CursorScene scene;
    ASSERT_TRUE(scene.MakeView());
    struct Case {
        // The codes that share one cursor of the pack; several rows pair an even code with the odd
        // one after it, and many other odd codes share cursor 976.
        std::vector<int> codes;
        int cursor;
    };
    const Case cases[] = {
        {{2, 3, 34, 36, 108, 110, 114, 116}, 142},
        {{4}, 229},
        {{5}, 228},
        {{6}, 224},
        {{8, 9}, 222},
        {{10, 11}, 342},
        {{12, 13}, 1259},
        {{14}, 231},
        {{16, 84}, 352},
        {{18}, 1266},
        {{7,  15, 17, 19, 23, 25, 27, 31, 35,  37,  39,  41,  43, 45,
          47, 49, 83, 85, 89, 91, 93, 95, 107, 109, 111, 115, 117},
         976},
        {{22, 106}, 480},
        {{24}, 261},
        {{26}, 1267},
        {{30}, 772},
        {{38}, 790},
        {{40}, 791},
        {{42}, 793},
        {{44}, 792},
        {{46}, 795},
        {{48}, 794},
        {{50, 51}, 782},
        {{52, 53}, 781},
        {{54, 55}, 783},
        {{56, 57}, 785},
        {{58, 59}, 784},
        {{60, 61}, 786},
        {{62, 63}, 787},
        {{78}, 835},
        {{79}, 976},
        {{82}, 17772},
        {{88}, 17769},
        {{90}, 17768},
        {{92}, 17771},
        {{94}, 18024},
    };
    for (const Case& c : cases) {
        const HCURSOR expected = PackCursor(c.cursor);
        // A cursor missing from the pack would be null and could match a null answer of the view,
        // so the test stops here first.
        ASSERT_NE(expected, nullptr) << "cursor " << c.cursor << " is not in the English pack";
        for (const int code : c.codes) {
            SCOPED_TRACE("code " + std::to_string(code));
            EXPECT_EQ(scene.view.GetCursorForAction(code), expected);
        }
    }
}

TEST(ActionCursors, TheChangingCursorsFollowPaneToolsBrowsingPressEditorAndDrag)
{
    struct Case {
        const char* what;
        int code;
        // Brings a fresh scene into the state of the case, after its view has been made.
        std::function<void(CursorScene&)> setUp;
        // The pack's cursor, 0 for the arrow, -1 for no cursor, -2 for the measurement cursor,
        // -3 for the segmentation tool's, -4 for the brush tool's.
        int cursor;
    };
    // Three different system cursors stand for the tools' own, so that a mix-up between the tools
    // shows. They are shared cursors of Windows and need no destroying.
    const HCURSOR measurementCursor = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR segmentationCursor = ::LoadCursorW(nullptr, IDC_SIZEALL);
    const HCURSOR brushCursor = ::LoadCursorW(nullptr, IDC_NO);
    const auto none = [](CursorScene&) {};
    const auto withMeasurementCursor = [&](CursorScene& s) { s.answers.measurementCursor = measurementCursor; };
    // The manager has a cursor here too, yet the view lies in a pane of tag 2, so code 20 must
    // fall back to the arrow and 21 to cursor 976.
    const auto inOtherPane = [&](CursorScene& s) {
        s.answers.measurementCursor = measurementCursor;
        s.view.SetPane(&s.otherPane);
        s.view.UseFrame(s.frame.get());
    };
    const auto withSegmentationTool = [&](CursorScene& s) {
        s.answers.hasRoiSegmentationTool = true;
        s.answers.roiSegmentationCursor = segmentationCursor;
    };
    // The returned setup holds the direction by value, since it runs after this call has ended.
    // Directions 0, 1 and 2 are undecided, vertical and horizontal, with cursors 972, 974 and 973.
    const auto browsing = [](int direction) {
        return [direction](CursorScene& s) { s.view.SetBrowseDirection(direction); };
    };
    // Sets the action code that lies under a pending press. Codes 86 and 87 show that action's
    // cursor: over code 4 they give 229, the same as code 4 itself.
    const auto pendingOver = [](int code) { return [code](CursorScene& s) { s.view.cursorActionCode = code; }; };
    // The entries are the marks already placed, with -1 for no editor. One entry means the second
    // mark is next, and the edit mark then chooses 18033 over 18034; from four entries on there is
    // no cursor.
    const auto editor = [](int entries, bool mark) {
        return [entries, mark](CursorScene& s) {
            s.answers.structureEditorEntries = entries;
            s.view.SetStructureEditMark(mark);
        };
    };
    const auto withBrush = [&](CursorScene& s) {
        s.answers.hasRoiBrushTool = true;
        s.answers.roiBrushCursor = brushCursor;
    };
    // The tool is there but its cursor is left unset, so code 103 has to fall back to 976 as it
    // does without a tool.
    const auto brushWithoutCursor = [](CursorScene& s) { s.answers.hasRoiBrushTool = true; };
    // Mode 1 moves a pane and gives 834, mode 2 copies and gives 33639, and mode 3 gives the
    // arrow.
    const auto dragging = [](int mode) { return [mode](CursorScene& s) { s.view.SetViewDragMode(mode); }; };

    // A pending press over 86 or 87 would refer to itself, so it ends at the arrow, or at the
    // segmentation tool's cursor if that tool is there. Codes outside the list take the same way,
    // with a view drag looked at before the tool.
    const Case cases[] = {
        {"measuring without a manager cursor", 20, none, 0},
        {"measuring drag without a manager cursor", 21, none, 976},
        {"measuring with the manager's cursor", 20, withMeasurementCursor, -2},
        {"measuring drag with the manager's cursor", 21, withMeasurementCursor, -2},
        {"measuring in a pane of tag 2", 20, inOtherPane, 0},
        {"measuring drag in a pane of tag 2", 21, inOtherPane, 976},
        {"stack, direction undecided", 80, browsing(0), 972},
        {"stack, vertical", 80, browsing(1), 974},
        {"stack drag, horizontal", 81, browsing(2), 973},
        {"pending press over pan", 86, pendingOver(4), 229},
        {"pending press drag over zoom", 87, pendingOver(8), 222},
        {"pending press over a pending press", 86, pendingOver(86), 0},
        {"pending press over a pending press drag", 86, pendingOver(87), 0},
        {"pending press over nothing, segmentation tool", 86,
         [&](CursorScene& s) {
             // The action under the press is itself a pending press, so it names no cursor and the
             // tool's is used.
             withSegmentationTool(s);
             s.view.cursorActionCode = 86;
         },
         -3},
        {"segmentation without tool", 96, none, 0},
        {"segmentation with its tool", 97, withSegmentationTool, -3},
        {"segmentation tool without cursor", 96, [](CursorScene& s) { s.answers.hasRoiSegmentationTool = true; }, 0},
        {"structure marks without editor", 100, editor(-1, true), -1},
        {"first mark, edit mark", 100, editor(0, true), 1136},
        {"first mark", 100, editor(0, false), 1137},
        {"second mark, edit mark", 100, editor(1, true), 18033},
        {"second mark", 100, editor(1, false), 18034},
        {"third mark", 100, editor(2, true), 18035},
        {"fourth mark", 100, editor(3, false), 18036},
        {"all marks placed", 100, editor(4, false), -1},
        {"brush without tool", 102, none, 0},
        {"brush drag without tool", 103, none, 976},
        {"brush with its cursor", 102, withBrush, -4},
        {"brush drag with its cursor", 103, withBrush, -4},
        {"brush drag, tool without cursor", 103, brushWithoutCursor, 976},
        {"unlisted code", 0, none, 0},
        {"unlisted code, segmentation tool", 120, withSegmentationTool, -3},
        {"unlisted code, pane drag", 0, dragging(1), 834},
        {"unlisted code, copying drag", 98, dragging(2), 33639},
        {"unlisted code, other drag", 99, dragging(3), 0},
        {"pane drag ahead of the segmentation tool", 0,
         [&](CursorScene& s) {
             // Both sources of a cursor are set at once, and 834 shows that the drag wins.
             withSegmentationTool(s);
             s.view.SetViewDragMode(1);
         },
         834},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps one case's answers, pane and drag mode from reaching the
        // next.
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        c.setUp(scene);
        HCURSOR expected = nullptr;
        switch (c.cursor) {
        case 0:
            expected = ArrowCursor();
            break;
        // The expected cursor stays null: the view must return no cursor at all, which differs
        // from the arrow.
        case -1:
            break;
        case -2:
            expected = measurementCursor;
            break;
        case -3:
            expected = segmentationCursor;
            break;
        case -4:
            expected = brushCursor;
            break;
        default:
            expected = PackCursor(c.cursor);
            // Without this check a cursor missing from the pack would pass for the "no cursor"
            // result.
            ASSERT_NE(expected, nullptr);
        }
        EXPECT_EQ(scene.view.GetCursorForAction(c.code), expected);
    }
}

TEST(ActionCursors, UpdateCursorShowsTheCursorOfTheFramesAction)
{
    CursorScene scene;
    ASSERT_TRUE(scene.MakeView());
    // The action comes from the frame this time, and the test reads the cursor that Windows really
    // shows instead of a returned handle.
    scene.SetAction(24);
    scene.view.UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), PackCursor(261));
    scene.SetAction(80);
    // Code 80 depends on the browse direction, so 974 shows that the update uses the view's
    // present state. It also differs from the 261 set before, so a cursor left over would fail.
    scene.view.SetBrowseDirection(1);
    scene.view.UpdateCursor(true);
    EXPECT_EQ(::GetCursor(), PackCursor(974));
}

}
