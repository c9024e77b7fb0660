// The fusion segment's parameters and series: each change goes into the segment's record and
// then to every fusion view of its view map, without the views handing it back to the segment.
#include "workspace/segments/CSegment_Fusion_Image.h"

#include "objectmodel/FusionRegion.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Hands a parameter to each fusion view through one of its setters and redraws the view.
template <typename... Values>
void SetInEachView(const std::vector<std::pair<ISegmentView*, IFusionView*>>& views,
                   void (IFusionView::*set)(Values...), std::type_identity_t<Values>... values)
{
    for (const auto& [view, fusion] : views) {
        (fusion->*set)(values...);
        view->Invalidate(FALSE);
    }
}

}

bool CSegment_Fusion_Image::SetFusedSeriesFrom(const FusionSettings& settings)
{
    // The record may be the segment's own: everything is read before anything changes.
    const FusionSettings::ImageSelection fused = settings.GetFusedSeries();
    const FusionSettings::ImageSelection third = settings.GetThirdSeries();
    const FusionSettings::CorrelationPtr fusedCorrelation = settings.GetFusedCorrelation();
    const FusionSettings::CorrelationPtr thirdCorrelation = settings.GetThirdCorrelation();
    const bool fusedChanged = fused.series != m_fusionSettings.GetFusedSeries().series;
    const bool thirdChanged = third.series != m_fusionSettings.GetThirdSeries().series;
    m_fusionSettings.SetFusedSeries(fused);
    m_fusionSettings.SetFusedCorrelation(fusedCorrelation);
    m_fusionSettings.SetThirdSeries(third);
    m_fusionSettings.SetThirdCorrelation(thirdCorrelation);
    // The third preset belongs to the fused series' images it was chosen for.
    if (fusedChanged)
        ResetThirdPresetOfAll(0);
    for (const auto& [view, fusion] : GetFusionViews()) {
        if (!fusion->GetFusedImage())
            continue;
        fusion->ApplyFusedLayer(m_fusionSettings);
        if (thirdChanged)
            fusion->ApplyThirdLayer(m_fusionSettings);
    }
    return true;
}

bool CSegment_Fusion_Image::SetThirdSeriesFrom(const FusionSettings& settings)
{
    const FusionSettings::ImageSelection third = settings.GetThirdSeries();
    const FusionSettings::CorrelationPtr thirdCorrelation = settings.GetThirdCorrelation();
    m_fusionSettings.SetThirdSeries(third);
    m_fusionSettings.SetThirdCorrelation(thirdCorrelation);
    ResetThirdPresetOfAll(0);
    for (const auto& [view, fusion] : GetFusionViews()) {
        if (fusion->GetFusedImage())
            fusion->ApplyThirdLayer(m_fusionSettings);
    }
    return true;
}

void CSegment_Fusion_Image::SetFusionTranslucency(std::int32_t percent)
{
    m_fusionSettings.SetTranslucency(percent);
    SetInEachView(GetFusionViews(), &IFusionView::SetFusionTranslucency, percent);
}

void CSegment_Fusion_Image::SetFusionMode(std::int32_t mode)
{
    m_fusionSettings.SetFusionMethod(mode);
    SetInEachView(GetFusionViews(), &IFusionView::SetFusionMode, mode);
}

void CSegment_Fusion_Image::SetFusedValueRange(std::int32_t minimum, std::int32_t maximum)
{
    m_fusionSettings.SetFusedValueRange(minimum, maximum);
    SetInEachView(GetFusionViews(), &IFusionView::SetFusedValueRange, minimum, maximum);
}

void CSegment_Fusion_Image::SetBaseValueRange(std::int32_t minimum, std::int32_t maximum)
{
    // The record keeps this range as its second (third-series) range.
    m_fusionSettings.SetThirdValueRange(minimum, maximum);
    SetInEachView(GetFusionViews(), &IFusionView::SetBaseValueRange, minimum, maximum);
}

void CSegment_Fusion_Image::SetFusionRegionOption(std::int32_t option)
{
    m_fusionSettings.SetAlternateSide(option != 0);
    SetInEachView(GetFusionViews(), &IFusionView::SetFusionRegionOption, option);
}

void CSegment_Fusion_Image::SetFusionRegion(double left, double top, double right, double bottom)
{
    const FusionRegion region(left, top, right, bottom);
    m_fusionSettings.ApplyRegion(region);
    // A view that already has the region is left alone.
    for (const auto& [view, fusion] : GetFusionViews()) {
        if (fusion->GetFusionSettings().GetRegion() == region)
            continue;
        fusion->SetFusionRegion(m_fusionSettings.GetRegion());
        view->Invalidate(FALSE);
    }
}

void CSegment_Fusion_Image::SetFusionDisplayType(std::int32_t type, const FusionRegion& region, std::int32_t option)
{
    m_fusionSettings.SetDisplayType(type);
    m_fusionSettings.ApplyRegion(region);
    m_fusionSettings.SetAlternateSide(option != 0);
    // Type 0 has become the type of the series' modalities: the views take that one.
    const std::int32_t displayType = m_fusionSettings.GetDisplayType();
    if (displayType == FusionSettings::kTypeWholeView)
        m_fusionSettings.SetRegionEditing(false);
    for (const auto& [view, fusion] : GetFusionViews()) {
        if (fusion->GetFusionSettings().GetDisplayType() == displayType)
            continue;
        fusion->SetFusionDisplayType(displayType);
        if (fusion->GetFusionSettings().GetRegion() != region)
            fusion->SetFusionRegion(m_fusionSettings.GetRegion());
        fusion->SetFusionRegionOption(option);
        view->Invalidate(FALSE);
    }
}

void CSegment_Fusion_Image::SetFusionTrackerOption(std::uint8_t option)
{
    const bool on = option != 0;
    m_fusionSettings.SetRegionEditing(on);
    // Only views that show a cell carry a tracker.
    for (const auto& [view, fusion] : GetFusionViews()) {
        if (GetViewPosition(view).IsNone() || fusion->GetFusionSettings().IsRegionEditing() == on)
            continue;
        fusion->ToggleTrackerOption();
        view->Invalidate(FALSE);
    }
}
