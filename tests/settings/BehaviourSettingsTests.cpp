/*
 * Checks what the behaviour settings make of stored values, including values out of range or of
 * another registry type. Most tests put a value into an empty profile, reset the cache where an
 * entry was already read, and compare the getter's answer. The experimental switches keep their
 * first value for the whole run, so one test stores them and starts this program again to read
 * them in a fresh process.
 */
#include "settings/BehaviourSettings.h"
#include "settings/MeasurementToolSettings.h"

#include "settings/SettingsCache.h"

#include "core/threads/ProcessorTopology.h"

#include "tests/RunThisProgramFor.h"
#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace qvtest;

class Behaviour : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

TEST_F(Behaviour, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // Each switch has its own idea of "on": ExtendiGray takes exactly 1, so 2 is off, while
    // SyncFindNearest accepts 3 and DirectDraw even -4. For the cache percentage a negative number
    // or a 64-bit value counts as missing and gives 40.
    const StoredCase cases[] = {
        {"SourcesCacheMaxPercent", Missing(), std::int64_t(40)},
        {"SourcesCacheMaxPercent", Dword(-1), std::int64_t(40)},
        {"SourcesCacheMaxPercent", Dword(90), std::int64_t(90)},
        {"SourcesCacheMaxPercent", Qword(90), std::int64_t(40)},
        {"ExtendiGray", Dword(2), std::int64_t(0)},
        {"ExtendiGray", Dword(1), std::int64_t(1)},
        {"ExtendiGray", Missing(), std::int64_t(0)},
        {"IsAskCloseCurrentlyOpenedStudiesEnabled", Dword(2), std::int64_t(0)},
        {"IsAskCloseCurrentlyOpenedStudiesEnabled", Missing(), std::int64_t(1)},
        {"SyncAllViews", Missing(), std::int64_t(1)},
        {"SyncFindNearest", Dword(3), std::int64_t(1)},
        {"AlwaysUseDSA", Dword(1), std::int64_t(1)},
        {"AutoOpenStudiesSearch", Missing(), std::int64_t(1)},
        {"GetPetAcquisitionTimeFromSeriesTime", Dword(1), std::int64_t(1)},
        {"DirectDraw", Dword(-4), std::int64_t(1)},
    };
    RunStoredCases(cases);
}

TEST_F(Behaviour, ImageProcessingThreadsCanOnlyBeLowered)
{
    // The expected limit follows the machine: 2 physical cores give 2 threads, 16 give 4.
    const int most = static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 4));
    const struct {
        Stored stored;
        int threads;
    } cases[] = {
        {Missing(), most}, {Dword(0), 1}, {Dword(1), 1}, {Dword(-3), 1}, {Dword(8), most}, {Dword(100), most}, {Qword(1), most},
    };
    // Stored 0 and -3 are raised to 1, and 8 and 100 are cut to the limit. The 64-bit 1 is not
    // read as a number, so it gives the limit and not 1.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored.number);
        PutStored(L"Settings", L"NumberOfIppThreads", test.stored);
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetNumberOfIppThreads(), test.threads);
    }
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 4);
}

TEST_F(Behaviour, SameSliceSyncNeedsBiplaneSync)
{
    // The same-slice switch is stored as on while the switch it depends on is off, so the getter
    // has to combine the two.
    PutStored(L"Settings", L"IsBiplaneSyncOn", Dword(0));
    PutStored(L"Settings", L"IsBiplaneSameSliceSync", Dword(1));
    EXPECT_FALSE(Settings::GetIsBiplaneSameSliceSync());
    PutStored(L"Settings", L"IsBiplaneSyncOn", Dword(1));
    // Both entries were read above, so the changed one shows only after a reset.
    Settings::ResetCache();
    EXPECT_TRUE(Settings::GetIsBiplaneSameSliceSync());
    PutStored(L"Settings", L"IsBiplaneSameSliceSync", Dword(0));
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetIsBiplaneSameSliceSync());
}

// The environment variable that tells the second process it was started for the reading test.
constexpr const char* kExperimentalMarker = "QV_EXPERIMENTAL_READ";

// The experimental switches keep their first value for the run, so a second process reads them.
TEST_F(Behaviour, ExperimentalSwitchesNeedAPreReleaseBuildAndExactlyOne)
{
    PutStored(L"Experimental", L"MprSynchronization", Dword(1));
    PutStored(L"Experimental", L"FavouriteModalities", Dword(2));
    PutStored(L"Experimental", L"CurrentPointApproachIndication", Dword(1));
    PutStored(L"Settings", L"PointSelectionApproach", Dword(1));
    // The values are stored before the second process starts, and a result of 0 means that its
    // checks passed.
    EXPECT_EQ(RunThisProgramFor("ExperimentalRead.InAnotherProcess", kExperimentalMarker), 0);
}

TEST(ExperimentalRead, InAnotherProcess)
{
    // In an ordinary run the marker is absent and nothing has been stored for this test, so it is
    // skipped.
    if (std::getenv(kExperimentalMarker) == nullptr)
        GTEST_SKIP() << "runs as the second process of the experimental switch test";
    // The expectations follow the build: the switches stored as 1 are on only in a pre-release
    // one, and the switch stored as 2 is off in either.
    const bool preRelease = Profile::IsPreReleaseBuild();
    EXPECT_EQ(Settings::GetExperimentalMprSynchronization(), preRelease);
    EXPECT_FALSE(Settings::GetExperimentalFavouriteModalities());
    EXPECT_EQ(Settings::GetExperimentalCurrentPointApproachIndication(), preRelease);
    EXPECT_EQ(Settings::GetPointSelectionApproach(), preRelease);
}

TEST_F(Behaviour, ExtendedGreyIsWrittenDirectlyAndCachedAsATruth)
{
    // This first read caches "off", so the "on" after the setter shows, without a reset, that the
    // setter renewed the cache.
    EXPECT_FALSE(Settings::GetExtendiGray());
    EXPECT_TRUE(Settings::SetExtendiGray(true));
    EXPECT_TRUE(Settings::GetExtendiGray());
    // The fallback 7 would show if the setter had stored nothing.
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", L"ExtendiGray", 7), 1u);
}

}
