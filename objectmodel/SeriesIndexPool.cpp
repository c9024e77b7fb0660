/*
 * Keeps the indexes in use in one ordered, process-wide set under a mutex.
 */
#include "objectmodel/SeriesIndexPool.h"

#include <mutex>
#include <set>

namespace odm {
namespace {

std::mutex g_poolLock; // Guards g_inUse.
std::set<std::int32_t> g_inUse;

}

std::int32_t SeriesIndexPool::Allocate()
{
    std::lock_guard guard(g_poolLock);
    // Gaps are not refilled: with 1 and 3 in use, the result is 4.
    const std::int32_t index = g_inUse.empty() ? 1 : *g_inUse.rbegin() + 1;
    g_inUse.insert(index);
    return index;
}

void SeriesIndexPool::Release(std::int32_t index)
{
    std::lock_guard guard(g_poolLock);
    g_inUse.erase(index);
}

}
