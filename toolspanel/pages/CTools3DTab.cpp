/*
 * Runs the page that chooses the series, the display mode, the section planes and the clipping
 * structure of a 3D view. Commands arrive by two routes: OnCommand takes the list choices and the
 * four display-mode buttons, and the message map takes the other buttons and check boxes. In the
 * other direction, notifications say what changed in the program, and each handler refills or
 * empties just the lists that the change affects before most of them call UpdateFromView. Where
 * the view state is read anew, that comes before the lists are filled.
 */
#include "toolspanel/pages/CTools3DTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ThreeDViews.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/SeriesPrompt.h"
#include "toolspanel/base/SubDialogCursor.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"

// Names the base class as well, so that run-time type checks can follow the chain from this page
// to CToolsRollUpSubDialog.
const CRuntimeClass CTools3DTab::kRuntimeClass = RuntimeClassFor<CTools3DTab, CToolsRollUpSubDialog>("CTools3DTab");

namespace {

// A button's tooltip is the part of its command's prompt before the first line feed.
constexpr int kTooltipPart = 0;
// A volume-rendering change carries the old and the new display flags. The flags are named by
// their values (flag 1 the volume, flag 2 the projection), and the fused list depends on flag 4
// alone, the fused second series: the bit of value 4, not 1 << 4, which no display flag uses.
constexpr UINT_PTR kFusedSeriesBit = frames::kFusedSeriesShown;
}

// The three plane check boxes share one handler, while each other control here has its own. The
// display-mode buttons and the lists are missing from the map because OnCommand answers them
// before the base class gets the message.
const MessageMap* CTools3DTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, IDC_CHECKAXIAL, &CTools3DTab::OnPlaneChecked>(),
        ControlEntry<BN_CLICKED, IDC_CHECKSAGITTAL, &CTools3DTab::OnPlaneChecked>(),
        ControlEntry<BN_CLICKED, IDC_CHECKCORONAL, &CTools3DTab::OnPlaneChecked>(),
        ControlEntry<BN_CLICKED, IDC_CHECKONLINE, &CTools3DTab::OnOnlineChecked>(),
        ControlEntry<BN_CLICKED, IDC_VOLUME, &CTools3DTab::OnVolumeOutlineChecked>(),
        ControlEntry<BN_CLICKED, IDC_CROPPING_VOLUME, &CTools3DTab::OnCroppingCubeChecked>(),
        ControlEntry<BN_CLICKED, IDC_CROP, &CTools3DTab::OnCropChecked>(),
        ControlEntry<BN_CLICKED, IDC_CORRELATED_VOIS, &CTools3DTab::OnCorrelatedVoisChecked>(),
        ControlEntry<BN_CLICKED, IDC_ORBIT_VISIBLE, &CTools3DTab::OnOrbitChecked>(),
        ControlEntry<BN_CLICKED, IDC_RESET_CROPPING, &CTools3DTab::OnResetCropping>(),
        ControlEntry<BN_CLICKED, IDC_RESET_ZOOM_AND_PAN, &CTools3DTab::OnResetZoomAndPan>(),
        ControlEntry<BN_CLICKED, IDC_CREATE_3D_VIEW, &CTools3DTab::OnCreate3DView>(),
        ControlEntry<BN_CLICKED, IDC_3D_LAYOUTS, &CTools3DTab::DropLayoutMenu>(),
        ControlEntry<BN_CLICKED, IDC_VOLUME_RENDERING_SETTINGS, &CTools3DTab::OnVolumeRenderingSettings>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CTools3DTab::OnShowWindow>(),
        WindowMessageEntry<WM_SETCURSOR, &CTools3DTab::OnSetCursor>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

// Groups the codes by the work they cause. Five different changes to structures, tools or the view
// share OnStructuresChanged, and a changed type or property of a structure needs only the clipping
// list. A new code belongs with the handler that refreshes exactly what it makes stale; the end
// marker must stay last.
const NotificationMap& CTools3DTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CTools3DTab::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CTools3DTab::OnViewModeChanged>(NotificationCode::ViewModeChanged),
        NotificationEntry<&CTools3DTab::OnVolumeRenderingChanged>(NotificationCode::VolumeRenderingChanged),
        NotificationEntry<&CTools3DTab::OnStructuresChanged>(NotificationCode::ViewReset),
        NotificationEntry<&CTools3DTab::OnStructuresChanged>(NotificationCode::VolumeRoiChanged),
        NotificationEntry<&CTools3DTab::OnStructuresChanged>(NotificationCode::StructureContoursChanged),
        NotificationEntry<&CTools3DTab::OnStructuresChanged>(NotificationCode::StructureDeleted),
        NotificationEntry<&CTools3DTab::OnStructuresChanged>(NotificationCode::RoiToolChanged),
        NotificationEntry<&CTools3DTab::OnStudyContentChanged>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CTools3DTab::OnCorrelationsChanged>(NotificationCode::CorrelationsChanged),
        NotificationEntry<&CTools3DTab::OnStructureListChanged>(NotificationCode::StructureTypeChanged),
        NotificationEntry<&CTools3DTab::OnStructureListChanged>(NotificationCode::StructurePropertiesChanged),
        NotificationEntry<&CTools3DTab::OnStructureAdded>(NotificationCode::StructureAdded),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CTools3DTab::CTools3DTab(CWnd* parent) : CToolsRollUpSubDialog(IDD_TOOLS_3D_TAB, toolspanel::kThreeDSubDialog, parent)
{
}

CTools3DTab::~CTools3DTab() = default;

void CTools3DTab::DoDataExchange(CDataExchange* exchange)
{
    // The base exchange runs first, then each control is attached to its member, so none of these
    // members has a window before the first exchange.
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_STATIC_SERIES, m_seriesLabel);
    DDX_Control(exchange, IDC_COMBO_SERIESTYPE, m_seriesSelector);
    DDX_Control(exchange, IDC_STATIC_SERIES_FUSED, m_fusedLabel);
    DDX_Control(exchange, IDC_COMBO_SERIES_FUSED, m_fusedSelector);
    DDX_Control(exchange, IDC_CREATE_3D_VIEW, m_create3DView);
    DDX_Control(exchange, IDC_3D_LAYOUTS, m_layouts);
    DDX_Control(exchange, IDC_STATIC_VR, m_renderingSeparator);
    DDX_Control(exchange, IDC_VOLUME_RENDERING, m_volumeRendering);
    DDX_Control(exchange, IDC_VLMRND_IP_MAX, m_maximumProjection);
    DDX_Control(exchange, IDC_VLMRND_IP_AVG, m_averageProjection);
    DDX_Control(exchange, IDC_VLMRND_IP_MIN, m_minimumProjection);
    DDX_Control(exchange, IDC_VOLUME_RENDERING_SETTINGS, m_renderingSettings);
    DDX_Control(exchange, IDC_STATIC_MPR, m_sectionsSeparator);
    DDX_Control(exchange, IDC_CHECKAXIAL, m_axial);
    DDX_Control(exchange, IDC_CHECKSAGITTAL, m_sagittal);
    DDX_Control(exchange, IDC_CHECKCORONAL, m_coronal);
    DDX_Control(exchange, IDC_CHECKONLINE, m_online);
    DDX_Control(exchange, IDC_STATIC_CLIP, m_clipLabel);
    DDX_Control(exchange, IDC_CMB_CLIP_VOI, m_clipChoice);
    DDX_Control(exchange, IDC_STATIC_VIEW, m_viewSeparator);
    DDX_Control(exchange, IDC_VOLUME, m_volumeOutline);
    DDX_Control(exchange, IDC_CROPPING_VOLUME, m_croppingCube);
    DDX_Control(exchange, IDC_CROP, m_crop);
    DDX_Control(exchange, IDC_CORRELATED_VOIS, m_correlatedVois);
    DDX_Control(exchange, IDC_ORBIT_VISIBLE, m_orbit);
    // The position in this table is the index into m_checks, so its order is part of the meaning
    // of that array: 0 is axial, 1 coronal and 2 sagittal, unlike the axial, sagittal, coronal
    // order in which the controls are attached above. Reordering it would give the values to other
    // boxes.
    static constexpr std::array<int, kCheckValueCount> kCheckBoxes{
        IDC_CHECKAXIAL,      IDC_CHECKCORONAL, IDC_CHECKSAGITTAL,   IDC_CHECKONLINE,  IDC_VOLUME,
        IDC_CROPPING_VOLUME, IDC_CROP,         IDC_CORRELATED_VOIS, IDC_ORBIT_VISIBLE};
    // Works both ways, as in MFC: saving copies the boxes into m_checks, and loading sets the
    // boxes from it. Code that changes m_checks must run an exchange before the change shows, and
    // code that reads it after a click must save first.
    for (std::size_t value = 0; value < kCheckBoxes.size(); ++value)
        DDX_Check(exchange, kCheckBoxes[value], m_checks[value]);
}

BOOL CTools3DTab::OnInitDialog()
{
    // The base set-up attaches the controls, so nothing below may move above it; its result is
    // kept and returned unchanged at the end.
    const BOOL result = CToolsRollUpSubDialog::OnInitDialog();
    // The series list starts disabled because no view has been read at this point.
    m_seriesLabel.EnableWindow(FALSE);
    m_seriesSelector.EnableWindow(FALSE);
    m_clipChoice.SetFitTooltip(true);
    m_seriesSelector.SetCaption(toolspanel::SeriesPromptCaption());
    m_layouts.UpdateFont();
    // The whole button drops the layouts down, the arrow pointing down.
    m_layouts.SetDropDownArrow(true, true);
    m_renderingSettings.UpdateFont();
    m_renderingSettings.SetTooltip(LoadResourceStringPart(ID_TB_SETTINGS, kTooltipPart).c_str(),
                                   toolspanel::kCommandTooltipWidth);
    m_create3DView.UpdateFont();
    m_create3DView.SetTooltip(LoadResourceStringPart(ID_TB_3D, kTooltipPart).c_str(), toolspanel::kCommandTooltipWidth);
    return result;
}

BOOL CTools3DTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The series lists and the clipping list tell a new choice as a combo box does.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        // A list number that is not handled here leaves the switch, fails the click test below,
        // since CBN_SELCHANGE and BN_CLICKED differ, and reaches the base class.
        switch (LOWORD(wParam)) {
        case IDC_COMBO_SERIESTYPE:
            OnSeriesChosen();
            return TRUE;
        case IDC_COMBO_SERIES_FUSED:
            OnFusedSeriesChosen();
            return TRUE;
        case IDC_CMB_CLIP_VOI:
            OnClipStructureChosen();
            return TRUE;
        default:
            break;
        }
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        // The four buttons are alternatives of one setting: each passes its own mode to
        // SetDisplayMode. Returning TRUE ends the handling, so a map entry added for one of them
        // would not be reached.
        switch (LOWORD(wParam)) {
        case IDC_VOLUME_RENDERING:
            SetDisplayMode(kVolumeRenderingMode);
            return TRUE;
        case IDC_VLMRND_IP_MAX:
            SetDisplayMode(frames::kMaximumProjection);
            return TRUE;
        case IDC_VLMRND_IP_AVG:
            SetDisplayMode(frames::kAverageProjection);
            return TRUE;
        case IDC_VLMRND_IP_MIN:
            SetDisplayMode(frames::kMinimumProjection);
            return TRUE;
        default:
            break;
        }
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

void CTools3DTab::OnShowWindow(BOOL show, UINT status)
{
    // The lists are brought up to date each time the page appears, so changes made while it was
    // hidden are picked up. Hiding skips this work and only informs the base class.
    if (show != FALSE) {
        // Read before the three fills, so that they work with the state of the view that is active
        // now.
        ReadViewState(toolspanel::ActiveFrameView());
        FillSeries();
        FillFusedSeries();
        FillClipStructures(false);
    }
    CToolsRollUpSubDialog::OnShowWindow(show, status);
}

BOOL CTools3DTab::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    // While m_forcedCursor is set, the helper may answer the message; otherwise Default passes it
    // on to the standard handling.
    if (toolspanel::SetSubDialogCursor(*this, m_forcedCursor, hitTest))
        return TRUE;
    return static_cast<BOOL>(Default());
}

// --- Notifications --------------------------------------------------------------------------------------

INT_PTR CTools3DTab::OnActiveViewChanged(UINT_PTR, UINT_PTR)
{
    // The new view's state replaces the old one's before anything is derived from it. The clipping
    // list is then emptied, since its entries were gathered for the earlier view, and the fused
    // list is filled for the new one.
    ReadViewState(toolspanel::ActiveFrameView());
    EmptyClipStructures();
    FillFusedSeries();
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DTab::OnViewModeChanged(UINT_PTR, UINT_PTR)
{
    // The view is still the same one, so this handler rereads its state but leaves the series and
    // clipping lists alone.
    ReadViewState(toolspanel::ActiveFrameView());
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DTab::OnVolumeRenderingChanged(UINT_PTR first, UINT_PTR second)
{
    // Compares only the fused-series bit of the old and new flags. Going from 3 to 7 changes the
    // bit from 0 to 4 and refills the list; going from 1 to 3 leaves it at 0 in both, so the list
    // is kept and only the refresh below runs.
    if ((first & kFusedSeriesBit) != (second & kFusedSeriesBit))
        FillFusedSeries();
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DTab::OnStructuresChanged(UINT_PTR, UINT_PTR)
{
    // Entries may name structures that were changed or deleted, so they are dropped before the
    // refresh. OnShowWindow and OnStructureListChanged are the handlers that fill the list
    // directly.
    EmptyClipStructures();
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DTab::OnStudyContentChanged(UINT_PTR, UINT_PTR)
{
    // Series may have come or gone, so both series lists are rebuilt and the clipping entries
    // dropped before the controls are refreshed. The view state is not reread here, unlike after a
    // change of the active view.
    FillSeries();
    FillFusedSeries();
    EmptyClipStructures();
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DTab::OnCorrelationsChanged(UINT_PTR, UINT_PTR)
{
    // Correlations affect the clipping entries and the fused series but not the main series list,
    // which this handler does not refill.
    EmptyClipStructures();
    FillFusedSeries();
    UpdateFromView();
    return 1;
}

INT_PTR CTools3DTab::OnStructureListChanged(UINT_PTR, UINT_PTR)
{
    // A new type or property can change which structures are listed or how they appear, so the
    // list is refilled at once instead of being emptied. The other controls do not depend on it,
    // and UpdateFromView is not called.
    FillClipStructures(false);
    return 1;
}

INT_PTR CTools3DTab::OnStructureAdded(UINT_PTR, UINT_PTR)
{
    // Unlike a deletion, an addition leaves no stale entry behind, so this handler does not empty
    // the clipping list and only refreshes the controls.
    UpdateFromView();
    return 1;
}
