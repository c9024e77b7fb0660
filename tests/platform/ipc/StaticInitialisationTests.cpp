/*
 * Checks that a named mapping created during static initialisation can be opened, and is known to
 * exist, once the tests run. A static object's constructor creates it and keeps the handle and the
 * error for the test to read.
 */
#include "IpcTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/FileMapping.h"
#include "platform/threads/Synchronization.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

std::string StaticName()
{
    return "Local\\qv-test-static-" + std::to_string(::getpid());
}

// Made while the program's static objects are constructed, as the start-up library makes its
// state word.
struct MadeStatically {
    HANDLE mapping = nullptr;
    // Not 0, so the test's check for 0 shows that the constructor stored a result.
    DWORD error = 0xFFFFFFFF;
    MadeStatically()
    {
        ipctest::PrepareTestProcess();
        mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, StaticName().c_str());
        error = GetLastError();
    }
};

const MadeStatically g_madeStatically;

}

TEST(StaticInitialisation, AMappingMadeBeforeMainIsFoundInMain)
{
    ASSERT_NE(g_madeStatically.mapping, nullptr);
    EXPECT_EQ(g_madeStatically.error, 0u);
    HANDLE opened = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, platform::Utf8ToWide(StaticName()).c_str());
    ASSERT_NE(opened, nullptr);
    HANDLE again = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, StaticName().c_str());
    ASSERT_NE(again, nullptr);
    // Creating an existing name still gives a handle; only the last error tells the difference.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(again);
    CloseHandle(opened);
}
