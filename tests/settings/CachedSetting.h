#pragma once
// A value of "Settings" stored for one test and removed again after, the settings cache emptied
// each time, so that the test reads the stored value and the next test the built-in one.
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

namespace settingstest {

class StoredSetting {
public:
    StoredSetting(const wchar_t* name, int value) : m_name(name)
    {
        Profile::WriteInt(L"Settings", m_name, value);
        Settings::ResetCache();
    }
    StoredSetting(const wchar_t* name, const wchar_t* text) : m_name(name)
    {
        Profile::WriteString(L"Settings", m_name, text);
        Settings::ResetCache();
    }
    ~StoredSetting()
    {
        Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    StoredSetting(const StoredSetting&) = delete;
    StoredSetting& operator=(const StoredSetting&) = delete;

private:
    const wchar_t* m_name;
};

}
