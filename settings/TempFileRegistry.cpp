#include "settings/TempFileRegistry.h"

#include "platform/registry/RegistryText.h"
#include "settings/Profile.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Profile {
namespace {

constexpr const wchar_t* kTempFiles = L"TempFiles";

std::wstring ValueNameOf(const wchar_t* path)
{
    std::wstring name = path == nullptr ? std::wstring() : std::wstring(path);
    for (wchar_t& c : name) {
        if (c == L'\\' || c == L'/')
            c = L'>';
    }
    return name;
}

void Close(HKEY key)
{
    if (key != nullptr)
        RegCloseKey(key);
}

}

void RegisterTempFile(const wchar_t* path)
{
    const std::wstring name = ValueNameOf(path);
    HKEY root = OpenRootKey(false);
    if (root == nullptr)
        return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, kTempFiles, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr,
                        &key, nullptr)
        == ERROR_SUCCESS) {
        if (path != nullptr)
            RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                           static_cast<DWORD>((std::wcslen(path) + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key, L"");
    }
    Close(key);
    Close(root);
}

void UnregisterTempFile(const wchar_t* path)
{
    HKEY root = OpenRootKey(true);
    HKEY key = nullptr;
    if (root != nullptr && RegOpenKeyExW(root, kTempFiles, 0, KEY_READ | KEY_SET_VALUE, &key) == ERROR_SUCCESS)
        RegDeleteValueW(key, ValueNameOf(path).c_str());
    Close(key);
    Close(root);
}

void DeleteRegisteredTempFiles()
{
    HKEY root = OpenRootKey(true);
    HKEY key = nullptr;
    if (root == nullptr || RegOpenKeyExW(root, kTempFiles, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        Close(root);
        return;
    }
    std::set<std::u16string> names;
    EnumKeyValues(key, names, REG_SZ);
    Close(key);
    key = nullptr;
    if (RegOpenKeyExW(root, kTempFiles, 0, KEY_READ | KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        for (const std::u16string& unit : names) {
            const std::wstring name = FromUtf16(unit);
            DWORD type = 0;
            DWORD size = 0;
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
                continue;
            std::wstring data(size / sizeof(wchar_t), L'\0');
            if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS
                || type != REG_SZ)
                continue;
            data.resize(std::min<std::size_t>(data.size(), size / sizeof(wchar_t)));
            const std::size_t zero = data.find(L'\0');
            if (zero != std::wstring::npos)
                data.resize(zero);
            const std::string file = platform::RegistryNameToUtf8(data);
            std::error_code error;
            // Only a plain file is ever deleted here; a record naming a folder stays.
            const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
            if (!exists) {
                RegDeleteValueW(key, name.c_str());
                continue;
            }
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)) || std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
                if (::unlink(file.c_str()) == 0)
                    RegDeleteValueW(key, name.c_str());
            }
        }
    }
    Close(key);
    Close(root);
}

}
