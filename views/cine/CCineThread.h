#pragma once
// The cine thread: steps every playing image view of the process on the cine clock. A 10 ms
// thread timer of the application's main thread posts the ticks here (message 1045 with the
// tick time); each accepted tick pokes the cine draw thread and then steps the registered
// views one by one, in ascending address order.
#include "app/core/CineThreads.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/core/CWinThread.h"
#include "views/cine/CineThreadLifetime.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>

class CImageView;

// What the cine thread does with each registered view on an accepted tick: the view computes
// its next frame. Runs on the cine thread under the shared side of the view lock, so it must
// not add or remove cine views itself.
using CineViewTick = void (*)(CImageView* view);
// A source of milliseconds that wraps at 32 bits, as the tick count does. The threads read it
// under their own locks, so it must not call back into them.
using CineMilliseconds = std::function<std::uint32_t()>;

// The cine thread message, the draw thread message and the views' answer message.
inline constexpr UINT kCineMessage = WM_USER + 21;
// Ticks and draw passes closer than this are dropped.
inline constexpr std::uint32_t kCineTickMilliseconds = 10;

class CCineThread : public CWinThread, public CNotificationTarget, public ICineThread {
public:
    enum class StopTimerWhen {
        Always,
        OnlyIfIdle, // only when no view is registered or pending
    };

    // `clock` is the source of every time the thread uses; `tick` steps one view.
    CCineThread(CineMilliseconds clock, CineViewTick tick);
    // Ends the thread when Quit has not.
    ~CCineThread() override;
    CCineThread(const CCineThread&) = delete;
    CCineThread& operator=(const CCineThread&) = delete;

    // Starts the thread and waits until it can take messages, so that nothing posted right after
    // the start is lost.
    BOOL CreateThread() override;
    BOOL SetThreadPriority(int priority) override;
    // Stops the timer, forgets every view, ends the thread and waits for it while serving
    // messages sent to the calling thread. The object stays for its owner; once is enough.
    void Quit() override;

    // Any thread. The view is stepped from the next tick on.
    void AddView(CImageView* view) override;
    // Any thread but the cine thread: waits for a tick that is stepping views to end.
    void RemoveView(CImageView* view) override;
    // Starts the timer unless it runs; the application's main thread sets it.
    void StartTimer() override;
    void StopTimer() override { StopTimer(StopTimerWhen::OnlyIfIdle); }
    void StopTimer(StopTimerWhen when);
    // The cine clock, widened.
    std::uint64_t GetClock() override { return GetCineClock(); }
    // Milliseconds of the clock source less the time the timer stood; stands still while the
    // timer is stopped.
    std::uint32_t GetCineClock();

    // Posts a tick of the clock source's present time to the thread.
    BOOL PostTick();
    // The main thread's timer procedure: posts a tick to the application's cine thread.
    static void CineTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

    QV_DECLARE_MESSAGE_MAP()

protected:
    BOOL InitInstance() override;
    int ExitInstance() override;
    // Called on the removing thread when RemoveView finds a tick stepping views and is about to
    // wait for its end; the step is still running when this is called. Does nothing here.
    virtual void OnRemovalWaitsForStep() {}

private:
    // Message 1045: a tick at wParam (milliseconds of the clock source).
    void OnCineTimer(WPARAM wParam, LPARAM lParam);
    // Steps each registered view once, pending ones joining first.
    void StepViews();
    // On the main thread.
    void SetTimerNow();
    void KillTimerIfIdleNow();
    void KillTimerNow();
    // Under m_lock.
    void KillTimerLocked();
    // Both sets empty and a timer running; under the shared side of m_viewLock and m_lock.
    bool IsIdleWithTimerLocked() const;
    // Runs `work` on the application's main thread and waits for it.
    static void RunOnMainThread(const std::function<void()>& work);

    const CineMilliseconds m_clock;
    const CineViewTick m_tick;

    // Guards the timer fields and the pending views. Taken after m_viewLock where both are held;
    // never re-entered.
    std::mutex m_lock;
    UINT_PTR m_timerId = 0;               // 0 while no timer runs
    std::uint32_t m_totalStoppedTime = 0; // milliseconds the timer stood
    std::uint32_t m_stopTick;             // when the timer was stopped last
    std::set<CImageView*> m_pendingViews;

    std::uint32_t m_lastAcceptedTick; // Cine thread only (set before it starts).

    // Shared while views are stepped, exclusive to change m_views: a view never goes while its
    // step runs.
    std::shared_mutex m_viewLock;
    std::set<CImageView*> m_views;

    views::OwnedEvent m_started; // signalled once the thread takes messages
    std::atomic<bool> m_quit{false};
};
