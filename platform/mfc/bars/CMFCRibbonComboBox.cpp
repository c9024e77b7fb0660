/*
 * Keeps a list of items with one selected index and shows the selection in a box with a drop
 * button. A click leads through OnClick and DropDownMenu to the popup list; the chosen row comes
 * back through OnChoosePopupRow to OnSelectItem, which selects the item and then sends the
 * command. SelectItem alone sends nothing, so programs can set the selection quietly. The index is
 * -1 or lies within the items, and drawing relies on that.
 */
#include "platform/mfc/bars/CMFCRibbonComboBox.h"

#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/RibbonListPopup.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonComboBox::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonComboBox, CMFCRibbonEdit>("CMFCRibbonComboBox");

// Any negative width means the default: at an interface scale of 1.5 it gives 108 * 1.5 = 162
// pixels. A width of 0 is taken as given.
CMFCRibbonComboBox::CMFCRibbonComboBox(UINT id, BOOL hasEditBox, int width, LPCWSTR label, int image)
    : CMFCRibbonEdit(id, width >= 0 ? width : static_cast<int>(kDefaultWidth * GetGlobalData().GetInterfaceScale()),
                     label, image),
      m_bHasEditBox(hasEditBox)
{
}

CMFCRibbonComboBox::~CMFCRibbonComboBox() = default;

int CMFCRibbonComboBox::AddItem(LPCWSTR text, DWORD_PTR data)
{
    // The open list shows the items as they were.
    ClosePopupList();
    m_items.push_back(Item{text != nullptr ? text : L"", data});
    return GetCount() - 1;
}

void CMFCRibbonComboBox::RemoveAllItems()
{
    ClosePopupList();
    m_items.clear();
    // The old index would point past the emptied list.
    m_iSelIndex = -1;
}

std::wstring CMFCRibbonComboBox::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return m_items[static_cast<std::size_t>(index)].text;
}

DWORD_PTR CMFCRibbonComboBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    return m_items[static_cast<std::size_t>(index)].data;
}

// An index outside the items clears the selection but leaves the edit field's text as it was.
BOOL CMFCRibbonComboBox::SelectItem(int index)
{
    const bool inside = index >= 0 && index < GetCount();
    m_iSelIndex = inside ? index : -1;
    if (inside && m_bHasEditBox)
        SetEditText(GetItem(index));
    return inside ? TRUE : FALSE;
}

BOOL CMFCRibbonComboBox::SelectItem(DWORD_PTR data)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.data == data; });
    return SelectItem(found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1);
}

BOOL CMFCRibbonComboBox::SelectItem(LPCWSTR text)
{
    const std::wstring wanted = text != nullptr ? text : L"";
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.text == wanted; });
    return SelectItem(found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1);
}

// An index outside the items still clears the selection, yet sends no command. The selection is
// set first because the handler reads it.
void CMFCRibbonComboBox::OnSelectItem(int item)
{
    if (SelectItem(item))
        NotifyCommand();
}

CRect CMFCRibbonComboBox::GetBoxRectOnBar() const
{
    CMFCRibbonBar* bar = m_pRibbonBar;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return GetBoxRect(nullptr);
    CClientDC dc(bar);
    // The label before the box is measured with this font, so clicks and the list meet the box
    // where it was drawn. The old font goes back in before the DC is released.
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    const CRect box = GetBoxRect(&dc);
    dc.SelectObject(old);
    return box;
}

int CMFCRibbonComboBox::GetBoxExtraWidth() const
{
    // The drop button's width plus the one pixel of frame at its right.
    return static_cast<int>(GetStandardImageSize().cx) + 1;
}

CRect CMFCRibbonComboBox::GetDropButtonRect(const CRect& box) const
{
    // The button lies one pixel inside the frame. With an image width of 16 and a box from 100 to
    // 200 it spans 183 to 199; in a box narrower than the image its width is cut to the box's.
    const int buttonWidth = std::min(static_cast<int>(box.Width()), static_cast<int>(GetStandardImageSize().cx));
    return CRect{box.right - 1 - buttonWidth, box.top + 1, box.right - 1, box.bottom - 1};
}

BOOL CMFCRibbonComboBox::DropDownMenu()
{
    if (m_items.empty() || m_bIsDisabled)
        return FALSE;
    std::vector<RibbonListRow> rows;
    rows.reserve(m_items.size());
    // One row per item in the same order, so a row's number is its item's index, as
    // OnChoosePopupRow expects.
    for (const Item& item : m_items) {
        RibbonListRow row;
        row.text = RibbonListRow::ShownAsItStands(item.text);
        row.command = m_nID;
        rows.push_back(std::move(row));
    }
    return ShowPopupList(std::move(rows), m_iSelIndex, GetBoxRectOnBar());
}

void CMFCRibbonComboBox::OnClick(CPoint point)
{
    if (m_bIsDisabled)
        return;
    // With an edit field the edit window takes the clicks on the text.
    if (m_bHasEditBox && !GetDropButtonRect(GetBoxRectOnBar()).PtInRect(point))
        return;
    DropDownMenu();
}

void CMFCRibbonComboBox::OnChoosePopupRow(int row)
{
    // The box is drawn again later, from the selection then; the command's handler may take
    // the combo away (close the toolbar holding it, empty its bar), so it is the last thing.
    Redraw();
    OnSelectItem(row);
}

void CMFCRibbonComboBox::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonEdit::CopyFrom(source);
    if (const auto* combo = dynamic_cast<const CMFCRibbonComboBox*>(&source)) {
        m_items = combo->m_items;
        m_iSelIndex = combo->m_iSelIndex;
        m_bHasEditBox = combo->m_bHasEditBox;
    }
}

CRect CMFCRibbonComboBox::GetEditWindowRect(const CRect& box) const
{
    CRect rect = CMFCRibbonEdit::GetEditWindowRect(box);
    // The field ends where the drop button starts; the outer max keeps its width from turning
    // negative in a very narrow box.
    rect.right = std::max(rect.left, std::min(rect.right, GetDropButtonRect(box).left));
    return rect;
}

void CMFCRibbonComboBox::OnAfterChangeRect(CDC* dc)
{
    // The edit class's handling is skipped as a whole without an edit field.
    if (m_bHasEditBox)
        CMFCRibbonEdit::OnAfterChangeRect(dc);
}

void CMFCRibbonComboBox::OnDraw(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    const CGlobalData& data = GetGlobalData();
    const CRect box = GetBoxRect(dc);
    DrawLabel(dc, box);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->GetTextColor();
    if (!box.IsRectEmpty()) {
        dc->FillSolidRect(&box, m_bIsDisabled ? data.clrBtnFace : data.clrWindow);
        dc->Draw3dRect(&box, data.clrBarShadow, data.clrBarHilite);
        const CRect button = GetDropButtonRect(box);
        manager->OnDrawComboDropButton(dc, button, m_bIsDisabled, m_bIsDroppedDown, m_bIsHighlighted, nullptr);
        // The text is painted with an edit field too, whose window then covers it. It stops at the
        // drop button, and an ampersand shows as itself.
        if (m_iSelIndex >= 0) {
            CRect text{box.left + kMargin, box.top, button.left, box.bottom};
            dc->SetTextColor(m_bIsDisabled ? data.clrGrayedText : data.clrWindowText);
            dc->DrawText(GetItem(m_iSelIndex), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    // The DC is the caller's, so its text colour and background mode are put back.
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}
