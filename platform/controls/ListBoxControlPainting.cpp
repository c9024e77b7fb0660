// How a list box draws its items: its own strings in the colours the parent chooses, the
// selection in highlight colours, or each item by its owner.
#include "platform/controls/ListBoxControl.h"

#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

namespace {

// Strings start this far right of the item's edge.
constexpr int kTextIndent = 2;

}

void ListBoxControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const HBRUSH background = ControlColorBrush(Window(), dc, WM_CTLCOLORLISTBOX);
    FillRect(dc, &client, background);
    const HGDIOBJ oldFont = SelectFont(dc);
    for (int index = m_top; index < Count(); ++index) {
        const RECT rect = ItemRect(index);
        if (rect.top >= client.bottom)
            break;
        PaintItem(dc, index, rect, ODA_DRAWENTIRE, background);
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

void ListBoxControl::RedrawItem(int index, UINT action) const
{
    if (!m_redraw || index < 0 || index >= Count())
        return;
    if (!OwnerDrawn()) {
        InvalidateItem(index);
        return;
    }
    const RECT rect = ItemRect(index);
    const RECT client = [this] {
        RECT area{};
        GetClientRect(Window(), &area);
        return area;
    }();
    if (rect.bottom <= 0 || rect.top >= client.bottom || IsWindowVisible(Window()) == FALSE)
        return;
    HDC dc = GetDC(Window());
    if (dc == nullptr)
        return;
    const HBRUSH background = ControlColorBrush(Window(), dc, WM_CTLCOLORLISTBOX);
    const HGDIOBJ oldFont = SelectFont(dc);
    PaintItem(dc, index, rect, action, background);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    ReleaseDC(Window(), dc);
}

void ListBoxControl::PaintItem(HDC dc, int index, const RECT& rect, UINT action, HBRUSH) const
{
    const bool selected = IsSelected(index);
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    const bool focus = m_focused && index == m_caret &&
                       (SendMessageW(Window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
    if (OwnerDrawn()) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
        item.itemID = static_cast<UINT>(index);
        item.itemAction = action;
        item.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        item.hwndItem = Window();
        item.hDC = dc;
        item.rcItem = rect;
        item.itemData = m_items[static_cast<std::size_t>(index)].data;
        if (const HWND parent = NotifiedWindow(Window()))
            SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    const COLORREF oldText = GetTextColor(dc);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (selected) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT text = rect;
    text.left += kTextIndent;
    const std::wstring& string = m_items[static_cast<std::size_t>(index)].text;
    DrawTextW(dc, string.c_str(), static_cast<int>(string.size()), &text,
              DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_EXPANDTABS);
    if (focus) {
        RECT frame = rect;
        DrawFocusRect(dc, &frame);
    }
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}

}
