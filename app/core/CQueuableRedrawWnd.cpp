#include "app/core/CQueuableRedrawWnd.h"

#include "platform/window/PaintFunctions.h"

namespace {

// Flags whose work is left to the flush: updating now, erasing now and the children.
constexpr UINT kDeferredFlags = RDW_UPDATENOW | RDW_ERASENOW | RDW_ALLCHILDREN;
// What the flush must still do, collected from every request.
constexpr UINT kCollectedFlags = RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE;

}

const MessageMap* CQueuableRedrawWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CQueuableRedrawWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CQueuableRedrawWnd::OnDestroy>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CQueuableRedrawWnd::~CQueuableRedrawWnd()
{
    // A window object may go without its window having been destroyed through it.
    if (m_boundQueue != nullptr && m_boundQueue == GetCurrentRedrawQueue())
        m_boundQueue->Remove(*this);
}

int CQueuableRedrawWnd::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    m_boundQueue = GetCurrentRedrawQueue();
    return 0;
}

void CQueuableRedrawWnd::OnDestroy()
{
    if (m_boundQueue != nullptr && m_boundQueue == GetCurrentRedrawQueue())
        m_boundQueue->Remove(*this);
    m_boundQueue = nullptr;
    Default();
}

void CQueuableRedrawWnd::QueueRedraw(const RECT* rect, HRGN region, UINT flags)
{
    if (m_boundQueue == nullptr || m_boundQueue != GetCurrentRedrawQueue()) {
        ::RedrawWindow(m_hWnd, rect, region, flags);
        return;
    }
    UINT notNow = kDeferredFlags;
    // An erase already asked for is not undone by a later request without one.
    if ((m_pendingFlags & RDW_ERASE) != 0)
        notNow |= RDW_NOERASE;
    if ((m_pendingFlags & RDW_FRAME) != 0)
        notNow |= RDW_NOFRAME;
    ::RedrawWindow(m_hWnd, rect, region, flags & ~notNow);

    const UINT base = m_pendingFlags != 0 ? m_pendingFlags : (flags & RDW_NOCHILDREN);
    m_pendingFlags = base | (flags & kCollectedFlags);
    m_boundQueue->Enqueue(*this);
}

void CQueuableRedrawWnd::FlushRedraw()
{
    if ((m_pendingFlags & kDeferredFlags) != 0)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, m_pendingFlags);
    m_pendingFlags = 0;
    if (m_boundQueue != nullptr && m_boundQueue == GetCurrentRedrawQueue())
        m_boundQueue->Remove(*this);
}
