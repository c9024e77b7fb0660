/*
 * Keeps windows awaiting repaint in a circular list threaded through the windows themselves, and
 * records each thread's current queue. Windows reach their queue through a shared binding, which
 * End clears so that late removals find nothing. Where both locks are needed, the binding's is
 * taken before the list's.
 */
#include "app/core/CRedrawQueue.h"

#include "app/core/CQueuableRedrawWnd.h"
#include "core/events/ThreadLocal.h"

namespace {

threadlocal::ThreadLocal<CRedrawQueue*> g_currentRedrawQueue;

}

CRedrawQueue::CRedrawQueue()
{
    // An empty list is the anchor pointing at itself. Links in the ring are therefore never null,
    // which lets a null link mean "not queued".
    m_list.m_next = &m_list;
    m_list.m_previous = &m_list;
    m_binding->queue = this;
}

CRedrawQueue::~CRedrawQueue() { End(); }

void CRedrawQueue::End()
{
    // Held throughout, so a removal through the binding either finishes first or sees the null
    // queue.
    std::lock_guard bindingLock(m_binding->lock);
    m_binding->queue = nullptr;
    std::lock_guard lock(m_lock);
    while (m_list.m_next != &m_list)
        Unlink(*m_list.m_next);
    m_count = 0;
}

void CRedrawQueue::RemoveBound(Binding& binding, CQueuableRedrawWnd& window)
{
    std::lock_guard lock(binding.lock);
    if (binding.queue != nullptr)
        binding.queue->Remove(window);
}

void CRedrawQueue::Unlink(RedrawQueueHook& hook)
{
    hook.m_previous->m_next = hook.m_next;
    hook.m_next->m_previous = hook.m_previous;
    hook.m_next = nullptr;
    hook.m_previous = nullptr;
}

void CRedrawQueue::Enqueue(CQueuableRedrawWnd& window)
{
    RedrawQueueHook& hook = window;
    std::lock_guard lock(m_lock);
    if (IsLinked(hook))
        return;
    // Spliced in just before the anchor, which is the tail: with A queued, adding B gives A, B,
    // anchor.
    hook.m_next = &m_list;
    hook.m_previous = m_list.m_previous;
    m_list.m_previous->m_next = &hook;
    m_list.m_previous = &hook;
    ++m_count;
}

void CRedrawQueue::Remove(CQueuableRedrawWnd& window)
{
    RedrawQueueHook& hook = window;
    std::lock_guard lock(m_lock);
    if (!IsLinked(hook))
        return;
    Unlink(hook);
    --m_count;
}

void CRedrawQueue::Flush()
{
    for (;;) {
        CQueuableRedrawWnd* window = nullptr;
        {
            std::lock_guard lock(m_lock);
            if (m_list.m_next == &m_list)
                return;
            RedrawQueueHook* first = m_list.m_next;
            // Unlinked before its repaint, because FlushRedraw takes these locks again when it
            // leaves the queue.
            Unlink(*first);
            --m_count;
            window = static_cast<CQueuableRedrawWnd*>(first);
        }
        // Outside the lock: the repaint may queue windows, this one included.
        window->FlushRedraw();
    }
}

std::uint64_t CRedrawQueue::GetCount() const
{
    std::lock_guard lock(m_lock);
    return m_count;
}

void SetCurrentRedrawQueue(CRedrawQueue* queue)
{
    CRedrawQueue*& current = g_currentRedrawQueue.Get();
    if (current != nullptr && current != queue)
        current->Flush();
    current = queue;
}

CRedrawQueue* GetCurrentRedrawQueue()
{
    CRedrawQueue** current = g_currentRedrawQueue.GetIfMade();
    return current != nullptr ? *current : nullptr;
}
