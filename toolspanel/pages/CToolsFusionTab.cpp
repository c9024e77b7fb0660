/*
 * Connects the fusion page to its dialog template, commands and notifications, and finds the view
 * the page works on. Clicks and slider moves go through the message map, while choices in the
 * series selectors and the type list are picked out in OnCommand. Notifications, showing the page
 * and a closing study all refresh it from the current state, some in full through ReadViewState
 * and some through narrower updates. FindTargetView and ActivateTargetView share one search, which
 * may replace the active view by the one that stands for it.
 */
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/pages/CToolsFusionTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ColorMaps.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SeriesPrompt.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "views/base/CBaseView.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

#include <memory>

const CRuntimeClass CToolsFusionTab::kRuntimeClass =
    RuntimeClassFor<CToolsFusionTab, CToolsRollUpSubDialog>("CToolsFusionTab");

const MessageMap* CToolsFusionTab::GetThisMessageMap()
{
    // The series selectors and the type choice have no entry here because OnCommand handles their
    // CBN_SELCHANGE. The two colour map selectors do, since they report a choice as a button
    // click.
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, IDC_VERTICAL, &CToolsFusionTab::OnVertical>(),
        ControlEntry<BN_CLICKED, IDC_HORIZONTAL, &CToolsFusionTab::OnHorizontal>(),
        ControlEntry<BN_CLICKED, IDC_RECTANGLE, &CToolsFusionTab::OnRectangle>(),
        ControlEntry<BN_CLICKED, IDC_WHOLE_VIEW, &CToolsFusionTab::OnWholeView>(),
        ControlEntry<BN_CLICKED, IDC_FLIP, &CToolsFusionTab::OnFlip>(),
        ControlEntry<BN_CLICKED, IDC_EDIT, &CToolsFusionTab::OnEditRegion>(),
        ControlEntry<BN_CLICKED, IDC_COLOR_MAP_BASE, &CToolsFusionTab::OnBaseColorMapChosen>(),
        ControlEntry<BN_CLICKED, IDC_COLOR_MAP_FUSION, &CToolsFusionTab::OnFusedColorMapChosen>(),
        WindowMessageEntry<WM_HSCROLL, &CToolsFusionTab::OnHScroll>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsFusionTab::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsFusionTab::GetNotificationMap() const
{
    // The first five codes share one handler that ignores their parameters. The view's window
    // level has its own, because the sender must be checked first.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsFusionTab::OnViewStateChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsFusionTab::OnViewStateChanged>(NotificationCode::ViewModeChanged),
        NotificationEntry<&CToolsFusionTab::OnViewStateChanged>(NotificationCode::VolumeRenderingChanged),
        NotificationEntry<&CToolsFusionTab::OnViewStateChanged>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CToolsFusionTab::OnViewStateChanged>(NotificationCode::CorrelationsChanged),
        NotificationEntry<&CToolsFusionTab::OnViewWindowLevelChanged>(NotificationCode::ViewWindowLevelChanged),
        NotificationEntry<&CToolsFusionTab::OnFusionPresetChanged>(NotificationCode::FusionPresetChanged),
        NotificationEntry<&CToolsFusionTab::OnSeriesWindowLevelChanged>(NotificationCode::SeriesWindowLevelChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsFusionTab::CToolsFusionTab(CWnd* parent)
    : CToolsRollUpSubDialog(IDD_TOOLS_FUSION_TAB, toolspanel::kFusionSubDialog, parent)
{
}

CToolsFusionTab::~CToolsFusionTab() = default;

void CToolsFusionTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SERIES_BASE, m_baseSelector);
    DDX_Control(exchange, IDC_SERIES_FUSION, m_fusedSelector);
    DDX_Control(exchange, IDC_SERIES_SUBT, m_thirdSelector);
    DDX_Control(exchange, IDC_TYPE_FUSION, m_typeChoice);
    DDX_Control(exchange, IDC_VERTICAL, m_vertical);
    DDX_Control(exchange, IDC_HORIZONTAL, m_horizontal);
    DDX_Control(exchange, IDC_RECTANGLE, m_rectangle);
    DDX_Control(exchange, IDC_WHOLE_VIEW, m_wholeView);
    DDX_Control(exchange, IDC_FLIP, m_flipButton);
    DDX_Control(exchange, IDC_EDIT, m_editButton);
    DDX_Control(exchange, IDC_SLIDER_TRANS, m_slider);
    DDX_Control(exchange, IDC_TRANS, m_levelLabel);
    DDX_Control(exchange, IDC_STATIC1, m_lowText);
    DDX_Control(exchange, IDC_STATIC2, m_highText);
    DDX_Control(exchange, IDC_COLOR_MAP_BASE, m_baseMapSelector);
    DDX_Control(exchange, IDC_COLOR_MAP_FUSION, m_fusedMapSelector);
    DDX_Control(exchange, IDC_STATIC_TF, m_typeSeparator);
    DDX_Control(exchange, IDC_STATIC_BS, m_baseSeparator);
    DDX_Control(exchange, IDC_STATIC_FS, m_fusedSeparator);
    DDX_Control(exchange, IDC_STATIC_TYP, m_displaySeparator);
    // IDC_TRANS is bound twice: m_levelLabel wraps the window, m_levelText carries its string.
    // DDX_Text and DDX_Check copy values only during an exchange, so a changed m_levelText or
    // m_flip shows after the next exchange towards the controls.
    DDX_Text(exchange, IDC_TRANS, m_levelText);
    DDX_Check(exchange, IDC_FLIP, m_flip);
}

BOOL CToolsFusionTab::OnInitDialog()
{
    // The base call comes first because dialog initialisation runs the data exchange that attaches
    // the control members used below.
    CToolsRollUpSubDialog::OnInitDialog();
    m_editButton.UpdateFont();
    m_editButton.SetTooltip(LoadResourceStringPart(ID_EDIT_FUSION, 0).c_str(), toolspanel::kCommandTooltipWidth);
    const std::wstring prompt = toolspanel::SeriesPromptCaption();
    for (CSeriesSelectionCtrl* selector : {&m_baseSelector, &m_fusedSelector, &m_thirdSelector})
        selector->SetCaption(prompt);
    m_state.typeChoiceEnabled = false;
    // The order matters: the initial selection below takes type n to be at index n - 1, so type 3
    // must be the third entry. Each item also carries its type number as item data.
    const struct {
        UINT text;
        int type;
    } types[] = {{IDS_FUSION_WEIGHTED, 1},
                 {IDS_FUSION_MERGE, 2},
                 {IDS_FUSION_TRESHOLD, 3},
                 {IDS_FUSION_MASK, 4},
                 {IDS_FUSION_CONTOUR, 5}};
    for (const auto& type : types)
        m_typeChoice.AddItem(LoadResourceStringPart(type.text, -1), static_cast<DWORD_PTR>(type.type));
    m_typeChoice.SetCurSel(m_state.fusionType - 1);
    m_levelText = FormatLevelText(-1);
    m_sharedBaseMaps = ColorMaps::GetFusionColorMapList();
    m_sharedFusedMaps = ColorMaps::GetFusedColorMapList();
    // The first read comes last, when the type list is filled and both colour map lists are
    // loaded.
    ReadViewState();
    return TRUE;
}

void CToolsFusionTab::OnBeforeCloseStudy(const std::optional<std::string>&)
{
    // The study's identifier is ignored; the page is read anew whichever study closes.
    ReadViewState();
}

void CToolsFusionTab::OnShowWindow(BOOL show, UINT status)
{
    // Only becoming visible triggers a read; hiding the page leaves its state as it was.
    if (show != FALSE)
        ReadViewState();
    CToolsRollUpSubDialog::OnShowWindow(show, status);
}

BOOL CToolsFusionTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The selectors and the type choice tell a new choice as a combo box does.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        switch (LOWORD(wParam)) {
        case IDC_SERIES_BASE:
        case IDC_SERIES_FUSION:
        case IDC_SERIES_SUBT:
            // One handler serves all three selectors and tells them apart by the control ID.
            // Returning TRUE ends the command here, so the base class does not see it.
            OnSeriesChosen(LOWORD(wParam));
            return TRUE;
        case IDC_TYPE_FUSION:
            OnFusionTypeChosen();
            return TRUE;
        default:
            break;
        }
    }
    // Everything else must reach the base class, whose command handling dispatches the BN_CLICKED
    // entries of the message map.
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

LRESULT CToolsFusionTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This message is answered ahead of the message map, and its parameters are not used.
    if (message == kGraphRangesChanged) {
        OnGraphRangesChanged();
        return 0;
    }
    return CToolsRollUpSubDialog::WindowProc(message, wParam, lParam);
}

// --- Target views ---------------------------------------------------------------------------------------

CGenericFrameWnd* CToolsFusionTab::MainFrame()
{
    return toolspanel::ActiveMainFrame();
}

namespace {

// The curved-MPR area's main view in place of one of its reformation views; null otherwise.
IFrameView* CurvedMprMainViewFor(IFrameView& view)
{
    const std::uint32_t kind = view.GetViewType();
    if (kind != frames::ToKind(frames::ViewType::CurvedReformation) &&
        kind != frames::ToKind(frames::ViewType::CprTransversal))
        return nullptr;
    // A view of these two kinds need not lie in a curved-MPR area. With no embedded area, or one
    // of another kind, the result is null and FindView keeps the view it has.
    CEmbeddedWorkingAreaWnd* area = GetWorkingAreaServices().GetEmbeddedWorkingAreaOfView(view);
    if (area == nullptr || area->GetKind() != CEmbeddedWorkingAreaWnd::kKindCurvedMPR)
        return nullptr;
    return GetCurvedReformationServices().GetMainView(*area);
}

// Starts at the frame's active view and applies two replacements in a fixed order: a deferring
// view gives way to the one its segment shows, then a reformation view to its area's main view.
// The result is null only without a frame or an active view.
IFrameView* FindView(CGenericFrameWnd* frame, bool select, bool* replaced)
{
    // Cleared before the early return, so the caller's flag is defined even when no view is found.
    // It becomes true only if a main view was both found and selected.
    if (replaced != nullptr)
        *replaced = false;
    IFrameView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view == nullptr)
        return nullptr;
    if (view->DefersToSegment()) {
        // Each step here may fail: no segment, no view at or after the scroll position, or one
        // that is not a frame view. The active view then remains the target.
        if (auto* segment = dynamic_cast<CSegment*>(view->GetFrameSegment())) {
            PackedPosition position = segment->GetScrollPosition();
            if (ISegmentView* shown = segment->GetViewAtOrAfter(true, &position)) {
                if (IFrameView* frameView = workspace::GetViewServices().AsFrameView(*shown))
                    view = frameView;
            }
        }
    }
    // Tests the outcome of the segment step, not the original active view, so a reformation view
    // found through a segment is replaced as well.
    if (IFrameView* main = CurvedMprMainViewFor(*view)) {
        if (select) {
            main->Select();
            if (replaced != nullptr)
                *replaced = true;
        }
        view = main;
    }
    return view;
}

}

IFrameView* CToolsFusionTab::FindTargetView()
{
    // Passing false leaves the selection alone, which suits callers that only need to look at the
    // view.
    return FindView(MainFrame(), false, nullptr);
}

IFrameView* CToolsFusionTab::ActivateTargetView(bool* replaced)
{
    // Selects only a main view that takes the place of a reformation view; any other target is
    // returned without being selected.
    return FindView(MainFrame(), true, replaced);
}

// --- Notifications --------------------------------------------------------------------------------------

INT_PTR CToolsFusionTab::OnViewStateChanged(UINT_PTR, UINT_PTR)
{
    ReadViewState();
    return 1;
}

INT_PTR CToolsFusionTab::OnViewWindowLevelChanged(UINT_PTR view, UINT_PTR)
{
    // The parameter is the sender's address as an integer. The cast adjusts nothing, so senders
    // must pass a CBaseView pointer and not one to another base of the same object.
    const auto* sender = reinterpret_cast<const CBaseView*>(view);
    // Window level changes in views that are not selected in their pane are skipped, as is a null
    // sender.
    if (sender != nullptr && sender->IsSelectedInPane())
        ReadViewState();
    return 1;
}

INT_PTR CToolsFusionTab::OnFusionPresetChanged(UINT_PTR, UINT_PTR)
{
    // A preset change refreshes the level controls alone, without reading the whole view state
    // again.
    UpdateLevelControls();
    return 1;
}

INT_PTR CToolsFusionTab::OnSeriesWindowLevelChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

// --- Registration ------------------------------------------------------------------------------------------

namespace toolspanel {

void RegisterFusionPage()
{
    // The explicit return type makes the lambda yield the base class pointer instead of one to
    // CToolsFusionTab. The int argument is not used, and the page is made without naming a parent.
    RegisterSubDialogMaker(kFusionSubDialog, [](int) -> std::unique_ptr<CToolsRollUpSubDialog> {
        return std::make_unique<CToolsFusionTab>();
    });
}

}
