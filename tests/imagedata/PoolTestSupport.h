#pragma once
// Managed objects for the pool tests, and a fixture that starts every test from the pools'
// initial state and checks that each test leaves no byte accounted.
#include "imagedata/ManagedObject.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Pool.h"
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace ImageDataTests {

using ManagedMemory::Pool;
using ManagedMemory::PoolReference;
using ManagedMemory::Token;

inline constexpr std::uint64_t kKiB = 1024;
inline constexpr std::uint64_t kMiB = 1024 * 1024;

// Holds tokens like a node holds its cached buffers; Release drops them all. Its own lock is
// taken inside the memory lock (by Release) and never around an allocation or a release.
class HeldObject : public ManagedMemory::ManagedObject {
public:
    explicit HeldObject(PoolReference pool) : ManagedObject(pool) {}
    ~HeldObject() override { Unlink(); }

    void Release() override
    {
        std::vector<Token> dropped;
        {
            std::lock_guard lock(m_lock);
            dropped.swap(m_tokens);
            ++m_releaseCount;
        }
    }

    // Accounts a buffer that is not really allocated (sizes of many MiB cost nothing).
    void Hold(std::uint64_t size)
    {
        Token token = CreateToken(size, &m_dummy, nullptr);
        std::lock_guard lock(m_lock);
        m_tokens.push_back(std::move(token));
    }
    void HoldAllocated(std::uint64_t size)
    {
        Token token = AllocateToken(size);
        std::lock_guard lock(m_lock);
        m_tokens.push_back(std::move(token));
    }
    int ReleaseCount()
    {
        std::lock_guard lock(m_lock);
        return m_releaseCount;
    }
    std::size_t HeldCount()
    {
        std::lock_guard lock(m_lock);
        return m_tokens.size();
    }

private:
    std::mutex m_lock;   // Guards m_tokens and m_releaseCount; taken inside the memory lock.
    std::vector<Token> m_tokens;
    int m_releaseCount = 0;
    char m_dummy = 0;
};

inline void RestoreInitialBudgets()
{
    ManagedMemory::LibraryCounters().totalLimit = 64 * kMiB;
    for (PoolReference reference : {PoolReference::Sources, PoolReference::Processing, PoolReference::Displayed})
        Pool::Get(reference).limit = 0;
}

inline std::uint64_t UsedOf(PoolReference reference) { return Pool::Get(reference).used; }

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestoreInitialBudgets();
        ExpectNothingAccounted();
    }
    void TearDown() override
    {
        ExpectNothingAccounted();
        RestoreInitialBudgets();
    }
    static void ExpectNothingAccounted()
    {
        for (PoolReference reference : {PoolReference::Sources, PoolReference::Processing, PoolReference::Displayed})
            EXPECT_EQ(UsedOf(reference), 0u);
        for (ManagedMemory::CounterSet* counters : {&ManagedMemory::LibraryCounters(), &ManagedMemory::DisplayedCounters()}) {
            EXPECT_EQ(counters->totalUsed.load(), 0u);
            EXPECT_EQ(counters->bufferCount.load(), 0u);
        }
        for (PoolReference reference : {PoolReference::Sources, PoolReference::Processing, PoolReference::Displayed})
            EXPECT_TRUE(Pool::Get(reference).IsEmpty());
    }
};

}
