#include "studies/CWorkerThread.h"

#include "core/diagnostics/LogFile.h"
#include "platform/base/LastError.h"
#include "platform/threads/Threads.h"
#include "studies/MessageDispatchWait.h"

#include <exception>
#include <omnithread.h>
#include <utility>

CWorkerThread::CWorkerThread(NotificationContextPtr context, HWND owner)
    : CWinThread(&CWorkerThread::ThreadProc, this), ownerWindow(owner), notificationContext(std::move(context))
{
    // The owner deletes the object, never the end of its thread.
    m_bAutoDelete = FALSE;
}

CWorkerThread::~CWorkerThread()
{
    // The wait below must not delete the object a second time.
    deleteAfterWait = false;
    if (m_hThread != nullptr)
        WaitForThread();
}

bool CWorkerThread::Start(WorkFunction workFunction, CancelFunction cancelFunction, bool suspended)
{
    work = std::move(workFunction);
    onCancel = std::move(cancelFunction);
    if (m_hThread != nullptr) {
        // A restart after the work returned: the earlier thread is in its last steps at most,
        // which may send to this thread's windows, so the wait delivers sent messages.
        WaitForThread();
        CloseHandle(m_hThread);
    }
    m_hThread = nullptr;
    m_nThreadID = 0;
    done.exchange(false);
    if (CreateThread(suspended ? CREATE_SUSPENDED : 0, 0, nullptr))
        return true;
    // No thread runs the work: a window that waits for done would wait for ever.
    eventlog::TheLogger().Print(eventlog::kLevelError, "worker thread not started (error %u)",
                                static_cast<unsigned>(GetLastError()));
    result = 0;
    done.exchange(true);
    return false;
}

bool CWorkerThread::StartWork()
{
    return Start({}, {}, false);
}

bool CWorkerThread::Restart()
{
    // Two runs of one object's work must never overlap: they share its fields.
    if (!done.load())
        return false;
    cancelRequested.exchange(false);
    // Start joins and releases the ended thread and drops the earlier run's callables.
    return StartWork();
}

void CWorkerThread::Cancel()
{
    cancelRequested.exchange(true);
    if (onCancel)
        onCancel();
}

std::intptr_t CWorkerThread::Work()
{
    return 0;
}

void CWorkerThread::WaitForEnd(std::intptr_t* resultOut)
{
    if (m_hThread != nullptr) {
        WaitForThread();
        if (resultOut != nullptr)
            *resultOut = result;
    }
    if (deleteAfterWait)
        delete this;
}

UINT CWorkerThread::ThreadProc(LPVOID self)
{
    auto* worker = static_cast<CWorkerThread*>(self);
    if (!worker->InitInstance())
        return static_cast<UINT>(worker->ExitInstance());
    std::intptr_t value = 0;
    try {
        value = worker->work ? worker->work() : worker->Work();
    } catch (const std::exception& error) {
        // Whatever the work throws, the watching window still has to learn that it ended.
        eventlog::TheLogger().Print(eventlog::kLevelError, "worker thread's work ended by an exception: %s",
                                    error.what());
    } catch (...) {
        eventlog::TheLogger().Print(eventlog::kLevelError, "worker thread's work ended by an exception");
    }
    worker->result = value;
    worker->done.exchange(true);
    return static_cast<UINT>(worker->ExitInstance());
}

BOOL CWorkerThread::InitInstance()
{
    if (ownerWindow != nullptr) {
        if (CWnd* permanent = CWnd::FromHandlePermanent(ownerWindow)) {
            m_pMainWnd = permanent;
        } else {
            ownerWrapper.Attach(ownerWindow);
            m_pMainWnd = &ownerWrapper;
        }
    }
    if (notificationContext)
        AdoptThreadNotificationContext(notificationContext);
    else
        EnsureThreadNotificationContext();
    // Code the work calls may use omnithread's per-thread services, which need the thread
    // known to omnithread.
    if (omni_thread::self() == nullptr) {
        omni_thread::create_dummy();
        m_omniRegistered = true;
    }
    return TRUE;
}

int CWorkerThread::ExitInstance()
{
    CWnd::DeleteTempMap();
    if (m_omniRegistered) {
        omni_thread::release_dummy();
        m_omniRegistered = false;
    }
    if (ownerWindow != nullptr) {
        m_pMainWnd = nullptr;
        if (ownerWrapper.m_hWnd != nullptr)
            ownerWrapper.Detach();
    }
    return 0;
}

void CWorkerThread::WaitForThread()
{
    OnDemandLoad::detail::WaitWithMessageDispatch({m_hThread});
    WaitForSingleObject(m_hThread, INFINITE);
}
