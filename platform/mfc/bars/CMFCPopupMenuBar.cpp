#include "platform/mfc/bars/CMFCPopupMenuBar.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <cassert>
#include <cwctype>
#include <stdexcept>

const CRuntimeClass CMFCPopupMenuBar::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCPopupMenuBar, CMFCToolBar>("CMFCPopupMenuBar");

namespace {

const bool g_popupBarRegistered = AfxClassInit(&CMFCPopupMenuBar::kRuntimeClass);

// The room between the bar's edge and its items.
constexpr int kPopupBarBorder = 1;

}

const MessageMap* CMFCPopupMenuBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCPopupMenuBar::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCPopupMenuBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CMFCPopupMenuBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCPopupMenuBar::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CMFCPopupMenuBar::OnMouseLeave>(),
        WindowMessageEntry<WM_TIMER, &CMFCPopupMenuBar::OnTimer>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMFCPopupMenuBar::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CMFCToolBar::GetThisMessageMap, entries};
    return &map;
}

CMFCPopupMenuBar::CMFCPopupMenuBar()
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = kPopupBarBorder;
}

CMFCPopupMenuBar::~CMFCPopupMenuBar() = default;

CMFCPopupMenu* CMFCPopupMenuBar::GetPopupMenu() const
{
    return dynamic_cast<CMFCPopupMenu*>(GetParent());
}

// --- Filling --------------------------------------------------------------------------------------------

BOOL CMFCPopupMenuBar::ImportFromMenu(HMENU menu, BOOL)
{
    RemoveAllButtons();
    if (menu == nullptr || !IsMenu(menu))
        return FALSE;
    // The menu is read into one holder button, whose copied items then go in one by one through
    // InsertButton, so that a derived bar chooses the class of every item.
    CMFCToolBarMenuButton holder;
    holder.CreateFromMenu(menu);
    try {
        for (const auto& item : holder.GetCommands()) {
            if (item->IsSeparator())
                InsertSeparator();
            else
                InsertButton(*item);
        }
    } catch (const std::invalid_argument&) {
        // A button class that cannot be created: no half-filled bar stays behind.
        RemoveAllButtons();
        throw;
    }
    return TRUE;
}

void CMFCPopupMenuBar::UpdateButtonsFrom(CCmdTarget* handlers, BOOL disableIfNoHandler)
{
    // Items that open a sub-menu have no command of their own: they keep their state.
    std::vector<std::pair<CMFCToolBarButton*, UINT>> holders;
    for (const auto& button : m_Buttons) {
        const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(button.get());
        if (menuButton != nullptr && (button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1)))
            holders.emplace_back(button.get(), button->GetStyle());
    }
    CMFCToolBar::UpdateButtonsFrom(handlers, disableIfNoHandler);
    for (const auto& [button, style] : holders)
        button->SetStyle(style);
}

// --- Layout ---------------------------------------------------------------------------------------------

int CMFCPopupMenuBar::GetRowHeight() const
{
    const CSize image = const_cast<CMFCPopupMenuBar*>(this)->GetImageSize();
    const int margin = CMFCVisualManager::GetInstance()->GetMenuImageMargin();
    const int text = GetGlobalData().GetTextHeight() + CMFCToolBarMenuButton::Scaled(6);
    return std::max(text, static_cast<int>(image.cy) + 2 * margin + 2);
}

int CMFCPopupMenuBar::GetColumnWidth() const
{
    int widest = 0;
    for (const auto& button : m_Buttons)
        if (button->IsVisible() && !button->IsSeparator())
            widest = std::max(widest, static_cast<int>(button->Rect().Width()));
    return widest;
}

int CMFCPopupMenuBar::GetGutterWidth() const
{
    const CSize image = const_cast<CMFCPopupMenuBar*>(this)->GetImageSize();
    const int margin = CMFCVisualManager::GetInstance()->GetMenuImageMargin();
    return std::max(GetRowHeight(), static_cast<int>(image.cx) + 2 * margin + 2);
}

CSize CMFCPopupMenuBar::CalcFixedLayout(BOOL, BOOL)
{
    const CSize inside = CalcSize(TRUE);
    return CSize{inside.cx + m_cxLeftBorder + m_cxRightBorder, inside.cy + m_cyTopBorder + m_cyBottomBorder};
}

CSize CMFCPopupMenuBar::CalcSize(BOOL)
{
    // The widest item sets the column width; the rows fill a column up to the height the popup
    // may take (a scrolling popup keeps one column).
    CClientDC dc(this);
    const HFONT oldFont = SelectDefaultFont(&dc, TRUE);
    const int rowHeight = GetRowHeight();
    const CSize defaultSize{rowHeight, rowHeight};
    std::vector<CSize> sizes;
    int width = CMFCToolBarMenuButton::Scaled(100);
    for (const auto& button : m_Buttons) {
        const CSize size = button->IsHidden() ? CSize{0, 0} : button->OnCalculateSize(&dc, defaultSize, TRUE);
        sizes.push_back(size);
        if (!button->IsSeparator())
            width = std::max(width, static_cast<int>(size.cx));
    }
    dc.SelectObject(oldFont);

    int maxHeight = m_nMaxHeight;
    if (maxHeight <= 0) {
        CRect area;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&area), 0);
        maxHeight = area.Height() - 2 * (m_cyTopBorder + m_cyBottomBorder) - 8;
    }
    maxHeight = std::max(maxHeight, rowHeight);
    int columns = 1;
    int y = 0;
    int tallest = 0;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        const int height = sizes[i].cy;
        const bool breakHere = (m_Buttons[i]->GetStyle() & TBBS_BREAK) != 0 && y > 0;
        if (!m_bScrollable && (breakHere || (y + height > maxHeight && y > 0))) {
            ++columns;
            y = 0;
        }
        y += height;
        tallest = std::max(tallest, y);
    }
    // A popup of fixed width shares the room inside its borders among the columns.
    const CMFCPopupMenu* popup = GetPopupMenu();
    const int fixedWidth = popup != nullptr ? popup->GetFixedWidth() : -1;
    if (fixedWidth >= 0) {
        const int inside = fixedWidth - 2 * CMFCPopupMenu::GetBorderWidth() - m_cxLeftBorder - m_cxRightBorder;
        width = std::max(0, inside) / columns;
    }
    m_arColumns.clear();
    for (int column = 1; column <= columns; ++column)
        m_arColumns.push_back(m_cxLeftBorder + column * width);
    m_nItemsHeight = 0;
    for (const CSize& size : sizes)
        m_nItemsHeight += size.cy;
    if (m_bScrollable)
        tallest = std::min(tallest, maxHeight);
    return CSize{width * columns, tallest};
}

int CMFCPopupMenuBar::ColumnLeft(std::size_t column) const
{
    if (column == 0)
        return m_cxLeftBorder;
    assert(column < m_arColumns.size());
    return m_arColumns[column - 1];
}

void CMFCPopupMenuBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    const HFONT oldFont = SelectDefaultFont(&dc, TRUE);
    const int rowHeight = GetRowHeight();
    const CSize defaultSize{rowHeight, rowHeight};
    CRect client;
    GetClientRect(&client);
    const int top = client.top + m_cyTopBorder;
    // The columns are all as wide as the widest item; a single one takes the width inside the
    // borders.
    const int columnWidth =
        m_arColumns.size() > 1 ? ColumnLeft(1) - ColumnLeft(0) : client.Width() - m_cxLeftBorder - m_cxRightBorder;
    std::size_t column = 0;
    int y = top;
    int row = 0;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        CMFCToolBarButton* button = m_Buttons[i].get();
        const CSize size = button->IsHidden() ? CSize{0, 0} : button->OnCalculateSize(&dc, defaultSize, TRUE);
        const bool breakHere = (button->GetStyle() & TBBS_BREAK) != 0 && y > top;
        if (!m_bScrollable && column + 1 < m_arColumns.size() &&
            (breakHere || (y + size.cy > client.bottom - m_cyBottomBorder && y > top))) {
            ++column;
            y = top;
        }
        const CRect old = button->Rect();
        if (m_bScrollable && row < m_iOffset) {
            button->SetRect(CRect{});
            button->SetVisible(FALSE);
        } else {
            const int x = client.left + ColumnLeft(column);
            const CRect rect{x, y, x + columnWidth, y + size.cy};
            const bool inside = rect.bottom <= client.bottom - m_cyBottomBorder || !m_bScrollable;
            button->SetRect(inside ? rect : CRect{});
            button->SetVisible(inside ? TRUE : FALSE);
            if (inside)
                y += size.cy;
        }
        if (button->Rect() != old)
            button->OnMove();
        ++row;
    }
    dc.SelectObject(oldFont);
    Invalidate();
}

int CMFCPopupMenuBar::GetVisibleRows() const
{
    int rows = 0;
    for (const auto& button : m_Buttons)
        if (button->IsVisible() && !button->Rect().IsRectEmpty())
            ++rows;
    return rows;
}

void CMFCPopupMenuBar::SetOffset(int offset)
{
    const int last = std::max(0, GetCount() - 1);
    offset = std::clamp(offset, 0, last);
    if (offset == m_iOffset)
        return;
    m_iOffset = offset;
    AdjustLocations();
}

// --- Drawing --------------------------------------------------------------------------------------------

std::vector<CRect> CMFCPopupMenuBar::GetSideBarRects() const
{
    std::vector<CRect> sides;
    if (m_bDisableSideBarInXPMode || m_hWnd == nullptr)
        return sides;
    CRect client;
    GetClientRect(&client);
    const int gutter = GetGutterWidth();
    for (std::size_t column = 0; column < m_arColumns.size(); ++column) {
        const int left = client.left + ColumnLeft(column);
        sides.emplace_back(left, client.top, left + gutter, client.bottom);
    }
    return sides;
}

void CMFCPopupMenuBar::DoPaint(CDC* dc)
{
    if (dc == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The menu's back and its image side bar are the look's, over the whole bar (it is painted
    // into a buffer of its client area); then a derived bar draws on them.
    CMFCVisualManager::GetInstance()->OnFillBarBackground(dc, this, client, client);
    OnFillBackground(dc);
    const HFONT oldFont = SelectDefaultFont(dc, TRUE);
    for (int i = 0; i < GetCount(); ++i) {
        CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(i)].get();
        if (!button->IsVisible() || button->IsHidden() || button->Rect().IsRectEmpty())
            continue;
        if (button->IsSeparator() && dynamic_cast<CMFCToolBarMenuButton*>(button) == nullptr) {
            // A plain separator: a line from the image column to the edge.
            CRect line = button->Rect();
            line.left += GetGutterWidth() + CMFCToolBarMenuButton::Scaled(CMFCToolBarButton::kTextMargin);
            CMFCVisualManager::GetInstance()->OnDrawSeparator(dc, this, line, FALSE);
            continue;
        }
        button->OnDraw(dc, button->Rect(), GetImagesFor(button), TRUE, FALSE, i == m_iHighlighted ? TRUE : FALSE);
    }
    dc->SelectObject(oldFont);
}

// --- Highlight and commands -------------------------------------------------------------------------------

BOOL CMFCPopupMenuBar::IsSelectable(int index) const
{
    const CMFCToolBarButton* button = GetButton(index);
    return button != nullptr && !button->IsSeparator() && !button->IsHidden() &&
                   (button->GetStyle() & TBBS_DISABLED) == 0
               ? TRUE
               : FALSE;
}

int CMFCPopupMenuBar::NextSelectable(int from, int step) const
{
    const int count = GetCount();
    if (count == 0)
        return -1;
    int index = from;
    for (int tried = 0; tried < count; ++tried) {
        index = from < 0 && tried == 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (IsSelectable(index))
            return index;
    }
    return -1;
}

void CMFCPopupMenuBar::Highlight(int index)
{
    if (index == m_iHighlighted)
        return;
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = index;
    InvalidateButton(m_iHighlighted);
    // A scrolled popup brings the item into view.
    if (m_bScrollable && index >= 0) {
        if (index < m_iOffset)
            SetOffset(index);
        else if (const CMFCToolBarButton* button = GetButton(index); button != nullptr && button->Rect().IsRectEmpty())
            SetOffset(m_iOffset + (index - m_iOffset - GetVisibleRows() + 1));
    }
    OnChangeHot(index);
}

void CMFCPopupMenuBar::OnChangeHot(int hot)
{
    const CMFCToolBarButton* button = GetButton(hot);
    ShowCommandMessageString(button != nullptr && !button->IsSeparator() ? button->m_nID : AFX_IDS_IDLEMESSAGE);
}

void CMFCPopupMenuBar::ShowCommandMessageString(UINT command)
{
    CMFCPopupMenu* popup = GetPopupMenu();
    CWnd* target = popup != nullptr ? popup->GetPromptWnd() : GetOwner();
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return;
    if (command == 0 || command == static_cast<UINT>(-1))
        command = AFX_IDS_IDLEMESSAGE;
    target->SendMessage(WM_SETMESSAGESTRING, command, 0);
}

void CMFCPopupMenuBar::Deactivate()
{
    KillTimer(kShowDelayTimer);
    m_iDelayedOpen = -1;
    CMFCToolBar::Deactivate();
}

BOOL CMFCPopupMenuBar::OnSendCommand(const CMFCToolBarButton* button)
{
    if (button == nullptr)
        return FALSE;
    CMFCPopupMenu* popup = GetPopupMenu();
    if (popup == nullptr)
        return FALSE;
    popup->SendCommandAndClose(button->m_nID);
    return TRUE;
}

void CMFCPopupMenuBar::OpenSubMenu(int index, BOOL delay)
{
    KillTimer(kShowDelayTimer);
    m_iDelayedOpen = -1;
    if (!IsSelectable(index) && index != m_iHighlighted) {
        // An item that cannot be chosen opens nothing, nor does the highlighted one for it; the
        // open sub-menu goes at once. (A greyed item the pointer has highlighted closes it
        // after the delay, as any item without a sub-menu does.)
        if (CMFCPopupMenu* popup = GetPopupMenu())
            if (CMFCPopupMenu* open = popup->GetActiveSubMenu())
                open->CloseMenu();
        return;
    }
    if (index != m_iHighlighted)
        Highlight(index);
    m_iDelayedOpen = index;
    const UINT wait = CMFCPopupMenu::GetMenuShowDelay();
    if (delay && wait > 0) {
        SetTimer(kShowDelayTimer, wait, nullptr);
        return;
    }
    OnTimer(kShowDelayTimer);
}

void CMFCPopupMenuBar::OnTimer(UINT_PTR id)
{
    if (id != kShowDelayTimer) {
        Default();
        return;
    }
    KillTimer(kShowDelayTimer);
    const int index = m_iDelayedOpen;
    m_iDelayedOpen = -1;
    if (index != m_iHighlighted)
        return;
    CMFCPopupMenu* popup = GetPopupMenu();
    // Another item's open sub-menu goes first.
    if (popup != nullptr) {
        CMFCPopupMenu* open = popup->GetActiveSubMenu();
        auto* item = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(index));
        if (open != nullptr && (item == nullptr || open->GetParentButton() != item))
            open->CloseMenu();
        if (item != nullptr && item->GetPopupMenu() == nullptr && IsSelectable(index) &&
            (item->HasSubMenu() || item->IsEmptyMenuAllowed()))
            item->OpenPopupMenu(this);
    }
}

void CMFCPopupMenuBar::ChooseButton(int index, BOOL fromKeyboard)
{
    if (!IsSelectable(index))
        return;
    Highlight(index);
    CMFCToolBarButton* button = GetButton(index);
    auto* item = dynamic_cast<CMFCToolBarMenuButton*>(button);
    if (item != nullptr && (item->HasSubMenu() || item->IsEmptyMenuAllowed())) {
        if (item->GetPopupMenu() == nullptr)
            OpenSubMenu(index, FALSE);
        if (fromKeyboard && item->GetPopupMenu() != nullptr) {
            if (CMFCPopupMenuBar* sub = item->GetPopupMenu()->GetMenuBar())
                sub->Highlight(sub->NextSelectable(-1, 1));
        }
        return;
    }
    // The button's own click first (a derived item may act itself), then the command.
    const HWND self = m_hWnd;
    if (button->OnClick(this, FALSE))
        return;
    if (!::IsWindow(self))
        return;
    OnSendCommand(button);
}

// --- Keys -------------------------------------------------------------------------------------------------

BOOL CMFCPopupMenuBar::OnKey(UINT key)
{
    CMFCPopupMenu* popup = GetPopupMenu();
    switch (key) {
    case VK_DOWN:
        Highlight(NextSelectable(m_iHighlighted, 1));
        return TRUE;
    case VK_UP:
        Highlight(NextSelectable(m_iHighlighted, -1));
        return TRUE;
    case VK_HOME:
        Highlight(NextSelectable(-1, 1));
        return TRUE;
    case VK_END:
        Highlight(NextSelectable(-1, -1));
        return TRUE;
    case VK_RETURN:
    case VK_SPACE:
        ChooseButton(m_iHighlighted, TRUE);
        return TRUE;
    case VK_ESCAPE:
        if (popup != nullptr)
            popup->CloseMenu();
        return TRUE;
    case VK_RIGHT: {
        auto* item = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(m_iHighlighted));
        if (item != nullptr && IsSelectable(m_iHighlighted) && (item->HasSubMenu() || item->IsEmptyMenuAllowed())) {
            ChooseButton(m_iHighlighted, TRUE);
            return TRUE;
        }
        // At the end of the chain the bar the chain started from moves on.
        if (CMFCToolBar* root = popup != nullptr ? popup->GetRootBar() : nullptr)
            return root->OnKey(key);
        return TRUE;
    }
    case VK_LEFT:
        if (popup != nullptr && popup->GetParentPopupMenu() != nullptr) {
            popup->CloseMenu();
            return TRUE;
        }
        if (CMFCToolBar* root = popup != nullptr ? popup->GetRootBar() : nullptr)
            return root->OnKey(key);
        return TRUE;
    default:
        break;
    }
    // A mnemonic: the only item with it is chosen, several are walked through.
    const wchar_t wanted = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key)));
    if (!std::iswalnum(static_cast<wint_t>(wanted)))
        return FALSE;
    std::vector<int> matches;
    for (int i = 0; i < GetCount(); ++i)
        if (IsSelectable(i) && m_Buttons[static_cast<std::size_t>(i)]->GetMnemonic() == wanted)
            matches.push_back(i);
    if (matches.empty())
        return TRUE;
    if (matches.size() == 1) {
        ChooseButton(matches.front(), TRUE);
        return TRUE;
    }
    const auto next = std::upper_bound(matches.begin(), matches.end(), m_iHighlighted);
    Highlight(next != matches.end() ? *next : matches.front());
    return TRUE;
}

// --- Mouse ------------------------------------------------------------------------------------------------

void CMFCPopupMenuBar::OnMouseMove(UINT, CPoint point)
{
    // The popup holding the capture hands the pointer on and tells of its leaving.
    int hot = HitTest(point);
    const CMFCToolBarButton* button = GetButton(hot);
    if (button != nullptr && button->IsSeparator())
        hot = -1;
    if (hot == m_iHighlighted || hot < 0)
        return;
    Highlight(hot);
    // Hovering an item opens its sub-menu, or closes another's, after the show delay.
    auto* item = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(hot));
    CMFCPopupMenu* popup = GetPopupMenu();
    const bool opens = item != nullptr && IsSelectable(hot) && (item->HasSubMenu() || item->IsEmptyMenuAllowed());
    if (opens)
        item->OnClick(this, TRUE);
    else if (popup != nullptr && popup->GetActiveSubMenu() != nullptr)
        OpenSubMenu(hot, TRUE);
}

void CMFCPopupMenuBar::OnLButtonDown(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (IsSelectable(index))
        Highlight(index);
}

void CMFCPopupMenuBar::OnLButtonUp(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index >= 0 && IsSelectable(index))
        ChooseButton(index, FALSE);
}

void CMFCPopupMenuBar::OnMouseLeave()
{
    if (IsHighlightKeptOnMouseLeave())
        return;
    // The item whose sub-menu is open stays highlighted.
    auto* item = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(m_iHighlighted));
    if (item != nullptr && item->GetPopupMenu() != nullptr)
        return;
    Highlight(-1);
}

BOOL CMFCPopupMenuBar::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!m_bScrollable)
        return FALSE;
    SetOffset(m_iOffset + (delta > 0 ? -1 : 1));
    if (CMFCPopupMenu* popup = GetPopupMenu())
        popup->Invalidate();
    return TRUE;
}
