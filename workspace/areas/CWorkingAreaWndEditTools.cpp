// The layout-edit tools' targets and clicks: the cells that the split tools act on, the cell
// edges next to splitters that the removing tool acts on, the hit test that matches a click
// against them, and the click that performs the tool.
#include "platform/mfc/core/CRect.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <cstdlib>
#include <vector>

namespace {

// Column and row splits of the split tools 1 to 6.
struct SplitCounts {
    std::int32_t columns;
    std::int32_t rows;
};
constexpr SplitCounts kToolSplits[] = {{0, 1}, {1, 0}, {1, 1}, {0, 2}, {2, 0}, {2, 2}};
constexpr std::int32_t kRemoveTool = 7;

constexpr std::int32_t kLeftEdge = 1;
constexpr std::int32_t kRightEdge = 2;
constexpr std::int32_t kTopEdge = 4;
constexpr std::int32_t kBottomEdge = 8;

// The edge line of a cell's hit rectangle on one side.
RECT EdgeLine(const RECT& hit, std::int32_t side)
{
    RECT line = hit;
    if (side == kLeftEdge)
        line.right = line.left;
    else if (side == kRightEdge)
        line.left = line.right;
    else if (side == kTopEdge)
        line.bottom = line.top;
    else
        line.top = line.bottom;
    return line;
}

// How far the point lies from the target's edge line, measured across the line. The line runs
// the whole length of the hit rectangle, so a point inside that rectangle lies within its ends.
long EdgeDistance(const CWorkingAreaWnd::EditTarget& target, POINT point)
{
    const RECT& line = target.targetRect;
    if (target.side == kLeftEdge || target.side == kRightEdge)
        return std::labs(static_cast<long>(point.x) - line.left);
    return std::labs(static_cast<long>(point.y) - line.top);
}

// The client rectangle less the edge controls' strips; empty without a window.
RECT LayoutRectOf(const CWorkingAreaWnd& area)
{
    CRect layout(0, 0, 0, 0);
    if (area.GetSafeHwnd() != nullptr)
        area.GetClientRect(&layout);
    area.GetLayoutRect(layout);
    return layout;
}

}

void CWorkingAreaWnd::BuildCellEditTargets()
{
    m_editTargets.clear();
    m_editTargetsAreSplitters = false;
    const RECT layout = LayoutRectOf(*this);
    std::vector<ChildRect> stack{{m_rootNodeId, layout}};
    while (!stack.empty()) {
        const ChildRect entry = stack.back();
        stack.pop_back();
        const auto node = m_nodes.find(entry.id);
        if (node == m_nodes.end())
            continue;
        if (node->second.cells.empty()) {
            m_editTargets.push_back(EditTarget{entry.id, entry.rect, entry.rect, 0, 0, 0});
            continue;
        }
        for (const ChildRect& child : ComputeChildRects(node->second, entry.rect))
            stack.push_back(child);
    }
}

void CWorkingAreaWnd::BuildSplitterEditTargets()
{
    m_editTargets.clear();
    m_editTargetsAreSplitters = true;
    const auto root = m_nodes.find(m_rootNodeId);
    if (root == m_nodes.end() || root->second.cells.empty())
        return;
    const RECT layout = LayoutRectOf(*this);
    const auto width = static_cast<std::int32_t>(GetSplitterWidth());
    const std::int32_t half = (width + 1) / 2;

    // A node to expand (side 0) or a cell edge to record, with the cell's hit rectangle.
    struct Entry {
        std::int32_t id;
        RECT rect;
        std::int32_t side;
        std::int32_t row;
        std::int32_t column;
    };
    std::vector<Entry> stack{{m_rootNodeId, layout, 0, -1, -1}};
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        const auto found = m_nodes.find(entry.id);
        if (found == m_nodes.end())
            continue;
        if (entry.side != 0) {
            m_editTargets.push_back(EditTarget{entry.id, EdgeLine(entry.rect, entry.side), entry.rect, entry.side,
                                               entry.row, entry.column});
            continue;
        }
        const LayoutNode& node = found->second;
        const RECT& rect = entry.rect;
        // Pushed last first, so that the first child is expanded first, after the node's edges.
        const std::vector<ChildRect> children = ComputeChildRects(node, rect);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back(Entry{child->id, child->rect, 0, -1, -1});
        if (!node.columnSplits.empty()) {
            const std::vector<std::int32_t> widths = ComputeCellSizes(node.columnSplits, rect.right - rect.left);
            std::int32_t x = rect.left;
            for (std::size_t i = 0; i < widths.size(); ++i) {
                const RECT hit{x - half, rect.top, x + widths[i] + half, rect.bottom};
                const auto column = static_cast<std::int32_t>(i);
                if (i > 0)
                    stack.push_back(Entry{entry.id, hit, kLeftEdge, -1, column});
                if (i + 1 < widths.size())
                    stack.push_back(Entry{entry.id, hit, kRightEdge, -1, column});
                x += widths[i] + width;
            }
        }
        if (!node.rowSplits.empty()) {
            const std::vector<std::int32_t> heights = ComputeCellSizes(node.rowSplits, rect.bottom - rect.top);
            std::int32_t y = rect.top;
            for (std::size_t i = 0; i < heights.size(); ++i) {
                const RECT hit{rect.left, y - half, rect.right, y + heights[i] + half};
                const auto row = static_cast<std::int32_t>(i);
                if (i > 0)
                    stack.push_back(Entry{entry.id, hit, kTopEdge, row, -1});
                if (i + 1 < heights.size())
                    stack.push_back(Entry{entry.id, hit, kBottomEdge, row, -1});
                y += heights[i] + width;
            }
        }
    }
}

const CWorkingAreaWnd::EditTarget* CWorkingAreaWnd::HitTestEditTarget(POINT clientPoint, std::int32_t tool)
{
    if (tool < 1 || tool > kRemoveTool)
        return nullptr;
    const bool splitters = tool == kRemoveTool;
    // A list built for the other kind of tool answers nothing about this one.
    if (m_editTargets.empty() || m_editTargetsAreSplitters != splitters) {
        if (splitters)
            BuildSplitterEditTargets();
        else
            BuildCellEditTargets();
    }
    if (!splitters) {
        for (const EditTarget& target : m_editTargets) {
            if (CRect(target.targetRect).PtInRect(clientPoint))
                return &target;
        }
        return nullptr;
    }
    const EditTarget* nearest = nullptr;
    long nearestDistance = 0;
    for (const EditTarget& target : m_editTargets) {
        if (!CRect(target.hitRect).PtInRect(clientPoint))
            continue;
        const long distance = EdgeDistance(target, clientPoint);
        // On equal distances the earlier target stays.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &target;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CWorkingAreaWnd::ApplyEditTool(std::int32_t tool, const EditTarget* target)
{
    if (target != nullptr && tool >= 1 && tool <= kRemoveTool) {
        // The target lives in the list that the tree change empties.
        const EditTarget chosen = *target;
        if (tool == kRemoveTool) {
            RemoveColumnOrRow(chosen.nodeId, chosen.columnIndex, chosen.rowIndex);
        } else {
            const SplitCounts& counts = kToolSplits[tool - 1];
            SplitPane(chosen.nodeId, counts.columns, counts.rows);
        }
        SetFrameMouseMode(0);
    }
    RecalcLayout(false, false, true);
    UpdateScrollBars();
    if (GetSafeHwnd() != nullptr)
        UpdateWindow();
}
