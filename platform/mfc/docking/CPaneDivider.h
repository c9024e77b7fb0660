#pragma once
// A pane divider: the strip between a docked dockable pane and what lies beside it. Dragging it
// with the left button resizes the pane it serves, within the limits of both sides' minimum
// sizes; over it the pointer is the sizing cursor. Its left-button and set-cursor handling go
// through its message map, so a derived divider can swallow them.
#include "platform/mfc/docking/CBasePane.h"

#include <memory>

class CPaneContainer;
class CPaneContainerManager;

class CPaneDivider : public CBasePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CPaneDivider();
    ~CPaneDivider() override;

    // The thickness of every divider, in pixels.
    static int m_nDefaultWidth;

    // Creates the divider's window as a child of `parent` for panes docked at `alignment`.
    virtual BOOL CreateEx(DWORD exStyle, DWORD alignment, CWnd* parent, UINT id);
    using CWnd::CreateEx;

    // A default divider serves the panes docked at one edge of the frame's inner area.
    BOOL IsDefault() const { return m_bDefaultDivider; }
    void SetDefault(BOOL isDefault) { m_bDefaultDivider = isDefault; }
    // A vertical divider separates panes lying side by side.
    BOOL IsVertical() const { return (GetCurrentAlignment() & CBRS_ORIENT_VERT) != 0 ? TRUE : FALSE; }
    CPaneContainerManager* GetContainerManager() const { return m_pContainerManager.get(); }
    // A divider between the two sides of a container moves the split of that container.
    void SetSplitContainer(CPaneContainer* container) { m_pSplitContainer = container; }
    CPaneContainer* GetSplitContainer() const { return m_pSplitContainer; }

    // The thickness the panes of a default divider take from the inner area.
    int GetDockedSize() const { return m_nDockedSize; }
    void SetDockedSize(int size) { m_nDockedSize = size; }
    // Whether any pane of this divider shows.
    BOOL HasVisiblePanes() const;
    // Carves this divider's panes and itself off the edge of `inner`, never beyond it, and
    // places them; `inner` keeps what remains.
    void LayoutInside(CRect& inner, HDWP* batch = nullptr);

    // Moves the divider by `offset` (pixels along its sizing axis taken from x for a vertical
    // divider, y otherwise), clamped so that no side becomes smaller than its minimum; the
    // frame is laid out again when `adjustLayout`. Answers the distance actually moved.
    virtual int Move(CPoint offset, BOOL adjustLayout = TRUE);
    BOOL IsDragging() const { return m_bCaptured; }

    // The auto-hide mark: the divider serves an auto-hidden pane and lies in the manager's
    // auto-hide list; `restoreIndex` is where it lay in the pane list before.
    BOOL IsAutoHideMode() const { return m_bAutoHideMode; }
    void SetAutoHideMode(BOOL autoHide, int restoreIndex = -1)
    {
        m_bAutoHideMode = autoHide;
        m_nAutoHideRestoreIndex = restoreIndex;
    }
    int GetAutoHideRestoreIndex() const { return m_nAutoHideRestoreIndex; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnCancelMode();
    void DoPaint(CDC* dc) override;

    std::unique_ptr<CPaneContainerManager> m_pContainerManager;
    CPaneContainer* m_pSplitContainer = nullptr;
    BOOL m_bDefaultDivider = FALSE;
    BOOL m_bCaptured = FALSE;
    CPoint m_ptStart;
    int m_nDockedSize = 0;
    // How far the panes may grow at most: what the inner area kept at the last layout.
    int m_nRoomToGrow = 0;
    BOOL m_bAutoHideMode = FALSE;
    int m_nAutoHideRestoreIndex = -1;
};
