#pragma once
// The run-time identity of a studies source: its kind and, for the kinds that can exist more
// than once (external study-sending application, configured remote device or group), a serial
// unique in the process. Other kinds have serial -1.
#include <compare>
#include <cstdint>

namespace zodcm {

struct StudiesSourceKey {
    enum Kind : std::int32_t {
        kNone = 0,
        kLocalStudies = 1,
        kDicomDir = 2,
        kWorklist = 3,
        kExternalStudies = 4,
        kPriorStudies = 5,
        kRemoteDevice = 6,
    };

    // Kind 0, serial -1: no source.
    StudiesSourceKey() = default;
    // Kinds 4 and 6 take the next serial of the process (0, 1, 2 ... never reused).
    explicit StudiesSourceKey(std::int32_t sourceKind);

    // Ordered by kind, then serial.
    friend auto operator<=>(const StudiesSourceKey&, const StudiesSourceKey&) = default;

    std::int32_t kind = kNone;
    std::int32_t serial = -1;
};

}
