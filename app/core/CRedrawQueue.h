#pragma once
// The per-thread queue of windows waiting for their repaint: repaint requests made while a
// message is handled are carried out once per window, after the message.
#include <cstdint>
#include <mutex>

class CQueuableRedrawWnd;

// The links of a window in its queue; both null while it is not queued.
struct RedrawQueueHook {
    RedrawQueueHook* m_next = nullptr;
    RedrawQueueHook* m_previous = nullptr;
};

class CRedrawQueue {
public:
    CRedrawQueue();
    // Unlinks every window still queued.
    virtual ~CRedrawQueue();
    CRedrawQueue(const CRedrawQueue&) = delete;
    CRedrawQueue& operator=(const CRedrawQueue&) = delete;

    // Appends the window unless it is queued already.
    void Enqueue(CQueuableRedrawWnd& window);
    // Takes the window out when it is queued.
    void Remove(CQueuableRedrawWnd& window);
    // Repaints the queued windows first in, first out, outside the lock, until none is left;
    // windows queued by a repaint are repainted in the same flush.
    void Flush();

    [[nodiscard]] std::uint64_t GetCount() const;

private:
    static bool IsLinked(const RedrawQueueHook& hook) { return hook.m_next != nullptr; }
    void Unlink(RedrawQueueHook& hook);

    mutable std::mutex m_lock;
    std::uint64_t m_count = 0;
    RedrawQueueHook m_list;   // the list's anchor: first is m_list.m_next, last m_list.m_previous
};

// Makes `queue` the calling thread's current one (null: none); a different current queue is
// flushed first.
void SetCurrentRedrawQueue(CRedrawQueue* queue);
// The calling thread's current queue, or null.
[[nodiscard]] CRedrawQueue* GetCurrentRedrawQueue();
