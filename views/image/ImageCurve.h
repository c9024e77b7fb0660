#pragma once
// A curve stored with an image, as an image view draws it: its type of data, dimensions and point
// count, and its axes (start, step, kind 0 for the axis the samples advance along and 1 for the
// value axis, and the values, one per point, when the file holds them).
#include <cstdint>
#include <string>
#include <vector>

namespace views {

struct ImageCurve {
    struct Axis {
        std::int32_t start = 0;
        std::uint32_t step = 0;
        std::int32_t kind = 0;
        std::vector<double> values;
    };
    std::wstring typeOfData;
    std::int32_t dimensions = 0;
    std::int32_t points = 0;
    std::vector<Axis> axes;
};

}
