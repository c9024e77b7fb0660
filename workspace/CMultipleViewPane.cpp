/*
 * Routes the pane's window messages to its handlers and keeps its tag, kind, working area and
 * hidden flag. The handlers do little themselves: destruction goes on to the default handling,
 * while most others just return a fixed answer or nothing.
 */
#include "workspace/CMultipleViewPane.h"

#include "workspace/CWorkingAreaWnd.h"

const MessageMap* CMultipleViewPane::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMultipleViewPane::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMultipleViewPane::OnDestroy>(),
        WindowMessageEntry<WM_ERASEBKGND, &CMultipleViewPane::OnEraseBkgnd>(),
        WindowMessageEntry<WM_SIZE, &CMultipleViewPane::OnSize>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMultipleViewPane::OnMouseWheel>(),
        WindowMessageEntry<WM_CLOSE, &CMultipleViewPane::OnClose>(),
        WindowMessageEntry<WM_PAINT, &CMultipleViewPane::OnPaint>(),
    };
    // The link to CWnd's map lets messages not listed above be looked up there. Both objects are
    // static because the caller gets a pointer that outlives this call.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CMultipleViewPane::GetNotificationMap() const
{
    // With the end marker as sole entry the pane adds no notifications, and a lookup moves on to
    // the root map.
    static constexpr NotificationMapEntry entries[] = {
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// Both parameters have the same type, so tag and kind swapped at a call would still compile.
CMultipleViewPane::CMultipleViewPane(std::int32_t tag, std::int32_t kind) : m_kind(kind), m_tag(tag) {}

CMultipleViewPane::~CMultipleViewPane() = default;

BOOL CMultipleViewPane::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd,
                               UINT id, CCreateContext* context)
{
    return CWnd::Create(className, windowName, style, rect, parentWnd, id, context);
}

void CMultipleViewPane::SetWorkingArea(CWorkingAreaWnd* workingArea)
{
    m_workingArea = workingArea;
}

void CMultipleViewPane::SetShown(bool shown)
{
    // Stored inverted: shown = true gives m_hidden = false. The window itself is not touched.
    m_hidden = !shown;
}

CSegmentManager* CMultipleViewPane::GetSegmentManager() const
{
    return nullptr;
}

void CMultipleViewPane::UpdateWorkingArea() {}

ISegmentWorkingArea* CMultipleViewPane::GetWorkingArea() const
{
    // Converting to the interface needs the full CWorkingAreaWnd type, hence its include.
    return m_workingArea;
}

ISegmentView* CMultipleViewPane::MakeCellView()
{
    return nullptr;
}

void CMultipleViewPane::DestroyCellView(ISegmentView*) {}

int CMultipleViewPane::OnCreate(CREATESTRUCTW*)
{
    // Zero lets the window creation go on; -1 would make it fail.
    return 0;
}

void CMultipleViewPane::OnDestroy()
{
    Default();
}

BOOL CMultipleViewPane::OnEraseBkgnd(HDC)
{
    // TRUE tells Windows the background is dealt with, so no brush is painted over the area.
    return TRUE;
}

void CMultipleViewPane::OnSize(UINT, int, int) {}

BOOL CMultipleViewPane::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

void CMultipleViewPane::OnClose() {}

void CMultipleViewPane::OnPaint() {}
