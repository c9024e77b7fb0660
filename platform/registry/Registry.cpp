#include "platform/registry/Registry.h"

#include "platform/base/KnownFolders.h"
#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryText.h"
#include "platform/resources/ModuleFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

namespace {

using platform::RegistryDatabase;

struct KeyHandle : HKEY__ {
    RegistryDatabase* database = nullptr; // Lives as long as the process.
    std::string fold;
    REGSAM access = 0;
    // A key of the classes root: `database` is the user's root, read over this machine's root
    // (which lives as long as the process), under the same folded path. Null otherwise.
    RegistryDatabase* machine = nullptr;
    // Classes root keys only: the levels from the user's root in their case, so that a write
    // can make the levels the user's root lacks.
    std::vector<std::wstring> path;
};

// What a handle stands for, copied out so that another thread may close it meanwhile.
struct Resolved {
    RegistryDatabase* database = nullptr;
    std::string fold;
    REGSAM access = 0;
    RegistryDatabase* machine = nullptr;
    std::vector<std::wstring> path;
};

bool IsClasses(const Resolved& key)
{
    return key.machine != nullptr;
}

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

const std::vector<std::wstring>& ClassesRootPath()
{
    static const std::vector<std::wstring> path = {L"Software", L"Classes"};
    return path;
}

std::string FoldPath(const std::string& base, const std::vector<std::wstring>& names);

const std::string& ClassesRootFold()
{
    static const std::string fold = FoldPath(std::string(), ClassesRootPath());
    return fold;
}

DWORD ResolveClassesRoot(Resolved& resolved)
{
    DWORD error = ERROR_SUCCESS;
    resolved.database = DatabaseFor(HKEY_CURRENT_USER, error);
    if (resolved.database == nullptr)
        return error != ERROR_SUCCESS ? error : ERROR_CANTOPEN;
    resolved.machine = DatabaseFor(HKEY_LOCAL_MACHINE, error);
    if (resolved.machine == nullptr)
        return error != ERROR_SUCCESS ? error : ERROR_CANTOPEN;
    resolved.fold = ClassesRootFold();
    resolved.path = ClassesRootPath();
    resolved.access = KEY_ALL_ACCESS;
    return ERROR_SUCCESS;
}

DWORD Resolve(HKEY key, Resolved& resolved)
{
    if (key == HKEY_CLASSES_ROOT)
        return ResolveClassesRoot(resolved);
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
    resolved.machine = found->second->machine;
    resolved.path = found->second->path;
    return ERROR_SUCCESS;
}

// A handle to `fold`, the key `names` below `base`.
HKEY NewHandle(const Resolved& base, std::string fold, const std::vector<std::wstring>& names, REGSAM access)
{
    auto handle = std::make_unique<KeyHandle>();
    handle->database = base.database;
    handle->fold = std::move(fold);
    handle->access = access;
    if (IsClasses(base)) {
        handle->machine = base.machine;
        handle->path = base.path;
        handle->path.insert(handle->path.end(), names.begin(), names.end());
    }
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

// The answer for a key of the classes root that the user's root answered with `user` and the
// machine's with `machine`, each ERROR_FILE_NOT_FOUND (the key is there, the item is not) or
// ERROR_KEY_DELETED (the key is not there) when it lacks what was asked; `missing` is the code
// for an item that neither holds. The root itself is there even when neither root holds it.
DWORD MergeMissing(const Resolved& key, DWORD user, DWORD machine, DWORD missing)
{
    const auto lacks = [](DWORD status) { return status == ERROR_FILE_NOT_FOUND || status == ERROR_KEY_DELETED; };
    if (!lacks(user))
        return user;
    if (!lacks(machine))
        return machine;
    const bool keyThere =
        user == ERROR_FILE_NOT_FOUND || machine == ERROR_FILE_NOT_FOUND || key.fold == ClassesRootFold();
    return keyThere ? missing : ERROR_KEY_DELETED;
}

DWORD ClassesKeyStatus(const Resolved& base, const std::string& fold)
{
    if (fold == ClassesRootFold())
        return ERROR_SUCCESS;
    const DWORD user = base.database->KeyExists(fold);
    return user == ERROR_FILE_NOT_FOUND ? base.machine->KeyExists(fold) : user;
}

// What a delete through the classes root answers once the user's part of `fold` is gone
// (`user` the user's root's answer): the machine's key, or with `keepKey` its contents, would
// still read through and cannot be deleted from here.
DWORD MachineKeepsClasses(const Resolved& key, const std::string& fold, bool keepKey, DWORD user)
{
    if (key.machine->KeyExists(fold) != ERROR_SUCCESS)
        return user;
    if (keepKey) {
        std::wstring name;
        RegistryDatabase::Value value;
        if (key.machine->EnumKey(fold, 0, name) != ERROR_SUCCESS &&
            key.machine->EnumValue(fold, 0, value) != ERROR_SUCCESS)
            return user;
    }
    return ERROR_ACCESS_DENIED;
}

// Makes every level of a classes root key that the user's root lacks, before a write there.
DWORD MakeUserClassesKey(const Resolved& key)
{
    if (key.database->KeyExists(key.fold) == ERROR_SUCCESS)
        return ERROR_SUCCESS;
    bool created = false;
    return key.database->CreateKeys(std::string(), key.path, created);
}

// Every subkey name of `fold` in one root, by folded name; ERROR_KEY_DELETED when the key is
// not there.
DWORD SubkeyNames(RegistryDatabase& database, const std::string& fold, std::map<std::wstring, std::wstring>& names)
{
    for (DWORD index = 0;; ++index) {
        std::wstring name;
        const DWORD status = database.EnumKey(fold, index, name);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_FILE_NOT_FOUND;
        if (status != ERROR_SUCCESS)
            return status;
        names[platform::FoldRegistryName(name)] = std::move(name);
    }
}

// The subkey at `index` of a classes root key: the names of both roots in folded order, each
// once, in the user's case where both hold it.
DWORD EnumClassesKey(const Resolved& key, DWORD index, std::wstring& name)
{
    std::map<std::wstring, std::wstring> names;
    const DWORD machine = SubkeyNames(*key.machine, key.fold, names);
    const DWORD user = SubkeyNames(*key.database, key.fold, names);
    if (const DWORD status = MergeMissing(key, user, machine, ERROR_NO_MORE_ITEMS); status != ERROR_NO_MORE_ITEMS)
        return status;
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    name = std::next(names.begin(), index)->second;
    return ERROR_SUCCESS;
}

// Every value of `fold` in one root in its order; ERROR_KEY_DELETED when the key is not there.
DWORD ValuesOf(RegistryDatabase& database, const std::string& fold, std::vector<RegistryDatabase::Value>& values)
{
    for (DWORD index = 0;; ++index) {
        RegistryDatabase::Value value;
        const DWORD status = database.EnumValue(fold, index, value);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_FILE_NOT_FOUND;
        if (status != ERROR_SUCCESS)
            return status;
        values.push_back(std::move(value));
    }
}

// The value at `index` of a classes root key: the user's values in their order, then those of
// the machine's that the user's key does not hold.
DWORD EnumClassesValue(const Resolved& key, DWORD index, RegistryDatabase::Value& value)
{
    std::vector<RegistryDatabase::Value> values;
    const DWORD user = ValuesOf(*key.database, key.fold, values);
    std::vector<RegistryDatabase::Value> machineValues;
    const DWORD machine = ValuesOf(*key.machine, key.fold, machineValues);
    if (const DWORD status = MergeMissing(key, user, machine, ERROR_NO_MORE_ITEMS); status != ERROR_NO_MORE_ITEMS)
        return status;
    std::set<std::wstring> userNames;
    for (const RegistryDatabase::Value& own : values)
        userNames.insert(platform::FoldRegistryName(own.name));
    for (RegistryDatabase::Value& other : machineValues) {
        if (userNames.count(platform::FoldRegistryName(other.name)) == 0)
            values.push_back(std::move(other));
    }
    if (index >= values.size())
        return ERROR_NO_MORE_ITEMS;
    value = std::move(values[index]);
    return ERROR_SUCCESS;
}

// The tree below a classes root key as it reads: the machine's, with the user's keys and
// values laid over it (parents still come before their children).
DWORD ReadClassesTree(const Resolved& key, const std::string& fold, std::vector<RegistryDatabase::TreeKey>& tree)
{
    std::vector<RegistryDatabase::TreeKey> user;
    const DWORD userStatus = key.database->ReadTree(fold, user);
    const DWORD machineStatus = key.machine->ReadTree(fold, tree);
    // ReadTree answers ERROR_FILE_NOT_FOUND for a key that is not there.
    if (userStatus != ERROR_SUCCESS && userStatus != ERROR_FILE_NOT_FOUND)
        return userStatus;
    if (machineStatus != ERROR_SUCCESS && machineStatus != ERROR_FILE_NOT_FOUND)
        return machineStatus;
    if (userStatus != ERROR_SUCCESS && machineStatus != ERROR_SUCCESS) {
        if (fold != ClassesRootFold())
            return ERROR_FILE_NOT_FOUND;
        tree.assign(1, RegistryDatabase::TreeKey{}); // the root, empty in both
        return ERROR_SUCCESS;
    }
    if (machineStatus != ERROR_SUCCESS) {
        tree = std::move(user);
        return ERROR_SUCCESS;
    }
    std::map<std::string, std::size_t> indexByFold;
    for (std::size_t i = 0; i < tree.size(); ++i)
        indexByFold[tree[i].relativeFold] = i;
    for (RegistryDatabase::TreeKey& own : user) {
        const auto found = indexByFold.find(own.relativeFold);
        if (found == indexByFold.end()) {
            indexByFold[own.relativeFold] = tree.size();
            tree.push_back(std::move(own));
            continue;
        }
        RegistryDatabase::TreeKey& merged = tree[found->second];
        merged.relativeNames = own.relativeNames;
        for (RegistryDatabase::Value& value : own.values) {
            const std::wstring name = platform::FoldRegistryName(value.name);
            auto same =
                std::find_if(merged.values.begin(), merged.values.end(), [&](const RegistryDatabase::Value& other) {
                    return platform::FoldRegistryName(other.name) == name;
                });
            if (same != merged.values.end())
                *same = std::move(value);
            else
                merged.values.push_back(std::move(value));
        }
    }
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
    status = IsClasses(base) ? ClassesKeyStatus(base, fold) : base.database->KeyExists(fold);
    if (status != ERROR_SUCCESS)
        return status;
    if (base.database->IsReadOnly())
        desired &= KEY_READ;
    *result = NewHandle(base, std::move(fold), names, desired);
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
    // A classes key that only the machine's root holds exists already; the user's root gets
    // its levels with the first write.
    if ((IsClasses(base) ? ClassesKeyStatus(base, fold) : base.database->KeyExists(fold)) != ERROR_SUCCESS) {
        if (IsClasses(base)) {
            std::vector<std::wstring> path = base.path;
            path.insert(path.end(), names.begin(), names.end());
            status = base.database->CreateKeys(std::string(), path, created);
        } else {
            status = base.database->CreateKeys(base.fold, names, created);
        }
        if (status != ERROR_SUCCESS)
            return status;
    }
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    if (base.database->IsReadOnly())
        desired &= KEY_READ;
    *result = NewHandle(base, std::move(fold), names, desired);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT)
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
    if (IsClasses(resolved) && status != ERROR_SUCCESS) {
        const DWORD machine = resolved.machine->QueryValue(resolved.fold, ValueName(valueName), value);
        status = machine == ERROR_SUCCESS ? machine : MergeMissing(resolved, status, machine, ERROR_FILE_NOT_FOUND);
    }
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
    if (IsClasses(resolved)) {
        status = MakeUserClassesKey(resolved);
        if (status != ERROR_SUCCESS)
            return status;
    }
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
    status = resolved.database->DeleteValue(resolved.fold, ValueName(valueName));
    if (IsClasses(resolved)) {
        RegistryDatabase::Value value;
        const DWORD machine = resolved.machine->QueryValue(resolved.fold, ValueName(valueName), value);
        // The machine's value would still read through: it cannot be deleted from here.
        if (machine == ERROR_SUCCESS)
            return ERROR_ACCESS_DENIED;
        if (status != ERROR_SUCCESS)
            status = MergeMissing(resolved, status, machine, ERROR_FILE_NOT_FOUND);
    }
    return status;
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
    const std::string fold = FoldPath(resolved.fold, names);
    status = resolved.database->DeleteKey(fold);
    return IsClasses(resolved) ? MachineKeepsClasses(resolved, fold, false, status) : status;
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
        status = resolved.database->DeleteTree(resolved.fold, true);
        return IsClasses(resolved) ? MachineKeepsClasses(resolved, resolved.fold, true, status) : status;
    }
    std::vector<std::wstring> names;
    status = SplitPath(subKey, names);
    if (status != ERROR_SUCCESS)
        return status;
    const std::string fold = FoldPath(resolved.fold, names);
    status = resolved.database->DeleteTree(fold, names.empty());
    return IsClasses(resolved) ? MachineKeepsClasses(resolved, fold, names.empty(), status) : status;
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
    status = IsClasses(resolved) ? EnumClassesKey(resolved, index, found)
                                 : resolved.database->EnumKey(resolved.fold, index, found);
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
    status = IsClasses(resolved) ? EnumClassesValue(resolved, index, value)
                                 : resolved.database->EnumValue(resolved.fold, index, value);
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
    const std::string fold = FoldPath(from.fold, names);
    status = IsClasses(from) ? ReadClassesTree(from, fold, tree) : from.database->ReadTree(fold, tree);
    if (status != ERROR_SUCCESS)
        return status;
    if (IsClasses(to)) {
        status = MakeUserClassesKey(to);
        if (status != ERROR_SUCCESS)
            return status;
    }
    return to.database->WriteTree(to.fold, tree);
}
