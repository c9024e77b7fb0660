#pragma once
// One of smart docking's four edge guides: a small layered window above everything at the middle
// of one edge of the frame, a tile with an arrow towards that edge (sides 0 left, 1 right,
// 2 top, 3 bottom).
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

class CSmartDockingEdgeGuideWnd : public CWnd {
public:
    CSmartDockingEdgeGuideWnd() = default;
    ~CSmartDockingEdgeGuideWnd() override;

    // Makes the hidden window for `side`, owned by `owner`.
    BOOL Create(int side, CWnd* owner);
    // Shows it at the middle of the `side` edge of `frame` (screen), inside it.
    void ShowAt(const CRect& frame);
    void Hide();
    void Highlight(BOOL highlight);
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsPtIn(CPoint screenPoint) const;
    int GetSide() const { return m_nSide; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nSide = 0;
    BOOL m_bHighlighted = FALSE;
};
