#pragma once
// The skin of horizontal progress bars, attached to any existing "msctls_progress32" window: a
// flat bar over a framed trough, coloured by the bar's state (normal, error, paused), with a soft
// highlight that sweeps along it every few seconds, or in marquee mode only a segment that runs
// through the bar again and again. Vertical bars keep their native drawing.
//
// Without the styles the bar is drawn in plain colours and the sweep stops.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CSubclassWnd.h"

class CDC;
class CSkinnedControlRenderer;

class CSubclassProgressCtrl : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The timer of the sweep, and its period in milliseconds.
    static constexpr UINT_PTR kAnimationTimer = 4736;
    static constexpr UINT kAnimationPeriod = 30;
    // Pixels the highlight moves per tick.
    static constexpr int kAnimationStep = 9;

    // The progress subclass of `window`, made (auto-deleting, with the sweep's timer started)
    // when the window has none yet; null when none can be made.
    static CSubclassProgressCtrl* Subclass(HWND window);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The part of the client area the bar covers, frame pixel included: all of it in marquee
    // mode or for an empty range, else from the left in proportion to the position, within the
    // trough.
    CRect GetBarRect() const;
    // 0 normal, 1 error, 2 paused.
    int GetBarState() const { return m_barState; }
    // The highlight's width (-1 before the first paint, 0 once the styles failed to load) and
    // its left edge in client coordinates.
    int GetHighlightWidth() const { return m_highlightWidth; }
    int GetHighlightPosition() const { return m_highlightPosition; }

private:
    DWORD Style() const;
    void SetBarState(int state);
    void OnPaint(HDC given);
    void Paint(CDC& target);
    // The shine over the bar (with a bar renderer), then the highlight segment `highlight`.
    void PaintSweep(CDC& dc, CSkinnedControlRenderer& highlight, CSkinnedControlRenderer* bar, const CRect& barRect);
    void OnAnimationTick();

    int m_barState = 0;
    int m_highlightWidth = -1;
    int m_highlightPosition = 0;
    UINT_PTR m_animationTimer = 0;
};
