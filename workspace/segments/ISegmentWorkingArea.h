#pragma once
// What a segment asks of the working area that holds its panes.
#include <cstdint>
#include <vector>

class ISegmentPane;
class ISegmentView;

class ISegmentWorkingArea {
public:
    virtual ~ISegmentWorkingArea() = default;
    // Hides the scroll bars, then shows those of the selected pane's segment.
    virtual void UpdateScrollBars() = 0;
    // Appends the area's panes.
    virtual void GetPanes(std::vector<ISegmentPane*>& panes) const = 0;
    // 2 for the inner area of an embedded working area, else 0 (1 for another use).
    virtual std::int32_t GetKind() const = 0;

    // What follows has a neutral answer for an area without the ability.
    // 0 none, 1 the fused series of a fusion view, 2 its third series: a column step then
    // changes that series' dimension key instead of the scroll column.
    virtual std::int32_t GetDimensionTarget() const { return 0; }
    // The embedded working area whose inner area this is, or null.
    virtual ISegmentWorkingArea* GetEmbeddingArea() const { return nullptr; }
    // A curved-reformation area's first section view among the segments of its panes, or null.
    virtual ISegmentView* GetFirstSectionView() const { return nullptr; }

    // --- curved reformation path
    // A curved-reformation area opens or updates its current path for the series its segment
    // shows; nothing for another area.
    virtual void OpenForSeries() {}
};

// The embedded working area whose inner area holds the view's pane, or null.
ISegmentWorkingArea* GetEmbeddedWorkingAreaOfView(const ISegmentView* view);
