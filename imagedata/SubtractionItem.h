#pragma once
// The subtraction recorded with a stored subtracted thumbnail, from which a subtraction entry is
// made.
#include <cstdint>
#include <vector>

namespace ImageData {

struct SubtractionItem {
    std::int32_t operation = 0;   // non-zero: time interval differencing
    std::int32_t liveFrame = 0;
    std::int32_t columnShift = 0;
    std::int32_t rowShift = 0;
    std::int32_t tidOffset = 0;
    std::vector<std::int32_t> maskFrames;
    std::vector<std::int32_t> averagingFrames;
};

}
