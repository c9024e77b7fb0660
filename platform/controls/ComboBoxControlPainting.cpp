// How a combo box draws itself: a sunken edge round the field in the colours the parent
// chooses, the drop-down button, and for a drop-down list the selected item (in highlight
// colours while the box has the focus), or the item drawn by the owner.
#include "platform/controls/ComboBoxControl.h"

#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

namespace platform {

namespace {

// The selected item's text starts this far right of the field's edge.
constexpr int kFieldTextIndent = 2;

}

void ComboBoxControl::Paint(HDC dc) const
{
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    // The field has an edit's colours, a disabled one a static's.
    const HBRUSH background = ControlColorBrush(Window(), dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    RECT frame = FieldFrame();
    FillRect(dc, &frame, background);
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    if (TheKind() != Kind::Simple) {
        RECT button = ButtonRect();
        DrawFrameControl(dc, &button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (m_dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    }
    if (TheKind() == Kind::DropDownList)
        PaintField(dc, FieldRect());
}

void ComboBoxControl::PaintField(HDC dc, const RECT& field) const
{
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    const bool highlighted = m_focused && !m_dropped && enabled;
    RECT item{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
    if (OwnerDrawn()) {
        DRAWITEMSTRUCT record{};
        record.CtlType = ODT_COMBOBOX;
        record.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
        record.itemID = static_cast<UINT>(m_selection);
        record.itemAction = ODA_DRAWENTIRE;
        record.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        record.hwndItem = Window();
        record.hDC = dc;
        record.rcItem = item;
        record.itemData = m_selection >= 0 ? static_cast<ULONG_PTR>(ToList(LB_GETITEMDATA, static_cast<WPARAM>(m_selection))) : 0;
        if (const HWND parent = NotifiedWindow(Window()))
            SendMessageW(parent, WM_DRAWITEM, record.CtlID, reinterpret_cast<LPARAM>(&record));
        return;
    }
    const COLORREF oldText = GetTextColor(dc);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (highlighted) {
        FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const HGDIOBJ oldFont = SelectFont(dc);
    const std::wstring text = m_selection >= 0 ? ItemText(m_selection) : std::wstring();
    RECT place{item.left + kFieldTextIndent, item.top, item.right, item.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    if (highlighted && (SendMessageW(Window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0)
        DrawFocusRect(dc, &item);
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
}

}
