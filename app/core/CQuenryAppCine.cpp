/*
 * Makes the two cine threads on demand, passes requests on to them and ends them at shut-down.
 * Each forwarding method goes through a getter, so even a removal or a timer stop makes the thread
 * when none exists yet. The getters and StopCineThreads share m_threadLock and the m_shuttingDown
 * flag; once the flag is set, the getters answer null, the forwarding methods do nothing and the
 * clock reads 0.
 */
#include "app/core/CQuenryApp.h"

#include "platform/threads/Threads.h"

template <class Thread>
Thread* CQuenryApp::GetOrMakeCineThread(std::atomic<Thread*>& slot, std::unique_ptr<Thread> (*make)())
{
    std::lock_guard guard(m_threadLock);
    // Tested under the lock: a getter that came first has filled its slot before the stop empties
    // it, and one that comes later finds the flag set.
    if (m_shuttingDown.load())
        return nullptr;
    if (Thread* existing = slot.load())
        return existing;
    std::unique_ptr<Thread> made = make();
    // A thread that fails to start is destroyed on return and the slot stays null, so the next
    // call tries again.
    if (!made || !made->CreateThread())
        return nullptr;
    made->SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    Thread* thread = made.get();
    m_cineThreads.push_back(std::move(made));
    slot.store(thread);
    return thread;
}

template <class Thread>
void CQuenryApp::StopCineThread(std::atomic<Thread*>& slot)
{
    // Taken by exchange: of a stop racing another, only one finds the thread.
    if (Thread* thread = slot.exchange(nullptr))
        thread->Quit();
}

ICineThread* CQuenryApp::GetCineThread()
{
    return GetOrMakeCineThread(m_cineThread, &MakeCineThread);
}

ICineDrawThread* CQuenryApp::GetCineDrawThread()
{
    return GetOrMakeCineThread(m_cineDrawThread, &MakeCineDrawThread);
}

void CQuenryApp::StopCineThreads()
{
    {
        // Under the lock, so that no getter makes a thread after this.
        std::lock_guard guard(m_threadLock);
        m_shuttingDown.store(true);
    }
    // Runs after the lock is released, so a getter called meanwhile answers null without waiting
    // for Quit.
    StopCineThread(m_cineThread);
    StopCineThread(m_cineDrawThread);
}

void CQuenryApp::PokeCineDrawThread(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ICineDrawThread* thread = GetCineDrawThread())
        thread->PostThreadMessageW(message, wParam, lParam);
}

void CQuenryApp::AddCineWindow(CWnd* window)
{
    if (ICineDrawThread* thread = GetCineDrawThread())
        thread->AddView(window);
}

void CQuenryApp::RemoveCineWindow(CWnd* window)
{
    if (ICineDrawThread* thread = GetCineDrawThread())
        thread->RemoveView(window);
}

void CQuenryApp::RegisterCineView(CImageView* view)
{
    if (ICineThread* thread = GetCineThread())
        thread->AddView(view);
}

void CQuenryApp::UnregisterCineView(CImageView* view)
{
    if (ICineThread* thread = GetCineThread())
        thread->RemoveView(view);
}

void CQuenryApp::StartCineTimer()
{
    if (ICineThread* thread = GetCineThread())
        thread->StartTimer();
}

void CQuenryApp::StopCineTimerIfIdle()
{
    if (ICineThread* thread = GetCineThread())
        thread->StopTimer();
}

std::uint64_t CQuenryApp::GetCineClock()
{
    ICineThread* thread = GetCineThread();
    return thread != nullptr ? thread->GetClock() : 0;
}
