#pragma once
// Every settings test starts from an empty profile in a registry of its own process.
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

inline const std::wstring kProfileRoot = std::wstring(L"Software\\Morvask Software\\Quenry Vada\\") + QV_EXPECTED_MAJOR;

inline bool KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Writes a value of any type below the profile root, creating its key.
inline void PutValue(const std::wstring& section, const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    const std::wstring path = section.empty() ? kProfileRoot : kProfileRoot + L"\\" + section;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

class EmptyProfile : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software"); }
};

}
