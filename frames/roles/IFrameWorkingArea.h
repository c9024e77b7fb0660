#pragma once
// What the frames ask of a working area: its window, its panes and their layout, the enlarged
// (maximised) pane, its kind and its scroll bars. The working areas implement it.
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <vector>

class CWnd;
class IFramePane;

class IFrameWorkingArea {
public:
    virtual ~IFrameWorkingArea() = default;

    // --- The window and the panes
    // Creates the area's window as a child of `parent`, showing one pane over its whole client
    // area until a layout is applied; false when it cannot be made.
    [[nodiscard]] virtual bool CreateAreaWindow(LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                                UINT id) = 0;
    // The window object of the area (its window may not exist yet).
    virtual CWnd* GetAreaWindow() = 0;
    // Appends the area's panes in pane order.
    virtual void GetPanes(std::vector<IFramePane*>& panes) const = 0;
    // The first pane that has a selected view, or null.
    virtual IFramePane* FindPaneWithSelection() const = 0;
    // Lays the area's panes out again over its present client rectangle.
    virtual void RecalcLayout() = 0;

    // --- The enlarged pane
    // Whether the area can enlarge (none enlarged, and more than one pane or one pane of several
    // cells), whether a pane is enlarged, and which.
    virtual bool CanEnlargeView() const = 0;
    virtual bool IsPaneMaximized() const = 0;
    virtual IFramePane* GetMaximizedPane() const = 0;
    // Enlarges the pane of the selected view.
    virtual void MaximizeSelectedPane() = 0;
    // Gives up the enlarged pane when there is one: the area forgets it, lays itself out again
    // and restores the pane's cells.
    virtual void RestoreMaximizedPane() = 0;

    // --- The kind of area and its marks
    // 2 marks the inner working area of an embedded working area.
    virtual std::int32_t GetHostMode() const = 0;
    // For the inner working area of an embedded working area, the embedded area's kind (5
    // waveforms); 0 for any other area.
    virtual std::int32_t GetEmbeddedKind() const = 0;
    // The mark of the working area that shows the analyses.
    virtual bool IsQAWorkingArea() const = 0;
    virtual void SetQAWorkingArea(bool qa) = 0;
    // Shows or hides the scroll bars and lays the area out again.
    virtual void ShowScrollBars(bool visible) = 0;

    // --- What the areas do not answer yet: no active pane, no drag, no scroll bar sizes, no
    // frames or indicators to draw, no dimension rows to move and no stored pane layout
    // The pane with the area's current pane number, or null.
    virtual IFramePane* GetActivePane() const { return nullptr; }
    // The mouse-tracking state: 0 none, 1 and 2 while the user drags in the area.
    virtual std::int32_t GetTrackingState() const { return 0; }
    // The width of the vertical scroll bar (cx) and the height of the horizontal one (cy).
    virtual SIZE GetScrollBarSizes() const { return {}; }
    // Whether the area shows no frame indicators now, and whether its panes draw frames.
    virtual bool HidesFrameIndicators() const { return false; }
    virtual bool DrawsPaneFrames() const { return false; }
    // One line step of the dimension scroll bar (-1 left, +1 right); whether that scroll bar's
    // range is not empty (also at either end of it).
    virtual void ScrollDimensionRows(std::int32_t /*delta*/) {}
    virtual bool HasDimensionRowsToScroll() const { return false; }
    // The selected view's series subset moves on to the next splitting dimension of its series,
    // cyclically; whether it can.
    virtual void CycleSplitDimension() {}
    virtual bool CanCycleSplitDimension() const { return false; }
    // Reads the pane layout from the key (value "Layout"); a damaged value keeps the default.
    virtual void LoadPaneLayout(const std::wstring& /*key*/) {}
};
