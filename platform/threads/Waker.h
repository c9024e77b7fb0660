#pragma once
// One futex word per thread on which every wait of that thread sleeps: waits on several
// objects, on its message queue and for queued calls all come down to "sleep until something
// that concerns me changed". Whoever changes such a thing bumps the word.
#include "platform/base/Types.h"

#include <atomic>
#include <cstdint>

namespace platform {

class Waker {
public:
    // Read before testing the conditions of a wait; pass to Wait so that a change made
    // between the test and the sleep is never lost.
    std::uint32_t Sequence() const { return m_sequence.load(); }

    // Any thread. Wakes the owner if it sleeps.
    void Notify();

    // Owner thread only. Sleeps while the sequence still equals `seen`, at most `timeoutMs`
    // (INFINITE for no limit). False when the time ran out with no change.
    bool Wait(std::uint32_t seen, DWORD timeoutMs);

private:
    std::atomic<std::uint32_t> m_sequence{0};
    std::atomic<std::uint32_t> m_sleeping{0};
};

}
