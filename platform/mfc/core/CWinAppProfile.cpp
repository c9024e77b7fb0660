// The application's profile: settings below
//     HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>
// read and written through the registry. Failures give the default or FALSE; nothing throws.
#include "platform/mfc/core/CWinApp.h"

#include "platform/registry/Registry.h"
#include "platform/resources/StringTable.h"

#include <memory>
#include <type_traits>

namespace {

struct KeyClose {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
// A key closed at the end of its scope.
using ProfileKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyClose>;

bool IsEmpty(LPCWSTR text)
{
    return text == nullptr || text[0] == L'\0';
}

// The value's bytes whatever its type; false when it cannot be read.
bool ReadValue(HKEY key, LPCWSTR entry, DWORD& type, std::vector<BYTE>& data)
{
    DWORD size = 0;
    if (RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.resize(size);
    if (size == 0)
        return true;
    if (RegQueryValueExW(key, entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return false;
    data.resize(size);
    return true;
}

}

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey.empty() || m_pszProfileName.empty())
        return nullptr;
    const std::wstring path = L"Software\\" + m_pszRegistryKey + L"\\" + m_pszProfileName;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY CWinApp::GetSectionKey(LPCWSTR section)
{
    if (IsEmpty(section))
        return nullptr;
    ProfileKey application(GetAppRegistryKey());
    if (application == nullptr)
        return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExW(application.get(), section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

UINT CWinApp::GetProfileIntW(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    ProfileKey key(GetSectionKey(section));
    if (key.get() == nullptr)
        return static_cast<UINT>(defaultValue);
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!ReadValue(key.get(), entry, type, data) || type != REG_DWORD || data.size() != sizeof(DWORD))
        return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(data[0]) | static_cast<UINT>(data[1]) << 8 | static_cast<UINT>(data[2]) << 16 |
           static_cast<UINT>(data[3]) << 24;
}

std::wstring CWinApp::GetProfileStringW(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    const std::wstring fallback = defaultValue != nullptr ? defaultValue : L"";
    ProfileKey key(GetSectionKey(section));
    if (key.get() == nullptr)
        return fallback;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!ReadValue(key.get(), entry, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
              reinterpret_cast<BYTE*>(text.data()));
    if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return text;
}

BOOL CWinApp::GetProfileBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    ProfileKey key(GetSectionKey(section));
    if (key.get() == nullptr)
        return FALSE;
    DWORD type = REG_NONE;
    if (!ReadValue(key.get(), entry, type, data) || type != REG_BINARY) {
        data.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value)
{
    ProfileKey key(GetSectionKey(section));
    if (key.get() == nullptr || entry == nullptr)
        return FALSE;
    const auto stored = static_cast<DWORD>(value);
    return RegSetValueExW(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof(stored)) ==
                   ERROR_SUCCESS
               ? TRUE
               : FALSE;
}

BOOL CWinApp::WriteProfileStringW(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    if (IsEmpty(section))
        return FALSE;
    if (entry == nullptr) {
        // No entry: the whole section goes.
        ProfileKey application(GetAppRegistryKey());
        if (application.get() == nullptr)
            return FALSE;
        return RegDeleteTreeW(application.get(), section) == ERROR_SUCCESS ? TRUE : FALSE;
    }
    ProfileKey key(GetSectionKey(section));
    if (key.get() == nullptr)
        return FALSE;
    if (value == nullptr)
        return RegDeleteValueW(key.get(), entry) == ERROR_SUCCESS ? TRUE : FALSE;
    const std::wstring text = value;
    return RegSetValueExW(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS
               ? TRUE
               : FALSE;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT size)
{
    if (data == nullptr && size != 0)
        return FALSE;
    ProfileKey key(GetSectionKey(section));
    if (key.get() == nullptr || entry == nullptr)
        return FALSE;
    return RegSetValueExW(key.get(), entry, 0, REG_BINARY, data, size) == ERROR_SUCCESS ? TRUE : FALSE;
}

void CWinApp::SetRegistryKey(LPCWSTR registryKey)
{
    m_pszRegistryKey = registryKey != nullptr ? registryKey : L"";
    // The profile is then named after the application, until the program names it otherwise.
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT stringId)
{
    const std::wstring text = LoadStringText(stringId);
    SetRegistryKey(text.c_str());
}
