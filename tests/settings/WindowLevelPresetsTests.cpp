/*
 * Checks how window/level presets are written to the profile and how the cached modality record
 * follows a save. Presets go in through SaveWindowLevelPreset and are then examined as raw
 * registry text or as the record that GetWindowLevelPreset returns. The two views can differ after
 * a save, because a cached record may keep a function key or a spelling of a name that the store
 * no longer has. ResetCache makes the next read start from the store again.
 */
#include "settings/WindowLevelPresets.h"

#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

class WindowLevelPresetsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

// Ends in a separator so that Stored can append the preset name directly.
const std::wstring kMrPresets = L"Modality Settings\\MR\\Presets\\";

// The fallback text tells an absent entry from one stored empty, which matters because a preset
// without a function key has an empty "Key".
std::wstring Stored(const std::wstring& preset, const wchar_t* entry)
{
    return Profile::ReadRegistryString((kMrPresets + preset).c_str(), entry, L"<missing>");
}

// Key 0 means no function key, and type 1 is the one stored as "WL". The shape keeps the value a
// new StoredWindowLevelPreset starts with.
Settings::StoredWindowLevelPreset Preset(const wchar_t* name, int key, int type = 1)
{
    Settings::StoredWindowLevelPreset preset;
    preset.name = name;
    preset.window = 400;
    preset.level = 40;
    preset.key = key;
    preset.functionType = type;
    return preset;
}

TEST_F(WindowLevelPresetsTest, NumbersAreStoredAsTextsAndTheShapeTruncated)
{
    // Window and level keep at most 15 significant digits, so 1.0 / 3 becomes 0.333333333333333
    // and large values turn to exponent form. The shape is cut towards zero, so 2.9 gives 2 and
    // -2.9 gives -2, and 3e12 is held at the largest 32-bit integer.
    struct Case {
        double window, level, shape;
        const wchar_t *storedWindow, *storedLevel, *storedShape;
    } cases[] = {
        {1500.5, -600, 2.9, L"1500.5", L"-600", L"2"},
        {0.1, 1e20, -2.9, L"0.1", L"1e+20", L"-2"},
        {1.0 / 3, 123456789012345678.0, 3e12, L"0.333333333333333", L"1.23456789012346e+17", L"2147483647"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.storedWindow);
        Settings::StoredWindowLevelPreset preset = Preset(L"P", 0);
        preset.window = test.window;
        preset.level = test.level;
        preset.shape = test.shape;
        ASSERT_TRUE(Settings::SaveWindowLevelPreset("MR", preset, Settings::KeyScan::ClearDuplicates));
        EXPECT_EQ(Stored(L"P", L"Window"), test.storedWindow);
        EXPECT_EQ(Stored(L"P", L"Level"), test.storedLevel);
        EXPECT_EQ(Stored(L"P", L"Shape"), test.storedShape);
        EXPECT_EQ(Stored(L"P", L"WLType"), L"WL");
        EXPECT_EQ(Stored(L"P", L"Key"), L"");
    }
}

TEST_F(WindowLevelPresetsTest, AFunctionKeyIsTakenFromAnotherStoredPresetUnlessTheScanIsSkipped)
{
    ASSERT_TRUE(Settings::SaveWindowLevelPreset("MR", Preset(L"A", 4), Settings::KeyScan::ClearDuplicates));
    ASSERT_TRUE(Settings::SaveWindowLevelPreset("MR", Preset(L"C", 5), Settings::KeyScan::ClearDuplicates));
    Settings::ModalityPreset cached;
    Settings::GetWindowLevelPreset(cached, "MR", L"A"); // caches the record

    // Without the scan two stored presets may share a key: A still has F4 after B was saved with
    // it.
    ASSERT_TRUE(Settings::SaveWindowLevelPreset("MR", Preset(L"B", 4), Settings::KeyScan::Skip));
    EXPECT_EQ(Stored(L"A", L"Key"), L"F4");
    // The same save with the scan empties A's key and leaves C alone, since F5 is not the key
    // being assigned.
    ASSERT_TRUE(Settings::SaveWindowLevelPreset("MR", Preset(L"B", 4), Settings::KeyScan::ClearDuplicates));
    EXPECT_EQ(Stored(L"A", L"Key"), L"");
    EXPECT_EQ(Stored(L"B", L"Key"), L"F4");
    EXPECT_EQ(Stored(L"C", L"Key"), L"F5");
    // The cached copy of A keeps its key until the record is read again.
    EXPECT_EQ(Settings::GetWindowLevelPreset(cached, "MR", L"A").Key, 4);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetWindowLevelPreset(cached, "MR", L"A").Key, 0);
}

TEST_F(WindowLevelPresetsTest, FunctionTypesAreStoredByNameAndAnUnknownTypeIsRefused)
{
    // The index is the function type. Type 0 is stored as empty text and read back as 1, so it
    // does not survive a round trip, while 1 to 5 do.
    const wchar_t* names[] = {L"", L"WL", L"LU", L"LU_%", L"WL_SUV", L"LU_SUV"};
    const int readBack[] = {1, 1, 2, 3, 4, 5};
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        const std::wstring name = L"T" + std::to_wstring(type);
        ASSERT_TRUE(Settings::SaveWindowLevelPreset("MR", Preset(name.c_str(), 0, type), Settings::KeyScan::Skip));
        EXPECT_EQ(Stored(name, L"WLType"), names[type]);
    }
    EXPECT_FALSE(Settings::SaveWindowLevelPreset("MR", Preset(L"Bad", 0, 6), Settings::KeyScan::Skip));
    EXPECT_FALSE(Settings::SaveWindowLevelPreset("MR", Preset(L"Bad", 0, -1), Settings::KeyScan::Skip));
    // A refused type leaves nothing behind, not even the window value, so the refusal comes before
    // the first write.
    EXPECT_EQ(Stored(L"Bad", L"Window"), L"<missing>");
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        Settings::ModalityPreset preset;
        Settings::GetWindowLevelPreset(preset, "MR", L"T" + std::to_wstring(type));
        EXPECT_EQ(preset.Type, readBack[type]);
    }
    Settings::ModalityPreset bad;
    // Asking for a preset that does not exist yields a record with an empty name.
    EXPECT_EQ(Settings::GetWindowLevelPreset(bad, "MR", L"Bad").Name, L"");
}

TEST_F(WindowLevelPresetsTest, AnUncachedModalityTakesThePresetOnlyWhenItIsRead)
{
    ASSERT_TRUE(Settings::SaveWindowLevelPreset("", Preset(L"Own", 3), Settings::KeyScan::ClearDuplicates));
    EXPECT_EQ(Profile::ReadRegistryString(L"Modality Settings\\???\\Presets\\Own", L"Key", L""), L"F3");
    Settings::ModalityPreset preset;
    EXPECT_EQ(Settings::GetWindowLevelPreset(preset, "", L"Own").Window, 400);
}

TEST_F(WindowLevelPresetsTest, ANameDifferingOnlyInCaseWritesIntoTheStoredPresetWhileTheCacheHoldsBoth)
{
    const std::wstring ctPresets = L"Modality Settings\\CT\\Presets";
    Settings::ModalityPreset preset;
    Settings::GetWindowLevelPreset(preset, "CT", L"Lung"); // seeds and caches CT
    // The name differs from the seeded "Lung" only in case, and key 2 is the one "Lung" already
    // has.
    Settings::StoredWindowLevelPreset changed = Preset(L"LUNG", 2);
    changed.window = 1500;
    ASSERT_TRUE(Settings::SaveWindowLevelPreset("CT", changed, Settings::KeyScan::ClearDuplicates));

    std::vector<std::wstring> stored;
    Profile::EnumSubKeys(ctPresets.c_str(), stored);
    // Registry key names ignore case, so no eleventh subkey appears and the existing "Lung" takes
    // the new window of 1500.
    EXPECT_EQ(stored.size(), 10u);
    EXPECT_EQ(Profile::ReadRegistryString((ctPresets + L"\\Lung").c_str(), L"Window", L""), L"1500");
    // The scan skips only the same name: the stored "Lung" itself shares F2, so its key is emptied
    // before the new one is written into the same subkey.
    EXPECT_EQ(Profile::ReadRegistryString((ctPresets + L"\\Lung").c_str(), L"Key", L""), L"F2");

    std::vector<std::wstring> cached;
    Settings::GetWindowLevelPresetNames("CT", &cached);
    // The cache compares names exactly, so "LUNG" is added beside "Lung", which keeps its earlier
    // window of 1250.
    EXPECT_EQ(cached.size(), 11u);
    EXPECT_EQ(Settings::GetWindowLevelPreset(preset, "CT", L"Lung").Window, 1250);
    EXPECT_EQ(Settings::GetWindowLevelPreset(preset, "CT", L"LUNG").Window, 1500);

    Settings::ResetCache();
    cached.clear();
    Settings::GetWindowLevelPresetNames("CT", &cached);
    // Read afresh, the store's ten subkeys are the whole truth: one preset under the old spelling
    // with the new window.
    EXPECT_EQ(cached.size(), 10u);
    EXPECT_EQ(Settings::GetWindowLevelPreset(preset, "CT", L"Lung").Window, 1500);
}

}
