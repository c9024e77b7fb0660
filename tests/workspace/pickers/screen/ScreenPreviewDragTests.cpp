// Dragging a screen of the screen editor sideways with injected mouse input: the jumps over the
// neighbours, the dead zone of the press, the ways out that commit nothing, the commit of the
// new order as monitor columns, and the reorder messages that switch reordering off.
#include "tests/workspace/pickers/screen/ScreenEditorScene.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"
#include "workspace/layouts/CMonitorScreensConfig.h"
#include "workspace/pickers/CDragScreenPreviewWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using screentest::ColumnsOf;
using screentest::GridScreens;
using screentest::kReorderMessage;
using screentest::OpenScreenEditor;
using screentest::ResourceCursor;

// Drives the editor through real mouse messages. Tests start from three screens whose record
// index, screen index and column agree (0, 0, 1 and so on), so a change of order shows directly in
// the records and a commit in the columns.
class ScreenPreviewDrag : public screentest::ScreenEditorScene {
protected:
    // Three screens in monitor columns 1, 2 and 3.
    OpenScreenEditor& ThreeScreens(UINT reorderMessage = kReorderMessage)
    {
        // Makes a new editor on every call, which lets the loops below start each case without a
        // selection, drag or order left over from the one before.
        OpenScreenEditor& editor = MakeEditor(SS_NOTIFY, reorderMessage);
        m_layout = GridScreens({1, 2, 3});
        editor.SetLayout(m_layout.get());
        return editor;
    }
    // Starts a drag of screen record `index` by pressing on its centre and moving 6 pixels down.
    void StartDrag(std::size_t index)
    {
        // The centre is read before the drag. The move is vertical, past the dead zone of 5 pixels
        // but without any sideways part, so the drag begins with the order unchanged and
        // ScreenCentre still gives the press point afterwards.
        const POINT centre = ScreenCentre(index);
        Press(centre);
        MoveTo(POINT{centre.x, centre.y + 6});
        ASSERT_TRUE(m_editor->IsDragging());
    }

    // The layout handed to the editor. A commit changes the layout returned by GetLayout and
    // leaves this one alone, so tests can compare the two.
    std::unique_ptr<Layouts::LAYOUTINFO> m_layout;
};

// Checks the starting state that the drag tests rely on: screenIndex counts from 0 in the layout,
// position counts from 1 from left to right.
TEST_F(ScreenPreviewDrag, ThreeScreensDrawSideBySideAsReorderableRecords)
{
    OpenScreenEditor& editor = ThreeScreens();
    ASSERT_EQ(editor.Screens().size(), 3U);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(editor.Screens()[index].screenIndex, static_cast<std::int32_t>(index));
        EXPECT_EQ(editor.Screens()[index].position, static_cast<std::int32_t>(index) + 1);
    }
    // Strictly less: there is at least one pixel between two screens, which the cursor test uses
    // as a place beside them.
    EXPECT_LT(editor.Screens()[0].rect.right, editor.Screens()[1].rect.left);
}

// Screens A, B and C of width 100 with gaps of 1 (left edges 0, 101 and 202); the pointer pressed
// at the centre of the screen dragged, then moved by dx.
struct JumpCase {
    const char* name;
    std::size_t dragged;
    std::vector<int> moves;              // after the start of the drag, each relative to the press
    std::vector<LONG> lefts;             // of A, B and C afterwards
    std::vector<std::int32_t> positions; // of A, B and C afterwards
    int pressMoved;                      // how far the press point moved
};

// With a width of 100 and a gap of 1, neighbouring edges are 101 apart, and a jump needs more than
// that. B moved left by 102 spans -1 to 99, past A's right edge at 100; moved by 101 it ends
// exactly at 100 and stays. After a jump the two have changed places and the press point has moved
// by 101, so the next distance is measured from the new place.
TEST_F(ScreenPreviewDrag, TheDraggedScreenJumpsOverANeighbourOnlyPastTheEdgeDistance)
{
    const JumpCase cases[] = {
        {"B left by 101 stays", 1, {-101}, {0, 101, 202}, {1, 2, 3}, 0},
        {"B left by 102 changes places with A", 1, {-102}, {101, 0, 202}, {2, 1, 3}, -101},
        {"B right by 101 stays", 1, {101}, {0, 101, 202}, {1, 2, 3}, 0},
        {"B right by 102 changes places with C", 1, {102}, {0, 202, 101}, {1, 3, 2}, 101},
        {"A right by 102 passes B only", 0, {102, 150}, {101, 0, 202}, {2, 1, 3}, 101},
        {"A right by 102, then further by 102, passes B and C", 0, {102, 204}, {202, 0, 101}, {3, 1, 2}, 202},
        {"A cannot move further left", 0, {-150}, {0, 101, 202}, {1, 2, 3}, 0},
        {"past A and back: the press point moved with the jump", 1, {-102, 1}, {0, 101, 202}, {1, 2, 3}, 0},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScreenEditor& editor = ThreeScreens();
        ASSERT_EQ(editor.Screens().size(), 3U);
        for (std::size_t index = 0; index < 3; ++index) {
            const LONG left = static_cast<LONG>(101 * index);
            // The computed rectangles are replaced by round numbers, so that the expected edges do
            // not depend on how the editor scales the layout. This must happen before the press,
            // as the press point is taken from these rectangles.
            editor.Screens()[index].rect = RECT{left, 10, left + 100, 80};
        }
        const POINT press = ScreenCentre(c.dragged);
        Press(press);
        // Starts the drag without a sideways step. The moves that follow return to the height of
        // the press, which shows that once begun a drag does not need the distance again.
        MoveTo(POINT{press.x, press.y + 6});
        ASSERT_TRUE(editor.IsDragging());
        // Distances count from the original press and not from the previous move. For A with 102
        // and then 204, the first jump takes the press point to 101, leaving 204 - 101 = 103,
        // enough to pass C as well; with 150 just 49 would be left.
        for (const int dx : c.moves)
            MoveTo(POINT{press.x + dx, press.y});
        // The records by screen, A, B and C.
        std::vector<LONG> lefts(3);
        // The records change their order during the drag, so they are put back by screenIndex,
        // which stays with the screen, before comparison with the expected values for A, B and C.
        std::vector<std::int32_t> positions(3);
        for (const auto& record : editor.Screens()) {
            lefts.at(static_cast<std::size_t>(record.screenIndex)) = record.rect.left;
            positions.at(static_cast<std::size_t>(record.screenIndex)) = record.position;
        }
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(editor.GetPressPoint().x - press.x, c.pressMoved);
        // The records must stay sorted by left edge after every jump, because record 0 stands for
        // the leftmost screen.
        EXPECT_TRUE(std::is_sorted(editor.Screens().begin(), editor.Screens().end(),
                                   [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; }));
        // The drag is ended by a direct call, ahead of the release that brings the button up again
        // for the next case.
        editor.EndScreenDrag();
        Release(press);
    }
}

TEST_F(ScreenPreviewDrag, ADragStartsOnlyBeyondFivePixelsFromThePress)
{
    // The limit holds for either axis alone: 5 left and 5 up is about 7 pixels away in a straight
    // line, yet starts nothing, while 6 on one axis does.
    const struct {
        const char* name;
        POINT offset;
        bool drags;
    } cases[] = {
        {"5 right", {5, 0}, false}, {"5 left and 5 up", {-5, -5}, false},
        {"6 right", {6, 0}, true},  {"6 down", {0, 6}, true},
        {"6 left", {-6, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScreenEditor& editor = ThreeScreens();
        const POINT press = ScreenCentre(1);
        Press(press);
        EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kDragCursor)) << "pressed over a screen";
        MoveTo(POINT{press.x + c.offset.x, press.y + c.offset.y});
        EXPECT_EQ(editor.IsDragging(), c.drags);
        // The picture and the capture come with the drag and not with the press, so a plain click
        // creates no window and takes no capture.
        EXPECT_EQ(editor.GetDragImage() != nullptr, c.drags);
        EXPECT_EQ(::GetCapture() == Editor(), c.drags);
        EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kDragCursor));
        if (c.drags) {
            EXPECT_TRUE(::IsWindowVisible(editor.GetDragImage()->GetSafeHwnd()));
            // Keyboard input goes to the window with the focus, so Escape can reach the editor
            // during a drag.
            EXPECT_EQ(::GetFocus(), Editor());
        }
        Release(POINT{press.x + c.offset.x, press.y + c.offset.y});
        EXPECT_FALSE(editor.IsDragging());
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(ScreenPreviewDrag, TheCursorShowsWhatAPressWouldDo)
{
    // The three cursors must load at all, since a missing one would give null and the comparisons
    // with GetCursor below would prove nothing.
    EXPECT_NE(ResourceCursor(CScreenPreviewCtrl::kDragCursor), nullptr) << "pictures of the pack";
    EXPECT_NE(ResourceCursor(CScreenPreviewCtrl::kGrabCursor), nullptr);
    EXPECT_NE(ResourceCursor(CScreenPreviewCtrl::kOutsideCursor), nullptr);
    // The language pack carries them as well.
    const HMODULE english =
        LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(english, nullptr);
    // Opened as a data file, the pack runs no code; its resources can still be looked up through
    // the handle.
    for (const WORD id : {CScreenPreviewCtrl::kDragCursor, CScreenPreviewCtrl::kGrabCursor})
        EXPECT_NE(::LoadCursorW(english, MAKEINTRESOURCEW(id)), nullptr) << id;
    FreeLibrary(english);
    OpenScreenEditor& editor = ThreeScreens();
    MoveTo(ScreenCentre(0));
    EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kGrabCursor)) << "over a screen, button up";
    // In the gap between the first two screens.
    const POINT gap{editor.Screens()[0].rect.right, ScreenCentre(0).y};
    MoveTo(gap);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW)) << "beside the screens";
    Press(gap);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    // The button is still down while the pointer passes onto the second screen. Where the press
    // happened decides, so neither a drag nor a drag cursor may appear.
    MoveTo(ScreenCentre(1));
    EXPECT_FALSE(editor.IsDragging()) << "a press beside the screens drags nothing";
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    Release(ScreenCentre(1));
}

TEST_F(ScreenPreviewDrag, AReleaseOverAScreenShowsTheGrabCursorWithOrWithoutADrag)
{
    // The three ways end differently inside the editor, but the pointer rests over the second
    // screen in each, so the cursor must be the same. The drag goes straight down and changes no
    // order.
    const struct {
        const char* name;
        POINT offset; // of the release from the press at the second screen's centre
    } cases[] = {{"a click", {0, 0}}, {"a move inside the dead zone", {3, 0}}, {"a drag", {0, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeScreens();
        const POINT press = ScreenCentre(1);
        const POINT release{press.x + c.offset.x, press.y + c.offset.y};
        Press(press);
        // A plain click sends no move at all, so the release has to set the cursor by itself.
        if (c.offset.x != 0 || c.offset.y != 0)
            MoveTo(release);
        Release(release);
        EXPECT_FALSE(m_editor->IsDragging());
        EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kGrabCursor));
    }
}

TEST_F(ScreenPreviewDrag, AReleaseInsideCommitsTheNewOrderAsMonitorColumnsAndPostsOnce)
{
    OpenScreenEditor& editor = ThreeScreens();
    // Copied before the drag, as a jump changes both the rectangles and the order of the records.
    const RECT first = editor.Screens()[0].rect;
    const RECT second = editor.Screens()[1].rect;
    StartDrag(1);
    const POINT press = ScreenCentre(1);
    // Left past A: further than the distance between the two right edges.
    const POINT over{press.x - (second.right - first.right) - 1, press.y};
    MoveTo(over);
    EXPECT_EQ(editor.Screens()[0].screenIndex, 1) << "B is first now";
    Release(over);
    Pump();
    // The columns are listed by screen and not by place: A now has column 2, B column 1, and C
    // keeps 3.
    EXPECT_EQ(ColumnsOf(*editor.GetLayout()), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(ColumnsOf(*m_layout), (std::vector<std::int32_t>{1, 2, 3})) << "the owner's layout is not touched";
    EXPECT_EQ(m_reorderParent->reorders, 1);
    EXPECT_FALSE(editor.IsDragging());
    EXPECT_EQ(editor.GetDragImage(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(editor.GetSelectedID().IsSet()) << "the recomputation after the drag clears the selection";
    // Drawn again from the new columns: B on the left.
    PaintEditor();
    // Painting builds the records anew from the committed columns, so this shows that the order
    // lives in the layout and not just in the dragged records.
    ASSERT_EQ(editor.Screens().size(), 3U);
    EXPECT_EQ(editor.Screens()[0].screenIndex, 1);
    EXPECT_EQ(editor.Screens()[0].position, 1);
}

TEST_F(ScreenPreviewDrag, TheDragImageHoldsTheDraggedScreensFramesInItsOwnCoordinates)
{
    OpenScreenEditor& editor = ThreeScreens();
    // Taken before the drag starts, so that the expected frames are worked out independently of
    // the picture.
    const CRect screen(editor.Screens()[1].rect);
    // What lies within the second screen: the screen, its leaf segment and its four cells, in
    // item order, seen from one pixel above and left of the screen.
    std::vector<CDragScreenPreviewWnd::Frame> expected;
    for (const auto& [id, item] : editor.GetItems()) {
        CRect rect(item.rect);
        CRect common;
        // If the part shared with the screen equals the item itself, the item lies wholly within
        // the screen. Items of the neighbours fail this, as their intersection is empty.
        if (common.IntersectRect(&rect, &screen) && common == rect) {
            // The same shift the picture applies: the screen's corner goes to (1, 1), which leaves
            // a margin of one pixel.
            rect.OffsetRect(1 - screen.left, 1 - screen.top);
            expected.push_back(CDragScreenPreviewWnd::Frame{rect, item.type});
        }
    }
    // One screen, one leaf segment and 2 x 2 view cells make 6. The check also guards the loop
    // below against passing on an empty list.
    ASSERT_EQ(expected.size(), 6U);
    StartDrag(1);
    const CDragScreenPreviewWnd* image = editor.GetDragImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetFrames().size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(image->GetFrames()[index].rect, expected[index].rect);
        EXPECT_EQ(image->GetFrames()[index].type, expected[index].type);
    }
    EXPECT_EQ(image->GetFrames()[0].rect, CRect(1, 1, screen.Width() + 1, screen.Height() + 1));
    const POINT press = ScreenCentre(1);
    // Measured from the press and not from the point 6 pixels lower where the drag began;
    // otherwise the picture would sit 6 pixels off the pointer.
    EXPECT_EQ(image->GetGrabOffset(), CPoint(press.x - screen.left + 1, press.y - screen.top + 1));
    Release(POINT{press.x, press.y + 6});
}

// The PNG beside the test program shows the editor with the picture of the second screen held
// 40 pixels to the left of where it was grabbed.
TEST_F(ScreenPreviewDrag, ADragShowsTheHeldScreenHighlightedAndItsPictureAtThePointer)
{
    OpenScreenEditor& editor = ThreeScreens();
    StartDrag(1);
    const POINT press = ScreenCentre(1);
    // 40 pixels is too short for a jump here, so the held screen is still record 1 when the frame
    // colours are checked.
    const POINT held{press.x - 40, press.y};
    MoveTo(held);
    PaintEditor();
    const CDragScreenPreviewWnd* image = editor.GetDragImage();
    ASSERT_NE(image, nullptr);
    // The picture is a window of its own, which painting the editor does not cover, so it is
    // brought up to date separately before its pixels are read.
    image->UpdateWindow();
    // The picture's grab offset lies under the pointer.
    CRect placed;
    image->GetWindowRect(&placed);
    const POINT pointer = uitest::ClientOnScreen(Editor(), held);
    EXPECT_EQ(placed.TopLeft() + image->GetGrabOffset(), CPoint(pointer));
    COLORREF frame = CLR_INVALID;
    // x = 1 is the screen's left frame in the picture, as x = 0 belongs to the margin. Half the
    // height keeps the point clear of the corners.
    EXPECT_TRUE(m_host->ReadWindowPixel(image->GetSafeHwnd(), POINT{1, placed.Height() / 2}, frame));
    EXPECT_EQ(frame, RGB(160, 160, 160));
    // In the editor the held screen keeps its place, its inner frame white; the others grey, and
    // every cell black without its frame.
    for (std::size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const RECT& rect = editor.Screens()[index].rect;
        EXPECT_EQ(EditorPixel(POINT{rect.left, (rect.top + rect.bottom) / 2}), RGB(160, 160, 160));
        EXPECT_EQ(EditorPixel(POINT{rect.left + 1, (rect.top + rect.bottom) / 2}),
                  index == 1 ? RGB(255, 255, 255) : RGB(168, 168, 168));
    }
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("screen-editor-drag.png"), error)) << error;
    Release(held);
}

// All three ways run after the order has visibly changed, so the test shows that a changed order
// is dropped and not merely that nothing happened.
TEST_F(ScreenPreviewDrag, ReleasingOutsideEscapeAndALostCaptureCommitNothing)
{
    const struct {
        const char* name;
        int way; // 0 release outside, 1 Escape, 2 another window takes the capture
    } cases[] = {{"release outside", 0}, {"Escape", 1}, {"lost capture", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reorderParent->reorders = 0;
        OpenScreenEditor& editor = ThreeScreens();
        const RECT first = editor.Screens()[0].rect;
        const RECT second = editor.Screens()[1].rect;
        StartDrag(1);
        const POINT press = ScreenCentre(1);
        const POINT over{press.x - (second.right - first.right) - 1, press.y};
        MoveTo(over);
        ASSERT_EQ(editor.Screens()[0].screenIndex, 1) << "the order changed during the drag";
        switch (c.way) {
        case 0: {
            // The editor's client area starts at y = 0, so this is 20 pixels above it. The capture
            // still brings the move to the editor.
            const POINT outside{over.x, -20};
            MoveTo(outside);
            EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kOutsideCursor));
            Release(outside);
            break;
        }
        case 1:
            Key(VK_ESCAPE);
            break;
        default:
            // Windows tells the window that loses the capture, and this notice is what ends the
            // drag.
            m_parent->SetCapture();
            Pump();
            break;
        }
        EXPECT_FALSE(editor.IsDragging());
        EXPECT_EQ(editor.GetDragImage(), nullptr);
        if (c.way == 2) {
            // The editor may release the capture only while it holds it itself; letting go here
            // would take it from the parent.
            EXPECT_EQ(::GetCapture(), m_parent->GetSafeHwnd()) << "the other window keeps what it took";
            ::ReleaseCapture();
        }
        if (c.way != 2) {
            EXPECT_EQ(::GetCapture(), nullptr);
        }
        // After Escape or a lost capture the button is still down. This late release finds no drag
        // and must not commit the order either.
        Release(over);
        Pump();
        EXPECT_EQ(ColumnsOf(*editor.GetLayout()), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(m_reorderParent->reorders, 0);
        PaintEditor();
        // The records were left in the dragged order, and painting rebuilds them from the
        // unchanged columns.
        EXPECT_EQ(editor.Screens().at(0).screenIndex, 0) << "drawn in the old order again";
    }
}

TEST_F(ScreenPreviewDrag, MovingBackInsideAfterLeavingCommitsAgain)
{
    OpenScreenEditor& editor = ThreeScreens();
    StartDrag(2);
    const POINT press = ScreenCentre(2);
    // The editor is 100 pixels high, so y = 200 is below it. The pointer keeps its x, so the order
    // does not change while outside.
    MoveTo(POINT{press.x, 200});
    EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kOutsideCursor));
    const RECT first = editor.Screens()[1].rect;
    const RECT second = editor.Screens()[2].rect;
    // Leaving is not final: whether the release commits depends on where the pointer is then. C
    // passes B by one pixel more than the distance.
    const POINT over{press.x - (second.right - first.right) - 1, press.y};
    MoveTo(over);
    EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kDragCursor));
    Release(over);
    Pump();
    // C, the third screen, takes column 2 and B takes 3.
    EXPECT_EQ(ColumnsOf(*editor.GetLayout()), (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(m_reorderParent->reorders, 1);
    EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kGrabCursor)) << "released over a screen";
}

TEST_F(ScreenPreviewDrag, PositionsFromTheColumnsPastANeighbourAndBackPostNothing)
{
    OpenScreenEditor& editor = ThreeScreens();
    const RECT first = editor.Screens()[0].rect;
    const RECT second = editor.Screens()[1].rect;
    StartDrag(1);
    const POINT press = ScreenCentre(1);
    MoveTo(POINT{press.x - (second.right - first.right) - 1, press.y});
    ASSERT_EQ(editor.Screens()[0].screenIndex, 1);
    // The press point moved with the jump: back to the start is a move to the right past A.
    const POINT back{editor.GetPressPoint().x + (second.left - first.left) + 1, press.y};
    MoveTo(back);
    ASSERT_EQ(editor.Screens()[0].screenIndex, 0);
    Release(back);
    Pump();
    EXPECT_EQ(ColumnsOf(*editor.GetLayout()), (std::vector<std::int32_t>{1, 2, 3}));
    // The positions equal the columns again, so the release has nothing to write and the parent
    // hears nothing.
    EXPECT_EQ(m_reorderParent->reorders, 0);
}

// The drawing order can come from a stored monitor assignment and differ from the columns. A
// release then writes the drawn order even though no screen jumped.
TEST_F(ScreenPreviewDrag, AStoredAssignmentsNumberingIsWrittenByAnyCommittedRelease)
{
    OpenScreenEditor& editor = MakeEditor();
    m_layout = GridScreens({1, 2, 3});
    CMonitorScreensConfig current;
    CMonitorScreensConfig::FromCurrentMonitors(current);
    ASSERT_FALSE(current.monitors.empty());
    // One list per monitor. The first holds all three screens in the order 2, 0, 1 and the others
    // stay empty.
    current.screenLists.assign(current.monitors.size(), {});
    current.screenLists[0] = {2, 0, 1};
    // Added before SetLayout, since the editor draws from the layout as it is handed over.
    m_layout->AddMonitorConfig(current);
    editor.SetLayout(m_layout.get());
    ASSERT_EQ(editor.Screens().size(), 3U);
    EXPECT_EQ(editor.Screens()[0].screenIndex, 2) << "drawn in the assignment's order";
    // Record 0 is screen 2 here, and it is moved straight down, so the order stays 2, 0, 1.
    StartDrag(0);
    const POINT press = ScreenCentre(0);
    Release(POINT{press.x, press.y + 6});
    Pump();
    // Drawn from left to right, screen 2 gets column 1, screen 0 gets 2 and screen 1 gets 3;
    // listed by screen that is 2, 3, 1. It differs from 1, 2, 3, so one message is posted.
    EXPECT_EQ(ColumnsOf(*editor.GetLayout()), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(m_reorderParent->reorders, 1);
}

TEST_F(ScreenPreviewDrag, ReorderMessagesZeroAndAllBitsSwitchReorderingOff)
{
    for (const UINT message : {0U, static_cast<UINT>(-1)}) {
        SCOPED_TRACE(message);
        // The parent outlives the editors of this loop, so its recorded commands are emptied for
        // each run.
        m_parent->commands.clear();
        OpenScreenEditor& editor = ThreeScreens(message);
        // The layout itself allows reordering, so the missing drag below comes from the message
        // value alone.
        ASSERT_EQ(editor.Screens().size(), 3U) << "the screens could be reordered";
        MoveTo(ScreenCentre(0));
        EXPECT_NE(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kGrabCursor)) << "no drag cursors";
        const int before = Selections();
        Press(ScreenCentre(1));
        EXPECT_NE(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kDragCursor));
        MoveTo(ScreenCentre(2));
        EXPECT_FALSE(editor.IsDragging());
        EXPECT_NE(::GetCapture(), Editor());
        // One command for the press on the second screen and one for the move onto the third.
        EXPECT_EQ(Selections(), before + 2) << "the pressed pointer moves the selection instead";
        // GridScreens numbers the segments with one running counter across the screens, one
        // segment each, so the third screen holds number 3.
        EXPECT_EQ(editor.GetSelectedID().number, 3) << "the segment of the third screen";
        Release(ScreenCentre(2));
        EXPECT_EQ(ColumnsOf(*editor.GetLayout()), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(m_reorderParent->reorders, 0);
    }
}

TEST_F(ScreenPreviewDrag, ScreensThatCannotBeReorderedOfferNoDrag)
{
    // Two monitor rows, and two screens in one column.
    auto rows = GridScreens({1, 2});
    // The columns stay different; the second row alone is enough to rule out reordering.
    rows->screens[1]->monitorRow = 2;
    auto shared = GridScreens({1, 1});
    for (const Layouts::LAYOUTINFO* layout : {rows.get(), shared.get()}) {
        OpenScreenEditor& editor = MakeEditor();
        editor.SetLayout(layout);
        // No records means there is nothing to press on, so the long move below, 200 pixels and
        // far past the dead zone, starts no drag.
        EXPECT_TRUE(editor.Screens().empty());
        Press(POINT{100, 50});
        MoveTo(POINT{300, 50});
        EXPECT_FALSE(editor.IsDragging());
        Release(POINT{300, 50});
    }
}

TEST_F(ScreenPreviewDrag, DuringADragTheControlKeepsItsCursorAndItsCapture)
{
    OpenScreenEditor& editor = ThreeScreens();
    StartDrag(1);
    // A nonzero result says that the message was handled, which keeps the default handling from
    // putting the class cursor in place of the drag cursor.
    EXPECT_TRUE(editor.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(Editor()), MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ResourceCursor(CScreenPreviewCtrl::kDragCursor));
    // The capture told as moving to the control itself ends nothing.
    editor.SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Editor()));
    EXPECT_TRUE(editor.IsDragging());
    EXPECT_EQ(::GetCapture(), Editor());
    Release(ScreenCentre(1));
    EXPECT_FALSE(editor.IsDragging());
}

TEST_F(ScreenPreviewDrag, DestroyingOrResettingTheControlEndsTheDrag)
{
    OpenScreenEditor& editor = ThreeScreens();
    StartDrag(0);
    // The handle is kept beforehand, because the picture can no longer be asked for it once the
    // drag has ended.
    const HWND image = editor.GetDragImage()->GetSafeHwnd();
    editor.Reset();
    EXPECT_FALSE(editor.IsDragging());
    EXPECT_FALSE(::IsWindow(image));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Lifts the button still held from StartDrag, so that the next press begins anew.
    Release(POINT{5, 5});

    // The same editor accepts a layout and a drag again after Reset.
    editor.SetLayout(m_layout.get());
    StartDrag(0);
    const HWND second = editor.GetDragImage()->GetSafeHwnd();
    editor.DestroyWindow();
    // The C++ object outlives its window, so its state can still be read here.
    EXPECT_FALSE(editor.IsDragging());
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Neither way of ending the drag counts as a release, so no reorder is reported.
    EXPECT_EQ(m_reorderParent->reorders, 0);
}

}
