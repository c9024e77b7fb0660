/*
 * Tests the clipboard for who holds it open, who owns its memory, how its two text formats are
 * made from each other and how its text is exchanged with the desktop. Data goes in as global
 * blocks: a successful SetClipboardData hands the block to the clipboard, which frees it when it
 * is replaced or emptied, while a refused one leaves it for the caller to free. The contents are
 * shared by all threads, so the fixture empties them around each test. A second thread with its
 * own window plays the other user and is joined before the test goes on. ClipboardDesktop adds a
 * bridge that records what is published and hands out text as if another program had set it.
 */
#include "WindowTestSupport.h"
#include "platform/base/BitmapInfo.h"
#include "platform/base/LastError.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each test starts with a closed, empty clipboard and leaves it so.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        // Emptied before the windows go, because the clipboard may still name one of them as its
        // owner.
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
        // Remembered so that TearDown destroys it, also when a failed assertion ends the test
        // early.
        m_windows.push_back(windowtest::CreateMessageWindow());
        return m_windows.back();
    }

    // A CF_UNICODETEXT block of exactly these UTF-16 units (no terminator added).
    static HGLOBAL RawBlock(std::u16string_view units)
    {
        // Two bytes for each unit: u"ab" makes a block of 4 bytes, with nothing after the b.
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units.size() * sizeof(char16_t));
        // A movable block is known by a handle and not by an address; GlobalLock gives the
        // address, and each lock is paired with an unlock.
        std::memcpy(GlobalLock(block), units.data(), units.size() * sizeof(char16_t));
        GlobalUnlock(block);
        return block;
    }

    // Runs `work` on a thread of its own that owns a window, and waits for it to end.
    static void OnOtherThread(const std::function<void(HWND)>& work)
    {
        std::thread other([&] {
            // Created on the new thread, since a window belongs to the thread that makes it and
            // this thread is the one to open the clipboard with it.
            HWND window = windowtest::CreateMessageWindow();
            work(window);
            DestroyWindow(window);
        });
        // The join puts the threads in order: what the work wrote through its captures can be read
        // as soon as this function returns.
        other.join();
    }

    // A block of exactly these bytes.
    static HGLOBAL BytesBlock(const std::vector<std::byte>& bytes, UINT flags = GMEM_MOVEABLE)
    {
        const HGLOBAL block = GlobalAlloc(flags, bytes.size());
        // The data pointer of an empty vector may be null, which memcpy must not be given even for
        // 0 bytes.
        if (!bytes.empty())
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        return block;
    }

    // The bytes of a block, as many as GlobalSize says.
    static std::vector<std::byte> BlockBytes(HGLOBAL block)
    {
        std::vector<std::byte> bytes(GlobalSize(block));
        // If the block cannot be locked, nothing is copied and the result keeps its zero bytes, so
        // a comparison fails instead of a null address being read.
        if (const void* memory = GlobalLock(block)) {
            std::memcpy(bytes.data(), memory, bytes.size());
            GlobalUnlock(block);
        }
        return bytes;
    }

    std::vector<HWND> m_windows;
};

// Adds the value's bytes as they lie in memory, without padding in front. A 4-byte count followed
// by a double therefore puts the double at offset 4. It suits only types that can be copied byte
// by byte.
template <typename T>
void Append(std::vector<std::byte>& bytes, const T& value)
{
    const auto* first = reinterpret_cast<const std::byte*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}

// Two bytes for each unit, and a terminator only if the caller has put one into the text.
std::vector<std::byte> Utf16Bytes(std::u16string_view text)
{
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size() * sizeof(char16_t)};
}

TEST_F(Clipboard, TextPassesBetweenThreadsAndOnlyOneThreadHoldsItOpen)
{
    // One character that takes a single UTF-16 unit and one that takes two. With the terminator
    // that is 4 units, or 8 bytes, in the block.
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
    // One close is enough although this thread opened twice: opening again is not counted, and the
    // next thread can open at once.
    ASSERT_NE(CloseClipboard(), FALSE);

    // Stays without a value if the other thread stops at its assertion, so the comparison at the
    // end fails then too.
    std::optional<std::wstring> read;
    OnOtherThread([&](HWND theirs) {
        ASSERT_NE(OpenClipboard(theirs), FALSE);
        const HANDLE found = GetClipboardData(CF_UNICODETEXT);
        // The very same handle, not a copy: both threads look at one block that belongs to the
        // clipboard.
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
    // Both blocks belong to the clipboard from here on, so the test frees neither of them.
    // Replacing the format frees the first.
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
    // A handle that once stood for a block, unlike the null of the other row; the clipboard has to
    // notice that it no longer does.
    const HGLOBAL stale = platform::MakeClipboardTextBlock(L"stale");
    GlobalFree(stale);
    // The blocks are made together with the table, before the loop opens the clipboard. The odd
    // row holds a single zero byte, half of a UTF-16 unit, which must not pass for a terminator.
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
        // The clipboard is not emptied first, so a refused set that dropped the old contents would
        // show in the check of `kept` below.
        EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, c.block), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        // The null and the stale handle have nothing to free. The other blocks were refused, so
        // they are still the test's own and would leak without this.
        if (c.block != stale && c.block != nullptr) {
            EXPECT_TRUE(platform::IsLiveGlobalBlock(c.block));   // still the caller's
            GlobalFree(c.block);
        }
        EXPECT_TRUE(platform::IsLiveGlobalBlock(kept));
        if (c.open)
            CloseClipboard();
    }
    // Read after all five refusals, with the clipboard closed again, to show that the contents as
    // well as the block survived.
    EXPECT_EQ(platform::TakeClipboardText(nullptr), L"kept");
}

TEST_F(Clipboard, ReadingNeedsTheClipboardOpenAndTheFormatPresent)
{
    ASSERT_TRUE(platform::PutClipboardText(nullptr, L"x"));
    SetLastError(0);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(EmptyClipboard(), FALSE);
    // Asking whether a format is there works while the clipboard is closed, unlike reading and
    // emptying it above.
    EXPECT_NE(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    // A format nobody has set gives null even with the clipboard open; the next line reads the one
    // that is there.
    EXPECT_EQ(GetClipboardData(2), nullptr);
    EXPECT_NE(GetClipboardData(CF_UNICODETEXT), nullptr);
    CloseClipboard();
}

TEST_F(Clipboard, AThreadThatEndsHoldingItOpenReleasesIt)
{
    // The work returns without closing, then its window is destroyed and its thread ends. If the
    // hold outlasted them, the open below would be refused.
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
    // Registered names get numbers from 0xC000 up, which keeps them apart from the predefined
    // formats.
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L"qvtest_polygon"), format);
    // Messages and formats draw on one set of names, so the same name gives the same number from
    // both functions, also in another case.
    EXPECT_EQ(RegisterWindowMessageW(L"QVTEST_POLYGON"), format);
    EXPECT_NE(RegisterClipboardFormatW(L"QvTest_Other"), format);
    // 0 is the answer for failure: an empty name cannot be registered.
    EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);
}

TEST_F(Clipboard, TextBlocksStopAtTheirFirstNulAndMendLoneSurrogates)
{
    struct Case {
        const char* name;
        std::u16string units;
        std::optional<std::wstring> text;
    };
    // The first row gives its length, since the constructor would otherwise stop at the first NUL.
    // The last two rows keep two results apart: a block without a terminator gives no value, while
    // one that holds only the terminator gives an empty text.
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
        // Reading does not take the block over, and this one was never on the clipboard, so the
        // test frees it.
        GlobalFree(block);
    }
}


TEST_F(Clipboard, TheClipboardOwnsTheBlocksItWasGiven)
{
    ASSERT_NE(OpenClipboard(Window()), FALSE);
    ASSERT_NE(EmptyClipboard(), FALSE);
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    ASSERT_EQ(SetClipboardData(0xC123, block), block);
    SetLastError(0);
    // GlobalFree returns null on success and the handle itself on failure, so getting the block
    // back means that it was not freed.
    EXPECT_EQ(GlobalFree(block), block);   // refused: the clipboard's memory stays
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GlobalSize(block), 8u);
    // One block cannot stand for two formats: the clipboard would free it twice.
    SetLastError(0);
    EXPECT_EQ(SetClipboardData(0xC124, block), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(IsClipboardFormatAvailable(0xC124), FALSE);
    // Setting the same block for its own format again changes nothing.
    EXPECT_EQ(SetClipboardData(0xC123, block), block);
    ASSERT_NE(EmptyClipboard(), FALSE);
    CloseClipboard();
    SetLastError(0);
    EXPECT_EQ(GlobalLock(block), nullptr);   // freed with the contents: stale now
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// Thread A puts text in one of the two text formats; thread B reads it in the other, made in the
// ANSI code page of the user's locale.
TEST_F(Clipboard, ATextFormatIsMadeFromTheOtherInTheUsersCodePage)
{
    struct Case {
        const char* locale;
        UINT setFormat;
        std::vector<std::byte> set;
        std::vector<std::byte> read;   // the other format, terminator included
    };
    // The vector has one byte more than the text and starts zeroed, so its last byte is the
    // terminator.
    const auto narrow = [](std::string_view text) {
        std::vector<std::byte> bytes(text.size() + 1);
        std::memcpy(bytes.data(), text.data(), text.size());
        return bytes;
    };
    const auto wide = [](std::u16string_view text) { return Utf16Bytes(std::u16string(text) + u'\0'); };
    // Characters the code page lacks become a question mark: the omega in the first row, the a
    // with dots in the Russian one. In the Japanese row two bytes make one character. The literals
    // are split before the e because it would otherwise be read as another hex digit of \xDF.
    const Case cases[] = {
        {"en_US.UTF-8", CF_UNICODETEXT, wide(u"Gr\u00FC\u00DFe \u20AC\u03A9"), narrow("Gr\xFC\xDF" "e \x80?")},
        {"ru_RU.UTF-8", CF_UNICODETEXT, wide(u"\u0416\u00E4"), narrow("\xC6?")},
        {"en_US.UTF-8", CF_TEXT, narrow("Gr\xFC\xDF" "e \x80"), wide(u"Gr\u00FC\u00DFe \u20AC")},
        {"ja_JP.UTF-8", CF_TEXT, narrow("\x93\xFA"), wide(u"\u65E5")},
        // Text stops at its first terminator; what follows it is not carried over.
        {"en_US.UTF-8", CF_TEXT, {std::byte{'a'}, std::byte{0}, std::byte{'b'}, std::byte{0}}, wide(u"a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // LC_ALL overrides the other locale variables, so it alone decides the code page. It holds
        // for the whole process and is removed after the loop.
        setenv("LC_ALL", c.locale, 1);
        const UINT otherFormat = c.setFormat == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
        OnOtherThread([&](HWND a) {
            ASSERT_NE(OpenClipboard(a), FALSE);
            ASSERT_NE(EmptyClipboard(), FALSE);
            const HGLOBAL block = BytesBlock(c.set);
            ASSERT_EQ(SetClipboardData(c.setFormat, block), block);
            ASSERT_NE(CloseClipboard(), FALSE);
        });
        // Only one of the two formats was set; the other counts as present because it can be made
        // on demand.
        EXPECT_NE(IsClipboardFormatAvailable(otherFormat), FALSE);   // without opening
        OnOtherThread([&](HWND b) {
            ASSERT_NE(OpenClipboard(b), FALSE);
            const HANDLE made = GetClipboardData(otherFormat);
            EXPECT_EQ(BlockBytes(made), c.read);
            // The second request returns the same handle, so the converted text is kept instead of
            // being made anew each time.
            EXPECT_EQ(GetClipboardData(otherFormat), made);   // made once
            // Making the other format leaves the original as it was, including the bytes after its
            // first terminator.
            EXPECT_EQ(BlockBytes(GetClipboardData(c.setFormat)), c.set);
            EXPECT_EQ(GlobalFree(made), made);   // the clipboard's like any of its blocks
            CloseClipboard();
        });
    }
    unsetenv("LC_ALL");
}

TEST_F(Clipboard, SettingATextFormatDropsTheTextMadeFromTheOld)
{
    ASSERT_NE(OpenClipboard(Window()), FALSE);
    ASSERT_NE(EmptyClipboard(), FALSE);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, platform::MakeClipboardTextBlock(L"old")), nullptr);
    // This request creates the narrow text, so there is something that setting the new wide text
    // must drop.
    const HANDLE madeFromOld = GetClipboardData(CF_TEXT);
    ASSERT_NE(madeFromOld, nullptr);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, platform::MakeClipboardTextBlock(L"new")), nullptr);
    EXPECT_FALSE(platform::IsLiveGlobalBlock(madeFromOld));
    // Made afresh from the new text. The words are plain ASCII, so the result does not depend on
    // the locale.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "new");
    // Fetches the block again only to unlock it; that works because a made text keeps its handle
    // while the contents stay the same.
    GlobalUnlock(GetClipboardData(CF_TEXT));
    // A CF_TEXT of the program's own replaces the made one and stands beside the wide text.
    const HGLOBAL own = BytesBlock({std::byte{'x'}, std::byte{0}});
    // Setting the wide text drops a narrow one made from it, but setting the narrow text leaves
    // the wide one that the program set: it still reads "new" below.
    ASSERT_EQ(SetClipboardData(CF_TEXT, own), own);
    EXPECT_EQ(GetClipboardData(CF_TEXT), own);
    EXPECT_EQ(platform::ReadClipboardTextBlock(GetClipboardData(CF_UNICODETEXT)), L"new");
    // An unterminated CF_TEXT is refused like an unterminated CF_UNICODETEXT.
    const HGLOBAL unterminated = BytesBlock({std::byte{'x'}});
    EXPECT_EQ(SetClipboardData(CF_TEXT, unterminated), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    // The set was refused, so the block is still the test's to free.
    GlobalFree(unterminated);
    CloseClipboard();
}

TEST_F(Clipboard, PolygonPayloadReadsBackByteForByte)
{
    const UINT format = RegisterClipboardFormatW(L"Quenry_Polygon");
    EXPECT_EQ(RegisterClipboardFormatW(L"Quenry_Polygon"), format);
    EXPECT_EQ(RegisterWindowMessageW(L"Quenry_Polygon"), format);
    // A triangle: its count, then three pairs of doubles from offset 4, unaligned.
    std::vector<std::byte> payload;
    Append(payload, std::uint32_t{3});
    for (const double value : {0.25, 0.5, 0.75, 0.5, 0.5, 0.125})
        Append(payload, value);
    // 4 bytes of count and 6 doubles of 8 bytes make 52. Padding after the count would give 56.
    ASSERT_EQ(payload.size(), 52u);
    OnOtherThread([&](HWND a) {
        ASSERT_NE(OpenClipboard(a), FALSE);
        ASSERT_NE(EmptyClipboard(), FALSE);
        const HGLOBAL block = BytesBlock(payload);
        // Only a refused block is freed here; an accepted one belongs to the clipboard.
        if (SetClipboardData(format, block) == nullptr)
            GlobalFree(block);
        CloseClipboard();
    });
    EXPECT_NE(IsClipboardFormatAvailable(format), FALSE);
    // Text is made only from the other text format, so a block of another kind must not make it
    // look available.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    OnOtherThread([&](HWND b) {
        ASSERT_NE(OpenClipboard(b), FALSE);
        const HANDLE block = GetClipboardData(format);
        EXPECT_EQ(GlobalSize(block), 52u);
        EXPECT_EQ(BlockBytes(block), payload);
        CloseClipboard();
    });
}

// A view copied with its links: a bitmap, the link text and a dropped shortcut, then a study
// reference format added by a helper to the clipboard the caller holds open, without emptying.
TEST_F(Clipboard, ViewCopyPayloadsReadBackByteForByte)
{
    // Three by two pixels at 24 bits: rows of 9 bytes padded to 12.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = 24;
    std::vector<std::byte> dib;
    Append(dib, header);
    for (int row = 0; row < 2; ++row) {
        // The values run from 1 to 9 in the first row and from 17 to 25 in the second, so swapped
        // or shifted rows would not compare equal. Three zero bytes then fill each row up to 12.
        for (int byte = 0; byte < 9; ++byte)
            dib.push_back(static_cast<std::byte>(row * 16 + byte + 1));
        dib.insert(dib.end(), 3, std::byte{0});
    }
    // 40 bytes of header and two rows of 12 bytes.
    ASSERT_EQ(dib.size(), 64u);
    const std::u16string link = u"quenry:///study?uid=1.2.3";
    const std::vector<std::byte> linkBytes = Utf16Bytes(link + u'\0');
    const std::u16string path = u"/tmp/qv/quenry.url";
    std::vector<std::byte> drop;
    // The first field is the offset of the file list, 20, which is the size of this structure: the
    // path follows directly. The last field says that it is in wide characters.
    Append(drop, DROPFILES{20, {0, 0}, FALSE, TRUE});
    const std::vector<std::byte> pathBytes = Utf16Bytes(path);
    drop.insert(drop.end(), pathBytes.begin(), pathBytes.end());
    // Four zero bytes are two UTF-16 terminators: the first ends the path, the second ends the
    // list of files.
    drop.insert(drop.end(), 4, std::byte{0});
    // The path has 18 units, so the block is 20 + 36 + 4 = 60 bytes.
    ASSERT_EQ(drop.size(), 20 + 2 * path.size() + 4);
    const UINT studyFormat = RegisterClipboardFormatW(L"Morvask Quenry Study 1");
    const std::string xml = "<Study uid=\"1.2.3\"/>";
    // Goes in without a terminator, which the clipboard requires only of its text formats; the
    // size check at the end shows that none was added.
    const std::vector<std::byte> xmlBytes(reinterpret_cast<const std::byte*>(xml.data()),
                                          reinterpret_cast<const std::byte*>(xml.data() + xml.size()));

    OnOtherThread([&](HWND a) {
        ASSERT_NE(OpenClipboard(a), FALSE);
        ASSERT_NE(EmptyClipboard(), FALSE);
        // The bitmap is built from pieces in a zero-initialised block.
        const HGLOBAL bitmap = GlobalAlloc(GHND, dib.size());
        std::memcpy(GlobalLock(bitmap), dib.data(), 40);
        // The block is locked a second time while the first lock still holds. Locks are counted,
        // hence the two unlocks below.
        std::memcpy(static_cast<std::byte*>(GlobalLock(bitmap)) + 40, dib.data() + 40, 24);
        GlobalUnlock(bitmap);
        GlobalUnlock(bitmap);
        ASSERT_EQ(SetClipboardData(CF_DIB, bitmap), bitmap);
        // The block is made in the call itself, and success hands it over, so no variable is
        // needed to free it later.
        ASSERT_NE(SetClipboardData(CF_UNICODETEXT, BytesBlock(linkBytes)), nullptr);
        ASSERT_NE(SetClipboardData(CF_HDROP, BytesBlock(drop, GHND)), nullptr);
        // A helper opens the clipboard its caller holds and adds its format.
        ASSERT_NE(OpenClipboard(a), FALSE);
        ASSERT_NE(SetClipboardData(studyFormat, BytesBlock(xmlBytes)), nullptr);
        // Ends the hold for the helper and its caller together, as opening again is not counted.
        // The thread needs no second close.
        CloseClipboard();
    });
    OnOtherThread([&](HWND b) {
        ASSERT_NE(OpenClipboard(b), FALSE);
        EXPECT_EQ(BlockBytes(GetClipboardData(CF_DIB)), dib);
        EXPECT_EQ(BlockBytes(GetClipboardData(CF_UNICODETEXT)), linkBytes);
        const HANDLE dropped = GetClipboardData(CF_HDROP);
        EXPECT_EQ(BlockBytes(dropped), drop);
        const auto* files = static_cast<const DROPFILES*>(GlobalLock(dropped));
        EXPECT_EQ(files->pFiles, 20u);
        EXPECT_EQ(files->fWide, TRUE);
        GlobalUnlock(dropped);
        // The helper's format stands beside the three set before it, because it opened the
        // clipboard without emptying it.
        EXPECT_EQ(BlockBytes(GetClipboardData(studyFormat)), xmlBytes);
        EXPECT_EQ(GlobalSize(GetClipboardData(studyFormat)), xml.size());
        CloseClipboard();
    });
}

// Stands for the desktop: records what the clipboard published and answers the polls it is given.
class RecordingBridge : public platform::ClipboardBridge {
public:
    void Publish(const std::wstring& text) override { published.push_back(text); }
    // Hands the text out once and leaves nothing behind, so one change on the desktop is taken in
    // one time and later polls find no news.
    std::optional<std::wstring> Poll() override { return std::exchange(desktopText, std::nullopt); }

    std::vector<std::wstring> published;
    std::optional<std::wstring> desktopText;
};

class ClipboardDesktop : public Clipboard {
protected:
    void SetUp() override
    {
        // The base class empties the clipboard before the bridge is installed, and TearDown
        // removes the bridge before emptying it again. What the fixture does thus stays out of
        // `published`.
        Clipboard::SetUp();
        platform::InstallClipboardBridge(m_bridge);
    }
    void TearDown() override
    {
        platform::InstallClipboardBridge(nullptr);
        Clipboard::TearDown();
    }

    // Puts a polygon-like block of our own on the clipboard.
    HGLOBAL PutOwnBlock()
    {
        EXPECT_NE(OpenClipboard(Window()), FALSE);
        EmptyClipboard();
        const HGLOBAL block = GlobalAlloc(GHND, 52);
        EXPECT_EQ(SetClipboardData(kOwnFormat, block), block);
        // The contents changed and hold no text, so this close publishes an empty text. A test
        // that checks `published` as a whole has to clear it after this call.
        CloseClipboard();
        return block;
    }

    static constexpr UINT kOwnFormat = 0xC200;
    // Shared with the clipboard, so the test can go on reading and filling the bridge after
    // installing it.
    std::shared_ptr<RecordingBridge> m_bridge = std::make_shared<RecordingBridge>();
};

TEST_F(ClipboardDesktop, AClosingThatChangedTheContentsPublishesTheirText)
{
    // The narrow row needs a known code page: in this locale the byte 0xE4 is the letter expected
    // in `published`.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::wstring> published;
    };
    // A list with one empty text means that something was published, namely that there is no text;
    // the empty list of the last row means that nothing was published at all.
    const Case cases[] = {
        {"wide text", [] { SetClipboardData(CF_UNICODETEXT, platform::MakeClipboardTextBlock(L"\u00C4\U0001F600")); },
         {L"\u00C4\U0001F600"}},
        {"narrow text only", [] { SetClipboardData(CF_TEXT, BytesBlock({std::byte{0xE4}, std::byte{0}})); }, {L"\u00E4"}},
        {"no text: the desktop's text is emptied", [] { SetClipboardData(kOwnFormat, GlobalAlloc(GHND, 4)); }, {L""}},
        {"nothing changed", [] {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge->published.clear();
        ASSERT_NE(OpenClipboard(nullptr), FALSE);
        // Emptying is itself a change, so the row in which nothing changes must leave it out. It
        // keeps the contents of the row before.
        if (c.published.empty()) {
            c.change();
        } else {
            EmptyClipboard();
            c.change();
        }
        EXPECT_TRUE(m_bridge->published.empty());   // only at the close
        CloseClipboard();
        EXPECT_EQ(m_bridge->published, c.published);
    }
    unsetenv("LC_ALL");
}

TEST_F(ClipboardDesktop, TextAnotherProgramSetReplacesOurBlocks)
{
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // Found when the clipboard is next opened...
    const HGLOBAL polled = PutOwnBlock();
    // Drops the empty text that PutOwnBlock published when it closed, so the check at the end sees
    // only what this part causes.
    m_bridge->published.clear();
    // Waits in the bridge until it is polled; opening the clipboard does that, so the old block is
    // gone before the first read.
    m_bridge->desktopText = L"from the desktop \u20AC";
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    EXPECT_FALSE(platform::IsLiveGlobalBlock(polled));
    EXPECT_EQ(GetClipboardData(kOwnFormat), nullptr);
    EXPECT_EQ(platform::ReadClipboardTextBlock(GetClipboardData(CF_UNICODETEXT)), L"from the desktop \u20AC");
    // The narrow form is made from the desktop's text as from any other; the euro sign becomes the
    // byte 0x80 in the code page set above.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "from the desktop \x80");
    GlobalUnlock(GetClipboardData(CF_TEXT));
    // The text came from outside, so the window that owned the earlier contents no longer counts
    // as the owner.
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    CloseClipboard();
    EXPECT_TRUE(m_bridge->published.empty());   // taken in, not changed by us

    // ...or told by the host.
    const HGLOBAL told = PutOwnBlock();
    // The clipboard is closed at this point, so the text takes the old block's place at once,
    // without an open in between.
    platform::ReceiveDesktopClipboardText(L"told");
    EXPECT_FALSE(platform::IsLiveGlobalBlock(told));
    EXPECT_NE(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    EXPECT_EQ(platform::TakeClipboardText(nullptr), L"told");
    unsetenv("LC_ALL");
}

TEST_F(ClipboardDesktop, DesktopTextWaitsForTheHolderAndLosesToItsChanges)
{
    // The holder only reads: the desktop's text arrives at its close.
    const HGLOBAL read = PutOwnBlock();
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    platform::ReceiveDesktopClipboardText(L"later");
    // While the clipboard is held open its contents must not change under the reader, so the block
    // is still there and alive.
    EXPECT_EQ(GetClipboardData(kOwnFormat), read);
    CloseClipboard();
    EXPECT_FALSE(platform::IsLiveGlobalBlock(read));
    EXPECT_EQ(platform::TakeClipboardText(nullptr), L"later");

    // The holder changes the contents after the desktop's text came: its contents are newer.
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    platform::ReceiveDesktopClipboardText(L"older");
    // From here on the holder has changed the contents itself, so the text kept waiting since the
    // line above is dropped at the close instead of replacing them.
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, platform::MakeClipboardTextBlock(L"newer"));
    CloseClipboard();
    EXPECT_EQ(platform::TakeClipboardText(nullptr), L"newer");
    // Only the last entry is looked at, since PutOwnBlock has already published an empty text in
    // this test.
    EXPECT_EQ(m_bridge->published.back(), L"newer");
}

}
