#include "app/core/CGuiThread.h"

#include "app/core/CQuenryApp.h"
#include "app/core/FrameThreadServices.h"
#include "app/core/GuiThreadSlot.h"
#include "app/core/ProgramMessageLoop.h"
#include "app/core/ProgramTooltips.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/threads/CQuenryThread.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/threads/WaitConstants.h"
#include "platform/window/MessageFunctions.h"
#include "studies/MessageDispatchWait.h"

#include <omnithread.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// The GUI threads that run now, under their lock.
std::mutex g_guiThreadsLock;
std::vector<CGuiThread*> g_guiThreads;

// The main thread's receiver while it exists.
std::atomic<CGuiThread::CMainThreadNotificationReceiver*> g_mainThreadReceiver{nullptr};

// Each step of a wait for an ending thread.
constexpr DWORD kEndWaitStep = 50;

// A handle of `thread` of the caller's own, so that the wait outlives the thread object's.
HANDLE DuplicateThreadHandle(HANDLE thread)
{
    HANDLE duplicate = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return nullptr;
    return duplicate;
}

// Waits for the thread's end in steps, serving what is sent to the calling thread and letting the
// ending thread run its queued calls after each step while it still can.
void WaitForThreadEnd(HANDLE ended, CGuiThread& thread)
{
    const std::vector<HANDLE> handles{ended};
    while (!OnDemandLoad::detail::WaitForAnyWithMessageDispatch(handles, kEndWaitStep))
        NotificationManagerHolder::Get().SendTo(thread, static_cast<std::uint32_t>(NotificationCode::RunQueuedCalls));
}

// Signals the event, waits for the handle without limit, and signals the event again.
void Rendezvous(UINT_PTR event, UINT_PTR handle)
{
    SetEvent(reinterpret_cast<HANDLE>(event));
    WaitForSingleObject(reinterpret_cast<HANDLE>(handle), INFINITE);
    SetEvent(reinterpret_cast<HANDLE>(event));
}

}

const MessageMap* CGuiThread::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ThreadMessageEntry<kTaskFinishedMessage, &CGuiThread::OnTaskFinished>(),
    };
    static constexpr MessageMap map{&CWinThread::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CGuiThread::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CGuiThread::OnCloseRequest>(NotificationCode::GuiThreadQuit),
        NotificationEntry<&CGuiThread::OnRendezvous>(NotificationCode::ThreadRendezvous),
        NotificationEntry<&CGuiThread::OnRunQueuedCalls>(NotificationCode::RunQueuedCalls),
        NotificationEntry<&CGuiThread::OnQuery>(NotificationCode::GuiThreadCommand),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CGuiThread::CGuiThread() = default;

CGuiThread::~CGuiThread()
{
    // Normally gone with ExitInstance; a thread object that never ran leaves no entry behind.
    std::lock_guard lock(g_guiThreadsLock);
    std::erase(g_guiThreads, this);
}

BOOL CGuiThread::InitInstance()
{
    if (omni_thread::self() == nullptr) {
        omni_thread::create_dummy();
        m_adopted = true;
    }
    m_pMainWnd = nullptr;
    // The main thread deletes the object once the thread has ended.
    m_bAutoDelete = FALSE;
    CNotificationManager& manager = NotificationManagerHolder::Get();
    manager.BindCurrentThread();
    manager.Register(*this);
    {
        std::lock_guard lock(g_guiThreadsLock);
        g_guiThreads.push_back(this);
    }
    InstallFrameThreadHooks();
    if (AfxGetTooltipManager() == nullptr) {
        AfxInitTooltipManager();
        m_ownsTooltipManager = true;
        ApplyProgramTooltips();
    }
    ApplyVisualLook(CQuenryApp::GetThreadLook());
    return TRUE;
}

int CGuiThread::Run()
{
    SetCurrentRedrawQueue(this);
    m_runningLoop = true;
    RunProgramMessageLoop(*this);
    m_runningLoop = false;
    return ExitInstance();
}

BOOL CGuiThread::OnIdle(LONG count)
{
    RunProgramIdle(count);
    return CWinThread::OnIdle(count);
}

int CGuiThread::ExitInstance()
{
    CWnd::DeleteTempMap();
    {
        std::lock_guard lock(g_guiThreadsLock);
        std::erase(g_guiThreads, this);
    }
    RemoveFrameThreadHooks();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing()) {
        manager->Unregister(*this);
        manager->UnbindCurrentThread();
        // Nothing of this thread touches the object after this: the main thread may delete it
        // once the thread has ended.
        if (CMainThreadNotificationReceiver* receiver = g_mainThreadReceiver.load())
            manager->SendTo(*receiver, static_cast<std::uint32_t>(NotificationCode::GuiThreadQuit),
                            reinterpret_cast<UINT_PTR>(this), 0, 1);
    }
    if (m_ownsTooltipManager) {
        AfxDeleteTooltipManager();
        m_ownsTooltipManager = false;
    }
    if (m_adopted) {
        omni_thread::release_dummy();
        m_adopted = false;
    }
    return 0;
}

CWnd* CGuiThread::GetMainWnd()
{
    return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd;
}

void CGuiThread::OnThreadEnded()
{
}

void CGuiThread::OnCloseRequest(UINT_PTR, UINT_PTR)
{
    CWinThread* application = AfxGetApp();
    CWnd* applicationMain = application != nullptr ? application->m_pMainWnd : nullptr;
    if (m_pMainWnd != nullptr && m_pMainWnd != applicationMain) {
        CWnd* frame = m_pMainWnd;
        frame->SendMessage(WM_CLOSE, 0, 0);
        m_pMainWnd = nullptr;
    }
    PostQuitMessage(0);
}

void CGuiThread::OnRendezvous(UINT_PTR event, UINT_PTR handle)
{
    Rendezvous(event, handle);
}

void CGuiThread::OnRunQueuedCalls(UINT_PTR, UINT_PTR)
{
    RunQueuedCalls();
}

INT_PTR CGuiThread::OnQuery(UINT_PTR, UINT_PTR)
{
    return AnswerQuery() ? 0 : 1;
}

void CGuiThread::OnTaskFinished(WPARAM, LPARAM)
{
    RunQueuedCalls();
}

CGuiThread::CMainThreadNotificationReceiver::CMainThreadNotificationReceiver()
{
    g_mainThreadReceiver.store(this);
}

CGuiThread::CMainThreadNotificationReceiver::~CMainThreadNotificationReceiver()
{
    CMainThreadNotificationReceiver* expected = this;
    g_mainThreadReceiver.compare_exchange_strong(expected, nullptr);
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
}

const NotificationMap& CGuiThread::CMainThreadNotificationReceiver::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CMainThreadNotificationReceiver::OnThreadEnding>(NotificationCode::GuiThreadQuit),
        NotificationEntry<&CMainThreadNotificationReceiver::OnRendezvous>(NotificationCode::ThreadRendezvous),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

void CGuiThread::CMainThreadNotificationReceiver::OnThreadEnding(UINT_PTR thread, UINT_PTR)
{
    auto* ending = reinterpret_cast<CGuiThread*>(thread);
    if (ending == nullptr)
        return;
    if (HANDLE ended = DuplicateThreadHandle(ending->m_hThread)) {
        WaitForThreadEnd(ended, *ending);
        CloseHandle(ended);
    }
    ending->OnThreadEnded();
    // A thread that ended on its own must not stay where the shut-down would stop it again.
    GetDicomPrintThreadSlot().Forget(ending);
    GetTouchModeThreadSlot().Forget(ending);
    delete ending;
}

void CGuiThread::CMainThreadNotificationReceiver::OnRendezvous(UINT_PTR event, UINT_PTR handle)
{
    Rendezvous(event, handle);
}

void StopGuiThread(CGuiThread* thread, bool flag)
{
    if (thread == nullptr || thread->m_hThread == nullptr || thread->m_nThreadID == 0)
        return;
    HANDLE ended = DuplicateThreadHandle(thread->m_hThread);
    if (ended == nullptr)
        return;
    NotificationManagerHolder::Get().SendTo(*thread, static_cast<std::uint32_t>(NotificationCode::GuiThreadQuit),
                                            flag ? 1 : 0);
    WaitForThreadEnd(ended, *thread);
    CloseHandle(ended);
}

std::vector<CGuiThread*> GetGuiThreads()
{
    std::lock_guard lock(g_guiThreadsLock);
    return g_guiThreads;
}
