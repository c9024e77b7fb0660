// The fusion operations of a pinned segment: it keeps no record of its own, the view's fusion
// settings are used. A 3D view carries such settings without being a fusion view: region,
// display type and tracker option belong to fusion views alone, and a 3D view renders again
// before it repaints.
#include "workspace/segments/CSegment_Pinned.h"

#include "objectmodel/FusionRegion.h"
#include "objectmodel/FusionSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/segments/SegmentShowing.h"

#include <type_traits>

namespace {

// The kind an embedded working area reports when its views show regions of correlated series.
constexpr std::int32_t kPinnedFusionVoiWorkingAreaKind = 4;

// The redraw flags of a view whose fused image took new correlations.
constexpr std::uint32_t kPinnedFusionRedrawFlags = 0x105;

// Repaints the view after a fusion change: a 3D view renders anew first.
void RepaintPinnedFusionView(ISegmentView& view)
{
    if (auto* view3D = dynamic_cast<I3DView*>(&view))
        view3D->MarkForNewRendering();
    view.Invalidate(FALSE);
}

// Hands a parameter to the view's fusion settings and repaints the view; nothing without them,
// nor, when `fusionViewOnly`, for settings that belong to no fusion view.
template <typename... Values>
void SetInPinnedFusionView(ISegmentView* view, bool fusionViewOnly, void (IFusionView::*set)(Values...),
                           std::type_identity_t<Values>... values)
{
    auto* fusion = dynamic_cast<IFusionView*>(view);
    if (!fusion || (fusionViewOnly && !fusion->IsFusionView()))
        return;
    (fusion->*set)(values...);
    RepaintPinnedFusionView(*view);
}

}

ImageSelection CSegment_Pinned::GetImageSelection(std::int32_t which) const
{
    if (which == 1 || which == 2) {
        const FusionSettings record = GetFusionSettings();
        if (record.IsCorrelationValid())
            return segmentshowing::FromFusionSelection(which == 1 ? record.GetFusedSeries() : record.GetThirdSeries());
    }
    return CSegmentWithImageSet::GetImageSelection(which);
}

FusionSettings CSegment_Pinned::GetFusionSettings() const
{
    if (const IFusionView* fusion = PinnedViewAs<IFusionView>())
        return fusion->GetFusionSettings();
    return FusionSettings();
}

bool CSegment_Pinned::SetFusedSeriesFrom(const FusionSettings& settings)
{
    // The record may be the view's own, which the calls below change.
    if (!GetPinnedView())
        return false;
    const FusionSettings record = settings;
    IFusionView* fusion = PinnedViewAs<IFusionView>();
    if (!record.IsCorrelationValid() || !ShowsSegmentImages(GetPinnedView())) {
        if (fusion && PinnedViewAs<I3DView>())
            fusion->ApplyFusedLayer(record);
        return true;
    }
    if (!fusion)
        return false;
    const FusionSettings::SeriesPtr fused = record.GetFusedSeries().series;
    // The third preset belongs to the fused series' images it was chosen for.
    if (fused != fusion->GetFusionSettings().GetFusedSeries().series)
        ResetThirdPresetOfAll(0);
    if (!fusion->HasFusedSeries())
        ClearColorMaps(GetPinnedView(), false);
    fusion->ApplyFusedLayer(record);
    // Compared after the fused layer changed, since a new fused series drops the view's third.
    if (record.GetThirdSeries().series != fusion->GetFusionSettings().GetThirdSeries().series)
        fusion->ApplyThirdLayer(record);
    return true;
}

bool CSegment_Pinned::SetThirdSeriesFrom(const FusionSettings& settings)
{
    IFusionView* fusion = PinnedViewAs<IFusionView>();
    if (!fusion)
        return false;
    const FusionSettings record = settings;
    fusion->ApplyThirdLayer(record);
    return true;
}

void CSegment_Pinned::SetFusionTranslucency(std::int32_t percent)
{
    SetInPinnedFusionView(GetPinnedView(), false, &IFusionView::SetFusionTranslucency, percent);
}

void CSegment_Pinned::SetFusionMode(std::int32_t mode)
{
    SetInPinnedFusionView(GetPinnedView(), false, &IFusionView::SetFusionMode, mode);
}

void CSegment_Pinned::SetFusedValueRange(std::int32_t minimum, std::int32_t maximum)
{
    SetInPinnedFusionView(GetPinnedView(), false, &IFusionView::SetFusedValueRange, minimum, maximum);
}

void CSegment_Pinned::SetBaseValueRange(std::int32_t minimum, std::int32_t maximum)
{
    SetInPinnedFusionView(GetPinnedView(), false, &IFusionView::SetBaseValueRange, minimum, maximum);
}

void CSegment_Pinned::SetFusionRegionOption(std::int32_t option)
{
    SetInPinnedFusionView(GetPinnedView(), false, &IFusionView::SetFusionRegionOption, option);
}

void CSegment_Pinned::SetFusionRegion(double left, double top, double right, double bottom)
{
    const FusionRegion region(left, top, right, bottom);
    SetInPinnedFusionView(GetPinnedView(), true, &IFusionView::SetFusionRegion, region);
}

void CSegment_Pinned::SetFusionDisplayType(std::int32_t type, const FusionRegion& region, std::int32_t option)
{
    ISegmentView* view = GetPinnedView();
    auto* fusion = dynamic_cast<IFusionView*>(view);
    if (!fusion || !fusion->IsFusionView() || dynamic_cast<I3DView*>(view))
        return;
    // All three, whatever the view holds now: the type decides how the region is read.
    fusion->SetFusionDisplayType(type);
    fusion->SetFusionRegionOption(option);
    fusion->SetFusionRegion(region);
    view->Invalidate(FALSE);
}

void CSegment_Pinned::SetFusionTrackerOption(std::uint8_t option)
{
    ISegmentView* view = GetPinnedView();
    auto* fusion = dynamic_cast<IFusionView*>(view);
    if (!fusion || !fusion->IsFusionView() || fusion->GetFusionSettings().IsRegionEditing() == (option != 0))
        return;
    fusion->ToggleTrackerOption();
    RepaintPinnedFusionView(*view);
}

bool CSegment_Pinned::OnCorrelationsChanged(bool onlyFusedShown)
{
    ISegmentView* view = GetPinnedView();
    IFusionView* fusion = PinnedViewAs<IFusionView>();
    const bool is3D = PinnedViewAs<I3DView>() != nullptr;
    const bool showVois = Settings::Get3DViewShowVoisFromCorrelatedSeries();
    if (!fusion || (onlyFusedShown && !fusion->IsFusedImageShown() && !is3D)) {
        // Regions drawn from correlated series may have moved.
        if (view) {
            const ISegmentWorkingArea* area = GetEmbeddedWorkingAreaOfView(view);
            if ((area && area->GetKind() == kPinnedFusionVoiWorkingAreaKind) || (showVois && !onlyFusedShown))
                view->Invalidate(FALSE);
        }
        return true;
    }

    const FusionSettings record = fusion->GetFusionSettings();
    const ImageSelection base = segmentshowing::FromFusionSelection(record.GetBaseSeries());
    const ImageSelection fused = segmentshowing::FromFusionSelection(record.GetFusedSeries());
    const ImageSelection third = segmentshowing::FromFusionSelection(record.GetThirdSeries());
    FusionSettings::CorrelationPtr baseToFused;
    if (segmentshowing::CanFuseWithSeries(base, fused))
        baseToFused = FindSegmentCorrelation(base.series.get(), fused.series.get());
    FusionSettings::CorrelationPtr fusedToThird;
    if (third.series && segmentshowing::CanFuseSelections(fused, third))
        fusedToThird = FindSegmentCorrelation(fused.series.get(), third.series.get());

    if (baseToFused) {
        fusion->SetCorrelations(fusedToThird, baseToFused);
        if (onlyFusedShown)
            view->Redraw(kPinnedFusionRedrawFlags);
        return true;
    }
    if (is3D) {
        // Without a registration the 3D view shows no fusion.
        if (fusion->HasFusedSeries())
            fusion->ApplyFusedLayer(FusionSettings());
        else if (showVois)
            fusion->SetCorrelations(nullptr, nullptr);
        return true;
    }
    return false;
}
