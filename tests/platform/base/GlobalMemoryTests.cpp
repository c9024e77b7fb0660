#include "platform/base/GlobalMemory.h"
#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, RefusesFixedAndUnknownFlags)
{
    for (const UINT flags : {GMEM_FIXED, UINT(GMEM_MOVEABLE | 0x1000)}) {
        SCOPED_TRACE(flags);
        SetLastError(0);
        EXPECT_EQ(GlobalAlloc(flags, 16), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST(GlobalMemory, ZeroInitAndTheSizeAskedFor)
{
    const HGLOBAL block = GlobalAlloc(GHND, 37);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 37u);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, LocksAreCountedAndTheMemoryStays)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(block, nullptr);
    void* first = GlobalLock(block);
    std::memcpy(first, "abcdefg", 8);
    void* second = GlobalLock(block);
    EXPECT_EQ(first, second);
    EXPECT_NE(GlobalUnlock(block), FALSE);   // one lock remains
    SetLastError(1234);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "abcdefg");
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, AFreedHandleIsStaleForEveryCallAndNeverComesBack)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(platform::IsLiveGlobalBlock(block));
    ASSERT_EQ(GlobalFree(block), nullptr);
    EXPECT_FALSE(platform::IsLiveGlobalBlock(block));

    SetLastError(0);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);

    // A new block never gets the freed handle back.
    const HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_NE(next, block);
    EXPECT_EQ(GlobalFree(next), nullptr);
}
