#pragma once
// A floating frame that holds several dockable panes at once, laid out by a container manager
// of its own: side by side or one above the other, with dividers between them that the user
// drags. It takes only the panes it accepts; a frame that has lost its last pane goes when it
// is sent AFX_WM_CHECKEMPTYMINIFRAME (it sends that to itself when its last pane leaves).
#include "platform/mfc/docking/CPaneFrameWnd.h"

#include <memory>

class CDockablePane;
class CPaneContainerManager;

class CMultiPaneFrameWnd : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMultiPaneFrameWnd();
    ~CMultiPaneFrameWnd() override;

    // Whether `pane` may join the frame: the base takes any dockable pane not yet in it.
    BOOL CanAcceptPane(const CBasePane* pane) const override;
    // Takes `pane` in when the frame accepts it: the first fills the frame, each further one
    // goes beside the last, at its right, with a divider between them.
    void AddPane(CBasePane* pane) override;
    // Puts `pane` beside `target` (a pane of the frame) on its `alignment` side (CBRS_ALIGN_
    // bit), with a divider between them. FALSE when the frame does not accept the pane or
    // `target` is not in it.
    virtual BOOL DockPane(CDockablePane* pane, CDockablePane* target, DWORD alignment);
    void RemovePane(CBasePane* pane, BOOL destroy = FALSE, BOOL noDelayedDestroy = FALSE) override;
    void ReplacePane(CBasePane* oldPane, CBasePane* newPane) override;
    // Docks every pane of the frame back where it lay before it floated; the frame goes with
    // the last. FALSE when no pane could go back.
    virtual BOOL DockFrame();
    void RecalcLayout(BOOL notify = TRUE) override;
    void GetMinSize(CSize& size) const override;
    void SizeToContent() override;

    CPaneContainerManager& GetContainerManager() const { return *m_containers; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The panes show their own captions exactly when they share the frame; the frame's title is
    // its first pane's.
    void RefreshPaneCaptions();

    std::unique_ptr<CPaneContainerManager> m_containers;
};
