#include "platform/mfc/bars/CMFCMenuBar.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButtonsButton.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"

#include <algorithm>
#include <cwctype>
#include <stdexcept>
#include <vector>

const CRuntimeClass CMFCMenuBar::kRuntimeClass = CreatableRuntimeClassFor<CMFCMenuBar, CMFCToolBar>("CMFCMenuBar");

namespace {
const bool g_menuBarRegistered = AfxClassInit(&CMFCMenuBar::kRuntimeClass);

// The command of a top-level item that opens a popup.
constexpr UINT kPopupCommand = static_cast<UINT>(-1);

// Bit 29 of a key message: Alt was held.
constexpr LPARAM kAltHeld = LPARAM{1} << 29;
// Bit 30 of a key-down: the key was down already (auto-repeat).
constexpr LPARAM kRepeated = LPARAM{1} << 30;
}

const MessageMap* CMFCMenuBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMFCMenuBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMFCMenuBar::OnDestroy>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCMenuBar::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCMenuBar::OnMouseMove>(),
    };
    static constexpr MessageMap map{&CMFCToolBar::GetThisMessageMap, entries};
    return &map;
}

CMFCMenuBar::CMFCMenuBar()
{
    // Menu items keep the sizes their texts give them; the bar is never customised.
    m_bLocked = TRUE;
    m_bTextLabels = TRUE;
}

CMFCMenuBar::~CMFCMenuBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CMFCMenuBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), id);
}

BOOL CMFCMenuBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, CRect borders, UINT id)
{
    if (!CMFCToolBar::CreateEx(parent, controlStyle, style, borders, id))
        return FALSE;
    // The menu bar stays where the frame docked it.
    SetControlBarStyle(GetControlBarStyle() & ~AFX_CBRS_FLOAT);
    return TRUE;
}

int CMFCMenuBar::OnCreate(CREATESTRUCTW* create)
{
    if (CMFCToolBar::OnCreate(create) != 0)
        return -1;
    SetWindowText(L"Menu Bar");
    return 0;
}

void CMFCMenuBar::OnDestroy()
{
    m_bMenuMode = FALSE;
    CMFCToolBar::OnDestroy();
}

CMFCMenuBar* CMFCMenuBar::FromFrame(CWnd* frame)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* bar = frame->GetDescendantWindow(AFX_IDW_MENUBAR, TRUE);
    return dynamic_cast<CMFCMenuBar*>(bar);
}

// --- Filling from a menu ---------------------------------------------------------------------------

BOOL CMFCMenuBar::CreateFromMenu(HMENU menu, BOOL isDefault, BOOL force)
{
    if (menu == nullptr) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetTopLevelFrame()))
            menu = frame->GetMenuDefault();
    }
    if (menu == nullptr || !IsMenu(menu))
        return FALSE;
    if (isDefault)
        m_hDefaultMenu = menu;
    if (menu == m_hMenu && !force)
        return TRUE;

    const CRuntimeClass* buttonClass =
        m_pMenuButtonRTC != nullptr ? m_pMenuButtonRTC : &CMFCToolBarMenuButton::kRuntimeClass;
    if (!buttonClass->IsDerivedFrom(&CMFCToolBarMenuButton::kRuntimeClass))
        throw std::invalid_argument("CMFCMenuBar: the menu-button class is no menu button");

    Deactivate();
    // The system buttons go with the old items and come back after the new ones.
    const BOOL maximized = m_bMaximizeMode;
    if (maximized)
        SetMaximizeMode(FALSE, nullptr, FALSE);
    RemoveAllButtons();
    m_hMenu = menu;

    const int count = std::min(GetMenuItemCount(menu), CMFCToolBarMenuButton::kMaxMenuItems);
    for (int position = 0; position < count; ++position) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0 && (state & MF_POPUP) == 0)
            continue;
        HMENU popup = GetSubMenu(menu, position);
        const UINT command = popup != nullptr ? kPopupCommand : GetMenuItemID(menu, position);
        const std::wstring text = CMFCToolBarMenuButton::MenuItemText(menu, position);

        std::unique_ptr<CMFCToolBarMenuButton> button = CreateObjectAs<CMFCToolBarMenuButton>(buttonClass);
        if (button == nullptr)
            throw std::invalid_argument("CMFCMenuBar: the menu-button class cannot be created");
        CMFCToolBarMenuButton model(command, popup, -1, text.c_str());
        button->CopyFrom(model);
        button->m_bText = TRUE;
        button->m_bImage = FALSE;
        if ((state & (MF_GRAYED | MF_DISABLED)) != 0)
            button->SetStyle(button->GetStyle() | TBBS_DISABLED);
        const int at = InsertButton(button.release(), -1);
        // Menu items open their popups without showing a drop-down arrow.
        if (auto* placed = MenuButton(at))
            placed->m_bDrawDownArrow = FALSE;
    }
    if (maximized)
        SetMaximizeMode(TRUE, m_pMaximizedChild, FALSE);
    AdjustLayout();
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    return TRUE;
}

CMFCToolBarMenuButton* CMFCMenuBar::MenuButton(int index) const
{
    return dynamic_cast<CMFCToolBarMenuButton*>(GetButton(index));
}

// --- System buttons ---------------------------------------------------------------------------------

void CMFCMenuBar::SetMaximizeMode(BOOL maximize, CWnd* child, BOOL recalcLayout)
{
    m_bMaximizeMode = maximize;
    m_pMaximizedChild = maximize ? child : nullptr;
    UpdateSystemButtons();
    if (recalcLayout && m_hWnd != nullptr) {
        AdjustLayout();
        if (CFrameWnd* frame = GetParentFrame())
            frame->RecalcLayout();
    }
}

void CMFCMenuBar::UpdateSystemButtons()
{
    // Remove the ones added before, from the end (the customise button stays last).
    while (m_nSystemButtons > 0) {
        int last = GetCount() - 1;
        if (last >= 0 && GetButton(last)->IsCustomizeButton())
            --last;
        if (last < 0 || dynamic_cast<CMFCToolBarMenuButtonsButton*>(GetButton(last)) == nullptr)
            break;
        RemoveButton(last);
        --m_nSystemButtons;
    }
    m_nSystemButtons = 0;
    if (!m_bMaximizeMode)
        return;
    for (UINT command : {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_CLOSE)}) {
        int at = GetCount();
        if (m_pCustomizeBtn != nullptr)
            --at;
        if (InsertButton(new CMFCToolBarMenuButtonsButton(command), at) >= 0)
            ++m_nSystemButtons;
    }
}

// --- Layout -------------------------------------------------------------------------------------------

CSize CMFCMenuBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (GetParentMiniFrame(TRUE) == nullptr)
        stretch = TRUE;
    return CMFCToolBar::CalcFixedLayout(stretch, horizontal);
}

HFONT CMFCMenuBar::SelectDefaultFont(CDC* dc, BOOL)
{
    if (dc == nullptr)
        return nullptr;
    return dc->SelectObject(&GetGlobalData().fontRegular);
}

void CMFCMenuBar::AdjustLocations()
{
    const int rowHeight = GetRowHeight();
    CSize systemSize = m_szSystemButton;
    if (systemSize.cx <= 0 || systemSize.cy <= 0)
        systemSize = CSize{rowHeight, rowHeight};
    const CSize previous = CMFCToolBarMenuButtonsButton::GetSystemButtonSize();
    CMFCToolBarMenuButtonsButton::SetSystemButtonSize(systemSize);
    CMFCToolBar::AdjustLocations();
    CMFCToolBarMenuButtonsButton::SetSystemButtonSize(previous);
    if (!m_bMaximizeMode || m_hWnd == nullptr)
        return;

    // The system buttons move to the right end, in their order, centred across their row.
    std::vector<CMFCToolBarButton*> system;
    for (const auto& button : m_Buttons)
        if (dynamic_cast<CMFCToolBarMenuButtonsButton*>(button.get()) != nullptr && !button->Rect().IsRectEmpty())
            system.push_back(button.get());
    if (system.empty())
        return;
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    if (m_pCustomizeBtn != nullptr && !m_pCustomizeBtn->Rect().IsRectEmpty())
        inside.right = m_pCustomizeBtn->Rect().left;
    int x = inside.right - static_cast<int>(system.size()) * systemSize.cx;
    for (CMFCToolBarButton* button : system) {
        const CRect& row = button->Rect();
        const int top = row.top + (row.Height() - systemSize.cy) / 2;
        const CRect rect{x, top, x + systemSize.cx, top + systemSize.cy};
        if (rect != row) {
            button->SetRect(rect);
            button->OnMove();
        }
        x += systemSize.cx;
    }
}

// --- Commands -------------------------------------------------------------------------------------------

BOOL CMFCMenuBar::OnSendCommand(const CMFCToolBarButton* button)
{
    const auto* system = dynamic_cast<const CMFCToolBarMenuButtonsButton*>(button);
    if (system == nullptr)
        return CMFCToolBar::OnSendCommand(button);
    CWnd* target = m_pMaximizedChild != nullptr && m_pMaximizedChild->GetSafeHwnd() != nullptr
                       ? m_pMaximizedChild
                       : static_cast<CWnd*>(GetTopLevelFrame());
    if (target != nullptr)
        target->SendMessage(WM_SYSCOMMAND, static_cast<WPARAM>(system->m_uiSystemCommand), 0);
    return TRUE;
}

// --- Popups and menu mode -------------------------------------------------------------------------

int CMFCMenuBar::GetDroppedDownIndex() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetButton(i)->IsDroppedDown())
            return i;
    return -1;
}

void CMFCMenuBar::Deactivate()
{
    m_bMenuMode = FALSE;
    m_bAltAlone = FALSE;
    if (CMFCToolBarMenuButton* open = MenuButton(GetDroppedDownIndex()))
        if (CMFCPopupMenu* popup = open->GetPopupMenu(); popup != nullptr && popup->GetSafeHwnd() != nullptr)
            popup->CloseMenu();
    CMFCToolBar::Deactivate();
}

int CMFCMenuBar::NextItem(int from, int step) const
{
    const int count = GetCount();
    if (count == 0)
        return -1;
    int index = from;
    for (int tried = 0; tried < count; ++tried) {
        index = ((index + step) % count + count) % count;
        const CMFCToolBarButton* button = GetButton(index);
        if (button->IsVisible() && !button->IsHidden() && !button->IsSeparator() &&
            dynamic_cast<const CMFCToolBarMenuButton*>(button) != nullptr)
            return index;
    }
    return -1;
}

void CMFCMenuBar::SetHot(int index)
{
    if (GetButton(index) == nullptr)
        index = -1;
    m_bMenuMode = index >= 0;
    if (index == m_iHighlighted)
        return;
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = index;
    InvalidateButton(m_iHighlighted);
    OnChangeHot(index);
}

BOOL CMFCMenuBar::OpenPopupOf(int index, BOOL fromKeyboard)
{
    CMFCToolBarMenuButton* button = MenuButton(index);
    if (button == nullptr || (button->GetStyle() & TBBS_DISABLED) != 0)
        return FALSE;
    if (button->IsDroppedDown())
        return TRUE;
    if (CMFCToolBarMenuButton* open = MenuButton(GetDroppedDownIndex()))
        if (CMFCPopupMenu* popup = open->GetPopupMenu(); popup != nullptr && popup->GetSafeHwnd() != nullptr) {
            m_bKeepMenuMode = TRUE;
            popup->CloseMenu();
            m_bKeepMenuMode = FALSE;
        }
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = index;
    InvalidateButton(index);
    m_bMenuMode = TRUE;
    if (!button->HasSubMenu() && !button->IsEmptyMenuAllowed()) {
        // A top-level command item: the bar sends its command, as a click would.
        m_bMenuMode = FALSE;
        CMFCToolBar::Deactivate();
        if (!OnSendCommand(button) && button->m_nID != 0 && button->m_nID != kPopupCommand)
            if (CWnd* target = GetCommandTarget())
                target->PostMessage(WM_COMMAND, static_cast<WPARAM>(LOWORD(button->m_nID)), 0);
        return TRUE;
    }
    if (!button->OpenPopupMenu(this))
        return FALSE;
    POINT pointer{-1, -1};
    m_pointerAtPopup = ::GetCursorPos(&pointer) ? CPoint(pointer.x, pointer.y) : CPoint(-1, -1);
    if (fromKeyboard)
        if (CMFCPopupMenu* popup = button->GetPopupMenu(); popup != nullptr && popup->GetSafeHwnd() != nullptr)
            if (CMFCPopupMenuBar* bar = popup->GetMenuBar(); bar != nullptr && bar->GetSafeHwnd() != nullptr)
                bar->OnKey(VK_HOME);
    return TRUE;
}

BOOL CMFCMenuBar::OpenNeighbourPopup(BOOL next)
{
    int from = GetDroppedDownIndex();
    if (from < 0)
        from = m_iHighlighted;
    if (from < 0)
        return FALSE;
    const int to = NextItem(from, next ? 1 : -1);
    if (to < 0 || to == from)
        return FALSE;
    return OpenPopupOf(to, TRUE);
}

BOOL CMFCMenuBar::OnKey(UINT key)
{
    if (key == VK_LEFT || key == VK_RIGHT) {
        OpenNeighbourPopup(key == VK_RIGHT ? TRUE : FALSE);
        return TRUE;
    }
    return CMFCToolBar::OnKey(key);
}

void CMFCMenuBar::OnPopupMenuClosed(CMFCPopupMenu* popup)
{
    if (popup == nullptr || popup->GetParentPopupMenu() != nullptr || popup->GetRootBar() != this)
        return;
    if (m_bKeepMenuMode)
        return;
    m_bMenuMode = FALSE;
    CMFCToolBar::Deactivate();
}

void CMFCMenuBar::OnChangeHot(int hot)
{
    CMFCToolBar::OnChangeHot(hot);
    const int open = GetDroppedDownIndex();
    if (open < 0 || hot < 0 || hot == open)
        return;
    const CMFCToolBarMenuButton* openButton = MenuButton(open);
    if (openButton != nullptr && openButton->IsExclusive())
        return;
    // Only an item with a popup takes over; passing over a command item must not send it.
    if (const CMFCToolBarMenuButton* hotButton = MenuButton(hot);
        hotButton != nullptr && (hotButton->HasSubMenu() || hotButton->IsEmptyMenuAllowed()))
        OpenPopupOf(hot);
}

void CMFCMenuBar::OnMouseMove(UINT flags, CPoint point)
{
    // The window system reports a move when a window appears under the pointer, the popup that
    // just opened among them. The pointer did not move then, and the item under it must not
    // take over the popup that the keyboard opened.
    CPoint screen = point;
    ClientToScreen(&screen);
    if (GetDroppedDownIndex() >= 0 && screen == m_pointerAtPopup)
        return;
    m_pointerAtPopup = CPoint(-1, -1);
    CMFCToolBar::OnMouseMove(flags, point);
}

void CMFCMenuBar::OnLButtonDown(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    CMFCToolBarMenuButton* button = MenuButton(index);
    if (button == nullptr) {
        CMFCToolBar::OnLButtonDown(flags, point);
        return;
    }
    // A menu item opens its popup on the press; a second press on it closes it.
    if (button->IsDroppedDown()) {
        Deactivate();
        return;
    }
    OpenPopupOf(index);
}

BOOL CMFCMenuBar::TranslateMenuKey(const MSG& message)
{
    if (m_hWnd == nullptr || !IsWindowVisible() || !IsWindowEnabled())
        return FALSE;
    const UINT key = static_cast<UINT>(message.wParam);
    // A popup that is open takes the keys itself; Esc in the bar's own popup goes back to the
    // bar's menu mode.
    if (const int open = GetDroppedDownIndex(); open >= 0) {
        m_bAltAlone = FALSE;
        CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
        if (message.message == WM_KEYDOWN && key == VK_ESCAPE && active != nullptr &&
            active->GetParentPopupMenu() == nullptr && active->GetRootBar() == this) {
            m_bKeepMenuMode = TRUE;
            active->CloseMenu();
            m_bKeepMenuMode = FALSE;
            SetHot(open);
            return TRUE;
        }
        return FALSE;
    }
    switch (message.message) {
    case WM_SYSKEYDOWN:
        if (key == VK_MENU) {
            if ((message.lParam & kRepeated) == 0)
                m_bAltAlone = TRUE;
            return FALSE;
        }
        m_bAltAlone = FALSE;
        if (key == VK_F10 && GetKeyState(VK_SHIFT) >= 0) {
            if (m_bMenuMode)
                Deactivate();
            else
                SetHot(NextItem(-1, 1));
            return TRUE;
        }
        if ((message.lParam & kAltHeld) != 0 && std::iswalnum(static_cast<wint_t>(key))) {
            const int index = FindButtonByMnemonic(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key))));
            if (index < 0)
                return FALSE;
            return OpenPopupOf(index, TRUE) ? TRUE : FALSE;
        }
        return FALSE;
    case WM_SYSKEYUP:
        if (key == VK_MENU) {
            const BOOL alone = m_bAltAlone;
            m_bAltAlone = FALSE;
            if (!alone)
                return FALSE;
            if (m_bMenuMode)
                Deactivate();
            else
                SetHot(NextItem(-1, 1));
            return TRUE;
        }
        if (key == VK_F10)
            return TRUE;
        return FALSE;
    case WM_KEYDOWN:
        m_bAltAlone = FALSE;
        if (!m_bMenuMode)
            return FALSE;
        switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            SetHot(NextItem(m_iHighlighted, key == VK_RIGHT ? 1 : -1));
            return TRUE;
        case VK_DOWN:
        case VK_UP:
        case VK_RETURN:
            OpenPopupOf(m_iHighlighted, TRUE);
            return TRUE;
        case VK_ESCAPE:
            Deactivate();
            return TRUE;
        default:
            if (std::iswalnum(static_cast<wint_t>(key))) {
                const int index = FindButtonByMnemonic(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key))));
                if (index >= 0)
                    OpenPopupOf(index, TRUE);
                return TRUE;
            }
            // Other keys leave menu mode and go where they were going.
            Deactivate();
            return FALSE;
        }
    case WM_CHAR:
    case WM_SYSCHAR:
        return m_bMenuMode;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        // A press anywhere but on the bar ends menu mode.
        m_bAltAlone = FALSE;
        if (m_bMenuMode && message.hwnd != m_hWnd)
            Deactivate();
        return FALSE;
    default:
        return FALSE;
    }
}
