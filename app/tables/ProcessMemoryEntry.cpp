#include "app/tables/ProcessMemoryEntry.h"

#include "platform/resources/ResourceModule.h"

namespace {

platform::GetProcessMemoryInfoFunction LookUpProcessMemoryEntry()
{
    // The reference is kept: the entry is used for the rest of the process.
    const HMODULE module = LoadLibraryW(kProcessMemoryModuleName);
    if (module == nullptr)
        return nullptr;
    const FARPROC entry = GetProcAddress(module, kProcessMemoryExportName);
    // Through the generic function type, which converts to and from any other.
    return reinterpret_cast<platform::GetProcessMemoryInfoFunction>(reinterpret_cast<void (*)()>(entry));
}

}

platform::GetProcessMemoryInfoFunction GetProcessMemoryInfoEntry()
{
    static const platform::GetProcessMemoryInfoFunction entry = LookUpProcessMemoryEntry();
    return entry;
}

void RegisterProcessMemoryModule()
{
    const FARPROC query = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&platform::GetProcessMemoryInfo));
    platform::RegisterBuiltInModule(kProcessMemoryModuleName, {{kProcessMemoryExportName, query}});
}
