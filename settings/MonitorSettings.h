#pragma once
// The monitor descriptions kept in "Settings\Monitors", one binary value per monitor named by
// its index ("0", "1", ...). Each value is the monitor model's tagged record; values written by
// older versions are a fixed block of 552 bytes whose first byte is 1. The monitor model owns
// the record and both forms: it registers a format during start-up, and until then no stored
// monitor can be read and none written.
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CRLTBuffer;

namespace Settings {

// One monitor description of the monitor model.
class BaseMonitorInfoRLT {
public:
    virtual ~BaseMonitorInfoRLT() = default;
    // The record that stores the description.
    virtual std::unique_ptr<CRLTBuffer> ToRecord() const = 0;
};

inline constexpr std::size_t kLegacyMonitorBlockSize = 552;

class IMonitorRecordFormat {
public:
    virtual ~IMonitorRecordFormat() = default;
    // From the 552-byte block of the older form.
    virtual std::unique_ptr<BaseMonitorInfoRLT> FromLegacyBlock(const BYTE* block) const = 0;
    // Null when the record does not hold a description.
    virtual std::unique_ptr<BaseMonitorInfoRLT> FromRecord(const CRLTBuffer& record) const = 0;
};

// The format outlives every use of the settings; null unregisters it.
void SetMonitorRecordFormat(const IMonitorRecordFormat* format);

using MonitorList = std::vector<std::unique_ptr<BaseMonitorInfoRLT>>;

// False, leaving `monitors` alone, when the section cannot be opened. Otherwise replaces the
// list by the stored descriptions in index order (then other names in text order); empty values and values
// that hold no description are skipped.
bool GetMonitorsSettings(MonitorList& monitors);
// Replaces every binary value of the section by the descriptions, named 0 to n-1 in list order.
// Values of other types stay. A value that cannot be written leaves a gap in the numbering.
void SetMonitorsSettings(const MonitorList& monitors);

}
