/*
 * Keeps a frame-of-reference number and a reference count per series number, in two maps that
 * change together under one mutex. Add writes both, Release lowers the count and drops both
 * entries with the last reference, and Find reads the number without touching the count. All three
 * share one table, created on first use.
 */
#include "objectmodel/SeriesFrameOfReferenceMap.h"

#include <map>
#include <mutex>

namespace {

struct FrameOfReferenceTable {
    std::mutex lock; // Guards both maps.
    std::map<std::uint32_t, std::uint32_t> frameOfReferenceBySeries;
    std::map<std::uint32_t, std::int32_t> referenceCounts;
};

FrameOfReferenceTable& Table()
{
    // Never destroyed: series information that outlives static destruction still releases here.
    static auto* const table = new FrameOfReferenceTable;
    return *table;
}

}

void SeriesFrameOfReferenceMap::Add(std::uint32_t seriesNumber, std::uint32_t frameOfReferenceNumber)
{
    if (!IsValidNumber(seriesNumber) || !IsValidNumber(frameOfReferenceNumber))
        return;
    FrameOfReferenceTable& table = Table();
    const std::lock_guard guard(table.lock);
    table.frameOfReferenceBySeries[seriesNumber] = frameOfReferenceNumber;
    // After Add(7, 3) and Add(7, 4), Find(7) gives 4 and the count is 2, so the entry survives the
    // first Release.
    ++table.referenceCounts[seriesNumber];
}

void SeriesFrameOfReferenceMap::Release(std::uint32_t seriesNumber)
{
    FrameOfReferenceTable& table = Table();
    const std::lock_guard guard(table.lock);
    const auto count = table.referenceCounts.find(seriesNumber);
    if (count == table.referenceCounts.end())
        return;
    if (--count->second <= 0) {
        table.referenceCounts.erase(count);
        table.frameOfReferenceBySeries.erase(seriesNumber);
    }
}

std::uint32_t SeriesFrameOfReferenceMap::Find(std::uint32_t seriesNumber)
{
    FrameOfReferenceTable& table = Table();
    const std::lock_guard guard(table.lock);
    const auto entry = table.frameOfReferenceBySeries.find(seriesNumber);
    // 0 cannot be mistaken for a stored number, because Add refuses it.
    return entry == table.frameOfReferenceBySeries.end() ? 0 : entry->second;
}
