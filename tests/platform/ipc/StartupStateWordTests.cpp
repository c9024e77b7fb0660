/*
 * Pins the name that StartupStateWordName gives for an optional path: a usable path follows a
 * fixed prefix with its backslashes turned into slashes, while a missing, empty or overlong one
 * falls back to a common name.
 */
#include "platform/ipc/StartupStateWord.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupStateWordName, ThePathOrTheSharedFallBack)
{
    using platform::StartupStateWordName;
    // 1,999 characters and the closing NUL fill the 2,000 places; 1,998 leave one free.
    const struct {
        std::optional<std::wstring> path;
        std::wstring name;
    } cases[] = {
        {L"/opt/a/QuenryVada", L"Local\\QuenryDLL-state-/opt/a/QuenryVada"},
        {L"/opt/b/QuenryVada", L"Local\\QuenryDLL-state-/opt/b/QuenryVada"},
        {L"C:\\x\\y", L"Local\\QuenryDLL-state-C:/x/y"},
        {L"/opt/\u00e9tude/\u6f22", L"Local\\QuenryDLL-state-/opt/\u00e9tude/\u6f22"},
        {std::nullopt, L"Local\\QuenryDLL-state-Quenry.dll"},
        {L"", L"Local\\QuenryDLL-state-Quenry.dll"},
        // A path that fills the 2,000-character buffer is not known.
        {std::wstring(1999, L'a'), L"Local\\QuenryDLL-state-Quenry.dll"},
        {std::wstring(1998, L'a'), L"Local\\QuenryDLL-state-" + std::wstring(1998, L'a')},
    };
    for (const auto& test : cases)
        EXPECT_EQ(StartupStateWordName(test.path), test.name);
}

}
