#include "settings/FusionSettings.h"

#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/base/Utf8.h"

#include <map>
#include <mutex>

namespace Settings {
namespace {

// Touched only under the settings lock.
std::map<std::string, FusionModalitySettings>& TheFusionCache()
{
    static auto* cache = new std::map<std::string, FusionModalitySettings>; // Lives until the process ends.
    return *cache;
}

const CacheResetStep g_forgetFusion{[] { TheFusionCache().clear(); }};

// The empty combination's values lie in "Fusion Settings" itself.
std::wstring FusionSection(const std::string& key)
{
    return key.empty() ? std::wstring(L"Fusion Settings") : L"Fusion Settings\\" + platform::Utf8ToWide(key);
}

int ReadSectionInt(const std::wstring& section, const wchar_t* entry, int defaultValue)
{
    return static_cast<int>(Profile::ReadInt(section.c_str(), entry, defaultValue));
}

// The field is changed and written under the settings lock, so that no reader sees the record
// half changed.
void WriteColorMap(const std::string& base, const std::string& fusion, const std::string& third,
                   ColorMaps::ColorMapRef FusionModalitySettings::*field, const ColorMaps::ColorMapRef& map,
                   const wchar_t* entry)
{
    std::lock_guard lock(GetSettingsLock());
    GetFusionSettings(base, fusion, third).*field = map;
    const int identifier = map.GetIdentifier();
    if (map && identifier < 0)
        return;
    Profile::WriteInt(FusionSection(GetFusionSettingsKey(base, fusion, third)).c_str(), entry, map ? identifier : -1);
}

bool WriteInt(const std::string& base, const std::string& fusion, const std::string& third,
              int FusionModalitySettings::*field, int value, const wchar_t* entry)
{
    std::lock_guard lock(GetSettingsLock());
    GetFusionSettings(base, fusion, third).*field = value;
    return Profile::WriteInt(FusionSection(GetFusionSettingsKey(base, fusion, third)).c_str(), entry, value);
}

}

std::string GetFusionSettingsKey(const std::string& first, const std::string& second, const std::string& third)
{
    if (first.empty() || second.empty())
        return {};
    std::string key = first + "_" + second;
    if (!third.empty())
        key += "_" + third;
    return key;
}

FusionModalitySettings& GetFusionSettings(const std::string& first, const std::string& second, const std::string& third)
{
    std::lock_guard lock(GetSettingsLock());
    const std::string key = GetFusionSettingsKey(first, second, third);
    auto& cache = TheFusionCache();
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const std::wstring section = FusionSection(key);
    FusionModalitySettings record;
    record.BaseColorMap = ColorMaps::LookUpColorMap(ReadSectionInt(section, L"BaseColorMap", -1));
    record.FusionColorMap = ColorMaps::LookUpColorMap(ReadSectionInt(section, L"FusionColorMap", -1));
    record.TypeFusion = ReadSectionInt(section, L"TypeFusion", 2);
    record.DisplayType = ReadSectionInt(section, L"DisplayType", 3);
    return cache.emplace(key, std::move(record)).first->second;
}

int GetFusionType(const std::string& first, const std::string& second, const std::string& third)
{
    std::lock_guard lock(GetSettingsLock());
    return GetFusionSettings(first, second, third).TypeFusion;
}

int GetFusionDisplayType(const std::string& first, const std::string& second, const std::string& third)
{
    std::lock_guard lock(GetSettingsLock());
    return GetFusionSettings(first, second, third).DisplayType;
}

ColorMaps::ColorMapRef GetFusionBaseColorMap(const std::string& base, const std::string& fusion,
                                             const std::string& third, bool& usedDefault)
{
    std::lock_guard lock(GetSettingsLock());
    if (fusion.empty())
        return GetModalityDefaultColorMap(base);
    const FusionModalitySettings& record = GetFusionSettings(base, fusion, third);
    usedDefault = !record.BaseColorMap;
    return usedDefault ? GetModalityDefaultColorMap(base) : record.BaseColorMap;
}

ColorMaps::ColorMapRef GetFusionColorMap(const std::string& base, const std::string& fusion,
                                         const std::string& third, bool& usedDefault)
{
    std::lock_guard lock(GetSettingsLock());
    if (base.empty())
        return GetModalityDefaultColorMap(fusion);
    const FusionModalitySettings& record = GetFusionSettings(base, fusion, third);
    usedDefault = !record.FusionColorMap && third.empty();
    return usedDefault ? GetModalityDefaultColorMap(fusion) : record.FusionColorMap;
}

void SetFusionBaseColorMap(const std::string& base, const std::string& fusion, const std::string& third,
                           const ColorMaps::ColorMapRef& map)
{
    WriteColorMap(base, fusion, third, &FusionModalitySettings::BaseColorMap, map, L"BaseColorMap");
}

void SetFusionFusionColorMap(const std::string& base, const std::string& fusion, const std::string& third,
                             const ColorMaps::ColorMapRef& map)
{
    WriteColorMap(base, fusion, third, &FusionModalitySettings::FusionColorMap, map, L"FusionColorMap");
}

bool SetFusionTypeFusion(const std::string& base, const std::string& fusion, const std::string& third, int value)
{
    return WriteInt(base, fusion, third, &FusionModalitySettings::TypeFusion, value, L"TypeFusion");
}

bool SetFusionDisplayType(const std::string& base, const std::string& fusion, const std::string& third, int value)
{
    return WriteInt(base, fusion, third, &FusionModalitySettings::DisplayType, value, L"DisplayType");
}

}
