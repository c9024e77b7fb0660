#include "app/notify/NotificationContextPool.h"
#include "core/events/ThreadLocal.h"
#include "platform/base/SystemInfo.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(NotificationContextPool, FreshContextsTakeTheNextIndexAndComeInBlocksOf64)
{
    NotificationContextPool pool;
    std::vector<NotificationContextPtr> held;
    std::set<std::uint32_t> indexes;
    for (int i = 0; i < 64; ++i) {
        held.push_back(pool.Create());
        indexes.insert(held.back()->Index());
    }
    EXPECT_EQ(pool.BlockCount(), 1u);
    held.push_back(pool.Create());
    EXPECT_EQ(pool.BlockCount(), 2u) << "the sixty-fifth context";
    indexes.insert(held.back()->Index());
    EXPECT_EQ(indexes.size(), 65u);
    EXPECT_EQ(*indexes.begin(), 1u);
    EXPECT_EQ(*indexes.rbegin(), 65u);
    EXPECT_EQ(NotificationContextOwner(*held.front()), GetCurrentThreadId());
}

TEST(NotificationContextPool, AContextGivenBackKeepsItsIndexForTheNextUser)
{
    NotificationContextPool pool;
    NotificationContextPtr first = pool.Create();
    const NotificationContextPtr second = pool.Create();
    const std::uint32_t index = first->Index();
    first = nullptr;
    const NotificationContextPtr again = pool.Create();
    EXPECT_EQ(again->Index(), index);
    EXPECT_EQ(pool.Create()->Index(), 3u) << "a fresh one takes the next index";
}

TEST(NotificationContextPool, TheStartingThreadHasAContextOfTheProcessPool)
{
    const NotificationContextPtr context = GetThreadNotificationContext();
    ASSERT_TRUE(context);
    EXPECT_GE(context->Index(), 1u);
    EXPECT_EQ(NotificationContextOwner(*context), GetCurrentThreadId());
    // Other threads get theirs from the same pool, with other indexes.
    std::uint32_t other = 0;
    std::thread([&] {
        EnsureThreadNotificationContext();
        other = GetThreadNotificationContextIndex();
    }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, context->Index());
}

// The creator ends first, the adopting worker later; the context lives until both have ended,
// then goes back to the process pool, whose next context is that one again.
TEST(NotificationContextPool, AnAdoptedContextLivesUntilItsCreatorAndEveryAdopterEnded)
{
    const NotificationContext* shared = nullptr;
    std::uint32_t index = 0;
    std::latch adopted(1);
    std::latch leave(1);
    std::thread adopter;
    std::thread([&] {
        EnsureThreadNotificationContext();
        const NotificationContextPtr mine = GetThreadNotificationContext();
        shared = mine.get();
        index = mine->Index();
        adopter = std::thread([&, mine] {
            AdoptThreadNotificationContext(mine);
            adopted.count_down();
            leave.wait();
        });
        adopted.wait();
    }).join();
    // The creator has ended; what is left is the adopter's: its thread's slot and the copy
    // its routine holds.
    EXPECT_EQ(shared->use_count(), 2) << "the adopter's slot and its copy";
    leave.count_down();
    adopter.join();
    EXPECT_EQ(CreateNotificationContext()->Index(), index) << "given back once both ended";
}

// Whether the thread's context was already let go when its per-thread variables went.
struct ContextSeenAtEnd {
    ~ContextSeenAtEnd() { seen = GetThreadNotificationContextIndex(); }
    static inline std::uint32_t seen = 0xFFFFFFFF;
};
threadlocal::ThreadLocal<ContextSeenAtEnd> g_seenAtEnd;

TEST(NotificationContextPool, AnEndingThreadLetsItsContextGoBeforeItsPerThreadVariables)
{
    std::thread([] {
        g_seenAtEnd.Get();
        EnsureThreadNotificationContext();
        ASSERT_NE(GetThreadNotificationContextIndex(), 0u);
    }).join();
    EXPECT_EQ(ContextSeenAtEnd::seen, 0u);
}

}
