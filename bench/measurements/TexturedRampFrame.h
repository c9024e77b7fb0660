#pragma once
// The 16-bit frame the statistics benchmarks measure on: a smooth ramp with a little texture, so that
// no piece of work meets a constant, square and packed.
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace measurementsbench {

class TexturedRampFrame {
public:
    explicit TexturedRampFrame(std::int32_t size) : m_size(size), m_values(static_cast<std::size_t>(size) * size)
    {
        for (std::int32_t row = 0; row < size; ++row)
            for (std::int32_t column = 0; column < size; ++column)
                m_values[static_cast<std::size_t>(row) * size + column] =
                    static_cast<std::uint16_t>(1000 + 7 * column + 5 * row + (column * row) % 17);
    }

    const std::vector<std::uint16_t>& Values() const { return m_values; }
    measurements::PixelStatisticsFrame Frame() const
    {
        return measurements::PixelStatisticsFrame{m_values.data(),
                                                  measurements::kPixelFormat16,
                                                  m_size * static_cast<std::int32_t>(sizeof(std::uint16_t)),
                                                  m_size,
                                                  m_size,
                                                  m_values.size() * sizeof(std::uint16_t)};
    }

private:
    std::int32_t m_size;
    std::vector<std::uint16_t> m_values;
};

}
