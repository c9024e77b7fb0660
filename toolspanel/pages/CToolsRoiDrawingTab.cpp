/*
 * Lets the user pick contour drawing tools, set the brush radius and the wand's options, and start
 * the automatic contour. The page stores none of these values: it reads them from RoiServices, the
 * active view and the command states, and writes changes back there. Clicks arrive in OnCommand,
 * while the spin and the accept button's arrow come through the message map. Eight notifications
 * end in UpdateFromView, which redraws the page from those sources. The automatic contour first
 * reads an incomplete series behind a progress window and then hands the structure to the AutoROI
 * page.
 */
#include "toolspanel/pages/CToolsRoiDrawingTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"
#include "toolspanel/pages/SegmentationSeriesLoader.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/CWorkerThread.h"
#include "studies/WorkBehindProgress.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

const CRuntimeClass CToolsRoiDrawingTab::kRuntimeClass =
    RuntimeClassFor<CToolsRoiDrawingTab, CToolsRollUpSubDialog>("CToolsRoiDrawingTab");

namespace {

// The buttons beside the tools whose fonts follow the page and whose tooltips come from their
// commands: the two contour modes, the accept and delete buttons, and the automatic contour.
constexpr std::array<std::size_t, 5> kTextButtonRows{5, 6, 7, 8, 9};

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The series must be read first when its geometric images are not all loaded, or when it still
// holds placeholders of images not read yet.
bool NeedsReading(odm::SeriesBase_C& series)
{
    // A series without a geometric image list counts as complete here, so only its placeholders
    // can then ask for a read.
    const utility::intrusive_ptr<odm::ImageList_C> images = series.GetGeometricImageList(false);
    const bool complete = images == nullptr || images->GetLoadState().first;
    return !complete || series.HasVirtualImages();
}

// Reads the series on a worker thread behind the modal progress window; false when the user
// cancelled it (or no window watched the worker to its end).
bool ReadSeriesBehindProgress(const SeriesPtr& series, HWND owner, const toolspanel::SegmentationSeriesLoader& loader)
{
    // The worker lives on this stack frame and the job refers to it and to the loader, so both
    // must outlast the run. The series is captured by value, which gives the job a reference of
    // its own.
    CWorkerThread worker(nullptr, owner);
    worker.indeterminate.store(true);
    if (!RunWorkBehindProgress(
            worker, LoadResourceStringPart(IDS_ONDEMAND_PROGRESS_DLG, -1), owner, [&worker, series, &loader] {
                return static_cast<std::intptr_t>(toolspanel::LoadSeriesForSegmentation(series, worker, loader));
            }))
        return false;
    // True means that the work ran to its end and nobody cancelled it. The loader's own result is
    // passed to the worker and is not looked at here.
    return !worker.cancelRequested.load();
}

// The AutoROI page's sub-dialog of the frame's tools panel; null without a panel or without that
// sub-dialog. Asked through the panel's services: a frame whose panel is not this subsystem's
// own holds another object there.
CToolsRoiSegmentationTab* AutoRoiPageOf(CMainFrame& frame)
{
    CToolsGenericDlg* panel = frame.GetToolsDialog();
    if (panel == nullptr)
        return nullptr;
    // The cast gives null both for a missing sub-dialog and for one of another class, so callers
    // have one case to check.
    return dynamic_cast<CToolsRoiSegmentationTab*>(
        GetToolsPanelServices().GetSubDialog(*panel, static_cast<UINT>(toolspanel::kAutoRoiSubDialog)));
}
}

const MessageMap* CToolsRoiDrawingTab::GetThisMessageMap()
{
    // Button clicks are missing here because OnCommand takes them. The casts are there because the
    // Windows headers define these notification codes as unsigned values that stand for negative
    // numbers.
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<static_cast<int>(UDN_DELTAPOS), IDC_SPIN_BRUSH_SIZE, &CToolsRoiDrawingTab::OnBrushSpin>(),
        NotifyEntry<static_cast<int>(BCN_DROPDOWN), IDC_BTN_ACCEPT_INTERPOLATED,
                    &CToolsRoiDrawingTab::OnAcceptDropDown>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsRoiDrawingTab::GetNotificationMap() const
{
    // The handler ignores which code arrived, so a further reason to refresh needs only one more
    // entry above the end marker.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::MouseActionChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::StructureContoursChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::CurrentStructureChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::ContourEditModeChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::RoiBrushChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::SectionChanged),
        NotificationEntry<&CToolsRoiDrawingTab::OnRefreshNotification>(NotificationCode::StudyContentChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// The loader is fetched once, when the page is constructed, and PrepareSeriesForAutoContour uses
// this member for each read.
CToolsRoiDrawingTab::CToolsRoiDrawingTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_ROI_DRAWING_TAB, toolspanel::kRoiDrawingSubDialog, nullptr),
      m_seriesLoader(toolspanel::ProcessSegmentationSeriesLoader())
{
}

CToolsRoiDrawingTab::~CToolsRoiDrawingTab() = default;

// Looks first in the command table, where a row's index is also the index in m_commands, and then
// among the buttons that have members of their own. Unlike a lookup that falls back to some
// button, this one returns null for an unknown id, so a caller with an arbitrary id must check.
CButtonEx* CToolsRoiDrawingTab::Button(int id)
{
    for (std::size_t index = 0; index < kCommandButtons.size(); ++index) {
        if (static_cast<int>(kCommandButtons[index].control) == id)
            return &m_commands[index];
    }
    switch (id) {
    case IDC_3D_GROWING:
        return &m_growing3D;
    case IDC_HOLES:
        return &m_holes;
    case IDC_SINGLE_POLYGON:
        return &m_singlePolygon;
    case IDC_BTN_MARGIN:
        return &m_margin;
    case IDC_BTN_ROI_BOLUS:
        return &m_bolus;
    case IDC_BTN_AUTO_CONTOUR:
        return &m_autoContour;
    default:
        return nullptr;
    }
}

void CToolsRoiDrawingTab::DoDataExchange(CDataExchange* exchange)
{
    // DDX_Control ties each member to its control's window. Until this has run the members have no
    // window, which is why UpdateFromView, UpdateBrushSize and DropAcceptMenu test a handle first.
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    toolspanel::ExchangeCommandButtons(exchange, kCommandButtons, m_commands);
    DDX_Control(exchange, IDC_3D_GROWING, m_growing3D);
    DDX_Control(exchange, IDC_HOLES, m_holes);
    DDX_Control(exchange, IDC_SINGLE_POLYGON, m_singlePolygon);
    DDX_Control(exchange, IDC_STATIC_BRUSH_SIZE, m_brushLabel);
    DDX_Control(exchange, IDC_BRUSH_SIZE, m_brushSize);
    DDX_Control(exchange, IDC_SPIN_BRUSH_SIZE, m_brushSpin);
    DDX_Control(exchange, IDC_STATIC_BRUSH_SIZE_MM, m_brushUnit);
    DDX_Control(exchange, IDC_BTN_AUTO_CONTOUR, m_autoContour);
    DDX_Control(exchange, IDC_STATIC_AT, m_automaticHeading);
    DDX_Control(exchange, IDC_BTN_MARGIN, m_margin);
    DDX_Control(exchange, IDC_BTN_ROI_BOLUS, m_bolus);
}

BOOL CToolsRoiDrawingTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    // The first kToolButtons rows of the table are the tools that show pictures. The same count
    // cuts both the table and m_commands, so that picture and button stay paired.
    const std::span<const toolspanel::CommandButtonRow> tools = std::span(kCommandButtons).first(kToolButtons);
    for (std::size_t index = 0; index < kToolButtons; ++index) {
        m_commands[index].SetTooltip(toolspanel::PromptAfterFirstBreak(tools[index].command).c_str(),
                                     toolspanel::kCommandTooltipWidth);
        m_commands[index].Invalidate();
    }
    toolspanel::TakeCommandPictures(tools, std::span(m_commands).first(kToolButtons));

    for (const std::size_t row : kTextButtonRows) {
        m_commands[row].UpdateFont();
        m_commands[row].SetTooltip(toolspanel::PromptAfterFirstBreak(kCommandButtons[row].command).c_str(),
                                   toolspanel::kCommandTooltipWidth);
    }
    m_autoContour.UpdateFont();
    m_autoContour.SetTooltip(toolspanel::PromptAfterFirstBreak(ID_ROI_AUTO_CONTOURING).c_str(),
                             toolspanel::kCommandTooltipWidth);

    // The radius is changed with the spin alone; the box only displays what UpdateBrushSize
    // writes.
    m_brushSize.SetReadOnly(TRUE);

    // The page ends where the margin button begins: it and the bolus button below it lie outside.
    if (m_margin.GetSafeHwnd() != nullptr) {
        // The button's rectangle comes in screen coordinates and is turned into client ones, so
        // margin.top is the client height to keep. SetWindowPos takes the outer height, so the
        // frame is added: with a window 300 high, a client area of 280 and the button at 200, the
        // page becomes 220 high and its client area ends at 200. The two zeros for the position
        // are ignored because of SWP_NOMOVE.
        CRect margin;
        m_margin.GetWindowRect(&margin);
        ScreenToClient(&margin);
        CRect client;
        GetClientRect(&client);
        CRect window;
        GetWindowRect(&window);
        const int frame = window.Height() - client.Height();
        SetWindowPos(nullptr, 0, 0, window.Width(), margin.top + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_margin.ShowWindow(SW_HIDE);
    }
    UpdateFromView();
    return TRUE;
}

void CToolsRoiDrawingTab::OnApplicationLookChanged(UINT code)
{
    CToolsRollUpSubDialog::OnApplicationLookChanged(code);
    toolspanel::TakeCommandPictures(std::span(kCommandButtons).first(kToolButtons),
                                    std::span(m_commands).first(kToolButtons));
}

// Brings the whole page in line with the current structure, the active view and the tool in use.
// It may be called at any time, even before the controls exist, and writes a control's state only
// when it differs, so repeated notifications cause little redrawing.
void CToolsRoiDrawingTab::UpdateFromView()
{
    if (m_autoContour.GetSafeHwnd() == nullptr)
        return;
    const utility::intrusive_ptr<IStructure> structure = GetRoiServices().GetCurrentStructure();
    IFrameView* view = toolspanel::ActiveFrameView();
    toolspanel::QueryCommandStates(*this, kCommandButtons, m_commands);
    UpdateBrushSize();

    RoiServices& rois = GetRoiServices();
    // Without a structure or a view, action stays 0 and view is not touched. The automatic contour
    // needs only these two, while the three options also need the wand mode.
    const bool usable = structure != nullptr && view != nullptr;
    const int action = usable ? view->GetViewMode() : 0;
    const bool wand = usable && frames::IsViewMode(action, frames::VM_ROI_GROWING, true);
    const bool plainImageView = usable && view->GetViewType() == kPlainImageViewKind;
    // Growing in 3D asks for more than the other two options: the active view must also be of the
    // plain image kind. When an option is not available its check is cleared on the button only;
    // the setting in RoiServices is left alone and shows again when the option returns.
    toolspanel::SetEnabledWhenDifferent(m_growing3D, wand && plainImageView);
    toolspanel::SetCheckWhenDifferent(m_growing3D, wand && plainImageView && rois.Get3DGrowing());
    toolspanel::SetEnabledWhenDifferent(m_holes, wand);
    toolspanel::SetCheckWhenDifferent(m_holes, wand && rois.GetWithHoles());
    toolspanel::SetEnabledWhenDifferent(m_singlePolygon, wand);
    toolspanel::SetCheckWhenDifferent(m_singlePolygon, wand && rois.GetSinglePolygon());
    toolspanel::SetEnabledWhenDifferent(m_automaticHeading, usable);
    toolspanel::SetEnabledWhenDifferent(m_autoContour, usable);
}

CMouseTool* CToolsRoiDrawingTab::ActiveBrushTool() const
{
    // With no active view the cast gets null and gives null, the same result as for a view that is
    // not a bitmap view.
    auto* bitmap = dynamic_cast<CBitmapView*>(toolspanel::ActiveFrameView());
    return bitmap != nullptr ? bitmap->GetBrushTool() : nullptr;
}

// Shows the radius of the active brush, or empties and disables the four brush controls when no
// brush is active. UpdateFromView calls it on each refresh and OnBrushSpin after a step.
void CToolsRoiDrawingTab::UpdateBrushSize()
{
    if (m_brushSize.GetSafeHwnd() == nullptr)
        return;
    CMouseTool* brush = ActiveBrushTool();
    RoiServices& rois = GetRoiServices();
    const bool active = brush != nullptr && rois.IsBrushToolActive(*brush);
    if (active) {
        toolspanel::SetEnabledWhenDifferent(m_brushSize, true);
        toolspanel::SetEnabledWhenDifferent(m_brushSpin, true);
        toolspanel::SetEnabledWhenDifferent(m_brushLabel, true);
        toolspanel::SetEnabledWhenDifferent(m_brushUnit, true);
        const double radius = rois.GetBrushRadius(*brush);
        // Rounded to the nearest whole number; a radius that is no number shows as nothing.
        wchar_t text[32] = L"";
        // Adding 0.5 and cutting off the fraction turns 4.4 into 4 and 4.6 into 5. The limit of
        // 1e9 keeps the value within the range of int, since converting a larger one would be
        // undefined.
        if (std::isfinite(radius) && std::abs(radius) < 1e9)
            std::swprintf(text, std::size(text), L"%d", static_cast<int>(radius + 0.5));
        toolspanel::SetTextWhenDifferent(m_brushSize, text);
        return;
    }
    // The box is still enabled only on the first pass after the brush was put away, so the text is
    // cleared once. This test must stay ahead of the disabling below, or the old radius would
    // remain in the box.
    if (m_brushSize.IsWindowEnabled() != FALSE)
        toolspanel::SetTextWhenDifferent(m_brushSize, L"");
    toolspanel::SetEnabledWhenDifferent(m_brushSize, false);
    toolspanel::SetEnabledWhenDifferent(m_brushSpin, false);
    toolspanel::SetEnabledWhenDifferent(m_brushLabel, false);
    toolspanel::SetEnabledWhenDifferent(m_brushUnit, false);
}

// Steps the radius of the active brush by one. The result of 0 lets the spin control go on with
// its own change of position.
void CToolsRoiDrawingTab::OnBrushSpin(NMHDR* header, LRESULT* result)
{
    *result = 0;
    CMouseTool* brush = ActiveBrushTool();
    if (brush == nullptr)
        return;
    RoiServices& rois = GetRoiServices();
    const double radius = rois.GetBrushRadius(*brush);
    // The spin's own position is not used: a press goes one up or down from the tool's radius.
    const auto* upDown = reinterpret_cast<const NMUPDOWN*>(header);
    // Only the sign of iDelta counts, so a larger delta still moves the radius by one: from 4.5 a
    // negative delta gives 5.5 and a positive one 3.5, before the limits apply.
    const double stepped = upDown->iDelta < 0 ? radius + 1 : radius - 1;
    const double wanted = std::clamp(stepped, kMinimumBrushRadius, kMaximumBrushRadius);
    // At a limit the clamped value equals the present radius, and nothing is set or redrawn.
    if (wanted != radius) {
        rois.SetBrushRadius(*brush, wanted);
        UpdateBrushSize();
    }
}

void CToolsRoiDrawingTab::OnAcceptDropDown(NMHDR*, LRESULT* result)
{
    *result = 0;
    DropAcceptMenu();
}

// Opens the menu under the accept button's lower left corner and forwards the chosen command as if
// the button had sent it.
void CToolsRoiDrawingTab::DropAcceptMenu()
{
    CButtonEx* accept = Button(IDC_BTN_ACCEPT_INTERPOLATED);
    if (accept == nullptr || accept->GetSafeHwnd() == nullptr)
        return;
    CMenu menus;
    if (menus.LoadMenu(kAcceptMenuId) == FALSE)
        return;
    // The loaded resource is only the container; its first submenu is the popup that is shown.
    // That submenu belongs to menus, so menus must live until the tracking has ended.
    const CMenu* first = menus.GetSubMenu(0);
    if (first == nullptr)
        return;
    CRect button;
    accept->GetWindowRect(&button);
    const UINT chosen = TrackPopupMenuOfApplication(first->GetSafeHmenu(), button.left, button.bottom, accept, FALSE);
    menus.DestroyMenu();
    // A menu closed without a choice gives 0, and then no command is sent.
    if (chosen != 0)
        ForwardCommand(chosen, accept);
}

// Handles the clicks of this page's buttons and leaves everything else to the base class. Table
// buttons forward their command, the three options are switched here, and the automatic contour
// starts its own sequence. BN_CLICKED is 0, which menu commands carry as well, so it is the id
// that decides whether the page takes the message.
BOOL CToolsRoiDrawingTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT control = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (const toolspanel::CommandButtonRow* row = toolspanel::FindCommandButtonRow(kCommandButtons, control)) {
            ForwardCommand(row->command, Button(static_cast<int>(control)));
            return TRUE;
        }
        switch (control) {
        case IDC_3D_GROWING:
        case IDC_HOLES:
        case IDC_SINGLE_POLYGON:
            ToggleOption(static_cast<int>(control));
            return TRUE;
        case IDC_BTN_AUTO_CONTOUR:
            PrepareSeriesAndStartAutoContour();
            return TRUE;
        default:
            break;
        }
    }
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

// Flips one wand option in RoiServices. Any id other than the first two is taken as the single
// polygon option, so a new option needs a case of its own here as well as in OnCommand.
void CToolsRoiDrawingTab::ToggleOption(int control)
{
    RoiServices& rois = GetRoiServices();
    switch (control) {
    case IDC_3D_GROWING:
        rois.Set3DGrowing(!rois.Get3DGrowing());
        break;
    case IDC_HOLES:
        rois.SetWithHoles(!rois.GetWithHoles());
        break;
    default:
        rois.SetSinglePolygon(!rois.GetSinglePolygon());
        break;
    }
    // The button's check is not set here: this page listens to the same code, and the refresh
    // reads the new value back. Without the notification the button would go on showing the old
    // state.
    NotificationManagerHolder::Get().Send(NotificationCode::ContourEditModeChanged);
}

// Starts the automatic contour for the current structure in two steps, reading the series and then
// handing over to the AutoROI page. The structure is held by a counted pointer throughout, so it
// stays alive while the progress window runs.
void CToolsRoiDrawingTab::PrepareSeriesAndStartAutoContour()
{
    const utility::intrusive_ptr<IStructure> structure = GetRoiServices().GetCurrentStructure();
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    // The AutoROI page is looked up before the read too, so that the user does not wait for a
    // series that no page could then work on.
    if (structure == nullptr || frame == nullptr || AutoRoiPageOf(*frame) == nullptr)
        return;
    if (!PrepareSeriesForAutoContour(*structure))
        return;
    // The progress window's loop may have closed the frame, its panel or the page meanwhile.
    frame = toolspanel::ActiveViewerFrame();
    CToolsRoiSegmentationTab* automatic = frame != nullptr ? AutoRoiPageOf(*frame) : nullptr;
    if (automatic == nullptr || automatic->GetSafeHwnd() == nullptr)
        return;
    automatic->BeginSegmentation(structure);
}

// Returns true when the segmentation may start, either because nothing has to be read or because
// the read ran through. It returns false when the structure has no usable series or the read was
// cancelled. A missing segmentation tool counts as nothing to read.
bool CToolsRoiDrawingTab::PrepareSeriesForAutoContour(IStructure& structure)
{
    CMainFrame* frame = toolspanel::ActiveViewerFrame();
    CToolsHandler* handler = frame != nullptr ? frame->GetToolsHandler() : nullptr;
    const CRoiSegmentationTool* tool = handler != nullptr ? handler->FindTool<CRoiSegmentationTool>() : nullptr;
    // Sections are computed from whatever the series holds: only images are read first.
    if (tool == nullptr || tool->m_inSectionView)
        return true;
    const SeriesPtr series = utility::downcast<odm::SeriesBase_C>(structure.GetSeries());
    if (series == nullptr)
        return false;
    if (!NeedsReading(*series))
        return true;
    if (!ReadSeriesBehindProgress(series, frame->GetSafeHwnd(), m_seriesLoader))
        return false;
    // Receivers on other threads run later: each queued delivery holds the series until it ran.
    auto* announced = static_cast<odm::Series*>(series.get());
    // Announces the series only after a read; the early returns above changed nothing that others
    // would have to show.
    NotificationManagerHolder::Get().Send(static_cast<std::uint32_t>(NotificationCode::ObjectDisplayChanged),
                                          reinterpret_cast<UINT_PTR>(announced), 0, 0,
                                          std::make_shared<const SeriesPtr>(series));
    return true;
}

// Both arguments are ignored, since UpdateFromView reads everything it needs from the sources
// themselves.
INT_PTR CToolsRoiDrawingTab::OnRefreshNotification(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}
