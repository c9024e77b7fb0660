#pragma once
// The docking operations a docking frame forwards to its docking manager, the same whatever
// frame it derives from. Made for CFrameWnd and CMDIFrameWnd only (see DockingFrame.cpp).
#include <memory>

#include "platform/mfc/core/CRect.h"
#include "platform/window/Messages.h"

class CBasePane;
class CDockablePane;
class CDockingManager;

template <class Frame>
class DockingFrame : public Frame {
public:
    ~DockingFrame() override;

    // The frame's docking manager, made from the replaceable class; the operations below
    // forward to it.
    CDockingManager* GetDockingManager() const { return m_dockManager.get(); }
    BOOL EnableDocking(DWORD alignment);
    BOOL DockPane(CBasePane* pane, UINT dockSiteId = 0, LPCRECT rect = nullptr);
    BOOL AddPane(CBasePane* pane, BOOL tail = TRUE);
    BOOL RemovePaneFromDockManager(CBasePane* pane, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                   BOOL autoHide = FALSE, CBasePane* replacement = nullptr);
    void ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate);
    // Lays the frame out again.
    void AdjustDockingLayout();
    // Whether the docking pane may close (the close button, the pane menu's hide); TRUE.
    virtual BOOL OnCloseDockingPane(CDockablePane* pane);
    // The frame's menu bar sees the key messages (and the presses that end its menu mode)
    // before the frame's accelerators.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    std::unique_ptr<CDockingManager> m_dockManager;
};
