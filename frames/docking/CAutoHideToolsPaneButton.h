#pragma once
// One of the frame's two side auto-hide bars: every frame has exactly one at its left edge
// (control identifier 59413) and one at its right edge (59414), made with the frame and hidden
// while empty. The tools panel and the thumbnails bar collapse onto them when they are unpinned.
// The bar shows the name of its first pane as turned text and, when there is room, a large arrow
// pointing into the frame; resting the pointer anywhere over it slides that pane in.
#include "platform/mfc/docking/CAutoHideDockSite.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"

struct CCreateContext;

class CAutoHideToolsPaneButton : public CMFCAutoHideBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kLeftBarId = 59413;
    static constexpr UINT kRightBarId = 59414;

    CAutoHideToolsPaneButton();
    ~CAutoHideToolsPaneButton() override;

    // The bar's own auto-hide dock site, a strip of no width at its outer edge.
    CDockSite* GetParentDockSite() const override;
    // Only the name of the first pane counts: 0 wide while the bar holds no button, else the
    // vertical text height plus 2 pixels (scaled); as tall as anything.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // All painting is done by the paint handler.
    void DoPaint(CDC*) override {}
    BOOL IsDragMode() const override { return FALSE; }
    // The sliding pane lies above the bar: the bar goes to the bottom of the Z order and its
    // first pane to the top before the sliding starts or ends.
    void SetActiveInGroup(BOOL active) override;

    using CMFCAutoHideBar::Create;
    using CMFCAutoHideBar::CreateEx;
    // Creates the bar at `alignment` (CBRS_ALIGN_LEFT or CBRS_ALIGN_RIGHT) of `parentFrame`.
    virtual BOOL Create(DWORD alignment, CWnd* parentFrame);
    // The window, hidden, collapsed to the frame's edge (the rectangle given is not used), and
    // the own dock site. The extended style is not used either.
    virtual BOOL CreateEx(DWORD exStyle, DWORD alignment, const RECT& rect, CWnd* parentFrame, DWORD controlBarStyle,
                          CCreateContext* context);
    // Places the bar with `flags` plus SWP_NOACTIVATE; whether it succeeded.
    virtual BOOL MoveBar(const CWnd* insertAfter, const CRect& rect, UINT flags);

    // The control identifier that goes with an alignment: 59413 left, 59414 right, else 0.
    static UINT BarIdFor(DWORD alignment);
    const CAutoHideDockSite& GetOwnDockSite() const { return m_ownDockSite; }

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnDestroy();

private:
    // What the paint handler draws, into `dc`.
    void PaintBar(CDC& dc);

    CAutoHideDockSite m_ownDockSite;
};
