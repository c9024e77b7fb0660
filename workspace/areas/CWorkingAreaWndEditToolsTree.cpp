// What the layout-edit tools do to the layout tree: a node split into an even grid of new
// panes, a column or row taken out of a split node, and single-cell nodes folded into their
// child.
#include "workspace/areas/CWorkingAreaWnd.h"

#include <cstddef>
#include <vector>

namespace {

// Whether the node below `from` (depth first) holds `id` in one of its cells.
bool TreeHoldsCell(const std::map<std::int32_t, CWorkingAreaWnd::LayoutNode>& nodes, std::int32_t from, std::int32_t id)
{
    std::vector<std::int32_t> stack{from};
    while (!stack.empty()) {
        const auto node = nodes.find(stack.back());
        stack.pop_back();
        if (node == nodes.end())
            continue;
        for (const std::vector<std::int32_t>& row : node->second.cells) {
            for (const std::int32_t cell : row) {
                if (cell == id)
                    return true;
                stack.push_back(cell);
            }
        }
    }
    return false;
}

}

void CWorkingAreaWnd::SplitPane(std::int32_t nodeId, std::int32_t columnSplits, std::int32_t rowSplits)
{
    const auto node = m_nodes.find(nodeId);
    if (node == m_nodes.end())
        return;
    // A node outside the tree keeps its pane: there is nothing to split in its place.
    if (nodeId != m_rootNodeId && !TreeHoldsCell(m_nodes, m_rootNodeId, nodeId))
        return;
    const std::int32_t paneId = node->second.paneId;
    // Cleared first, so that replacing the node keeps the pane for the top-left cell.
    node->second.paneId = -1;
    SetEvenSplitNode(columnSplits, rowSplits, nodeId);
    const std::vector<std::vector<std::int32_t>> cells = GetNode(nodeId).cells;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        for (std::size_t column = 0; column < cells[row].size(); ++column) {
            if (row == 0 && column == 0) {
                SetLeafNode(paneId, cells[row][column]);
                continue;
            }
            CMultipleViewPane* pane = nullptr;
            SetLeafNode(CreatePane(pane), cells[row][column]);
        }
    }
}

void CWorkingAreaWnd::RemoveColumnOrRow(std::int32_t nodeId, std::int32_t column, std::int32_t row)
{
    const auto found = m_nodes.find(nodeId);
    if (found == m_nodes.end())
        return;
    LayoutNode& node = found->second;
    std::vector<std::int32_t> removed;
    if (column >= 0) {
        RemoveSplitAt(node.columnSplits, column);
        for (std::vector<std::int32_t>& cells : node.cells) {
            if (static_cast<std::size_t>(column) < cells.size()) {
                removed.push_back(cells[static_cast<std::size_t>(column)]);
                cells.erase(cells.begin() + column);
            }
        }
    } else if (row >= 0) {
        RemoveSplitAt(node.rowSplits, row);
        if (static_cast<std::size_t>(row) < node.cells.size()) {
            removed = node.cells[static_cast<std::size_t>(row)];
            node.cells.erase(node.cells.begin() + row);
        }
    }
    RemoveNodes(removed, true);
    CollapseNode(nodeId);
}

void CWorkingAreaWnd::RemoveSplitAt(std::vector<double>& splits, std::int32_t index)
{
    if (splits.empty() || index < 0)
        return;
    if (splits.size() == 1) {
        splits.clear();
        return;
    }
    const bool appended = splits.back() < 1.0;
    if (appended)
        splits.push_back(1.0);
    const auto position = static_cast<std::size_t>(index);
    if (position >= splits.size()) {
        // The empty cell behind a boundary at 1.0 goes with that boundary.
        splits.pop_back();
        return;
    }
    std::vector<double> widths(splits.size());
    for (std::size_t i = 0; i < splits.size(); ++i)
        widths[i] = i == 0 ? splits[0] : splits[i] - splits[i - 1];
    const double removedWidth = widths[position];
    widths.erase(widths.begin() + index);
    // A removed cell that took the whole node leaves the others as they are, all empty.
    const double rest = 1.0 - removedWidth;
    double sum = 0.0;
    splits.clear();
    for (const double width : widths) {
        sum += rest > 0.0 ? width / rest : width;
        splits.push_back(sum);
    }
    if (appended)
        splits.pop_back();
}

void CWorkingAreaWnd::CollapseNode(std::int32_t nodeId)
{
    std::vector<std::int32_t> stack{nodeId};
    while (!stack.empty()) {
        const auto found = m_nodes.find(stack.back());
        stack.pop_back();
        if (found == m_nodes.end())
            continue;
        LayoutNode& node = found->second;
        while (!node.cells.empty() && node.columnSplits.empty() && node.rowSplits.empty()) {
            const std::int32_t childId = node.cells.front().empty() ? -1 : node.cells.front().front();
            const auto child = m_nodes.find(childId);
            if (child == m_nodes.end() || childId == found->first) {
                // A cell without a node leaves an empty node.
                node.cells.clear();
                break;
            }
            LayoutNode taken = std::move(child->second);
            m_nodes.erase(child);
            node.paneId = taken.paneId;
            node.columnSplits = std::move(taken.columnSplits);
            node.rowSplits = std::move(taken.rowSplits);
            node.cells = std::move(taken.cells);
        }
        for (const std::vector<std::int32_t>& row : node.cells)
            stack.insert(stack.end(), row.begin(), row.end());
    }
}
