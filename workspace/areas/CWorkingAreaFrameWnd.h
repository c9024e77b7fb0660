#pragma once
// The top-level frame of a working area outside the main frame: a further monitor's screen of a
// layout, a separate working-area window or the analyses window. Its client area holds one plain
// child window in which the working area sits; what the frame does not handle itself goes to
// the main frame. It cannot be minimised and can host an embedded working area over its own.
#include "app/notify/CNotificationTarget.h"
#include "frames/bars/CFullScreenState.h"
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/frames/CFrameWndEx.h"

#include <memory>

class CWorkingAreaWnd;

class CWorkingAreaFrameWnd : public CFrameWndEx, public CNotificationTarget, public CEmbeddedWorkingAreaGenericOwner {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The control id of the client window.
    static constexpr UINT kClientWindowId = 59648;
    // The smallest tracking size outside full screen.
    static constexpr int kMinimumTrackSize = 150;

    // Makes the working area object (pane tag 1, pane kind 0); no windows yet.
    CWorkingAreaFrameWnd();
    ~CWorkingAreaFrameWnd() override;
    CWorkingAreaFrameWnd(const CWorkingAreaFrameWnd&) = delete;
    CWorkingAreaFrameWnd& operator=(const CWorkingAreaFrameWnd&) = delete;

    // The flag is cleared when the object goes (null watches nothing): a failed window creation
    // may or may not have taken the object with it, and its maker must know which.
    void WatchLifetime(bool* alive) { m_alive = alive; }

    CWorkingAreaWnd* GetWorkingArea() const { return m_workingArea.get(); }
    CFullScreenState& GetFullScreenState() { return m_fullScreenState; }
    // Enters or leaves full screen when the wish differs from the state, and lays out again.
    void SetFullScreen(bool on);

    // --- The embedded-working-area owner
    CWnd* GetHostWindow() override;
    CFrameWnd* GetFrame() override { return this; }
    void OnEmbeddedWorkingAreaClosed() override;
    IFrameWorkingArea* GetMainWorkingArea() override;

    // --- Frame overrides
    BOOL PreCreateWindow(CREATESTRUCTW& create) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void RecalcLayout(BOOL notify = TRUE) override;

    const NotificationMap& GetNotificationMap() const override;

protected:
    BOOL OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
    int OnCreate(CREATESTRUCTW* create);
    void OnAppExit();
    void OnClose();
    void OnDestroy();
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    void OnMouseHWheel(UINT flags, short delta, POINT point);
    void OnActivateApp(BOOL active, DWORD threadId);
    void OnShowWindow(BOOL show, UINT status);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu);
    void OnMove(int x, int y);

    // Notification 1: the look changed.
    INT_PTR OnLookChanged(UINT_PTR, UINT_PTR);

private:
    // Where the commands and the vertical wheel this frame does not handle go: its parent frame,
    // else the main window; null when that is this frame or has no window.
    CWnd* HandOnTarget();

    CWnd m_clientWindow;
    CFullScreenState m_fullScreenState;
    std::unique_ptr<CWorkingAreaWnd> m_workingArea;
    bool m_registered = false;
    bool m_shownOnce = false;
    bool* m_alive = nullptr;
};
