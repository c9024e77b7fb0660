#pragma once
// Cost grids for the live wire, laid out as the view hands them over: height + 2 rows of
// width + 2 values, the border a copy of the nearest pixel.
#include "views/bitmap/CLiveWire.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace livewiretest {

class CostGrid {
public:
    // `value(x, y)` of every pixel.
    CostGrid(int width, int height, const std::function<double(int, int)>& value)
        : m_width(width),
          m_height(height),
          m_cells(static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2))
    {
        for (int r = 0; r < height + 2; ++r) {
            for (int c = 0; c < width + 2; ++c) {
                const int x = std::clamp(c - 1, 0, width - 1);
                const int y = std::clamp(r - 1, 0, height - 1);
                m_cells[static_cast<std::size_t>(r * (width + 2) + c)] = value(x, y);
            }
        }
        for (int r = 0; r < height + 2; ++r)
            m_rows.push_back(m_cells.data() + static_cast<std::size_t>(r * (width + 2)));
    }

    void GiveTo(CLiveWire& wire) const { wire.SetCostGrid(m_rows.data(), m_width, m_height); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    std::vector<double> m_cells;
    std::vector<const double*> m_rows;
};

// 0 left of column `edge`, 100 from it on: the edge runs along x = edge in pixel coordinates.
inline CostGrid VerticalStep(int width, int height, int edge)
{
    return CostGrid(width, height, [edge](int x, int) { return x < edge ? 0.0 : 100.0; });
}

// 0 above row `edge`, 100 from it on.
inline CostGrid HorizontalStep(int width, int height, int edge)
{
    return CostGrid(width, height, [edge](int, int y) { return y < edge ? 0.0 : 100.0; });
}

}
