#pragma once
// One cell of a segment's position table: the image-set entry it shows, or a slab of several
// images with the range of positions along the image normal that it covers.
#include "core/events/intrusive_ptr.h"
#include "imagedata/Source.h"
#include "workspace/segments/PointDistance.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace odm {
class Image;
}

// The drawing state of one measurement in one cell (filled by the measurement code).
struct MeasurementCellState;

struct PositionCell {
    static constexpr std::int32_t kEmpty = -1;
    static constexpr std::int32_t kNotFilled = -2; // a follower has not looked its image up yet

    // Whether the cell names an image-set entry.
    bool HoldsEntry() const { return imageIndex >= 0; }

    std::int32_t imageIndex = kEmpty;
    utility::intrusive_ptr<ImageData::Source> source;
    std::function<bool(double)> contains;
    std::function<PointDistance(double)> distance;
    std::map<const void*, std::shared_ptr<MeasurementCellState>> measurementStates;
    std::vector<utility::intrusive_ptr<odm::Image>> slabImages;
    bool slabImagesStale = false;
};

// Cells stored column by column: cell (c, r) at r + c * rows.
class PositionTable {
public:
    // Every cell becomes a default cell.
    void Resize(std::int32_t columns, std::int32_t rows)
    {
        m_columns = columns > 0 ? columns : 0;
        m_rows = rows > 0 ? rows : 0;
        m_cells.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), PositionCell());
    }
    std::int32_t Columns() const { return m_columns; }
    std::int32_t Rows() const { return m_rows; }
    bool Contains(std::int32_t column, std::int32_t row) const
    {
        return column >= 0 && row >= 0 && column < m_columns && row < m_rows;
    }
    // The caller checks Contains first.
    PositionCell& At(std::int32_t column, std::int32_t row)
    {
        return m_cells[static_cast<std::size_t>(row) +
                       static_cast<std::size_t>(column) * static_cast<std::size_t>(m_rows)];
    }
    const PositionCell& At(std::int32_t column, std::int32_t row) const
    {
        return m_cells[static_cast<std::size_t>(row) +
                       static_cast<std::size_t>(column) * static_cast<std::size_t>(m_rows)];
    }
    // Null outside the storage.
    PositionCell* Find(std::int32_t column, std::int32_t row)
    {
        return Contains(column, row) ? &At(column, row) : nullptr;
    }
    const PositionCell* Find(std::int32_t column, std::int32_t row) const
    {
        return Contains(column, row) ? &At(column, row) : nullptr;
    }

private:
    std::vector<PositionCell> m_cells;
    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
};
