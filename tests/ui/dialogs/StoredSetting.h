#pragma once
// A value of "Settings" written for one test and removed when it ends.
#include "settings/Profile.h"

namespace uitest {

// So that no later test process reads it. Tests that store one run in a process of their own,
// before the setting's first read.
class StoredSetting {
public:
    StoredSetting(LPCWSTR entry, int value)
        : m_entry(entry), m_written(Profile::WriteRegistryInt(L"Settings", entry, value))
    {
    }
    ~StoredSetting() { Profile::DeleteRegistryValue(L"Settings", m_entry); }
    StoredSetting(const StoredSetting&) = delete;
    StoredSetting& operator=(const StoredSetting&) = delete;
    bool Written() const { return m_written; }

private:
    LPCWSTR m_entry;
    bool m_written;
};

}
