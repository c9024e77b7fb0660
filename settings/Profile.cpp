/*
 * Reads, writes, lists and deletes values below one root key of the current user's registry:
 * Software, then the maker key, then the profile name. That name comes from the registered
 * application or else from the program's version block, so registration belongs before the first
 * access. The two routes share this root: the profile route creates a section even to read a
 * value, while the registry route reads single values without creating one. Calls open root and
 * section anew, and the value helpers treat a null key as a failed read or write.
 */
#include "settings/Profile.h"

#include "core/diagnostics/CVersion.h"
#include "platform/registry/RegistryText.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace Profile {
namespace {

// Enough to read, to create sections and to set or delete values. Deleting a whole tree needs
// more, so those functions ask for KEY_ALL_ACCESS.
constexpr REGSAM kCreateAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr const wchar_t* kMakerKey = L"Morvask Software";

// The application pointer is atomic, so GetApp needs no lock; the folder is a string and cannot be
// read while another thread assigns it, hence the mutex.
struct Registration {
    std::atomic<IApplication*> application{nullptr};
    std::mutex lock; // Guards programFolder.
    std::wstring programFolder;
};

// Built on the first call, so code running during static initialisation can already use it. It is
// never deleted, which keeps it valid for static destructors as well.
Registration& TheRegistration()
{
    static auto* registration = new Registration; // Lives until the process ends.
    return *registration;
}

std::wstring VersionBlockProfileName()
{
    CVersion version;
    if (!version.Load())
        return {};
    const VS_FIXEDFILEINFO* fixed = version.GetFixedFileInfo();
    const std::wstring product = version.GetProductName();
    if (fixed == nullptr || product.empty())
        return {};
    // The high word is the major product version: 0x00030001 with the product "Viewer" gives
    // "Viewer\3". The backslash makes this two key levels, which RegCreateKeyExW creates in one
    // call.
    return product + L"\\" + std::to_wstring(HIWORD(fixed->dwProductVersionMS));
}

bool VersionBlockIsPreRelease()
{
    CVersion version;
    if (!version.Load())
        return false;
    const VS_FIXEDFILEINFO* fixed = version.GetFixedFileInfo();
    return fixed != nullptr && (fixed->dwFileFlags & (VS_FF_DEBUG | VS_FF_PRERELEASE | VS_FF_PRIVATEBUILD)) != 0;
}

// A registered application is asked on every call, while the version block is read once and
// remembered. Values accessed before registration go below the version block's name, which may be
// a different root.
std::wstring ProfileName()
{
    if (IApplication* application = GetApp())
        return application->GetProfileName();
    static const std::wstring fromVersionBlock = VersionBlockProfileName();
    return fromVersionBlock;
}

// Closes a key at the end of a scope.
class KeyHolder {
public:
    explicit KeyHolder(HKEY key = nullptr) : m_key(key) {}
    ~KeyHolder()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    // Not copyable, since two holders of one handle would close it twice.
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    HKEY Get() const { return m_key; }
    // Writing through this pointer does not close a key already held, so the holder must be empty
    // before it is filled again.
    HKEY* Out() { return &m_key; }
    // Hands the key to the caller, who then has to close it.
    HKEY Release() { return std::exchange(m_key, nullptr); }

private:
    HKEY m_key;
};

bool IsEmpty(LPCWSTR text)
{
    return text == nullptr || text[0] == L'\0';
}

// The section key: opened (`create` false) or created, below an open root.
HKEY OpenSection(HKEY root, LPCWSTR section, REGSAM access, bool create)
{
    // Lets callers pass on the result of OpenRootKey unchecked; the null travels on to the value
    // helpers.
    if (root == nullptr)
        return nullptr;
    // With a null section, opening gives a second handle to the root itself. Creating builds every
    // missing level of a path such as "Settings\Monitors".
    HKEY key = nullptr;
    const LSTATUS status = create ? RegCreateKeyExW(root, section, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr)
                                  : RegOpenKeyExW(root, section, 0, access, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

// The profile route: the root with every level created, then the section created.
HKEY ProfileSection(LPCWSTR section, REGSAM access = kCreateAccess)
{
    // The root can be closed on return, because the section's handle stays valid without it. The
    // caller owns that handle.
    KeyHolder root(OpenRootKey(false));
    return OpenSection(root.Get(), section, access, true);
}

// The root route for reads: nothing is created below the root.
HKEY RegistrySectionForReading(LPCWSTR section)
{
    KeyHolder root(OpenRootKey(true));
    return OpenSection(root.Get(), section, KEY_READ, false);
}

HKEY RegistrySectionForWriting(LPCWSTR section)
{
    KeyHolder root(OpenRootKey(false));
    return OpenSection(root.Get(), section, kCreateAccess, true);
}

// These types are handed over in wchar_t units, so QueryStored has to convert them.
bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A value as it is stored: string types as their UTF-16LE bytes, other types as they are.
bool QueryStored(HKEY key, LPCWSTR entry, DWORD& type, std::vector<BYTE>& bytes)
{
    bytes.clear();
    if (key == nullptr)
        return false;
    DWORD size = 0;
    // The first call passes no buffer and learns only the size.
    if (RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> data(size);
    // The value may grow between the two calls: ask again with the size it reports.
    for (int attempt = 0; attempt < 4; ++attempt) {
        data.resize(size);
        const LSTATUS status = RegQueryValueExW(key, entry, nullptr, &type, data.empty() ? nullptr : data.data(), &size);
        // The call has put the size now needed into `size`, and the next pass allocates it. A
        // value that keeps growing for four passes counts as unreadable.
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return false;
        // The value may also have shrunk since its size was asked.
        data.resize(size);
        if (IsStringType(type)) {
            // The division drops an odd last byte. Going through UTF-16LE gives readers the same
            // two-byte layout whatever the width of wchar_t.
            std::wstring text(data.size() / sizeof(wchar_t), L'\0');
            if (!text.empty())
                std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
            bytes = platform::WideToUtf16Le(text);
        } else {
            bytes = std::move(data);
        }
        return true;
    }
    return false;
}

// Ignores the type and builds the number from up to four bytes, lowest first: 2A 01 gives 0x012A,
// which is 298. An empty value gives 0, whereas a missing one or one of more than four bytes gives
// the default.
UINT IntOf(HKEY key, LPCWSTR entry, int defaultValue)
{
    DWORD type = 0;
    std::vector<BYTE> bytes;
    if (!QueryStored(key, entry, type, bytes) || bytes.size() > 4)
        return static_cast<UINT>(defaultValue);
    UINT value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= static_cast<UINT>(bytes[i]) << (8 * i);
    return value;
}

std::wstring StringOf(HKEY key, LPCWSTR entry, LPCWSTR defaultValue)
{
    DWORD type = 0;
    std::vector<BYTE> bytes;
    if (!QueryStored(key, entry, type, bytes))
        return defaultValue == nullptr ? std::wstring() : std::wstring(defaultValue);
    // Whatever the type, the text ends at its first zero or at the end of its bytes, so a
    // value of odd length or without a terminator is never read past.
    std::wstring text = platform::Utf16LeToWide(bytes.data(), bytes.size());
    // For a list of strings this keeps only the first one.
    const std::size_t zero = text.find(L'\0');
    if (zero != std::wstring::npos)
        text.resize(zero);
    return text;
}

// Accepts any type, so a text value comes back as its UTF-16LE bytes, terminator included.
bool BinaryOf(HKEY key, LPCWSTR entry, std::vector<BYTE>& data)
{
    DWORD type = 0;
    return QueryStored(key, entry, type, data);
}

// The null test here is why the write functions can pass on a section that failed to open.
bool SetValue(HKEY key, LPCWSTR entry, DWORD type, const BYTE* data, DWORD size)
{
    return key != nullptr && RegSetValueExW(key, entry, 0, type, data, size) == ERROR_SUCCESS;
}

// Writes the lowest byte first, as IntOf expects: 298 becomes 2A 01 00 00. A negative number comes
// back from IntOf as a large unsigned one and is itself again once cast to int.
bool SetInt(HKEY key, LPCWSTR entry, int value)
{
    const auto number = static_cast<UINT>(value);
    const BYTE bytes[4] = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                           static_cast<BYTE>(number >> 24)};
    return SetValue(key, entry, REG_DWORD, bytes, 4);
}

bool SetString(HKEY key, LPCWSTR entry, LPCWSTR text)
{
    // The terminator is stored too, so "MED" is written as four characters. The text must not be
    // null; WriteStringThrough handles that case before coming here.
    const std::size_t length = std::wcslen(text);
    return SetValue(key, entry, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>((length + 1) * sizeof(wchar_t)));
}

// Characters of a list of zero-terminated strings with its final empty string.
std::size_t MultiStringLength(const wchar_t* list)
{
    // For A 0 B C 0 0 the length goes 0, 2, 5 and the result is 6; an empty list gives 1. Without
    // the final empty string the loop would run past the end of the list.
    std::size_t length = 0;
    while (list[length] != L'\0')
        length += std::wcslen(list + length) + 1;
    return length + 1;
}

// WriteString and WriteRegistryString: delete the section, delete the entry or write the text.
bool WriteStringThrough(HKEY root, LPCWSTR section, LPCWSTR entry, LPCWSTR text)
{
    if (root == nullptr)
        return false;
    if (entry == nullptr) {
        // An empty section would name the root, which must not be deleted this way.
        if (IsEmpty(section))
            return false;
        // RegDeleteKeyW refuses a key that still has subkeys, so this removes only a section
        // without nested ones.
        return RegDeleteKeyW(root, section) == ERROR_SUCCESS;
    }
    KeyHolder key(OpenSection(root, section, kCreateAccess, true));
    if (key.Get() == nullptr)
        return false;
    if (text == nullptr) {
        const LSTATUS status = RegDeleteValueW(key.Get(), entry);
        // The caller wants the value gone, so one that was never there counts as success.
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    return SetString(key.Get(), entry, text);
}

}

void RegisterApp(IApplication* application)
{
    IApplication* expected = nullptr;
    // Only the first registration takes effect: the exchange succeeds while the pointer is null,
    // and later calls change nothing. The object is not owned here and has to outlive every use of
    // the settings.
    TheRegistration().application.compare_exchange_strong(expected, application);
}

bool IsPreReleaseBuild()
{
    if (IApplication* application = GetApp())
        return application->IsPreReleaseBuild();
    // Read once, like the fallback name, because the version block does not change while the
    // program runs.
    static const bool fromVersionBlock = VersionBlockIsPreRelease();
    return fromVersionBlock;
}

IApplication* GetApp()
{
    return TheRegistration().application.load();
}

void SetProgramFolder(const std::wstring& folder)
{
    Registration& registration = TheRegistration();
    std::lock_guard lock(registration.lock);
    registration.programFolder = folder;
}

std::wstring GetProgramFolder()
{
    Registration& registration = TheRegistration();
    std::lock_guard lock(registration.lock);
    // Returns a copy made under the lock, so a later SetProgramFolder does not touch the caller's
    // string.
    return registration.programFolder;
}

std::wstring GetSoftwareKeyName(HKEY)
{
    return L"Software";
}

// Opens the root if it exists and otherwise creates the missing levels, even when asked for
// reading only. Null means there is no profile name or the registry refused. The caller closes the
// key.
HKEY OpenRootKey(bool readOnly, bool)
{
    const std::wstring profile = ProfileName();
    // Without a name the path would end at the maker key, and settings would land there.
    if (profile.empty())
        return nullptr;
    const REGSAM access = readOnly ? KEY_READ : kCreateAccess;
    const std::wstring software = GetSoftwareKeyName(HKEY_CURRENT_USER);
    KeyHolder softwareKey;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, software.c_str(), 0, KEY_READ, softwareKey.Out()) != ERROR_SUCCESS)
        return nullptr;
    {
        // The inner scope closes this read-only handle before the maker key is opened again below
        // with the requested access.
        KeyHolder maker;
        if (RegOpenKeyExW(softwareKey.Get(), kMakerKey, 0, KEY_READ, maker.Out()) == ERROR_SUCCESS) {
            HKEY profileKey = nullptr;
            // An existing root is handed out for reading only, whatever was asked: writers
            // create their section below it, which opens that key with their own access.
            if (RegOpenKeyExW(maker.Get(), profile.c_str(), 0, KEY_READ, &profileKey) == ERROR_SUCCESS)
                return profileKey;
        } else {
            // The maker key is missing, so Software is opened again with the requested access
            // before anything is created in it. The old handle is closed first because Out would
            // overwrite it.
            RegCloseKey(softwareKey.Release());
            if (RegOpenKeyExW(HKEY_CURRENT_USER, software.c_str(), 0, access, softwareKey.Out()) != ERROR_SUCCESS)
                return nullptr;
        }
    }
    KeyHolder maker;
    // Creating a key that exists simply opens it, so this also serves when the maker key was there
    // and only the profile was missing.
    if (RegCreateKeyExW(softwareKey.Get(), kMakerKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, maker.Out(), nullptr)
        != ERROR_SUCCESS)
        return nullptr;
    HKEY profileKey = nullptr;
    if (RegCreateKeyExW(maker.Get(), profile.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &profileKey, nullptr)
        != ERROR_SUCCESS)
        return nullptr;
    return profileKey;
}

// Creates the section when it is missing, even though the answer is then the default.
// ReadRegistryInt gives the same answer and leaves the section missing.
UINT ReadInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    KeyHolder key(ProfileSection(section));
    return IntOf(key.Get(), entry, defaultValue);
}

UINT ReadRegistryInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    KeyHolder key(RegistrySectionForReading(section));
    return IntOf(key.Get(), entry, defaultValue);
}

std::wstring ReadString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    KeyHolder key(ProfileSection(section));
    return StringOf(key.Get(), entry, defaultValue);
}

std::wstring ReadRegistryString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    KeyHolder key(RegistrySectionForReading(section));
    return StringOf(key.Get(), entry, defaultValue);
}

bool ReadBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    KeyHolder key(ProfileSection(section));
    return BinaryOf(key.Get(), entry, data);
}

bool ReadRegistryBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    KeyHolder key(RegistrySectionForReading(section));
    return BinaryOf(key.Get(), entry, data);
}

// Takes over the key and closes it on every path. `capacity` counts characters: with a buffer it
// says how many fit, and on success it returns how many the value has. A null buffer asks for that
// count alone, as ReadMultiStringList does before allocating.
bool QueryMultiString(HKEY key, LPCWSTR entry, wchar_t* buffer, DWORD& capacity)
{
    KeyHolder owned(key);
    if (key == nullptr)
        return false;
    if (buffer != nullptr && capacity < 2) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    const DWORD requested = capacity;
    // Set to 0 before the query, so a failure from here on reports no characters. A buffer refused
    // above leaves it unchanged.
    capacity = 0;
    DWORD type = 0;
    DWORD size = requested * sizeof(wchar_t);
    const LSTATUS status = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (status != ERROR_SUCCESS) {
        SetLastError(status);
        return false;
    }
    // The query succeeds for any type, so a plain string has to be turned away here.
    if (type != REG_MULTI_SZ) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
    }
    // Sizes here count wchar_t bytes; a stored odd byte was dropped at the registry boundary.
    const DWORD characters = size / sizeof(wchar_t);
    if (buffer != nullptr) {
        // A list must end in two zeros, as A 0 0 does; a single zero alone is accepted as the
        // empty list. Callers may then walk the texts without running past the buffer.
        const bool ends = characters >= 1 && buffer[characters - 1] == L'\0'
                          && (characters < 2 || buffer[characters - 2] == L'\0');
        if (size % sizeof(wchar_t) != 0 || !ends) {
            SetLastError(ERROR_INVALID_DATA);
            return false;
        }
    }
    capacity = characters;
    return true;
}

bool ReadMultiString(LPCWSTR section, LPCWSTR entry, wchar_t* buffer, DWORD& capacity)
{
    // No holder is needed, since QueryMultiString closes the section it is given.
    return QueryMultiString(ProfileSection(section), entry, buffer, capacity);
}

bool ReadRegistryMultiString(LPCWSTR section, LPCWSTR entry, wchar_t* buffer, DWORD& capacity)
{
    // Both list reads create their section (the root itself is asked for reading only).
    KeyHolder root(OpenRootKey(true));
    return QueryMultiString(OpenSection(root.Get(), section, KEY_READ, true), entry, buffer, capacity);
}

bool WriteInt(LPCWSTR section, LPCWSTR entry, int value)
{
    KeyHolder key(ProfileSection(section));
    return SetInt(key.Get(), entry, value);
}

bool WriteRegistryInt(LPCWSTR section, LPCWSTR entry, int value)
{
    KeyHolder key(RegistrySectionForWriting(section));
    return SetInt(key.Get(), entry, value);
}

bool WriteString(LPCWSTR section, LPCWSTR entry, LPCWSTR text)
{
    KeyHolder root(OpenRootKey(false));
    // Text writes work alike on both routes; the routes differ in how they read.
    return WriteStringThrough(root.Get(), section, entry, text);
}

bool WriteRegistryString(LPCWSTR section, LPCWSTR entry, LPCWSTR text)
{
    KeyHolder root(OpenRootKey(false));
    return WriteStringThrough(root.Get(), section, entry, text);
}

bool WriteBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT size)
{
    KeyHolder key(ProfileSection(section));
    return SetValue(key.Get(), entry, REG_BINARY, data, size);
}

bool WriteRegistryBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT size)
{
    KeyHolder key(RegistrySectionForWriting(section));
    return SetValue(key.Get(), entry, REG_BINARY, data, size);
}

bool SetMultiString(HKEY key, LPCWSTR entry, const wchar_t* list)
{
    // Owns the key from the start, so it is closed even when the list is null and nothing is
    // written.
    KeyHolder owned(key);
    if (key == nullptr || list == nullptr)
        return false;
    const std::size_t length = MultiStringLength(list);
    return SetValue(key, entry, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list), static_cast<DWORD>(length * sizeof(wchar_t)));
}

bool WriteMultiString(LPCWSTR section, LPCWSTR entry, const wchar_t* list)
{
    return SetMultiString(ProfileSection(section), entry, list);
}

bool WriteRegistryMultiString(LPCWSTR section, LPCWSTR entry, const wchar_t* list)
{
    return SetMultiString(RegistrySectionForWriting(section), entry, list);
}

// Opens the section without creating it and always answers true, whether or not there was a value
// to delete.
bool DeleteValue(LPCWSTR section, LPCWSTR entry)
{
    KeyHolder root(OpenRootKey(false));
    KeyHolder key(OpenSection(root.Get(), section, KEY_ALL_ACCESS, false));
    if (key.Get() != nullptr)
        RegDeleteValueW(key.Get(), entry);
    return true;
}

// Unlike DeleteValue, this creates a missing section and answers false when that fails. A missing
// value still gives true.
bool DeleteRegistryValue(LPCWSTR section, LPCWSTR entry)
{
    KeyHolder key(RegistrySectionForWriting(section));
    if (key.Get() == nullptr)
        return false;
    RegDeleteValueW(key.Get(), entry);
    return true;
}

bool DeleteSubKey(LPCWSTR section, LPCWSTR subKey)
{
    KeyHolder root(OpenRootKey(false));
    KeyHolder key(OpenSection(root.Get(), IsEmpty(section) ? nullptr : section, KEY_ALL_ACCESS, false));
    // RegDeleteTreeW with a null name would empty the section itself, so a missing name deletes
    // nothing. The result is true in either case.
    if (key.Get() != nullptr && !IsEmpty(subKey))
        RegDeleteTreeW(key.Get(), subKey);
    return true;
}

bool EnumSubKeys(LPCWSTR section, std::vector<std::wstring>& names)
{
    names.clear();
    if (section == nullptr)
        return false;
    KeyHolder root(OpenRootKey(false));
    KeyHolder key(OpenSection(root.Get(), section, KEY_READ, false));
    if (key.Get() == nullptr)
        return false;
    for (DWORD index = 0;; ++index) {
        // A registry key name has at most 255 characters, so it fits with its terminator.
        wchar_t name[260];
        DWORD length = 260;
        if (RegEnumKeyExW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return true;
}

bool EnumRegistrySubKeys(LPCWSTR section, std::set<std::u16string>& names)
{
    // The section is created when missing, so an unknown one gives true and adds no names.
    KeyHolder key(RegistrySectionForWriting(section));
    if (key.Get() == nullptr)
        return false;
    std::vector<wchar_t> name(16384);
    for (DWORD index = 0;; ++index) {
        // Reset on each pass, because the call replaces the buffer size with the length of the
        // name it found.
        DWORD length = static_cast<DWORD>(name.size());
        if (RegEnumKeyExW(key.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.insert(ToUtf16(std::wstring(name.data(), length)));
    }
    return true;
}

// Adds to the set without clearing it and leaves the key open for the caller, unlike the list
// helpers that take their key over.
bool EnumKeyValues(HKEY key, std::set<std::u16string>& names, DWORD type)
{
    if (key == nullptr)
        return false;
    std::vector<wchar_t> name(kRegistryMaxValueNameLength + 1);
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        DWORD valueType = 0;
        if (RegEnumValueW(key, index, name.data(), &length, nullptr, &valueType, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // The unnamed value has length 0 and is skipped, and the type must match exactly: asking
        // for REG_SZ does not list a REG_EXPAND_SZ value.
        if (length > 0 && valueType == type)
            names.insert(ToUtf16(std::wstring(name.data(), length)));
    }
    return true;
}

bool EnumValues(LPCWSTR section, std::set<std::u16string>& names, DWORD type)
{
    KeyHolder root(OpenRootKey(false));
    KeyHolder key(OpenSection(root.Get(), IsEmpty(section) ? nullptr : section, KEY_READ, false));
    return EnumKeyValues(key.Get(), names, type);
}

bool EnumRegistryValues(LPCWSTR section, std::set<std::u16string>& names, DWORD type)
{
    KeyHolder root(OpenRootKey(false));
    KeyHolder key(OpenSection(root.Get(), section, KEY_ALL_ACCESS, false));
    return EnumKeyValues(key.Get(), names, type);
}

// `create` wins over `readOnly`: a created section is opened with write access even when both are
// set. An empty name gives the root itself, and the caller closes the key in each case.
HKEY OpenAppSubKey(LPCWSTR subKey, bool readOnly, bool create)
{
    KeyHolder root(OpenRootKey(false));
    if (IsEmpty(subKey))
        return OpenSection(root.Get(), nullptr, KEY_ALL_ACCESS, false);
    if (create)
        return OpenSection(root.Get(), subKey, kCreateAccess, true);
    return OpenSection(root.Get(), subKey, readOnly ? KEY_READ : KEY_ALL_ACCESS, false);
}

HKEY OpenRegistrySubKey(LPCWSTR subKey, bool readOnly, bool create)
{
    KeyHolder root(OpenRootKey(readOnly));
    // Here `readOnly` wins: with both flags set, the section is created but the handle can only
    // read.
    const REGSAM access = readOnly ? KEY_READ : (create ? kCreateAccess : KEY_ALL_ACCESS);
    return OpenSection(root.Get(), IsEmpty(subKey) ? nullptr : subKey, access, create);
}

// Copies named values of the types binary, double word and plain string, replacing values of the
// same name in the target. Other types and the unnamed value are neither copied nor removed.
void CopySectionValues(LPCWSTR source, LPCWSTR target, bool removeSource)
{
    std::set<std::u16string> names;
    // The names are collected before anything is deleted, since removing values during an
    // index-based enumeration would shift the rest and skip some.
    EnumValues(source, names, REG_BINARY);
    for (const std::u16string& name : names) {
        const std::wstring entry = FromUtf16(name);
        std::vector<BYTE> data;
        if (ReadBinary(source, entry.c_str(), data))
            WriteBinary(target, entry.c_str(), data.data(), static_cast<UINT>(data.size()));
        if (removeSource)
            DeleteValue(source, entry.c_str());
    }
    // EnumValues only adds names, so without this the binary values would be copied again as
    // numbers.
    names.clear();
    EnumValues(source, names, REG_DWORD);
    for (const std::u16string& name : names) {
        const std::wstring entry = FromUtf16(name);
        WriteInt(target, entry.c_str(), static_cast<int>(ReadInt(source, entry.c_str(), 0)));
        if (removeSource)
            DeleteValue(source, entry.c_str());
    }
    names.clear();
    EnumValues(source, names, REG_SZ);
    for (const std::u16string& name : names) {
        const std::wstring entry = FromUtf16(name);
        WriteString(target, entry.c_str(), ReadString(source, entry.c_str(), L"").c_str());
        if (removeSource)
            DeleteValue(source, entry.c_str());
    }
}

// Gives names as two-byte units whatever the width of wchar_t. The low byte comes first: 41 00
// becomes 0x0041, the letter A.
std::u16string ToUtf16(const std::wstring& text)
{
    const std::vector<BYTE> bytes = platform::WideToUtf16Le(text);
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

// Reverses ToUtf16, so that a name listed by the enumerations can be passed back as an entry.
std::wstring FromUtf16(const std::u16string& text)
{
    std::vector<BYTE> bytes(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<BYTE>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(text[i] >> 8);
    }
    return platform::Utf16LeToWide(bytes.data(), bytes.size());
}

}
