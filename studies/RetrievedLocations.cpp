/*
 * Holds one process-wide map of location texts. Insert, Find and Count each take the registry lock
 * for a single map operation, while the three removals share one sweep and differ only in the test
 * they pass to it.
 */
#include "studies/RetrievedLocations.h"

#include "studies/StudiesSourceRegistry.h"

#include <map>

namespace RetrievedLocations {
namespace {

// Under the registry lock.
std::map<Key, std::string>& Table()
{
    // Built on the first call. The reference is only good under the lock, which is why Find
    // returns a copy of the text.
    static std::map<Key, std::string> table;
    return table;
}

template <class Keep>
void EraseUnless(Keep keep)
{
    // One lock spans the whole sweep, so no other caller sees a half-pruned table. erase returns
    // the next valid iterator.
    std::lock_guard guard(StudiesSourceRegistry::GetLock());
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();) {
        if (keep(it->first))
            ++it;
        else
            it = table.erase(it);
    }
}

}

bool Insert(const Key& key, const std::string& location)
{
    std::lock_guard guard(StudiesSourceRegistry::GetLock());
    return Table().emplace(key, location).second;
}

std::optional<std::string> Find(const Key& key)
{
    std::lock_guard guard(StudiesSourceRegistry::GetLock());
    const auto found = Table().find(key);
    if (found == Table().end())
        return std::nullopt;
    return found->second;
}

std::size_t Count()
{
    std::lock_guard guard(StudiesSourceRegistry::GetLock());
    return Table().size();
}

void RemoveStudy(const std::string& studyInstanceUid)
{
    EraseUnless([&](const Key& key) { return key.studyInstanceUid != studyInstanceUid; });
}

void KeepStudies(const std::set<std::string>& studyInstanceUids)
{
    EraseUnless([&](const Key& key) { return studyInstanceUids.contains(key.studyInstanceUid); });
}

void Clear()
{
    EraseUnless([](const Key&) { return false; });
}

}
