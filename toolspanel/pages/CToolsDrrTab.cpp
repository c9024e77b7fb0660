/*
 * Lets the user set up a reprojection (view point, target, direction, window size) and computes
 * its image from the active view's volume. The whole setup lives in m_parameters:
 * ReadParametersFromView fills it, UpdateFromView shows it in the controls, and OnUpdate reads the
 * edits back before computing. The computation runs on a worker behind a progress window, so the
 * active view is looked up again afterwards before the result is applied. m_focusedGroup tells
 * which point a pick in a view goes to: positive while a coordinate group is active, negative when
 * it has been left but is remembered, 0 before any was entered.
 */
#include "toolspanel/pages/CToolsDrrTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/controls/EditMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "studies/WorkBehindProgress.h"
#include "studies/CWorkerThread.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/drr/DrrPresets.h"
#include "toolspanel/drr/ComputeDrr.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

constexpr int kReprojectionViewType = static_cast<int>(frames::ToKind(frames::ViewType::Reprojection));
constexpr std::int32_t kArbitrary = toolspanel::kDrrArbitraryDirection;
constexpr int kViewPointGroup = 1;
constexpr int kTargetGroup = 2;

// The one text form for numbers on this page: 12 becomes "12.0". UpdateFromView shows values with
// it and ParseCoordinateEdit brings typed text into it.
std::wstring OneDecimal(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.1f", value);
    return text;
}

// Returns a reference, so the parser can write straight into the point. Axis 0 is x, 1 is y, and
// any other value is z.
double& Component(zolib::Point3& point, int axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

}

const MessageMap* CToolsDrrTab::GetThisMessageMap()
{
    // The ranges rely on consecutive control ids. The window size edit is in the change and
    // kill-focus ranges but not in the set-focus range, which ends at the third target coordinate:
    // entering it must not start a coordinate group.
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kUpdateId, &CToolsDrrTab::OnUpdate>(),
        ControlRangeEntry<BN_CLICKED, kArbitraryId, kArbitraryId, &CToolsDrrTab::OnDirection>(),
        ControlRangeEntry<BN_CLICKED, kAnteriorId, kTopId, &CToolsDrrTab::OnDirection>(),
        ControlRangeEntry<EN_CHANGE, kViewXId, kWindowSizeId, &CToolsDrrTab::OnEditChange>(),
        ControlRangeEntry<EN_SETFOCUS, kViewXId, kTargetXId + 2, &CToolsDrrTab::OnEditSetFocus>(),
        ControlRangeEntry<EN_KILLFOCUS, kViewXId, kWindowSizeId, &CToolsDrrTab::OnEditKillFocus>(),
        WindowMessageEntry<WM_CTLCOLOR, &CToolsDrrTab::OnCtlColor>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsDrrTab::OnShowWindow>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsDrrTab::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsDrrTab::OnPointSelectionChanged>(NotificationCode::PointSelectionChanged),
        NotificationEntry<&CToolsDrrTab::OnControlKeyDown>(NotificationCode::ControlKeyDown),
        NotificationEntry<&CToolsDrrTab::OnControlKeyUp>(NotificationCode::ControlKeyUp),
        NotificationEntry<&CToolsDrrTab::OnViewChanged>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CToolsDrrTab::OnViewChanged>(NotificationCode::ActiveViewChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// An empty computation is replaced by ComputeDrr, so Compute can call m_computation without
// testing it.
CToolsDrrTab::CToolsDrrTab(Computation computation)
    : CToolsRollUpSubDialog(IDD_TOOLS_DRR_TAB, toolspanel::kDrrSubDialog, nullptr),
      m_computation(computation ? std::move(computation)
                                : Computation([](toolspanel::DrrJob& job, CWorkerThread& worker) {
                                      return toolspanel::ComputeDrr(job, worker);
                                  }))
{
}

CToolsDrrTab::~CToolsDrrTab() = default;

void CToolsDrrTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kUpdateId, m_update);
    DDX_Control(exchange, kAnteriorId, m_anterior);
    DDX_Control(exchange, kRightId, m_right);
    DDX_Control(exchange, kTopId, m_top);
    DDX_Control(exchange, kArbitraryId, m_arbitrary);
    // Edits 0 to 2 hold the view point's x, y and z, edits 3 to 5 the target's. The rest of the
    // page counts on this order.
    for (int i = 0; i < 6; ++i)
        DDX_Control(exchange, kViewXId + i, m_coordinates[i]);
    DDX_Control(exchange, kWindowSizeId, m_windowSize);
    DDX_Control(exchange, kViewLabelId, m_viewLabel);
    DDX_Control(exchange, kTargetLabelId, m_targetLabel);
    DDX_Control(exchange, kSizeLabelId, m_sizeLabel);
    for (int i = 0; i < 3; ++i)
        DDX_Control(exchange, kXLabelId + i, m_axisLabels[i]);
}

BOOL CToolsDrrTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    m_update.UpdateFont();
    m_update.SetTooltip(LoadResourceStringPart(ID_UPDATE_DRR, 0).c_str(), 0);
    // Starts from the defaults, since ReadParametersFromView keeps the direction and window size
    // it finds when the view has no computed reprojection.
    m_parameters = {};
    ReadParametersFromView(toolspanel::ActiveFrameView());
    return TRUE;
}

CEditEx* CToolsDrrTab::CoordinateEdit(int index)
{
    return index >= 0 && index < 6 ? &m_coordinates[index] : nullptr;
}

// Sets the direction and, for a preset, both points: the target is the volume's centre and the
// view point follows from the direction. The arbitrary direction keeps the present points, so the
// user goes on from the last preset. Without a series nothing changes, not even the direction.
void CToolsDrrTab::SetDirection(std::int32_t direction)
{
    const utility::intrusive_ptr<odm::SeriesBase_C>& series = m_parameters.selection.series;
    if (!series)
        return;
    m_parameters.direction = direction;
    if (direction == kArbitrary)
        return;
    const utility::intrusive_ptr<odm::Volume_C> volume = series->GetVolume();
    // A series that gives no volume is treated as centred on a default point.
    const zolib::Point3 centre = volume ? volume->GetCenter() : zolib::Point3{};
    m_parameters.viewPoint = toolspanel::DrrPresetViewPoint(direction, centre);
    m_parameters.target = centre;
}

// Takes the parameters from one of two sources. A reprojection already computed hands over its
// own, and takenFromView records that they match what is shown. Any other view, or none, supplies
// just the selection, which stays empty if it has no volume to offer; the direction and window
// size are kept.
void CToolsDrrTab::ReadParametersFromView(IFrameView* view)
{
    SectionViewServices& sections = GetSectionViewServices();
    CReprojectionView* reprojection = view != nullptr ? sections.AsReprojectionView(*view) : nullptr;
    if (reprojection != nullptr && sections.IsReprojectionComputed(*reprojection)) {
        const ReprojectionParameters shown = sections.GetReprojectionParameters(*reprojection);
        m_parameters.direction = shown.direction;
        m_parameters.viewPoint = shown.viewPoint;
        m_parameters.target = shown.target;
        m_parameters.windowSize = shown.windowSize;
        m_parameters.selection = sections.GetReprojectionSource(*reprojection);
        m_parameters.takenFromView = 1;
        return;
    }
    m_parameters.takenFromView = 0;
    m_parameters.selection = {};
    if (view != nullptr) {
        ViewBaseServices& viewBase = GetViewBaseServices();
        if (const auto selection = viewBase.GetVolumeSelectionForView(kReprojectionViewType, view))
            m_parameters.selection = viewBase.GetSelectionSubset(*selection);
    }
    // Called with the direction it already has, to place the preset's points around the centre of
    // the newly selected volume.
    SetDirection(m_parameters.direction);
}

// Writes m_parameters into the controls, replacing what was typed there. It does nothing before
// the dialog's controls exist.
void CToolsDrrTab::UpdateFromView()
{
    if (m_update.GetSafeHwnd() == nullptr)
        return;
    // The position in this array is the direction code the button stands for, so the order must
    // match the codes OnDirection works out.
    CButtonEx* radios[] = {&m_anterior, &m_right, &m_top, &m_arbitrary};
    for (int code = 0; code < 4; ++code)
        toolspanel::SetCheckWhenDifferent(*radios[code], m_parameters.direction == code);
    for (int axis = 0; axis < 3; ++axis) {
        toolspanel::SetTextWhenDifferent(m_coordinates[axis], OneDecimal(Component(m_parameters.viewPoint, axis)));
        toolspanel::SetTextWhenDifferent(m_coordinates[3 + axis], OneDecimal(Component(m_parameters.target, axis)));
    }
    toolspanel::SetTextWhenDifferent(m_windowSize, OneDecimal(m_parameters.windowSize));
    // Has to come last: writing an edit's text raises a change notification, and OnEditChange may
    // then enable the update button even for parameters taken from a computed view. This call sets
    // the button's final state.
    UpdateControlStates();
}

// Needs a source series and an active view in a segment that is not one of a linked pair.
bool CToolsDrrTab::CanCompute() const
{
    if (!m_parameters.selection.series)
        return false;
    IFrameView* active = toolspanel::ActiveFrameView();
    IFrameSegment* segment = active != nullptr ? active->GetFrameSegment() : nullptr;
    return segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment);
}

// Works with two levels: the direction buttons and the window size need a possible computation,
// while the coordinates and their labels also need the arbitrary direction, as a preset fixes both
// points.
void CToolsDrrTab::UpdateControlStates()
{
    if (m_update.GetSafeHwnd() == nullptr)
        return;
    const bool enabled = CanCompute();
    const bool free = enabled && m_parameters.direction == kArbitrary;
    for (CEditEx& edit : m_coordinates)
        toolspanel::SetEnabledWhenDifferent(edit, free);
    for (CStatic& label : m_axisLabels)
        toolspanel::SetEnabledWhenDifferent(label, free);
    toolspanel::SetEnabledWhenDifferent(m_viewLabel, free);
    toolspanel::SetEnabledWhenDifferent(m_targetLabel, free);
    toolspanel::SetEnabledWhenDifferent(m_windowSize, enabled);
    toolspanel::SetEnabledWhenDifferent(m_sizeLabel, enabled);
    for (CButtonEx* button : {&m_anterior, &m_right, &m_top, &m_arbitrary})
        toolspanel::SetEnabledWhenDifferent(*button, enabled);
    // Parameters that came from a computed view would give the same image again, so the button
    // waits for a change.
    toolspanel::SetEnabledWhenDifferent(m_update, enabled && m_parameters.takenFromView == 0);
}

// Reads a number from the edit and rewrites the text with one decimal if it looks different. On
// false, value and text are left untouched. The value is the number as read, not as shown: "12.34"
// passes on 12.34 and shows "12.3".
bool CToolsDrrTab::ParseCoordinateEdit(CEditEx& edit, double& value)
{
    std::wstring text;
    edit.GetWindowText(text);
    if (text.empty())
        return false;
    wchar_t* stop = nullptr;
    errno = 0;
    const double read = std::wcstod(text.c_str(), &stop);
    // A number beyond the range of a double, or none at all, is no coordinate.
    if ((errno == ERANGE && std::abs(read) == HUGE_VAL) || !std::isfinite(read))
        return false;
    // wcstod also returns 0 when it finds no number, so a zero counts only if a digit 0 stands no
    // later than where reading stopped. "0.0" has it at index 0 and passes; "abc" has none; in
    // "x0" it is at index 1 while reading stopped at 0, so both are refused.
    if (read == 0.0) {
        const std::size_t zero = text.find(L'0');
        const auto stopped = static_cast<std::size_t>(stop - text.c_str());
        if (zero == std::wstring::npos || zero > stopped)
            return false;
    }
    const std::wstring shown = OneDecimal(read);
    if (shown != text)
        edit.SetWindowText(shown.c_str());
    value = read;
    return true;
}

// Ends the active group but remembers it by its sign: 1 becomes -1, and a group already negative,
// or 0, stays as it is. While m_suspended is set the call does nothing, which lets several picks
// go to the same group.
void CToolsDrrTab::LeaveCoordinateGroup(bool moveFocus)
{
    if (m_suspended != 0)
        return;
    // The sign changes before the repaint below, because OnCtlColor picks the colours by it.
    m_focusedGroup = -std::abs(m_focusedGroup);
    if (moveFocus)
        m_windowSize.SetFocus();
    for (CEditEx& edit : m_coordinates)
        if (edit.GetSafeHwnd() != nullptr)
            edit.Invalidate(TRUE);
}

// Shows the warning first and then returns to the edit with its whole text selected, so that the
// next key typed replaces it.
void CToolsDrrTab::RefuseEdit(CEditEx& edit, UINT text)
{
    AfxMessageBox(text, MB_ICONWARNING);
    edit.SetFocus();
    edit.SendMessage(EM_SETSEL, 0, -1);
    edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

// Builds a reprojection view in the active view's pane, or returns null if the pane has no visible
// window or the selection no images. The view is not in a cell yet: the caller must either destroy
// it or hand it over, as FinishComputation does.
CReprojectionView* CToolsDrrTab::CreateReprojectionView(IFrameView& active)
{
    IFramePane* pane = active.GetFramePane();
    CWnd* paneWindow = pane != nullptr ? pane->GetPaneWindow() : nullptr;
    if (paneWindow == nullptr || !::IsWindow(paneWindow->GetSafeHwnd()) ||
        !::IsWindowVisible(paneWindow->GetSafeHwnd()))
        return nullptr;
    const utility::intrusive_ptr<odm::ImageList_C> images = m_parameters.selection.GetImageList();
    if (!images || images->empty())
        return nullptr;
    SectionViewServices& sections = GetSectionViewServices();
    CReprojectionView* view = sections.ConstructReprojectionView(m_parameters.selection);
    if (view == nullptr)
        return nullptr;
    sections.SetReprojectionParameters(
        *view, {m_parameters.viewPoint, m_parameters.target, m_parameters.windowSize, m_parameters.direction});
    // A view that got no window is destroyed here, as the caller sees just the null and could not
    // do it.
    if (!sections.CreateReprojectionWindow(*view, *paneWindow)) {
        sections.DestroyReprojectionView(*view);
        return nullptr;
    }
    return view;
}

// Runs the computation on the worker and returns when the work is over. True means that it
// succeeded and that no cancel was requested.
bool CToolsDrrTab::Compute(toolspanel::DrrJob& job)
{
    CWorkerThread worker(nullptr, GetSafeHwnd());
    worker.cancelRequested = false;
    worker.indeterminate = false;
    worker.progressPosition = 0;
    worker.progressMaximum = job.imageSize;
    // The work uses this local copy and not the page's member, so the worker does not reach into
    // the dialog.
    const Computation computation = m_computation;
    if (!RunWorkBehindProgress(worker, LoadStringText(IDS_REPROJECTION_UPDATE), GetSafeHwnd(),
                               [&computation, &job, &worker] { return computation(job, worker); }))
        return false;
    return !worker.cancelRequested.load();
}

// Puts the result on screen or discards it. A view made for this run must leave by one of two
// ways, destroyed or handed over to its cell; a view that was there before is not destroyed here,
// whatever happens.
void CToolsDrrTab::FinishComputation(const toolspanel::DrrJob& job, CReprojectionView& view, IFrameView* active,
                                     bool made, bool finished)
{
    SectionViewServices& sections = GetSectionViewServices();
    // The progress window's loop may have let a study close or a load end, either of which can
    // destroy views, the active one or the pane of a new one among them: what the page touches
    // now is looked up again, still the active view and still in its pane.
    IFrameView* still = toolspanel::ActiveFrameView();
    // The old pointer is compared and not followed, as its view may be gone.
    if (still == nullptr || still != active) {
        if (made)
            sections.DestroyReprojectionView(view);
        return;
    }
    if (!made) {
        // Confirms that the active view is still this reprojection before view is touched.
        if (sections.AsReprojectionView(*still) == &view)
            toolspanel::ApplyDrrJob(job, view);
        return;
    }
    IFramePane* pane = still->GetFramePane();
    const std::int32_t cell = pane != nullptr ? pane->FindView(still) : -1;
    // A new view whose pane went meanwhile has no window left: nothing can show it.
    IFrameView* shown = finished && cell >= 0 && sections.HasReprojectionWindow(view)
                            ? sections.GetReprojectionFrameView(view)
                            : nullptr;
    // Covers a run that did not finish, a pane that no longer holds the active view, and a new
    // view without its window.
    if (shown == nullptr) {
        sections.DestroyReprojectionView(view);
        return;
    }
    // The image goes in before the view takes the cell, so the pane shows a view that already has
    // its result.
    toolspanel::ApplyDrrJob(job, view);
    pane->ReplaceCellView(cell, shown, true, true);
    // Asks the pane whether the exchange took place. If it did not, the view still belongs to this
    // function and is destroyed.
    if (pane->FindView(shown) != cell) {
        sections.DestroyReprojectionView(view);
        return;
    }
    // The cell holds the view now: the pane deletes it with its window when it lets it go.
    sections.HandOverReprojectionViewToCell(view);
    shown->Invalidate(TRUE);
}

// Checks the input, finds or makes the reprojection view, computes, and shows the result. Edits
// are checked in order, and the first bad one stops the update with a message and the focus on it.
void CToolsDrrTab::OnUpdate()
{
    for (int i = 0; i < 6; ++i) {
        // Edit 4, for example, is the target (4 is not below 3) and its component 4 % 3 = 1, the
        // y. An accepted number goes into m_parameters at once, so the edits before a refused one
        // are already stored.
        zolib::Point3& point = i < 3 ? m_parameters.viewPoint : m_parameters.target;
        if (!ParseCoordinateEdit(m_coordinates[i], Component(point, i % 3))) {
            RefuseEdit(m_coordinates[i], IDS_ENTER_VALID_FLOATING_VALUE);
            return;
        }
    }
    // Parsed into a local, so that a number outside the allowed range does not reach m_parameters.
    double windowSize = m_parameters.windowSize;
    if (!ParseCoordinateEdit(m_windowSize, windowSize) || windowSize < kSmallestWindow || windowSize > kLargestWindow) {
        RefuseEdit(m_windowSize, IDS_DRR_VALID_WINDOW_SIZE);
        return;
    }
    m_parameters.windowSize = windowSize;
    if (!m_parameters.selection.series)
        return;
    // With the two points equal there is no line of sight between them. The focus goes to the
    // target's first coordinate.
    if (m_parameters.direction == kArbitrary && m_parameters.viewPoint == m_parameters.target) {
        AfxMessageBox(IDS_PLS_ENTER_DIFF_TARGET_AND_VIEW, MB_ICONWARNING);
        m_coordinates[3].SetFocus();
        return;
    }

    SectionViewServices& sections = GetSectionViewServices();
    IFrameView* active = toolspanel::ActiveFrameView();
    CReprojectionView* view = active != nullptr ? sections.AsReprojectionView(*active) : nullptr;
    bool made = false;
    // An active reprojection view is given the new setup and reused; for any other active view a
    // new one is made, and made records that this function is responsible for it.
    if (view != nullptr) {
        sections.SetReprojectionParameters(
            *view, {m_parameters.viewPoint, m_parameters.target, m_parameters.windowSize, m_parameters.direction});
        sections.SetReprojectionSelection(*view, m_parameters.selection);
    } else if (active != nullptr) {
        view = CreateReprojectionView(*active);
        made = view != nullptr;
    }
    if (view == nullptr || sections.IsReprojectionComputed(*view))
        return;

    toolspanel::DrrJob job = toolspanel::ReadDrrJob(*view);
    if (active != nullptr && active->GetViewContext() != nullptr)
        job.seriesObject = active->GetCurrentSeriesBase();
    // The focus is parked on the main frame during the run. Its old window may be destroyed
    // meanwhile, hence the check before it is given back.
    const HWND focused = ::GetFocus();
    if (CGenericFrameWnd* frame = toolspanel::ActiveMainFrame())
        frame->SetFocus();
    const bool finished = Compute(job);
    if (focused != nullptr && ::IsWindow(focused))
        ::SetFocus(focused);
    FinishComputation(job, *view, active, made, finished);
    // The active view may be another one by now, so the parameters are read again. If it shows a
    // computed reprojection, this also disables the update button.
    ReadParametersFromView(toolspanel::ActiveFrameView());
    UpdateFromView();
}

// The preset codes are the distance from kAnteriorId, so the first preset button gives 0 and the
// next id 1. Choosing a direction clears takenFromView, which makes an update possible again.
void CToolsDrrTab::OnDirection(UINT id)
{
    const std::int32_t direction = id == kArbitraryId ? kArbitrary : static_cast<std::int32_t>(id - kAnteriorId);
    SetDirection(direction);
    m_parameters.takenFromView = 0;
    LeaveCoordinateGroup(false);
    UpdateFromView();
}

// Lets the user update after typing, even if the parameters came from a computed view. The typed
// text itself is not read until OnUpdate.
void CToolsDrrTab::OnEditChange(UINT)
{
    if (m_update.GetSafeHwnd() != nullptr)
        toolspanel::SetEnabledWhenDifferent(m_update, CanCompute());
}

// Makes the group of the entered edit the active one. All six edits are repainted, because those
// of the former group must lose their highlight.
void CToolsDrrTab::OnEditSetFocus(UINT id)
{
    m_focusedGroup = static_cast<int>(id) < kTargetXId ? kViewPointGroup : kTargetGroup;
    for (CEditEx& edit : m_coordinates)
        edit.Invalidate(TRUE);
}

void CToolsDrrTab::OnEditKillFocus(UINT)
{
    // The focus going to another window of the program (a view to pick a point in) keeps the
    // group; only leaving for another top-level window ends it.
    CWinThread* thread = AfxGetThread();
    CWnd* mainWindow = thread != nullptr ? thread->GetMainWnd() : nullptr;
    if (mainWindow == nullptr || ::GetActiveWindow() != mainWindow->GetSafeHwnd())
        LeaveCoordinateGroup(false);
}

// Paints the three edits of the active group white on black; a group that is just remembered is
// negative and gets the usual colours. The brush is a stock object, so it needs no deleting.
HBRUSH CToolsDrrTab::OnCtlColor(HDC dc, HWND control, UINT type)
{
    if (m_focusedGroup > 0) {
        const int first = m_focusedGroup == kViewPointGroup ? 0 : 3;
        for (int i = first; i < first + 3; ++i) {
            if (m_coordinates[i].GetSafeHwnd() == control) {
                SetBkColor(dc, 0);
                SetTextColor(dc, 0xFFFFFF);
                SetBkMode(dc, TRANSPARENT);
                return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            }
        }
    }
    return CToolsRollUpSubDialog::OnCtlColor(dc, control, type);
}

void CToolsDrrTab::OnShowWindow(BOOL show, UINT status)
{
    // Runs on hiding as well as on showing, and before the base class handles the message.
    ReadParametersFromView(toolspanel::ActiveFrameView());
    CToolsRollUpSubDialog::OnShowWindow(show, status);
}

// Moves the picked point into the active group. A pick without a valid 3D point, or from another
// series object than the source, changes no coordinate but ends the group all the same.
INT_PTR CToolsDrrTab::OnPointSelectionChanged(UINT_PTR, UINT_PTR)
{
    if ((m_focusedGroup != kViewPointGroup && m_focusedGroup != kTargetGroup) || !m_parameters.selection.series)
        return 1;
    const Global_C::PointSelection picked = Global_C::Instance().GetPointSelection();
    if ((picked.flags & Global_C::PointSelection::kPoint3Valid) != 0 &&
        picked.series.get() == static_cast<odm::Series*>(m_parameters.selection.series.get())) {
        (m_focusedGroup == kViewPointGroup ? m_parameters.viewPoint : m_parameters.target) = picked.point3;
    }
    // Has no effect while m_suspended is set: with the control key held, the group stays active
    // and the next pick replaces the point.
    LeaveCoordinateGroup(true);
    UpdateFromView();
    return 1;
}

// Holds the group open and brings back one that was left: -1 puts the focus in edit 0, -2 in edit
// 3, and OnEditSetFocus then makes the group positive again. With no group remembered the focus
// stays where it is.
INT_PTR CToolsDrrTab::OnControlKeyDown(UINT_PTR, UINT_PTR)
{
    m_suspended = 1;
    if (m_focusedGroup == -kViewPointGroup)
        m_coordinates[0].SetFocus();
    else if (m_focusedGroup == -kTargetGroup)
        m_coordinates[3].SetFocus();
    return 1;
}

INT_PTR CToolsDrrTab::OnControlKeyUp(UINT_PTR, UINT_PTR)
{
    // Cleared first, or LeaveCoordinateGroup would return at once and the group would stay active.
    m_suspended = 0;
    if (m_focusedGroup > 0)
        LeaveCoordinateGroup(true);
    return 1;
}

// Another view or changed study content replaces the page's selection, and typed values not yet
// used by an update are overwritten.
INT_PTR CToolsDrrTab::OnViewChanged(UINT_PTR, UINT_PTR)
{
    ReadParametersFromView(toolspanel::ActiveFrameView());
    UpdateFromView();
    return 1;
}
