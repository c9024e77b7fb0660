/*
 * Answers which monitors the layout code works with, either from the application state's list or
 * from one built out of the host's displays. The host list is made once, on first need, and stays
 * for the rest of the process. Its refresh collects the displays first, then merges them under the
 * lock with the records it already holds. Readers get copies of records by index, so they never
 * hold a reference into the guarded vector.
 */
#include "workspace/layouts/LayoutMonitorList.h"

#include "app/state/Global_C.h"
#include "platform/display/Monitors.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The host's displays as monitor records. A display is known again by its place and size, so
// that a used flag cleared in this process holds across refreshes while the display stays.
class HostDisplayMonitors final : public state::Monitors {
public:
    void Load() override {}

    void Refresh() override
    {
        std::vector<state::MonitorRecord> found;
        // The enumeration calls Collect before it returns, so the pointer to the local vector
        // stays valid. It runs before the lock is taken, which is then held only for the merge.
        EnumDisplayMonitors(nullptr, nullptr, &HostDisplayMonitors::Collect, reinterpret_cast<LPARAM>(&found));
        std::lock_guard guard(m_lock);
        for (state::MonitorRecord& record : m_records)
            record.active = false;
        std::vector<state::MonitorRecord> merged;
        for (state::MonitorRecord& display : found) {
            const auto known = std::find_if(m_records.begin(), m_records.end(), [&](const state::MonitorRecord& r) {
                return r.adapterKey == display.adapterKey && r.monitorName == display.monitorName;
            });
            // Only the used flag carries over; number and primary come from the new enumeration.
            // Erasing the match leaves just the vanished displays in m_records and keeps two found
            // displays from claiming the same old record.
            if (known != m_records.end()) {
                display.used = known->used;
                m_records.erase(known);
            }
            merged.push_back(std::move(display));
        }
        // Vanished displays stay at the end as inactive records, so one that returns at the same
        // place and size gets its used flag back.
        for (state::MonitorRecord& gone : m_records)
            merged.push_back(std::move(gone));
        m_records = std::move(merged);
        // The lock is already held here, and std::mutex must not be locked twice by one thread,
        // hence the variant that does not lock.
        EnsureOneUsedLocked();
    }

    std::int32_t GetCount() override
    {
        std::lock_guard guard(m_lock);
        // Inactive records count too, so callers have to look at the active flag of what they
        // read.
        return static_cast<std::int32_t>(m_records.size());
    }

    bool GetMonitor(std::int32_t index, state::MonitorRecord& record) override
    {
        std::lock_guard guard(m_lock);
        // A refresh may come between GetCount and this call; an index out of range leaves the
        // caller's record untouched.
        if (index < 0 || static_cast<std::size_t>(index) >= m_records.size())
            return false;
        record = m_records[static_cast<std::size_t>(index)];
        return true;
    }

    void SetUsed(const std::wstring& adapterKey, const std::wstring& monitorName, bool used) override
    {
        std::lock_guard guard(m_lock);
        for (state::MonitorRecord& record : m_records) {
            if (record.adapterKey == adapterKey && record.monitorName == monitorName)
                record.used = used;
        }
    }

    void Save() override {}

    void EnsureOneUsed() override
    {
        std::lock_guard guard(m_lock);
        EnsureOneUsedLocked();
    }

private:
    static BOOL Collect(HMONITOR monitor, HDC, RECT*, LPARAM data)
    {
        auto& found = *reinterpret_cast<std::vector<state::MonitorRecord>*>(data);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // TRUE continues the enumeration: a display that cannot be queried is skipped and uses up
        // no number.
        if (!GetMonitorInfoW(monitor, &info))
            return TRUE;
        const RECT& r = info.rcMonitor;
        state::MonitorRecord record;
        record.adapterKey = L"HostDisplay";
        // A display with left 1920, top 0, right 3840 and bottom 1080 is named "1920,0,1920x1080".
        // A new position or resolution therefore makes it a new display, which starts as used.
        record.monitorName = std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
                             std::to_wstring(r.right - r.left) + L"x" + std::to_wstring(r.bottom - r.top);
        record.number = static_cast<std::int32_t>(found.size()) + 1;
        record.x = r.left;
        record.y = r.top;
        record.width = r.right - r.left;
        record.height = r.bottom - r.top;
        record.active = true;
        record.used = true;
        record.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        found.push_back(std::move(record));
        return TRUE;
    }

    // The largest active record (the first of equals) becomes used when no active one is.
    void EnsureOneUsedLocked()
    {
        state::MonitorRecord* largest = nullptr;
        for (state::MonitorRecord& record : m_records) {
            if (!record.active)
                continue;
            if (record.used)
                return;
            // The product is formed in 64 bits so that it cannot overflow 32.
            const std::int64_t area = std::int64_t{record.width} * record.height;
            if (largest == nullptr || area > std::int64_t{largest->width} * largest->height)
                largest = &record;
        }
        if (largest != nullptr)
            largest->used = true;
    }

    std::mutex m_lock; // guards m_records
    std::vector<state::MonitorRecord> m_records;
};

HostDisplayMonitors& MakeHostDisplayMonitors()
{
    // The initializer runs once even with concurrent first callers. The object is never deleted,
    // so the reference stays valid during program exit.
    static HostDisplayMonitors& monitors = []() -> HostDisplayMonitors& {
        auto* made = new HostDisplayMonitors;
        made->Refresh();
        return *made;
    }();
    return monitors;
}

// A state member that leaves the record operations to their defaults answers no record.
bool KnowsTheDisplays(state::Monitors& monitors)
{
    const std::int32_t count = monitors.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        state::MonitorRecord record;
        if (monitors.GetMonitor(i, record) && record.active)
            return true;
    }
    return false;
}
}

state::Monitors& GetLayoutMonitorList()
{
    // The choice is made anew on each call, so later calls can return a different list.
    if (state::Monitors* own = Global_C::Instance().GetMonitors(); own != nullptr && KnowsTheDisplays(*own))
        return *own;
    return MakeHostDisplayMonitors();
}
