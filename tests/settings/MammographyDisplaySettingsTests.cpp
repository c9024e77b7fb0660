/*
 * Checks which value each mammography display setting yields for a stored one: the default, a
 * clamped number or the value itself. Simple settings go through a table of stored cases, while
 * the look, the font and the caching rules have tests of their own. The getters cache what they
 * read, so a test that changes a stored value calls ResetCache before it expects the new one,
 * except where the cached value counts as unread.
 */
#include "settings/MammographyDisplaySettings.h"

#include "settings/DisplayServices.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qvtest;

class Mammography : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
    // The look offer is set through a global function and outlives the test that installs it, so
    // it is removed after each test, also after a failed one.
    void TearDown() override { Settings::SetLookOffer(nullptr); }
};

TEST_F(Mammography, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // The rows sit on both sides of each limit. The checkered border is kept within 3 to 20, so 1
    // gives 3 and 50 gives 20, and the slider size within 10 to 100. A value of the wrong type
    // gives the default: 12 as a Qword reads as 8, although 12 as a Dword is accepted. Scope types
    // 1 and -7 both become 3.
    const StoredCase cases[] = {
        {"MammoCheckeredBorderWidth", Missing(), std::int64_t(8)},
        {"MammoCheckeredBorderWidth", Dword(1), std::int64_t(3)},
        {"MammoCheckeredBorderWidth", Dword(50), std::int64_t(20)},
        {"MammoCheckeredBorderWidth", Dword(12), std::int64_t(12)},
        {"MammoCheckeredBorderWidth", Qword(12), std::int64_t(8)},
        {"MammoScopeType", Dword(1), std::int64_t(3)},
        {"MammoScopeType", Dword(2), std::int64_t(2)},
        {"MammoScopeType", Dword(0), std::int64_t(0)},
        {"MammoScopeType", Dword(-7), std::int64_t(3)},
        {"MammoStackSliderSize", Missing(), std::int64_t(40)},
        {"MammoStackSliderSize", Dword(5), std::int64_t(10)},
        {"MammoStackSliderSize", Dword(200), std::int64_t(100)},
        {"MammoStackSliderSize", Dword(-3), std::int64_t(10)},
        {"MammoSelectedWindowFrameWidth", Dword(0), std::int64_t(1)},
        {"MammoWindowFrameSpaceWidth", Dword(-1), std::int64_t(0)},
        {"MammoWindowFrameWidth", Dword(10), std::int64_t(9)},
        {"MammoSelectedWindowFrameColor", Bytes({1, 2, 3}), std::int64_t(0x606060)},
        {"MammoWindowFrameColor", Missing(), std::int64_t(0x202020)},
        {"MammoCheckeredBorderColor", ColourBytes(0x0000FF), std::int64_t(0x0000FF)},
        {"MammoAutoStart", Missing(), std::int64_t(1)},
        {"MammoReverseACR", Dword(1), std::int64_t(1)},
        {"MammoUseRelativeWL", Dword(0), std::int64_t(0)},
        {"MammographyMagnifierInvert", Dword(1), std::int64_t(1)},
        {"MammographyMagnifierInvert", Dword(-1), std::int64_t(0)},
    };
    RunStoredCases(cases);
}

TEST_F(Mammography, ScopeTypeStaysCachedAndAnInvertOfMinusOneIsReadAgain)
{
    // The stored 1 is turned into 3 and cached, so the 2 written afterwards is not seen.
    PutStored(L"Settings", L"MammoScopeType", Dword(1));
    EXPECT_EQ(Settings::GetMammoScopeType(), 3);
    PutStored(L"Settings", L"MammoScopeType", Dword(2));
    EXPECT_EQ(Settings::GetMammoScopeType(), 3);

    const wchar_t* magnifier = L"Settings\\Mammography Magnifier";
    // No reset stands between the two reads. The -1 reads as false but does not settle the cache,
    // so the 1 stored next is picked up.
    PutStored(magnifier, L"Invert", Dword(-1));
    EXPECT_FALSE(Settings::GetMammographyMagnifierInvert());
    PutStored(magnifier, L"Invert", Dword(1));
    EXPECT_TRUE(Settings::GetMammographyMagnifierInvert());
}

// The magnifier sizes keep their first value for the whole run; their rules are checked alone.
TEST_F(Mammography, MagnifierSizeRule)
{
    // The rule is taken from the catalogue row and called directly, which needs neither the store
    // nor the cache.
    const CatalogueRow* size = FindRow("MammographyMagnifierSize");
    ASSERT_NE(size, nullptr);
    const struct {
        int stored;
        int read;
    } cases[] = {{0, 25}, {24, 25}, {25, 25}, {50, 50}, {75, 75}, {76, 75}, {-10, 25}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        EXPECT_EQ(size->integer->rule(test.stored), test.read);
    }
    EXPECT_EQ(FindRow("MammographyMagnifierMinimalSize")->integer->mark, Settings::UnreadMark::Zero);
}

TEST_F(Mammography, LookFallsBackToDark)
{
    // 5 is both the dark look and the fallback, so a missing text and the unknown "Plum" end there
    // too.
    const struct {
        const wchar_t* stored; // null: missing
        int look;
    } cases[] = {{nullptr, 5}, {L"Office2007Dark", 5}, {L"office2007dark", 5}, {L"Blue", 1},
                 {L"Office2007Silver", 2}, {L"Aqua", 3}, {L"Obsidian", 4}, {L"Plum", 5}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.stored ? test.stored : L"(missing)")));
        PutStored(L"Settings", L"MammoLook", test.stored ? Sz(test.stored) : Missing());
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetMammoLook(), test.look);
    }
    // This offer refuses look 1, so the stored "Blue", which gave 1 above, now falls back to 5.
    Settings::SetLookOffer([](int look) { return look != 1; });
    PutStored(L"Settings", L"MammoLook", Sz(L"Blue"));
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetMammoLook(), 5);
}

TEST_F(Mammography, FontOfAnotherLengthGivesTheArialDefault)
{
    LOGFONTW font{};
    EXPECT_FALSE(Settings::GetDynamicTextMammographyFont(nullptr));
    ASSERT_TRUE(Settings::GetDynamicTextMammographyFont(&font));
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");

    const wchar_t* section = L"Dynamic Text\\Mammography Font";
    // 60 bytes are fewer than the 92 of a LOGFONTW, so the stored block is rejected whole and the
    // height stays at the default -11.
    PutStored(section, L"LogFont", Bytes(std::vector<BYTE>(60, 0x11)));
    Settings::ResetCache();
    ASSERT_TRUE(Settings::GetDynamicTextMammographyFont(&font));
    EXPECT_EQ(font.lfHeight, -11);

    LOGFONTW stored{};
    stored.lfHeight = -20;
    stored.lfWeight = 700;
    const char16_t face[] = u"Courier New";
    // Copies the terminating zero as well; the rest of the face name is already zero from the
    // initialisation.
    std::memcpy(stored.lfFaceName, face, sizeof face);
    std::vector<BYTE> bytes(sizeof stored);
    std::memcpy(bytes.data(), &stored, sizeof stored);
    PutStored(section, L"LogFont", Bytes(bytes));
    ASSERT_TRUE(Settings::GetDynamicTextMammographyFont(&font));
    EXPECT_EQ(font.lfHeight, -11); // cached until the reset
    Settings::ResetCache();
    ASSERT_TRUE(Settings::GetDynamicTextMammographyFont(&font));
    EXPECT_EQ(font.lfHeight, -20);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Courier New");
}

}
