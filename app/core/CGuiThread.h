#pragma once
// The base of the program's extra interface threads (the frames that must stay responsive while
// the main frame is busy): the program's message loop and redraw queue, its own notification
// delivery, tooltip manager, frame hooks and look, and a shut-down handshake with the main
// thread, which deletes the thread object once the thread has really ended.
#include "app/core/CRedrawQueue.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/core/CWinThread.h"

#include <atomic>
#include <vector>

class CGuiThread : public CWinThread, public CNotificationTarget, public CRedrawQueue {
    QV_DECLARE_MESSAGE_MAP()
public:
    class CMainThreadNotificationReceiver;

    CGuiThread();
    ~CGuiThread() override;
    CGuiThread(const CGuiThread&) = delete;
    CGuiThread& operator=(const CGuiThread&) = delete;

    // Steps every subclass runs before it creates its frame; then the subclass's own.
    BOOL InitInstance() override;
    // The program's loop; answers ExitInstance's code.
    int Run() override;
    BOOL OnIdle(LONG count) override;
    // Undoes InitInstance and hands the object to the main thread; 0.
    int ExitInstance() override;
    CWnd* GetMainWnd() override;
    // On the main thread, after the thread ended and just before the object is deleted: the
    // subclasses forget their running thread there.
    virtual void OnThreadEnded();

    const NotificationMap& GetNotificationMap() const override;
    // Whether the thread runs its loop now.
    bool IsRunningLoop() const { return m_runningLoop.load(); }
    bool OwnsTooltipManager() const { return m_ownsTooltipManager; }

protected:
    // What the query notification asks of the thread; a thread that answers false makes the
    // query say 1.
    virtual bool AnswerQuery() { return true; }

private:
    void OnCloseRequest(UINT_PTR flag, UINT_PTR);
    void OnRendezvous(UINT_PTR event, UINT_PTR handle);
    void OnRunQueuedCalls(UINT_PTR, UINT_PTR);
    INT_PTR OnQuery(UINT_PTR, UINT_PTR);
    void OnTaskFinished(WPARAM, LPARAM);

    bool m_ownsTooltipManager = false;
    bool m_adopted = false;   // whether InitInstance made the thread known to omnithread
    std::atomic<bool> m_runningLoop{false};
};

// The main thread's side of the handshake: deletes each GUI thread object once its thread has
// ended. The application object makes and registers it; tests do so themselves.
class CGuiThread::CMainThreadNotificationReceiver : public CNotificationTarget {
public:
    CMainThreadNotificationReceiver();
    ~CMainThreadNotificationReceiver() override;
    const NotificationMap& GetNotificationMap() const override;

private:
    void OnThreadEnding(UINT_PTR thread, UINT_PTR);
    void OnRendezvous(UINT_PTR event, UINT_PTR handle);
};

// Closes the thread's frame from the main thread (the flag goes with the close request) and
// waits, serving what the thread sends meanwhile, until the thread has ended. The object is
// deleted afterwards by the main thread's receiver.
void StopGuiThread(CGuiThread* thread, bool flag);

// The GUI threads that run now.
std::vector<CGuiThread*> GetGuiThreads();
