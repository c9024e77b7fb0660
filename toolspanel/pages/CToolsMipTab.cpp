/*
 * Edits the projection parameters held by the active viewer frame and shows them again after each
 * change. A chosen region or a moved slider is written straight into the frame's CMIPCreateInfo,
 * while the buttons forward commands. UpdateFromView is the way back: it refills the region list,
 * queries the buttons' states and then sets the margin controls, in that order, because the margin
 * depends on the list's selection. m_listed mirrors the list one position lower, since the first
 * entry stands for no region. The list stays unfilled until OnInitDialog has set m_initialised.
 */
#include "toolspanel/pages/CToolsMipTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/StructureEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace toolspanel {

namespace {

// The slider's middle position, the one that stands for no margin.
constexpr int kNoMarginPosition = CToolsMipTab::kMarginPositions / 2;

} // namespace

// Position 137 gives (137 - 100) / 10 = 3.7, and position 0 gives -10.
float MipMarginAt(int position)
{
    return static_cast<float>(position - kNoMarginPosition) / 10.0f;
}

// Infinity fails the finite test as well, so it goes to the middle and not to an end. The test
// must precede the clamp, because a NaN passes through std::clamp unchanged.
int MipSliderPositionOf(float margin)
{
    // The margin may come from stored parameters: one that is no number stands for none, and one
    // beyond the slider's ends takes the nearer end (converting it unchecked would be undefined).
    if (!std::isfinite(margin))
        return kNoMarginPosition;
    // In single precision: every position's margin comes back to its position.
    const float position = margin * 10 + static_cast<float>(kNoMarginPosition);
    // The cast drops the fraction: 2.57 gives 125.7 and so position 125. A margin of 25 gives 350,
    // which the clamp brings down to 200.
    return static_cast<int>(std::clamp(position, 0.0f, static_cast<float>(CToolsMipTab::kMarginPositions)));
}

std::wstring FormatMipMargin(float margin)
{
    // The width of 4 is a minimum: 2.5 is padded with a space in front, while -10.0 takes five
    // characters.
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"%4.1f", static_cast<double>(margin));
    return text;
}

}

namespace {

constexpr int kApplyTooltipPart = 0;

}

// Only the slider's scrolling is mapped here; button clicks and the list's selection change are
// picked out in OnCommand.
const MessageMap* CToolsMipTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_HSCROLL, &CToolsMipTab::OnHScroll>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

// A change of the active view has its own handler because the parameters must be taken from the
// new view before the page is refreshed; the other codes just refresh.
const NotificationMap& CToolsMipTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsMipTab::OnViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsMipTab::OnRefreshNotification>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CToolsMipTab::OnRefreshNotification>(NotificationCode::CorrelationsChanged),
        NotificationEntry<&CToolsMipTab::OnRefreshNotification>(NotificationCode::StructureContoursChanged),
        NotificationEntry<&CToolsMipTab::OnRefreshNotification>(NotificationCode::StructurePropertiesChanged),
        NotificationEntry<&CToolsMipTab::OnRefreshNotification>(NotificationCode::StructureDeleted),
        NotificationEntry<&CToolsMipTab::OnRefreshNotification>(NotificationCode::StructureAdded),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsMipTab::CToolsMipTab() : CToolsRollUpSubDialog(IDD_TOOLS_MIP_TAB, toolspanel::kMipSubDialog, nullptr) {}

CToolsMipTab::~CToolsMipTab() = default;

void CToolsMipTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_BTN_APPLY, m_apply);
    DDX_Control(exchange, IDC_RDB_MAXMIP, m_maximum);
    DDX_Control(exchange, IDC_RDB_MINMIP, m_minimum);
    DDX_Control(exchange, IDC_CHK_INVERT, m_invert);
    DDX_Control(exchange, IDC_STATIC_CLIP, m_clipSeparator);
    DDX_Control(exchange, IDC_CMB_ROI, m_roi);
    DDX_Control(exchange, IDC_LBL_MARGIN, m_marginLabel);
    // The margin's text control is bound twice: to m_marginValue here, for enabling it, and to
    // m_marginText below, for its text.
    DDX_Control(exchange, kMarginTextId, m_marginValue);
    DDX_Control(exchange, IDC_SLD_MARGIN, m_margin);
    DDX_Text(exchange, kMarginTextId, m_marginText);
}

BOOL CToolsMipTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    m_apply.UpdateFont();
    m_apply.SetTooltip(LoadResourceStringPart(ID_APPLY_MIP, kApplyTooltipPart).c_str(),
                       toolspanel::kCommandTooltipWidth);
    CRect client;
    m_margin.GetClientRect(&client);
    // A trackbar ignores TBM_SETTHUMBLENGTH without this style, so it is set before the message is
    // sent.
    m_margin.ModifyStyle(0, TBS_FIXEDLENGTH);
    // The thumb takes nine tenths of the slider's height: 18 pixels for a height of 20.
    m_margin.SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(client.Height() * 0.9), 0);
    // Must be set before UpdateFromView below, or FillRoiList would return at once and leave the
    // list empty.
    m_initialised = true;
    // Set before any position is sent, because a trackbar limits positions to its range.
    m_margin.SetRange(0, kMarginPositions, FALSE);
    m_margin.SetPos(kMarginPositions / 2);
    // The choice button's EnableSelectionTooltip: the selected entry's full text as its tooltip.
    m_roi.SetFitTooltip(true);
    UpdateFromView();
    return TRUE;
}

void CToolsMipTab::FillRoiList()
{
    if (!m_initialised || m_roi.GetSafeHwnd() == nullptr)
        return;
    // Without a frame a default-constructed parameter set stands in. The parameters are copied
    // here, so nothing in this method changes the frame's own.
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    const CMIPCreateInfo info = frame != nullptr ? frame->GetMIPCreateInfo() : CMIPCreateInfo();
    std::vector<utility::intrusive_ptr<IStructure>> structures;
    if (info.volume.series)
        structures = SortStructures(GetRoiServices().GetStructuresForSeries(info.volume.series));
    // Null entries go before positions are counted, so that the list and m_listed stay in step and
    // the loop below can dereference each structure.
    std::erase(structures, nullptr);

    // Position 0 is the IDS_NONE entry, so the structure at index 2 is selected as position 3. A
    // region that is not listed leaves 0 selected, but the frame's parameters keep it.
    int chosen = 0;
    for (std::size_t index = 0; index < structures.size(); ++index) {
        if (info.region && structures[index] == info.region)
            chosen = static_cast<int>(index) + 1;
    }
    m_roi.ResetContent();
    m_roi.AddItem(LoadResourceStringPart(IDS_NONE, -1), 0);
    for (const utility::intrusive_ptr<IStructure>& structure : structures)
        m_roi.AddColoredString(toolspanel::StructureEntryText(*structure), toolspanel::StructureEntryColour(*structure),
                               reinterpret_cast<DWORD_PTR>(structure.get()));
    // The previous structures are released only now, after ResetContent has removed the entries
    // that carried their raw pointers.
    m_listed = std::move(structures);
    const int selection = chosen < m_roi.GetCount() ? chosen : 0;
    if (m_roi.GetCurSel() != selection)
        m_roi.SetCurSel(selection);
    // A count of 1 means that just IDS_NONE is listed and there is nothing to choose.
    toolspanel::SetEnabledWhenDifferent(m_roi, m_roi.GetCount() > 1);
}

void CToolsMipTab::UpdateFromView()
{
    if (m_roi.GetSafeHwnd() == nullptr)
        return;
    // Runs before the margin controls are handled, because regionGroup reads the selection made
    // here.
    FillRoiList();
    QueryMainFrameCommandUI(ID_MAX_IP, &m_maximum);
    QueryMainFrameCommandUI(ID_MIN_IP, &m_minimum);
    QueryMainFrameCommandUI(ID_MIP_INVERT, &m_invert);
    QueryMainFrameCommandUI(ID_MIP_DISPLAY, &m_apply);

    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    // The margin widens the chosen region: it applies only with one chosen, and only to a volume
    // the frame can project.
    const bool regionGroup = frame != nullptr && frame->IsProjectionPossible() && m_roi.GetCurSel() >= 1;
    toolspanel::SetEnabledWhenDifferent(m_marginLabel, regionGroup);
    toolspanel::SetEnabledWhenDifferent(m_marginValue, regionGroup);
    toolspanel::SetEnabledWhenDifferent(m_margin, regionGroup);
    toolspanel::SetEnabledWhenDifferent(m_clipSeparator, regionGroup);

    // The stored margin is shown as it is, though the slider is limited: 25 reads "25.0" with the
    // thumb at position 200.
    const float margin = frame != nullptr ? frame->GetMIPCreateInfo().regionValue : 0.0f;
    m_marginText = toolspanel::FormatMipMargin(margin);
    // TBM_SETPOS moves the thumb without sending WM_HSCROLL, so this refresh does not write the
    // margin back to the frame.
    m_margin.SendMessage(TBM_SETPOS, TRUE, toolspanel::MipSliderPositionOf(margin));
    UpdateData(FALSE);
}

BOOL CToolsMipTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT control = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        const toolspanel::CommandButtonMember members[] = {
            {IDC_BTN_APPLY, ID_MIP_DISPLAY, &m_apply},
            {IDC_RDB_MAXMIP, ID_MAX_IP, &m_maximum},
            {IDC_RDB_MINMIP, ID_MIN_IP, &m_minimum},
            {IDC_CHK_INVERT, ID_MIP_INVERT, &m_invert},
        };
        if (toolspanel::ForwardCommandButtonClick(*this, members, control))
            return TRUE;
    }
    if (control == IDC_CMB_ROI && code == CBN_SELCHANGE) {
        OnRoiChosen();
        return TRUE;
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

void CToolsMipTab::OnRoiChosen()
{
    if (!m_initialised)
        return;
    UpdateData(TRUE);
    if (CMainFrame* frame = toolspanel::ActiveViewerFrame()) {
        // A reference, unlike the copy in FillRoiList: the assignments below change the frame's
        // own parameters.
        CMIPCreateInfo& info = frame->GetMIPCreateInfo();
        const int selection = m_roi.GetCurSel();
        // List position 1 is m_listed[0]. Position 0 and an empty selection (-1) both take the
        // other branch, which clears the region.
        if (m_roi.GetCount() > 1 && selection >= 1 && static_cast<std::size_t>(selection) <= m_listed.size()) {
            info.region = m_listed[static_cast<std::size_t>(selection) - 1];
            info.hasRegion = 1;
        } else {
            info.region = nullptr;
            info.regionFlag = 0;
            info.hasRegion = 0;
        }
    }
    // Refreshes the margin controls too, as they are enabled only while a region is selected.
    UpdateFromView();
}

void CToolsMipTab::OnHScroll(UINT, UINT, HWND bar)
{
    if (bar != nullptr && bar == m_margin.GetSafeHwnd()) {
        // The position is read from the control because the message carries one only for thumb
        // dragging, not for arrow keys or page clicks.
        const float margin = toolspanel::MipMarginAt(m_margin.GetPos());
        if (CMainFrame* frame = toolspanel::ActiveViewerFrame())
            frame->GetMIPCreateInfo().regionValue = margin;
        m_marginText = toolspanel::FormatMipMargin(margin);
        UpdateData(FALSE);
        m_margin.Invalidate(FALSE);
    }
    Default();
}

INT_PTR CToolsMipTab::OnViewChanged(UINT_PTR, UINT_PTR)
{
    // The frame's parameters are renewed even before the dialog is initialised; the refresh
    // follows so that the list is built from the new source.
    if (CMainFrame* frame = toolspanel::ActiveViewerFrame())
        frame->UpdateMIPCreateInfo(frame->GetMIPCreateInfo(), frame->GetActiveView(), nullptr);
    if (m_initialised)
        UpdateFromView();
    return 1;
}

INT_PTR CToolsMipTab::OnRefreshNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
