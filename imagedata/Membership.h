#pragma once
// The pool membership of one managed object, shared by the object and every token it issued, so
// that a token outliving its object still unaccounts its bytes from the right pool.
#include "imagedata/PoolReference.h"
#include <atomic>
#include <cstdint>
#include <vector>

namespace ManagedMemory {
class Pool;

// One buffer a token accounts, as the memory map and statistics see it.
struct AccountedBuffer {
    const void* data = nullptr;
    std::uint64_t size = 0;
};

class Membership {
public:
    explicit Membership(PoolReference home) noexcept;
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;

    void AddReference() noexcept { m_count.fetch_add(1); }
    // Deletes the record when the last reference goes.
    void Release() noexcept;

    const PoolReference homePool;
    // The fields below are guarded by the memory lock.
    PoolReference targetPool;
    Pool* currentPool;
    std::uint64_t bytes = 0;
    // Live tokens with a size, so that a move between pools of different counter sets moves
    // their buffer count along with their bytes.
    std::uint64_t buffers = 0;
    // Where those buffers are, in the order they were accounted.
    std::vector<AccountedBuffer> accounted;

private:
    ~Membership() = default;
    std::atomic<std::int32_t> m_count{1};
};

}
