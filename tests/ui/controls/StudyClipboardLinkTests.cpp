/*
 * Checks the block a study link puts on the clipboard: a little-endian 32-bit byte count, then
 * UTF-16 markup without a terminator. The tests build a link from study, series and instance uids
 * and a frame number, copy it, and read the raw block back through ReadPayload.
 * CopyToClipboard(true) is used on a closed clipboard, while CopyToClipboard(false) and
 * WriteToClipboard rely on the caller having opened it. The clipboard is shared state, so the
 * fixture empties it around each test.
 */
#include "ui/controls/StudyClipboardLink.h"

#include "platform/base/GlobalMemory.h"
#include "platform/window/ClipboardFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <future>
#include <thread>

namespace {

// Each case starts with a closed, empty clipboard and leaves it so.
class StudyLink : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        // A failed ASSERT returns from Reset only, not from the test that called it. It still
        // keeps EmptyClipboard from running on a clipboard this thread has not opened.
        ASSERT_NE(OpenClipboard(nullptr), FALSE);
        EmptyClipboard();
        CloseClipboard();
    }

    // The link's block as the receiver reads it: the byte count and the UTF-16 text after it.
    struct Payload {
        std::uint32_t count = 0;
        std::size_t blockSize = 0;
        std::u16string text;
    };
    static Payload ReadPayload()
    {
        Payload payload;
        // A clipboard that cannot be opened, or lacks the format, yields the default payload with
        // count 0 and empty text, so the caller's comparisons fail instead of reading a null
        // block.
        if (OpenClipboard(nullptr) == FALSE)
            return payload;
        // The handle stays the clipboard's: it is locked and unlocked here but never freed, and it
        // is read before CloseClipboard.
        HANDLE block = GetClipboardData(StudyClipboardLink::GetFormat());
        if (block != nullptr) {
            payload.blockSize = GlobalSize(block);
            const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
            for (int i = 0; i < 4; ++i)
                payload.count |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
            // The text is taken from the block's size, not from the count, so a wrong count shows
            // up as a mismatch. The bound i + 1 keeps an odd last byte from being read as half a
            // unit.
            for (std::size_t i = 4; i + 1 < payload.blockSize; i += 2)
                payload.text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return payload;
    }
};

std::u16string Units(const std::string& ascii)
{
    // Widens each char to one UTF-16 unit, which is right for ASCII only; the non-ASCII test
    // spells its expected text as a u"" literal.
    return {ascii.begin(), ascii.end()};
}

TEST_F(StudyLink, AttributesAreNestedAndTheFrameIsSigned)
{
    struct Case {
        const char* name;
        StudyClipboardLink link;
        const char* text;
    };
    // Each level needs the one above it: without a series uid both the instance uid and frame 7
    // are dropped, and without an instance the frame is dropped. Only -1 means no frame; 0 and -5
    // are written out.
    const Case cases[] = {
        {"study only", {"1.2", "", "", -1}, "<quenry studyuid=\"1.2\" />"},
        {"instance without series", {"1.2", "", "1.2.3.4", 7}, "<quenry studyuid=\"1.2\" />"},
        {"series without instance", {"1.2", "1.2.3", "", 7}, "<quenry studyuid=\"1.2\" seriesuid=\"1.2.3\" />"},
        {"frame 0",
         {"1", "2", "3", 0},
         "<quenry studyuid=\"1\" seriesuid=\"2\" sopinstanceuid=\"3\" framenumber=\"0\" />"},
        {"no frame", {"1", "2", "3", -1}, "<quenry studyuid=\"1\" seriesuid=\"2\" sopinstanceuid=\"3\" />"},
        {"negative frame",
         {"1", "2", "3", -5},
         "<quenry studyuid=\"1\" seriesuid=\"2\" sopinstanceuid=\"3\" framenumber=\"-5\" />"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a copy that wrote nothing cannot be mistaken for the block of
        // the case before.
        Reset();
        ASSERT_TRUE(c.link.CopyToClipboard(true));
        const Payload payload = ReadPayload();
        EXPECT_EQ(payload.text, Units(c.text));
        // The count is in bytes and leaves out its own four: the 25 characters for study 1.2 give
        // a count of 50 and a block of 54.
        EXPECT_EQ(payload.count, 2 * payload.text.size());
        EXPECT_EQ(payload.blockSize, 4 + payload.count);
    }
}

TEST_F(StudyLink, MarkupInAUidIsWrittenAsEntities)
{
    // An unescaped quote would end the attribute early. The ampersand must be replaced only once,
    // or the entities made for the other characters would be escaped again.
    const StudyClipboardLink link{"1.2\"/><x a=\"&", "9<8>7", "", -1};
    ASSERT_TRUE(link.CopyToClipboard(true));
    EXPECT_EQ(ReadPayload().text,
              Units("<quenry studyuid=\"1.2&quot;/&gt;&lt;x a=&quot;&amp;\" seriesuid=\"9&lt;8&gt;7\" />"));
}

TEST_F(StudyLink, NonAsciiAndBrokenUtf8BecomeUtf16)
{
    // "é" (2 bytes), a character past the basic plane (4 bytes), then a lone continuation byte.
    const StudyClipboardLink link{"\xC3\xA9\xF0\x9F\x98\x80\x80", "", "", -1};
    ASSERT_TRUE(link.CopyToClipboard(true));
    const Payload payload = ReadPayload();
    // The seven input bytes become four units: one for U+00E9, a surrogate pair for U+1F600, and
    // U+FFFD for the lone byte. With the 22 units around them that is 26 units, a count of 52.
    const std::u16string expected = u"<quenry studyuid=\"\u00E9\U0001F600\uFFFD\" />";
    EXPECT_EQ(payload.text, expected);
    EXPECT_EQ(payload.count, 2 * expected.size());
}

TEST_F(StudyLink, TheCallersFormatsStayAndTheFormatIsRegisteredOnce)
{
    // Plays a caller that already holds the clipboard open with a format of its own. Passing false
    // must neither empty nor close it, or the text would be lost or the second copy would fail.
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, platform::MakeClipboardTextBlock(L"picture")), nullptr);
    const StudyClipboardLink link{"1.2", "", "", -1};
    EXPECT_TRUE(link.CopyToClipboard(false));
    const UINT format = StudyClipboardLink::GetFormat();
    EXPECT_TRUE(link.CopyToClipboard(false));
    CloseClipboard();

    EXPECT_EQ(StudyClipboardLink::GetFormat(), format);
    // Registering a name again returns the same number, and registered formats start at 0xC000, so
    // this ties GetFormat to the exact name.
    EXPECT_EQ(format, RegisterClipboardFormatW(L"Morvask Quenry Study 1"));
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(platform::TakeClipboardText(nullptr), std::wstring(L"picture"));
    EXPECT_EQ(ReadPayload().text, Units("<quenry studyuid=\"1.2\" />"));
}

TEST_F(StudyLink, FailuresAnswerFalseAndLeaveTheClipboardAsItWas)
{
    ASSERT_TRUE(platform::PutClipboardText(nullptr, L"kept"));

    // A link without a study uid is refused even with the other parts present, and before anything
    // is emptied: the text put there above must survive to the last check.
    EXPECT_FALSE(StudyClipboardLink({"", "1", "2", 3}).CopyToClipboard(true));
    // Not open: the clipboard refuses the block.
    EXPECT_FALSE(StudyClipboardLink({"1.2", "", "", -1}).WriteToClipboard());
    // Held open by another thread until this one has tried.
    std::promise<void> opened;
    std::promise<void> tried;
    std::thread holder([&] {
        // The result is not asserted here, but opened is signalled either way, so the main thread
        // cannot wait for ever. Had the open failed, the copy below would succeed and its check
        // would report it.
        const BOOL open = OpenClipboard(nullptr);
        opened.set_value();
        tried.get_future().wait();
        if (open != FALSE)
            CloseClipboard();
    });
    opened.get_future().wait();
    // EXPECT rather than ASSERT matters here: returning early would destroy a thread not yet
    // joined, which ends the program.
    EXPECT_FALSE(StudyClipboardLink({"1.2", "", "", -1}).CopyToClipboard(true));
    tried.set_value();
    holder.join();

    EXPECT_EQ(platform::TakeClipboardText(nullptr), std::wstring(L"kept"));
}

}
