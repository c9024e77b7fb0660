// Dragging an embedded area's caption: the working areas it may be dropped on, the cursor the
// pointer shows on the way, and the drops that move nothing.
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/embedded/EmbeddedDragScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using embeddeddragtest::EmbeddedDragScene;

// Each case drives one gesture through the scene: PressCaption, then MoveTo, then ReleaseAt, and
// reads the result from the area and its owners. Window messages are sent, not posted, so the
// target list, drag start, capture and cursor can be checked right after each step. Points are in
// screen coordinates throughout; the scene turns those of moves and releases into client ones. The
// main frame spans 0 to 1024 across and the extra frame 2000 to 2800, so x = 1500 lies between
// them.
HCURSOR DragCursor(WORD id)
{
    // The system hands out one shared cursor for a module and id, so loading it again gives the
    // same handle and the cases can compare it with GetCursor.
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

CMultipleViewPane* FirstDragPaneOf(const CWorkingAreaWnd& area)
{
    // An area without panes gives null, which the caller has to check before using the result.
    std::vector<CMultipleViewPane*> panes;
    area.GetPanes(panes);
    return panes.empty() ? nullptr : panes.front();
}

bool HoldsTarget(const std::vector<CWorkingAreaWnd*>& targets, const CWorkingAreaWnd* area)
{
    return std::find(targets.begin(), targets.end(), area) != targets.end();
}

class EmbeddedDrag : public EmbeddedDragScene {};

TEST_F(EmbeddedDrag, TheCursorsArePicturesOfThePack)
{
    // The cursor cases clear the cursor to null first. If 776 or 1365 failed to load, a comparison
    // with null would pass there without any cursor having been set.
    for (const WORD id : {776, 1365, 18037}) {
        SCOPED_TRACE(id);
        EXPECT_NE(DragCursor(id), nullptr);
    }
}

TEST_F(EmbeddedDrag, ThePressArmsTheVisibleWorkingAreasOfOtherFramesOnly)
{
    PressCaption(CaptionPoint());
    // The list is read while the button is still down, because the release empties it.
    const std::vector<CWorkingAreaWnd*>& targets = Area().GetDragTargets();
    EXPECT_TRUE(HoldsTarget(targets, ExtraWorkingArea()));
    EXPECT_FALSE(HoldsTarget(targets, Area().GetInnerWorkingArea()));
    // The main working area lies hidden under the area.
    EXPECT_FALSE(HoldsTarget(targets, MainWorkingArea()));
    // The drag start is kept in screen coordinates, as the press message carried it, and not in
    // the area's client coordinates.
    EXPECT_EQ(Area().GetDragStart(), CaptionPoint());
    EXPECT_EQ(::GetCapture(), Area().GetSafeHwnd());
    ReleaseAt(CaptionPoint());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(Area().GetDragTargets().empty());
}

TEST_F(EmbeddedDrag, WithoutATargetNoDragIsArmed)
{
    // The extra frame's working area is the only target this scene offers: the main one is hidden
    // and the area's inner one does not count. Hiding it leaves the press nothing to arm.
    ExtraWorkingArea()->ShowWindow(SW_HIDE);
    PressCaption(CaptionPoint());
    EXPECT_TRUE(Area().GetDragTargets().empty());
    // The marker value stands in both coordinates while no drag is armed.
    EXPECT_EQ(Area().GetDragStart(),
              CPoint(CEmbeddedWorkingAreaWnd::kNoDragStart, CEmbeddedWorkingAreaWnd::kNoDragStart));
    EXPECT_NE(::GetCapture(), Area().GetSafeHwnd());
}

TEST_F(EmbeddedDrag, ACursorByWhatLiesUnderThePointerOnceBeyondTheDeadZone)
{
    const CPoint start = CaptionPoint();
    const CPoint inner = CentreOf(*Area().GetInnerWorkingArea());
    const CPoint extra = CentreOf(*ExtraWorkingArea());
    // Right of the main frame on the first monitor: no window at all.
    const CPoint outside{1500, 900};
    PressCaption(start);
    const struct {
        const char* what;
        CPoint at;
        WORD cursor;
    } cases[] = {
        {"the own inner working area is no target", inner, 776},
        {"another frame's working area", extra, 1365},
        {"outside every working area", outside, 776},
    };
    // The cursor is cleared before each move, so the handle read afterwards was set by that move.
    // Without this the third case could pass on a 776 left by an earlier one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetCursor(nullptr);
        MoveTo(c.at);
        EXPECT_EQ(::GetCursor(), DragCursor(c.cursor));
    }
    ReleaseAt(outside);
}

TEST_F(EmbeddedDrag, OneDirectionBeyondTheDeadZoneIsEnoughToDrag)
{
    const CPoint start = CaptionPoint();
    PressCaption(start);
    // The default dead zone is two pixels; the pointer stays over the area's own caption.
    const struct {
        const char* what;
        CPoint offset;
        bool drags;
    } cases[] = {
        {"on the dead zone's edge", {2, 2}, false},
        {"beyond it across only", {3, 0}, true},
        {"beyond it down only", {0, 3}, true},
        {"beyond it up only", {0, -3}, true},
    };
    // Offsets count from the press point, not from the previous move: going from {2, 2} to {3, 0}
    // is only one pixel across, yet it drags because 3 exceeds 2. The edge case runs first, before
    // any move of this press has left the dead zone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetCursor(nullptr);
        MoveTo(CPoint{start.x + c.offset.x, start.y + c.offset.y});
        EXPECT_EQ(::GetCursor(), c.drags ? DragCursor(776) : nullptr);
    }
    // The pointer comes back to where the caption was pressed, so this release ends the drag and
    // the area stays with its frame.
    ReleaseAt(start);
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), &Area());
}

TEST_F(EmbeddedDrag, AMoveWithinTheDeadZoneOnlyTracksTheCaption)
{
    const CPoint start = CaptionPoint();
    PressCaption(start);
    ::SetCursor(nullptr);
    // Two pixels either way is still within the default dead zone.
    MoveTo(CPoint{start.x + 2, start.y - 2});
    // A null cursor here means that the move set none, since it was cleared just before.
    EXPECT_EQ(::GetCursor(), nullptr);
    EXPECT_EQ(Area().GetHotHit(), static_cast<UINT>(HTCAPTION));
    ReleaseAt(CPoint{start.x + 2, start.y - 2});
    EXPECT_EQ(AreaParent(), MainFrame().GetHostWindow()->GetSafeHwnd());
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), &Area());
}

TEST_F(EmbeddedDrag, DropsOntoNoTargetMoveNothing)
{
    // Taken before the first gesture, so every case is held against the same original parent.
    const HWND parent = AreaParent();
    const struct {
        const char* what;
        bool hideExtra;
        bool toInner;
    } cases[] = {
        {"onto the area's own inner working area", false, true},
        {"onto a working area that is hidden", true, false},
        {"outside every working area", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the visibility itself. The third one needs the extra area shown again
        // after the second hid it; otherwise its press would find no target and arm no drag.
        ExtraWorkingArea()->ShowWindow(c.hideExtra ? SW_HIDE : SW_SHOW);
        qvtest::DrainQueue();
        // The hidden area still lies where the pointer goes: the extra frame's middle.
        const CPoint drop = c.toInner     ? CentreOf(*Area().GetInnerWorkingArea())
                            : c.hideExtra ? CentreOf(*GetWorkingAreaServices().GetExtraScreenFrameWindow(Extra()))
                                          : CPoint{1500, 900};
        PressCaption(CaptionPoint());
        MoveTo(drop);
        ReleaseAt(drop);
        EXPECT_EQ(AreaParent(), parent);
        EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), &Area());
        EXPECT_EQ(Extra().GetEmbeddedWorkingArea(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        // The arrow is back after the release, whether or not the press had armed a drag.
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

TEST_F(EmbeddedDrag, ADropOntoAnotherFramesWorkingAreaMovesTheAreaThere)
{
    // The owners are found through the frames of the panes, which an owner gives the panes of the
    // areas it takes.
    CMultipleViewPane* inner = FirstDragPaneOf(*Area().GetInnerWorkingArea());
    // Both panes are looked up before the drop, while each working area is still with its first
    // owner.
    CMultipleViewPane* extra = FirstDragPaneOf(*ExtraWorkingArea());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(extra, nullptr);
    inner->SetOwnerFrame(&MainFrame());
    extra->SetOwnerFrame(&Extra());
    const CPoint drop = CentreOf(*ExtraWorkingArea());
    PressCaption(CaptionPoint());
    MoveTo(drop);
    ReleaseAt(drop);
    EXPECT_EQ(Extra().GetEmbeddedWorkingArea(), &Area());
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), nullptr);
    EXPECT_EQ(AreaParent(), Extra().GetHostWindow()->GetSafeHwnd());
    // The scene hid the main working area when it laid the area over it, so being visible now
    // shows that the move gave it back.
    EXPECT_NE(::IsWindowVisible(MainWorkingArea()->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::GetCapture(), nullptr);
}

}
