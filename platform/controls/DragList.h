#pragma once
// Drag lists: list boxes whose items the user drags. MakeDragList makes a list box tell its
// parent, through the registered message named DRAGLISTMSGSTRING, when a drag may begin, while
// it moves, and when it ends; the parent answers where the item may go, marks the place with
// DrawInsert and finds items under the pointer with LBItemFromPt.
#include "platform/base/Types.h"

inline constexpr const wchar_t* DRAGLISTMSGSTRING = L"commctrl_DragListMsg";

// DRAGLISTINFO's notifications.
inline constexpr UINT DL_BEGINDRAG = 0x0485;    // answer TRUE to start the drag
inline constexpr UINT DL_DRAGGING = 0x0486;     // answer a cursor code
inline constexpr UINT DL_DROPPED = 0x0487;
inline constexpr UINT DL_CANCELDRAG = 0x0488;

// The cursor codes a parent answers DL_DRAGGING with.
inline constexpr UINT DL_STOPCURSOR = 1;
inline constexpr UINT DL_COPYCURSOR = 2;
inline constexpr UINT DL_MOVECURSOR = 3;

// The lParam of the drag-list message; the pointer is in screen coordinates.
struct DRAGLISTINFO {
    UINT uNotification;
    HWND hWnd;
    POINT ptCursor;
};

// Makes `list` (a list box) a drag list: a press of the left button over an item sends
// DL_BEGINDRAG to its parent, and a true answer starts a drag with the mouse captured: each move
// sends DL_DRAGGING (the answer picks the cursor), the release DL_DROPPED, and Esc or the loss of
// the capture DL_CANCELDRAG. While the pointer rests the drag keeps sending DL_DRAGGING on a
// timer, so that the parent's LBItemFromPt can scroll. A false answer leaves the press to the
// list box. FALSE for a window that is not a list box of the calling thread, or already one.
BOOL MakeDragList(HWND list);

// The item of `list` under a screen point; -1 when none is. With `autoScroll`, a point above or
// below the list (within its width) scrolls the list by one item toward it once
// kDragListScrollDelay milliseconds have passed since the pointer left it or the list last
// scrolled, on the clock of the messages the thread handles.
int LBItemFromPt(HWND list, POINT screen, BOOL autoScroll);

// Draws the insertion arrow in `parent` left of `list`, pointing at the top edge of `item` (the
// item count: below the last item), erasing the one drawn before for that list; -1 only erases.
void DrawInsert(HWND parent, HWND list, int item);

namespace platform {

inline constexpr DWORD kDragListScrollDelay = 200;
// The drag's timer, a system timer of the list (WM_SYSTIMER with this id).
inline constexpr UINT_PTR kDragListTimer = 0xFFFE;
inline constexpr UINT kDragListTimerPeriod = 100;
// The arrow DrawInsert draws: its size, and its right edge one pixel left of the list.
inline constexpr int kDragInsertArrowWidth = 8;
inline constexpr int kDragInsertArrowHeight = 9;

// The registered number of DRAGLISTMSGSTRING.
UINT DragListMessage();

}
