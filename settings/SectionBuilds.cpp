#include "settings/SectionBuilds.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <map>
#include <mutex>

namespace Settings {
namespace {

// Touched only under the settings lock.
std::map<std::wstring, std::wstring>& TheBuilds()
{
    static auto* builds = new std::map<std::wstring, std::wstring>; // Lives until the process ends.
    return *builds;
}

const CacheResetStep g_forgetBuilds{[] { TheBuilds().clear(); }};

}

std::wstring GetBuildValue(const std::wstring& section, BuildRoute route)
{
    std::lock_guard lock(GetSettingsLock());
    auto& builds = TheBuilds();
    const auto found = builds.find(section);
    if (found != builds.end())
        return found->second;
    std::wstring value = route == BuildRoute::Root ? Profile::ReadRegistryString(section.c_str(), L"build", L"")
                                                   : Profile::ReadString(section.c_str(), L"build", L"");
    builds.emplace(section, value);
    return value;
}

void SetSectionBuild(const std::wstring& section, const std::wstring& version, BuildRoute route)
{
    std::lock_guard lock(GetSettingsLock());
    TheBuilds()[section] = version;
    if (route == BuildRoute::Root)
        Profile::WriteRegistryString(section.c_str(), L"build", version.c_str());
    else
        Profile::WriteString(section.c_str(), L"build", version.c_str());
}

}
