#pragma once
// Modules as resource sources: the program's own module with the pack embedded in its file,
// resource packs opened as data, and the built-in modules that higher folders register for the
// libraries the program loads by name. Also the class library's current resource module, and
// the look-up of resources by type and name.
#include "platform/base/GlobalMemory.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HRSRC__ {
    int unused;
};
using HRSRC = HRSRC__*;
using FARPROC = INT_PTR (*)();

// A resource type or name given by number travels in the pointer itself.
inline LPWSTR MAKEINTRESOURCEW(WORD id)
{
    return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id));
}
inline bool IS_INTRESOURCE(LPCWSTR name)
{
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const LPCWSTR RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline const LPCWSTR RT_VERSION = MAKEINTRESOURCEW(16);
inline const LPCWSTR RT_TOOLBAR = MAKEINTRESOURCEW(241);

inline constexpr DWORD DONT_RESOLVE_DLL_REFERENCES = 0x00000001;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
inline constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE = 0x00000040;

// The program's module when `name` is null (its base address, which GetModuleFileNameW takes);
// otherwise a loaded pack or built-in module of that name, without adding a reference.
HMODULE GetModuleHandleW(LPCWSTR name);

// A path (holding "/") opens a resource pack as data: mapped read-only, never executed. A
// file that is no valid pack fails with ERROR_BAD_EXE_FORMAT, a missing one with
// ERROR_MOD_NOT_FOUND. A bare name answers the built-in module registered under it (names
// compared without case), or fails with ERROR_MOD_NOT_FOUND. Each load counts a reference.
HMODULE LoadLibraryW(LPCWSTR fileName);
HMODULE LoadLibraryA(LPCSTR fileName);
// As LoadLibraryW; every flag is accepted, since a pack is only ever data.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
// Drops a reference; the last closes the pack. The program's module is never closed.
BOOL FreeLibrary(HMODULE module);
// The export `name` of a built-in module; null with ERROR_PROC_NOT_FOUND otherwise.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// The class library's current resource module, where loaders look when given no module. It is
// the program's module until it is set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();

// Resource look-up. `type` and `name` are numbers (MAKEINTRESOURCEW, or a text "#123") or texts
// compared without case. A null module is the program's. Failures set
// ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_INVALID_HANDLE. The
// answers stay valid while the module stays loaded.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// One language per pack: `language` is accepted and ignored.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);

namespace platform {

// A replacement point of resource look-up: higher folders add filters at start-up that see
// every FindResource* and LoadResource and may answer something else.
class ResourceFilter {
public:
    virtual ~ResourceFilter() = default;
    // After FindResourceW or FindResourceExW; `found` is what the look-up answered (possibly
    // null). The answer is passed on to the next filter and finally to the caller.
    virtual HRSRC Found(HMODULE module, LPCWSTR type, LPCWSTR name, HRSRC found);
    // After LoadResource of a resource of `type` (a number as MAKEINTRESOURCEW gives it, or a
    // text); the answer, such as a rewritten copy the filter keeps, is what the caller gets.
    virtual HGLOBAL Loaded(HMODULE module, HRSRC resource, LPCWSTR type, HGLOBAL loaded);
};
// Filters run in the order added. Removing one that is not there does nothing.
void AddResourceFilter(ResourceFilter* filter);
void RemoveResourceFilter(ResourceFilter* filter);

// Registers a module that the program loads by name (a bare file name such as "UXTHEME.DLL")
// with its exports. Higher folders call this at start-up, before any load of the name.
void RegisterBuiltInModule(std::wstring name, std::vector<std::pair<std::string, FARPROC>> exports);

// The path of the language pack for a language code: "xqv_" + code + ".pack" in the program's
// folder. Only a code of three ASCII letters makes a path; any other value answers none, which
// counts as no such pack.
std::optional<std::filesystem::path> LanguagePackPath(std::wstring_view code);

// The file of a loaded pack module; none for any other handle.
std::optional<std::wstring> PackModulePath(HMODULE module);

// The resource bytes of `type` and `name` (numbers when the text is empty) in `module` (null:
// the program's), read in place; none (with the last error set as FindResourceW sets it) when
// absent. Used by the loaders of this folder, which know the type they want.
// The bytes from `address` to the end of the loaded resource that holds it; none when no
// loaded module's resource holds it. Lets readers of layouts handed over as bare pointers
// check them against their resource's end.
std::optional<std::span<const std::uint8_t>> ResourceBytesFrom(const void* address);

std::optional<std::span<const std::uint8_t>> FindResourceBytes(HMODULE module, WORD typeNumber,
                                                               std::wstring_view typeText, WORD nameNumber,
                                                               std::wstring_view nameText);

}
