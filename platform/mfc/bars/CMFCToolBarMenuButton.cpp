/*
 * Runs a button that opens a popup menu, either on a toolbar or as an item inside another popup;
 * OnChangeParentWnd picks the mode, which decides how the button is measured and drawn. Its items,
 * copied from a Win32 menu or added singly, belong to the button and may nest. On a toolbar a
 * click leads from OnClick to OpenPopupMenu, and inside a popup to the popup bar. While a popup is
 * open, it and the button point at each other, and the links are cut when either goes away.
 */
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/InputFunctions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

const CRuntimeClass CMFCToolBarMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCToolBarMenuButton, CMFCToolBarButton>("CMFCToolBarMenuButton");

namespace {

// Registers the class during static initialisation; kRuntimeClass is defined above it in the same
// file and is therefore initialised first.
const bool g_menuButtonRegistered = AfxClassInit(&CMFCToolBarMenuButton::kRuntimeClass);

// The popup bar a button lies on, when it lies on one.
CMFCPopupMenuBar* PopupBarOf(CWnd* window)
{
    return dynamic_cast<CMFCPopupMenuBar*>(window);
}

}

BOOL CMFCToolBarMenuButton::OpensBeside(CWnd* window)
{
    return PopupBarOf(window) != nullptr || IsVerticalBar(window) ? TRUE : FALSE;
}

// Popup bars are ruled out by their type, and a floating bar does not count as vertical, since its
// buttons lie in rows. Null or a window that is no pane gives FALSE.
BOOL CMFCToolBarMenuButton::IsVerticalBar(const CWnd* window)
{
    const auto* bar = dynamic_cast<const CBasePane*>(window);
    return bar != nullptr && dynamic_cast<const CMFCPopupMenuBar*>(bar) == nullptr && !bar->IsHorizontal() &&
                   !bar->IsFloating()
               ? TRUE
               : FALSE;
}

CMFCToolBarMenuButton::CMFCToolBarMenuButton() = default;

// The first call asks for the length alone, and the buffer gets one more character for the
// terminator that the second call writes. For "Open" the length is 4 and the buffer 5; 4 are
// copied, and the resize drops the terminator. A failure or an item without text gives an empty
// string.
std::wstring CMFCToolBarMenuButton::MenuItemText(HMENU menu, int position)
{
    const int length = GetMenuStringW(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetMenuStringW(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// Cutting to a whole number could make a small size vanish, so a positive base gives at least 1,
// while 0 stays 0. A base of 3 gives 4 at scale 1.5.
int CMFCToolBarMenuButton::Scaled(int base)
{
    const int scaled = static_cast<int>(base * GetGlobalData().GetInterfaceScale());
    return base > 0 ? std::max(scaled, 1) : scaled;
}

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT command, HMENU menu, int image, LPCWSTR text, BOOL userImage)
    : CMFCToolBarButton(command, image, text, userImage)
{
    // A menu button of command 0 is a sub-menu item, not a separator.
    m_nStyle = TBBS_BUTTON;
    if (menu != nullptr)
        CreateFromMenu(menu);
}

CMFCToolBarMenuButton::~CMFCToolBarMenuButton()
{
    // Both links are cut before the window is destroyed, so that nothing run by the destruction
    // reaches this half-destroyed button through them.
    if (m_pPopupMenu != nullptr) {
        // The popup outlives no button it belongs to.
        CMFCPopupMenu* popup = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        popup->m_pParentBtn = nullptr;
        if (popup->GetSafeHwnd() != nullptr)
            popup->DestroyWindow();
    }
}

// Copies the items deeply, each one created from its own runtime class so that it keeps its type.
// An open popup is not taken over, and the check bitmap is shared by handle, not duplicated.
void CMFCToolBarMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CMFCToolBarButton::CopyFrom(source);
    const auto* menuSource = dynamic_cast<const CMFCToolBarMenuButton*>(&source);
    if (menuSource == nullptr)
        return;
    std::vector<std::unique_ptr<CMFCToolBarButton>> copies;
    copies.reserve(menuSource->m_listCommands.size());
    for (const auto& item : menuSource->m_listCommands) {
        std::unique_ptr<CMFCToolBarButton> copy = CreateObjectOrThrow<CMFCToolBarButton>(
            item->GetRuntimeClass(), std::string("menu item class ") + item->GetRuntimeClass()->m_lpszClassName);
        copy->CopyFrom(*item);
        copies.push_back(std::move(copy));
    }
    // The copies are built aside and moved in at the end: if an item's class cannot be created,
    // the exception leaves the old items in place.
    m_listCommands = std::move(copies);
    m_bDrawDownArrow = menuSource->m_bDrawDownArrow;
    m_bMenuMode = menuSource->m_bMenuMode;
    m_bMenuOnly = menuSource->m_bMenuOnly;
    m_bIsRadio = menuSource->m_bIsRadio;
    m_bDefault = menuSource->m_bDefault;
    m_hbmpChecked = menuSource->m_hbmpChecked;
}

void CMFCToolBarMenuButton::AddSubItem(std::unique_ptr<CMFCToolBarButton> button)
{
    if (button != nullptr)
        m_listCommands.push_back(std::move(button));
}

void CMFCToolBarMenuButton::CreateFromMenu(HMENU menu)
{
    m_listCommands.clear();
    if (menu != nullptr && IsMenu(menu))
        CopyMenuItems(menu, 0);
}

void CMFCToolBarMenuButton::CopyMenuItems(HMENU menu, int depth)
{
    const int count = std::min(GetMenuItemCount(menu), kMaxMenuItems);
    // Asked for by position; without a default item the call gives -1, which matches no index in
    // the loop.
    const UINT defaultItem = GetMenuDefaultItem(menu, TRUE, 0);
    for (int i = 0; i < count; ++i) {
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state == static_cast<UINT>(-1))
            continue;
        const HMENU sub = GetSubMenu(menu, i);
        // For an item that opens a sub-menu the high byte holds the sub-menu's item count, which
        // overlaps the separator bit of a plain item; only the low byte holds its flags.
        if (sub != nullptr)
            state &= 0xFF;
        // Without the mask above, a sub-menu of 8 items would have 8 in the high byte, which makes
        // 0x0800, the value of MF_SEPARATOR, and would be copied as a separator.
        if ((state & MF_SEPARATOR) != 0) {
            m_listCommands.push_back(std::make_unique<CMFCToolBarButton>());
            m_listCommands.back()->SetStyle(TBBS_SEPARATOR);
            continue;
        }
        const UINT command = sub != nullptr ? 0 : GetMenuItemID(menu, i);
        // The menu argument stays null even for an item with a sub-menu: the constructor would
        // fill it through CreateFromMenu, which starts at depth 0 again and so defeats the depth
        // limit.
        auto item = std::make_unique<CMFCToolBarMenuButton>(command, nullptr, -1, MenuItemText(menu, i).c_str());
        // A sub-menu deeper than the limit is left out rather than followed without bound.
        if (sub != nullptr && depth + 1 < kMaxMenuDepth)
            item->CopyMenuItems(sub, depth + 1);
        UINT style = TBBS_BUTTON;
        if ((state & MF_CHECKED) != 0)
            style |= TBBS_CHECKED;
        if ((state & (MF_GRAYED | MF_DISABLED)) != 0)
            style |= TBBS_DISABLED;
        if ((state & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0)
            style |= TBBS_BREAK;
        item->SetStyle(style);
        item->m_bDefault = defaultItem == static_cast<UINT>(i) ? TRUE : FALSE;
        MENUITEMINFOW images{};
        images.cbSize = sizeof(images);
        images.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
        if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &images)) {
            item->m_hbmpChecked = images.hbmpChecked;
            item->m_bIsRadio = (images.fType & MFT_RADIOCHECK) != 0 ? TRUE : FALSE;
        }
        m_listCommands.push_back(std::move(item));
    }
}

// Builds a Win32 menu from the items, sub-menus included. The caller owns the result and has to
// destroy it, which also destroys the sub-menus attached to it. An empty list gives null, and that
// is how the loop tells a plain command from a sub-menu.
HMENU CMFCToolBarMenuButton::CreateMenu() const
{
    if (m_listCommands.empty())
        return nullptr;
    // The global scope is needed, as the bare name would find this class's own CreatePopupMenu.
    const HMENU menu = ::CreatePopupMenu();
    for (const auto& item : m_listCommands) {
        if (item->IsSeparator()) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if ((item->GetStyle() & TBBS_CHECKED) != 0)
            flags |= MF_CHECKED;
        if ((item->GetStyle() & TBBS_DISABLED) != 0)
            flags |= MF_GRAYED;
        const auto* menuItem = dynamic_cast<const CMFCToolBarMenuButton*>(item.get());
        HMENU sub = menuItem != nullptr ? menuItem->CreateMenu() : nullptr;
        if (sub != nullptr)
            ::AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item->m_strText.c_str());
        else
            ::AppendMenuW(menu, flags, item->m_nID, item->m_strText.c_str());
        const UINT position = static_cast<UINT>(::GetMenuItemCount(menu) - 1);
        if (menuItem != nullptr && menuItem->m_bDefault)
            ::SetMenuDefaultItem(menu, position, TRUE);
        if (menuItem != nullptr && menuItem->m_hbmpChecked != nullptr)
            ::SetMenuItemBitmaps(menu, position, MF_BYPOSITION, nullptr, menuItem->m_hbmpChecked);
    }
    return menu;
}

CMFCPopupMenu* CMFCToolBarMenuButton::CreatePopupMenu()
{
    // The program may choose the class of every popup a menu button opens, as it does for the
    // context-menu manager's; a class that cannot be made opens nothing.
    try {
        return CreateReplaceableObject<CMFCPopupMenu>(ReplaceableClass::PopupMenu, "popup menu").release();
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

void CMFCToolBarMenuButton::SetRadio()
{
    m_bIsRadio = TRUE;
    if (CWnd* parent = GetParentWnd(); parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->InvalidateRect(&m_rect);
}

// The arrow is switched on only if items are present by now, so a toolbar button should be filled
// before it gets its parent.
void CMFCToolBarMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CMFCToolBarButton::OnChangeParentWnd(parent);
    m_bMenuMode = PopupBarOf(parent) != nullptr ? TRUE : FALSE;
    // On a toolbar the button shows it opens a popup; inside a popup the sub-menu arrow does.
    if (!m_bMenuMode && !m_listCommands.empty())
        m_bDrawDownArrow = TRUE;
    if (m_bMenuMode)
        m_bText = TRUE;
}

// The first tab parts label and shortcut: a text of Open, a tab and Ctrl+O gives "Open" here and
// "Ctrl+O" in GetShortcutText. Without a tab the whole text is the label and the shortcut is
// empty.
std::wstring CMFCToolBarMenuButton::GetItemText() const
{
    const std::size_t tab = m_strText.find(L'\t');
    return tab == std::wstring::npos ? m_strText : m_strText.substr(0, tab);
}

std::wstring CMFCToolBarMenuButton::GetShortcutText() const
{
    const std::size_t tab = m_strText.find(L'\t');
    return tab == std::wstring::npos ? std::wstring{} : m_strText.substr(tab + 1);
}

// TRUE means the click was used for the menu; FALSE leaves it to the caller, as for the main part
// of a split button. A click while the button's popup is open closes that popup.
BOOL CMFCToolBarMenuButton::OnClick(CWnd* window, BOOL delay)
{
    if (window == nullptr)
        window = GetParentWnd();
    if (m_listCommands.empty() && !IsEmptyMenuAllowed())
        return FALSE;
    if (CMFCPopupMenuBar* bar = PopupBarOf(window)) {
        // Inside a popup: the item's sub-menu opens, after the show delay when hovered.
        const int index = bar->ButtonToIndex(this);
        if (index < 0)
            return FALSE;
        bar->OpenSubMenu(index, delay);
        return TRUE;
    }
    // A split toolbar button (one with a command of its own) opens only from its arrow part.
    m_rectArrow.SetRectEmpty();
    if (m_bDrawDownArrow)
        m_rectArrow = CRect{m_rect.right - Scaled(kArrowWidth), m_rect.top, m_rect.right, m_rect.bottom};
    // A button of command 0 or -1, or one with m_bMenuOnly, skips this test and opens from its
    // whole face. For a split button with m_rect from x 100 to 140 and an arrow 10 wide, the arrow
    // part covers 130 to 139, as PtInRect leaves out the right edge; a click at 120 returns FALSE.
    if (m_nID != 0 && m_nID != static_cast<UINT>(-1) && !m_bMenuOnly && !m_rectArrow.IsRectEmpty()) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->ScreenToClient(&cursor);
        if (!m_rectArrow.PtInRect(cursor))
            return FALSE;
    }
    if (m_pPopupMenu != nullptr) {
        m_pPopupMenu->CloseMenu();
        return TRUE;
    }
    return OpenPopupMenu(window);
}

BOOL CMFCToolBarMenuButton::OpenPopupMenu(CWnd* window)
{
    if (window == nullptr)
        window = GetParentWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr || m_pPopupMenu != nullptr)
        return FALSE;
    if (m_listCommands.empty() && !IsEmptyMenuAllowed())
        return FALSE;
    CRect rect = m_rect;
    window->ClientToScreen(&rect);
    // Below the button on a horizontal bar, beside it on a vertical bar and inside a popup.
    CPoint at{rect.left, rect.bottom};
    if (OpensBeside(window))
        at = CPoint{rect.right, rect.top};
    CMFCPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr)
        return FALSE;
    // Both links are set before Create, so that code running during creation already finds them.
    // On failure the button's link is cleared again, as otherwise the button would be drawn as
    // open and refuse to open later.
    popup->m_pParentBtn = this;
    m_pPopupMenu = popup;
    if (!popup->Create(window, at.x, at.y, nullptr, FALSE, FALSE)) {
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    if (window->GetSafeHwnd() != nullptr)
        window->InvalidateRect(&m_rect);
    return TRUE;
}

// A popup other than the current one is ignored, so that a late notice from an older popup does
// not unlink the one that is open now.
void CMFCToolBarMenuButton::OnPopupClosed(const CMFCPopupMenu* popup)
{
    if (popup != m_pPopupMenu)
        return;
    m_pPopupMenu = nullptr;
    if (CWnd* parent = GetParentWnd(); parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->InvalidateRect(&m_rect);
}

// In menu mode the width adds up what OnDraw sets side by side. Take a scaled margin of 4 and
// arrow of 10, a gutter of 24, a label of 60 and a shortcut of 40: gutter and two margins make 32,
// the label 92, the shortcut with three arrow widths of space 162, and the closing arrow and
// margin 176. Without a DC the texts are not counted.
CSize CMFCToolBarMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (!m_bMenuMode) {
        CSize size = CMFCToolBarButton::OnCalculateSize(dc, defaultSize, horizontal);
        if (m_bDrawDownArrow && !IsSeparator())
            size.cx += CMFCToolBarMenuButton::Scaled(kArrowWidth);
        return size;
    }
    if (IsSeparator())
        return CSize{defaultSize.cx, std::max(1, CMFCToolBarMenuButton::Scaled(kSeparatorWidth))};
    CMFCPopupMenuBar* bar = PopupBarOf(GetParentWnd());
    const int gutter = bar != nullptr ? bar->GetGutterWidth() : defaultSize.cy;
    int width = gutter + CMFCToolBarMenuButton::Scaled(kTextMargin) * 2;
    int height = defaultSize.cy;
    if (dc != nullptr) {
        HGDIOBJ old = nullptr;
        // A default item is drawn in bold, so it is measured in bold too; its wider text might not
        // fit otherwise.
        if (m_bDefault)
            old = dc->SelectObject(&GetGlobalData().fontBold);
        // A temporary button strips the mnemonic marks from the label, because DrawText turns them
        // into an underline that takes no width.
        CMFCToolBarButton plain;
        plain.m_strText = GetItemText();
        const CSize text = dc->GetTextExtent(plain.TextWithoutMnemonics());
        width += text.cx;
        height = std::max(height, static_cast<int>(text.cy) + 4);
        const std::wstring shortcut = GetShortcutText();
        if (!shortcut.empty())
            width += dc->GetTextExtent(shortcut).cx + 3 * CMFCToolBarMenuButton::Scaled(kArrowWidth);
        if (old != nullptr)
            dc->SelectObject(old);
    }
    width += CMFCToolBarMenuButton::Scaled(kArrowWidth) + CMFCToolBarMenuButton::Scaled(kTextMargin);
    return CSize{width, height};
}

void CMFCToolBarMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal,
                                   BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    if (dc == nullptr)
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    if (!m_bMenuMode) {
        CRect face = rect;
        m_rectArrow.SetRectEmpty();
        if (m_bDrawDownArrow && !IsSeparator()) {
            const int arrow = CMFCToolBarMenuButton::Scaled(kArrowWidth);
            m_rectArrow = CRect{rect.right - arrow, rect.top, rect.right, rect.bottom};
            face.right -= arrow;
        }
        const BOOL open = m_pPopupMenu != nullptr ? TRUE : FALSE;
        // An open popup keeps the button highlighted even when the pointer has left it. With an
        // arrow, the base class gets the narrower face, so that its drawing stays clear of the
        // arrow.
        CMFCToolBarButton::OnDraw(dc, m_rectArrow.IsRectEmpty() ? rect : face, images, horizontal, customizeMode,
                                  highlighted || open, drawBorder, grayDisabledButtons);
        if (!m_rectArrow.IsRectEmpty()) {
            const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0 ? TRUE : FALSE;
            const BOOL pushed = (m_nStyle & TBBS_PRESSED) != 0 || open ? TRUE : FALSE;
            look->OnDrawToolBarDropDownArrow(dc, rect, highlighted || open ? TRUE : FALSE, pushed, disabled, this);
        }
        return;
    }
    if (IsSeparator()) {
        CMFCPopupMenuBar* bar = PopupBarOf(GetParentWnd());
        CRect line = rect;
        line.left += bar != nullptr ? bar->GetGutterWidth() : 0;
        look->OnDrawSeparator(dc, bar, line, FALSE);
        return;
    }
    const bool disabled = (m_nStyle & TBBS_DISABLED) != 0;
    const bool checked = (m_nStyle & TBBS_CHECKED) != 0;
    COLORREF textColour = look->GetMenuItemTextColor(this, highlighted, disabled);
    // The highlight goes down before the image and text, as it would cover them otherwise.
    if (highlighted)
        look->OnHighlightMenuItem(dc, this, rect, textColour);
    CMFCPopupMenuBar* bar = PopupBarOf(GetParentWnd());
    const int gutter = bar != nullptr ? bar->GetGutterWidth() : rect.Height();
    const CRect imageRect{rect.left, rect.top, rect.left + gutter, rect.bottom};
    const bool hasImage = images != nullptr && m_iImage >= 0 && m_bImage;
    if (hasImage) {
        const CSize image = images->GetImageSize();
        images->Draw(dc, imageRect.left + (imageRect.Width() - image.cx) / 2,
                     imageRect.top + (imageRect.Height() - image.cy) / 2, m_iImage, FALSE, disabled);
        if (checked)
            look->OnDrawMenuItemButton(dc, this, imageRect, TRUE, disabled);
    } else if (checked) {
        // The item's own checked image, else the process-wide one, else the look's mark; the
        // menu dot is the look's radio mark.
        const bool dot = m_hbmpChecked != nullptr && m_hbmpChecked == GetGlobalData().GetMenuDotBitmap();
        const HBITMAP image = dot ? nullptr : (m_hbmpChecked != nullptr ? m_hbmpChecked : s_checkedImage);
        if (image != nullptr) {
            BITMAP info{};
            ::GetObjectW(image, sizeof(info), &info);
            CDC source;
            source.CreateCompatibleDC(dc);
            const HGDIOBJ old = source.SelectObject(image);
            dc->BitBlt(imageRect.left + (imageRect.Width() - info.bmWidth) / 2,
                       imageRect.top + (imageRect.Height() - info.bmHeight) / 2, info.bmWidth, info.bmHeight,
                       &source, 0, 0, SRCCOPY);
            // The bitmap has to leave this DC again: GDI allows it in one memory DC at a time, and
            // several items may share the handle.
            source.SelectObject(old);
        } else {
            look->OnDrawMenuCheck(dc, this, imageRect, highlighted, dot || m_bIsRadio ? TRUE : FALSE);
        }
    }
    // Starts two margins after the gutter, as OnCalculateSize counted, and ends before the strip
    // kept for the sub-menu arrow.
    CRect textRect = rect;
    textRect.left = imageRect.right + CMFCToolBarMenuButton::Scaled(kTextMargin) * 2;
    textRect.right -= CMFCToolBarMenuButton::Scaled(kArrowWidth);
    const COLORREF oldColour = dc->SetTextColor(textColour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ old = nullptr;
    if (m_bDefault)
        old = dc->SelectObject(&GetGlobalData().fontBold);
    CRect area = textRect;
    dc->DrawText(GetItemText(), &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const std::wstring shortcut = GetShortcutText();
    if (!shortcut.empty()) {
        // Label and shortcut share one rectangle, aligned left and right; the space that
        // OnCalculateSize adds for the shortcut keeps them apart.
        area = textRect;
        dc->DrawText(shortcut, &area, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    if (old != nullptr)
        dc->SelectObject(old);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    // The same condition as in OnClick, so the arrow appears just on items that can open a menu.
    if (!m_listCommands.empty() || IsEmptyMenuAllowed()) {
        const CRect arrow{rect.right - CMFCToolBarMenuButton::Scaled(kArrowWidth), rect.top, rect.right, rect.bottom};
        CMenuImages::Draw(dc, CMenuImages::IdArrowRight, arrow,
                          disabled ? CMenuImages::ImageGray
                                   : (highlighted ? CMenuImages::ImageWhite : CMenuImages::ImageBlack));
    }
}
