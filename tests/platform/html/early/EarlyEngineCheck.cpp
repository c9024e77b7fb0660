// The engine check a program makes while its static objects are constructed, at the default
// priority, in an object the linker sees before the module's registration.
#include "tests/platform/html/early/EarlyEngineCheck.h"

#include "platform/resources/ResourceModule.h"

namespace htmltest {

const platform::html::SciterFunctions* CheckEngine()
{
    const HMODULE module = LoadLibraryW(L"sciter.dll");
    if (module == nullptr)
        return nullptr;
    const platform::html::SciterFunctions* table = platform::html::CallSciterApi(GetProcAddress(module, "SciterAPI"));
    FreeLibrary(module);
    return table;
}

const platform::html::SciterFunctions* const g_tableAtStartup = CheckEngine();

}
