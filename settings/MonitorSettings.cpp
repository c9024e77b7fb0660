/*
 * Loads and saves the monitor list as one binary registry value per monitor, named by its position
 * in the list. Reading passes each value to the registered format, which builds the monitor from a
 * legacy block or a record; writing asks each monitor for its record. Nothing is cached, so a
 * format has to be registered before the first read that should yield monitors.
 */
#include "settings/MonitorSettings.h"

#include "settings/Profile.h"

#include "core/records/CRLTBuffer.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <string>

namespace Settings {
namespace {

constexpr const wchar_t* kMonitors = L"Settings\\Monitors";
constexpr DWORD kBinaryType = 3;

constinit std::atomic<const IMonitorRecordFormat*> g_format{nullptr};

// The writer names the values by their index; read in text order, "10" would come before "2".
// Names that are not plain numbers follow in text order.
std::vector<std::u16string> InIndexOrder(const std::set<std::u16string>& names)
{
    std::vector<std::u16string> ordered(names.begin(), names.end());
    const auto isIndex = [](const std::u16string& name) {
        // At most nine digits count as an index, so 999999999 is the largest; longer digit strings
        // are ordered as text.
        return !name.empty() && name.size() < 10 &&
               name.find_first_not_of(u"0123456789") == std::u16string::npos;
    };
    // The set delivers "0", "1", "10", "2", which becomes "0", "1", "2", "10". Two non-index names
    // compare as equal, and the stable sort then keeps their text order.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const std::u16string& left, const std::u16string& right) {
        const bool leftIndex = isIndex(left);
        const bool rightIndex = isIndex(right);
        if (leftIndex != rightIndex)
            return leftIndex;
        if (!leftIndex)
            return false;
        const auto value = [](const std::u16string& text) {
            unsigned long long number = 0;
            for (const char16_t digit : text)
                number = number * 10 + static_cast<unsigned>(digit - u'0');
            return number;
        };
        return value(left) < value(right);
    });
    return ordered;
}

}

void SetMonitorRecordFormat(const IMonitorRecordFormat* format)
{
    // Only the pointer is kept, so the format object must outlive every read that uses it.
    g_format.store(format);
}

bool GetMonitorsSettings(MonitorList& monitors)
{
    std::set<std::u16string> names;
    if (!Profile::EnumRegistryValues(kMonitors, names, kBinaryType))
        return false;
    // Cleared only after the enumeration succeeded: on false the caller's list is unchanged.
    monitors.clear();
    const IMonitorRecordFormat* format = g_format.load();
    for (const std::u16string& name : InIndexOrder(names)) {
        std::vector<BYTE> data;
        if (!Profile::ReadRegistryBinary(kMonitors, Profile::FromUtf16(name).c_str(), data) || data.empty())
            continue;
        if (format == nullptr)
            continue;
        // Both the size and the first byte must match; any other value is parsed as a record.
        // Values that yield no monitor are skipped, so later monitors move up in the list.
        if (data.size() == kLegacyMonitorBlockSize && data[0] == 1) {
            if (auto monitor = format->FromLegacyBlock(data.data()))
                monitors.push_back(std::move(monitor));
            continue;
        }
        const std::uint8_t* cursor = data.data();
        auto remaining = static_cast<std::uint32_t>(data.size());
        const CRLTBuffer record(cursor, remaining);
        if (record.HasError())
            continue;
        if (auto monitor = format->FromRecord(record))
            monitors.push_back(std::move(monitor));
    }
    return true;
}

void SetMonitorsSettings(const MonitorList& monitors)
{
    std::set<std::u16string> names;
    // The old values go first, otherwise saving two monitors over three would leave the value "2"
    // behind.
    if (Profile::EnumRegistryValues(kMonitors, names, kBinaryType)) {
        for (const std::u16string& name : names)
            Profile::DeleteRegistryValue(kMonitors, Profile::FromUtf16(name).c_str());
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::unique_ptr<CRLTBuffer> record = monitors[i]->ToRecord();
        // A skipped monitor leaves a gap in the names, which the reader tolerates because it goes
        // by the names it finds.
        if (record == nullptr || record->HasError() || record->GetTotalSize() > UINT32_MAX)
            continue;
        auto remaining = static_cast<std::uint32_t>(record->GetTotalSize());
        std::vector<BYTE> bytes(remaining);
        std::uint8_t* cursor = bytes.data();
        if (!record->Write(cursor, remaining))
            continue;
        Profile::WriteRegistryBinary(kMonitors, std::to_wstring(i).c_str(), bytes.data(), static_cast<UINT>(bytes.size()));
    }
}

}
