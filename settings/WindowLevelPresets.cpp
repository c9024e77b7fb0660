/*
 * Saves window/level presets of a modality and converts their type and shape to stored form. A
 * save first takes the shortcut key away from other presets if asked, then updates the cached
 * modality record if there is one, and finally writes five text entries.
 */
#include "settings/WindowLevelPresets.h"

#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/base/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <limits>
#include <mutex>
#include <vector>

namespace Settings {
namespace {

// The index is the function type, so the order must not change. Index 0 is written as an empty
// text.
constexpr const wchar_t* kTypeNames[] = {L"", L"WL", L"LU", L"LU_%", L"WL_SUV", L"LU_SUV"};

// "F5" gives 5; a missing entry or other text leaves 0, which stands for no key.
int StoredKey(const std::wstring& section)
{
    int key = 0;
    std::swscanf(Profile::ReadString(section.c_str(), L"Key", L"").c_str(), L"F%d", &key);
    return key;
}

}

int TruncatedShape(double shape)
{
    if (std::isnan(shape))
        return 0;
    const double whole = std::trunc(shape);
    if (whole <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (whole >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// The search starts at 1, so an empty or unknown text falls through to type 1, while "LU_%" gives
// 3.
int WindowLevelTypeFromText(const std::wstring& text)
{
    for (int type = 1; type < static_cast<int>(std::size(kTypeNames)); ++type) {
        if (text == kTypeNames[type])
            return type;
    }
    return 1;
}

bool SaveWindowLevelPreset(const std::string& modality, const StoredWindowLevelPreset& preset, KeyScan keyScan)
{
    // The type indexes kTypeNames below, so it is checked before anything is changed.
    if (preset.functionType < 0 || preset.functionType >= static_cast<int>(std::size(kTypeNames)))
        return false;
    const std::wstring presets = GetModalitySection(modality) + L"\\Presets\\";
    if (keyScan == KeyScan::ClearDuplicates && preset.key != 0) {
        std::vector<std::wstring> names;
        GetWindowLevelPresetNames(modality, &names);
        for (const std::wstring& name : names) {
            // The preset being saved may already hold this key and must not lose it.
            if (name == preset.name)
                continue;
            const std::wstring other = presets + name;
            if (StoredKey(other) == preset.key)
                Profile::WriteString(other.c_str(), L"Key", L"");
        }
    }

    // After the scan: listing the names reads an uncached record, which must not then lack
    // the preset being saved.
    {
        std::lock_guard lock(GetSettingsLock());
        if (ModalitySettings* record = FindCachedModalitySettings(modality)) {
            ModalityPreset& cached = record->Presets[preset.name];
            cached.Name = preset.name;
            cached.Window = preset.window;
            cached.Level = preset.level;
            cached.Shape = preset.shape;
            cached.Key = preset.key;
            cached.Type = preset.functionType == 0 ? 1 : preset.functionType; // as the stored empty name reads
        }
    }

    wchar_t window[64];
    wchar_t level[64];
    wchar_t shape[32];
    wchar_t key[32] = L"";
    std::swprintf(window, std::size(window), L"%.15g", preset.window);
    std::swprintf(level, std::size(level), L"%.15g", preset.level);
    std::swprintf(shape, std::size(shape), L"%d", TruncatedShape(preset.shape));
    if (preset.key != 0)
        std::swprintf(key, std::size(key), L"F%d", preset.key);
    const std::wstring section = presets + preset.name;
    Profile::WriteString(section.c_str(), L"Window", window);
    Profile::WriteString(section.c_str(), L"Level", level);
    Profile::WriteString(section.c_str(), L"Shape", shape);
    Profile::WriteString(section.c_str(), L"WLType", kTypeNames[preset.functionType]);
    // Written even when empty, so saving with key 0 removes a key stored earlier.
    Profile::WriteString(section.c_str(), L"Key", key);
    return true;
}

}
