/*
 * Presents the palette to accessibility clients as a container whose child 1 is the scroll bar and
 * whose further children are the study blocks in m_blocks order. GetAccessibleChildCount and
 * GetAccessibleChild work with zero-based indexes, while the description and selection calls take
 * one-based child ids, subtract one and forward to the element found. For its own description the
 * palette returns the state from WriteState as compact JSON.
 */
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/ApplicationFrames.h"
#include "thumbnails/model/CThmbStudyInfo.h"

bool CThumbnailPaletteWnd::WriteState(Json::Value& state)
{
    state["vertical"] = m_vertical;
    Json::Value sortMode(Json::objectValue);
    sortMode["groupByPatientID"] = Settings::GetThumbnailsStudiesGroupByPatientID();
    sortMode["sortByStudyDate"] = Settings::GetThumbnailsStudiesSortingByDate();
    sortMode["reverse"] = Settings::GetThumbnailsStudiesReverseSorting();
    state["studySortMode"] = sortMode;
    return true;
}

// Without blocks the scroll bar is not offered either, so the count is 0. Three blocks give 4.
int CThumbnailPaletteWnd::GetAccessibleChildCount()
{
    return m_blocks.empty() ? 0 : static_cast<int>(m_blocks.size()) + 1;
}

CAccessibleChild* CThumbnailPaletteWnd::GetAccessibleChild(int index)
{
    // Index 0 is taken by the scroll bar, so an index equal to the block count is still valid:
    // with three blocks, index 3 gives m_blocks[2].
    if (m_blocks.empty() || index < 0 || index > static_cast<int>(m_blocks.size()))
        return nullptr;
    if (index == 0)
        return &ActiveScrollBar().m_accessible;
    return static_cast<CAccessibleChildWnd*>(m_blocks[static_cast<std::size_t>(index) - 1]);
}

HRESULT CThumbnailPaletteWnd::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
        Json::Value state(Json::objectValue);
        if (WriteState(state))
            return automation::WriteText(description, automation::WriteCompactJsonWide(state));
    }
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return CAccessibleWnd<CWnd>::get_accDescription(child, description);
    // A negative id passes the count test, but GetAccessibleChild answers it with null, which ends
    // as E_INVALIDARG.
    CAccessibleChild* element =
        child.lVal - 1 < GetAccessibleChildCount() ? GetAccessibleChild(static_cast<int>(child.lVal) - 1) : nullptr;
    return element != nullptr ? element->get_accDescription(description) : E_INVALIDARG;
}

HRESULT CThumbnailPaletteWnd::get_accState(VARIANT, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    state->vt = VT_I4;
    // The handle is tested first, so a palette without a window reports invisible. The child
    // argument is ignored: any child id gets the palette's own state.
    state->lVal = m_hWnd != nullptr && IsWindowVisible() != FALSE ? 0 : STATE_SYSTEM_INVISIBLE;
    return S_OK;
}

HRESULT CThumbnailPaletteWnd::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // For the palette itself the answer is S_OK even when no focus was requested or no tools panel
    // was found.
    if (child.lVal == CHILDID_SELF) {
        // Outside its bar the main palette lies on the tools panel's Thumbnails page, which
        // takes the focus for it.
        if ((flags & SELFLAG_TAKEFOCUS) != 0 && GetThumbnailsBar() == nullptr && m_mainPalette) {
            auto* frame = dynamic_cast<CGenericFrameWnd*>(ApplicationFrames::MainFrame());
            ToolsPanelServices& tools = GetToolsPanelServices();
            if (CToolsGenericDlg* panel = frame != nullptr ? tools.GetToolsPanelOf(*frame) : nullptr) {
                tools.ShowPage(*panel, frames::kThumbnailsToolsPage, true);
                tools.SelectThumbnailsPage(*panel);
            }
        }
        return S_OK;
    }
    CAccessibleChild* element = child.lVal >= 1 && child.lVal - 1 < GetAccessibleChildCount()
                                    ? GetAccessibleChild(static_cast<int>(child.lVal) - 1)
                                    : nullptr;
    return element != nullptr ? element->accSelect(flags) : E_INVALIDARG;
}

HRESULT CThumbnailPaletteWnd::CThumbnailsScrollBar::get_accName(VARIANT child, BSTR* name)
{
    // The name is a fixed, untranslated text, so clients can look the bar up by it in any
    // interface language.
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return automation::WriteText(name, L"ThumbnailsScrollBar");
    return CScrollBarEx::get_accName(child, name);
}
