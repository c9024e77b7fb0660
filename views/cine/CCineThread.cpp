#include "views/cine/CCineThread.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageFunctions.h"

#include <utility>

const MessageMap* CCineThread::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ThreadMessageEntry<kCineMessage, &CCineThread::OnCineTimer>(),
    };
    static constexpr MessageMap map{&CWinThread::GetThisMessageMap, entries};
    return &map;
}

CCineThread::CCineThread(CineMilliseconds clock, CineViewTick tick)
    : m_clock(std::move(clock)),
      m_tick(tick),
      m_stopTick(m_clock()),
      m_lastAcceptedTick(m_stopTick),
      m_started(views::MakeAutoResetEvent())
{
    // The application owns the object and keeps it after the thread ended.
    m_bAutoDelete = FALSE;
}

CCineThread::~CCineThread()
{
    Quit();
}

BOOL CCineThread::CreateThread()
{
    if (m_started == nullptr || !CWinThread::CreateThread())
        return FALSE;
    return views::WaitForCineThreadStart(m_started.get(), m_hThread) ? TRUE : FALSE;
}

BOOL CCineThread::SetThreadPriority(int priority)
{
    return CWinThread::SetThreadPriority(priority);
}

BOOL CCineThread::InitInstance()
{
    views::BeginCineThread(m_started.get());
    return TRUE;
}

int CCineThread::ExitInstance()
{
    StopTimer(StopTimerWhen::Always);
    {
        const std::unique_lock exclusive(m_viewLock);
        m_views.clear();
        const std::lock_guard lock(m_lock);
        m_pendingViews.clear();
    }
    views::EndCineThread();
    return CWinThread::ExitInstance();
}

void CCineThread::Quit()
{
    if (m_quit.exchange(true))
        return;
    StopTimer(StopTimerWhen::Always);
    {
        const std::unique_lock exclusive(m_viewLock);
        m_views.clear();
    }
    {
        const std::lock_guard lock(m_lock);
        m_pendingViews.clear();
    }
    if (m_hThread == nullptr)
        return;
    // A thread that ended already leaves its handle signalled; the wait then returns at once.
    PostThreadMessageW(WM_QUIT, 0, 0);
    views::WaitServingSentMessages(m_hThread);
}

void CCineThread::AddView(CImageView* view)
{
    {
        const std::lock_guard lock(m_lock);
        m_pendingViews.insert(view);
    }
    StartTimer();
}

void CCineThread::RemoveView(CImageView* view)
{
    {
        std::unique_lock exclusive(m_viewLock, std::try_to_lock);
        if (!exclusive.owns_lock()) {
            OnRemovalWaitsForStep();
            exclusive.lock();
        }
        m_views.erase(view);
        const std::lock_guard lock(m_lock);
        m_pendingViews.erase(view);
    }
    StopTimer(StopTimerWhen::OnlyIfIdle);
}

void CCineThread::StartTimer()
{
    {
        const std::lock_guard lock(m_lock);
        if (m_timerId != 0)
            return;
    }
    RunOnMainThread([this] { SetTimerNow(); });
}

void CCineThread::StopTimer(StopTimerWhen when)
{
    if (when == StopTimerWhen::OnlyIfIdle) {
        {
            const std::shared_lock shared(m_viewLock);
            const std::lock_guard lock(m_lock);
            if (!IsIdleWithTimerLocked())
                return;
        }
        RunOnMainThread([this] { KillTimerIfIdleNow(); });
        return;
    }
    {
        const std::lock_guard lock(m_lock);
        if (m_timerId == 0)
            return;
    }
    RunOnMainThread([this] { KillTimerNow(); });
}

std::uint32_t CCineThread::GetCineClock()
{
    const std::lock_guard lock(m_lock);
    const std::uint32_t now = m_timerId != 0 ? m_clock() : m_stopTick;
    return now - m_totalStoppedTime;
}

BOOL CCineThread::PostTick()
{
    return PostThreadMessageW(kCineMessage, m_clock(), 0);
}

void CCineThread::CineTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    CQuenryApp* application = CQuenryApp::Get();
    if (application == nullptr)
        return;
    if (auto* thread = dynamic_cast<CCineThread*>(application->GetCineThread()))
        thread->PostTick();
}

void CCineThread::OnCineTimer(WPARAM wParam, LPARAM)
{
    // Unsigned, so that times across the wrap of the 32-bit clock still compare by distance.
    const auto tick = static_cast<std::uint32_t>(wParam);
    if (tick - m_lastAcceptedTick < kCineTickMilliseconds)
        return;
    m_lastAcceptedTick = tick;
    if (CQuenryApp* application = CQuenryApp::Get())
        application->PokeCineDrawThread(kCineMessage, 0, 0);
    StepViews();
}

void CCineThread::StepViews()
{
    // The views are walked by address rather than by iterator: the set may change between two
    // steps, and a view that joins ahead of the last one stepped is stepped in this tick too.
    CImageView* previous = nullptr;
    bool first = true;
    for (;;) {
        std::shared_lock shared(m_viewLock);
        bool pending = false;
        {
            const std::lock_guard lock(m_lock);
            pending = !m_pendingViews.empty();
        }
        if (pending) {
            shared.unlock();
            {
                const std::unique_lock exclusive(m_viewLock);
                const std::lock_guard lock(m_lock);
                m_views.merge(m_pendingViews);
                m_pendingViews.clear();
            }
            shared.lock();
        }
        const auto next = first ? m_views.begin() : m_views.upper_bound(previous);
        if (next == m_views.end())
            return;
        previous = *next;
        first = false;
        if (m_tick != nullptr)
            m_tick(previous);
    }
}

void CCineThread::SetTimerNow()
{
    const std::lock_guard lock(m_lock);
    if (m_timerId != 0)
        return;
    const UINT_PTR id = ::SetTimer(nullptr, 0, kCineTickMilliseconds, &CCineThread::CineTimerProc);
    // Without a timer the clock keeps standing, as it does while the timer is stopped.
    if (id == 0)
        return;
    m_timerId = id;
    m_totalStoppedTime += m_clock() - m_stopTick;
}

void CCineThread::KillTimerIfIdleNow()
{
    // Checked again here, in one hold with the kill: a view added since the first check either
    // keeps the timer or finds it stopped and starts it anew.
    const std::shared_lock shared(m_viewLock);
    const std::lock_guard lock(m_lock);
    if (IsIdleWithTimerLocked())
        KillTimerLocked();
}

void CCineThread::KillTimerNow()
{
    const std::lock_guard lock(m_lock);
    KillTimerLocked();
}

void CCineThread::KillTimerLocked()
{
    if (m_timerId == 0)
        return;
    ::KillTimer(nullptr, m_timerId);
    m_timerId = 0;
    m_stopTick = m_clock();
}

bool CCineThread::IsIdleWithTimerLocked() const
{
    return m_timerId != 0 && m_views.empty() && m_pendingViews.empty();
}

void CCineThread::RunOnMainThread(const std::function<void()>& work)
{
    // The timer is the main thread's; without an application there is no main thread to own it.
    CWinApp* application = AfxGetApp();
    if (application == nullptr)
        return;
    NotificationManagerHolder::Get().PostToThread(application->m_nThreadID, work, false);
}
