#include "WindowTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

// Each test starts with a closed, empty clipboard and leaves it so.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        Reset();
        for (HWND window : m_windows)
            DestroyWindow(window);
    }

    static void Reset()
    {
        ASSERT_NE(OpenClipboard(nullptr), FALSE);
        EmptyClipboard();
        CloseClipboard();
    }

    HWND Window()
    {
        m_windows.push_back(windowtest::CreateMessageWindow());
        return m_windows.back();
    }

    // A CF_UNICODETEXT block of exactly these UTF-16 units (no terminator added).
    static HGLOBAL RawBlock(std::u16string_view units)
    {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units.size() * sizeof(char16_t));
        std::memcpy(GlobalLock(block), units.data(), units.size() * sizeof(char16_t));
        GlobalUnlock(block);
        return block;
    }

    // Runs `work` on a thread of its own that owns a window, and waits for it to end.
    static void OnOtherThread(const std::function<void(HWND)>& work)
    {
        std::thread other([&] {
            HWND window = windowtest::CreateMessageWindow();
            work(window);
            DestroyWindow(window);
        });
        other.join();
    }

    std::vector<HWND> m_windows;
};

TEST_F(Clipboard, TextPassesBetweenThreadsAndOnlyOneThreadHoldsItOpen)
{
    const std::wstring text = L"\u00C4\U0001F600";
    HWND mine = Window();
    ASSERT_NE(OpenClipboard(mine), FALSE);
    ASSERT_NE(EmptyClipboard(), FALSE);
    EXPECT_EQ(GetClipboardOwner(), mine);
    const HGLOBAL block = platform::MakeClipboardTextBlock(text);
    EXPECT_EQ(GlobalSize(block), 4 * sizeof(char16_t));   // a surrogate pair, then the terminator
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    EXPECT_NE(OpenClipboard(mine), FALSE);   // the holder may open again

    OnOtherThread([&](HWND theirs) {
        SetLastError(0);
        EXPECT_EQ(OpenClipboard(theirs), FALSE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(CloseClipboard(), FALSE);   // nor can it close what it does not hold
        EXPECT_NE(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);   // needs no open
    });
    ASSERT_NE(CloseClipboard(), FALSE);

    std::optional<std::wstring> read;
    OnOtherThread([&](HWND theirs) {
        ASSERT_NE(OpenClipboard(theirs), FALSE);
        const HANDLE found = GetClipboardData(CF_UNICODETEXT);
        EXPECT_EQ(found, block);
        read = platform::ReadClipboardTextBlock(found);
        EXPECT_NE(CloseClipboard(), FALSE);
    });
    EXPECT_EQ(read, text);
}

TEST_F(Clipboard, SettingAFormatAgainFreesTheBlockItHad)
{
    ASSERT_NE(OpenClipboard(Window()), FALSE);
    const HGLOBAL first = platform::MakeClipboardTextBlock(L"first");
    const HGLOBAL second = platform::MakeClipboardTextBlock(L"second");
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, first), first);
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, second), second);
    EXPECT_FALSE(platform::IsLiveGlobalBlock(first));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), second);
    ASSERT_NE(EmptyClipboard(), FALSE);   // frees the second
    EXPECT_FALSE(platform::IsLiveGlobalBlock(second));
    EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
    CloseClipboard();
}

TEST_F(Clipboard, AFailedSetLeavesTheBlockWithTheCallerAndTheClipboardAsItWas)
{
    const HGLOBAL kept = platform::MakeClipboardTextBlock(L"kept");
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, kept), kept);
    CloseClipboard();

    struct Case {
        const char* name;
        bool open;
        HGLOBAL block;
        DWORD error;
    };
    const HGLOBAL stale = platform::MakeClipboardTextBlock(L"stale");
    GlobalFree(stale);
    const Case cases[] = {
        {"not open", false, platform::MakeClipboardTextBlock(L"new"), ERROR_CLIPBOARD_NOT_OPEN},
        {"null block", true, nullptr, ERROR_INVALID_HANDLE},
        {"stale block", true, stale, ERROR_INVALID_HANDLE},
        {"text without its terminator", true, RawBlock(u"ab"), ERROR_INVALID_DATA},
        {"odd size cutting the terminator", true, GlobalAlloc(GHND, 1), ERROR_INVALID_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.open) {
            ASSERT_NE(OpenClipboard(nullptr), FALSE);
        }
        SetLastError(0);
        EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, c.block), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        if (c.block != stale && c.block != nullptr) {
            EXPECT_TRUE(platform::IsLiveGlobalBlock(c.block));   // still the caller's
            GlobalFree(c.block);
        }
        EXPECT_TRUE(platform::IsLiveGlobalBlock(kept));
        if (c.open)
            CloseClipboard();
    }
    EXPECT_EQ(platform::TakeClipboardText(nullptr), L"kept");
}

TEST_F(Clipboard, ReadingNeedsTheClipboardOpenAndTheFormatPresent)
{
    ASSERT_TRUE(platform::PutClipboardText(nullptr, L"x"));
    SetLastError(0);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(EmptyClipboard(), FALSE);
    EXPECT_NE(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    EXPECT_EQ(GetClipboardData(2), nullptr);
    EXPECT_NE(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
}

TEST_F(Clipboard, AThreadThatEndsHoldingItOpenReleasesIt)
{
    OnOtherThread([](HWND theirs) {
        ASSERT_NE(OpenClipboard(theirs), FALSE);
        ASSERT_NE(EmptyClipboard(), FALSE);
    });
    HWND mine = Window();
    ASSERT_NE(OpenClipboard(mine), FALSE);
    EXPECT_EQ(GetOpenClipboardWindow(), mine);
    CloseClipboard();
}

TEST(ClipboardFormats, OneNameGivesOneNumberForFormatAndMessageWhateverItsCase)
{
    const UINT format = RegisterClipboardFormatW(L"QvTest_Polygon");
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L"qvtest_polygon"), format);
    EXPECT_EQ(RegisterWindowMessageW(L"QVTEST_POLYGON"), format);
    EXPECT_NE(RegisterClipboardFormatW(L"QvTest_Other"), format);
    EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);
}

TEST_F(Clipboard, TextBlocksStopAtTheirFirstNulAndMendLoneSurrogates)
{
    struct Case {
        const char* name;
        std::u16string units;
        std::optional<std::wstring> text;
    };
    const Case cases[] = {
        {"stops at the first NUL", std::u16string(u"ab\0cd\0", 6), L"ab"},
        {"lone surrogate", std::u16string{u'a', char16_t(0xDC00), u'\0'}, L"a\uFFFD"},
        {"no terminator", u"abc", std::nullopt},
        {"empty", std::u16string(1, u'\0'), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HGLOBAL block = RawBlock(c.units);
        EXPECT_EQ(platform::ReadClipboardTextBlock(block), c.text);
        GlobalFree(block);
    }
}

}
