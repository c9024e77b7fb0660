// The engine check a program makes while its static objects are constructed: load "sciter.dll"
// by name, call its "SciterAPI", unload it.
#include "platform/base/LastError.h"
#include "platform/html/SciterFunctions.h"
#include "platform/resources/ResourceModule.h"

#include <gtest/gtest.h>

namespace {

using platform::html::SciterFunctions;

const SciterFunctions* CheckEngine()
{
    const HMODULE module = LoadLibraryW(L"sciter.dll");
    if (module == nullptr)
        return nullptr;
    const FARPROC entry = GetProcAddress(module, "SciterAPI");
    const SciterFunctions* table = platform::html::CallSciterApi(entry);
    FreeLibrary(module);
    return table;
}

// A static object at default priority in a source the linker sees before the module's
// registration: it must find the module all the same.
const SciterFunctions* const g_tableAtStartup = CheckEngine();

TEST(SciterModuleStartup, TheCheckFindsTheTableDuringStaticInitialisation)
{
    ASSERT_NE(g_tableAtStartup, nullptr);
    EXPECT_EQ(g_tableAtStartup, platform::html::SciterAPI());
    EXPECT_NE(g_tableAtStartup->SciterOpenArchive, nullptr);
}

TEST(SciterModuleStartup, AModuleWithoutTheExportFailsTheCheck)
{
    EXPECT_EQ(CheckEngine(), platform::html::SciterAPI());
    const HMODULE upper = LoadLibraryW(L"SCITER.DLL");
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(GetProcAddress(upper, "SciterAPI"), nullptr);
    EXPECT_TRUE(FreeLibrary(upper));

    // Every load freed, a module of the name without exports makes the check's missing-export
    // path reachable.
    platform::RegisterBuiltInModule(L"sciter.dll", {});
    const HMODULE module = LoadLibraryW(L"sciter.dll");
    ASSERT_NE(module, nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(module, "SciterAPI"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(CheckEngine(), nullptr);

    platform::RegisterBuiltInModule(L"sciter.dll", {{"SciterAPI", platform::html::SciterApiExport()}});
    EXPECT_EQ(CheckEngine(), platform::html::SciterAPI());
}

}
