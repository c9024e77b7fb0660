// The windows the main frame opens beside itself: extra working-area windows (among them the
// analyses window, which goes when its study closes), the signature pane, the ROI administration
// window and the options sheet at its quick-access toolbar page.
#include "frames/main/CMainFrame.h"

#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/Options.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SystemMetrics.h"
#include "settings/LayoutStoreValues.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// A plain window that finds no free monitor: this size, this far from the last monitor's corner.
constexpr int kFallbackWindowSize = 380;
constexpr int kFallbackWindowOffset = 20;
// The analyses window beside the tools panel: its size, its distance from the panel's left edge
// and how far above the panel's bottom edge its top lies.
constexpr int kAnalysesWindowSize = 400;
constexpr int kAnalysesPanelIndent = 20;
constexpr int kAnalysesAbovePanelBottom = 380;

// The stored place of the analyses window when it is a rectangle on one of the monitors and no
// larger than all of them together: a place on a monitor that is gone, or a damaged value, would
// open the window where nobody sees it, or one whose size does not even fit the window's numbers.
bool StoredAnalysesWindowRect(RECT& rect)
{
    RECT stored{};
    if (!Settings::GetLayoutsQAWorkingArea(stored))
        return false;
    const std::int64_t width = std::int64_t{stored.right} - stored.left;
    const std::int64_t height = std::int64_t{stored.bottom} - stored.top;
    if (width <= 0 || height <= 0 || width > GetSystemMetrics(SM_CXVIRTUALSCREEN) ||
        height > GetSystemMetrics(SM_CYVIRTUALSCREEN) || MonitorFromRect(&stored, MONITOR_DEFAULTTONULL) == nullptr)
        return false;
    rect = stored;
    return true;
}

}

IFrameWorkingArea* CMainFrame::OpenExtraWorkingArea(bool analyses)
{
    LayoutServices& layouts = GetLayoutServices();
    int show = analyses ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED;
    RECT rect{};
    if (!analyses) {
        if (!layouts.FindFreeMonitorRect(rect)) {
            const std::wstring question = LoadStringText(IDS_LAYOUT_WRNG_2);
            if (MessageBoxW(GetSafeHwnd(), question.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return nullptr;
            const RECT monitor = layouts.GetMonitorRect(true);
            const int left = monitor.left + kFallbackWindowOffset;
            const int top = monitor.top + kFallbackWindowOffset;
            rect = {left, top, left + kFallbackWindowSize, top + kFallbackWindowSize};
            show = SW_SHOWNORMAL;
        }
    } else if (!StoredAnalysesWindowRect(rect) && !layouts.FindFreeMonitorRect(rect)) {
        // Beside the tools panel; without its window, beside the frame.
        CWnd* panel = m_pToolsDlg != nullptr ? GetToolsPanelServices().GetWindowOf(*m_pToolsDlg) : nullptr;
        RECT anchor{};
        if (panel != nullptr && ::IsWindow(panel->GetSafeHwnd()) != FALSE)
            panel->GetWindowRect(&anchor);
        else
            GetWindowRect(&anchor);
        const int left = anchor.left + kAnalysesPanelIndent;
        const int top = anchor.bottom - kAnalysesAbovePanelBottom;
        rect = {left, top, left + kAnalysesWindowSize, top + kAnalysesWindowSize};
    }

    WorkingAreaServices& areas = GetWorkingAreaServices();
    const std::wstring title = LoadStringText(analyses ? IDS_TOOLS_ANALYSES : IDS_WORKING_AREA);
    LPCWSTR windowClass = AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW));
    CWorkingAreaFrameWnd* frame =
        areas.CreateWorkingAreaFrame(windowClass, title.c_str(), WS_OVERLAPPEDWINDOW, rect, this);
    if (frame == nullptr)
        return nullptr;
    if (CFrameWnd* window = areas.GetExtraScreenFrameWindow(*frame))
        window->ShowWindow(show);
    IFrameWorkingArea* area = areas.GetFrameWorkingArea(*frame);
    if (area != nullptr)
        area->SetQAWorkingArea(analyses);
    // The new window joins the full-screen mode the frame is in.
    SetFullScreenMode(GetFullScreenMode());
    return area;
}

void CMainFrame::CloseAnalysisWorkingArea(const std::string& studyInstanceUid)
{
    if (!studyInstanceUid.empty()) {
        QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
        const std::shared_ptr<CQuantitativeAnalysis> current = analyses.GetCurrentAnalysis();
        if (current && analyses.GetAnalysisStudyUid(*current) == studyInstanceUid)
            return;
    }
    WorkingAreaServices& areas = GetWorkingAreaServices();
    for (CWorkingAreaFrameWnd* frame : m_extraScreenFrames) {
        IFrameWorkingArea* area = areas.GetFrameWorkingArea(*frame);
        if (area == nullptr || !area->IsQAWorkingArea())
            continue;
        // Forgotten first: the list must not hold the frame while its window goes.
        RemoveExtraScreenFrame(frame);
        if (CFrameWnd* window = areas.GetExtraScreenFrameWindow(*frame))
            window->DestroyWindow();
        return;
    }
}

void CMainFrame::ShowSignatureInformation(const SeriesPtr& object)
{
    SignatureServices& signatures = GetSignatureServices();
    if (m_pSignaturePane != nullptr) {
        signatures.ShowObject(*m_pSignaturePane, object);
        return;
    }
    m_pSignaturePane = signatures.CreatePane(*this, object, [this] { m_pSignaturePane = nullptr; });
}

bool CMainFrame::ShowRoiAdministration()
{
    RoiServices& rois = GetRoiServices();
    if (m_pRoiAdministrationDlg == nullptr)
        m_pRoiAdministrationDlg = rois.CreateAdministrationDialog(*this);
    if (m_pRoiAdministrationDlg != nullptr)
        rois.ShowAdministrationDialog(*m_pRoiAdministrationDlg);
    return true;
}

void CMainFrame::OpenOptionsAtQuickAccessPage()
{
    GetOptionsServices().RunOptionsDialog(*this, IDD_OPTIONS_QAT);
}
