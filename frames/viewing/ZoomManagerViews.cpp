/*
 * Gathers the views of a frame and measures them for the zoom manager. The collectors walk working
 * areas, then panes, then cells, and share one helper that decides which cells count. GetFitScale
 * combines the image size with the view's size on its calibrated monitor, and an empty optional
 * from either ends the calculation. The returned vectors hold plain pointers, which keep no view
 * alive.
 */
#include "frames/viewing/ZoomManagerViews.h"

#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/Monitors.h"
#include "frames/roles/IFrameBitmapView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"

#include <algorithm>

namespace frames::zoom {

namespace {

// Appends to `views` without clearing it, so callers can gather several panes in one vector. The
// filter applies only when `onlyUsedAndUnpinned` is set.
void AppendCells(IFramePane& pane, bool onlyUsedAndUnpinned, std::vector<IFrameView*>& views)
{
    const std::vector<IFrameView*> cells = pane.GetCellViews();
    // The loop counts by index because the position in the list is also the cell number that
    // IsCellInUse takes; dropping null entries beforehand would shift the numbers.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        IFrameView* view = cells[index];
        if (view == nullptr)
            continue;
        if (onlyUsedAndUnpinned && (!pane.IsCellInUse(static_cast<int>(index)) || view->IsPinned()))
            continue;
        views.push_back(view);
    }
}

std::vector<IFrameWorkingArea*> WorkingAreasOf(CGenericFrameWnd& frame)
{
    std::vector<IFrameWorkingArea*> areas;
    frame.GetWorkingAreas(areas, true);
    return areas;
}

}

CGenericFrameWnd* GetThreadFrame()
{
    // The cast gives null both for a thread without a main window and for a main window of another
    // kind, so one test covers both.
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr;
}

std::vector<IFrameView*> GetPaneViews(IFramePane& pane)
{
    std::vector<IFrameView*> views;
    AppendCells(pane, false, views);
    return views;
}

std::vector<IFrameView*> GetWorkingAreaViews(IFrameWorkingArea& area)
{
    std::vector<IFramePane*> panes;
    area.GetPanes(panes);
    std::vector<IFrameView*> views;
    for (IFramePane* pane : panes) {
        if (pane != nullptr)
            AppendCells(*pane, false, views);
    }
    return views;
}

std::vector<IFrameView*> GetEveryView(CGenericFrameWnd& frame)
{
    std::vector<IFrameView*> views;
    for (IFrameWorkingArea* area : WorkingAreasOf(frame)) {
        if (area == nullptr)
            continue;
        const std::vector<IFrameView*> ofArea = GetWorkingAreaViews(*area);
        views.insert(views.end(), ofArea.begin(), ofArea.end());
    }
    return views;
}

std::vector<IFrameView*> GetActivePaneViews(CGenericFrameWnd& frame)
{
    std::vector<IFrameView*> views;
    for (IFrameWorkingArea* area : WorkingAreasOf(frame)) {
        if (area == nullptr)
            continue;
        std::vector<IFramePane*> panes;
        // An active pane stands alone for its working area; the others are asked for only when
        // there is none, so an area without an active pane still contributes its views.
        if (IFramePane* active = area->GetActivePane())
            panes.push_back(active);
        else
            area->GetPanes(panes);
        for (IFramePane* pane : panes) {
            if (pane != nullptr)
                AppendCells(*pane, true, views);
        }
    }
    return views;
}

bool HasWindow(IFrameView& view)
{
    CWnd* window = view.GetWnd();
    return window != nullptr && window->GetSafeHwnd() != nullptr;
}

std::optional<PhysicalSize> GetImageSize(IFrameBitmapView& view)
{
    zolib::Point2 size;
    if (!view.GetPhysicalImageSize(size))
        return std::nullopt;
    return PhysicalSize{size.x, size.y};
}

std::optional<PhysicalSize> GetViewSize(IFrameView& view)
{
    CWnd* window = view.GetWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return std::nullopt;
    // The monitors belong to the application state; without it no monitor is calibrated.
    Global_C* state = Global_C::Existing();
    state::Monitors* monitors = state != nullptr ? state->GetMonitors() : nullptr;
    if (monitors == nullptr)
        return std::nullopt;
    RECT client{};
    window->GetClientRect(&client);
    // The monitor is looked up by screen position, so the client rectangle has to be converted
    // first. The conversion moves it without changing its extent: 800 pixels at 0.25 mm still give
    // 200 mm.
    window->ClientToScreen(&client);
    double pixelSize = 0;
    if (!GetMonitorServices().GetPixelSizeForRect(*monitors, client, pixelSize))
        return std::nullopt;
    return PhysicalSize{(client.right - client.left) * pixelSize, (client.bottom - client.top) * pixelSize};
}

std::optional<double> GetFitScale(IFrameView& view, IFrameBitmapView& bitmap)
{
    if (!bitmap.HasImageGraph() || bitmap.IsExportView())
        return std::nullopt;
    const std::optional<PhysicalSize> image = GetImageSize(bitmap);
    const std::optional<PhysicalSize> shown = GetViewSize(view);
    // A zero image size would be a divisor below, and a zero view size would yield a scale of 0,
    // which could not be told from a real smallest fit.
    if (!image || !shown || image->width == 0 || image->height == 0 || shown->width == 0 || shown->height == 0)
        return std::nullopt;
    // The tighter direction decides. An image of 200 x 100 mm in a view of 300 x 300 mm gives
    // min(3, 1.5) = 1.5, so its width fills the view.
    return std::min(shown->height / image->height, shown->width / image->width);
}

void SetZoomPanThroughSegment(IFrameView& view, IFrameBitmapView& bitmap, double zoom, double panX, double panY)
{
    if (IFrameSegment* segment = view.GetFrameSegment()) {
        segment->SetZoomAndPan(view, zoom, panX, panY);
    } else {
        // Without a segment the view is changed directly and has to be invalidated here to be
        // repainted; FALSE leaves the background unerased.
        bitmap.SetZoomAndPan(zoom, panX, panY);
        view.Invalidate(FALSE);
    }
}

}
