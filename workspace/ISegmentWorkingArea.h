#pragma once
// What a segment asks of the working area that holds its panes.
#include <cstdint>
#include <vector>

class ISegmentPane;

class ISegmentWorkingArea {
public:
    virtual ~ISegmentWorkingArea() = default;
    // Hides the scroll bars, then shows those of the selected pane's segment.
    virtual void UpdateScrollBars() = 0;
    // Appends the area's panes.
    virtual void GetPanes(std::vector<ISegmentPane*>& panes) const = 0;
    // 2 for the inner area of an embedded working area, else 0 (1 for another use).
    [[nodiscard]] virtual std::int32_t GetKind() const = 0;
};
