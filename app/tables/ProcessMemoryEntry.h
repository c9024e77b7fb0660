#pragma once
// The entry point of the process memory query, found by name in its system module so that the
// program runs on, without the figures, where the module or its export is missing.
#include "platform/base/ProcessMemory.h"

// The module and export looked up.
inline constexpr wchar_t kProcessMemoryModuleName[] = L"PSAPI.DLL";
inline constexpr char kProcessMemoryExportName[] = "GetProcessMemoryInfo";

// The export "GetProcessMemoryInfo" of "PSAPI.DLL", or null when either is missing (nothing is
// reported then). Looked up once, at the first call: the interface library registers the
// module at start-up, and a look-up during static initialisation could run before it.
platform::GetProcessMemoryInfoFunction GetProcessMemoryInfoEntry();

// Registers "PSAPI.DLL" as a built-in module whose "GetProcessMemoryInfo" is the platform's
// query. Start-up calls it before anything reads the entry; a second call changes nothing.
void RegisterProcessMemoryModule();
