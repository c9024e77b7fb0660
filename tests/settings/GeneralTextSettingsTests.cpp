/*
 * Checks the text settings and those that turn a stored word into a number, such as the
 * application look, segment display mode and value ratio. Tables pair a stored text with the
 * expected result, and the steps after them check what the setters write and what stays cached.
 * Caching differs between settings: some texts are read afresh, an empty one may be read again,
 * and the absence of an external viewer is remembered.
 */
#include "settings/GeneralTextSettings.h"

#include "settings/DisplayServices.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace qvtest;

class GeneralTexts : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
    // An offer function left installed would make later tests refuse look 4.
    void TearDown() override { Settings::SetLookOffer(nullptr); }
};

void PutText(const wchar_t* entry, const std::wstring& text)
{
    PutStored(L"Settings", entry, Sz(text));
}

TEST_F(GeneralTexts, StoredTextsAndWhatTheGettersMakeOfThem)
{
    // A stored empty text is an answer of its own and does not bring the default back. In the last
    // row the bytes are 42 00 00 00, which is the letter B followed by a zero unit.
    const StoredCase cases[] = {
        {"DefaultReportTemplate", Missing(), std::wstring(L"<SR>")},
        {"DefaultReportTemplate", Sz(L"Cardiology"), std::wstring(L"Cardiology")},
        {"ECGChannelGain", Missing(), std::wstring(L"?")},
        {"ECGChannelGain", Sz(L"10"), std::wstring(L"10")},
        {"ECGPaperSpeed", Sz(L""), std::wstring(L"")},
        {"ExitConfirmation", Missing(), std::wstring(L"")},
        {"ExitConfirmation", Sz(L"Close the viewer?"), std::wstring(L"Close the viewer?")},
        {"CineCompressionCodec", Sz(L"MJPG"), std::wstring(L"MJPG")},
        // A value of another type is read as UTF-16 up to its first zero.
        {"DefaultReportTemplate", Dword(0x42), std::wstring(L"B")},
    };
    RunStoredCases(cases);
}

TEST_F(GeneralTexts, LooksAreMatchedExactlyAndOnlyOfferedLooksAreTaken)
{
    // Two words may name the same look: Obsidian and Office2007Black both give 4. Case counts, so
    // dark does not reach look 5, and unknown, empty or absent text gives 1.
    const struct {
        const wchar_t* stored; // null: missing
        int look;
    } cases[] = {
        {nullptr, 1},          {L"Blue", 1},  {L"office2007blue", 1}, {L"Obsidian", 4}, {L"Office2007Black", 4},
        {L"Silver", 2},        {L"Aqua", 3},  {L"Office2007Dark", 5}, {L"dark", 1},     {L"", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.stored ? test.stored : L"(missing)")));
        PutStored(L"Settings", L"ApplicationLook", test.stored ? Sz(test.stored) : Missing());
        // Each row starts with an empty cache so that the getter has to read the text just stored.
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetApplicationLook(), test.look);
    }
    // The offer function is asked on reading too: Obsidian is still stored and still names look 4,
    // but the getter falls back to 1.
    Settings::SetLookOffer([](int look) { return look != 4; });
    PutText(L"ApplicationLook", L"Obsidian");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetApplicationLook(), 1);

    // A refused look is not simply ignored. The setter replaces the stored Obsidian with Blue, the
    // word for look 1.
    Settings::SetApplicationLook(4); // not offered
    EXPECT_EQ(Profile::ReadString(L"Settings", L"ApplicationLook", L""), L"Blue");
    EXPECT_EQ(Settings::GetApplicationLook(), 1);
    Settings::SetApplicationLook(3);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"ApplicationLook", L""), L"Aqua");
    EXPECT_EQ(Settings::GetApplicationLook(), 3);
}

TEST_F(GeneralTexts, SegmentDisplayModeAndValueRatioByTheirWords)
{
    // The words are matched with their case, and whatever does not match gives 0, the same as
    // STACK.
    const struct {
        const wchar_t* stored;
        int mode;
    } modes[] = {{L"STACK", 0}, {L"MATRIX", 1}, {L"ALL", 2}, {L"matrix", 0}, {L"", 0}};
    for (const auto& test : modes) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.stored)));
        PutText(L"DefaultSegmentDisplayMode", test.stored);
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetDefaultSegmentDisplayMode(), test.mode);
    }
    Settings::SetDefaultSegmentDisplayMode(0);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"DefaultSegmentDisplayMode", L""), L"STACK");
    EXPECT_EQ(Settings::GetDefaultSegmentDisplayMode(), 0);
    Settings::SetDefaultSegmentDisplayMode(7); // cached as given, stored as the stack
    EXPECT_EQ(Settings::GetDefaultSegmentDisplayMode(), 7);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"DefaultSegmentDisplayMode", L""), L"STACK");

    const wchar_t* section = L"Measurements settings\\All\\ValueRatioDlg";
    // Text that matches no word gives quantity 3, as the lower-case slab shows next to SLAB, which
    // gives 7.
    const struct {
        const wchar_t* stored;
        int quantity;
    } ratios[] = {{L"", 3}, {L"SIZE", 0}, {L"SLAB", 7}, {L"slab", 3}, {L"STD_DEV", 5}, {L"AREA", 3}};
    for (const auto& test : ratios) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.stored)));
        PutStored(section, L"ValueRatio", Sz(test.stored));
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetValueRatio(), test.quantity);
    }
    Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(1);
    EXPECT_EQ(Settings::GetValueRatio(), 1);
    EXPECT_EQ(Profile::ReadString(section, L"ValueRatio", L""), L"PERIMETER");
    // Quantities run from 0 to 7. A number outside that range changes neither the cached value nor
    // the stored word, unlike the segment display mode, which caches such a number.
    Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(8); // no such quantity
    Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(-1);
    EXPECT_EQ(Settings::GetValueRatio(), 1);
    EXPECT_EQ(Profile::ReadString(section, L"ValueRatio", L""), L"PERIMETER");
}

TEST_F(GeneralTexts, LanguageIsTakenOnlyWithThreeLetters)
{
    // Length is the whole test: xyz is accepted although nothing vouches for it as a language,
    // while two or four letters give the caller's default.
    const struct {
        const wchar_t* stored;
        const wchar_t* callerDefault;
        const wchar_t* language;
    } cases[] = {
        {L"deu", L"enu", L"deu"}, {L"deut", L"enu", L"enu"}, {L"de", L"enu", L"enu"},
        {L"", L"", L""},          {L"xyz", L"", L"xyz"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.stored)));
        PutText(L"Language", test.stored);
        // No reset is needed between rows, because the language is read from the profile on each
        // call.
        EXPECT_EQ(Settings::GetLanguage(test.callerDefault), test.language);
    }
    Profile::DeleteValue(L"Settings", L"Language");
    EXPECT_EQ(Settings::GetLanguage(L"enu"), L"enu");
    EXPECT_TRUE(Settings::SetLanguage(L"fra"));
    EXPECT_EQ(Settings::GetLanguage(L"enu"), L"fra");
}

TEST_F(GeneralTexts, ExternalViewersCacheTheirMarkerForNone)
{
    // Finding no viewer is itself remembered, so a path stored afterwards stays unseen until the
    // reset.
    EXPECT_EQ(Settings::GetExternalECGViewer(), L"");
    PutText(L"ExternalECGViewer", L"/opt/ecg/viewer");
    EXPECT_EQ(Settings::GetExternalECGViewer(), L""); // the absent value is not read again
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetExternalECGViewer(), L"/opt/ecg/viewer");
    // A stored pair of angle brackets means that there is no viewer and comes back as empty text.
    PutText(L"ExternalHDViewer", L"<>");
    EXPECT_EQ(Settings::GetExternalHDViewer(), L"");
}

TEST_F(GeneralTexts, AnEmptyCachedTextIsReadAgain)
{
    // An empty text in the cache cannot be told from one not yet read, so 3x4 is picked up without
    // a reset. Once a non-empty text is cached, the later 6x2 goes unnoticed.
    PutText(L"ECGLeadsLayout", L"");
    EXPECT_EQ(Settings::GetECGLeadsLayout(), L"");
    PutText(L"ECGLeadsLayout", L"3x4");
    EXPECT_EQ(Settings::GetECGLeadsLayout(), L"3x4");
    PutText(L"ECGLeadsLayout", L"6x2");
    EXPECT_EQ(Settings::GetECGLeadsLayout(), L"3x4");
    Settings::SetECGLeadsLayout(L"12x1");
    EXPECT_EQ(Settings::GetECGLeadsLayout(), L"12x1");
    EXPECT_EQ(Profile::ReadString(L"Settings", L"ECGLeadsLayout", L""), L"12x1");
}

TEST_F(GeneralTexts, SoundFolderDefaultsToTheDocumentsFolderMadeOnDemand)
{
    const std::filesystem::path home = PrivateHome() / "sound-home";
    std::filesystem::create_directories(home);
    const char* savedHome = std::getenv("HOME");
    // The text is copied before HOME is changed, since setenv may invalidate what getenv returned.
    // The pointer serves afterwards only to tell whether HOME was set at all.
    const std::string restoreHome = savedHome ? savedHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");

    const std::filesystem::path documents = home / "Documents";
    // The Documents folder does not exist yet in this new home. Asking for the default creates it,
    // which the directory check confirms.
    EXPECT_EQ(Settings::GetLastWaveFilesFolder(), documents.wstring());
    EXPECT_TRUE(std::filesystem::is_directory(documents));
    EXPECT_TRUE(Settings::SetLastWaveFilesFolder(L"/data/sounds"));
    EXPECT_EQ(Settings::GetLastWaveFilesFolder(), L"/data/sounds");

    ::unsetenv("HOME");
    // With neither a stored folder nor HOME to build on, the getter gives the root directory. The
    // deletion shows at once, without a cache reset.
    Profile::DeleteValue(L"Settings", L"LastWaveFilesFolder");
    EXPECT_EQ(Settings::GetLastWaveFilesFolder(), L"/");
    if (savedHome != nullptr)
        ::setenv("HOME", restoreHome.c_str(), 1);
}

TEST_F(GeneralTexts, PrintPageTextsDefaultToTheRestoredTexts)
{
    // The ampersand codes are part of the text and come back unexpanded.
    EXPECT_EQ(Settings::GetDefaultPrintPageHeader(), L"&b&v&b&h");
    EXPECT_EQ(Settings::GetDefaultPrintPageFooter(), L"&d&t&b&p/&P&h");
}

}
