/*
 * Checks how image memory is split into budgets for sources, processing and displayed images,
 * first as pure arithmetic and then through the application. The first test feeds a table of
 * memory sizes and settings to the computing function. The second writes settings to the registry,
 * has the application apply them and reads the resulting limit back from the image library.
 * Registry, settings cache and that limit outlive a single step, so the second test resets them as
 * it goes.
 */
#include "tests/app/core/AppTestSupport.h"

#include "app/core/ImageMemoryBudgets.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/base/MemorySize.h"
#include "platform/registry/Registry.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;
constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::int64_t kTiB = std::int64_t{1} << 40;

TEST(ImageMemoryBudget, DividedFromMemoryAddressSpaceAndSettings)
{
    const struct {
        const char* name;
        std::int64_t physical;
        std::int64_t addressSpace;
        // Zero or a negative value means no size is set, and the total then follows from the
        // memory figures. With 12 GiB the total is 6 GiB = 6442450944 bytes: 40 percent is
        // 2576980377 after truncation, and processing gets the remaining 3865470567, so no byte is
        // lost to rounding.
        std::int64_t maxSize;
        int percent;
        int displayedMB;
        std::uint64_t sources;
        std::uint64_t processing;
        std::uint64_t displayed;
    } cases[] = {
        // 8 GiB: 3.2 GiB truncated, the rest for processing.
        {"16 GiB, defaults", 16 * kGiB, 128 * kTiB, 0, 40, 150, 3435973836, 5153960756, 150 * kMiB},
        {"8 GiB: a third", 8 * kGiB, 128 * kTiB, 0, 40, 150, 1145324612, 1717986918, 150 * kMiB},
        {"12 GiB: a half", 12 * kGiB, 128 * kTiB, 0, 40, 150, 2576980377, 3865470567, 150 * kMiB},
        {"largest size set", 16 * kGiB, 128 * kTiB, 1000000000, 40, 150, 400000000, 600000000, 150 * kMiB},
        {"a negative size is no size", 16 * kGiB, 128 * kTiB, -7, 40, 150, 3435973836, 5153960756, 150 * kMiB},
        {"percent above 75", 16 * kGiB, 128 * kTiB, 1000000000, 90, 150, 750000000, 250000000, 150 * kMiB},
        {"percent below 25", 16 * kGiB, 128 * kTiB, 1000000000, 3, 150, 250000000, 750000000, 150 * kMiB},
        {"negative displayed", 16 * kGiB, 128 * kTiB, 1000000000, 40, -5, 400000000, 600000000, 0},
        {"displayed above 150", 16 * kGiB, 128 * kTiB, 1000000000, 40, 900, 400000000, 600000000, 150 * kMiB},
        // A 4 GiB address space caps the budget at 1 GiB.
        {"small address space", 16 * kGiB, 4 * kGiB, 0, 50, 150, 536870912, 536870912, 150 * kMiB},
        {"no memory known", 0, 128 * kTiB, 0, 40, 150, 0, 0, 150 * kMiB},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ImageMemoryBudgets budgets =
            ComputeImageMemoryBudgets(test.physical, test.addressSpace, test.maxSize, test.percent, test.displayedMB);
        EXPECT_EQ(budgets.sources, test.sources);
        EXPECT_EQ(budgets.processing, test.processing);
        EXPECT_EQ(budgets.displayed, test.displayed);
    }
}

TEST(ImageMemoryBudget, TheSettingsReachTheImageLibrarysPools)
{
    CQuenryApp& application = apptest::TheApplication();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
    Settings::ResetCache();
    application.SetImageMemoryBudgets(16 * kGiB, 128 * kTiB);
    // The library's limit is the sum of sources and processing, here half of 16 GiB, so it does
    // not depend on the percentage.
    EXPECT_EQ(ImageData::GetManagedBytesLimit(), static_cast<std::uint64_t>(8 * kGiB));

    Profile::WriteInt(L"Settings", L"ImageCacheMaxSize", 1000000000);
    Profile::WriteInt(L"Settings", L"SourcesCacheMaxPercent", 90);
    // The cache has to be dropped after each registry change, or the next call could still work
    // with the earlier values.
    Settings::ResetCache();
    application.SetImageMemoryBudgets(16 * kGiB, 128 * kTiB);
    EXPECT_EQ(ImageData::GetManagedBytesLimit(), 1000000000u);

    // This machine's figures give some budget within the cap.
    EXPECT_GT(platform::GetPhysicalMemoryBytes(), 0u);
    // 2^47 bytes are the 128 TiB used as the address space above.
    EXPECT_LE(platform::GetAddressSpaceBytes(), std::uint64_t{1} << 47);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
    Settings::ResetCache();
    application.SetImageMemoryBudgets();
    EXPECT_GT(ImageData::GetManagedBytesLimit(), 0u);
    EXPECT_LE(ImageData::GetManagedBytesLimit(), static_cast<std::uint64_t>(8 * kGiB));
}

}
