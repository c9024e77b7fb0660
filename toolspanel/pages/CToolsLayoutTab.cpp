/*
 * Drives three menu buttons from the layout store's lists, using one index throughout: a button's
 * place in kListButtons, m_listButtons and m_listEnabled is the list kind the store is asked for.
 * UpdateFromView enables or disables the buttons at initialisation and when the list-changed
 * notification arrives. A click runs through OnCommand to ShowLayoutMenu, which reads the list
 * again and tracks a new menu, while a click on the clear button is forwarded as a command.
 */
#include "toolspanel/pages/CToolsLayoutTab.h"

#include "app/notify/NotificationCode.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/PreviewMenuColumns.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/PreviewEntryText.h"

#include <string>

const CRuntimeClass CToolsLayoutTab::kRuntimeClass =
    RuntimeClassFor<CToolsLayoutTab, CToolsRollUpSubDialog>("CToolsLayoutTab");

namespace {

// The list buttons in the order of the layout store's list kinds.
constexpr int kListButtons[] = {CToolsLayoutTab::kRecentButton, CToolsLayoutTab::kFavouriteButton,
                                CToolsLayoutTab::kOtherButton};

// A missing store counts as an empty list, which leaves the button disabled.
int ListCount(int kind)
{
    CLayoutInfoManager* store = CLayoutInfoManager::Get();
    return store != nullptr ? store->GetListCount(kind) : 0;
}

}

CToolsLayoutTab::CToolsLayoutTab(CWnd* parent)
    : CToolsRollUpSubDialog(IDD_TOOLS_LAYOUT_TAB, toolspanel::kLayoutSubDialog, parent)
{
}

CToolsLayoutTab::~CToolsLayoutTab() = default;

const NotificationMap& CToolsLayoutTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsLayoutTab::OnLayoutListChanged>(NotificationCode::LayoutListChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

void CToolsLayoutTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    // kListButtons must have an entry for each element of m_listButtons, in the same order: the
    // loop takes its bound from the array of buttons and indexes both.
    for (std::size_t kind = 0; kind < m_listButtons.size(); ++kind)
        DDX_Control(exchange, kListButtons[kind], m_listButtons[kind]);
    DDX_Control(exchange, kClearButton, m_clearButton);
}

CButtonEx* CToolsLayoutTab::GetButton(int id)
{
    for (std::size_t kind = 0; kind < m_listButtons.size(); ++kind) {
        // The identifier settles the search: a match without a window gives null at once.
        if (kListButtons[kind] == id)
            return m_listButtons[kind].GetSafeHwnd() != nullptr ? &m_listButtons[kind] : nullptr;
    }
    if (id == kClearButton && m_clearButton.GetSafeHwnd() != nullptr)
        return &m_clearButton;
    return nullptr;
}

BOOL CToolsLayoutTab::OnInitDialog()
{
    const BOOL result = CToolsRollUpSubDialog::OnInitDialog();
    // The preview entries of the menus become preview buttons when a menu shows them.
    pickers::RegisterPreviewMenuButtons();
    for (CButtonEx& button : m_listButtons) {
        if (button.GetSafeHwnd() == nullptr)
            continue;
        button.SetImageTextLayout(toolspanel::kImageLeftOfText);
        // The whole button drops its menu down, the arrow pointing right.
        button.SetDropDownArrow(true, false);
    }
    UpdateFromView();
    return result;
}

void CToolsLayoutTab::UpdateFromView()
{
    for (std::size_t kind = 0; kind < m_listButtons.size(); ++kind) {
        CButtonEx& button = m_listButtons[kind];
        if (button.GetSafeHwnd() == nullptr)
            continue;
        const bool enabled = ListCount(static_cast<int>(kind)) > 0;
        // A value not yet set differs from false too, so an empty list still disables its button
        // on the first refresh.
        if (m_listEnabled[kind] != enabled) {
            button.EnableWindow(enabled ? TRUE : FALSE);
            m_listEnabled[kind] = enabled;
        }
    }
    if (m_clearButton.GetSafeHwnd() != nullptr)
        QueryMainFrameCommandUI(ID_LAYOUT_CLEAR, &m_clearButton);
}

BOOL CToolsLayoutTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        for (std::size_t kind = 0; kind < m_listButtons.size(); ++kind) {
            // A list button without a window is not handled here, and its click goes on to the
            // base class.
            if (kListButtons[kind] == id && m_listButtons[kind].GetSafeHwnd() != nullptr) {
                ShowLayoutMenu(static_cast<int>(kind), m_listButtons[kind]);
                return TRUE;
            }
        }
        if (id == kClearButton && m_clearButton.GetSafeHwnd() != nullptr) {
            ForwardCommand(ID_LAYOUT_CLEAR, &m_clearButton);
            return TRUE;
        }
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

void CToolsLayoutTab::ShowLayoutMenu(int kind, CButtonEx& button)
{
    const POINT point = toolspanel::PreviewMenuPoint(button);
    CLayoutInfoManager* store = CLayoutInfoManager::Get();
    const int count = store != nullptr ? store->GetListCount(kind) : 0;
    // The count is read afresh, as the list may have emptied since the button was enabled; a
    // missing store also ends here, so the loop can use store without a test.
    if (count == 0)
        return;
    const int rows = toolspanel::PreviewMenuRowsAt(point);
    CMenu menu;
    if (menu.CreatePopupMenu() == FALSE)
        return;
    // Entries are numbered apart from the list position. With four layouts of which the one at
    // index 1 is null, indexes 0, 2 and 3 get ID_CHOICE_FIRST plus 0, 1 and 2, so an entry's
    // identifier is not its place in the store's list, and column breaks count only appended
    // entries.
    int appended = 0;
    for (int index = 0; index < count; ++index) {
        // A name whose layout went away since the list was read has no entry.
        const Layouts::LAYOUTINFO* layout = store->GetListLayout(kind, index);
        if (layout == nullptr)
            continue;
        const std::wstring text =
            pickers::FormatLayoutPreviewEntryText(layout->name, *layout, pickers::PreviewEntryUse::Choose);
        menu.AppendMenu(MF_STRING | toolspanel::PreviewColumnBreak(appended, rows),
                        static_cast<UINT_PTR>(ID_CHOICE_FIRST + appended), text.c_str());
        ++appended;
    }
    toolspanel::TrackPreviewMenu(menu, point, button);
}

INT_PTR CToolsLayoutTab::OnLayoutListChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
