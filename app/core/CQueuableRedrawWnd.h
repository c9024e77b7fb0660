#pragma once
// A window whose repaint requests during a message are collected in its thread's redraw queue
// and carried out once, after the message. Requests from other threads repaint at once.
#include "app/core/CRedrawQueue.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"

#include <memory>

class CQueuableRedrawWnd : public CWnd, public RedrawQueueHook {
    QV_DECLARE_MESSAGE_MAP()
public:
    CQueuableRedrawWnd() = default;
    ~CQueuableRedrawWnd() override;

    // Invalidates now and leaves updating, erasing now and the children's repaint to the flush
    // after the current message.
    virtual void QueueRedraw(const RECT* rect, HRGN region, UINT flags);
    // The deferred repaint; the queue calls it.
    void FlushRedraw();

    // The creating thread's queue while it has not ended; null once the window is destroyed.
    CRedrawQueue* GetBoundQueue() const;
    UINT GetPendingFlags() const { return m_pendingFlags; }

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();

private:
    // Leaves the bound queue, if it is queued there, from whatever thread.
    void LeaveQueue();

    // The creating thread's queue. Set on the creating thread; read there, and by the thread
    // that destroys the window.
    std::shared_ptr<CRedrawQueue::Binding> m_binding;
    UINT m_pendingFlags = 0;
};
