// Bringing a segment's views up to date, and what stands around them: the thumbnail palettes,
// the working areas' scroll bars, reference lines of another segment's view, zoom and pan
// reported by a view, and the selection that follows the image set's series.
#include "workspace/CSegment.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/CImageSet.h"
#include "workspace/ISegmentPane.h"
#include "workspace/ISegmentView.h"
#include "workspace/ISegmentWorkingArea.h"
#include "workspace/WorkspaceServices.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kRefreshImageViewKind = ISegmentView::kImageViewKind;

bool AnyViewVisible(const std::map<ISegmentView*, PackedPosition>& grid)
{
    return std::any_of(grid.begin(), grid.end(), [](const auto& entry) { return entry.first->IsVisible(); });
}

}

void CSegment::UpdateAllViews(bool forceImage, bool resetRenderer)
{
    // A view's update may change what the grid holds; the views of this update are the ones
    // the grid held when it began.
    std::vector<ISegmentView*> views;
    views.reserve(m_viewGrid.size());
    for (const auto& entry : m_viewGrid)
        views.push_back(entry.first);
    for (ISegmentView* view : views) {
        if (resetRenderer)
            view->ResetRenderer();
        UpdateView(*view, forceImage);
    }
    UpdateValueRatio();
    NotifyThumbnailPalettes();
    UpdateWorkingAreaScrollBars();
}

void CSegment::NotifyThumbnailPalettes()
{
    if (!AnyViewVisible(m_viewGrid))
        return;
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (!frame)
        return;
    // A palette told the series may make the frame add or remove palettes.
    const std::vector<CThumbnailPaletteWnd*> palettes = frame->GetThumbnailPalettes();
    const SeriesPtr series = GetSeries();
    ThumbnailPaletteServices& services = GetThumbnailPaletteServices();
    for (CThumbnailPaletteWnd* palette : palettes) {
        if (palette)
            services.SetActiveSeries(*palette, series);
    }
}

void CSegment::UpdateWorkingAreaScrollBars()
{
    if (!AnyViewVisible(m_viewGrid))
        return;
    std::vector<ISegmentWorkingArea*> areas;
    for (const auto& entry : m_viewGrid) {
        ISegmentPane* pane = entry.first->GetPane();
        ISegmentWorkingArea* area = pane ? pane->GetWorkingArea() : nullptr;
        if (area && std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(area);
    }
    for (ISegmentWorkingArea* area : areas)
        area->UpdateScrollBars();
}

void CSegment::OnViewZoomPanChanged(ISegmentView* view)
{
    double zoom = 0.0;
    double panX = 0.0;
    double panY = 0.0;
    if (!view || !view->GetZoomAndPan(zoom, panX, panY))
        return;
    SetZoomAndPan(view, zoom, panX, panY, true, true, nullptr, nullptr);
}

void CSegment::AdoptCommonSeries()
{
    const CImageSet& set = GetCurrentImageSetConst();
    utility::intrusive_ptr<odm::Series> common;
    {
        const auto lock = set.Lock();
        const std::uint32_t count = set.GetCount();
        if (count == 0)
            return;
        common = set.GetSeriesAt(0);
        for (std::uint32_t i = 1; i < count; ++i) {
            if (set.GetSeriesAt(i) != common) {
                m_selection = ImageSelection();
                return;
            }
        }
    }
    const SeriesPtr series = common ? utility::downcast<odm::SeriesBase_C>(common) : nullptr;
    const auto services = WorkspaceServices::Get();
    m_selection = services ? services->BuildImageSelection(kRefreshImageViewKind, series, {}) : ImageSelection(series);
}
