// What the splitter handler's preview shows for the cursor: an analysis view's drop highlight
// and the edit tool's lines in the preview state, the dragged splitters in the drag state.
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/ISegmentView.h"

#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <vector>

namespace {

constexpr int kLineHalfWidth = 3;

RECT HorizontalLine(const RECT& target, int y)
{
    return RECT{target.left, y - kLineHalfWidth, target.right, y + kLineHalfWidth};
}

RECT VerticalLine(const RECT& target, int x)
{
    return RECT{x - kLineHalfWidth, target.top, x + kLineHalfWidth, target.bottom};
}

// The lines of an edit tool of kind 1 to 7 over its target, in the order the preview windows
// take them.
std::vector<RECT> ToolLines(std::int32_t kind, const RECT& target)
{
    const int l = target.left, t = target.top, r = target.right, b = target.bottom;
    const RECT middleRow = HorizontalLine(target, (t + b) / 2);
    const RECT middleColumn = VerticalLine(target, (l + r) / 2);
    const RECT firstRow = HorizontalLine(target, t + (b - t) / 3);
    const RECT secondRow = HorizontalLine(target, b - (b - t) / 3);
    const RECT firstColumn = VerticalLine(target, l + (r - l) / 3);
    const RECT secondColumn = VerticalLine(target, r - (r - l) / 3);
    switch (kind) {
    case 1:
        return {middleRow};
    case 2:
        return {middleColumn};
    case 3:
        return {middleRow, middleColumn};
    case 4:
        return {firstRow, secondRow};
    case 5:
        return {firstColumn, secondColumn};
    case 6:
        return {firstRow, secondRow, firstColumn, secondColumn};
    case 7:
        return {target};
    default:
        return {};
    }
}

// The pane under the cursor, narrowed to the first of its user-pinned views under it; empty when
// a view met before it cannot take the drop.
RECT DropHighlight(const CWorkingAreaWnd& area, POINT cursor)
{
    std::vector<CMultipleViewPane*> panes;
    area.GetPanes(panes);
    for (const CMultipleViewPane* pane : panes) {
        if (pane->GetSafeHwnd() == nullptr)
            continue;
        RECT paneRect{};
        pane->GetWindowRect(&paneRect);
        if (!CRect(paneRect).PtInRect(cursor))
            continue;
        RECT highlight = paneRect;
        for (ISegmentView* view : pane->GetViews(false, false)) {
            if (view == nullptr)
                continue;
            const CWnd* window = view->GetWnd();
            RECT viewRect{};
            if (window != nullptr && window->GetSafeHwnd() != nullptr)
                window->GetWindowRect(&viewRect);
            if (view->GetPinState() == PinState::ByUser && CRect(viewRect).PtInRect(cursor)) {
                highlight = viewRect;
                break;
            }
            const CSegment* segment = view->GetSegment();
            if (dynamic_cast<IQuantitativeAnalysisView*>(view) != nullptr || segment == nullptr ||
                segment->IsLinkedPair()) {
                highlight = RECT{};
                break;
            }
        }
        return highlight;
    }
    return RECT{};
}

}

void CWorkingAreaWnd::CSplitterHandler::ComputeNewRects(POINT cursor, RECT (&rects)[kPreviewCount]) const
{
    CWorkingAreaWnd& area = *m_workingArea;
    POINT client = cursor;
    area.ScreenToClient(&client);
    if (m_state == State::Preview) {
        if (AnalysisViewHoldsCapture()) {
            rects[0] = DropHighlight(area, cursor);
            if (m_layered && !CRect(rects[0]).IsRectEmpty())
                area.ScreenToClient(&rects[0]);
        }
        const std::int32_t kind = GetEditToolKind(area.GetFrameMouseMode());
        const EditTarget* hit =
            kind != 0 && area.GetHostMode() != kEmbeddedHostMode ? area.HitTestEditTarget(client, kind) : nullptr;
        if (hit != nullptr) {
            RECT target = hit->targetRect;
            if (!m_layered)
                area.ClientToScreen(&target);
            const std::vector<RECT> lines = ToolLines(kind, target);
            for (std::size_t i = 0; i < lines.size() && i < kPreviewCount; ++i)
                rects[i] = lines[i];
        }
    } else if (m_state == State::Dragging) {
        RECT column{};
        RECT row{};
        area.GetSplitterHit().GetDragRects(client, column, row);
        if (!m_layered) {
            if (!CRect(column).IsRectEmpty())
                area.ClientToScreen(&column);
            if (!CRect(row).IsRectEmpty())
                area.ClientToScreen(&row);
        }
        rects[0] = column;
        rects[1] = row;
    }
}

void CWorkingAreaWnd::SplitterHit::GetDragRects(POINT cursor, RECT& columnRect, RECT& rowRect) const
{
    columnRect = RECT{};
    rowRect = RECT{};
    if (columnSplitter != -1) {
        columnRect = columnSplitterRect;
        int dx = cursor.x - startPoint.x;
        if (columnRect.left + dx < dragLimits.left)
            dx = dragLimits.left - columnRect.left;
        else if (columnRect.right + dx > dragLimits.right)
            dx = dragLimits.right - columnRect.right;
        columnRect.left += dx;
        columnRect.right += dx;
    }
    if (rowSplitter != -1) {
        rowRect = rowSplitterRect;
        int dy = cursor.y - startPoint.y;
        if (rowRect.top + dy < dragLimits.top)
            dy = dragLimits.top - rowRect.top;
        else if (rowRect.bottom + dy > dragLimits.bottom)
            dy = dragLimits.bottom - rowRect.bottom;
        rowRect.top += dy;
        rowRect.bottom += dy;
    }
}
