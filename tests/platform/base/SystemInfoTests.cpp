/*
 * Checks that thread ids and the last error belong to one thread; join() makes the other thread's
 * result readable without a lock.
 */
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SystemInfo, ThreadIdsDifferBetweenLiveThreadsAndStayFixedWithinOne)
{
    const DWORD mine = GetCurrentThreadId();
    EXPECT_EQ(mine, GetCurrentThreadId());
    DWORD other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
}

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_INVALID_HANDLE);
    // Starts at 1, so that reading ERROR_SUCCESS shows the thread stored its own value.
    DWORD seenByOther = 1;
    std::thread([&] { seenByOther = GetLastError(); }).join();
    EXPECT_EQ(seenByOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
