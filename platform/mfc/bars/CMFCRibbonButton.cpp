/*
 * Implements a ribbon button that draws an image, a text and an arrow, and that either sends its
 * command or drops down a list of its sub-items. A click goes through OnClick to NotifyCommand or
 * to DropDownMenu, which builds the rows and hands them to ShowPopupList; a chosen row returns
 * through OnChoosePopupRow and becomes a click on the sub-item. The open list refers to the button
 * and its sub-items, so it is closed before either changes or goes. Measuring and drawing share
 * TakesImageRoom and the same margins, and have to stay in step.
 */
#include "platform/mfc/bars/CMFCRibbonButton.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/bars/RibbonListPopup.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonButton, CMFCRibbonBaseElement>("CMFCRibbonButton");

CMFCRibbonButton::CMFCRibbonButton(UINT id, LPCWSTR text, int smallImage) : m_nSmallImageIndex(smallImage)
{
    m_nID = id;
    SetText(text);
}

CMFCRibbonButton::~CMFCRibbonButton()
{
    // The list's callbacks capture this button and its rows point at the sub-items, so it must let
    // go while both still exist.
    ClosePopupList();
}

namespace {
int ArrowWidth()
{
    return static_cast<int>(CMFCRibbonButton::kArrowWidth * GetGlobalData().GetInterfaceScale());
}
}

CSize CMFCRibbonButton::GetStandardImageSize()
{
    const int side = static_cast<int>(kSmallImageSize * GetGlobalData().GetRibbonImageScale());
    return CSize{side, side};
}

CSize CMFCRibbonButton::GetImageSize() const
{
    return GetStandardImageSize();
}

bool CMFCRibbonButton::TakesImageRoom() const
{
    // A menu item keeps the room even without an image, so that the texts of a list line up. A
    // button with neither image nor text keeps it too, or it would shrink to its margins.
    return (m_bIsMenuMode || m_nSmallImageIndex >= 0 || m_strText.empty()) && GetImageSize().cx > 0;
}

void CMFCRibbonButton::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonBaseElement::CopyFrom(source);
    const auto* button = dynamic_cast<const CMFCRibbonButton*>(&source);
    // Copying a button onto itself stops here: RemoveAllSubItems would delete the very items about
    // to be cloned. A source that is not a button gives only its base part.
    if (button == nullptr || button == this)
        return;
    m_nSmallImageIndex = button->m_nSmallImageIndex;
    m_bIsDefaultCommand = button->m_bIsDefaultCommand;
    RemoveAllSubItems();
    for (const auto& item : button->m_arSubItems) {
        // A sub-item whose class cannot be made by name is skipped, so the copy may hold fewer
        // items than the source.
        if (std::unique_ptr<CMFCRibbonBaseElement> copy = item->Clone())
            AddSubItem(std::move(copy));
    }
}

// --- Sub-items --------------------------------------------------------------------------------------

void CMFCRibbonButton::AddSubItem(std::unique_ptr<CMFCRibbonBaseElement> item, int index)
{
    if (item == nullptr)
        return;
    // The list shows rows by index: it goes before the items change under it.
    ClosePopupList();
    // An index out of range appends. With three items, -1, 3 and 7 all add at the end, while 1
    // inserts before the second.
    const auto at = index < 0 || index >= static_cast<int>(m_arSubItems.size()) ? m_arSubItems.end()
                                                                               : m_arSubItems.begin() + index;
    m_arSubItems.insert(at, std::move(item));
    ShareParentsWithSubItems();
}

void CMFCRibbonButton::RemoveAllSubItems()
{
    ClosePopupList();
    m_arSubItems.clear();
}

void CMFCRibbonButton::ShareParentsWithSubItems()
{
    // Sub-items hold plain copies of the button's parent pointers. SetParentGroup is not virtual,
    // so a change of group does not reach them by itself; DropDownMenu therefore shares the
    // parents again before showing them.
    for (const auto& item : m_arSubItems) {
        item->SetParentRibbonBar(m_pRibbonBar);
        item->SetParentCategory(m_pParentCategory);
        item->SetParentGroup(m_pParentGroup);
    }
}

void CMFCRibbonButton::SetParentRibbonBar(CMFCRibbonBar* bar)
{
    CMFCRibbonBaseElement::SetParentRibbonBar(bar);
    ShareParentsWithSubItems();
}

void CMFCRibbonButton::SetParentCategory(CMFCRibbonCategory* category)
{
    CMFCRibbonBaseElement::SetParentCategory(category);
    ShareParentsWithSubItems();
}

void CMFCRibbonButton::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CMFCRibbonBaseElement::OnUpdateCmdUI(target, disableIfNoHandler);
    for (const auto& item : m_arSubItems)
        item->OnUpdateCmdUI(target, disableIfNoHandler);
}

CRect CMFCRibbonButton::GetArrowRect() const
{
    // Callers take the empty rectangle as "no arrow": OnDraw then leaves the full width to the
    // text, and no click can fall in it.
    if (m_arSubItems.empty() || m_rect.IsRectEmpty())
        return CRect{};
    // The arrow never reaches past the button's left edge. With an arrow 12 wide, a button from 10
    // to 60 has it at 48 to 60; a button from 10 to 18 is all arrow.
    return CRect{std::max(static_cast<int>(m_rect.left), static_cast<int>(m_rect.right) - ArrowWidth()), m_rect.top,
                 m_rect.right, m_rect.bottom};
}

void CMFCRibbonButton::Redraw()
{
    if (m_pRibbonBar != nullptr && m_pRibbonBar->GetSafeHwnd() != nullptr && !m_rect.IsRectEmpty())
        m_pRibbonBar->InvalidateRect(&m_rect, FALSE);
}

void CMFCRibbonButton::ClosePopupList()
{
    // The member is cleared before Abandon, so a call back into this method meanwhile finds
    // nothing left to close.
    RibbonListPopup* list = m_pPopupList;
    m_pPopupList = nullptr;
    if (list != nullptr) {
        list->Abandon();
        m_bIsDroppedDown = FALSE;
    }
}

BOOL CMFCRibbonButton::ShowPopupList(std::vector<RibbonListRow> rows, int highlighted, const CRect& anchor)
{
    CMFCRibbonBar* bar = m_pRibbonBar;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return FALSE;
    // Only one list is open per button. Closing the old one also leaves the pointer null and the
    // dropped-down state off if the new list cannot be shown.
    ClosePopupList();
    // The anchor comes in the bar's client coordinates, and a copy is converted for the popup,
    // which is placed on the screen.
    CRect screen = anchor;
    bar->ClientToScreen(&screen);
    // Both callbacks use this button directly, which holds only as long as ClosePopupList runs
    // before the button is deleted. The second one resets the state when the list closes by
    // itself.
    RibbonListPopup* list = RibbonListPopup::Show(
        bar, screen, std::move(rows), highlighted, [this](int row) { OnChoosePopupRow(row); },
        [this] {
            m_pPopupList = nullptr;
            m_bIsDroppedDown = FALSE;
            Redraw();
        });
    if (list == nullptr)
        return FALSE;
    m_pPopupList = list;
    m_bIsDroppedDown = TRUE;
    Redraw();
    return TRUE;
}

BOOL CMFCRibbonButton::DropDownMenu()
{
    if (m_arSubItems.empty() || m_bIsDisabled)
        return FALSE;
    ShareParentsWithSubItems();
    // The rows show the sub-items' states as their commands' handlers have them now.
    if (CWnd* target = GetCommandTarget()) {
        // TRUE greys the items whose commands have no handler, whatever the idle pass last asked
        // for.
        for (const auto& item : m_arSubItems)
            item->OnUpdateCmdUI(target, TRUE);
    }
    std::vector<RibbonListRow> rows;
    rows.reserve(m_arSubItems.size());
    for (const auto& item : m_arSubItems) {
        item->SetMenuMode(TRUE);
        RibbonListRow row;
        row.text = item->GetText();
        row.command = item->GetID();
        // Null for a sub-item that is not a button; such a row has only its text, command and
        // state to show.
        row.element = dynamic_cast<CMFCRibbonButton*>(item.get());
        row.checked = item->IsChecked() != FALSE;
        row.disabled = item->IsDisabled() != FALSE;
        rows.push_back(std::move(row));
    }
    // Each sub-item gave exactly one row, in order, so a row number is also an index into
    // m_arSubItems. OnChoosePopupRow relies on this.
    return ShowPopupList(std::move(rows), -1, m_rect);
}

void CMFCRibbonButton::OnChoosePopupRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_arSubItems.size()))
        return;
    CMFCRibbonBaseElement* item = m_arSubItems[static_cast<std::size_t>(row)].get();
    // Going through OnClick rather than sending the id lets a sub-item act in its own way, for
    // instance by dropping down its own menu.
    if (!item->IsDisabled())
        item->OnClick(item->GetRect().CenterPoint());
}

void CMFCRibbonButton::OnClick(CPoint point)
{
    if (m_bIsDisabled)
        return;
    // Without a default command, a click anywhere opens the menu; with one, only the arrow does.
    // If the arrow spans 48 to 60, a click at x = 50 opens the menu and one at x = 30 sends the
    // command.
    if (HasMenu() && (!m_bIsDefaultCommand || GetArrowRect().PtInRect(point))) {
        DropDownMenu();
        return;
    }
    NotifyCommand();
}

CSize CMFCRibbonButton::GetRegularSize(CDC* dc)
{
    const CSize image = GetImageSize();
    const bool showsImage = TakesImageRoom();
    // For example, with a margin of 3, an image 16 square, an arrow 12 wide and a text of 40 by
    // 13, the width is 6 + 16 + 12 + 40 + 3 = 77 and the height is max(22, 19) = 22. Without a
    // device context the text is not counted.
    int width = 2 * kMargin + (showsImage ? image.cx : 0) + (HasMenu() ? ArrowWidth() : 0);
    int height = image.cy + 2 * kMargin;
    if (!m_strText.empty() && dc != nullptr) {
        const CSize text = dc->GetTextExtent(m_strText);
        width += text.cx + (showsImage ? kMargin : 0);
        height = std::max(height, static_cast<int>(text.cy) + 2 * kMargin);
    }
    return CSize{width, height};
}

void CMFCRibbonButton::DrawImage(CDC* dc, const CRect& rect)
{
    CMFCToolBarImages* images = nullptr;
    bool greyed = m_bIsDisabled != FALSE;
    // The group's images come before the category's; an element with neither parent draws no
    // image.
    if (m_pParentGroup != nullptr)
        images = m_pParentGroup->GetImagesFor(*this, greyed);
    else if (m_pParentCategory != nullptr)
        images = &m_pParentCategory->GetSmallImages();
    if (dc == nullptr || images == nullptr)
        return;
    // Centred in the image's room; an index the images do not hold draws nothing.
    const CSize size = images->GetImageSize();
    images->Draw(dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                 m_nSmallImageIndex, m_bIsHighlighted, greyed ? TRUE : FALSE);
}

void CMFCRibbonButton::OnDraw(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    // The fill comes first because it paints the background and also yields the text colour that
    // suits it; the border is drawn last, over the contents.
    const COLORREF textColour = manager->OnFillRibbonButton(dc, this);
    CRect inside = m_rect;
    const CRect arrow = GetArrowRect();
    if (!arrow.IsRectEmpty())
        inside.right = arrow.left;
    inside.DeflateRect(kMargin, kMargin);
    const CSize image = GetImageSize();
    if (TakesImageRoom()) {
        const CRect imageRect{inside.left, m_rect.top + (m_rect.Height() - image.cy) / 2, inside.left + image.cx,
                              m_rect.top + (m_rect.Height() - image.cy) / 2 + image.cy};
        if (m_nSmallImageIndex >= 0)
            DrawImage(dc, imageRect);
        // The text moves right even when no image was drawn, matching the room that GetRegularSize
        // counted.
        inside.left = imageRect.right + kMargin;
    }
    if (!m_strText.empty() && !inside.IsRectEmpty()) {
        // Transparent mode keeps the text from painting a box over the fill. Mode and colour are
        // put back because the bar draws its other elements with the same device context.
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColour = dc->SetTextColor(textColour);
        dc->DrawText(m_strText, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SetTextColor(oldColour);
        dc->SetBkMode(oldMode);
    }
    if (!arrow.IsRectEmpty())
        CMenuImages::Draw(dc, CMenuImages::IdArrowDown, arrow, m_bIsDisabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
    manager->OnDrawRibbonButtonBorder(dc, this);
}

void CMFCRibbonButton::DrawPlainText(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty() || m_strText.empty())
        return;
    // Only the sides are inset, so the text is centred over the full height. Image, arrow, fill
    // and border are left out, and the colour is the visual manager's for status bar text.
    CRect inside = m_rect;
    inside.DeflateRect(kMargin, 0);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(CMFCVisualManager::GetInstance()->GetRibbonStatusBarTextColor(this));
    dc->DrawText(m_strText, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}
