// The drawing states that measurements keep per position cell, looked up through the view that
// shows the cell.
#include "workspace/segments/CSegment.h"

#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/MeasurementCellState.h"

#include <memory>

MeasurementCellState* CSegment::GetMeasurementViewState(const ISegmentView* view, const void* measurement, bool create)
{
    if (m_measurementStatesStale != 0) {
        // Every label is laid out anew the next time its measurement draws.
        for (std::int32_t column = 0; column < m_tableColumns; ++column) {
            for (std::int32_t row = 0; row < m_tableRows; ++row) {
                PositionCell* cell = m_positionTable.Find(column, row);
                if (cell == nullptr)
                    continue;
                for (auto& [key, state] : cell->measurementStates)
                    state->index = MeasurementCellState::kNotDrawn;
            }
        }
        m_measurementStatesStale = 0;
    }
    // A view nested in another stands for its host's cell.
    const PackedPosition position = GetViewPosition(view);
    if (position.IsNone())
        return nullptr;
    PositionCell* cell = m_positionTable.Find(position.column, position.row);
    if (cell == nullptr)
        return nullptr;
    auto& states = cell->measurementStates;
    if (const auto found = states.find(measurement); found != states.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto state = std::make_shared<MeasurementCellState>();
    MeasurementCellState* result = state.get();
    states.emplace(measurement, std::move(state));
    return result;
}
