#include "platform/base/FormatMessage.h"
#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct FormatCase {
    DWORD code;
    const wchar_t* text;
};

std::wstring FormatSystemText(DWORD code, DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM)
{
    wchar_t buffer[256] = L"untouched";
    const DWORD length = FormatMessageW(flags, nullptr, code, 0, buffer, 256, nullptr);
    return std::wstring(buffer, length);
}

}

TEST(FormatMessage, SystemTextsOfKnownAndUnknownCodes)
{
    const FormatCase cases[] = {
        {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
        {ERROR_ACCESS_DENIED, L"Access is denied."},
        {ERROR_SUCCESS, L"The operation completed successfully."},
        {4711, L"Unknown error 4711."},
        {0xFFFFFFFFu, L"Unknown error 4294967295."},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FormatSystemText(c.code), c.text);
        EXPECT_EQ(FormatSystemText(c.code, FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS), c.text);
    }
}

TEST(FormatMessage, EveryCodeOfTheLayerHasItsOwnText)
{
    // A code missing from the table would fall back to the unknown text; a copied line would
    // give two codes one text.
    const DWORD codes[] = {ERROR_INVALID_HANDLE,
                           ERROR_NOT_ENOUGH_MEMORY,
                           ERROR_GEN_FAILURE,
                           ERROR_INVALID_PARAMETER,
                           ERROR_TIMEOUT,
                           ERROR_INVALID_WINDOW_HANDLE,
                           ERROR_RESOURCE_NAME_NOT_FOUND,
                           ERROR_INVALID_PIXEL_FORMAT};
    std::set<std::wstring> texts;
    for (DWORD code : codes) {
        SCOPED_TRACE(code);
        const std::wstring text = FormatSystemText(code);
        EXPECT_EQ(text.find(L"Unknown error"), std::wstring::npos);
        EXPECT_TRUE(texts.insert(text).second) << "a text of another code";
    }
}

TEST(FormatMessage, RefusesWhatItCannotDoWithoutWritingPastTheBuffer)
{
    wchar_t small[8] = L"keep";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, small, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_STREQ(small, L"keep");

    // The text of "Access is denied." is 17 characters: it fits in 18 with its null, not in 17.
    wchar_t exact[18];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, exact, 17, nullptr), 0u);
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, exact, 18, nullptr), 17u);
    EXPECT_STREQ(exact, L"Access is denied.");

    wchar_t buffer[64];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FormatMessageW(0x00000800 /* from a string */, L"x", 0, 0, buffer, 64, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 2, 0, nullptr, 64, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
