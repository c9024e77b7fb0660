#pragma once
// The registry: a tree of keys below a few roots, each key holding named, typed values.
//
// Names and values of the platform's registry interface, declared here. Each root is one
// SQLite database, so several threads and processes read and write it safely:
//   HKEY_CURRENT_USER   $XDG_CONFIG_HOME/Morvask Software/registry.db (~/.config when unset);
//                       the folder is made 0700; the root always holds the key "Software".
//   HKEY_LOCAL_MACHINE  registry-machine.db beside the program, read only; missing = empty.
//   HKEY_CLASSES_ROOT   no file of its own: the user's Software\Classes over the machine's.
//                       A key exists when either root holds it; a value is read from the
//                       user's key first and from the machine's when the user's lacks it;
//                       enumeration lists the names of both once (the user's case wins, and
//                       the user's values come first). Every write goes to the user's root,
//                       which gets the levels it lacks; the machine's keys and values cannot
//                       be deleted through it.
//
// Key paths are "\"-separated. Key and value names compare without regard to case but keep the
// case they were created with. The unnamed value of a key is its default value ("" or null).
//
// Strings: REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ are stored as UTF-16LE bytes. Callers pass
// and receive them as wchar_t (UTF-32) in memory, and byte counts of string values at this
// interface are counts of wchar_t bytes (characters * 4); the conversion happens only here.
// Every other type is stored and returned byte for byte.
//
// Every function returns ERROR_SUCCESS or an error code; none sets the last error.
#include "platform/base/LastError.h"
#include "platform/base/Types.h"

struct HKEY__ {
    int unused;
};
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using LSTATUS = LONG;
using REGSAM = DWORD;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0000;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr DWORD ERROR_BADDB = 1009;
inline constexpr DWORD ERROR_BADKEY = 1010;
inline constexpr DWORD ERROR_CANTOPEN = 1011;
inline constexpr DWORD ERROR_CANTREAD = 1012;
inline constexpr DWORD ERROR_CANTWRITE = 1013;
inline constexpr DWORD ERROR_KEY_DELETED = 1018;

// Longest key name (one level) and value name, in characters.
inline constexpr DWORD kRegistryMaxKeyNameLength = 255;
inline constexpr DWORD kRegistryMaxValueNameLength = 16383;

// Opens an existing key. `subKey` null or empty opens `key` itself again. Access of the new
// handle is `desired`: values can be set or deleted only through a handle with KEY_SET_VALUE
// and read only through one with KEY_QUERY_VALUE. ERROR_FILE_NOT_FOUND when a level is missing.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);

// Opens the key, creating every missing level. `disposition` (may be null) receives
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. `className` and `security` are ignored.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options,
                        REGSAM desired, const void* security, PHKEY result, LPDWORD disposition);

LSTATUS RegCloseKey(HKEY key);

// Type, size and data of a value. With `data` null only the type and size are reported. A
// buffer smaller than the value gives ERROR_MORE_DATA with the needed size in `*size`.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size);

// Writes a value, replacing one of the same name (whose stored name keeps its case). A string
// value's `size` counts wchar_t bytes; a partial last character is dropped.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD size);

// ERROR_FILE_NOT_FOUND when the value does not exist.
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);

// Deletes a key without subkeys, with its values. Fails with ERROR_ACCESS_DENIED while it
// has subkeys, and for a root.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// Deletes `subKey` with everything below it; with `subKey` null, deletes the values and
// subkeys of `key` and keeps the key.
LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey);

// The name of the subkey at `index` (ordered by folded name; stable while the key does not
// change). `*nameLength` holds the buffer's capacity in characters with the terminator on entry
// and the name's length without it on return. ERROR_NO_MORE_ITEMS past the last one.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                      LPWSTR className, LPDWORD classLength, FILETIME* lastWriteTime);

// The value at `index` (in the order the values were first written), with its name as above
// and, when asked, its type, size and data as with RegQueryValueExW.
LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength,
                      LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);

// Copies the values and subkeys of `source`\`subKey` (subKey may be null) into `destination`,
// replacing values of the same name. All of it or nothing is written.
LSTATUS RegCopyTreeW(HKEY source, LPCWSTR subKey, HKEY destination);
