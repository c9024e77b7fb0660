#include "app/core/StartupStateWord.h"

#include "platform/base/AccessRights.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/StartupStateWord.h"
#include "platform/threads/Synchronization.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartupStateWord, WritesReachTheWordTheStartupLibraryMade)
{
    // A path with characters outside ASCII names one word on both sides.
    const std::wstring name =
        platform::StartupStateWordName(std::wstring(L"/opt/\u00e9tude/\u6f22/QuenryVada-") + std::to_wstring(::getpid()));
    EXPECT_EQ(OpenStartupStateWord(name), nullptr);
    WriteStartupState(nullptr, 1);   // no word: nothing is written, nothing fails

    // The start-up library's side: it makes the word with 0.
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str());
    ASSERT_NE(mapping, nullptr);
    auto* library = static_cast<std::int32_t*>(MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 4));
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(*library, 0);

    std::int32_t* viewer = OpenStartupStateWord(name);
    ASSERT_NE(viewer, nullptr);
    WriteStartupState(viewer, 1);
    EXPECT_EQ(*library, 1);
    WriteStartupState(viewer, -1);
    EXPECT_EQ(*library, -1);

    UnmapViewOfFile(viewer);
    UnmapViewOfFile(library);
    CloseHandle(mapping);
}

TEST(StartupStateWord, TheProgramRunsWithoutTheWord)
{
    // No start-up library made a word for this test program.
    EXPECT_EQ(StartupStateView(), nullptr);
    WriteStartupState(1);
}

}
