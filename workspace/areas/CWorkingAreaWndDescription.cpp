// What a working area tells automation clients: its layout tree in screen coordinates as JSON
// (splitter rectangles, which leaf holds which pane, the maximised and the selected pane), and
// its accessible children, the edge controls that exist followed by each pane and its palette.
#include "workspace/areas/CWorkingAreaWnd.h"

#include "app/automation/CompactJson.h"
#include "app/core/CQuenryApp.h"
#include "platform/mfc/core/CRect.h"
#include "workspace/areas/AccessibleSelectedState.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/IColorPaletteView.h"

#include <json/value.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

Json::Value AreaJsonRect(const RECT& rect)
{
    Json::Value value(Json::objectValue);
    value["top"] = rect.top;
    value["left"] = rect.left;
    value["bottom"] = rect.bottom;
    value["right"] = rect.right;
    return value;
}

// Where each splitter of one axis lies: the gap of `gap` pixels after the cell of the same
// index, with the cells as wide as the layout tree's own cell sizes.
std::vector<std::pair<std::int32_t, std::int32_t>> AreaJsonSplitterSpans(std::vector<std::int32_t> sizes,
                                                                         std::size_t splits, std::int32_t start,
                                                                         std::int32_t gap)
{
    if (sizes.size() < splits + 1)
        sizes.resize(splits + 1, 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    std::int32_t position = start;
    for (std::size_t i = 0; i < splits; ++i) {
        position += sizes[i];
        spans.emplace_back(position, position + gap);
        position += gap;
    }
    return spans;
}

}

std::wstring CWorkingAreaWnd::GetStateJson()
{
    Json::Value state(Json::objectValue);
    state["layout"] = Json::Value(Json::nullValue);
    WriteLayoutJson(state["layout"]);
    if (GetMaximizedPane() != nullptr)
        state["viewMaximized"] = true;
    if (FindPaneWithSelection() != nullptr)
        state["viewSelected"] = true;
    return automation::WriteCompactJsonWide(state);
}

void CWorkingAreaWnd::WriteLayoutJson(Json::Value& value)
{
    CRect rect(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rect);
    GetLayoutRect(rect);
    if (GetSafeHwnd() != nullptr) {
        ClientToScreen(&rect);
        // A mirrored window's client rectangle maps to a screen rectangle whose left lies right
        // of its right where the platform mirrors the coordinates; the edges are exchanged back,
        // so that the description always reads from left to right.
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && rect.left > rect.right)
            std::swap(rect.left, rect.right);
    }
    std::int32_t leafCounter = 0;
    WriteNodeJson(m_rootNodeId, value, rect, leafCounter);
}

void CWorkingAreaWnd::WriteNodeJson(std::int32_t nodeId, Json::Value& value, RECT nodeRect, std::int32_t& leafCounter)
{
    if (!HasNode(nodeId))
        return;
    const LayoutNode& node = GetNode(nodeId);
    // An empty node without a pane stands for no layout at all; it still takes its number.
    if (node.cells.empty() && FindPane(node.paneId) == nullptr) {
        ++leafCounter;
        return;
    }
    value = Json::Value(Json::objectValue);
    const auto gap = static_cast<std::int32_t>(GetSplitterWidth());

    // Column splitters span the node's height, row splitters its width.
    const auto writeSplits = [&](const char* key, const std::vector<double>& splits, bool columns) {
        if (splits.empty())
            return;
        const std::int32_t start = columns ? nodeRect.left : nodeRect.top;
        const std::int32_t length = columns ? nodeRect.right - nodeRect.left : nodeRect.bottom - nodeRect.top;
        const auto spans = AreaJsonSplitterSpans(ComputeCellSizes(splits, length), splits.size(), start, gap);
        Json::Value& list = value[key];
        list = Json::Value(Json::arrayValue);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const auto [from, to] = spans[i];
            Json::Value split(Json::objectValue);
            split["pos"] = splits[i];
            split["rect"] = AreaJsonRect(columns ? RECT{from, nodeRect.top, to, nodeRect.bottom}
                                                 : RECT{nodeRect.left, from, nodeRect.right, to});
            list.append(split);
        }
    };
    writeSplits("horizSplits", node.columnSplits, true);
    writeSplits("vertSplits", node.rowSplits, false);

    if (node.cells.empty()) {
        if (CMultipleViewPane* pane = FindPane(node.paneId)) {
            value["segmentIndex"] = leafCounter;
            value["segmentHandle"] = Json::Int64(reinterpret_cast<std::intptr_t>(pane->GetSafeHwnd()));
            if (pane == GetMaximizedPane())
                value["viewMaximized"] = true;
            if (pane == FindPaneWithSelection())
                value["viewSelected"] = true;
        }
        ++leafCounter;
        return;
    }

    // The child rectangles come in cell order, one for every cell whose node exists.
    const std::vector<ChildRect> children = ComputeChildRects(node, nodeRect);
    std::size_t child = 0;
    Json::Value& rows = value["rows"];
    rows = Json::Value(Json::arrayValue);
    for (const std::vector<std::int32_t>& cells : node.cells) {
        Json::Value row(Json::objectValue);
        Json::Value& columns = row["columns"];
        columns = Json::Value(Json::arrayValue);
        for (const std::int32_t cell : cells) {
            Json::Value described(Json::nullValue);
            if (HasNode(cell) && child < children.size())
                WriteNodeJson(cell, described, children[child++].rect, leafCounter);
            columns.append(described);
        }
        rows.append(row);
    }
}

CWnd* CWorkingAreaWnd::GetAccessibleParent()
{
    return dynamic_cast<CWnd*>(GetThreadFrameWnd());
}

HRESULT CWorkingAreaWnd::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    return CAccessibleWnd<CWnd>::get_accParent(parent);
}

HRESULT CWorkingAreaWnd::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return automation::WriteText(description, GetStateJson());
    return CAccessibleWnd<CWnd>::get_accDescription(child, description);
}

HRESULT CWorkingAreaWnd::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    return WithSelectedBit(CAccessibleWnd<CWnd>::get_accState(child, state), child, *state,
                           FindPaneWithSelection() != nullptr);
}

int CWorkingAreaWnd::GetAccessibleChildCount()
{
    int controls = 0;
    for (std::int32_t i = 0; i < kEdgeControlCount; ++i) {
        if (GetEdgeControl(i) != nullptr)
            ++controls;
    }
    return controls + 2 * static_cast<int>(m_panes.size());
}

CAccessibleChild* CWorkingAreaWnd::GetAccessibleChild(int index)
{
    if (index < 0)
        return nullptr;
    int n = index;
    for (std::int32_t i = 0; i < kEdgeControlCount; ++i) {
        CWnd* control = GetEdgeControl(i);
        if (control == nullptr)
            continue;
        if (n == 0)
            return AccessibleElementOf(control);
        --n;
    }
    if (n >= 2 * static_cast<int>(m_panes.size()))
        return nullptr;
    std::int32_t order = n / 2;
    if (n % 2 == 0)
        return GetPaneByOrder(m_rootNodeId, order);
    IColorPaletteView* palette = GetPaletteByOrder(m_rootNodeId, order);
    return palette != nullptr ? AccessibleElementOf(&palette->GetWnd()) : nullptr;
}

CAccessibleChild* CWorkingAreaWnd::AccessibleElementOf(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    // The program's accessible windows are elements themselves and keep their own object.
    if (auto* own = dynamic_cast<CAccessibleChildWnd*>(window))
        return own;
    // Elements of windows that are no edge control or palette any more (or whose handle
    // changed) are let go first; only the windows listed now are certain to live.
    std::set<std::pair<const CWnd*, HWND>> listed;
    for (std::int32_t i = 0; i < kEdgeControlCount; ++i) {
        if (const CWnd* control = GetEdgeControl(i))
            listed.emplace(control, control->GetSafeHwnd());
    }
    for (const auto& [id, pane] : m_panes) {
        if (IColorPaletteView* palette = GetColorPalette(pane.get(), false))
            listed.emplace(&palette->GetWnd(), palette->GetWnd().GetSafeHwnd());
    }
    std::erase_if(m_accessibleElements, [&listed](const auto& entry) { return !listed.contains(entry.first); });
    auto& element = m_accessibleElements[{window, window->GetSafeHwnd()}];
    if (!element)
        element = std::make_unique<CAccessibleChildWnd>(window);
    return element.get();
}
