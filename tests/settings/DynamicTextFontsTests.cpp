/*
 * Tests how the dynamic text font, its colour, the default fonts and the default corner texts are
 * read, written and cached. Raw bytes go straight into the registry, the Settings getters are
 * called, and the answers are compared with literal values. The cache sits between the two, so a
 * test that changes the store after a read has to call ResetCache before the getter can see the
 * change. StoredFont builds the byte image by hand, which lets it serve both as input for the
 * reader and as the expected output of the writer.
 */
#include "settings/DynamicTextFonts.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const wchar_t kSection[] = L"Dynamic Text\\Font";

class DynamicTextFontsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // The cache outlives a single test, so a font read by an earlier one would otherwise be
        // answered in place of the emptied store.
        Settings::ResetCache();
    }
};

// Appends the low byte first whatever the byte order of the host: -20 is 0xFFFFFFEC and becomes EC
// FF FF FF.
void PutLong(std::vector<BYTE>& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(bits >> shift));
}

// A stored font laid out by hand: five little-endian 32-bit integers, eight bytes and 32
// UTF-16LE units of face name.
std::vector<BYTE> StoredFont(std::int32_t height, std::int32_t weight, BYTE italic, BYTE charSet, const char* face)
{
    std::vector<BYTE> bytes;
    PutLong(bytes, height);
    // Not zero, so that a reader which skips the width is noticed; the built-in font has 0 here.
    PutLong(bytes, 7);  // width
    PutLong(bytes, 0);  // escapement
    PutLong(bytes, 0);  // orientation
    PutLong(bytes, weight);
    // In order: italic, underline, strike-out, character set, output precision, clip precision,
    // quality, pitch and family. Underline 0 beside strike-out 1, and 4, 5, 6 in a row, show up a
    // swap of neighbouring fields.
    for (BYTE b : {italic, BYTE{0}, BYTE{1}, charSet, BYTE{4}, BYTE{5}, BYTE{6}, BYTE{0x22}})
        bytes.push_back(b);
    // The second byte of each unit is zero, which suits ASCII names of at most 31 characters, the
    // last unit being the terminator. The whole value is 5 * 4 + 8 + 32 * 2 = 92 bytes.
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = i < std::char_traits<char>::length(face) ? face[i] : '\0';
        bytes.push_back(static_cast<BYTE>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// Goes past the font cache to the registry value, so a test can tell what is stored from what the
// getter answers.
std::vector<BYTE> ReadStored(const wchar_t* entry)
{
    std::vector<BYTE> data;
    Profile::ReadRegistryBinary(kSection, entry, data);
    return data;
}

std::u16string Face(const LOGFONTW& font)
{
    return std::u16string(font.lfFaceName);
}

// The answer when no usable font is stored. It is not the default font tested further down: height
// is -11 here and -12 there, output precision 3 against 0, quality 1 against 0.
void ExpectBuiltInFont(const LOGFONTW& font)
{
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(font.lfOrientation, 0);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 0);
    EXPECT_EQ(Face(font), u"Arial");
}

TEST_F(DynamicTextFontsTest, WithNothingStoredTheFontIsTheBuiltInOne)
{
    LOGFONTW font{};
    EXPECT_FALSE(Settings::GetDynamicTextFont(nullptr));
    ASSERT_TRUE(Settings::GetDynamicTextFont(&font));
    ExpectBuiltInFont(font);
}

TEST_F(DynamicTextFontsTest, AStoredFontOfExactly92BytesIsReadFieldByField)
{
    // Apart from escapement, orientation and underline, each field differs from the built-in font,
    // so a fallback cannot pass for a successful read.
    const std::vector<BYTE> stored = StoredFont(-20, 700, 1, 0xEE, "Courier New");
    qvtest::PutValue(kSection, L"LogFont", REG_BINARY, stored.data(), static_cast<DWORD>(stored.size()));
    LOGFONTW font{};
    ASSERT_TRUE(Settings::GetDynamicTextFont(&font));
    EXPECT_EQ(font.lfHeight, -20);
    EXPECT_EQ(font.lfWidth, 7);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfStrikeOut, 1);
    EXPECT_EQ(font.lfCharSet, 0xEE);
    EXPECT_EQ(font.lfOutPrecision, 4);
    EXPECT_EQ(font.lfClipPrecision, 5);
    EXPECT_EQ(font.lfQuality, 6);
    EXPECT_EQ(font.lfPitchAndFamily, 0x22);
    EXPECT_EQ(Face(font), u"Courier New");
}

TEST_F(DynamicTextFontsTest, AStoredValueOfAnotherLengthGivesTheBuiltInFontAndStaysAsItIs)
{
    const std::vector<BYTE> full = StoredFont(-20, 700, 1, 0, "Courier New");
    for (std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{91}, std::size_t{93}}) {
        SCOPED_TRACE(size);
        std::vector<BYTE> stored = full;
        // Cuts the valid font to 0, 4 or 91 bytes, or pads it to 93. In the last case the first 92
        // bytes are still a valid font, so the length alone must cause the rejection.
        stored.resize(size, 0x55);
        qvtest::PutValue(kSection, L"LogFont", REG_BINARY, stored.data(), static_cast<DWORD>(stored.size()));
        // Without the reset, later sizes would be answered from the built-in font cached in the
        // first pass.
        Settings::ResetCache();
        LOGFONTW font{};
        ASSERT_TRUE(Settings::GetDynamicTextFont(&font));
        ExpectBuiltInFont(font);
        // Falling back must not repair, replace or delete the value it could not use.
        EXPECT_EQ(ReadStored(L"LogFont"), stored);
    }
}

TEST_F(DynamicTextFontsTest, TheFontIsReadOnceUntilTheReset)
{
    const std::vector<BYTE> first = StoredFont(-20, 700, 0, 0, "First");
    const std::vector<BYTE> second = StoredFont(-30, 400, 0, 0, "Second");
    qvtest::PutValue(kSection, L"LogFont", REG_BINARY, first.data(), 92);
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font);
    // The store now holds Second while the cache still holds First, and the getter has to keep to
    // the cache.
    qvtest::PutValue(kSection, L"LogFont", REG_BINARY, second.data(), 92);
    Settings::GetDynamicTextFont(&font);
    EXPECT_EQ(Face(font), u"First");
    Settings::ResetCache();
    Settings::GetDynamicTextFont(&font);
    EXPECT_EQ(Face(font), u"Second");
    EXPECT_EQ(font.lfHeight, -30);
}

TEST_F(DynamicTextFontsTest, TheWriterStoresTheExactFormAndFillsTheCache)
{
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font); // caches the built-in font
    // The fields left out below, escapement, orientation and underline, stay 0 as in StoredFont.
    font.lfHeight = -20;
    font.lfWidth = 7;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfStrikeOut = 1;
    font.lfCharSet = 0xEE;
    font.lfOutPrecision = 4;
    font.lfClipPrecision = 5;
    font.lfQuality = 6;
    font.lfPitchAndFamily = 0x22;
    const char16_t face[32] = u"Courier New";
    // Copies all 32 units, zeros included, because the stored value is compared byte for byte and
    // not just up to the terminator.
    std::copy(face, face + 32, font.lfFaceName);
    ASSERT_TRUE(Settings::SetDynamicTextFont(font));
    EXPECT_EQ(ReadStored(L"LogFont"), StoredFont(-20, 700, 1, 0xEE, "Courier New"));

    // The getter answers from the cache the writer filled, not from the store.
    const std::vector<BYTE> other = StoredFont(-30, 400, 0, 0, "Other");
    qvtest::PutValue(kSection, L"LogFont", REG_BINARY, other.data(), 92);
    LOGFONTW read{};
    Settings::GetDynamicTextFont(&read);
    EXPECT_EQ(Face(read), u"Courier New");
    EXPECT_EQ(read.lfHeight, -20);
}

TEST_F(DynamicTextFontsTest, TheColourIsAFourByteValueReadOnceUntilTheReset)
{
    Settings::Colour colour = 0;
    ASSERT_TRUE(Settings::GetDynamicTextFontColor(colour));
    EXPECT_EQ(colour, 0xFFFFFFu);

    // Stored low byte first: FF 00 00 00 is 0x000000FF, red in the COLORREF layout 0x00BBGGRR.
    const BYTE red[] = {0xFF, 0x00, 0x00, 0x00};
    qvtest::PutValue(kSection, L"Color", REG_BINARY, red, 4);
    Settings::GetDynamicTextFontColor(colour);
    EXPECT_EQ(colour, 0xFFFFFFu);
    Settings::ResetCache();
    Settings::GetDynamicTextFontColor(colour);
    EXPECT_EQ(colour, 0x0000FFu);

    // Refused as a whole, not cut to four bytes; a cut value would read as 0x00332211 instead of
    // white.
    const BYTE tooLong[] = {0x11, 0x22, 0x33, 0x00, 0x00};
    qvtest::PutValue(kSection, L"Color", REG_BINARY, tooLong, 5);
    Settings::ResetCache();
    Settings::GetDynamicTextFontColor(colour);
    EXPECT_EQ(colour, 0xFFFFFFu);
}

TEST_F(DynamicTextFontsTest, TheDefaultFontsAreArialOfTheirHeights)
{
    EXPECT_FALSE(Settings::GetDefaultDynamicTextFont(nullptr));
    EXPECT_FALSE(Settings::GetDefaultMammographyFont(nullptr));
    LOGFONTW overlay{};
    LOGFONTW mammography{};
    ASSERT_TRUE(Settings::GetDefaultDynamicTextFont(&overlay));
    ASSERT_TRUE(Settings::GetDefaultMammographyFont(&mammography));
    EXPECT_EQ(overlay.lfHeight, -12);
    EXPECT_EQ(mammography.lfHeight, -10);
    for (const LOGFONTW* font : {&overlay, &mammography}) {
        EXPECT_EQ(font->lfWeight, 400);
        EXPECT_EQ(font->lfCharSet, 1);
        EXPECT_EQ(font->lfWidth, 0);
        EXPECT_EQ(font->lfOutPrecision, 0);
        EXPECT_EQ(font->lfQuality, 0);
        EXPECT_EQ(Face(*font), u"Arial");
    }
}

TEST_F(DynamicTextFontsTest, TheDefaultCornerTextsAreFoundByViewKindColumnAndRow)
{
    struct Case {
        const wchar_t* kind;
        int column, row;
        const wchar_t* line;
    } cases[] = {
        {L"Image view", 2, 2, L"6|5|1:%Z|1:%dfov"},
        {L"Image view", 0, 1, L"1:%Patient_Orientation"},
        {L"Image view", 1, 2, L"1:%Patient_Orientation|9"},
        {L"Image view", 1, 1, L""},
        {L"Section view", 0, 0, L"1:%image_identification|1:%section_T|2|14"},
        {L"Fusion on image view", 2, 0,
         L"18|1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|1:%patient_age_and_sex|"
         L"1:%accession_number|1:%study_date|1:%study_time|17"},
        {L"Exported image", 2, 0,
         L"1:%institution_name|1:%patient_name|1:%patient_id|1:%birth_date|1:%patient_age_and_sex|"
         L"1:%accession_number|1:%study_date|1:%study_time"},
        {L"3D view", 2, 0, L"18|3"},
        {L"3D view", 0, 2, L""},
        {L"CPR view", 2, 2, L"1:%Z|1:%Angle"},
        {L"Thumbnail view", 0, 0, L"1:%image_number"},
        {L"Thumbnail view", 3, 0, L""},
        {L"Thumbnail view", 0, -1, L""},
        {L"image view", 0, 1, L""},
        {L"No such view", 0, 0, L""},
    };
    // The empty answers cover a cell without a default, column 3 and row -1 outside the grid, an
    // unknown kind, and "image view" with a small i, which shows that the lookup is
    // case-sensitive.
    for (const Case& test : cases) {
        SCOPED_TRACE(std::wstring(test.kind) + L" " + std::to_wstring(test.column) + L"," + std::to_wstring(test.row));
        EXPECT_EQ(Settings::GetDefaultDynamicTextLine(test.kind, test.column, test.row), test.line);
    }
}

}
