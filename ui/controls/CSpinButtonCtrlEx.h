#pragma once
// The class library's up-down control with its own look: two flat halves with arrow glyphs in
// four states each (normal, hot, pressed, disabled) and, beside an edit it is aligned to, the
// edit's frame continued around it so that both read as one field. It names itself in its
// buddy's "BUDDY_UPDOWN_HWND" property for the edit's frame to find. Stepping, acceleration and
// keys stay the native control's.
#include "platform/mfc/controls/CSpinButtonCtrl.h"
#include "platform/mfc/core/CRect.h"

#include <string>

class CDC;

class CSpinButtonCtrlEx : public CSpinButtonCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Half states.
    static constexpr int kNormal = 0;
    static constexpr int kHot = 1;
    static constexpr int kPressed = 2;
    static constexpr int kDisabled = 3;
    // A pressed half stays pressed while the pointer is this many pixels (times the interface
    // scale) outside it.
    static constexpr int kPressedGrace = 5;

    // Draws the whole control into `dc` (client coordinates).
    virtual void Paint(CDC& dc);
    // 0 the first half (up, or left), 1 the second, -1 elsewhere: the strip of 2 pixels next to
    // an aligned buddy belongs to neither.
    int HitTest(CPoint client) const;
    // The drawn rectangle of half 0 or 1; any other part: both together.
    void GetPartRect(int part, CRect& rect) const;
    // Recomputes both half states for the pointer at `client`; true when either changed.
    bool UpdateStates(CPoint client);

    int GetFirstState() const { return m_firstState; }
    int GetSecondState() const { return m_secondState; }
    int GetPressedPart() const { return m_pressedPart; }
    // The arrow style chosen for the orientation, look and interface scale.
    std::wstring GetArrowStyleName() const;
    // The half-button style chosen for the look.
    std::wstring GetButtonStyleName() const;

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    LRESULT OnSetBuddy(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    void OnPaint();

private:
    HWND BuddyWindow() const;
    bool IsHorizontal() const;
    bool IsAlignedRight() const;
    bool IsAlignedLeft() const;
    // The client area less the side towards an aligned buddy: the rectangle the edge is drawn in.
    CRect EdgeInnerRect() const;
    void MarkBuddy(HWND buddy);
    void UnmarkBuddy(HWND buddy);
    // The states for where the pointer is now; repaints on a change.
    void UpdateFromCursor();
    void UpdateAndRepaint(CPoint client);
    void PaintBuddyEdge(CDC& dc, HWND buddy);

    int m_firstState = kDisabled;
    int m_secondState = kDisabled;
    int m_pressedPart = -1;
    bool m_leaveRequested = false;
};
