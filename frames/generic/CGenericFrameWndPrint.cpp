// The frame's print of a working area: on the print worker it waits until the area's views have
// their images, then prints the area as one page with the page header and footer. The views and
// panes belong to the frame's thread: every look at them goes there in one synchronous call,
// which the wait dialog's modal loop serves, and the worker keeps only their addresses as keys.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/generic/PageHeaderFooter.h"
#include "frames/generic/WorkingAreaPrintJob.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/PrintingExport.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/print/PrintJobs.h"
#include "platform/window/MessageFunctions.h"
#include "studies/CWorkerThread.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A view's loading state as one poll read it on the frame's thread.
struct ViewLoadState {
    IFrameView* view = nullptr;
    int status = 0;
    bool unavailable = false;
    std::uint64_t loaded = 0;
    std::uint64_t total = 0;
};

// The working area to print, and the cells up to its first printable one.
struct PrintSurvey {
    IFrameWorkingArea* area = nullptr;
    bool printable = false;
    int cells = 0;
};

constexpr int kPrintViewLoadFailed = 2;
constexpr int kPrintViewStillLoading = 3;
constexpr int kHiddenCellPaneKind = 4;

bool IsOneOfTheFramesAreas(CGenericFrameWnd& frame, IFrameWorkingArea* area)
{
    std::vector<IFrameWorkingArea*> areas;
    frame.GetWorkingAreas(areas, true);
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

// On the frame's thread.
PrintSurvey SurveyWorkingArea(CGenericFrameWnd& frame)
{
    PrintSurvey survey;
    if (IFramePane* active = frame.GetActivePane(); active != nullptr)
        survey.area = active->GetFrameWorkingArea();
    if (survey.area == nullptr) {
        std::vector<IFrameWorkingArea*> all;
        frame.GetWorkingAreas(all, true);
        if (!all.empty())
            survey.area = all.front();
    }
    if (survey.area == nullptr)
        return survey;
    IFramePane* current = survey.area->GetActivePane();
    std::vector<IFramePane*> panes;
    survey.area->GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        const std::vector<IFrameView*> cells = pane->GetCellViews();
        survey.cells += static_cast<int>(cells.size());
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const bool considered =
                current == nullptr || (pane == current && (pane->GetGridType() != kHiddenCellPaneKind ||
                                                           !pane->IsCellHidden(static_cast<int>(index))));
            if (considered && cells[index] != nullptr && !cells[index]->IsEmpty()) {
                survey.printable = true;
                return survey;
            }
        }
    }
    return survey;
}

// What one poll of the wait read on the frame's thread.
struct LoadPoll {
    bool read = false; // the frame's thread answered
    bool areaPresent = false;
    std::vector<ViewLoadState> states;
};

// On the frame's thread: every view of the area's current pane, or of all its panes without one.
// Nothing when the area is no longer one of the frame's.
std::vector<ViewLoadState> ReadLoadStates(CGenericFrameWnd& frame, IFrameWorkingArea* area, bool& areaPresent)
{
    std::vector<ViewLoadState> states;
    areaPresent = IsOneOfTheFramesAreas(frame, area);
    if (!areaPresent)
        return states;
    std::vector<IFramePane*> panes;
    if (IFramePane* current = area->GetActivePane(); current != nullptr)
        panes.push_back(current);
    else
        area->GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (IFrameView* view : pane->GetCellViews()) {
            if (view == nullptr)
                continue;
            ViewLoadState state;
            state.view = view;
            state.status = view->GetLoadStatus();
            state.unavailable = view->IsContentUnavailable();
            view->GetLoadProgress(state.loaded, state.total);
            states.push_back(state);
        }
    }
    return states;
}

bool MustWaitFor(const ViewLoadState& state)
{
    return state.status == kPrintViewStillLoading || state.unavailable;
}

// Restores the worker's cancel-allowed flag when the wait ends, however it ends.
class CancelAllowedWhileWaiting {
public:
    explicit CancelAllowedWhileWaiting(CWorkerThread& worker)
        : m_worker(worker), m_before(worker.cancelAllowed.exchange(true))
    {
    }
    ~CancelAllowedWhileWaiting() { m_worker.cancelAllowed.store(m_before); }
    CancelAllowedWhileWaiting(const CancelAllowedWhileWaiting&) = delete;
    CancelAllowedWhileWaiting& operator=(const CancelAllowedWhileWaiting&) = delete;

private:
    CWorkerThread& m_worker;
    const bool m_before;
};

// A logical rectangle of the context in device units, top above bottom.
RECT ToDeviceUnits(HDC dc, const RECT& logical)
{
    POINT windowOrigin{};
    POINT viewportOrigin{};
    SIZE window{1, 1};
    SIZE viewport{1, 1};
    ::GetWindowOrgEx(dc, &windowOrigin);
    ::GetViewportOrgEx(dc, &viewportOrigin);
    ::GetWindowExtEx(dc, &window);
    ::GetViewportExtEx(dc, &viewport);
    if (window.cx == 0 || window.cy == 0)
        return logical;
    const auto x = [&](long value) {
        return static_cast<LONG>((value - windowOrigin.x) * static_cast<long long>(viewport.cx) / window.cx +
                                 viewportOrigin.x);
    };
    const auto y = [&](long value) {
        return static_cast<LONG>((value - windowOrigin.y) * static_cast<long long>(viewport.cy) / window.cy +
                                 viewportOrigin.y);
    };
    const LONG left = x(logical.left);
    const LONG right = x(logical.right);
    const LONG top = y(logical.top);
    const LONG bottom = y(logical.bottom);
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}

int CGenericFrameWnd::PrintWorkingArea(CWorkerThread& worker, CPrintDlgEx& dialog)
{
    PrintingExportServices& printing = GetPrintingExportServices();

    // The working area and the cells up to its first printable one.
    PrintSurvey survey;
    if (!RunInFrameThread([&] { survey = SurveyWorkingArea(*this); }, false))
        return frames::kPrintJobCancelled; // the frame went while the job started
    if (survey.area == nullptr)
        return frames::kPrintJobNoWorkingArea;
    if (!survey.printable)
        return frames::kPrintJobAreaEmpty;
    IFrameWorkingArea* const area = survey.area;

    // The copies only scale the progress: the printer's settings carry them.
    const int copies = std::max(1, printing.GetCopies(dialog));
    const std::int32_t range = survey.cells * copies;
    worker.indeterminate.store(false);
    worker.progressMaximum.store(range);

    // The wait for images.
    // A working area that went while the job waited is not printed: its address is only a key.
    const auto poll = [&] {
        LoadPoll answer;
        answer.read = RunInFrameThread([&] { answer.states = ReadLoadStates(*this, area, answer.areaPresent); }, false);
        return answer;
    };
    bool failed = false;
    std::set<IFrameView*> waiting;
    {
        const LoadPoll first = poll();
        if (!first.read)
            return frames::kPrintJobCancelled;
        if (!first.areaPresent)
            return frames::kPrintJobNoWorkingArea;
        for (const ViewLoadState& state : first.states) {
            if (MustWaitFor(state))
                waiting.insert(state.view);
            else if (state.status == kPrintViewLoadFailed)
                failed = true;
        }
    }
    // A view whose image failed stays failed while others still load.
    if (!waiting.empty()) {
        const CancelAllowedWhileWaiting cancelAllowed(worker);
        const std::int32_t startPosition = worker.progressPosition.load();
        const std::int32_t startRange = worker.progressMaximum.load();
        for (;;) {
            if (worker.cancelRequested.load())
                return frames::kPrintJobCancelled;
            if (waiting.empty())
                break;
            const LoadPoll current = poll();
            if (!current.read)
                return frames::kPrintJobCancelled;
            if (!current.areaPresent)
                return frames::kPrintJobNoWorkingArea;
            std::set<IFrameView*> still;
            bool loading = false;
            bool anyFailed = false;
            std::uint64_t loaded = 0;
            std::uint64_t total = 0;
            for (const ViewLoadState& state : current.states) {
                if (waiting.count(state.view) == 0)
                    continue;
                if (MustWaitFor(state))
                    still.insert(state.view);
                anyFailed = anyFailed || state.status == kPrintViewLoadFailed;
                loading = loading || state.status == kPrintViewStillLoading;
                loaded += state.loaded;
                total += state.total;
            }
            waiting = std::move(still);
            if (!loading) {
                failed = failed || anyFailed;
                break;
            }
            worker.indeterminate.store(false);
            worker.progressMaximum.store(static_cast<std::int32_t>(startRange + total));
            worker.progressPosition.store(static_cast<std::int32_t>(startPosition + loaded));
            std::this_thread::sleep_for(std::chrono::milliseconds(frames::kPrintJobPollMilliseconds));
        }
    }
    if (failed)
        return frames::kPrintJobImageMissing;

    // One page.
    const HDC dc = printing.GetPrinterDC(dialog);
    if (dc == nullptr)
        return frames::kPrintJobSpoolerRefused;
    const CWinApp* application = AfxGetApp();
    const std::wstring documentName =
        (application != nullptr ? application->m_pszAppName : std::wstring()) + L" Print Job";
    const DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), documentName.c_str(), nullptr, nullptr, 0};
    if (::StartDocW(dc, &document) < 0)
        return frames::kPrintJobSpoolerRefused;
    ::SetMapMode(dc, MM_HIENGLISH);
    if (::StartPage(dc) < 0) {
        ::AbortDoc(dc);
        return frames::kPrintJobSpoolerRefused;
    }
    const frames::PrintMargins margins = printing.GetMargins(dialog);
    const RECT content = frames::DrawPageHeaderAndFooter(
        this, dc, 1, 1, frames::MillimetresToThousandthsOfAnInch(margins.left),
        frames::MillimetresToThousandthsOfAnInch(margins.right), frames::MillimetresToThousandthsOfAnInch(margins.top),
        frames::MillimetresToThousandthsOfAnInch(margins.bottom));

    // The frame draws the area in device units: the mapping mode is its own for the call.
    const frames::WorkingAreaPrintSettings settings = printing.GetPrintSettings(dialog);
    frames::WorkingAreaPrintRequest request;
    request.settings = &settings;
    request.area = area;
    request.destination = ToDeviceUnits(dc, content);
    request.dc = dc;
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_TEXT);
    // Asked and drawn in one call on the frame's thread, so that the area cannot go in between.
    int answer = frames::kPrintJobNoWorkingArea;
    if (!RunInFrameThread(
            [&] {
                if (IsOneOfTheFramesAreas(*this, area))
                    answer = static_cast<int>(::SendMessageW(GetSafeHwnd(), frames::WM_PRINT_WORKING_AREA, 0,
                                                             reinterpret_cast<LPARAM>(&request)));
            },
            false))
        answer = frames::kPrintJobCancelled;
    if (saved != 0)
        ::RestoreDC(dc, saved);

    if (::EndPage(dc) < 0) {
        ::AbortDoc(dc);
        return frames::kPrintJobSpoolerRefused;
    }
    if (answer != 0) {
        ::AbortDoc(dc);
        return answer;
    }
    worker.progressPosition.store(range);
    // A document the printer did not take is not printed, whatever the pages said.
    const bool handedOver = ::EndDoc(dc) > 0;
    RunInFrameThread(
        [&] {
            if (IsOneOfTheFramesAreas(*this, area))
                area->RecalcLayout();
        },
        false);
    return handedOver ? frames::kPrintJobPrinted : frames::kPrintJobSpoolerRefused;
}
