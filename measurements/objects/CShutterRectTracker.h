#pragma once
// The frame with which the user draws and edits the rectangular or elliptical manual shutter of a
// bitmap view: a rubber band for a new shutter, eight resize handles and a move area for an
// existing one, the outline with its handles, and a record of what it draws for automation
// clients. Its tracking shows no feedback of its own (DrawTrackerRect and OnChangedRect do
// nothing); the view repaints after the call. Used on the thread of its view only.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

class CBitmapView;
class CDC;
class CWnd;

class CShutterRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 0x1,
        dottedLine = 0x2,
        hatchedBorder = 0x4,
        resizeInside = 0x8,
        resizeOutside = 0x10,
        hatchInside = 0x20,
    };
    // Handles 0 to 7 (corners, then the sides' middles), 8 the move area inside the rectangle and
    // 9, for the cursor only, the hatched border between two handles.
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2, // the handle a rubber band drags
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
        hitBetweenHandles = 9,
    };
    // The shutter the tracker edits.
    enum ShutterShape : int {
        rectangleShape = 1,
        ellipseShape = 2,
        noShape = 3,
    };

    // Over `rect` (client coordinates of the view) with the shared handle size and a minimum of
    // twice that; the shape follows the view's shutter tool or, without one, its manual shutter.
    // `view` may be null (no shape, no automation record, no image to watch).
    CShutterRectTracker(const RECT& rect, UINT style, CBitmapView* view);

    // Does nothing: the view repaints after the tracking.
    virtual void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* window);
    // Keeps the edges that `handle` moves at least the minimum size from the opposite ones; the
    // move area keeps its size by itself.
    virtual void AdjustRect(int handle, RECT* rect);
    // Does nothing.
    virtual void OnChangedRect(const RECT& rectOld);
    // Bits 0 to 7 of the handles shown: the sides' middles only when the rectangle has room.
    virtual UINT GetHandleMask() const;
    // Releases the mouse capture when the capture window holds it.
    virtual ~CShutterRectTracker();
    // The handle size for `rect` (the tracker's rectangle when null): no more than half the
    // smaller side unless the handles lie outside.
    virtual int GetHandleSize(const RECT* rect = nullptr) const;

    CShutterRectTracker(const CShutterRectTracker&) = delete;
    CShutterRectTracker& operator=(const CShutterRectTracker&) = delete;

    // The outline by the shape, the hatching and the handles by the style, with the DC's origins
    // at (0, 0) for the call; with the draw-context switch on, the view's "drawContext" record
    // gets "shutterTracker".
    void Draw(CDC* dc);
    // For WM_SETCURSOR over `view` (HTCLIENT only): the cursor of the handle under the cursor
    // position; false when it hits nothing, so the view sets its own.
    bool SetHandleCursor(CWnd* view, UINT hitTest);
    // The handle (0 to 8) under a client point, or hitNothing.
    int HitTestHandles(POINT point) const;
    // The square of handle 0 to 7 of the normalised rectangle; empty for any other.
    RECT GetHandleRect(int handle) const;
    // The normalised rectangle with everything drawn around it.
    RECT GetTrueRect() const;

    // Moves or resizes by the handle under `point`: false when it hits nothing, else TrackHandle.
    bool Track(CWnd* view, POINT point, bool allowInvert, CWnd* clipTo);
    // Drags a new rectangle from `point` by its bottom-right corner.
    bool TrackRubberBand(CWnd* view, POINT point, bool allowInvert);
    // Holds the capture and runs the thread's messages until the left button is released (the
    // rectangle kept), Escape, the right button or a quit message cancels (the rectangle as it
    // was; the quit is posted again for the thread's own loop), or the capture goes elsewhere
    // (false, the tracker's view cleared). While the cursor is outside the view the rectangle is
    // the saved one and the view is invalidated. When the tracker's view is cleared meanwhile (its
    // view let it go) the loop ends there, without cancelling, and the answer is false: the view
    // is not read again. Otherwise true when the view's image or section plane
    // changed meanwhile, otherwise when the rectangle changed. False at once when a window holds
    // the capture already.
    bool TrackHandle(int handle, CWnd* view, POINT point, CWnd* clipTo);

    UINT m_nStyle = 0;
    CRect m_rect;
    CRect m_rectInitial;
    CSize m_sizeMin;
    int m_nHandleSize = 0;
    int m_nShape = noShape;
    BOOL m_bAllowInvert = FALSE;
    CRect m_rectLast; // the class library's tracker keeps its last band here; zero
    CSize m_sizeLast;
    bool m_bErase = false;
    bool m_bFinalErase = false;
    CWnd* m_captureWindow = nullptr; // the view while it tracks
    CWnd* m_clipWindow = nullptr;    // the caller's, for the call
    CBitmapView* m_view = nullptr;   // The view deletes its tracker before it dies.
    bool m_bResized = false;         // a handle other than the move area was dragged
    bool m_bFinished = false;        // a tracking that had moved the rectangle was cancelled
    CRect m_rectSaved;

private:
    // What every tracker shares, made on first use and kept for the rest of the process.
    struct SharedResources {
        HBRUSH hatchBrush = nullptr; // 8 x 8 diagonal lines
        HPEN dottedPen = nullptr;    // one pixel, black
        int handleSize = 4;
        HCURSOR cursors[10] = {}; // by handle, 9 between handles on a hatched border
    };
    static const SharedResources& Shared();
};
