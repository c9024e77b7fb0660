#include "views/cine/CCineDrawThread.h"

#include "app/core/CQuenryApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"

#include <utility>
#include <vector>

const MessageMap* CCineDrawThread::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ThreadMessageEntry<kCineMessage, &CCineDrawThread::OnCineDraw>(),
    };
    static constexpr MessageMap map{&CWinThread::GetThisMessageMap, entries};
    return &map;
}

CCineDrawThread::CCineDrawThread(CineMilliseconds clock)
    : m_clock(std::move(clock)),
      m_lastPassTick(m_clock()),
      m_idle(views::MakeAutoResetEvent()),
      m_started(views::MakeAutoResetEvent())
{
    // The application owns the object and keeps it after the thread ended.
    m_bAutoDelete = FALSE;
}

CCineDrawThread::~CCineDrawThread()
{
    Quit();
}

BOOL CCineDrawThread::CreateThread()
{
    if (m_started == nullptr || m_idle == nullptr || !CWinThread::CreateThread())
        return FALSE;
    return views::WaitForCineThreadStart(m_started.get(), m_hThread) ? TRUE : FALSE;
}

BOOL CCineDrawThread::SetThreadPriority(int priority)
{
    return CWinThread::SetThreadPriority(priority);
}

BOOL CCineDrawThread::PostThreadMessageW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWinThread::PostThreadMessageW(message, wParam, lParam);
}

BOOL CCineDrawThread::InitInstance()
{
    views::BeginCineThread(m_started.get());
    return TRUE;
}

int CCineDrawThread::ExitInstance()
{
    {
        const std::lock_guard lock(m_lock);
        m_windows.clear();
        m_changed = 1;
    }
    views::EndCineThread();
    return CWinThread::ExitInstance();
}

void CCineDrawThread::Quit()
{
    if (m_quit.exchange(true))
        return;
    {
        const std::lock_guard lock(m_lock);
        m_windows.clear();
        m_changed = 1;
    }
    if (m_hThread == nullptr)
        return;
    WaitUntilIdle();
    // A thread that ended already leaves its handle signalled; the wait then returns at once.
    CWinThread::PostThreadMessageW(WM_QUIT, 0, 0);
    views::WaitServingSentMessages(m_hThread);
}

void CCineDrawThread::AddView(CWnd* window)
{
    {
        const std::lock_guard lock(m_lock);
        // Every tick of a playing view adds its window again: only a window new to the set changes
        // it, else a pass running beside the tick would skip the window and drop its frame.
        if (window != nullptr && window->m_hWnd != nullptr && m_windows.insert(window->m_hWnd).second)
            m_changed = 1;
    }
    if (CQuenryApp* application = CQuenryApp::Get())
        application->StartCineTimer();
}

void CCineDrawThread::RemoveView(CWnd* window)
{
    {
        const std::lock_guard lock(m_lock);
        if (window != nullptr)
            m_windows.erase(window->m_hWnd);
        m_changed = 1;
    }
    WaitUntilIdle();
    if (CQuenryApp* application = CQuenryApp::Get())
        application->StopCineTimerIfIdle();
}

void CCineDrawThread::WaitUntilIdle()
{
    // Called while answering a send of this thread's pass (a view stopping cine as it shows its
    // frame): the pass waits on this very answer, so waiting for it would never end. The set
    // changed already, so the pass sends no more once the answer returns.
    if (m_nThreadID != 0 && platform::IsAnsweringMessageSentBy(m_nThreadID))
        return;
    for (;;) {
        std::int32_t expected = kIdle;
        if (m_busy.compare_exchange_strong(expected, kClaimedByRemover))
            break;
        // Every return of the flag to idle signals the event, so a release between the failed
        // claim and this wait is not missed.
        if (!views::WaitServingSentMessages(m_idle.get()))
            return;
        ResetEvent(m_idle.get());
    }
    ReleaseBusy(kClaimedByRemover);
}

void CCineDrawThread::ReleaseBusy(std::int32_t from)
{
    std::int32_t expected = from;
    m_busy.compare_exchange_strong(expected, kIdle);
    SetEvent(m_idle.get());
}

void CCineDrawThread::OnCineDraw(WPARAM, LPARAM)
{
    const std::uint32_t now = m_clock();
    if (now - m_lastPassTick < kCineTickMilliseconds)
        return;
    m_lastPassTick = now;
    std::vector<HWND> windows;
    {
        const std::lock_guard lock(m_lock);
        windows.assign(m_windows.begin(), m_windows.end());
        m_changed = 0;
    }
    for (HWND window : windows) {
        std::int32_t expected = kIdle;
        // A remover holds the flag: the copy is out of date, the pass ends here.
        if (!m_busy.compare_exchange_strong(expected, kSending))
            return;
        ResetEvent(m_idle.get());
        // The set changed since the copy: a window of it may have been removed and destroyed, so
        // the pass ends here and the next one copies the set anew.
        if (m_changed.load() != 0) {
            ReleaseBusy(kSending);
            return;
        }
        // Synchronous: the window's thread has shown its frame before the next window's turn.
        if (SendMessageW(window, kCineMessage, 0, 0) == 1) {
            const std::lock_guard lock(m_lock);
            if (m_changed.load() == 0)
                m_windows.erase(window);
        }
        ReleaseBusy(kSending);
    }
}
