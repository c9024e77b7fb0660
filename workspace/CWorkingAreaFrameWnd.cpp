/*
 * A frame window that owns one working area and otherwise behaves as CFrameWndEx does. Window
 * creation, layout and command routing go straight to the base class. The frame offers its client
 * window as the host, names no owner frame, and ignores requests for full screen.
 */
#include "workspace/CWorkingAreaFrameWnd.h"

#include "workspace/CWorkingAreaWnd.h"

const MessageMap* CWorkingAreaFrameWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CWorkingAreaFrameWnd::OnCreate>(),
    };
    // Messages without an entry above are looked up in the map of CFrameWndEx.
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CWorkingAreaFrameWnd::GetNotificationMap() const
{
    // The list holds only its end marker, so every notification goes on to the root map.
    static constexpr NotificationMapEntry entries[] = {
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// The full-screen state receives a reference to a frame that is still being constructed, so its
// constructor must not call into the frame. The working area is built with pane tag 1 and pane
// kind 0; its window is not created here.
CWorkingAreaFrameWnd::CWorkingAreaFrameWnd()
    : m_fullScreenState(*this), m_workingArea(std::make_unique<CWorkingAreaWnd>(1, 0))
{
}

// Defined here, where CWorkingAreaWnd is a complete type, because the unique_ptr needs that to
// delete it.
CWorkingAreaFrameWnd::~CWorkingAreaFrameWnd() = default;

void CWorkingAreaFrameWnd::SetFullScreen(bool) {}

CWnd* CWorkingAreaFrameWnd::GetHostWnd()
{
    // Points at a member, so it is valid only as long as the frame and must not be deleted by the
    // caller.
    return &m_clientWindow;
}

CGenericFrameWnd* CWorkingAreaFrameWnd::GetOwnerFrame()
{
    return nullptr;
}

void CWorkingAreaFrameWnd::OnEmbeddedAreaClosed() {}

BOOL CWorkingAreaFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    return CFrameWndEx::PreCreateWindow(create);
}

BOOL CWorkingAreaFrameWnd::OnCreateClient(CREATESTRUCTW* create, CCreateContext* context)
{
    return CFrameWndEx::OnCreateClient(create, context);
}

BOOL CWorkingAreaFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return CFrameWndEx::OnCmdMsg(id, code, extra, handlerInfo);
}

void CWorkingAreaFrameWnd::RecalcLayout(BOOL notify)
{
    CFrameWndEx::RecalcLayout(notify);
}

int CWorkingAreaFrameWnd::OnCreate(CREATESTRUCTW* create)
{
    // The base's result must be returned: -1 from WM_CREATE makes Windows abandon the window.
    return CFrameWndEx::OnCreate(create);
}
