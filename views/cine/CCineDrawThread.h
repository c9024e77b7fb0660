#pragma once
// The cine draw thread: hands the frames the cine thread prepared to the windows of their views.
// Each pass (message 1045, posted on every accepted cine tick) sends 1045 to each window of its
// set in turn and waits for the window's thread to show its frame; a window answering 1 leaves
// the set.
#include "app/core/CineThreads.h"
#include "platform/mfc/core/CWinThread.h"
#include "views/cine/CCineThread.h"
#include "views/cine/CineThreadLifetime.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>

class CCineDrawThread : public CWinThread, public ICineDrawThread {
public:
    // `clock` spaces the passes (milliseconds, wrapping at 32 bits as the tick count does).
    explicit CCineDrawThread(CineMilliseconds clock);
    // Ends the thread when Quit has not.
    ~CCineDrawThread() override;
    CCineDrawThread(const CCineDrawThread&) = delete;
    CCineDrawThread& operator=(const CCineDrawThread&) = delete;

    // Starts the thread and waits until it can take messages.
    BOOL CreateThread() override;
    BOOL SetThreadPriority(int priority) override;
    BOOL PostThreadMessageW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Forgets every window, waits for a send under way, ends the thread and waits for it, serving
    // the messages sent to the calling thread meanwhile. The object stays for its owner.
    void Quit() override;

    // Any thread. A window object without a window is not added; the cine timer starts either way.
    void AddView(CWnd* window) override;
    // Any thread but the draw thread: returns once no send of a pass is under way, serving the
    // messages sent to the calling thread meanwhile; or at once when called while answering the
    // pass's own send, which ends the pass.
    void RemoveView(CWnd* window) override;
    void WaitUntilIdle();

    QV_DECLARE_MESSAGE_MAP()

protected:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // The busy flag's states.
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kSending = 1;
    static constexpr std::int32_t kClaimedByRemover = 2;

    // Message 1045: one delivery pass.
    void OnCineDraw(WPARAM wParam, LPARAM lParam);
    // Gives the busy flag back and wakes a remover waiting for it.
    void ReleaseBusy(std::int32_t from);

    const CineMilliseconds m_clock;

    std::mutex m_lock; // Guards m_windows; never re-entered.
    std::set<HWND> m_windows;

    std::uint32_t m_lastPassTick; // Draw thread only (set before it starts).
    // Set whenever m_windows changes; a pass that finds it set sends no more to its copy.
    std::atomic<std::int32_t> m_changed{0};
    // kIdle, kSending while a pass sends to a window, kClaimedByRemover while a remover holds it.
    std::atomic<std::int32_t> m_busy{kIdle};
    // Signalled whenever the busy flag returns to idle; auto-reset. The waits for it serve sent
    // messages, so that a remover on a window's thread lets the send to that window finish.
    views::OwnedEvent m_idle;

    views::OwnedEvent m_started; // signalled once the thread takes messages
    std::atomic<bool> m_quit{false};
};
