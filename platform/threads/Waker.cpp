/*
 * Lets a thread sleep on a sequence number through a Linux futex and lets others wake it. Notify
 * raises the number and enters the kernel only if the owner is marked asleep; Wait returns once
 * the number differs from the one the caller read earlier.
 */
#include "platform/threads/Waker.h"

#include "platform/threads/WaitConstants.h"

#include <cerrno>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

long Futex(std::atomic<std::uint32_t>* word, int op, std::uint32_t value, const timespec* timeout)
{
    return ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), op, value, timeout, nullptr, 0);
}

std::uint64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}

void Waker::Notify()
{
    m_sequence.fetch_add(1);
    // The sleeper announces itself before it enters the kernel, and the kernel re-reads the
    // sequence atomically with queueing it, so either it sees the new value or we see it asleep.
    if (m_sleeping.load() != 0)
        Futex(&m_sequence, FUTEX_WAKE_PRIVATE, 1, nullptr);
}

// Loops because the futex call can return early, on a signal for instance; each round tests the
// sequence again and sleeps only for the time left. With 1500 ms allowed and 300 elapsed, 1200
// remain: 1 s and 200,000,000 ns. A timeout of 0 tests once and never sleeps.
bool Waker::Wait(std::uint32_t seen, DWORD timeoutMs)
{
    const std::uint64_t start = timeoutMs == INFINITE ? 0 : NowMs();
    for (;;) {
        if (m_sequence.load() != seen)
            return true;
        timespec relative{};
        const timespec* limit = nullptr;
        if (timeoutMs != INFINITE) {
            const std::uint64_t elapsed = NowMs() - start;
            if (elapsed >= timeoutMs)
                return false;
            const std::uint64_t left = timeoutMs - elapsed;
            relative.tv_sec = static_cast<time_t>(left / 1000u);
            relative.tv_nsec = static_cast<long>((left % 1000u) * 1000000u);
            limit = &relative;
        }
        m_sleeping.store(1);
        Futex(&m_sequence, FUTEX_WAIT_PRIVATE, seen, limit);
        m_sleeping.store(0);
    }
}

}
