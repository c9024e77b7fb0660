#pragma once
// The process-wide record of which frame of reference each series belongs to, keyed by the
// series' mapped UID number. Every live series information whose series and frame-of-reference
// numbers are both valid holds one reference on the entry of its series number; the entry goes
// with its last reference. Its lock is innermost: it may be taken under a series lock, and no
// other lock is taken under it.
#include <cstdint>

class SeriesFrameOfReferenceMap {
public:
    SeriesFrameOfReferenceMap() = delete;

    // Both numbers must be valid (neither 0 nor 0xFFFFFFFF), else nothing happens. Records
    // (or overwrites) the frame of reference of the series and adds one reference to it.
    static void Add(std::uint32_t seriesNumber, std::uint32_t frameOfReferenceNumber);
    // Drops one reference; the last one erases the series' entry. Nothing for an unknown series.
    static void Release(std::uint32_t seriesNumber);
    // The series' frame-of-reference number, 0 when it has none.
    static std::uint32_t Find(std::uint32_t seriesNumber);

    // A mapped UID number that names a UID: neither 0 nor 0xFFFFFFFF.
    static constexpr bool IsValidNumber(std::uint32_t number) { return number != 0 && number != 0xFFFFFFFFu; }
};
