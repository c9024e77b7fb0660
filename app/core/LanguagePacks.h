#pragma once
// The interface language packs: the pack of a language code beside the program, accepted only
// when it belongs to the same product version as the program, and the resource module that all
// texts, dialogs, menus and icons come from.
#include "platform/base/Types.h"

#include <filesystem>
#include <functional>
#include <string>

// The pack of the code (opened as data), or null when there is none, it is damaged, or its
// product version differs from the program's in any character.
[[nodiscard]] HMODULE LoadLanguageLibrary(const std::wstring& code);
// The same for a pack file named by its path.
[[nodiscard]] HMODULE LoadLanguagePack(const std::filesystem::path& file);

// The loader of a code's pack; LoadLanguageLibrary unless a test replaces it.
using LanguagePackLoader = std::function<HMODULE(const std::wstring& code)>;
// The pack of `code`, else the English one, made the resource module for the rest of the run;
// without even the English pack, a message and the end of the process (exit code 0).
void LoadResourceLibraryWith(const std::wstring& code, const LanguagePackLoader& load);
// The pack chosen last; null before one was loaded.
HMODULE GetLanguageModule();

// The text of `id` in the resource module; with `part` 0 or more only that piece of it, the
// pieces being the text's non-empty lines.
std::wstring LoadResourceStringPart(UINT id, int part);
// An icon of the resource module at the given size, or null.
[[nodiscard]] HICON LoadIconResource(UINT id, int width, int height);
// The bytes of a resource of `module` (valid while it stays loaded) with their size, or null.
[[nodiscard]] const void* LoadResourceBlob(LPCWSTR name, LPCWSTR type, HMODULE module, DWORD* size);

// Ends the process at once with `exitCode`, after the output streams were flushed.
[[noreturn]] void EndProcessQuietly(int exitCode);
