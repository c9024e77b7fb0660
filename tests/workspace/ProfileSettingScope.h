#pragma once
// A flag of the "Settings" section stored for one test (or one case of a table) and removed
// again after, so that the next test reads the built-in value.
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

namespace workspacetest {

class ProfileSettingScope {
public:
    ProfileSettingScope(const wchar_t* name, bool on) : m_name(name)
    {
        Profile::WriteInt(L"Settings", m_name, on ? 1 : 0);
        Settings::ResetCache();
    }
    ~ProfileSettingScope()
    {
        Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    ProfileSettingScope(const ProfileSettingScope&) = delete;
    ProfileSettingScope& operator=(const ProfileSettingScope&) = delete;

private:
    const wchar_t* m_name;
};

}
