// The series registry and the biplane links between series that rest on it.
#include "objectmodel/SeriesRegistry.h"

#include "objectmodel/Series.h"

#include <map>
#include <mutex>

namespace odm {

namespace {

// Serial number to living series. The entries are plain pointers: a lookup hands out a
// reference only while the series still has an owner, so a series whose last reference is gone
// is absent even before its destructor has taken it out.
struct SeriesRegistryTable {
    std::mutex lock; // Guards series. Never held while another lock is taken.
    std::map<std::int32_t, Series*> series;
    std::int32_t counter = -1; // the first series takes 0
};

SeriesRegistryTable& SeriesTable()
{
    // Never destroyed: series released by static objects at exit may still reach it.
    static SeriesRegistryTable* const table = new SeriesRegistryTable;
    return *table;
}

}

std::int32_t RegisterSeriesSerial(Series* series)
{
    SeriesRegistryTable& table = SeriesTable();
    std::lock_guard guard(table.lock);
    const std::int32_t serial = ++table.counter;
    table.series[serial] = series;
    return serial;
}

void UnregisterSeriesSerial(std::int32_t serial, const Series* series)
{
    if (serial == Series::kNoSerial)
        return;
    SeriesRegistryTable& table = SeriesTable();
    std::lock_guard guard(table.lock);
    const auto found = table.series.find(serial);
    if (found != table.series.end() && found->second == series)
        table.series.erase(found);
}

void Series::RegisterSerial()
{
    m_serial = RegisterSeriesSerial(this);
}

utility::intrusive_ptr<Series> Series::FindById(std::int32_t serial)
{
    if (serial == kNoSerial)
        return nullptr;
    SeriesRegistryTable& table = SeriesTable();
    std::lock_guard guard(table.lock);
    const auto found = table.series.find(serial);
    if (found == table.series.end() || !found->second->try_add_ref())
        return nullptr;
    // The pointer adds a second reference; drop the one taken above. The count stays above zero.
    utility::intrusive_ptr<Series> series(found->second);
    series->release();
    return series;
}

void Series::SetLinkedSeries(const utility::intrusive_ptr<Series>& partner)
{
    m_linkedSerial.store(partner ? partner->GetSerial() : kNoSerial);
}

utility::intrusive_ptr<Series> Series::GetLinkedSeries()
{
    const std::int32_t recorded = m_linkedSerial.load();
    utility::intrusive_ptr<Series> partner = FindById(recorded);
    if (!partner)
        return nullptr;
    const std::int32_t replacementSerial = partner->m_replacementSerial.load();
    if (replacementSerial == kNoSerial)
        return partner;
    utility::intrusive_ptr<Series> replacement = FindById(replacementSerial);
    // Only a link nobody changed meanwhile moves on to the replacement.
    std::int32_t expected = recorded;
    m_linkedSerial.compare_exchange_strong(expected, replacement ? replacement->GetSerial() : kNoSerial);
    return replacement;
}

void Series::LinkReplacement(const utility::intrusive_ptr<Series>& newer)
{
    m_replacementSerial.store(newer ? newer->GetSerial() : kNoSerial);
}

}
