/*
 * Keeps the layout tree and turns it into rectangles. Nodes live in one map and refer to their
 * cells and panes by id; a node is empty, a leaf with a pane, or split into rows of cells. The
 * setters first claim an id, which clears what hung below it, and then store the new node, so a
 * parent's reference to that id stays good. For the layout, split fractions become cell sizes and
 * these become child rectangles, with the scaled splitter width between them.
 */
#include "settings/DisplayServices.h"
#include "settings/PaneFrameSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>

namespace {

// A pixel position truncated toward zero; a product beyond the pixel range (a split far past
// 1.0) is held at its end instead of overflowing.
std::int32_t TruncatedPixels(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, ends here too and
    // never reaches the cast.
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<std::int32_t>(value);
}

}

std::int32_t CWorkingAreaWnd::NewNodeId()
{
    // 0 and -1 are never ids, and a wrapped counter steps over the ids still in use.
    auto candidate = static_cast<std::uint32_t>(m_nextNodeId);
    // Counted unsigned, so that wrapping is well defined: after 0xFFFFFFFE the next candidates
    // 0xFFFFFFFF and 0 are passed over and 1 is tried.
    while (candidate == 0U || candidate == 0xFFFFFFFFU || m_nodes.contains(static_cast<std::int32_t>(candidate)))
        ++candidate;
    m_nextNodeId = static_cast<std::int32_t>(candidate + 1U);
    return static_cast<std::int32_t>(candidate);
}

std::int32_t CWorkingAreaWnd::ClaimNodeId(std::int32_t id, bool destroyPanes)
{
    // Must be handled here, since RemoveSubtree takes -1 as the root and would clear the whole
    // tree.
    if (id == -1)
        return NewNodeId();
    RemoveSubtree(id, destroyPanes);
    return id;
}

bool CWorkingAreaWnd::HasNode(std::int32_t id) const
{
    return m_nodes.contains(id);
}

// An unknown id gives a shared empty node instead of adding one to the map. The reference to a
// real node ends with that node's removal.
const CWorkingAreaWnd::LayoutNode& CWorkingAreaWnd::GetNode(std::int32_t id) const
{
    static const LayoutNode empty;
    const auto found = m_nodes.find(id);
    return found != m_nodes.end() ? found->second : empty;
}

std::int32_t CWorkingAreaWnd::SetEmptyNode(std::int32_t id)
{
    id = ClaimNodeId(id, true);
    m_nodes[id] = LayoutNode{};
    return id;
}

// The pane must not already hang below the given id, as claiming the id destroys the panes there;
// AttachLeafNode is for that case.
std::int32_t CWorkingAreaWnd::SetLeafNode(std::int32_t paneId, std::int32_t id)
{
    id = ClaimNodeId(id, true);
    m_nodes[id] = LayoutNode{.paneId = paneId};
    return id;
}

std::int32_t CWorkingAreaWnd::AttachLeafNode(std::int32_t paneId, std::int32_t id)
{
    // The panes below the node are kept: the caller hands them on.
    id = ClaimNodeId(id, false);
    m_nodes[id] = LayoutNode{.paneId = paneId};
    return id;
}

// Two column splits and one row split make two rows of three empty cells. The split vectors must
// not be those of the node being replaced, because claiming its id erases that node before they
// are copied.
std::int32_t CWorkingAreaWnd::SetSplitNode(const std::vector<double>& columnSplits,
                                           const std::vector<double>& rowSplits, std::int32_t id)
{
    id = ClaimNodeId(id, true);
    // Stored before its cells are made, so that none of them takes the node's own id.
    LayoutNode& node = m_nodes[id];
    node = LayoutNode{.columnSplits = columnSplits, .rowSplits = rowSplits};
    std::vector<std::vector<std::int32_t>> cells(rowSplits.size() + 1);
    for (std::vector<std::int32_t>& row : cells) {
        row.reserve(columnSplits.size() + 1);
        for (std::size_t column = 0; column <= columnSplits.size(); ++column)
            row.push_back(SetEmptyNode(-1));
    }
    node.cells = std::move(cells);
    return id;
}

std::int32_t CWorkingAreaWnd::SetEvenSplitNode(std::int32_t columnSplitCount, std::int32_t rowSplitCount,
                                               std::int32_t id)
{
    const auto evenSplits = [](std::int32_t count) {
        std::vector<double> splits;
        // A count of 3 gives 0.25, 0.5 and 0.75; a count of 0 gives no splits and so a single cell
        // on that axis.
        for (std::int32_t index = 1; index <= count; ++index)
            splits.push_back(static_cast<double>(index) / static_cast<double>(count + 1));
        return splits;
    };
    return SetSplitNode(evenSplits(columnSplitCount), evenSplits(rowSplitCount), id);
}

void CWorkingAreaWnd::RemoveSubtree(std::int32_t id, bool destroyPanes)
{
    std::vector<std::int32_t> stack{id == -1 ? m_rootNodeId : id};
    RemoveNodes(stack, destroyPanes);
}

// Empties the stack, adding the cells of each node it removes; ids without a node are skipped.
// Panes are only collected on the way, so that the selection can move to a remaining pane before
// any of them is destroyed.
void CWorkingAreaWnd::RemoveNodes(std::vector<std::int32_t>& stack, bool destroyPanes)
{
    const CMultipleViewPane* const selectionPane = FindPaneWithSelection();
    std::set<std::int32_t> removedPanes;
    bool selectionRemoved = false;
    while (!stack.empty()) {
        const std::int32_t id = stack.back();
        stack.pop_back();
        const auto node = m_nodes.find(id);
        if (node == m_nodes.end())
            continue;
        if (const std::int32_t paneId = node->second.paneId; paneId != -1) {
            removedPanes.insert(paneId);
            if (selectionPane != nullptr && FindPane(paneId) == selectionPane)
                selectionRemoved = true;
        }
        for (const std::vector<std::int32_t>& row : node->second.cells)
            stack.insert(stack.end(), row.begin(), row.end());
        m_nodes.erase(node);
    }
    if (selectionRemoved) {
        for (const auto& [paneId, pane] : m_panes) {
            if (pane && !removedPanes.contains(paneId)) {
                pane->SelectView(0);
                break;
            }
        }
    }
    // Any removal ends the maximized state, whichever pane it was.
    m_maximizedPaneId = -1;
    if (destroyPanes) {
        for (const std::int32_t paneId : removedPanes)
            DestroyPaneById(paneId);
    }
}

// Splits are positions within the length left after the splitters, not sizes. A length of 108 with
// two splitters of 4 leaves 100; splits at 1/3 and 2/3 truncate to 33 and 66 and give 33, 33 and
// 34. Taking differences of positions keeps rounding errors from adding up.
std::vector<std::int32_t> CWorkingAreaWnd::ComputeCellSizes(const std::vector<double>& splits,
                                                            std::int32_t length) const
{
    const double splitter = GetSplitterWidth();
    const std::int32_t available =
        std::max(0, TruncatedPixels(static_cast<double>(length) - static_cast<double>(splits.size()) * splitter));
    std::vector<std::int32_t> sizes;
    sizes.reserve(splits.size() + 1);
    std::int32_t previous = 0;
    for (const double split : splits) {
        const std::int32_t position = TruncatedPixels(static_cast<double>(available) * split);
        sizes.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(position) - previous));
        previous = position;
    }
    // A last split at the very end leaves no entry for the cell after it, so there can be fewer
    // sizes than cells; ComputeChildRects fills up with zeros.
    if (previous < available || sizes.empty())
        sizes.push_back(available - previous);
    return sizes;
}

std::vector<CWorkingAreaWnd::ChildRect> CWorkingAreaWnd::ComputeChildRects(const LayoutNode& node,
                                                                           const RECT& rect) const
{
    std::vector<ChildRect> children;
    if (node.cells.empty())
        return children;
    std::vector<std::int32_t> heights = ComputeCellSizes(node.rowSplits, rect.bottom - rect.top);
    std::vector<std::int32_t> widths = ComputeCellSizes(node.columnSplits, rect.right - rect.left);
    if (heights.size() < node.cells.size())
        heights.resize(node.cells.size(), 0);
    if (widths.size() < node.cells.front().size())
        widths.resize(node.cells.front().size(), 0);
    const auto gap = static_cast<std::int32_t>(GetSplitterWidth());
    std::int32_t y = rect.top;
    for (std::size_t row = 0; row < node.cells.size(); ++row) {
        const std::int32_t height = heights[row];
        std::int32_t x = rect.left;
        for (std::size_t column = 0; column < node.cells[row].size(); ++column) {
            // A row longer than the first has no widths of its own for the extra cells.
            const std::int32_t width = column < widths.size() ? widths[column] : 0;
            // A cell without a node gets no rectangle, but its width still counts, so the cells
            // after it keep their places.
            if (const std::int32_t id = node.cells[row][column]; m_nodes.contains(id))
                children.push_back(ChildRect{id, RECT{x, y, x + width, y + height}});
            x += width + gap;
        }
        y += height + gap;
    }
    return children;
}

// Not rounded: a width of 3 at a scale of 1.5 gives 4.5. Callers that need whole pixels truncate
// it themselves.
double CWorkingAreaWnd::GetSplitterWidth() const
{
    return static_cast<double>(Settings::GetWindowSplitterWidth()) * Settings::GetDisplayScale();
}
