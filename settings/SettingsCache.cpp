#include "settings/SettingsCache.h"

#include "settings/DicomSettings.h"

namespace Settings {
namespace {

// Constant-initialised, so that caches of any translation unit can register themselves in
// whatever order the static objects are constructed.
constinit ResettableCache* g_firstCache = nullptr;

}

std::recursive_mutex& GetSettingsLock()
{
    static auto* lock = new std::recursive_mutex; // Lives until the process ends.
    return *lock;
}

ResettableCache::ResettableCache(CacheLifetime lifetime)
{
    if (lifetime == CacheLifetime::UntilReset) {
        m_next = g_firstCache;
        g_firstCache = this;
    }
}

void ResettableCache::ResetAll()
{
    for (ResettableCache* cache = g_firstCache; cache != nullptr; cache = cache->m_next)
        cache->Reset();
}

void ResetCache()
{
    std::lock_guard lock(GetSettingsLock());
    ResetValueUnitsCache();
    ResetImageListSortCorrection();
    ResettableCache::ResetAll();
}

}
