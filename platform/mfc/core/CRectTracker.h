#pragma once
// A rectangle the user drags out with the mouse (a rubber band). The tracking loop holds the
// capture and serves the queue until the left button is released, Esc or the right button is
// pressed, or the capture is lost. Derived trackers draw the band their own way
// (DrawTrackerRect) and adjust or follow the rectangle (AdjustRect, OnChangedRect).
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

class CDC;
class CWnd;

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
    // The handle a rubber band drags: its bottom-right corner.
    static constexpr int hitBottomRight = 2;

    CRectTracker();
    CRectTracker(const RECT* rect, UINT style);
    virtual ~CRectTracker() = default;

    // Tracks a rectangle from `point` (client coordinates of `window`) to the cursor. TRUE, with
    // m_rect normalised, when the left button was released over a rectangle that is not empty;
    // FALSE, with m_rect as it was, when cancelled, when another window holds the capture or
    // when `window` belongs to another thread. Without `allowInvert` the band never extends
    // above or left of the press point.
    BOOL TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert = TRUE);

    // The size of the resize handles, no more than half the rectangle's smaller side unless
    // the handles lie outside it.
    [[nodiscard]] int GetHandleSize(const RECT* rect = nullptr) const;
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
    [[nodiscard]] virtual UINT GetHandleMask() const;

    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize = 8;
    UINT m_nStyle = 0;
    CRect m_rectLast;     // the band the default drawing drew last
    CSize m_sizeLast;     // the width of its lines
    BOOL m_bErase = FALSE;
    BOOL m_bFinalErase = FALSE;
};
