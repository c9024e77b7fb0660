/*
 * Drives three buttons from the table kShutterRows, whose order m_buttons shares. A click forwards
 * the row's command and then reads the button states again through UpdateFromView. The same
 * refresh follows a change of the mouse mode or of the active view. The end of a shutter drawing
 * also posts kRefreshMessage, so that a second refresh runs once the messages before it are done.
 */
#include "toolspanel/pages/CToolsMsrShuttersTab.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/ViewModes.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"

#include <cstddef>

namespace {

using toolspanel::CommandButtonRow;

constexpr std::array<CommandButtonRow, 3> kShutterRows{{
    {CToolsMsrShuttersTab::IDC_BTN_RECT, ID_SHUTTER_RECTANGLE},
    {CToolsMsrShuttersTab::IDC_BTN_ELLIPSE, ID_SHUTTER_ELLIPSE},
    {CToolsMsrShuttersTab::IDC_BTN_DELETE, ID_DELETE_SHUTTER},
}};

}

// The base class named here must be the one that GetThisMessageMap chains to.
const CRuntimeClass CToolsMsrShuttersTab::kRuntimeClass =
    RuntimeClassFor<CToolsMsrShuttersTab, CToolsRollUpSubDialog>("CToolsMsrShuttersTab");

const MessageMap* CToolsMsrShuttersTab::GetThisMessageMap()
{
    // A range runs from the lower id to the higher, so the ellipse, 17934, comes before the
    // rectangle, 17935. The delete button's 1684 lies far from them and is a range of one.
    static constexpr MessageMapEntry entries[] = {
        ControlRangeEntry<BN_CLICKED, IDC_BTN_DELETE, IDC_BTN_DELETE, &CToolsMsrShuttersTab::OnCommandButton>(),
        ControlRangeEntry<BN_CLICKED, IDC_BTN_ELLIPSE, IDC_BTN_RECT, &CToolsMsrShuttersTab::OnCommandButton>(),
        MessageEntry<kRefreshMessage, &CToolsMsrShuttersTab::OnRefreshMessage>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsMsrShuttersTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsMsrShuttersTab::OnMouseModeChanged>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsMsrShuttersTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsMsrShuttersTab::CToolsMsrShuttersTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_MSR_SHUTTERS_TAB, toolspanel::kShutterSubDialog, nullptr)
{
}

// IDC_BTN_DELETE stands in row 2 and gives m_buttons[2]; an id outside the table falls back to the
// first button, the rectangle.
CButtonEx& CToolsMsrShuttersTab::Button(UINT control)
{
    const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kShutterRows, control);
    return m_buttons[row != nullptr ? static_cast<std::size_t>(row - kShutterRows.data()) : 0];
}

void CToolsMsrShuttersTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kShutterRows, m_buttons);
}

BOOL CToolsMsrShuttersTab::OnInitDialog()
{
    // The base call comes first: the data exchange it runs attaches m_buttons to their windows,
    // which the steps below work on.
    CToolsRollUpSubDialog::OnInitDialog();
    for (CButtonEx& button : m_buttons)
        button.SetImageTextLayout(toolspanel::kImageLeftOfText);
    toolspanel::SetCommandTooltips(kShutterRows, m_buttons);
    toolspanel::TakeCommandPictures(kShutterRows, m_buttons);
    UpdateFromView();
    return TRUE;
}

// Pictures taken in OnInitDialog belong to the look of that time, so they are taken again here.
void CToolsMsrShuttersTab::OnApplicationLookChanged(UINT code)
{
    toolspanel::TakeCommandPictures(kShutterRows, m_buttons);
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
}

void CToolsMsrShuttersTab::UpdateFromView()
{
    toolspanel::QueryCommandStates(*this, kShutterRows, m_buttons);
}

void CToolsMsrShuttersTab::OnCommandButton(UINT control)
{
    const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kShutterRows, control);
    if (row == nullptr)
        return;
    // The state is read after the command, so that a button whose check the command changed shows
    // it at once.
    ForwardCommand(row->command, &Button(control));
    UpdateFromView();
}

void CToolsMsrShuttersTab::OnMouseModeChanged(UINT_PTR oldMode, UINT_PTR newMode)
{
    // A shutter drawn to its end leaves its drawing mode for mode 0 before the view holds the
    // new shutter: the posted refresh comes after, so the delete button follows the shutter.
    const int left = static_cast<int>(oldMode);
    // Both halves are needed: going from the rectangle mode straight to the ellipse mode is no end
    // of a drawing, and neither is reaching mode 0 from some other tool.
    const bool drawingEnded =
        static_cast<int>(newMode) == frames::VM_UNKNOWN &&
        (left == frames::VM_ACTIVE_SHUTTER_RECTANGLE || left == frames::VM_ACTIVE_SHUTTER_ELLIPSE);
    // Without a window there is nothing to post to; the direct refresh below still runs for every
    // mode change.
    if (drawingEnded && m_hWnd != nullptr)
        PostMessage(kRefreshMessage, 0, 0);
    UpdateFromView();
}

LRESULT CToolsMsrShuttersTab::OnRefreshMessage(WPARAM, LPARAM)
{
    UpdateFromView();
    return 0;
}
