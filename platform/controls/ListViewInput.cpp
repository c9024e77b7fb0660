// What the user does to a list: clicks (Ctrl toggles, Shift extends from the anchor), keys that
// move the focus with the selection, type-ahead on item texts, the wheel, and the hot item under
// the pointer.
#include "platform/controls/ListViewControl.h"

#include "platform/controls/FoldedText.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

namespace platform {

namespace {

// A pause longer than this starts a new type-ahead search.
constexpr DWORD kTypeAheadPause = 1000;

}

void ListViewControl::Choose(int index, bool control, bool shift)
{
    if (!ValidItem(index))
        return;
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    if (single || (!control && !shift)) {
        SelectRange(index, index, false);
        m_anchor = index;
    } else if (shift) {
        if (!ValidItem(m_anchor))
            m_anchor = index;
        SelectRange(m_anchor, index, control);
    } else {
        ChangeState(index, m_selected.Contains(index) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        m_anchor = index;
    }
    SetFocusItem(index);
}

void ListViewControl::OnButtonDown(WPARAM keys, POINT point, bool right, bool doubleClick)
{
    if (GetFocus() != Window())
        SetFocus(Window());
    LVHITTESTINFO test{point, 0, -1, 0, 0};
    const int item = HitTest(&test, true);
    const bool control = (keys & MK_CONTROL) != 0;
    const bool shift = (keys & MK_SHIFT) != 0;
    DisarmLabelEdit();
    const bool editable = !right && !doubleClick && !control && !shift && (Style() & LVS_EDITLABELS) != 0 &&
                          ValidItem(item) && item == m_focus && m_selected.Contains(item) &&
                          (test.flags & LVHT_ONITEMLABEL) != 0 && test.iSubItem == 0;
    if (!ValidItem(item)) {
        if (!control && !shift && !right)
            ChangeAllStates(0, LVIS_SELECTED);
    } else if (!right && (test.flags & LVHT_ONITEMSTATEICON) != 0 && (m_exStyle & LVS_EX_CHECKBOXES) != 0) {
        // The check box flips between its two images and leaves the selection alone.
        const UINT image = (StateOf(item) & LVIS_STATEIMAGEMASK) >> 12;
        ChangeState(item, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
    } else if (right) {
        if (!m_selected.Contains(item))
            Choose(item, false, false);
        else
            SetFocusItem(item);
    } else {
        Choose(item, control, shift);
        if (ValidItem(item))
            EnsureVisible(item, true);
    }
    if (editable && ValidItem(item))
        ArmLabelEdit(item);
    const int hit = ValidItem(test.iItem) ? test.iItem : -1;
    if (right) {
        NotifyActivate(NM_RCLICK, hit, test.iSubItem, point);
    } else {
        NotifyActivate(doubleClick ? NM_DBLCLK : NM_CLICK, hit, test.iSubItem, point);
    }
}

void ListViewControl::OnMouseMove(POINT point)
{
    // The hot item follows the pointer whatever the style: custom drawing paints hot rows.
    LVHITTESTINFO test{point, 0, -1, 0, 0};
    const int item = HitTest(&test, true);
    UpdateLabelTip(test);
    if (item == m_hot)
        return;
    InvalidateItem(m_hot);
    m_hot = item;
    InvalidateItem(m_hot);
    ArmHoverSelect();
}

void ListViewControl::OnKeyDown(UINT key)
{
    NMLVKEYDOWN record{};
    record.wVKey = static_cast<WORD>(key);
    Notify(LVN_KEYDOWN, record.hdr);
    if (m_count == 0)
        return;
    const bool control = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    const int page = Report() ? PageRows() : Grid().perLine;
    const int from = ValidItem(m_focus) ? m_focus : -1;
    // In icon view a row of the grid is a step up or down (left or right when it is laid out
    // in columns).
    const bool iconColumns = !Report() && Grid().columns;
    const int vertical = Report() || iconColumns ? 1 : Grid().perLine;
    const int horizontal = iconColumns ? Grid().perLine : 1;
    int target = -1;
    switch (key) {
    case VK_UP:
        target = from < 0 ? 0 : from - vertical;
        break;
    case VK_DOWN:
        target = from < 0 ? 0 : from + vertical;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (Report())
            return;
        target = from < 0 ? 0 : from + (key == VK_LEFT ? -horizontal : horizontal);
        break;
    case VK_PRIOR:
        // To the top row shown, then a page up.
        target = from > m_top ? m_top : from - page + 1;
        break;
    case VK_NEXT: {
        const int bottom = m_top + page - 1;
        target = from < bottom ? bottom : from + page - 1;
        break;
    }
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = m_count - 1;
        break;
    case VK_SPACE:
        if (!ValidItem(m_focus))
            return;
        if ((m_exStyle & LVS_EX_CHECKBOXES) != 0) {
            const UINT image = (StateOf(m_focus) & LVIS_STATEIMAGEMASK) >> 12;
            ChangeState(m_focus, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
        } else if (control) {
            Choose(m_focus, true, false);
        }
        return;
    case 'A':
        if (control && (Style() & LVS_SINGLESEL) == 0)
            ChangeAllStates(LVIS_SELECTED, LVIS_SELECTED);
        return;
    default:
        return;
    }
    target = std::clamp(target, 0, m_count - 1);
    if (control && !shift) {
        SetFocusItem(target);
    } else {
        Choose(target, false, shift);
    }
    EnsureVisible(target, false);
}

void ListViewControl::OnChar(wchar_t character)
{
    if (character < L' ' || m_count == 0)
        return;
    const DWORD now = static_cast<DWORD>(GetMessageTime());
    if (m_typed.empty() || now - m_typedTime > kTypeAheadPause)
        m_typed.clear();
    m_typedTime = now;
    m_typed.push_back(character);
    // A first letter looks beyond the focus; a longer prefix from it.
    const int start = ValidItem(m_focus) ? (m_typed.size() == 1 ? m_focus + 1 : m_focus) : 0;
    int found = -1;
    if (OwnerData()) {
        NMLVFINDITEMW record{};
        record.iStart = start;
        record.lvfi.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
        record.lvfi.psz = m_typed.c_str();
        found = static_cast<int>(Notify(LVN_ODFINDITEMW, record.hdr));
    } else {
        for (int step = 0; step < m_count; ++step) {
            const int index = (start + step) % m_count;
            if (StartsWithFolded(TextOf(index, 0), m_typed)) {
                found = index;
                break;
            }
        }
    }
    if (!ValidItem(found))
        return;
    Choose(found, false, false);
    EnsureVisible(found, false);
}

}
