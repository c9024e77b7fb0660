/*
 * Drives a page of five buttons from one table, kManageRows, which pairs each control with a
 * command. The buttons in m_buttons follow the table's order, so a row's index is also its
 * button's index. Four of the buttons forward their row's command when clicked; the fifth opens a
 * menu in OnDeleteIn and sends the choice to the active frame. Three notifications and the closing
 * of a study lead to UpdateFromView, which asks for the state of all five buttons again.
 */
#include "toolspanel/pages/CToolsMsrBtnTab.h"

#include "app/notify/NotificationCode.h"
#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"

#include <cstddef>
#include <string>

namespace {

using toolspanel::CommandButtonRow;

// The delete-in button is asked for the delete-all command, so that both delete buttons are
// enabled together; it sends nothing itself but opens its menu.
constexpr std::array<CommandButtonRow, 5> kManageRows{{
    {CToolsMsrBtnTab::IDC_BTN_DELETEALL, ID_CLEAR_ALL_MEASUREMENTS},
    {CToolsMsrBtnTab::IDC_BTN_DELETEIN, ID_CLEAR_ALL_MEASUREMENTS},
    {CToolsMsrBtnTab::IDC_BTN_DISPLAYALL, ID_HIDE_MSR_ANNOT},
    {CToolsMsrBtnTab::IDC_BTN_UNLOCKALL, ID_ANNOTATIONS_UNLOCKALL},
    {CToolsMsrBtnTab::IDC_BTN_MSRLIST, ID_MEASUREMENTS_LIST},
}};
// Index of the delete-in button in kManageRows, and so in m_buttons; it has to follow when the
// rows are reordered.
constexpr std::size_t kDeleteInRow = 1;

// The menu shows these from top to bottom, and each id is also the command that its entry sends.
constexpr std::array kDeleteInCommands{ID_CLEAR_MEASUREMENTS_IMAGE, ID_CLEAR_MEASUREMENTS_SERIE,
                                       ID_CLEAR_MEASUREMENTS_STUDY};
}

const CRuntimeClass CToolsMsrBtnTab::kRuntimeClass =
    RuntimeClassFor<CToolsMsrBtnTab, CToolsRollUpSubDialog>("CToolsMsrBtnTab");

const MessageMap* CToolsMsrBtnTab::GetThisMessageMap()
{
    // The first range covers just 1684 and 1685; the other buttons have ids from 17905 up and need
    // entries of their own. The delete-in button must stay out of the OnCommandButton entries: its
    // row holds the delete-all command, which a click would then forward instead of opening the
    // menu.
    static constexpr MessageMapEntry entries[] = {
        ControlRangeEntry<BN_CLICKED, IDC_BTN_DELETEALL, IDC_BTN_MSRLIST, &CToolsMsrBtnTab::OnCommandButton>(),
        ControlRangeEntry<BN_CLICKED, IDC_BTN_UNLOCKALL, IDC_BTN_UNLOCKALL, &CToolsMsrBtnTab::OnCommandButton>(),
        ControlRangeEntry<BN_CLICKED, IDC_BTN_DISPLAYALL, IDC_BTN_DISPLAYALL, &CToolsMsrBtnTab::OnCommandButton>(),
        ControlEntry<BN_CLICKED, IDC_BTN_DELETEIN, &CToolsMsrBtnTab::OnDeleteIn>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsMsrBtnTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsMsrBtnTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsMsrBtnTab::OnRefreshNotification>(NotificationCode::ViewOptionChanged),
        NotificationEntry<&CToolsMsrBtnTab::OnRefreshNotification>(NotificationCode::MeasurementListChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsMsrBtnTab::CToolsMsrBtnTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_MSR_BTNS_TAB, toolspanel::kMeasurementButtonsSubDialog, nullptr)
{
}

// The row's distance from the start of the table is the button's index: IDC_BTN_UNLOCKALL stands
// in row 3 and gives m_buttons[3]. An id that is not in the table gives the first button, so the
// result alone does not tell that the id was known.
CButtonEx& CToolsMsrBtnTab::Button(UINT control)
{
    const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kManageRows, control);
    return m_buttons[row != nullptr ? static_cast<std::size_t>(row - kManageRows.data()) : 0];
}

void CToolsMsrBtnTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kManageRows, m_buttons);
}

BOOL CToolsMsrBtnTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    for (CButtonEx& button : m_buttons)
        button.UpdateFont();
    // The whole button drops its menu, the arrow pointing right.
    m_buttons[kDeleteInRow].SetDropDownArrow(true, false);
    // The delete-in button gets no tooltip, because its row names the delete-all command and the
    // text would describe that one.
    for (std::size_t index = 0; index < kManageRows.size(); ++index) {
        if (index != kDeleteInRow)
            m_buttons[index].SetTooltip(kManageRows[index].command, toolspanel::kCommandTooltipWidth);
    }
    return TRUE;
}

void CToolsMsrBtnTab::OnAfterCloseStudy(const std::optional<std::string>&)
{
    UpdateFromView();
}

void CToolsMsrBtnTab::UpdateFromView()
{
    toolspanel::QueryCommandStates(*this, kManageRows, m_buttons);
}

void CToolsMsrBtnTab::OnCommandButton(UINT control)
{
    if (const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kManageRows, control))
        ForwardCommand(row->command, &Button(control));
}

void CToolsMsrBtnTab::OnDeleteIn()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const UINT command : kDeleteInCommands)
        menu.AppendMenu(MF_STRING, command, toolspanel::PromptAfterFirstBreak(command).c_str());
    auto* mainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CFrameWnd* activeFrame = mainFrame != nullptr ? mainFrame->GetActiveFrame() : nullptr;
    if (activeFrame != nullptr) {
        CRect window;
        GetWindowRect(&window);
        const UINT chosen =
            TrackPopupMenuOfApplication(menu.GetSafeHmenu(), window.right, window.top, &m_buttons[kDeleteInRow]);
        // A cancelled menu sends 0, which no frame handles.
        activeFrame->SendMessage(WM_COMMAND, chosen, 0);
        // SendMessage returns only when the command has been handled, so this is the view that is
        // active after the deletion. Clicking the button and using the menu may have taken the
        // focus from it.
        if (IFrameView* view = mainFrame->GetActiveView()) {
            CWnd* viewWindow = view->GetWnd();
            if (viewWindow != nullptr && ::GetFocus() != viewWindow->GetSafeHwnd())
                viewWindow->SetFocus();
        }
    }
    menu.DestroyMenu();
}
