// What a grid answers accessibility clients: the grid itself and one simple child per cell.
// Child k of 1 to the shown count is cell k - 1; any other number, or a child that is no VT_I4
// number, is refused unless an operation says otherwise.
#include "app/automation/AccessibleElementRouting.h"
#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <json/value.h>

namespace {

// The accessible role of a cell.
constexpr LONG kCellRole = ROLE_SYSTEM_CELL;

// No result, as the grid offers neither focus, selection, navigation nor hit testing.
HRESULT NoResult(VARIANT* out)
{
    if (out != nullptr)
        VariantInit(out);
    return S_FALSE;
}

// A number of 1 to the shown count names a cell.
bool IsCell(const CThumbGrid& grid, const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= grid.GetShownCount();
}

}

HRESULT CThumbGrid::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    if (m_block == nullptr || m_block->m_hWnd == nullptr)
        return CWnd::get_accParent(parent);
    return automation::ClientObjectOf(m_block->m_hWnd, parent);
}

HRESULT CThumbGrid::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = m_shownCount;
    return S_OK;
}

HRESULT CThumbGrid::get_accChild(VARIANT, IDispatch** object)
{
    // The cells are simple elements without objects of their own.
    if (object != nullptr)
        *object = nullptr;
    return E_INVALIDARG;
}

HRESULT CThumbGrid::get_accName(VARIANT child, BSTR* name)
{
    if (automation::IsSelf(child))
        return automation::WriteText(name, GetControlName());
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteText(name, L"Thumbnail");
}

HRESULT CThumbGrid::get_accValue(VARIANT child, BSTR* value)
{
    if (automation::IsSelf(child))
        return CWnd::get_accValue(child, value);
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteNoText(value);
}

HRESULT CThumbGrid::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteText(description, automation::WriteCompactJsonWide(BuildStateJson()));
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    const Json::Value cell = BuildCellJson(GetCellItem(static_cast<int>(child.lVal) - 1));
    return automation::WriteText(description, automation::WriteCompactJsonWide(cell));
}

HRESULT CThumbGrid::get_accRole(VARIANT child, VARIANT* role)
{
    if (automation::IsSelf(child))
        return CWnd::get_accRole(child, role);
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteNumber(role, kCellRole);
}

HRESULT CThumbGrid::get_accState(VARIANT child, VARIANT* state)
{
    if (automation::IsSelf(child))
        return CWnd::get_accState(child, state);
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteNumber(state, 0);
}

HRESULT CThumbGrid::get_accHelp(VARIANT child, BSTR* help)
{
    if (automation::IsSelf(child))
        return CWnd::get_accHelp(child, help);
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteNoText(help);
}

HRESULT CThumbGrid::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    if (automation::IsSelf(child))
        return CWnd::get_accHelpTopic(helpFile, child, topic);
    if (helpFile == nullptr || topic == nullptr || !IsCell(*this, child))
        return E_INVALIDARG;
    // A cell has no help file; the topic is left as the client gave it.
    *helpFile = nullptr;
    return S_OK;
}

HRESULT CThumbGrid::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (automation::IsSelf(child))
        return CWnd::get_accKeyboardShortcut(child, shortcut);
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteNoText(shortcut);
}

HRESULT CThumbGrid::get_accFocus(VARIANT* child)
{
    return NoResult(child);
}

HRESULT CThumbGrid::get_accSelection(VARIANT* children)
{
    return NoResult(children);
}

HRESULT CThumbGrid::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (automation::IsSelf(child))
        return CWnd::get_accDefaultAction(child, action);
    if (!IsCell(*this, child))
        return E_INVALIDARG;
    return automation::WriteNoText(action);
}

HRESULT CThumbGrid::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return CWnd::accSelect(flags, child);
    if ((flags & SELFLAG_TAKESELECTION) == 0 || m_items.empty())
        return S_OK;
    if (child.lVal < 0 || child.lVal > GetItemCount())
        return E_INVALIDARG;
    CThumbnailPaletteWnd* palette = m_block != nullptr ? m_block->m_palette : nullptr;
    if (palette == nullptr)
        return S_OK;
    // The number less one is an item index as it stands, not a cell looked up in the map.
    const int index = child.lVal == CHILDID_SELF ? -1 : static_cast<int>(child.lVal) - 1;
    palette->ShowObject(m_record, false, true, index);
    palette->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return S_OK;
}

HRESULT CThumbGrid::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (automation::IsSelf(child))
        return CWnd::accLocation(left, top, width, height, child);
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || !IsCell(*this, child))
        return E_INVALIDARG;
    RECT cell{};
    (void)GetItemRect(GetCellItem(static_cast<int>(child.lVal) - 1), cell);
    if (m_hWnd == nullptr)
        return automation::WriteLocation(left, top, width, height, cell);
    ClientToScreen(&cell);
    // Through the block's own conversion, so that a cell lies where the block and its grid say
    // they are, mirrored with them for a right-to-left palette.
    CThumbnailPaletteWnd* palette = m_block != nullptr ? m_block->m_palette : nullptr;
    if (palette != nullptr && ::IsWindow(palette->GetSafeHwnd()) != FALSE) {
        palette->ScreenToClient(&cell);
        cell = m_block->GetPaletteRectOnScreen(cell);
    }
    return automation::WriteLocation(left, top, width, height, cell);
}

HRESULT CThumbGrid::accNavigate(LONG, VARIANT, VARIANT* end)
{
    return NoResult(end);
}

HRESULT CThumbGrid::accHitTest(LONG, LONG, VARIANT* child)
{
    return NoResult(child);
}

HRESULT CThumbGrid::accDoDefaultAction(VARIANT child)
{
    if (automation::IsSelf(child))
        return CWnd::accDoDefaultAction(child);
    return S_FALSE;
}
