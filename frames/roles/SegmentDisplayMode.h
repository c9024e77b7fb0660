#pragma once
// How a segment lays its images out in its view grid: one column of the stack, the whole
// position table as a matrix, or every image of its image set in one column.
#include <cstdint>

enum class SegmentDisplayMode : std::int32_t {
    Stack = 0,
    Matrix = 1,
    All = 2,
};
