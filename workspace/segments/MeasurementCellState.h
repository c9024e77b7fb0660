#pragma once
// The drawing state of one measurement in one position cell. The segment creates it on request
// and marks it for a new layout; the measurement code fills it the first time it draws there.
#include <cstdint>
#include <memory>

class CMeasurementText;
struct MeasurementCellValues;

struct MeasurementCellState {
    // The measurement has not drawn in the cell since the state was made or marked.
    static constexpr std::int32_t kNotDrawn = -1;

    std::int32_t index = kNotDrawn;
    // The values the measurement computed for the cell; it makes them the first time it needs
    // them there, null until then.
    std::shared_ptr<MeasurementCellValues> values;
    // The label box; the measurement code makes it when it first draws its label in the cell.
    std::shared_ptr<CMeasurementText> label;
};
