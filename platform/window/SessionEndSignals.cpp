#include "platform/window/SessionEndSignals.h"

#include "platform/window/MessageQueue.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>

namespace platform {
namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGINT};

// The queue the handler posts to. The shared pointer, touched only by the installing thread,
// keeps the queue alive for the handler, which reads only the plain pointer.
std::shared_ptr<MessageQueue> g_keptQueue;
std::atomic<MessageQueue*> g_queue{nullptr};
static_assert(std::atomic<MessageQueue*>::is_always_lock_free);

extern "C" void OnSessionEndSignal(int)
{
    // The futex call that wakes the queue's owner may set errno under the interrupted code.
    const int saved = errno;
    if (MessageQueue* queue = g_queue.load(); queue != nullptr)
        queue->PostFromSignal();
    errno = saved;
}

}

bool InstallSessionEndSignals(HWND window)
{
    RemoveSessionEndSignals();
    std::shared_ptr<MessageQueue> queue = CurrentQueueShared();
    queue->ArmSignal(MSG{window, WM_ENDSESSION, TRUE, 0, 0, {}});
    g_keptQueue = queue;
    g_queue = queue.get();
    bool installed = true;
    for (const int signal : kSessionEndSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnSessionEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed = sigaction(signal, &action, nullptr) == 0 && installed;
    }
    return installed;
}

void RemoveSessionEndSignals()
{
    for (const int signal : kSessionEndSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != OnSessionEndSignal)
            continue;
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    g_queue = nullptr;
    if (g_keptQueue != nullptr)
        g_keptQueue->ArmSignal(MSG{});
    g_keptQueue.reset();
}

}
