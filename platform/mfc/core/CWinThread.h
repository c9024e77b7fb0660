#pragma once
// A thread of the class library: its own message loop with idle processing, pre-translation of
// messages through the window objects, and the thread messages of its message map.
//
// A thread object created with CreateThread runs InitInstance on the new thread, then Run, and
// ends with ExitInstance. With m_bAutoDelete set (the default) the object deletes itself when
// its thread ends; with it clear, the object outlives the thread and its creator deletes it.
#include "platform/base/Types.h"
#include "platform/mfc/core/CCmdTarget.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/Messages.h"

class CWnd;
class CWinThread;
class CTooltipManager;

// The routine of a worker thread that AfxBeginThread starts; its result is the exit code.
using AFX_THREADPROC = UINT (*)(LPVOID);


class CWinThread : public CCmdTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CWinThread();
    // A worker thread: Run calls `procedure` with `parameter` instead of a message loop.
    CWinThread(AFX_THREADPROC procedure, LPVOID parameter);
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread (CREATE_SUSPENDED leaves it waiting for ResumeThread). The handle and
    // identifier are set before the thread runs. FALSE when it cannot be started; the object
    // is then left to the caller even with m_bAutoDelete set.
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread();
    int GetThreadPriority();
    BOOL SetThreadPriority(int priority);
    BOOL PostThreadMessageW(UINT message, WPARAM wParam, LPARAM lParam);

    // The active window when one is set, else the main window; either may be null.
    virtual CWnd* GetMainWnd();

    // On the new thread, before the loop; FALSE ends the thread through ExitInstance.
    virtual BOOL InitInstance();
    // The message loop; returns the exit code ExitInstance gives when WM_QUIT arrives.
    virtual int Run();
    // Thread messages go to the thread's message map; a window's message is offered to each
    // window object from its window up to the main window. TRUE: consumed, not dispatched.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Retrieves and dispatches one message; FALSE for WM_QUIT.
    virtual BOOL PumpMessage();
    // Count 0 brings command states up to date; later counts free temporary window objects.
    // Answers whether more idle calls are wanted.
    virtual BOOL OnIdle(LONG count);
    // Whether the message ends an idle phase, so that the next empty queue starts a new one.
    // Paint messages, the caret blink timer and a mouse move to the position of the previous
    // one do not.
    virtual BOOL IsIdleMessage(MSG* message);
    // After the loop; answers the exit code of the thread, the code WM_QUIT carried.
    virtual int ExitInstance();
    // Deletes the object when m_bAutoDelete is set; called when its thread has ended.
    virtual void Delete();

    CWnd* m_pMainWnd = nullptr;     // Not owned; frames clear it when their window goes.
    CWnd* m_pActiveWnd = nullptr;   // Not owned; set while a modal window is active.
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;     // Owned; closed by the destructor.
    DWORD m_nThreadID = 0;

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    // The new thread's routine: InitInstance, then Run or ExitInstance, then the clean-up.
    static DWORD ThreadEntry(LPVOID parameter);
};

// The thread object of the calling thread (the application object on the program's main
// thread); null on threads that have none.
CWinThread* AfxGetThread();
// The message the calling thread's loop retrieved last.
MSG* AfxGetCurrentMessage();

// Starts a worker thread that runs `procedure`. The object deletes itself when the routine
// returns unless the caller clears m_bAutoDelete (start it with CREATE_SUSPENDED to do so).
CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int priority = 0, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// Creates an object of `threadClass` (a class derived from CWinThread) and starts it; null when
// the class cannot be created or the thread not started.
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = 0, UINT stackSize = 0, DWORD createFlags = 0,
                           LPSECURITY_ATTRIBUTES security = nullptr);

// The calling thread's tooltip manager, null until AfxInitTooltipManager made one. Each GUI
// thread has its own; it goes when the thread ends or AfxDeleteTooltipManager is called there.
CTooltipManager* AfxGetTooltipManager();
BOOL AfxInitTooltipManager();
void AfxDeleteTooltipManager();

namespace platform {

// Makes `thread` the calling thread's thread object (the application object does so on the
// thread that constructs it); null forgets it.
void SetCurrentThreadObject(CWinThread* thread);

}
