#pragma once
// The docking MDI frame: its frame implementation comes from the replaceable class, and
// after each layout AdjustClientArea lets the program fit what the MDI client holds.
#include "platform/mfc/frames/CMDIFrameWnd.h"
#include "platform/mfc/frames/DockingFrame.h"
#include "platform/mfc/core/CRect.h"

#include <memory>

class CBasePane;
class CDockablePane;
class CPaneFrameWnd;
class CDockingManager;
class CMFCPopupMenu;

class CMDIFrameWndEx : public DockingFrame<CMDIFrameWnd> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Throws std::invalid_argument when the frame-implementation class or the docking-manager
    // class cannot be made.
    CMDIFrameWndEx();
    ~CMDIFrameWndEx() override;

    // The docking manager and the operations forwarded to it come from DockingFrame.

    // Asked before a floating frame of this frame's panes closes; TRUE lets it close.
    virtual BOOL OnCloseMiniFrame(CPaneFrameWnd* miniFrame);

    CFrameImpl* GetFrameImpl() const { return m_pFrameImpl.get(); }

    // A popup menu of the class library opens (FALSE keeps it closed) and closes; the
    // frame is told once each per popup.
    virtual BOOL OnShowPopupMenu(CMFCPopupMenu* popup);
    virtual void OnClosePopupMenu(CMFCPopupMenu* popup);

    // Lays out the outer dock sites, the docked panes with their dividers and the MDI client,
    // then AdjustClientArea.
    void RecalcLayout(BOOL notify = TRUE) override;
    // Runs after each layout, when the MDI client has its place.
    virtual void AdjustClientArea();

protected:
    // AFX_WM_ON_PRESS_CLOSE_BUTTON: the frame leaves the close to the pane (0).
    virtual LRESULT OnPressCloseButton(WPARAM wParam, LPARAM lParam);
    // Panes whose showing waited appear once the frame is shown.
    void OnWindowPosChanged(WINDOWPOS* position);
};
