#pragma once
// The smallest and largest sample of a clipped region of a frame of stored values, for the
// window/level of a rectangle. The caller clips: every row and column passed lies inside the
// frame. Both extremes start at the first pixel of the first row, so a region of no columns or
// no rows answers that one pixel.
#include <cstddef>
#include <cstdint>

namespace views {

struct ValueRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    bool operator==(const ValueRange&) const = default;
};

struct ValueRegion {
    const std::uint8_t* pixels = nullptr;
    std::size_t rowStride = 0;
    // 1: unsigned 8-bit, 2: unsigned 16-bit, 3: the integer mean of three channels; any other
    // depth gives 0 and 0.
    int bytesPerPixel = 0;
    // Columns [firstColumn, endColumn) of rows [firstRow, endRow).
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
};

// One sample at a time.
ValueRange ScanValueRangePlain(const ValueRegion& region);
// Eight samples at a time where the processor runs the vector form (the same answer), else the
// plain scan.
ValueRange ScanValueRange(const ValueRegion& region);
// The vector form itself; only where the imaging kit runs its AVX2 loops.
ValueRange ScanValueRangeVector(const ValueRegion& region);
}
