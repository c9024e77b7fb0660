#pragma once
// A rectangle the user drags out with the mouse (a rubber band), or moves and resizes by its
// handles. The tracking loops hold the capture and serve the queue until the left button is
// released, Esc or the right button is pressed, or the capture is lost. Derived trackers draw
// the band their own way (DrawTrackerRect) and adjust or follow the rectangle (AdjustRect,
// OnChangedRect).
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

class CDC;
class CWnd;

// The tracker's cursors in the class library's resources, by the way their handles move.
inline constexpr UINT AFX_IDC_TRACKNWSE = 0x7907;
inline constexpr UINT AFX_IDC_TRACKNESW = 0x7908;
inline constexpr UINT AFX_IDC_TRACKNS = 0x7909;
inline constexpr UINT AFX_IDC_TRACKWE = 0x790A;
inline constexpr UINT AFX_IDC_MOVE4WAY = 0x790B;

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // What a point hits: a handle (corners, then sides' middles) or the rectangle itself.
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,   // the handle a rubber band drags
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(const RECT* rect, UINT style);
    virtual ~CRectTracker() = default;

    // Tracks a rectangle from `point` (client coordinates of `window`) to the cursor. TRUE, with
    // m_rect normalised, when the left button was released over a rectangle that is not empty;
    // FALSE, with m_rect as it was, when cancelled, when another window holds the capture or
    // when `window` belongs to another thread. Without `allowInvert` the band never extends
    // above or left of the press point.
    BOOL TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert = TRUE);
    // Moves or resizes the rectangle by what `point` hits (HitTest): the handle's edges, or the
    // whole rectangle from inside it, follow the cursor at the offset they had from the point,
    // kept at least m_sizeMin apart (on their own sides unless `allowInvert`), adjusted by
    // AdjustRect. TRUE, with m_rect normalised, when the left button was released with the
    // rectangle changed; FALSE, with m_rect as it was, when the point hits nothing, tracking is
    // cancelled or cannot start (as TrackRubberBand), or nothing changed. The band is drawn on a
    // DC of `clipTo` when given, else of `window`.
    BOOL Track(CWnd* window, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);

    // The rectangle's line (just outside it), hatching and handles, by the style, on the DC with
    // its origins at (0, 0) for the call.
    void Draw(CDC* dc) const;
    // What the point (the rectangle's coordinates) hits: a handle of the mask, else hitMiddle
    // inside the rectangle (grown by the line) or anywhere on a hatched border, else hitNothing;
    // nothing outside GetTrueRect. Handles are numbered as shown, on the normalised rectangle;
    // NormalizeHit turns a number into that of the rectangle as it is, and back.
    int HitTest(CPoint point) const;
    // The handle of the normalised rectangle that `handle` of the rectangle as it is becomes:
    // left and right swap when it is inverted across, top and bottom when inverted up and down.
    int NormalizeHit(int handle) const;
    // The square of a handle (0 to 7) of the normalised rectangle, grown by its line and, for
    // handles outside, by the handle size less one.
    void GetHandleRect(int handle, CRect* rect) const;
    // For WM_SETCURSOR over `window` (HTCLIENT only): the cursor of what the cursor position hits
    // (the four-way cursor for the rectangle itself). FALSE when it hits nothing, so the window
    // sets its own.
    BOOL SetCursor(CWnd* window, UINT hitTest) const;

    // The size of the resize handles, no more than half the rectangle's smaller side unless
    // the handles lie outside it.
    int GetHandleSize(const RECT* rect = nullptr) const;
    // The rectangle with everything the tracker draws around it.
    void GetTrueRect(RECT* trueRect) const;

    // Draws the band (m_bErase set: erases the band drawn last, m_bFinalErase set: for the
    // last time). The default inverts a one-pixel frame, so that drawing it again erases it.
    virtual void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* window);
    // May change the rectangle the cursor made, before it is drawn.
    virtual void AdjustRect(int handle, RECT* rect);
    // After the rectangle changed from `rectOld`.
    virtual void OnChangedRect(const CRect& rectOld);
    // The handles shown: the four corners always, the sides when the rectangle has room.
    virtual UINT GetHandleMask() const;

    CRect m_rect;
    CSize m_sizeMin;
    BOOL m_bAllowInvert = FALSE;
    int m_nHandleSize = 8;
    UINT m_nStyle = 0;
    CRect m_rectLast;     // the band the default drawing drew last
    CSize m_sizeLast;     // the width of its lines
    BOOL m_bErase = FALSE;
    BOOL m_bFinalErase = FALSE;

private:
    // The loop both tracking calls share: the edges that `handle` moves follow the cursor from
    // `point`.
    BOOL TrackHandle(int handle, CWnd* window, CPoint point, CWnd* clipTo);
};
