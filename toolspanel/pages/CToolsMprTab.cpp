/*
 * Sends section commands from eight buttons and shows the main frame's answers on them. Table row
 * and m_buttons index are the same number, which the lookup, the data exchange and the named row
 * constants rely on. Clicks arrive in OnCommand and leave as commands; notifications arrive in
 * OnRefreshNotification and end in UpdateFromView. That refresh treats the first six buttons
 * alike, then decides from the active view whether the last two are visible at all.
 */
#include "toolspanel/pages/CToolsMprTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "workspace/segments/CSegment.h"

#include <cstddef>
#include <span>

const CRuntimeClass CToolsMprTab::kRuntimeClass = RuntimeClassFor<CToolsMprTab, CToolsRollUpSubDialog>("CToolsMprTab");

namespace {

using toolspanel::CommandButtonRow;

// The buttons and the commands they send. The first six mirror the frame's answers at every
// refresh; the last two are shown only where they apply.
constexpr std::array<CommandButtonRow, 8> kMprRows{{
    {CToolsMprTab::IDC_AXIAL, ID_MPR_AXIAL},
    {CToolsMprTab::IDC_SAGITTAL, ID_MPR_SAGITTAL},
    {CToolsMprTab::IDC_CORONAL, ID_MPR_CORONAL},
    {CToolsMprTab::IDC_ON_LINE, ID_MPR_ONLINE},
    {CToolsMprTab::IDC_ORTHOGONAL, ID_MPR_ORTHOGONAL_SHOW_HIDE},
    {CToolsMprTab::IDC_CPR_SHOW_HIDE, ID_CPR_SHOW_HIDE},
    {CToolsMprTab::IDC_SAME_THICKNESS_CHECK, ID_SAME_THICKNESS_CHECK},
    {CToolsMprTab::IDC_MAINTAIN_ORTHO, ID_MAINTAIN_ORTHO},
}};
// This count and the two positions below follow the order of kMprRows: rows 0 to 5 are mirrored,
// and rows 6 and 7 go through ShowCommandCheck. Moving a row means changing them too.
constexpr std::size_t kMirroredRows = 6;
constexpr std::size_t kSameThicknessRow = 6;
constexpr std::size_t kMaintainOrthoRow = 7;
// The three orientations are check buttons drawn as push buttons.
constexpr std::size_t kOrientationRows = 3;

// A segment linked to none has this link number.
constexpr std::int32_t kNoLink = -1;
// A button's tooltip is the part of its command's prompt before the first line feed.
constexpr int kTooltipPart = 0;

}

// Holds just the split button's arrow, which arrives as a WM_NOTIFY notification; plain clicks are
// handled in OnCommand.
const MessageMap* CToolsMprTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<static_cast<int>(BCN_DROPDOWN), IDC_ORTHOGONAL, &CToolsMprTab::OnOrthogonalDropDown>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsMprTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsMprTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsMprTab::OnRefreshNotification>(NotificationCode::SectionChanged),
        NotificationEntry<&CToolsMprTab::OnRefreshNotification>(NotificationCode::SectionParametersChanged),
        NotificationEntry<&CToolsMprTab::OnRefreshNotification>(NotificationCode::MprModeChanged),
        NotificationEntry<&CToolsMprTab::OnRefreshNotification>(NotificationCode::PanesSwapped),
        NotificationEntry<&CToolsMprTab::OnRefreshNotification>(NotificationCode::EmbeddedAreaMenu),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsMprTab::CToolsMprTab(int identifier) : CToolsRollUpSubDialog(IDD_TOOLS_MPR_TAB, identifier, nullptr) {}

CToolsMprTab::~CToolsMprTab() = default;

std::string CToolsMprTab::GetName()
{
    return GetIdentifier() == toolspanel::kFusionMprSubDialog ? "FusionMpr" : "Mpr";
}

// The index is the row's distance from the table's start: IDC_ORTHOGONAL is in the fifth row and
// gives m_buttons[4]. A number without a row gives m_buttons[0], the axial button, so OnCommand
// checks for a row before calling this.
CButtonEx& CToolsMprTab::Button(UINT control)
{
    const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kMprRows, control);
    return m_buttons[row != nullptr ? static_cast<std::size_t>(row - kMprRows.data()) : 0];
}

void CToolsMprTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kMprRows, m_buttons);
}

BOOL CToolsMprTab::OnInitDialog()
{
    // The base goes first, as MFC's initial data exchange attaches the buttons there; its result
    // is handed back unchanged at the end.
    const BOOL result = CToolsRollUpSubDialog::OnInitDialog();
    for (std::size_t row = 0; row < kOrientationRows; ++row)
        m_buttons[row].ModifyStyle(0, BS_PUSHLIKE);
    // The orthogonal button is a split button: a click on its face sends its command, its arrow
    // drops the layouts; the face itself never drops anything.
    CButtonEx& orthogonal = Button(IDC_ORTHOGONAL);
    orthogonal.SetDropDownArrow(false, false);
    orthogonal.UpdateFont();
    // The text comes from ID_ORTHOGONAL, whereas a click sends ID_MPR_ORTHOGONAL_SHOW_HIDE.
    orthogonal.SetTooltip(LoadResourceStringPart(ID_ORTHOGONAL, kTooltipPart).c_str(),
                          toolspanel::kCommandTooltipWidth);
    CButtonEx& curved = Button(IDC_CPR_SHOW_HIDE);
    curved.UpdateFont();
    curved.SetTooltip(LoadResourceStringPart(ID_CPR_SHOW_HIDE, kTooltipPart).c_str(), toolspanel::kCommandTooltipWidth);
    UpdateFromView();
    return result;
}

void CToolsMprTab::UpdateFromView()
{
    // Without an active view the method leaves the buttons as they last were, including whether
    // the last two are shown.
    IFrameView* view = toolspanel::ActiveFrameView();
    if (view == nullptr)
        return;
    // Both spans are cut to the same length so that row and button stay paired. The last two rows
    // are left out because ShowCommandCheck queries them only while they are to be shown.
    toolspanel::QueryCommandStates(*this, std::span(kMprRows).first(kMirroredRows),
                                   std::span(m_buttons).first(kMirroredRows));

    // A null segment, or one that is not a CSegment, makes the cast give null and hides the check.
    // Link number 0 counts as linked, as only -1 stands for none.
    const auto* segment = dynamic_cast<const CSegment*>(view->GetFrameSegment());
    ShowCommandCheck(m_buttons[kSameThicknessRow], kMprRows[kSameThicknessRow].command,
                     segment != nullptr && segment->GetLinkNumber() != kNoLink, m_sameThicknessShown);

    SectionViewServices& sections = GetSectionViewServices();
    // Null for a view that is not a section; the test below then stops before HasOrthogonaler and
    // the check is hidden.
    CSectionView* section = sections.AsSectionView(*view);
    ShowCommandCheck(m_buttons[kMaintainOrthoRow], kMprRows[kMaintainOrthoRow].command,
                     section != nullptr && sections.HasOrthogonaler(*section), m_maintainOrthoShown);
}

// The state is queried at every refresh while the button is to be shown, but ShowWindow is called
// only on a change: for the sequence hidden, hidden, shown it is called at the first and the
// third.
void CToolsMprTab::ShowCommandCheck(CButtonEx& button, UINT command, bool shown, std::optional<bool>& lastShown)
{
    // Returns before lastShown is written, so the first refresh with a real window still sets its
    // visibility.
    if (button.GetSafeHwnd() == nullptr)
        return;
    // Queried before the window is shown, so the button appears with its current state.
    if (shown)
        QueryMainFrameCommandUI(command, &button);
    // An empty optional differs from both true and false, so the first call writes the visibility
    // whichever it is.
    if (lastShown != shown) {
        button.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        lastShown = shown;
    }
}

BOOL CToolsMprTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const UINT control = LOWORD(wParam);
        // A click from a control without a row falls through to the base class.
        if (const CommandButtonRow* row = toolspanel::FindCommandButtonRow(kMprRows, control)) {
            ForwardCommand(row->command, &Button(control));
            return TRUE;
        }
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

// The notification's two values are not used: whatever changed, the whole page is read again from
// the active view.
INT_PTR CToolsMprTab::OnRefreshNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
