/*
 * Checks string loading from the current resource module, through a caller's buffer, as a pointer
 * into the pack and as a returned string. The expected counts rest on one text of 12 characters,
 * so they change with that text.
 */
#include "platform/resources/StringTable.h"

#include "platform/resources/ResourceModule.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// The English pack is the current resource module of this program (EnglishPackEnvironment).

TEST(StringTable, CopiesTheTextWithItsTerminator)
{
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), IDS_SRC_PACS_STUDIES, buffer, 64), 12);
    EXPECT_STREQ(buffer, L"PACS Studies");
    EXPECT_EQ(LoadStringText(IDS_SRC_PACS_STUDIES), L"PACS Studies");
}

TEST(StringTable, ShortBuffersTruncateAndStayTerminated)
{
    struct Case {
        int max;
        int expected;
        const wchar_t* text;
    };
    // The limit includes the terminator: 12 leaves room for 11 characters, and 13 is the first to
    // hold all 12.
    const Case cases[] = {{1, 0, L""}, {5, 4, L"PACS"}, {12, 11, L"PACS Studie"}, {13, 12, L"PACS Studies"}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.max);
        wchar_t buffer[16];
        std::wmemset(buffer, L'#', 16);
        EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), IDS_SRC_PACS_STUDIES, buffer, item.max), item.expected);
        EXPECT_STREQ(buffer, item.text);
        EXPECT_EQ(buffer[item.max], L'#'); // nothing written past the buffer
    }
}

TEST(StringTable, ZeroLengthHandsOutThePacksOwnText)
{
    const wchar_t* text = nullptr;
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), IDS_SRC_PACS_STUDIES, reinterpret_cast<LPWSTR>(&text), 0), 12);
    ASSERT_NE(text, nullptr);
    // Built from the known length, so this check doesn't depend on a terminator in the pack.
    EXPECT_EQ(std::wstring(text, 12), L"PACS Studies");
}

TEST(StringTable, UnknownIdentifiersGiveNothing)
{
    wchar_t buffer[8] = L"old";
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), 0xFFFE, buffer, 8), 0);
    EXPECT_STREQ(buffer, L"");
    // A null buffer with a length other than 0 gives 0 and nothing is written, even though the
    // string exists.
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), IDS_SRC_PACS_STUDIES, nullptr, 8), 0);
    EXPECT_TRUE(LoadStringText(0xFFFD).empty());
}

}
