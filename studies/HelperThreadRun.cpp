#include "studies/HelperThreadRun.h"

#include "studies/MessageDispatchWait.h"
#include "platform/threads/Synchronization.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

namespace OnDemandLoad::detail {

namespace {

struct CloseEvent {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using OwnedEvent = std::unique_ptr<void, CloseEvent>;

// Signals the event however the helper's work ends.
class SignalOnExit {
public:
    explicit SignalOnExit(HANDLE event) : m_event(event) {}
    SignalOnExit(const SignalOnExit&) = delete;
    SignalOnExit& operator=(const SignalOnExit&) = delete;
    ~SignalOnExit() { SetEvent(m_event); }

private:
    HANDLE m_event;
};

}

bool RunOnHelperThread(const std::function<void()>& work)
{
    const OwnedEvent done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done)
        return false;
    std::atomic<bool> completed{false};
    std::thread helper;
    try {
        helper = std::thread([&work, &completed, event = done.get()] {
            const SignalOnExit signal(event);
            try {
                work();
                completed = true;
            } catch (...) {
                // The caller learns of it by the answer; an exception may not leave the thread.
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    // A wait that fails returns at once; the thread is joined only once its work has ended, so
    // that a message it sends meanwhile is still delivered.
    while (!WaitForAnyWithMessageDispatch({done.get()}, INFINITE)) {
    }
    helper.join();
    return completed;
}

}
