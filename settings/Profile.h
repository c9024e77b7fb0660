#pragma once
// The profile primitives: the only functions through which settings are read, written,
// enumerated and deleted. Every setting is a registry value below the per-user profile root
//     HKEY_CURRENT_USER\Software\Morvask Software\<product name>\<major version>
// addressed by a section (a "\"-separated path of subkeys below the root; null or empty = the
// root itself) and an entry (the value's name).
//
// Two routes lead to the root:
//   profile route  (ReadInt, ReadString, WriteInt, ...): every missing level is created, the
//                  section too, even by a read;
//   root route     (ReadRegistryInt, ReadRegistryString, WriteRegistryInt, ...): reads open the
//                  section read only and never create it; writes create it.
// No primitive throws or logs for a registry failure: reads give their default or false,
// writes false. Each call opens and closes its own keys; nothing is cached here, so every
// primitive may be called from any thread.
//
// The product name and major version come from the registered application, else from the
// version block of the running program. A program without either (a test program must embed a
// version block) has no profile root: reads give their defaults and writes fail.
#include "platform/registry/Registry.h"

#include <set>
#include <string>
#include <vector>

namespace Profile {

// What the profile needs of the application object.
class IApplication {
public:
    virtual ~IApplication() = default;
    // "<product name>\<major version>", the last part of the profile root.
    virtual std::wstring GetProfileName() const = 0;
    // True for a debug, pre-release or private build; switches the experimental settings on.
    virtual bool IsPreReleaseBuild() const = 0;
};

// Records the application on the first call; later calls change nothing. The application
// outlives every use of the profile.
void RegisterApp(IApplication* application);
IApplication* GetApp();

// The registered application's answer; without one, whether the version block of the running
// program marks a debug, pre-release or private build.
bool IsPreReleaseBuild();

// The program's folder with its trailing "/", recorded during start-up.
void SetProgramFolder(const std::wstring& folder);
std::wstring GetProgramFolder();

// "Software".
std::wstring GetSoftwareKeyName(HKEY hive);

// The profile root, created with its missing levels below "Software" (even for a read-only
// request, whose handle then has read access only). Null when "Software" cannot be opened or a
// level cannot be created. The caller closes the key. `perClient` has no effect.
HKEY OpenRootKey(bool readOnly, bool perClient = false);

// Reading. Integers: the value when it is at most four bytes long (read as a little-endian
// unsigned number), else the default.
UINT ReadInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
UINT ReadRegistryInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
// Texts: the stored characters up to the first zero whatever the value's type (a value of
// another type is taken as UTF-16LE units); the default on failure, empty for a null default.
std::wstring ReadString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
std::wstring ReadRegistryString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
// Bytes of any value; false (and `data` empty) when it cannot be read. An empty value is true.
bool ReadBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data);
bool ReadRegistryBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data);
// A REG_MULTI_SZ value. With `buffer` null, `capacity` receives the length in characters; with
// a buffer of `capacity` characters it is filled and `capacity` set to the characters read.
// Fails for a missing value, another type, or data that does not end with two zeros (one zero
// for an empty list). The section is created when missing (both routes).
bool ReadMultiString(LPCWSTR section, LPCWSTR entry, wchar_t* buffer, DWORD& capacity);
bool ReadRegistryMultiString(LPCWSTR section, LPCWSTR entry, wchar_t* buffer, DWORD& capacity);

// Writing. WriteString with a null entry deletes the section key (failing while it has
// subkeys); with a null text it deletes the entry.
bool WriteInt(LPCWSTR section, LPCWSTR entry, int value);
bool WriteRegistryInt(LPCWSTR section, LPCWSTR entry, int value);
bool WriteString(LPCWSTR section, LPCWSTR entry, LPCWSTR text);
bool WriteRegistryString(LPCWSTR section, LPCWSTR entry, LPCWSTR text);
bool WriteBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT size);
bool WriteRegistryBinary(LPCWSTR section, LPCWSTR entry, const BYTE* data, UINT size);
// `list`: zero-terminated strings ended by an empty one; null fails.
bool WriteMultiString(LPCWSTR section, LPCWSTR entry, const wchar_t* list);
bool WriteRegistryMultiString(LPCWSTR section, LPCWSTR entry, const wchar_t* list);

// Deleting. DeleteValue is true even when nothing was there; DeleteRegistryValue creates the
// section and is true when it could. DeleteSubKey removes the subkey's whole tree (always true).
bool DeleteValue(LPCWSTR section, LPCWSTR entry);
bool DeleteRegistryValue(LPCWSTR section, LPCWSTR entry);
bool DeleteSubKey(LPCWSTR section, LPCWSTR subKey);

// Enumerating. Names of values are ordered by their UTF-16 code units.
bool EnumSubKeys(LPCWSTR section, std::vector<std::wstring>& names);
bool EnumRegistrySubKeys(LPCWSTR section, std::set<std::u16string>& names);
bool EnumValues(LPCWSTR section, std::set<std::u16string>& names, DWORD type);
bool EnumRegistryValues(LPCWSTR section, std::set<std::u16string>& names, DWORD type);
// The values of exactly `type` with a non-empty name, of an open key (not closed here).
bool EnumKeyValues(HKEY key, std::set<std::u16string>& names, DWORD type);

// Keys below the root, closed by the caller. Null or empty `subKey` is the root itself.
HKEY OpenAppSubKey(LPCWSTR subKey, bool readOnly, bool create);
HKEY OpenRegistrySubKey(LPCWSTR subKey, bool readOnly, bool create);
// A string list of an open key, which these close.
bool QueryMultiString(HKEY key, LPCWSTR entry, wchar_t* buffer, DWORD& capacity);
bool SetMultiString(HKEY key, LPCWSTR entry, const wchar_t* list);

// Copies the REG_BINARY, REG_DWORD and REG_SZ values of one section into another, deleting
// them from the source when asked. Other values and subkeys stay where they are.
void CopySectionValues(LPCWSTR source, LPCWSTR target, bool removeSource);

// Names as wide text and as the UTF-16 units the ordered sets hold.
std::u16string ToUtf16(const std::wstring& text);
std::wstring FromUtf16(const std::u16string& text);

}
