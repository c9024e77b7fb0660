#pragma once
// The tab control of the program's dialogs. Tabs along the top are painted here from control
// styles in the flat look with hot tracking, and the page area below them as a pane; other tab
// positions keep the common control's painting. Single tabs can be disabled: they refuse clicks
// and TCM_SETCURSEL, the keyboard skips them and they are drawn greyed. The scroll arrows of a
// row that does not fit are the skinned spin button, and static children get the pane's colour.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CTabCtrl.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CSpinButtonCtrlEx.h"

#include <vector>

class CDC;
class CSkinnedControlRenderer;

class CTabCtrlEx : public CTabCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Tab positions, from the style at every paint.
    static constexpr int kTop = 0;
    static constexpr int kBottom = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;
    // The style kind of the page area, beside the four positions.
    static constexpr int kPane = 4;
    // Tab style states.
    static constexpr int kTabNormal = 0;
    static constexpr int kTabHot = 1;
    static constexpr int kTabSelected = 2;
    static constexpr int kTabDisabled = 3;

    CTabCtrlEx();
    ~CTabCtrlEx() override;

    // True for tabs without a flag of their own (at or beyond the end of the flags).
    BOOL IsTabEnabled(int tab) const;
    // Disabling a tab does not move the selection away from it.
    void EnableTab(int tab, BOOL enable = TRUE);

    // Entry 255 of palette 100 of the pane style; the button face without the style.
    COLORREF GetPaneColor();
    // A solid brush of GetPaneColor, kept by the control and remade when the colour changes.
    HBRUSH GetPaneBrush();
    // The brush of the surface the control stands on; `onBarSurface` (may be null) tells whether
    // that is a bar's face, on which the alternative accent is drawn.
    HBRUSH GetSurfaceBrush(bool* onBarSurface);
    // The renderer of a tab position (kTop..kRight) or of kPane; null when the style does not load.
    CSkinnedControlRenderer* GetTabRenderer(int kind);

    // kTop, kBottom, kLeft or kRight from the window style.
    int GetTabPosition() const;
    // -1 for none.
    int GetHotTab() const { return m_hotTab; }
    int GetHorizontalPadding() const { return m_horizontalPadding; }
    int GetVerticalPadding() const { return m_verticalPadding; }
    // The member that takes over the common control's up-down child; without a window until the
    // row first needs its arrows.
    CSpinButtonCtrlEx& GetSpin() { return m_spin; }

    // One top tab: `tab` as the common control places it, `clip` the area being painted.
    void DrawTab(CDC& dc, int index, CRect tab, const CRect& clip, bool selected, bool hot);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void PreSubclassWindow() override;

    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPadding(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT flags, CPoint point);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);
    int OnCreate(CREATESTRUCTW* create);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSizing(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();

private:
    // Hot tab, paddings and font, at creation and at subclassing.
    void SetUp();
    // The first "msctls_updown32" child taken over by the spin member, once.
    void TakeOverUpDown();
    // The next enabled tab after `tab`, else the last enabled one; -1 for none.
    int NextEnabledAfter(int tab) const;
    // The previous enabled tab before `tab`, else the first enabled one; -1 for none.
    int PreviousEnabledBefore(int tab) const;
    // The tab a navigation key selects, -1 for no change; false when the key is not one.
    bool TabForKey(UINT key, int& tab) const;
    void InvalidateTab(int tab);
    void PaintTop(CDC& dc, const CRect& clip);
    // The client area from 2 pixels above the display area down: the pane.
    CRect PageRect() const;
    // Where the visible arrows stand, from the top down to the pane; false without them.
    bool ArrowsRect(CRect& rect) const;

    CSpinButtonCtrlEx m_spin;
    int m_tabPosition = kTop;
    platform::GdiHandle<HBRUSH> m_paneBrush;
    COLORREF m_paneBrushColor = 0;
    int m_horizontalPadding = 3;
    int m_verticalPadding = 3;
    int m_hotTab = -1;
    bool m_leaveRequested = false;
    std::vector<bool> m_tabEnabled;
};
