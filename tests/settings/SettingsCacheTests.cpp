/*
 * Checks that a settings reset forgets cached values, apart from one given process lifetime, and
 * that a real getter then goes back to the registry.
 */
#include "settings/SettingsCache.h"

#include "settings/DicomSettings.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qvtest::PutValue;

Settings::CachedValue<int> g_resettable{-1};
// Process lifetime makes the reset pass over this value, so it still holds 6 afterwards.
Settings::CachedValue<int> g_kept{-1, Settings::CacheLifetime::Process};
Settings::CachedValue<double> g_fraction{-1.0};

TEST(SettingsCache, ResetPutsBackTheUnreadMarkExceptForProcessCaches)
{
    g_resettable.Store(5);
    g_kept.Store(6);
    g_fraction.Store(2.5);
    Settings::ResetCache();
    EXPECT_TRUE(g_resettable.IsUnread());
    EXPECT_TRUE(g_fraction.IsUnread());
    EXPECT_EQ(g_kept.Load(), 6);
}

using ResetOfDicomCaches = qvtest::EmptyProfile;

TEST_F(ResetOfDicomCaches, ValueUnitsAreReadAgainAfterTheReset)
{
    Settings::ResetCache();
    const DWORD on = 1;
    const DWORD off = 0;
    PutValue(L"Settings", L"DisplayMsrValueUnits", REG_DWORD, &on, 4);
    EXPECT_TRUE(Settings::GetDisplayMsrValueUnits());
    // The store now says 0, but the answer from the first read stands until the reset.
    PutValue(L"Settings", L"DisplayMsrValueUnits", REG_DWORD, &off, 4);
    EXPECT_TRUE(Settings::GetDisplayMsrValueUnits());
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetDisplayMsrValueUnits());
}

}
