#pragma once
// The per-thread queue of windows waiting for their repaint: repaint requests made while a
// message is handled are carried out once per window, after the message.
#include <cstdint>
#include <memory>
#include <mutex>

class CQueuableRedrawWnd;

// The links of a window in its queue; both null while it is not queued.
struct RedrawQueueHook {
    RedrawQueueHook* m_next = nullptr;
    RedrawQueueHook* m_previous = nullptr;
};

class CRedrawQueue {
public:
    // What a window keeps of the queue of the thread it was made on. It outlives the queue, so
    // that a window destroyed after its thread's queue ended, on any thread, finds it gone.
    struct Binding {
        std::mutex lock;                // guards queue; taken before the queue's own lock
        CRedrawQueue* queue = nullptr;  // null once the queue has ended
    };

    CRedrawQueue();
    // Ends the queue.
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

    std::uint64_t GetCount() const;

    const std::shared_ptr<Binding>& GetBinding() const noexcept { return m_binding; }
    // Unlinks the window from the queue the binding names, if it is queued there and the queue
    // has not ended; from any thread.
    static void RemoveBound(Binding& binding, CQueuableRedrawWnd& window);
    // Unlinks every window still queued and lets later removals through the binding do nothing.
    // The thread's loop ends its queue when it ends; destruction ends it too.
    void End();

private:
    static bool IsLinked(const RedrawQueueHook& hook) { return hook.m_next != nullptr; }
    void Unlink(RedrawQueueHook& hook);

    const std::shared_ptr<Binding> m_binding = std::make_shared<Binding>();
    mutable std::mutex m_lock;  // guards m_count and m_list; taken after the binding's lock
    std::uint64_t m_count = 0;
    RedrawQueueHook m_list;   // the list's anchor: first is m_list.m_next, last m_list.m_previous
};

// Makes `queue` the calling thread's current one (null: none); a different current queue is
// flushed first.
void SetCurrentRedrawQueue(CRedrawQueue* queue);
// The calling thread's current queue, or null.
CRedrawQueue* GetCurrentRedrawQueue();
