#include "settings/SectionLineSettings.h"

#include "settings/Profile.h"

#include "platform/registry/RegistryText.h"

#include <map>
#include <mutex>

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/SectionLineSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr IntSetting kSectionDirectionIndicatorPosition =
    Integer(L"Settings", L"SectionDirectionIndicatorPosition", 80).Rule(Clamp<0, 100>);
IntCache g_sectionDirectionIndicatorPosition = CacheOf(kSectionDirectionIndicatorPosition);

// Guarded by the settings lock.
std::map<std::string, int>& TheSlabValues()
{
    static auto* values = new std::map<std::string, int>; // Lives until the process ends.
    return *values;
}
const CacheResetStep g_forgetSlabValues{[] { TheSlabValues().clear(); }};

}

double GetSectionDirectionIndicatorPosition()
{
    return LoadInt(g_sectionDirectionIndicatorPosition, kSectionDirectionIndicatorPosition) * 0.005;
}

int GetSlabsSetting(const std::string& name)
{
    std::lock_guard lock(GetSettingsLock());
    std::map<std::string, int>& values = TheSlabValues();
    const auto found = values.find(name);
    if (found != values.end())
        return found->second;
    const std::wstring entry = platform::Utf8ToRegistryName(name);
    const int value = static_cast<int>(Profile::ReadInt(L"Settings\\Slabs", entry.c_str(), 1));
    values.emplace(name, value);
    return value;
}

}
