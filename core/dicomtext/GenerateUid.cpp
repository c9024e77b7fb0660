#include "core/dicomtext/GenerateUid.h"

#include <pthread.h>
#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Counts the forks of this process: a child must not hand out the random bytes its parent holds
// (or still will hand out), so a block taken before a fork is dropped after it.
std::atomic<unsigned> g_forkGeneration{0};

unsigned CurrentForkGeneration()
{
    static const bool registered = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_forkGeneration.fetch_add(1, std::memory_order_relaxed); });
        return true;
    }();
    static_cast<void>(registered);
    return g_forkGeneration.load(std::memory_order_relaxed);
}

// Random bytes from the kernel, taken a block at a time: a reader of a stored object makes a
// UID for each of thousands of measurements, and a system call for every one of them costs as
// much as reading the measurement. Each thread keeps its own block; no byte is handed out twice.
class RandomBlock {
public:
    void Take(unsigned char* out, std::size_t size)
    {
        const unsigned generation = CurrentForkGeneration();
        if (generation != m_generation) {
            m_used = sizeof m_bytes;
            m_generation = generation;
        }
        while (size > 0) {
            if (m_used == sizeof m_bytes)
                Refill();
            const std::size_t part = std::min(size, sizeof m_bytes - m_used);
            std::memcpy(out, m_bytes + m_used, part);
            std::memset(m_bytes + m_used, 0, part);
            m_used += part;
            out += part;
            size -= part;
        }
    }

private:
    void Refill()
    {
        std::size_t filled = 0;
        while (filled < sizeof m_bytes) {
            const ssize_t got = getrandom(m_bytes + filled, sizeof m_bytes - filled, 0);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                // getrandom only fails without a kernel random source; a UID from anything weaker
                // could collide with another installation's.
                throw std::runtime_error(std::string("GenerateUid: getrandom failed: ") + std::strerror(errno));
            }
            filled += static_cast<std::size_t>(got);
        }
        m_used = 0;
    }

    unsigned char m_bytes[256] = {};
    std::size_t m_used = sizeof m_bytes;
    unsigned m_generation = 0;
};

} // namespace

std::string GenerateUid(const char* root)
{
    thread_local RandomBlock block;
    unsigned char random[16];
    block.Take(random, sizeof random);
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    for (int i = 7; i >= 0; --i) {
        first = (first << 8) | random[i];
        second = (second << 8) | random[8 + i];
    }
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%" PRIu64 "%" PRIu64, first ^ second, second);
    std::string uid = root ? root : "";
    uid += '.';
    uid += numbers;
    if (uid.size() > 64)
        uid.resize(64);
    return uid;
}
