// The engine check a program makes at its start, during static initialisation and after.
#include "platform/base/LastError.h"
#include "platform/html/SciterFunctions.h"
#include "platform/resources/ResourceModule.h"
#include "tests/platform/html/early/EarlyEngineCheck.h"

#include <gtest/gtest.h>

namespace {

using htmltest::CheckEngine;
using htmltest::g_tableAtStartup;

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
