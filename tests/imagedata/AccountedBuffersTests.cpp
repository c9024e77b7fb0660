/*
 * Checks that a walk over the memory pools reports exactly the buffers that are live, each with
 * the pool its object is in, its address and its size. The tests allocate through an object that
 * keeps its own tokens, touch it so that it enters a pool's list, and compare the walk with the
 * addresses they were given. The later tests cover a visitor that throws, an allocation that fails
 * while room is being made, and visits that run beside allocating threads.
 */
#include "imagedata/AccountedBuffers.h"
#include "tests/imagedata/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace ImageDataTests {
namespace {

using ManagedMemory::AccountedBuffer;

// An object whose tokens the test holds itself, so that it knows every address.
class BufferHolder : public ManagedMemory::ManagedObject {
public:
    explicit BufferHolder(PoolReference pool) : ManagedObject(pool) {}
    // The body runs before the members are destroyed, so the object is unlinked while its tokens
    // still exist.
    ~BufferHolder() override { Unlink(); }
    // Gives nothing back, so the addresses a test has noted stay valid until the test itself drops
    // a token.
    void Release() override {}

    const void* Allocate(std::uint64_t size)
    {
        // If AllocateToken throws, push_back is not reached and the list is unchanged; the
        // failed-accounting test relies on this.
        tokens.push_back(AllocateToken(size));
        return tokens.back().Data();
    }

    std::vector<Token> tokens;
};

using Seen = std::vector<std::tuple<PoolReference, const void*, std::uint64_t>>;

// Keeps the order of the visit, so comparing two results also checks the order of pools, objects
// and buffers.
Seen VisitAll()
{
    Seen seen;
    ManagedMemory::VisitAccountedBuffers(
        [&](PoolReference pool, const AccountedBuffer& buffer) { seen.emplace_back(pool, buffer.data, buffer.size); });
    return seen;
}

class AccountedBuffersFixture : public PoolFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the limits written below are the ones in force when
        // a test starts.
        PoolFixture::SetUp();
        // Room enough that no buffer of these tests is evicted or spilled.
        for (PoolReference reference : {PoolReference::Sources, PoolReference::Processing, PoolReference::Displayed})
            Pool::Get(reference).limit = 64 * kMiB;
    }
};

TEST_F(AccountedBuffersFixture, EveryLiveBufferIsSeenInThePoolItsObjectIsIn)
{
    BufferHolder source(PoolReference::Sources);
    BufferHolder displayed(PoolReference::Displayed);
    BufferHolder processing(PoolReference::Processing);
    BufferHolder untouched(PoolReference::Processing);
    const void* first = source.Allocate(3 * kKiB);
    const void* second = source.Allocate(5 * kKiB);
    const void* shown = displayed.Allocate(kKiB);
    const void* computed = processing.Allocate(7 * kKiB);
    std::ignore = untouched.Allocate(kKiB); // never touched: in no pool's list
    for (BufferHolder* object : {&source, &displayed, &processing})
        object->Touch();

    EXPECT_EQ(VisitAll(), (Seen{{PoolReference::Sources, first, 3 * kKiB},
                                {PoolReference::Sources, second, 5 * kKiB},
                                {PoolReference::Displayed, shown, kKiB},
                                {PoolReference::Processing, computed, 7 * kKiB}}));

    // A moved token is still the same buffer; a released one is gone; a move to another pool
    // shows the buffers there.
    Token moved = std::move(source.tokens[1]);
    // Slot 1 was moved from and slot 0 is released here, so source still holds two tokens but just
    // one live buffer, the one now owned by moved.
    source.tokens[0].Release();
    processing.SetTargetPool(PoolReference::Displayed);
    // The object that changed pool comes ahead of the one already in Displayed, so computed is
    // expected before shown.
    EXPECT_EQ(VisitAll(), (Seen{{PoolReference::Sources, second, 5 * kKiB},
                                {PoolReference::Displayed, computed, 7 * kKiB},
                                {PoolReference::Displayed, shown, kKiB}}));
    moved.Release();
    processing.ResetTargetPool();
}

TEST_F(AccountedBuffersFixture, AFailureWhileVisitingOneObjectLeavesTheOthersVisited)
{
    BufferHolder failing(PoolReference::Processing);
    BufferHolder next(PoolReference::Processing);
    const void* bad = failing.Allocate(kKiB);
    std::ignore = failing.Allocate(2 * kKiB);
    const void* good = next.Allocate(4 * kKiB);
    next.Touch();
    // The failing object has to come first: were it visited last, the test could not tell whether
    // the walk goes on after an exception.
    failing.Touch(); // most recently used: visited first

    std::vector<const void*> seen;
    ManagedMemory::VisitAccountedBuffers([&](PoolReference, const AccountedBuffer& buffer) {
        if (buffer.data == bad)
            throw std::runtime_error("unreadable");
        seen.push_back(buffer.data);
    });
    // The 2 KiB buffer is missing too: the exception ends the visit of its whole object, while the
    // next object is still visited and nothing reaches the caller.
    EXPECT_EQ(seen, (std::vector<const void*>{good}));
}

TEST_F(AccountedBuffersFixture, ABufferWhoseAccountingFailsLeavesNoRecordAndNoBytes)
{
    // An object that cannot give its buffers back when the pool asks it to.
    class Refusing : public BufferHolder {
    public:
        using BufferHolder::BufferHolder;
        void Release() override { throw std::runtime_error("cannot let go now"); }
    };
    ManagedMemory::LibraryCounters().totalLimit = 8 * kKiB;
    // With 6 KiB held, a request for 4 KiB would make 10 KiB against a limit of 8 KiB, so room
    // must be made first.
    Pool::Get(PoolReference::Processing).limit = 8 * kKiB;
    Refusing stuck(PoolReference::Processing);
    const void* kept = stuck.Allocate(6 * kKiB);
    stuck.Touch();
    BufferHolder asking(PoolReference::Processing);
    asking.Touch();

    // Making room for 4 KiB asks the stuck object to let go, which fails the allocation.
    EXPECT_THROW(std::ignore = asking.Allocate(4 * kKiB), std::runtime_error);
    EXPECT_TRUE(asking.tokens.empty());
    EXPECT_EQ(asking.AccountedBytes(), 0u);
    // The counters must be back at the one 6 KiB buffer; a leftover of the failed request would
    // show as 10 KiB or as a count of 2.
    EXPECT_EQ(ManagedMemory::LibraryCounters().totalUsed.load(), 6 * kKiB);
    EXPECT_EQ(ManagedMemory::LibraryCounters().bufferCount.load(), 1u);
    stuck.Touch();
    EXPECT_EQ(VisitAll(), (Seen{{PoolReference::Processing, kept, 6 * kKiB}}));
}

TEST_F(AccountedBuffersFixture, ConcurrentVisitsBesideAllocationAndReleaseSeeOnlyLiveBuffers)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t) {
        // Each worker has its own holder, so no token list is shared between threads; stop is
        // captured by reference and must outlive the workers, which the joins below ensure.
        workers.emplace_back([&stop] {
            BufferHolder object(PoolReference::Processing);
            for (int i = 0; i < 2000; ++i) {
                std::ignore = object.Allocate(kKiB + static_cast<std::uint64_t>(i % 7) * 64);
                object.Touch();
                // A fifth token pushes out the oldest, so from then on each round both allocates
                // and frees while the main thread visits.
                if (object.tokens.size() > 4)
                    object.tokens.erase(object.tokens.begin());
            }
            object.tokens.clear();
            stop = true;
        });
    }
    std::uint64_t visits = 0;
    while (!stop) {
        // The mask adds zero to the count, but the volatile read still takes place, so memory
        // already freed could be caught here by a memory checker.
        ManagedMemory::VisitAccountedBuffers([&](PoolReference, const AccountedBuffer& buffer) {
            // Read the buffer's first byte: under the memory lock it cannot have been freed.
            visits += *static_cast<const volatile unsigned char*>(buffer.data) & 0u;
            ++visits;
        });
    }
    // The first worker to finish sets stop, so the other may still be allocating; the pools can be
    // expected empty after both have ended.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_TRUE(VisitAll().empty());
}

}
}
