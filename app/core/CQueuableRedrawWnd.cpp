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
    LeaveQueue();
}

void CQueuableRedrawWnd::LeaveQueue()
{
    if (m_binding != nullptr)
        CRedrawQueue::RemoveBound(*m_binding, *this);
}

CRedrawQueue* CQueuableRedrawWnd::GetBoundQueue() const
{
    if (m_binding == nullptr)
        return nullptr;
    std::lock_guard lock(m_binding->lock);
    return m_binding->queue;
}

int CQueuableRedrawWnd::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    if (CRedrawQueue* queue = GetCurrentRedrawQueue())
        m_binding = queue->GetBinding();
    return 0;
}

void CQueuableRedrawWnd::OnDestroy()
{
    // Whatever thread destroys the window: a queue left holding it would repaint a dead window.
    LeaveQueue();
    m_binding = nullptr;
    Default();
}

void CQueuableRedrawWnd::QueueRedraw(const RECT* rect, HRGN region, UINT flags)
{
    CRedrawQueue* const current = GetCurrentRedrawQueue();
    if (current == nullptr || current != GetBoundQueue()) {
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
    current->Enqueue(*this);
}

void CQueuableRedrawWnd::FlushRedraw()
{
    if ((m_pendingFlags & kDeferredFlags) != 0)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, m_pendingFlags);
    m_pendingFlags = 0;
    LeaveQueue();
}
