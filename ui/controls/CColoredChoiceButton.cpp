#include "ui/controls/CColoredChoiceButton.h"

#include "platform/mfc/core/CDC.h"
#include "ui/controls/CColoredChoicePopupMenu.h"
#include "ui/controls/ChoiceSwatch.h"

const CRuntimeClass CColoredChoiceButton::kRuntimeClass =
    RuntimeClassFor<CColoredChoiceButton, CChoiceButton>("CColoredChoiceButton");

CColoredChoiceButton::CColoredChoiceButton() = default;
CColoredChoiceButton::~CColoredChoiceButton() = default;

int CColoredChoiceButton::SetCurSel(int index)
{
    const int previous = m_selection;
    const int selection = CChoiceButton::SetCurSel(index);
    if (selection != previous) {
        const ChoiceItem* item = GetItem(selection);
        m_showSwatch = item != nullptr && item->hasColor != 0;
        m_swatchColor = m_showSwatch ? item->color : m_swatchColor;
    }
    return selection;
}

bool CColoredChoiceButton::SetItemColor(int index, COLORREF color)
{
    if (index < 0 || index >= GetCount())
        return false;
    ChoiceItem& item = m_items[static_cast<std::size_t>(index)];
    item.color = color;
    item.hasColor = 1;
    if (index == m_selection) {
        m_showSwatch = true;
        m_swatchColor = color;
        if (GetSafeHwnd() != nullptr)
            Invalidate(TRUE);
    }
    return true;
}

void CColoredChoiceButton::SetItemColorByData(DWORD_PTR data, COLORREF color)
{
    if (data == 0)
        return;
    bool selectedChanged = false;
    for (int index = 0; index < GetCount(); ++index) {
        if (m_items[static_cast<std::size_t>(index)].data != data)
            continue;
        // The selected item's colour reaches the swatch here.
        SetItemColor(index, color);
        selectedChanged = selectedChanged || index == m_selection;
    }
    if (selectedChanged && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

bool CColoredChoiceButton::GetItemColor(int index, COLORREF& color) const
{
    const ChoiceItem* item = GetItem(index);
    if (item == nullptr)
        return false;
    color = item->color;
    return item->hasColor != 0;
}

void CColoredChoiceButton::SetSwatch(COLORREF color)
{
    m_showSwatch = true;
    m_swatchColor = color;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CColoredChoiceButton::ClearSwatch()
{
    m_showSwatch = false;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

CRect CColoredChoiceButton::GetTextRect(CDC& dc, const DRAWITEMSTRUCT& item)
{
    CRect rect = CChoiceButton::GetTextRect(dc, item);
    if (m_showSwatch) {
        const CRect client = item.rcItem;
        rect.left += client.Height() * 2 / 3;
    }
    return rect;
}

void CColoredChoiceButton::DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    if (m_showSwatch) {
        const CRect client = item.rcItem;
        const CRect text = GetTextRect(dc, item);
        DrawChoiceSwatch(dc.GetSafeHdc(), ChoiceSwatchRect(client, text), m_swatchColor);
    }
    CChoiceButton::DrawPushText(dc, item, state);
}

void CColoredChoiceButton::NotifyDropDown()
{
    if (!BeginDropDown())
        return;
    CColoredChoicePopupMenu menu;
    for (const ChoiceItem& item : m_items)
        menu.AddColoredItem(item.text, item.color, item.hasColor != 0, item.data);
    ShowChoicePopup(menu);
}
