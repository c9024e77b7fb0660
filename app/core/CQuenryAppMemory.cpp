/*
 * Sets the image library's three memory budgets from two machine figures and three settings. The
 * overload without arguments measures this machine and calls the other, which works with whatever
 * figures it is given.
 */
#include "app/core/CQuenryApp.h"

#include "app/core/ImageMemoryBudgets.h"
#include "imagedata/MemoryBudgets.h"
#include "platform/base/MemorySize.h"
#include "settings/BehaviourSettings.h"
#include "settings/GeneralSwitchSettings.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t AsSigned(std::uint64_t bytes)
{
    // Capped before the cast: 2^64 - 1 becomes 2^63 - 1 instead of turning into -1.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
}

}

void CQuenryApp::SetImageMemoryBudgets()
{
    SetImageMemoryBudgets(AsSigned(platform::GetPhysicalMemoryBytes()), AsSigned(platform::GetAddressSpaceBytes()));
}

void CQuenryApp::SetImageMemoryBudgets(std::int64_t physicalBytes, std::int64_t addressSpaceBytes)
{
    const ImageMemoryBudgets budgets =
        ComputeImageMemoryBudgets(physicalBytes, addressSpaceBytes, Settings::GetImageCacheMaxSize(),
                                  Settings::GetSourcesCacheMaxPercent(), Settings::GetDisplayedCacheMaxMB());
    ImageData::SetMemoryBudgets(budgets.sources, budgets.processing, budgets.displayed);
}
