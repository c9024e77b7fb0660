#include "platform/mfc/core/CWinThread.h"

#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

// What the loop of the calling thread keeps between messages. Touched by its own thread only.
// Trivially destructible, so that it stays readable while other per-thread objects are
// destroyed at the thread's end.
struct LoopState {
    CWinThread* thread = nullptr;   // the thread object running here, if any
    MSG message{};                  // the message retrieved last
    POINT lastMousePosition{-1, -1};
    UINT lastMouseMessage = 0;
};

thread_local LoopState t_loop;
// The thread's tooltip manager goes when the thread ends.
thread_local std::unique_ptr<CTooltipManager> t_tooltips;

}

const CRuntimeClass CWinThread::kRuntimeClass = RuntimeClassFor<CWinThread, CCmdTarget>("CWinThread");

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC procedure, LPVOID parameter)
    : m_pfnThreadProc(procedure), m_pThreadParams(parameter)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr && m_hThread != GetCurrentThread())
        CloseHandle(m_hThread);
    if (t_loop.thread == this)
        t_loop.thread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    // Started suspended, so that the handle and the identifier are in place before the
    // thread can use them, or end and delete the object.
    DWORD threadId = 0;
    HANDLE handle = ::CreateThread(security, stackSize, &CWinThread::ThreadEntry, this,
                                   (createFlags & CREATE_SUSPENDED) | CREATE_SUSPENDED, &threadId);
    if (handle == nullptr)
        return FALSE;
    m_hThread = handle;
    m_nThreadID = threadId;
    if ((createFlags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(handle);
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

int CWinThread::GetThreadPriority()
{
    return ::GetThreadPriority(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int priority)
{
    return ::SetThreadPriority(m_hThread, priority);
}

BOOL CWinThread::PostThreadMessageW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
}

DWORD CWinThread::ThreadEntry(LPVOID parameter)
{
    auto* thread = static_cast<CWinThread*>(parameter);
    t_loop.thread = thread;
    int exitCode = 0;
    try {
        if (thread->m_pfnThreadProc != nullptr)
            exitCode = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
        else if (thread->InitInstance())
            exitCode = thread->Run();
        else
            exitCode = thread->ExitInstance();
    } catch (const std::exception& error) {
        // Nothing may leave a thread's routine; the thread ends with a failure code.
        std::fprintf(stderr, "thread %u ended by an exception: %s\n", static_cast<unsigned>(thread->m_nThreadID),
                     error.what());
        exitCode = -1;
    } catch (...) {
        std::fprintf(stderr, "thread %u ended by an exception\n", static_cast<unsigned>(thread->m_nThreadID));
        exitCode = -1;
    }
    // The object may go now: nothing of this thread may reach it afterwards.
    t_loop.thread = nullptr;
    CWnd::DeleteTempMap();
    thread->Delete();
    return static_cast<DWORD>(exitCode);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::Run()
{
    if (t_loop.thread == nullptr)
        t_loop.thread = this;
    MSG& message = t_loop.message;
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&message)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    MSG& message = t_loop.message;
    if (!GetMessageW(&message, nullptr, 0, 0))
        return FALSE;
    if (message.message != WM_KICKIDLE && !PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* message)
{
    // An open popup menu takes the keys wherever the focus is.
    if (CMFCPopupMenu* menu = CMFCPopupMenu::GetActiveMenu(); menu != nullptr && menu->PreTranslateMessage(message))
        return TRUE;
    if (message->hwnd == nullptr)
        return DispatchThreadMessage(*message) ? TRUE : FALSE;
    CWnd* main = GetMainWnd();
    const HWND stop = main != nullptr ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(stop, message))
        return TRUE;
    // A window outside the main window's tree (a floating tool window, say) still gets the
    // main window's translation, so that its accelerators work there too.
    if (main != nullptr && main->m_hWnd != nullptr) {
        HWND top = message->hwnd;
        while (HWND parent = GetParent(top))
            top = parent;
        if (top != main->m_hWnd)
            return main->PreTranslateMessage(message);
    }
    return FALSE;
}

namespace {

// The shown top-level windows owned by `owner`: the floating pane frames and tool windows, which
// live outside the owner's tree of children.
std::vector<HWND> ShownWindowsOwnedBy(HWND owner)
{
    struct Search {
        HWND owner;
        std::vector<HWND> found;
    } search{owner, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (GetWindow(window, GW_OWNER) == s.owner && IsWindowVisible(window))
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A floating pane keeps its command states up to date like a docked one: the idle pass goes on
// to every shown window the main window owns and to its children. The windows are listed first,
// since an update may show, hide or destroy windows.
void SendIdleUpdateToOwnedWindows(HWND owner)
{
    for (HWND window : ShownWindowsOwnedBy(owner)) {
        if (!IsWindow(window))
            continue;
        CWnd* floating = CWnd::FromHandle(window);
        floating->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        if (IsWindow(window))
            floating->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, FALSE);
    }
}

}

BOOL CWinThread::OnIdle(LONG count)
{
    if (count <= 0) {
        CWnd* main = m_pMainWnd;
        if (main != nullptr && main->m_hWnd != nullptr && IsWindowVisible(main->m_hWnd)) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, FALSE);
            SendIdleUpdateToOwnedWindows(main->m_hWnd);
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* message)
{
    if (message->message == WM_MOUSEMOVE || message->message == WM_NCMOUSEMOVE) {
        const bool repeated = message->message == t_loop.lastMouseMessage &&
                              message->pt.x == t_loop.lastMousePosition.x &&
                              message->pt.y == t_loop.lastMousePosition.y;
        t_loop.lastMousePosition = message->pt;
        t_loop.lastMouseMessage = message->message;
        return repeated ? FALSE : TRUE;
    }
    return message->message != WM_PAINT && message->message != WM_SYSTIMER ? TRUE : FALSE;
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(t_loop.message.wParam);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AfxGetThread()
{
    return t_loop.thread;
}

MSG* AfxGetCurrentMessage()
{
    return &t_loop.message;
}

void platform::SetCurrentThreadObject(CWinThread* thread)
{
    t_loop.thread = thread;
}

namespace {

// Starts `thread` suspended, sets its priority, then lets it run unless the caller asked for it
// suspended. The thread object is the thread's from then on.
CWinThread* StartThreadObject(std::unique_ptr<CWinThread> thread, int priority, UINT stackSize, DWORD createFlags,
                              LPSECURITY_ATTRIBUTES security)
{
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security))
        return nullptr;
    thread->SetThreadPriority(priority);
    CWinThread* started = thread.release();
    if ((createFlags & CREATE_SUSPENDED) == 0)
        started->ResumeThread();
    return started;
}

}

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int priority, UINT stackSize,
                           DWORD createFlags, LPSECURITY_ATTRIBUTES security)
{
    return StartThreadObject(std::make_unique<CWinThread>(procedure, parameter), priority, stackSize, createFlags,
                             security);
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (threadClass == nullptr || !threadClass->IsDerivedFrom(RuntimeClassOf<CWinThread>()))
        return nullptr;
    std::unique_ptr<CObject> object(threadClass->CreateObject());
    std::unique_ptr<CWinThread> thread(dynamic_cast<CWinThread*>(object.get()));
    if (thread == nullptr)
        return nullptr;
    static_cast<void>(object.release());
    return StartThreadObject(std::move(thread), priority, stackSize, createFlags, security);
}

CTooltipManager* AfxGetTooltipManager()
{
    return t_tooltips.get();
}

BOOL AfxInitTooltipManager()
{
    if (!t_tooltips)
        t_tooltips = std::make_unique<CTooltipManager>();
    return TRUE;
}

void AfxDeleteTooltipManager()
{
    t_tooltips.reset();
}
