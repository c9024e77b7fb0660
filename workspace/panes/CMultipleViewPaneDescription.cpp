// What a pane tells automation clients: its grid, window handle and selected and maximised cell
// as JSON, and the views of its cells as its accessible children.
#include "workspace/panes/CMultipleViewPane.h"

#include "app/automation/CompactJson.h"
#include "workspace/areas/AccessibleSelectedState.h"
#include "workspace/segments/ISegmentView.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Any value other than the four named ones yields "REGULAR", so the JSON carries a grid type name
// whatever m_gridType holds.
const char* PaneGridTypeName(std::int32_t gridType)
{
    switch (gridType) {
    case CMultipleViewPane::LEFT_VIEWS:
        return "LEFT_VIEWS";
    case CMultipleViewPane::RIGHT_VIEWS:
        return "RIGHT_VIEWS";
    case CMultipleViewPane::TOP_VIEWS:
        return "TOP_VIEWS";
    case CMultipleViewPane::BOTTOM_VIEWS:
        return "BOTTOM_VIEWS";
    default:
        return "REGULAR";
    }
}

}

std::wstring CMultipleViewPane::GetStateJson() const
{
    Json::Value state(Json::objectValue);
    // A pane without a window reports handle 0.
    state["segmentHandle"] = Json::Int64(reinterpret_cast<std::intptr_t>(GetSafeHwnd()));
    state["gridType"] = PaneGridTypeName(m_gridType);
    state["gridColumns"] = m_columns;
    state["gridRows"] = m_rows;
    // -1 stands for no cell, and the key is then left out instead of written as -1. With 2
    // columns, 1 row, cell 1 selected and none maximised, the JSON has viewSelected 1 and no
    // viewMaximized.
    if (m_selectedCell != -1)
        state["viewSelected"] = m_selectedCell;
    if (m_maximizedCell != -1)
        state["viewMaximized"] = m_maximizedCell;
    return automation::WriteCompactJsonWide(state);
}

HRESULT CMultipleViewPane::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return automation::WriteText(description, GetStateJson());
    // A cell's view answers with its own description; any other child is refused there.
    return CAccessibleWnd<CWnd>::get_accDescription(child, description);
}

HRESULT CMultipleViewPane::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    // The null check above has to come first, as *state is dereferenced in the call itself.
    return WithSelectedBit(CAccessibleWnd<CWnd>::get_accState(child, state), child, *state, m_selectedCell != -1);
}

int CMultipleViewPane::GetAccessibleChildCount()
{
    // The smaller number wins, which keeps each index below the count inside m_cells: a 2 by 2
    // grid with 3 stored cells gives 3, a 1 by 2 grid with 4 gives 2.
    return std::min(m_columns * m_rows, static_cast<std::int32_t>(m_cells.size()));
}

CAccessibleChild* CMultipleViewPane::GetAccessibleChild(int index)
{
    // Negative indexes must be refused before the cast to size_t, which would turn them into huge
    // ones.
    if (index < 0 || index >= GetAccessibleChildCount())
        return nullptr;
    ISegmentView* view = m_cells[static_cast<std::size_t>(index)].view;
    // A cell without a view still counts as a child but answers null here.
    return view != nullptr ? view->GetViewAccessibleChild() : nullptr;
}
