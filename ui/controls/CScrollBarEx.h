#pragma once
// A complete scroll-bar control drawn from the METRO scroll-bar styles. It keeps its own range,
// page and position and answers every scroll-bar message itself, so the window's own scroll-bar
// procedure never sees them; it hit-tests, drags the thumb, repeats arrow and page presses and
// tells its parent through WM_HSCROLL or WM_VSCROLL as any scroll bar does. SBS_VERT makes it
// vertical. Without its styles it draws the classic frame controls and plain fills.
#include "platform/base/Types.h"
#include "platform/mfc/controls/CScrollBar.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/ScrollBarValues.h"

class CDC;

class CScrollBarEx : public CScrollBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // What lies under a point.
    static constexpr int kHitNone = 0;
    static constexpr int kHitFirstArrow = 1;
    static constexpr int kHitSecondArrow = 2;
    static constexpr int kHitThumb = 3;
    static constexpr int kHitPageBefore = 4;
    static constexpr int kHitPageAfter = 5;
    static constexpr int kHitTrack = 6; // a track without a thumb

    // A press on an arrow or a page area steps once, again when the delay timer fires, then at
    // every tick of the repeat timer; periods in milliseconds.
    static constexpr UINT_PTR kDelayTimer = 1221;
    static constexpr UINT kDelayPeriod = 500;
    static constexpr UINT_PTR kRepeatTimer = 1331;
    static constexpr UINT kRepeatPeriod = 50;
    // Farther than this from the press point across the bar, a dragged thumb returns to where it
    // was pressed.
    static constexpr int kDragTolerance = 150;

    // When set, the object deletes itself once its window is gone.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    // The part under `screen`.
    virtual int HitTest(POINT screen) const;
    // The thumb in client coordinates, empty when the bar has none; while the thumb is dragged,
    // where it is dragged to.
    CRect GetThumbRect(const CRect& client, bool horizontal) const;

    // The part under the mouse and the one held down (hit codes, 0 for none).
    int GetHoverPart() const { return m_hoverPart; }
    int GetPressedPart() const { return m_pressedPart; }
    // Bit 0 the first arrow, bit 1 the second one.
    UINT GetArrowDisableFlags() const { return m_values.disabledArrows; }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // The bar's geometry along its length: arrow ends and the usable track.
    struct Layout {
        CRect client;
        bool horizontal = false;
        int arrowLength = 0; // the full arrow length of the metrics
        CRect firstArrow;
        CRect secondArrow;
        CRect thumb; // empty when none is shown
    };
    bool IsHorizontal() const;
    Layout MeasureLayout() const;
    bool IsInactive() const;

    LRESULT SetScrollInformation(const SCROLLINFO& info, bool redraw);
    LRESULT GetScrollInformation(SCROLLINFO& info) const;
    LRESULT GetScrollBarInformation(SCROLLBARINFO& info) const;
    LRESULT SetRange(int minimum, int maximum, bool redraw);
    void Clamp();

    void OnMouseMove(WPARAM keys, POINT client);
    void OnLeftButtonDown(POINT client);
    void OnTimer(UINT_PTR id);
    void EndTracking();
    void DragThumb(POINT screen);
    void ScrollStep();
    void Notify(WORD code, int position = 0) const;
    void StopTimers();
    // Mouse changes repaint with erasing, state changes without.
    void RedrawNow(bool erase);

    void OnPaint();
    struct Renderers;
    void Paint(CDC& dc, const Layout& layout);
    void PaintArrow(CDC& dc, const Layout& layout, const Renderers& renderers, bool second, bool inactive);

    bool m_autoDelete = false;
    // Range, page, position and the arrows' disable bits, under the rules every scroll bar keeps.
    platform::ScrollBarValues m_values;
    bool m_trackingLeave = false;
    bool m_moved = false;
    int m_hoverPart = kHitNone;
    int m_pressedPart = kHitNone;
    HWND m_previousCapture = nullptr; // Given back when the bar lets go; may be gone by then.
    UINT_PTR m_delayTimer = 0;
    UINT_PTR m_repeatTimer = 0;
    CPoint m_pressPoint; // screen
    CRect m_pressThumb;  // the thumb when it was pressed
    CRect m_dragThumb;   // where it is dragged to
    int m_dragPosition = 0;
};
