/*
 * Sets up the rotate page's controls, keeps them in step with the current 3D view and routes their
 * clicks to the camera commands. Notifications about the view and flips of the axis frame both end
 * in UpdateFromView, which looks the view up, records whether there is one and then refreshes
 * enabling, checks, the rotate control and the button pictures. The axis frame and that record are
 * the state the refresh steps share, so both must be set before SetButtonImages runs. Handlers
 * that can run before the windows exist test the handles first.
 */
#include "toolspanel/pages/CTools3DRotateTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/PaintFunctions.h"
#include "settings/GeneralTextSettings.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/base/Linked3DView.h"
#include "toolspanel/base/SubDialogCursor.h"

#include <cstddef>

namespace {

// The pictures and tooltips of the six rotate buttons for each axis frame and look.
struct TurnPictures {
    // Both pictures are image resource numbers; the tooltip is the number of the command whose
    // prompt supplies the text.
    UINT light;
    UINT dark;
    UINT tooltip;
};
// The row is the button's offset from IDC_3D_ROTATE_0, so the order must match the control numbers
// and the turn tables that Turn uses.
constexpr TurnPictures kScreenTurns[CTools3DRotateTab::kTurnButtons] = {
    {977, 1155, ID_3D_ROTATE_0}, {978, 1156, ID_3D_ROTATE_1}, {979, 1157, ID_3D_ROTATE_2},
    {980, 1158, ID_3D_ROTATE_3}, {981, 1159, ID_3D_ROTATE_4}, {982, 1160, ID_3D_ROTATE_5},
};
// In the patient frame button 2 takes the third row: picture 985 in the light look, 1163 in the
// dark one, with the prompt of ID_3D_ROTATE_8.
constexpr TurnPictures kPatientTurns[CTools3DRotateTab::kTurnButtons] = {
    {983, 1161, ID_3D_ROTATE_6}, {984, 1162, ID_3D_ROTATE_7},  {985, 1163, ID_3D_ROTATE_8},
    {986, 1164, ID_3D_ROTATE_9}, {987, 1165, ID_3D_ROTATE_10}, {988, 1166, ID_3D_ROTATE_11},
};

// The hidden direction buttons and the commands they apply, in their order.
constexpr UINT kDirectionCommands[CTools3DRotateTab::kDirectionButtons] = {
    ID_VIEWDIRECTION_ANTERIOR, ID_VIEWDIRECTION_POSTERIOR, ID_VIEWDIRECTION_LEFT,    ID_VIEWDIRECTION_RIGHT,
    ID_VIEWDIRECTION_HEAD,     ID_VIEWDIRECTION_FEET,      ID_VIEWDIRECTION_DEFAULT,
};

// A tooltip is the part of its command's prompt before the first line feed.
constexpr int kRotateTooltipPart = 0;

}

// Only painting and cursor messages are mapped here; button clicks are taken in OnCommand.
// Messages without an entry go on to the base class's map.
const MessageMap* CTools3DRotateTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_ERASEBKGND, &CTools3DRotateTab::OnEraseBkgnd>(),
        WindowMessageEntry<WM_SETCURSOR, &CTools3DRotateTab::OnSetCursor>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

// A new active view and a changed view mode need the same full refresh, so they share a handler;
// changed options only redraw the rotate control.
const NotificationMap& CTools3DRotateTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CTools3DRotateTab::OnViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CTools3DRotateTab::OnViewChanged>(NotificationCode::ViewModeChanged),
        NotificationEntry<&CTools3DRotateTab::OnOptionsChanged>(NotificationCode::OptionsChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CTools3DRotateTab::CTools3DRotateTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_3D_ROTATE_TAB, toolspanel::kThreeDRotateSubDialog, nullptr)
{
}

CTools3DRotateTab::~CTools3DRotateTab() = default;

void CTools3DRotateTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    // The control numbers must stay consecutive: index 5 attaches 18000 to the last rotate button.
    // The direction buttons below run from 18058 to 18064 in the same way.
    for (int index = 0; index < kTurnButtons; ++index)
        DDX_Control(exchange, IDC_3D_ROTATE_0 + index, m_turns[static_cast<std::size_t>(index)]);
    DDX_Control(exchange, IDC_RADIO_SCREEN, m_screen);
    DDX_Control(exchange, IDC_RADIO_PATIENT, m_patient);
    DDX_Control(exchange, IDC_VIEW_DIRECTION, m_viewDirection);
    for (int index = 0; index < kDirectionButtons; ++index)
        DDX_Control(exchange, IDC_VIEWDIR_ANTERIOR + index, m_directions[static_cast<std::size_t>(index)]);
    DDX_Control(exchange, IDC_STATIC_RT, m_separator);
}

BOOL CTools3DRotateTab::OnInitDialog()
{
    // Must come first: as in MFC, the base set-up runs the data exchange that attaches the
    // controls configured below.
    CToolsRollUpSubDialog::OnInitDialog();
    if (CWnd* placeholder = GetDlgItem(kRotateCtrlPlaceholderId)) {
        CRect place;
        placeholder->GetWindowRect(&place);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates. Without the placeholder no rotate control is made and
        // m_rotateCtrl stays null, which is why each later use tests it.
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
        m_rotateCtrl = GetThreeDViewServices().CreateRotateCtrl(*this, place, kRotateCtrlId);
    }
    const bool dark = Settings::GetApplicationLook() == frames::kDarkLook;
    for (std::size_t index = 0; index < m_turns.size(); ++index) {
        CButtonEx& button = m_turns[index];
        button.m_autoRepeat = true;
        // The screen pictures are right at this point because the axis frame starts at 0;
        // SetButtonImages picks the table once it can change.
        button.LoadImages(dark ? kScreenTurns[index].dark : kScreenTurns[index].light);
        button.SetTooltip(LoadResourceStringPart(kScreenTurns[index].tooltip, kRotateTooltipPart).c_str(),
                          toolspanel::kCommandTooltipWidth);
        button.SetTextAlign(toolspanel::kTextCentred);
        button.m_initialDelay = kFirstRepeat;
        button.m_repeatPeriod = kRepeatPeriod;
        // One step of one unit each time: the value only tells a step from a plain click.
        button.SetNumericStep(1.0, 1.0);
        // Turn takes the value back to 0 after each step, so a step goes from 0 to 1 and the upper
        // limit of 2 is not reached, however long the button is held.
        button.SetNumericRange(0.0, 2.0);
    }
    for (const auto& [radio, tooltip] : {std::pair<CButtonEx*, UINT>{&m_screen, ID_RADIO_SCREEN},
                                         std::pair<CButtonEx*, UINT>{&m_patient, ID_RADIO_PATIENT}}) {
        radio->UpdateFont();
        radio->SetTooltip(LoadResourceStringPart(tooltip, kRotateTooltipPart).c_str(),
                          toolspanel::kCommandTooltipWidth);
    }
    m_viewDirection.SetDropDownArrow(true, true);
    m_viewDirection.UpdateFont();
    m_viewDirection.ShowWindow(SW_SHOW);
    for (std::size_t index = 0; index < m_directions.size(); ++index) {
        m_directions[index].SetTooltip(LoadResourceStringPart(kDirectionCommands[index], kRotateTooltipPart).c_str(),
                                       toolspanel::kCommandTooltipWidth);
        // The direction buttons stay hidden, but OnCommand still applies a click that arrives with
        // one of their numbers.
        m_directions[index].ShowWindow(SW_HIDE);
    }
    // The static control's type is a number in the low style bits, not a set of flags, so the
    // whole field is cleared before the owner-draw type is put in.
    m_separator.ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    return TRUE;
}

IFrameView* CTools3DRotateTab::Find3DView()
{
    IFrameView* active = toolspanel::ActiveFrameView();
    if (active == nullptr)
        return nullptr;
    // An active view that is itself 3D wins; the link is followed only when it is not.
    if (active->As3DView() != nullptr)
        return active;
    return toolspanel::Linked3DViewOf(*active);
}

IFrameView* CTools3DRotateTab::FindLoaded3DView()
{
    IFrameView* view = Find3DView();
    constexpr int kLoaded = 1;
    // Stricter than the test used for enabling: while the 3D view is still loading the buttons are
    // enabled, but a turn or a view direction does nothing.
    return view != nullptr && view->GetLoadStatus() == kLoaded ? view : nullptr;
}

void CTools3DRotateTab::UpdateFromView()
{
    // A refresh may come before the controls are attached; there is nothing to update then.
    if (m_screen.GetSafeHwnd() == nullptr)
        return;
    IFrameView* view = Find3DView();
    // Recorded before SetButtonImages at the end, which enables the rotate buttons from it.
    m_has3DView = view != nullptr;
    for (CWnd* control :
         {static_cast<CWnd*>(&m_screen), static_cast<CWnd*>(&m_patient), static_cast<CWnd*>(&m_viewDirection)})
        toolspanel::SetEnabledWhenDifferent(*control, m_has3DView);
    for (CButtonEx& button : m_directions)
        toolspanel::SetEnabledWhenDifferent(button, m_has3DView);
    // The checks are derived from the axis frame at each refresh, so exactly one radio button is
    // checked whatever the click itself did to them.
    toolspanel::SetCheckWhenDifferent(m_patient, m_axisFrame == 1);
    toolspanel::SetCheckWhenDifferent(m_screen, m_axisFrame == 0);
    if (m_rotateCtrl && m_rotateCtrl->GetSafeHwnd() != nullptr) {
        toolspanel::SetEnabledWhenDifferent(*m_rotateCtrl, m_has3DView);
        m_rotateCtrl->Invalidate(FALSE);
        // Passed on even when null, so that the rotate control is also told when there is no 3D
        // view any more.
        GetThreeDViewServices().SetView(*m_rotateCtrl, view != nullptr ? view->As3DView() : nullptr);
    }
    SetButtonImages(Settings::GetApplicationLook());
}

void CTools3DRotateTab::OnApplicationLookChanged(UINT)
{
    // The skinned dialog passes the notification, not the look: the look is read anew.
    SetButtonImages(Settings::GetApplicationLook());
}

void CTools3DRotateTab::SetButtonImages(int look)
{
    const TurnPictures* pictures = m_axisFrame == 1 ? kPatientTurns : kScreenTurns;
    const bool dark = look == frames::kDarkLook;
    for (std::size_t index = 0; index < m_turns.size(); ++index) {
        CButtonEx& button = m_turns[index];
        // A look change can arrive before the buttons have windows.
        if (button.GetSafeHwnd() == nullptr)
            continue;
        button.LoadImages(dark ? pictures[index].dark : pictures[index].light);
        button.SetTooltip(LoadResourceStringPart(pictures[index].tooltip, kRotateTooltipPart).c_str(),
                          toolspanel::kCommandTooltipWidth);
        toolspanel::SetEnabledWhenDifferent(button, m_has3DView);
        button.Invalidate(FALSE);
    }
}

BOOL CTools3DRotateTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const int control = LOWORD(wParam);
        if (control >= IDC_3D_ROTATE_0 && control < IDC_3D_ROTATE_0 + kTurnButtons) {
            // Control 17997 gives index 2; the range test above keeps the index within the tables.
            Turn(control - IDC_3D_ROTATE_0);
            return TRUE;
        }
        if (control == IDC_RADIO_SCREEN || control == IDC_RADIO_PATIENT) {
            FlipAxisFrame();
            return TRUE;
        }
        if (control == IDC_VIEW_DIRECTION) {
            DropViewDirectionMenu();
            return TRUE;
        }
        if (control >= IDC_VIEWDIR_ANTERIOR && control < IDC_VIEWDIR_ANTERIOR + kDirectionButtons) {
            // Control 18060 is index 2 in the command table, the left view direction.
            ApplyViewDirection(kDirectionCommands[control - IDC_VIEWDIR_ANTERIOR]);
            return TRUE;
        }
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

// Switches between 0 (screen) and 1 (patient) without looking at which radio button was clicked;
// the refresh then brings checks, pictures and tooltips into line.
void CTools3DRotateTab::FlipAxisFrame()
{
    m_axisFrame = m_axisFrame == 0 ? 1 : 0;
    UpdateFromView();
}

BOOL CTools3DRotateTab::OnEraseBkgnd(HDC dc)
{
    // Erasing the page's background makes the rotate control redraw too, without erasing its own
    // background first.
    if (m_rotateCtrl && m_rotateCtrl->GetSafeHwnd() != nullptr)
        m_rotateCtrl->Invalidate(FALSE);
    return CSkinnedDialog::OnEraseBkgnd(dc);
}

BOOL CTools3DRotateTab::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    // The forced cursor is set only while the view-direction menu is open; when the helper does
    // not set a cursor, the message gets its default handling.
    if (toolspanel::SetSubDialogCursor(*this, m_forcedCursor, hitTest))
        return TRUE;
    return static_cast<BOOL>(Default());
}

INT_PTR CTools3DRotateTab::OnViewChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DRotateTab::OnOptionsChanged(UINT_PTR, UINT_PTR)
{
    if (m_rotateCtrl && m_rotateCtrl->GetSafeHwnd() != nullptr)
        m_rotateCtrl->Invalidate(FALSE);
    return 1;
}
