/*
 * Three parallel tables, indexed 0 to 3, drive the page: a button's control and command, its
 * pictures and its automation name share the index of its object in m_buttons. A click reaches a
 * handler that passes its fixed index to Forward, which sends that row's command on. The way back
 * is UpdateFromView, run at initialisation and on each ActiveViewChanged notification, which sets
 * the buttons from the states of the same commands. The pictures depend only on the application
 * look and are set apart from those states.
 */
#include "toolspanel/pages/CToolsRotateTab.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"

#include <cstddef>

// The click handlers pass literal indexes into this table (OnFlipVertical passes 3), so a row can
// move only together with its handler's index and the matching rows of the two tables below.
const std::array<toolspanel::CommandButtonRow, CToolsRotateTab::kButtons> CToolsRotateTab::kButtonRows = {{
    {IDC_FILTER_ROTATE_LEFT, ID_FILTER_ROTATE_LEFT},
    {IDC_FILTER_ROTATE_RIGHT, ID_FILTER_ROTATE_RIGHT},
    {IDC_FILTER_FLIP_HORIZONTAL, ID_FILTER_FLIP_HORIZONTAL},
    {IDC_FILTER_FLIP_VERTICAL, ID_FILTER_FLIP_VERTICAL},
}};

// The last two rows are not in numeric order: index 2, flip horizontally, has 10049 and 10082, and
// index 3 has 10048 and 10081. Sorting them would swap the pictures of the flip buttons.
const std::array<CToolsRotateTab::ButtonPictures, CToolsRotateTab::kButtons> CToolsRotateTab::kButtonPictures = {{
    {10046, 10079},
    {10047, 10080},
    {10049, 10082},
    {10048, 10081},
}};

const std::array<const wchar_t*, CToolsRotateTab::kButtons> CToolsRotateTab::kControlNames = {
    L"IDC_FILTER_ROTATE_LEFT",
    L"IDC_FILTER_ROTATE_RIGHT",
    L"IDC_FILTER_FLIP_HORIZONTAL",
    L"IDC_FILTER_FLIP_VERTICAL",
};

const MessageMap* CToolsRotateTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, IDC_FILTER_ROTATE_LEFT, &CToolsRotateTab::OnRotateLeft>(),
        ControlEntry<BN_CLICKED, IDC_FILTER_ROTATE_RIGHT, &CToolsRotateTab::OnRotateRight>(),
        ControlEntry<BN_CLICKED, IDC_FILTER_FLIP_HORIZONTAL, &CToolsRotateTab::OnFlipHorizontal>(),
        ControlEntry<BN_CLICKED, IDC_FILTER_FLIP_VERTICAL, &CToolsRotateTab::OnFlipVertical>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsRotateTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsRotateTab::OnViewChanged>(NotificationCode::ActiveViewChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsRotateTab::CToolsRotateTab() : CToolsRollUpSubDialog(IDD_TOOLS_ROTATE_TAB, toolspanel::kRotateSubDialog, nullptr)
{
}

CToolsRotateTab::~CToolsRotateTab() = default;

void CToolsRotateTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kButtonRows, m_buttons);
    for (std::size_t index = 0; index < kButtons; ++index)
        m_buttons[index].SetControlName(kControlNames[index]);
}

BOOL CToolsRotateTab::OnInitDialog()
{
    // As in MFC, the base runs the data exchange here, which attaches the buttons; the steps below
    // need their windows.
    CToolsRollUpSubDialog::OnInitDialog();
    // A tooltip is the part of its command's prompt before the first line feed.
    toolspanel::SetCommandTooltips(kButtonRows, m_buttons, toolspanel::kFirstPromptPart);
    SetButtonImages(Settings::GetApplicationLook());
    UpdateFromView();
    return TRUE;
}

void CToolsRotateTab::OnApplicationLookChanged(UINT code)
{
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
    // The skinned dialog passes the notification, not the look: the look is read anew.
    SetButtonImages(Settings::GetApplicationLook());
}

void CToolsRotateTab::SetButtonImages(int look)
{
    const bool dark = look == frames::kDarkLook;
    for (std::size_t index = 0; index < kButtons; ++index) {
        CButtonEx& button = m_buttons[index];
        // A button without a window yet is passed over; OnInitDialog gives it the picture of the
        // look then in force.
        if (button.GetSafeHwnd() == nullptr)
            continue;
        // For index 0 the dark look loads 10079 and any other look 10046.
        button.LoadImages(dark ? kButtonPictures[index].darkImage : kButtonPictures[index].image);
        button.Invalidate(FALSE);
    }
}

void CToolsRotateTab::UpdateFromView()
{
    toolspanel::QueryCommandStates(*this, kButtonRows, m_buttons);
}

void CToolsRotateTab::Forward(std::size_t index)
{
    ForwardCommand(kButtonRows[index].command, &m_buttons[index]);
}

void CToolsRotateTab::OnRotateLeft()
{
    Forward(0);
}

void CToolsRotateTab::OnRotateRight()
{
    Forward(1);
}

void CToolsRotateTab::OnFlipHorizontal()
{
    Forward(2);
}

void CToolsRotateTab::OnFlipVertical()
{
    Forward(3);
}

INT_PTR CToolsRotateTab::OnViewChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
