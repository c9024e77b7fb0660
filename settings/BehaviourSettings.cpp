/*
 * Adds two getters with logic of their own to the settings of BehaviourSettings.def: a switch that
 * counts only while another is on, and a thread count limited by the processor.
 */
#include "settings/BehaviourSettings.h"

#include "core/threads/ProcessorTopology.h"

#include <algorithm>

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/BehaviourSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr IntSetting kIsBiplaneSameSliceSync = Switch(L"Settings", L"IsBiplaneSameSliceSync", 1);
IntCache g_isBiplaneSameSliceSync = CacheOf(kIsBiplaneSameSliceSync);

CachedValue<int> g_numberOfIppThreads{-1};

}

bool GetIsBiplaneSameSliceSync()
{
    return GetIsBiplaneSyncOn() && LoadSwitch(g_isBiplaneSameSliceSync, kIsBiplaneSameSliceSync);
}

int GetNumberOfIppThreads()
{
    int threads = g_numberOfIppThreads.Load();
    if (threads == -1) {
        // With 8 physical cores the limit is 4: a stored 2 gives 2, a stored 16 gives 4 and a
        // stored 0 gives 1.
        const int most = static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 4));
        const int stored = static_cast<int>(Profile::ReadRegistryInt(L"Settings", L"NumberOfIppThreads", most));
        threads = std::max(1, std::min(stored, most));
        g_numberOfIppThreads.Store(threads);
    }
    return threads;
}

}
