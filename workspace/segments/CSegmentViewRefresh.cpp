// Bringing a segment's views up to date, and what stands around them: the thumbnail palettes,
// the working areas' scroll bars, reference lines of another segment's view, zoom and pan
// reported by a view, and the selection that follows the image set's series.
#include "workspace/segments/CSegment.h"

#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/window/PaintFunctions.h"
#include "settings/CachedGetters.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <algorithm>
#include <vector>

namespace {

bool GridHasVisibleView(const std::map<ISegmentView*, PackedPosition>& grid)
{
    return std::any_of(grid.begin(), grid.end(), [](const auto& entry) { return entry.first->IsVisible(); });
}

// The views of the grid as they stand: a view's update or redraw may change the grid.
std::vector<ISegmentView*> ViewsOf(const std::map<ISegmentView*, PackedPosition>& grid)
{
    std::vector<ISegmentView*> views;
    views.reserve(grid.size());
    for (const auto& entry : grid)
        views.push_back(entry.first);
    return views;
}

// Whether `view` already shows the section line of the source section view.
bool ShowsSectionLineOf(ISegmentView& view, ISegmentView* sourceSection)
{
    const Global_C* global = Global_C::Existing();
    const state::SectionLines* lines = global ? global->GetSectionLines() : nullptr;
    if (!lines || !sourceSection)
        return false;
    workspace::ViewServices& views = workspace::GetViewServices();
    const CBaseView* baseView = views.AsBaseView(view);
    const CBaseView* baseSource = views.AsBaseView(*sourceSection);
    return baseView && baseSource && lines->IsSectionLineShownInView(baseView, baseSource);
}

}

void CSegment::UpdateAllViews(bool forceImage, bool resetRenderer)
{
    // An analysis region being edited belongs to what a view showed before.
    if (const Global_C* global = Global_C::Existing()) {
        if (state::RoiEditor* editor = global->GetRoiEditor()) {
            if (editor->IsEditing())
                editor->EndEdit();
            else
                editor->Reset();
        }
    }
    // A view's update may change what the grid holds; the views of this update are the ones
    // the grid held when it began, less those that left it meanwhile (a view that left may be
    // gone).
    const std::vector<ISegmentView*> views = ViewsOf(m_viewGrid);
    for (ISegmentView* view : views) {
        if (m_viewGrid.find(view) == m_viewGrid.end())
            continue;
        if (resetRenderer)
            view->ResetRenderer();
        UpdateView(*view, forceImage);
    }
    UpdateValueRatio();
    NotifyThumbnailPalettes();
    UpdateWorkingAreaScrollBars();
    // The synchronised secondaries take the primary's new position.
    if (m_syncGroup)
        m_syncGroup->FollowPrimary();
}

void CSegment::NotifyThumbnailPalettes()
{
    if (!GridHasVisibleView(m_viewGrid))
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
    if (!GridHasVisibleView(m_viewGrid))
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

void CSegment::UpdateReferenceLines(ISegmentView* sourceView, bool show)
{
    if (!sourceView)
        return;
    const SeriesPtr sourceSeries = workspace::GetViewServices().GetViewSeriesObject(*sourceView, true);
    ISegmentView* sourceSection = dynamic_cast<ISectionView*>(sourceView) ? sourceView : nullptr;
    const bool firstLastVisible = Settings::GetReferenceLineVisibleFirstLast();
    // The views of a segment mostly show one series: its correlation is looked up once.
    SeriesPtr lookedUpSeries;
    bool lookedUpCorrelated = false;
    const std::vector<ISegmentView*> views = ViewsOf(m_viewGrid);
    for (ISegmentView* view : views) {
        const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
        if (!imageView && !dynamic_cast<const ISectionView*>(view))
            continue;
        const SeriesPtr series = workspace::GetViewServices().GetViewSeriesObject(*view, false);
        if (!series)
            continue;
        if (imageView) {
            const ImagePtr image = imageView->GetCurrentImage();
            if (image && image->KeepsReferenceLinesOff())
                continue;
        }
        if (!view->IsReferenceLineDrawerOn())
            continue;
        if (series != sourceSeries && series != lookedUpSeries) {
            lookedUpSeries = series;
            lookedUpCorrelated = FindSegmentCorrelation(sourceSeries.get(), series.get()) != nullptr;
        }
        if (series != sourceSeries && !lookedUpCorrelated) {
            view->Invalidate(FALSE);
            continue;
        }
        if (series == sourceSeries && !firstLastVisible && ShowsSectionLineOf(*view, sourceSection)) {
            view->Invalidate(FALSE);
            continue;
        }
        if (show)
            view->Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        else
            view->Invalidate(FALSE);
    }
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

void CSegment::OnViewZoomPanChanged(IFrameView& view)
{
    OnViewZoomPanChanged(workspace::SegmentViewOf(view));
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
    m_selection = workspace::GetViewServices().BuildImageSelection(frames::ToKind(frames::ViewType::Image), series, {});
}
