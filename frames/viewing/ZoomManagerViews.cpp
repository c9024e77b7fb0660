#include "frames/viewing/ZoomManagerViews.h"

#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/Monitors.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameWorkingArea.h"

#include <algorithm>

namespace frames::zoom {

namespace {

void AppendCells(IFramePane& pane, bool onlyUsedAndUnpinned, std::vector<CBaseView*>& views)
{
    const std::vector<CBaseView*> cells = pane.GetCellViews();
    for (std::size_t index = 0; index < cells.size(); ++index) {
        CBaseView* view = cells[index];
        if (view == nullptr)
            continue;
        if (onlyUsedAndUnpinned &&
            (!pane.IsCellInUse(static_cast<int>(index)) || GetViewBaseServices().IsPinned(*view)))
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
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr;
}

std::vector<CBaseView*> GetPaneViews(IFramePane& pane)
{
    std::vector<CBaseView*> views;
    AppendCells(pane, false, views);
    return views;
}

std::vector<CBaseView*> GetWorkingAreaViews(IFrameWorkingArea& area)
{
    std::vector<IFramePane*> panes;
    area.GetPanes(panes);
    std::vector<CBaseView*> views;
    for (IFramePane* pane : panes) {
        if (pane != nullptr)
            AppendCells(*pane, false, views);
    }
    return views;
}

std::vector<CBaseView*> GetEveryView(CGenericFrameWnd& frame)
{
    std::vector<CBaseView*> views;
    for (IFrameWorkingArea* area : WorkingAreasOf(frame)) {
        if (area == nullptr)
            continue;
        const std::vector<CBaseView*> ofArea = GetWorkingAreaViews(*area);
        views.insert(views.end(), ofArea.begin(), ofArea.end());
    }
    return views;
}

std::vector<CBaseView*> GetActivePaneViews(CGenericFrameWnd& frame)
{
    std::vector<CBaseView*> views;
    for (IFrameWorkingArea* area : WorkingAreasOf(frame)) {
        if (area == nullptr)
            continue;
        std::vector<IFramePane*> panes;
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

bool HasWindow(CBaseView& view)
{
    CWnd* window = GetViewBaseServices().GetWindowOf(view);
    return window != nullptr && window->GetSafeHwnd() != nullptr;
}

std::optional<PhysicalSize> GetImageSize(CBitmapView& view)
{
    PhysicalSize size;
    if (!GetImageViewServices().GetImageSizeInMillimetres(view, size.width, size.height))
        return std::nullopt;
    return size;
}

std::optional<PhysicalSize> GetViewSize(CBaseView& view)
{
    CWnd* window = GetViewBaseServices().GetWindowOf(view);
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return std::nullopt;
    // The monitors belong to the application state; without it no monitor is calibrated.
    Global_C* state = Global_C::Existing();
    state::Monitors* monitors = state != nullptr ? state->GetMonitors() : nullptr;
    if (monitors == nullptr)
        return std::nullopt;
    RECT client{};
    window->GetClientRect(&client);
    window->ClientToScreen(&client);
    double pixelSize = 0;
    if (!GetMonitorServices().GetPixelSizeForRect(*monitors, client, pixelSize))
        return std::nullopt;
    return PhysicalSize{(client.right - client.left) * pixelSize, (client.bottom - client.top) * pixelSize};
}

std::optional<double> GetFitScale(CBaseView& view, CBitmapView& bitmap)
{
    ImageViewServices& images = GetImageViewServices();
    if (!images.HasImageGraph(bitmap) || images.IsExportView(bitmap))
        return std::nullopt;
    const std::optional<PhysicalSize> image = GetImageSize(bitmap);
    const std::optional<PhysicalSize> shown = GetViewSize(view);
    if (!image || !shown || image->width == 0 || image->height == 0 || shown->width == 0 || shown->height == 0)
        return std::nullopt;
    return std::min(shown->height / image->height, shown->width / image->width);
}

void SetZoomPanThroughSegment(CBaseView& view, CBitmapView& bitmap, double zoom, double panX, double panY)
{
    if (IFrameSegment* segment = GetViewBaseServices().GetSegment(view))
        segment->SetZoomAndPan(view, zoom, panX, panY);
    else
        GetImageViewServices().SetDisplayZoomPan(bitmap, zoom, panX, panY);
}

}
