#pragma once
// What a segment asks of a pane that shows it (a grid of view cells).
#include <cstdint>
#include <vector>

class CSegment;
class CSegmentManager;
class ISegmentView;
class ISegmentWorkingArea;

class ISegmentPane {
public:
    virtual ~ISegmentPane() = default;

    virtual CSegment* GetSegment() const = 0;
    virtual void SetSegment(CSegment* segment) = 0;
    // The view in a cell, null for a cell out of range or empty.
    virtual ISegmentView* GetView(std::int32_t cell) const = 0;
    // The cell views in cell order, without pinned views and without hidden ones when asked.
    virtual std::vector<ISegmentView*> GetViews(bool skipPinned, bool skipHidden) const = 0;
    virtual std::int32_t GetColumns() const = 0;
    virtual std::int32_t GetRows() const = 0;
    // False while the pane holds a view that must stand alone.
    virtual bool AllowsGrid() const = 0;
    // The view's cell index, -1 when the view is not in the pane.
    virtual std::int32_t GetCellIndex(const ISegmentView* view) const = 0;
    virtual std::int32_t GetTag() const = 0;
    virtual std::int32_t GetKind() const = 0;

    // What follows has a neutral answer for a pane without the ability.
    virtual ISegmentView* GetSelectedView() const { return nullptr; }
    // Puts the view into the cell (the old one hidden or destroyed) and tells the manager.
    virtual bool ReplaceView(std::int32_t /*cell*/, ISegmentView* /*view*/, bool /*first*/, bool /*second*/)
    {
        return false;
    }
    // False when the grid could not be built (the old one stays).
    virtual bool SetGrid(std::int32_t /*columns*/, std::int32_t /*rows*/) { return true; }
    virtual void RefreshAll() {}
    virtual void DrawCellFrames() {}
    // Moves views of the segment whose image is needed at another cell into that cell.
    virtual void ReuseViewsForPosition() {}
    // The step of a step setting (0 or 1), at least 1.
    virtual std::int32_t GetStepSize(std::int32_t /*setting*/) const { return 1; }
    virtual void UpdateWorkingArea() {}
    virtual ISegmentWorkingArea* GetWorkingArea() const { return nullptr; }
    // The frame's segment manager; none for a pane of kind 1.
    virtual CSegmentManager* GetSegmentManager() const { return nullptr; }

    // ------------------------------------------------------------------ synchronisation
    // The pane's disabled flag; a pair member whose first pane is disabled is not linked.
    virtual bool IsDisabled() const { return false; }

    // ------------------------------------------------------------------ pinned views
    // Redraws the frame of one cell.
    virtual void DrawCellFrame(std::int32_t /*cell*/) {}
};
