#include "platform/registry/Registry.h"

#include "platform/base/KnownFolders.h"
#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryText.h"
#include "platform/resources/ModuleFile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

namespace {

using platform::RegistryDatabase;

struct KeyHandle : HKEY__ {
    RegistryDatabase* database = nullptr; // Lives as long as the process.
    std::string fold;
    REGSAM access = 0;
};

// What a handle stands for, copied out so that another thread may close it meanwhile.
struct Resolved {
    RegistryDatabase* database = nullptr;
    std::string fold;
    REGSAM access = 0;
};

struct Handles {
    std::mutex lock; // Guards open.
    std::unordered_map<HKEY, std::unique_ptr<KeyHandle>> open;
};

Handles& OpenHandles()
{
    static auto* handles = new Handles; // Never destroyed: keys may be closed during exit.
    return *handles;
}

std::string UserRegistryFile(DWORD& error)
{
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr && home[0] == '/' ? home : "/") / ".config";
    }
    const std::filesystem::path folder = base / "Morvask Software";
    std::error_code failure;
    if (!platform::CreatePrivateFolders(folder, failure)) {
        error = ERROR_CANTOPEN;
        return {};
    }
    return (folder / "registry.db").string();
}

std::string MachineRegistryFile()
{
    wchar_t program[4096] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
    const std::filesystem::path file(platform::RegistryNameToUtf8(std::wstring_view(program, length)));
    return (file.parent_path() / "registry-machine.db").string();
}

RegistryDatabase* DatabaseFor(HKEY root, DWORD& error)
{
    struct Roots {
        std::mutex lock; // Guards both databases' creation.
        std::unique_ptr<RegistryDatabase> user;
        std::unique_ptr<RegistryDatabase> machine;
    };
    static auto* roots = new Roots; // Never destroyed, like the handles that point into it.
    std::lock_guard lock(roots->lock);
    error = ERROR_SUCCESS;
    if (root == HKEY_CURRENT_USER) {
        if (!roots->user) {
            const std::string file = UserRegistryFile(error);
            if (error != ERROR_SUCCESS)
                return nullptr;
            roots->user = RegistryDatabase::Open(file, RegistryDatabase::Access::ReadWrite, error);
        }
        return roots->user.get();
    }
    if (!roots->machine)
        roots->machine = RegistryDatabase::Open(MachineRegistryFile(), RegistryDatabase::Access::ReadOnly, error);
    return roots->machine.get();
}

DWORD Resolve(HKEY key, Resolved& resolved)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
        DWORD error = ERROR_SUCCESS;
        resolved.database = DatabaseFor(key, error);
        resolved.fold.clear();
        resolved.access = KEY_ALL_ACCESS;
        return resolved.database != nullptr ? ERROR_SUCCESS : (error != ERROR_SUCCESS ? error : ERROR_CANTOPEN);
    }
    Handles& handles = OpenHandles();
    std::lock_guard lock(handles.lock);
    const auto found = handles.open.find(key);
    if (found == handles.open.end())
        return ERROR_INVALID_HANDLE;
    resolved.database = found->second->database;
    resolved.fold = found->second->fold;
    resolved.access = found->second->access;
    return ERROR_SUCCESS;
}

HKEY NewHandle(RegistryDatabase* database, std::string fold, REGSAM access)
{
    auto handle = std::make_unique<KeyHandle>();
    handle->database = database;
    handle->fold = std::move(fold);
    handle->access = access;
    HKEY key = handle.get();
    Handles& handles = OpenHandles();
    std::lock_guard lock(handles.lock);
    handles.open.emplace(key, std::move(handle));
    return key;
}

// Splits a "\"-separated path into its levels; null or empty is no level. Empty levels and
// over-long names are refused.
DWORD SplitPath(LPCWSTR path, std::vector<std::wstring>& names)
{
    names.clear();
    if (path == nullptr || path[0] == L'\0')
        return ERROR_SUCCESS;
    std::wstring_view rest(path);
    while (true) {
        const std::size_t cut = rest.find(L'\\');
        const std::wstring_view name = rest.substr(0, cut);
        if (name.empty() || name.size() > kRegistryMaxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
        names.emplace_back(name);
        if (cut == std::wstring_view::npos)
            return ERROR_SUCCESS;
        rest.remove_prefix(cut + 1);
    }
}

std::string FoldPath(const std::string& base, const std::vector<std::wstring>& names)
{
    std::string fold = base;
    for (const std::wstring& name : names) {
        if (!fold.empty())
            fold += '\\';
        fold += platform::RegistryNameToUtf8(platform::FoldRegistryName(name));
    }
    return fold;
}

std::wstring ValueName(LPCWSTR name)
{
    return name == nullptr ? std::wstring() : std::wstring(name);
}

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The bytes a caller sees: strings widened to wchar_t, every other type as stored.
std::vector<BYTE> CallerBytes(const RegistryDatabase::Value& value)
{
    if (!IsStringType(value.type))
        return value.data;
    const std::wstring text = platform::Utf16LeToWide(value.data.data(), value.data.size());
    std::vector<BYTE> bytes(text.size() * sizeof(wchar_t));
    if (!bytes.empty())
        std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

LSTATUS HandOut(const RegistryDatabase::Value& value, LPDWORD type, LPBYTE data, LPDWORD size)
{
    const std::vector<BYTE> bytes = CallerBytes(value);
    if (type != nullptr)
        *type = value.type;
    if (size == nullptr)
        return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    const auto needed = static_cast<DWORD>(bytes.size());
    if (data != nullptr) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (!bytes.empty())
            std::memcpy(data, bytes.data(), bytes.size());
    }
    *size = needed;
    return ERROR_SUCCESS;
}

}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Resolved base;
    LSTATUS status = Resolve(key, base);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<std::wstring> names;
    status = SplitPath(subKey, names);
    if (status != ERROR_SUCCESS)
        return status;
    std::string fold = FoldPath(base.fold, names);
    status = base.database->KeyExists(fold);
    if (status != ERROR_SUCCESS)
        return status;
    if (base.database->IsReadOnly())
        desired &= KEY_READ;
    *result = NewHandle(base.database, std::move(fold), desired);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired, const void*,
                        PHKEY result, LPDWORD disposition)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Resolved base;
    LSTATUS status = Resolve(key, base);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<std::wstring> names;
    status = SplitPath(subKey, names);
    if (status != ERROR_SUCCESS)
        return status;
    std::string fold = FoldPath(base.fold, names);
    bool created = false;
    if (base.database->KeyExists(fold) != ERROR_SUCCESS) {
        status = base.database->CreateKeys(base.fold, names, created);
        if (status != ERROR_SUCCESS)
            return status;
    }
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    if (base.database->IsReadOnly())
        desired &= KEY_READ;
    *result = NewHandle(base.database, std::move(fold), desired);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    Handles& handles = OpenHandles();
    std::unique_ptr<KeyHandle> closed;
    std::lock_guard lock(handles.lock);
    const auto found = handles.open.find(key);
    if (found == handles.open.end())
        return ERROR_INVALID_HANDLE;
    closed = std::move(found->second);
    handles.open.erase(found);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    if ((resolved.access & KEY_QUERY_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    RegistryDatabase::Value value;
    status = resolved.database->QueryValue(resolved.fold, ValueName(valueName), value);
    if (status != ERROR_SUCCESS)
        return status;
    return HandOut(value, type, data, size);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (data == nullptr && size != 0)
        return ERROR_INVALID_PARAMETER;
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    if ((resolved.access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    std::vector<BYTE> stored;
    if (IsStringType(type)) {
        std::wstring text(size / sizeof(wchar_t), L'\0');
        if (!text.empty())
            std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
        stored = platform::WideToUtf16Le(text);
    } else if (size != 0) {
        stored.assign(data, data + size);
    }
    return resolved.database->SetValue(resolved.fold, ValueName(valueName), type, stored);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    if ((resolved.access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    return resolved.database->DeleteValue(resolved.fold, ValueName(valueName));
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<std::wstring> names;
    status = SplitPath(subKey, names);
    if (status != ERROR_SUCCESS)
        return status;
    return resolved.database->DeleteKey(FoldPath(resolved.fold, names));
}

LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey)
{
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    if (subKey == nullptr) {
        if ((resolved.access & KEY_SET_VALUE) == 0)
            return ERROR_ACCESS_DENIED;
        return resolved.database->DeleteTree(resolved.fold, true);
    }
    std::vector<std::wstring> names;
    status = SplitPath(subKey, names);
    if (status != ERROR_SUCCESS)
        return status;
    return resolved.database->DeleteTree(FoldPath(resolved.fold, names), names.empty());
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR className,
                      LPDWORD classLength, FILETIME* lastWriteTime)
{
    if (name == nullptr || nameLength == nullptr)
        return ERROR_INVALID_PARAMETER;
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    if ((resolved.access & KEY_ENUMERATE_SUB_KEYS) == 0)
        return ERROR_ACCESS_DENIED;
    std::wstring found;
    status = resolved.database->EnumKey(resolved.fold, index, found);
    if (status != ERROR_SUCCESS)
        return status;
    if (found.size() + 1 > *nameLength)
        return ERROR_MORE_DATA;
    std::copy(found.begin(), found.end(), name);
    name[found.size()] = L'\0';
    *nameLength = static_cast<DWORD>(found.size());
    if (classLength != nullptr) {
        if (className != nullptr && *classLength > 0)
            className[0] = L'\0';
        *classLength = 0;
    }
    if (lastWriteTime != nullptr)
        *lastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD, LPDWORD type,
                      LPBYTE data, LPDWORD size)
{
    if (valueName == nullptr || valueNameLength == nullptr)
        return ERROR_INVALID_PARAMETER;
    Resolved resolved;
    LSTATUS status = Resolve(key, resolved);
    if (status != ERROR_SUCCESS)
        return status;
    if ((resolved.access & KEY_QUERY_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    RegistryDatabase::Value value;
    status = resolved.database->EnumValue(resolved.fold, index, value);
    if (status != ERROR_SUCCESS)
        return status;
    if (value.name.size() + 1 > *valueNameLength)
        return ERROR_MORE_DATA;
    std::copy(value.name.begin(), value.name.end(), valueName);
    valueName[value.name.size()] = L'\0';
    *valueNameLength = static_cast<DWORD>(value.name.size());
    return HandOut(value, type, data, size);
}

LSTATUS RegCopyTreeW(HKEY source, LPCWSTR subKey, HKEY destination)
{
    Resolved from;
    LSTATUS status = Resolve(source, from);
    if (status != ERROR_SUCCESS)
        return status;
    Resolved to;
    status = Resolve(destination, to);
    if (status != ERROR_SUCCESS)
        return status;
    if ((to.access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    std::vector<std::wstring> names;
    status = SplitPath(subKey, names);
    if (status != ERROR_SUCCESS)
        return status;
    std::vector<RegistryDatabase::TreeKey> tree;
    status = from.database->ReadTree(FoldPath(from.fold, names), tree);
    if (status != ERROR_SUCCESS)
        return status;
    return to.database->WriteTree(to.fold, tree);
}
