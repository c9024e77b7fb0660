/*
 * Checks the record kept for each modality: how it is read from its section and the Cine, Gray and
 * Presets subkeys, what defaults fill the gaps, and how writers change store and cache. The Put
 * and Stored helpers go straight to the profile and pass by the settings cache, so a test can tell
 * what is stored from what is cached. A record is loaded on first use and kept, so values have to
 * be stored before the first getter call or be followed by ResetCache. Loading CT with no stored
 * presets also writes the built-in ones.
 */
#include "settings/ModalitySettings.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/WindowLevelPresets.h"

#include "tests/settings/FakeColorMaps.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

using qvtest::FakeLookup;
using qvtest::FakeMap;
using qvtest::MapNumber;
using qvtest::PutValue;

class ModalitySettingsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // Colour map numbers are resolved through this lookup, so the tests work with fake maps.
        ColorMaps::SetColorMapLookup(&FakeLookup);
        Settings::ResetCache();
    }
};

void PutInt(const std::wstring& section, const wchar_t* entry, std::int32_t value)
{
    PutValue(section, entry, REG_DWORD, &value, 4);
}

void PutText(const std::wstring& section, const wchar_t* entry, const std::wstring& text)
{
    // The size of a REG_SZ value is given in bytes and includes the terminating zero: L"400"
    // counts as four characters.
    PutValue(section, entry, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::wstring StoredText(const std::wstring& section, const wchar_t* entry)
{
    // The marker keeps a missing entry apart from one stored as empty text, such as the key of the
    // Brain preset.
    return Profile::ReadRegistryString(section.c_str(), entry, L"<missing>");
}

// Returns -1000 when the entry is missing or is not four bytes long. Zero or -1 would not do as
// the marker, since both are values that the writers store.
std::int64_t StoredInt(const std::wstring& section, const wchar_t* entry)
{
    std::vector<BYTE> data;
    if (!Profile::ReadRegistryBinary(section.c_str(), entry, data) || data.size() != 4)
        return -1000;
    std::int32_t value;
    std::memcpy(&value, data.data(), 4);
    return value;
}

std::vector<std::wstring> StoredSubkeys(const std::wstring& section)
{
    std::vector<std::wstring> names;
    // The result of the call is not looked at, so a missing section is not told apart from one
    // without subkeys.
    Profile::EnumSubKeys(section.c_str(), names);
    return names;
}

const std::wstring kCtPresets = L"Modality Settings\\CT\\Presets";

TEST_F(ModalitySettingsTest, FirstReadOfCtSeedsTheBuiltInPresetsOnceIntoCacheAndStore)
{
    // GetModalitySettings returns a reference to the cached record, so the lock is held as long as
    // that reference is in use.
    std::lock_guard lock(Settings::GetSettingsLock());
    const Settings::ModalitySettings& record = Settings::GetModalitySettings("CT");
    // The checks below use at(), which throws for a missing name, so a wrong count ends the test
    // here.
    ASSERT_EQ(record.Presets.size(), 10u);
    EXPECT_EQ(record.Presets.begin()->first, L"Abdomen");
    EXPECT_EQ(record.Presets.at(L"Lung").Key, 2);
    EXPECT_EQ(record.Presets.at(L"Lung").Level, -500);
    EXPECT_EQ(StoredSubkeys(kCtPresets).size(), 10u);
    const std::wstring lung = kCtPresets + L"\\Lung";
    // Each part of a preset is stored as text: key 2 becomes "F2", and a preset without a key gets
    // an empty text.
    EXPECT_EQ(StoredText(lung, L"Window"), L"1250");
    EXPECT_EQ(StoredText(lung, L"Level"), L"-500");
    EXPECT_EQ(StoredText(lung, L"Shape"), L"0");
    EXPECT_EQ(StoredText(lung, L"WLType"), L"WL");
    EXPECT_EQ(StoredText(lung, L"Key"), L"F2");
    EXPECT_EQ(StoredText(kCtPresets + L"\\Brain", L"Key"), L"");

    // The user removes all but one; reading again does not bring the others back.
    for (const std::wstring& name : StoredSubkeys(kCtPresets)) {
        if (name != L"Bone")
            Profile::DeleteSubKey(kCtPresets.c_str(), name.c_str());
    }
    // The record fetched before the reset is not used from here on; a new reference is taken
    // instead.
    Settings::ResetCache();
    const Settings::ModalitySettings& again = Settings::GetModalitySettings("CT");
    // One remaining subkey is enough to hold back the seeding.
    ASSERT_EQ(again.Presets.size(), 1u);
    EXPECT_EQ(again.Presets.at(L"Bone").Window, 1000);
    EXPECT_EQ(StoredSubkeys(kCtPresets).size(), 1u);
}

TEST_F(ModalitySettingsTest, AnUnreadablePresetIsSkippedAndStillPreventsTheSeeding)
{
    PutText(kCtPresets + L"\\Odd", L"Window", L"400");
    // "high" is not a number, so this preset cannot be read. Its subkey still counts as a stored
    // preset, which leaves CT with no presets at all instead of the ten built-in ones.
    PutText(kCtPresets + L"\\Odd", L"Level", L"high");
    PutText(kCtPresets + L"\\Odd", L"Shape", L"0");
    std::lock_guard lock(Settings::GetSettingsLock());
    EXPECT_TRUE(Settings::GetModalitySettings("CT").Presets.empty());
    EXPECT_EQ(StoredSubkeys(kCtPresets), std::vector<std::wstring>{L"Odd"});
}

TEST_F(ModalitySettingsTest, DefaultsDependOnTheModality)
{
    // The projection column serves both air suppression and smart inversion, which are on for MG
    // and DX here. Codes are matched with their case: "mg" gets the same general defaults as the
    // unknown "ZZ".
    struct Case {
        const char* modality;
        int colourMap;
        const char* adjust;
        bool projection;
        int category;
    } cases[] = {
        {"PT", 10, "Min,Max", false, 1}, {"NM", 10, "Min,Max", false, 1}, {"CT", 0, "WL", false, 1},
        {"MG", 0, "WL", true, 1},        {"DX", 0, "WL", true, 1},        {"SR", 0, "WL", false, 9},
        {"ECG", 0, "WL", false, 3},      {"ZZ", 0, "WL", false, 1},       {"mg", 0, "WL", false, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.modality);
        EXPECT_EQ(MapNumber(Settings::GetModalityDefaultColorMap(test.modality)), test.colourMap);
        EXPECT_EQ(Settings::GetModalityAdjustGrayScale(test.modality), test.adjust);
        EXPECT_EQ(Settings::GetModalityAirSuppression(test.modality), test.projection);
        EXPECT_EQ(Settings::GetModalitySmartInvert(test.modality), test.projection);
        EXPECT_EQ(Settings::GetModalityCategory(test.modality), test.category);
        EXPECT_EQ(Settings::GetModalityInterpolationMode(test.modality), 1);
        EXPECT_TRUE(Settings::GetModalitySupersampling(test.modality));
        EXPECT_TRUE(Settings::GetModalityUseImageFrameRate(test.modality));
        EXPECT_EQ(Settings::GetModalityTypeGrayScale(test.modality), "Linear");
        EXPECT_EQ(Settings::GetModalityDefaultFrameRate(test.modality), 25.0);
        EXPECT_FALSE(Settings::GetModalityBaseColorMap(test.modality));
        EXPECT_FALSE(Settings::GetModalityFusionColorMap(test.modality));
    }
}

TEST_F(ModalitySettingsTest, StoredValuesAreReadFromTheModalitySectionAndItsSubkeys)
{
    const std::wstring section = L"Modality Settings\\MR";
    PutInt(section, L"InterpolationMode", 3);
    PutInt(section, L"Supersampling", 0);
    PutInt(section, L"DefaultColorMap", 44); // no such map: map 0
    PutInt(section, L"ColorMapBaseModality", 7);
    PutInt(section, L"ColorMapFusionModality", 30); // no such map: none
    PutInt(section, L"Category", 5);
    PutText(section + L"\\Cine", L"DefaultFrameRate", L"12.5");
    PutInt(section + L"\\Cine", L"UseImageFrameRate", 0);
    PutText(section + L"\\Gray", L"TypeGrayScale", L"Sigmoid");
    PutInt(section + L"\\Gray", L"DefaultShapeVal", 6);
    PutText(section + L"\\Gray", L"AdjustGrayScale", L"Min,Max");

    // This first getter loads the MR record into the cache, which is why the entries above are all
    // written before it.
    EXPECT_EQ(Settings::GetModalityInterpolationMode("MR"), 3);
    EXPECT_FALSE(Settings::GetModalitySupersampling("MR"));
    EXPECT_EQ(MapNumber(Settings::GetModalityDefaultColorMap("MR")), 0);
    EXPECT_EQ(MapNumber(Settings::GetModalityBaseColorMap("MR")), 7);
    EXPECT_FALSE(Settings::GetModalityFusionColorMap("MR"));
    EXPECT_EQ(Settings::GetModalityCategory("MR"), 5);
    EXPECT_EQ(Settings::GetModalityDefaultFrameRate("MR"), 12.5);
    EXPECT_FALSE(Settings::GetModalityUseImageFrameRate("MR"));
    EXPECT_EQ(Settings::GetModalityTypeGrayScale("MR"), "Sigmoid");
    EXPECT_EQ(Settings::GetModalityDefaultShapeVal("MR"), 6);
    EXPECT_EQ(Settings::GetModalityAdjustGrayScale("MR"), "Min,Max");
    Settings::ModalityPreset preset;
    int curve = 0;
    // There is no preset of this name, so the preset comes back with an empty name and type 1. The
    // curve is filled in all the same, since it belongs to the modality: Sigmoid gives 3.
    Settings::GetWindowLevelPreset(preset, "MR", L"None", &curve);
    EXPECT_EQ(curve, 3);
    EXPECT_EQ(preset.Name, L"");
    EXPECT_EQ(preset.Type, 1);
}

TEST_F(ModalitySettingsTest, GreyScaleCurveNamesAreMatchedWithTheirCase)
{
    // A name in another case is treated as unknown and replaced by Linear, so both "linear" and
    // "SIGMOID" end as curve 1.
    struct Case {
        const wchar_t* stored;
        const char* read;
        int curve;
    } cases[] = {{L"linear", "Linear", 1}, {L"Exponential", "Exponential", 2}, {L"Histogram", "Histogram", 4},
                 {L"SIGMOID", "Linear", 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.read);
        // Each row uses US again, so the record cached by the previous row has to go.
        Settings::ResetCache();
        PutText(L"Modality Settings\\US\\Gray", L"TypeGrayScale", test.stored);
        EXPECT_EQ(Settings::GetModalityTypeGrayScale("US"), test.read);
        Settings::ModalityPreset preset;
        int curve = 0;
        Settings::GetWindowLevelPreset(preset, "US", L"x", &curve);
        EXPECT_EQ(curve, test.curve);
    }
}

TEST_F(ModalitySettingsTest, StoredPresetsAreParsed)
{
    const std::wstring presets = L"Modality Settings\\MR\\Presets\\";
    // Keys F1 to F12 are expected in this exact form: "F12" gives 12, while "F0", "X" and the
    // lower-case "f5" give 0. A type that is empty or unknown gives 1, and so does "lu", because
    // types are matched with their case.
    struct Case {
        const wchar_t* name;
        const wchar_t* key;
        const wchar_t* type;
        int readKey;
        int readType;
    } cases[] = {
        {L"a", L"F12", L"LU_%", 12, 3}, {L"b", L"X", L"lu", 0, 1},      {L"c", L"", L"", 0, 1},
        {L"d", L"F3", L"LU_SUV", 3, 5}, {L"e", L"F0", L"WL_SUV", 0, 4}, {L"f", L"f5", L"LU", 0, 2},
    };
    // The presets are all stored before any is read, because the first read caches the whole MR
    // record.
    for (const Case& test : cases) {
        PutText(presets + test.name, L"Window", L"1500.5");
        PutText(presets + test.name, L"Level", L"-600");
        PutText(presets + test.name, L"Shape", L"2");
        PutText(presets + test.name, L"Key", test.key);
        PutText(presets + test.name, L"WLType", test.type);
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(test.name[0]));
        Settings::ModalityPreset preset;
        Settings::GetWindowLevelPreset(preset, "MR", test.name);
        EXPECT_EQ(preset.Name, test.name);
        EXPECT_EQ(preset.Window, 1500.5);
        EXPECT_EQ(preset.Level, -600);
        EXPECT_EQ(preset.Shape, 2);
        EXPECT_EQ(preset.Key, test.readKey);
        EXPECT_EQ(preset.Type, test.readType);
    }
    // The names are appended to what the vector already holds, and the result is its new size: one
    // earlier name plus six presets make 7.
    std::vector<std::wstring> names{L"first"};
    EXPECT_EQ(Settings::GetWindowLevelPresetNames("MR", &names), 7u);
    EXPECT_EQ(names.back(), L"f");
    EXPECT_EQ(Settings::GetWindowLevelPresetNames("MR", nullptr), 0u);
}

TEST_F(ModalitySettingsTest, AnEmptyModalityIsStoredAndReadAsQuestionMarks)
{
    PutInt(L"Modality Settings\\???", L"InterpolationMode", 2);
    EXPECT_EQ(Settings::GetModalityInterpolationMode(""), 2);
    Settings::SetModalitySmartInvert("", true);
    EXPECT_EQ(StoredInt(L"Modality Settings\\???", L"SmartInvert"), 1);
    std::set<std::string> known;
    Settings::GetKnownModalities(known, Settings::KnownModalities::WithCached);
    EXPECT_EQ(known.count("???"), 1u);
}

TEST_F(ModalitySettingsTest, RecordsAreCachedUntilTheResetAndWritersWriteThrough)
{
    EXPECT_EQ(Settings::GetModalityInterpolationMode("XA"), 1);
    // Written past the cache, so the cached 1 is still returned until the reset.
    PutInt(L"Modality Settings\\XA", L"InterpolationMode", 4);
    EXPECT_EQ(Settings::GetModalityInterpolationMode("XA"), 1);
    Settings::SetModalityAirSuppression("XA", true);
    EXPECT_TRUE(Settings::GetModalityAirSuppression("XA"));
    Settings::ResetCache();
    // The 4 survived the setter call above, so a writer stores its own value and leaves the other
    // entries of the section alone.
    EXPECT_EQ(Settings::GetModalityInterpolationMode("XA"), 4);
    EXPECT_TRUE(Settings::GetModalityAirSuppression("XA"));
}

TEST_F(ModalitySettingsTest, KnownModalitiesAreTheBuiltInCodesAndThoseReadDuringTheRun)
{
    std::set<std::string> builtIn;
    Settings::GetKnownModalities(builtIn, Settings::KnownModalities::BuiltInOnly);
    EXPECT_EQ(builtIn.size(), 41u);
    EXPECT_EQ(builtIn.count("RTIMAGE"), 1u);
    // Asking for any value of an unknown modality is enough to create a cached record for it, even
    // with nothing stored.
    Settings::GetModalityCategory("ZZ");
    std::set<std::string> withCached;
    Settings::GetKnownModalities(withCached, Settings::KnownModalities::BuiltInOnly);
    EXPECT_EQ(withCached.count("ZZ"), 0u);
    Settings::GetKnownModalities(withCached, Settings::KnownModalities::WithCached);
    EXPECT_EQ(withCached.count("ZZ"), 1u);
}

TEST_F(ModalitySettingsTest, WritersStoreEachValueInItsForm)
{
    const std::wstring section = L"Modality Settings\\MR";
    // Map 29 has no inverted form and is stored as 0 when inverted; map 5 has one and is stored as
    // 205.
    const ColorMaps::ColorMapRef invertedWithoutForm{std::make_shared<FakeMap>(29), true};
    const ColorMaps::ColorMapRef inverted{std::make_shared<FakeMap>(5), true};
    // An empty reference is stored in two ways: as 0 for the default map, which always needs a
    // map, and as -1 for the base map, where it means none.
    Settings::SetModalityDefaultColorMap("MR", {});
    EXPECT_EQ(StoredInt(section, L"DefaultColorMap"), 0);
    Settings::SetModalityBaseColorMap("MR", {});
    EXPECT_EQ(StoredInt(section, L"ColorMapBaseModality"), -1);
    Settings::SetModalityFusionColorMap("MR", invertedWithoutForm);
    EXPECT_EQ(StoredInt(section, L"ColorMapFusionModality"), 0);
    Settings::SetModalityBaseColorMap("MR", inverted);
    EXPECT_EQ(StoredInt(section, L"ColorMapBaseModality"), 205);
    EXPECT_TRUE(Settings::GetModalityBaseColorMap("MR").inverted);
    Settings::SetModalityDefaultFrameRate("MR", 12.5);
    // The rate is written as text with six decimals and reads back as 12.5 after the reset.
    EXPECT_EQ(StoredText(section + L"\\Cine", L"DefaultFrameRate"), L"12.500000");
    Settings::SetModalityTypeGrayScale("MR", "sigmoid");
    EXPECT_EQ(StoredText(section + L"\\Gray", L"TypeGrayScale"), L"sigmoid");
    // The writer keeps the name as given in cache and store. Only the next load checks it, finds
    // no curve called "sigmoid" and falls back to Linear.
    EXPECT_EQ(Settings::GetModalityTypeGrayScale("MR"), "sigmoid");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetModalityTypeGrayScale("MR"), "Linear");
    EXPECT_EQ(Settings::GetModalityDefaultFrameRate("MR"), 12.5);
    Settings::SetModalitySupersampling("MR", false);
    EXPECT_EQ(StoredInt(section, L"Supersampling"), 0);
    EXPECT_FALSE(Settings::GetModalitySupersampling("MR"));
}

TEST_F(ModalitySettingsTest, AWriterForAnUnreadCtSeedsItsPresetsFirst)
{
    // The setter works on the loaded record, and loading CT seeds its ten presets, so a writer
    // leaves the store with the same presets as a reader.
    Settings::SetModalityInterpolationMode("CT", 2);
    EXPECT_EQ(StoredSubkeys(kCtPresets).size(), 10u);
    EXPECT_EQ(StoredInt(L"Modality Settings\\CT", L"InterpolationMode"), 2);
}

TEST_F(ModalitySettingsTest, SlabModeIsWrittenOnlyWhenItChanges)
{
    // 1 is already the mode in force when nothing is stored, so no entry appears and StoredInt
    // returns its marker. The mode is kept under Settings\\Slabs with the modality as entry name,
    // not in the modality's own section.
    Settings::SetModalitySlabMode("CT", 1);
    EXPECT_EQ(StoredInt(L"Settings\\Slabs", L"CT"), -1000);
    Settings::SetModalitySlabMode("CT", 3);
    EXPECT_EQ(StoredInt(L"Settings\\Slabs", L"CT"), 3);
    EXPECT_EQ(Settings::GetModalitySlabMode("CT"), 3);
}

TEST_F(ModalitySettingsTest, DeletingAPresetThatOnlyTheCacheHoldsStillRemovesIt)
{
    Settings::StoredWindowLevelPreset preset;
    preset.name = L"Cached";
    {
        std::lock_guard lock(Settings::GetSettingsLock());
        // Puts the preset into the cached record only, with no subkey behind it. The inner block
        // releases the lock before the calls that follow.
        Settings::GetModalitySettings("MR").Presets[L"Cached"] = {};
    }
    Settings::DeleteModalityPreset("MR", L"Cached");
    Settings::ModalityPreset found;
    // An empty name in the returned preset means that none was found.
    EXPECT_EQ(Settings::GetWindowLevelPreset(found, "MR", L"Cached").Name, L"");

    // Now the preset is stored as well, so the second deletion has a subkey to remove.
    Settings::SaveWindowLevelPreset("MR", preset, Settings::KeyScan::ClearDuplicates);
    Settings::DeleteModalityPreset("MR", L"Cached");
    EXPECT_TRUE(StoredSubkeys(L"Modality Settings\\MR\\Presets").empty());
}

}
