/*
 * Makes fonts from LOGFONTW descriptions and checks what GetObjectW, GetObjectType and
 * DeleteObject then answer for their handles. Description builds the input for most of the tests.
 * The read-back is compared as raw bytes, so a misplaced field or a shortened face name shows.
 */
#include "platform/gdi/Fonts.h"

#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fields not passed in stay zero, and so does the tail of a short face name. A name of 32 units
// fills lfFaceName with no terminating zero, and a longer one is cut there.
LOGFONTW Description(LONG height, LONG weight, BYTE italic, BYTE charSet, const std::u16string& face)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = charSet;
    std::memcpy(font.lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE) * sizeof(char16_t));
    return font;
}

}

TEST(Fonts, ReadBackAsTheDescriptionTheyWereMadeFrom)
{
    LOGFONTW everyField{};
    // Each byte distinct, so that a field copied to the wrong place shows.
    auto* bytes = reinterpret_cast<BYTE*>(&everyField);
    // The structure is 92 bytes, so the values run from 1 to 92 without wrapping in a BYTE, and
    // none is zero.
    for (std::size_t i = 0; i < sizeof everyField; ++i)
        bytes[i] = static_cast<BYTE>(i + 1);

    struct Case {
        const char* what;
        LOGFONTW description;
    };
    const Case cases[] = {
        {"overlay text font", Description(-12, FW_NORMAL, 0, DEFAULT_CHARSET, u"Arial")},
        {"mammography text font", Description(-10, FW_NORMAL, 0, DEFAULT_CHARSET, u"Arial")},
        {"bold italic, positive height", Description(16, FW_BOLD, 1, ANSI_CHARSET, u"Courier New")},
        {"face name outside ASCII", Description(-9, FW_NORMAL, 0, DEFAULT_CHARSET, u"\u00C4rial \u6F22\u5B57")},
        {"face name filling all 32 units", Description(-9, FW_NORMAL, 0, DEFAULT_CHARSET,
                                                         u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")},
        {"every byte set", everyField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HFONT font = CreateFontIndirectW(&c.description);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GetObjectType(font), OBJ_FONT);
        LOGFONTW read;
        // A field the read-back leaves unwritten keeps 0xEE and fails the comparison; a zeroed
        // buffer would hide it wherever the description holds zero.
        std::memset(&read, 0xEE, sizeof read);
        // Five 4-byte fields, eight single bytes and 32 two-byte units: 20 + 8 + 64 = 92.
        ASSERT_EQ(GetObjectW(font, sizeof read, &read), 92);
        EXPECT_EQ(std::memcmp(&read, &c.description, sizeof read), 0);
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST(Fonts, AReadBackCopiesNoMoreThanTheBufferHolds)
{
    const LOGFONTW description = Description(-12, FW_NORMAL, 0, DEFAULT_CHARSET, u"Arial");
    const HFONT font = CreateFontIndirectW(&description);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectW(font, 0, nullptr), 92) << "the size a caller must provide";

    BYTE buffer[100];
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(GetObjectW(font, 20, buffer), 20);
    EXPECT_EQ(std::memcmp(buffer, &description, 20), 0);
    // Byte 20 is lfItalic, the first after the five LONG fields. The description has 0 there, so
    // 0xEE means it was not copied.
    EXPECT_EQ(buffer[20], 0xEE) << "nothing written past the buffer's size";

    EXPECT_EQ(GetObjectW(font, sizeof buffer, buffer), 92) << "a larger buffer gets the description only";
    EXPECT_EQ(buffer[92], 0xEE);
    EXPECT_EQ(GetObjectW(font, -5, buffer), 0);
    DeleteObject(font);
}

TEST(Fonts, ADeletedFontNamesNothingAndItsHandleIsNotReused)
{
    const LOGFONTW description = Description(-12, FW_NORMAL, 0, DEFAULT_CHARSET, u"Arial");
    const HFONT first = CreateFontIndirectW(&description);
    ASSERT_TRUE(DeleteObject(first));
    const HFONT second = CreateFontIndirectW(&description);
    // If the two were equal, the calls on the deleted handle below would reach the second font.
    EXPECT_NE(first, second);

    LOGFONTW read{};
    EXPECT_EQ(GetObjectW(first, sizeof read, &read), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_FALSE(DeleteObject(first)) << "deleted twice";
    EXPECT_FALSE(DeleteObject(nullptr));
    DeleteObject(second);
}

TEST(Fonts, NoFontWithoutADescription)
{
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
