/*
 * Runs the page on which a structure is segmented automatically, from attaching the tool to a
 * structure until the work is run or cancelled. The settings live in the main frame's segmentation
 * tool: a click changes the tool, and UpdateFromView then brings the controls into line.
 * BeginSegmentation prepares tool, value range and controls through PrepareSegmentation and then
 * sets m_pending; EndSegmentation undoes this and returns to the ROI page. Two subscriptions serve
 * the page: its own, for the active view and the contour mode, and a separate receiver for deleted
 * structures. The second lasts as long as the window, whether or not the page is shown.
 */
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudyContainers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/RoiSegmentationExchange.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "views/base/CBaseView.h"

#include <string>

const CRuntimeClass CToolsRoiSegmentationTab::kRuntimeClass =
    RuntimeClassFor<CToolsRoiSegmentationTab, CToolsRollUpSubDialog>("CToolsRoiSegmentationTab");

// Showing and destroying are mapped because both affect the subscriptions; other messages go on to
// the base's map.
const MessageMap* CToolsRoiSegmentationTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_HSCROLL, &CToolsRoiSegmentationTab::OnHScroll>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsRoiSegmentationTab::OnShowWindow>(),
        WindowMessageEntry<WM_DESTROY, &CToolsRoiSegmentationTab::OnDestroy>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

// A target of its own, so that deletions are heard while the page is hidden and its own target is
// unregistered.
const NotificationMap& CToolsRoiSegmentationTab::CRoiDeletedNotificationReceiver::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CRoiDeletedNotificationReceiver::OnRoiDeleted>(NotificationCode::StructureDeleted),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// The number is turned back into a pointer that OnRoiDeleted only compares and does not follow.
INT_PTR CToolsRoiSegmentationTab::CRoiDeletedNotificationReceiver::OnRoiDeleted(UINT_PTR structure, UINT_PTR)
{
    m_page.OnRoiDeleted(reinterpret_cast<IStructure*>(structure));
    return 1;
}

// Deletions are absent from this map because the receiver handles them; listing them here too
// would handle them twice while the page is subscribed.
const NotificationMap& CToolsRoiSegmentationTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsRoiSegmentationTab::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsRoiSegmentationTab::OnContourModeChanged>(NotificationCode::ContourEditModeChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsRoiSegmentationTab::CToolsRoiSegmentationTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_AUTO_ROI_TAB, toolspanel::kAutoRoiSubDialog, nullptr)
{
}

CToolsRoiSegmentationTab::~CToolsRoiSegmentationTab()
{
    // The base's destructor unregisters the page's target as well; the receiver goes here.
    if (m_receiverSubscribed) {
        // Existing may give null, and then there is nothing to leave. Normally OnDestroy has
        // already unregistered the receiver and cleared the flag, so this covers a page whose
        // window was not destroyed that way.
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(m_receiver);
    }
}

// Most lines attach a member to its window; the last three also move values between edits and
// members, in the direction of the exchange. Those three edits are therefore bound twice, once as
// a control and once as a value.
void CToolsRoiSegmentationTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_STATIC_ROI_NAME, m_nameLabel);
    DDX_Control(exchange, IDC_ROI_NAME, m_name);
    DDX_Control(exchange, IDC_STATIC_ROI_SERIES, m_seriesLabel);
    DDX_Control(exchange, IDC_ROI_SERIES, m_series);
    DDX_Control(exchange, IDC_STATIC_ROI_PLANE, m_planeLabel);
    DDX_Control(exchange, IDC_ROI_PLANE, m_plane);
    DDX_Control(exchange, IDC_STATIC_THRESHOLD, m_thresholdHeading);
    DDX_Control(exchange, IDC_STATIC_MIN, m_lowerLabel);
    DDX_Control(exchange, IDC_MIN, m_lower);
    DDX_Control(exchange, IDC_SCROLLMIN, m_lowerBar);
    DDX_Control(exchange, IDC_ENABLE_MAX, m_useUpper);
    DDX_Control(exchange, IDC_STATIC_MAX, m_upperLabel);
    DDX_Control(exchange, IDC_MAX, m_upper);
    DDX_Control(exchange, IDC_SCROLLMAX, m_upperBar);
    DDX_Control(exchange, IDC_STATIC_EXTENT, m_extentHeading);
    DDX_Control(exchange, IDC_STATIC_FIRSTSLICE, m_firstLabel);
    DDX_Control(exchange, IDC_FIRSTSLICE, m_first);
    DDX_Control(exchange, IDC_SPIN_FIRSTSLICE, m_firstSpin);
    DDX_Control(exchange, IDC_STATIC_LASTSLICE, m_lastLabel);
    DDX_Control(exchange, IDC_LASTSLICE, m_last);
    DDX_Control(exchange, IDC_SPIN_LASTSLICE, m_lastSpin);
    DDX_Control(exchange, IDC_STARTPOS_LBL, m_startLabel);
    DDX_Control(exchange, IDC_STARTPOS_EDT, m_start);
    DDX_Control(exchange, IDC_STARTUNIT_LBL, m_startUnit);
    DDX_Control(exchange, IDC_STARTPOS_SLIDER, m_startSlider);
    DDX_Control(exchange, IDC_ENDPOS_LBL, m_endLabel);
    DDX_Control(exchange, IDC_ENDPOS_EDT, m_end);
    DDX_Control(exchange, IDC_ENDUNIT_LBL, m_endUnit);
    DDX_Control(exchange, IDC_ENDPOS_SLIDER, m_endSlider);
    DDX_Control(exchange, IDC_INTERVAL_LBL, m_intervalLabel);
    DDX_Control(exchange, IDC_INTERVAL_EDT, m_intervalEdit);
    DDX_Control(exchange, IDC_INTERVAL_SPIN, m_intervalSpin);
    DDX_Control(exchange, IDC_INTERVALUNIT_LBL, m_intervalUnit);
    DDX_Control(exchange, IDC_CONSTRAIN, m_constrain);
    DDX_Control(exchange, IDC_STATIC_OPTIONS, m_optionsHeading);
    DDX_Control(exchange, IDC_ADDING, m_adding);
    DDX_Control(exchange, IDC_REMOVING, m_removing);
    DDX_Control(exchange, IDC_HOLES, m_holes);
    DDX_Control(exchange, IDC_SINGLE_POLYGON, m_singlePolygon);
    DDX_Control(exchange, IDC_BTN_START, m_startButton);
    DDX_Control(exchange, IDC_BTN_CANCEL, m_cancelButton);
    toolspanel::DDX_TextDouble2(exchange, IDC_INTERVAL_EDT, m_interval);
    DDX_Text(exchange, IDC_STARTPOS_EDT, m_startText);
    DDX_Text(exchange, IDC_ENDPOS_EDT, m_endText);
}

BOOL CToolsRoiSegmentationTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    // The guard keeps the receiver from being registered twice; OnDestroy clears the flag, so a
    // window created again registers anew.
    if (!m_receiverSubscribed) {
        NotificationManagerHolder::Get().Register(m_receiver);
        m_receiverSubscribed = true;
    }
    m_adding.UpdateFont();
    m_adding.SetTooltip(toolspanel::PromptAfterFirstBreak(ID_ROI_CONTOUR_ADD).c_str(),
                        toolspanel::kCommandTooltipWidth);
    m_removing.UpdateFont();
    m_removing.SetTooltip(toolspanel::PromptAfterFirstBreak(ID_ROI_CONTOUR_REMOVE).c_str(),
                          toolspanel::kCommandTooltipWidth);

    // The remembered display state starts from fixed values, so a window created again carries
    // nothing over from the one before it.
    m_shownActive = 1;
    m_shownLower = 0.0;
    m_shownUpper = 0.0;
    m_shownRangeLow = 0.0;
    m_shownRangeHigh = 0.0;
    m_shownUseUpper = 1;
    m_shownConstraint = 0;
    m_shownSinglePolygon = 0;
    m_conversionImage = nullptr;
    // Both bars start at position 0 on the same scale of positions, without a redraw; the values
    // they stand for are known only once a series has been chosen.
    for (CScrollBarEx* bar : {&m_lowerBar, &m_upperBar}) {
        bar->SetScrollRange(0, toolspanel::kThresholdBarPositions, FALSE);
        bar->SetScrollPos(0, FALSE);
    }
    m_name.EnableClippedTextTip(true);
    m_initialised = true;

    // These calls come after m_initialised is set and after the bars have their range. The row
    // layout is captured before it is first applied.
    SetupSectionControls();
    CaptureRowLayout();
    ApplyRowLayout();
    UpdateFromView();
    return TRUE;
}

// Looks the tool up on each call and gives null if there is no viewer frame, no tools handler or
// no such tool, so callers have to test the result.
CRoiSegmentationTool* CToolsRoiSegmentationTab::GetTool() const
{
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    CToolsHandler* handler = frame != nullptr ? frame->GetToolsHandler() : nullptr;
    return handler != nullptr ? handler->FindTool<CRoiSegmentationTool>() : nullptr;
}

// --- Beginning and ending -----------------------------------------------------------------------

bool CToolsRoiSegmentationTab::BeginSegmentation(const utility::intrusive_ptr<IStructure>& structure)
{
    // Whatever can refuse the start happens in here, before the panel is switched, so a refusal
    // leaves the user on the current page.
    if (!PrepareSegmentation(structure))
        return false;
    if (CMainFrame* frame = toolspanel::ActiveViewerFrame()) {
        if (CToolsGenericDlg* panel = frame->GetToolsDialog())
            panel->ActivateSubDialog(toolspanel::kAutoRoiSubDialog);
    }
    ApplyRowLayout();
    // Set last: until then OnActiveViewChanged ignores changes of view, including any that the
    // preparation itself causes. A refused start leaves the flag as it was.
    m_pending = true;
    return true;
}

// Returns false if there is no frame or structure, if the view cannot show the structure, if the
// tool refuses it or if there is no value range. A missing tool is no refusal: the steps that need
// one are skipped.
bool CToolsRoiSegmentationTab::PrepareSegmentation(const utility::intrusive_ptr<IStructure>& structure)
{
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    if (frame == nullptr || !structure)
        return false;
    // Must come before the active view is fetched, as the tool is attached to the view that shows
    // the structure.
    if (!frame->ShowStructureInActiveView(structure))
        return false;
    auto* view = dynamic_cast<CBaseView*>(frame->GetActiveView());
    CRoiSegmentationTool* tool = GetTool();
    if (tool != nullptr && !tool->Attach(structure, view))
        return false;
    if (!InitValueRange(view, true)) {
        // A series without an image to take the values from begins nothing: the tool lets go
        // again, so that no preview is left in the view of a segmentation that is not pending.
        if (tool != nullptr)
            tool->Reset();
        return false;
    }
    // Subscribed only now that nothing further can fail, so the failing paths above have no
    // subscription to take back.
    SubscribeTarget();
    BuildPositionList();
    SetupSectionControls();
    ApplyRowLayout();
    UpdateFromView();
    return true;
}

// Serves both the Cancel button and deleted structures, and may be called with nothing pending:
// the tool is then still reset, but the panel stays on its page. Without a viewer frame it changes
// nothing.
void CToolsRoiSegmentationTab::EndSegmentation()
{
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    if (frame == nullptr)
        return;
    // Remembered before it is cleared, because the switch of page below depends on it. The flag
    // goes down before the tool is reset, so a view change during the reset no longer recomputes
    // the value range.
    const bool wasPending = m_pending;
    m_pending = false;
    UnsubscribeTarget();
    if (CRoiSegmentationTool* tool = GetTool())
        tool->Reset();
    UpdateFromView();
    if (!wasPending)
        return;
    if (CToolsGenericDlg* panel = frame->GetToolsDialog()) {
        panel->ActivateSubDialog(toolspanel::kRoiSubDialog);
        panel->ShowPageOf(panel->GetPage(kAutoRoiPage), false, false);
    }
}

// While the tool is attached, only the deletion of its own structure ends the segmentation; other
// deletions, or a null pointer, are ignored. If the tool is missing or unattached there is nothing
// to compare, and the page is put back in its idle state.
void CToolsRoiSegmentationTab::OnRoiDeleted(IStructure* structure)
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || !tool->IsAttached()) {
        EndSegmentation();
        return;
    }
    if (structure != nullptr && structure == tool->m_structure.get())
        EndSegmentation();
}

// --- Subscriptions ------------------------------------------------------------------------------

void CToolsRoiSegmentationTab::SubscribeTarget()
{
    // The flag records that a segmentation wants the notifications, apart from the page being
    // shown; OnShowWindow reads it when the page is hidden.
    RegisterForNotifications();
    m_targetSubscribed = true;
}

void CToolsRoiSegmentationTab::UnsubscribeTarget()
{
    // Cleared even while the page is shown, so that hiding it later does not register the target
    // again.
    m_targetSubscribed = false;
    // While shown, the page goes on hearing as every shown sub-dialog does.
    if (!m_shown)
        UnregisterFromNotifications();
}

void CToolsRoiSegmentationTab::OnShowWindow(BOOL show, UINT status)
{
    // The base goes first, since it looks after the subscription of a page being shown or hidden;
    // registering before it could be undone by it.
    CToolsRollUpSubDialog::OnShowWindow(show, status);
    // Hidden while a segmentation is pending (another page chosen): the page keeps hearing of the
    // active view and of the contour mode.
    if (show == FALSE && m_targetSubscribed)
        RegisterForNotifications();
}

// The object may outlive its window, so the flags are cleared for a later OnInitDialog to start
// afresh, and the destructor does not unregister the receiver a second time. The base is called
// last, after the page's own state is gone.
void CToolsRoiSegmentationTab::OnDestroy()
{
    if (m_receiverSubscribed) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(m_receiver);
        m_receiverSubscribed = false;
    }
    m_targetSubscribed = false;
    m_initialised = false;
    m_rows.clear();
    CToolsRollUpSubDialog::OnDestroy();
}

// --- Notifications ------------------------------------------------------------------------------

INT_PTR CToolsRoiSegmentationTab::OnActiveViewChanged(UINT_PTR, UINT_PTR)
{
    // Without a pending segmentation the view does not matter to the page. The second argument is
    // false here and true at the start, which tells a change of view from a new beginning. A view
    // of another kind arrives as null from the cast.
    if (m_pending) {
        if (CMainFrame* frame = toolspanel::ActiveViewerFrame())
            InitValueRange(dynamic_cast<CBaseView*>(frame->GetActiveView()), false);
        UpdateFromView();
    }
    return 1;
}

INT_PTR CToolsRoiSegmentationTab::OnContourModeChanged(UINT_PTR, UINT_PTR)
{
    // Done whether or not a segmentation is pending, because the add and remove buttons follow the
    // contour mode in either case.
    UpdateFromView();
    return 1;
}

// --- Commands -----------------------------------------------------------------------------------

BOOL CToolsRoiSegmentationTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT control = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
    // May be null; the option cases then change nothing but still update the page, so a check box
    // does not keep a state that no tool holds.
    CRoiSegmentationTool* tool = GetTool();
    switch (control) {
    case IDC_ADDING:
        // Adding and removing are the main frame's commands and not options of the tool, so the
        // click is passed on together with its button.
        ForwardCommand(ID_ROI_CONTOUR_ADD, &m_adding);
        return TRUE;
    case IDC_REMOVING:
        ForwardCommand(ID_ROI_CONTOUR_REMOVE, &m_removing);
        return TRUE;
    case IDC_ENABLE_MAX:
        // The new state is the opposite of the tool's flag, not what the check box shows, so the
        // two cannot drift apart; the holes and single polygon options work the same way.
        if (tool != nullptr)
            tool->SetUseUpperThreshold(!tool->m_useUpperThreshold);
        UpdateFromView();
        return TRUE;
    case IDC_HOLES:
        if (tool != nullptr)
            tool->SetWithHoles(!tool->m_withHoles);
        UpdateFromView();
        return TRUE;
    case IDC_SINGLE_POLYGON:
        if (tool != nullptr)
            tool->SetSinglePolygon(!tool->m_singlePolygon);
        UpdateFromView();
        return TRUE;
    case IDC_CONSTRAIN:
        OnConstrainClicked();
        return TRUE;
    case IDC_BTN_START:
        RunSegmentation();
        return TRUE;
    case IDC_BTN_CANCEL:
        EndSegmentation();
        return TRUE;
    default:
        return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
    }
}

void CToolsRoiSegmentationTab::OnConstrainClicked()
{
    if (CRoiSegmentationTool* tool = GetTool()) {
        zolib::Rectangle box;
        if (tool->GetConstraintBox(box))
            tool->SetConstraintBox(zolib::Rectangle());
        else
            tool->SetConstraintBox(zolib::Rectangle(0.25, 0.25, 0.75, 0.75));
    }
    UpdateFromView();
}
