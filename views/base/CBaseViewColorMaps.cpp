// The colour maps a view's graph applies (the segment's choice first, then what a 3D view or the
// fusion settings ask for, then the shown image's own map and the modality defaults), and the
// graph's notices that it recomputed the view's window.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/FusionSettings.h"
#include "settings/FusionSettings.h"
#include "settings/ModalitySettings.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/ThreeDViews.h"
#include "workspace/segments/CSegment.h"

#include <mutex>
#include <string>

namespace {

using ColorMaps::ColorMap;
using ColorMaps::FromSettingsColorMap;
using ThreeDSources = views::ThreeDViewServices::ColorMapSources;
using FusionSources = views::FusionServices::ColorMapSources;

ColorMap FusionBaseMap(const std::string& base, const std::string& fusion, const std::string& third)
{
    bool usedDefault = false;
    return FromSettingsColorMap(Settings::GetFusionBaseColorMap(base, fusion, third, usedDefault));
}

ColorMap FusionOverlayMap(const std::string& base, const std::string& fusion, const std::string& third)
{
    bool usedDefault = false;
    return FromSettingsColorMap(Settings::GetFusionColorMap(base, fusion, third, usedDefault));
}

void FillFromThreeDView(const ThreeDSources& sources, std::string& modality, ColorMap& base, ColorMap& fusion)
{
    if (modality.empty())
        modality = sources.shownModality;
    if (sources.hasFusedSeries) {
        if (!base)
            base = FusionBaseMap(modality, sources.fusedModality, {});
        fusion = FusionOverlayMap(modality, sources.fusedModality, {});
    } else if (!base) {
        base = FromSettingsColorMap(Settings::GetModalityDefaultColorMap(modality));
    }
}

void FillFromFusionSettings(CBaseView& view, const FusionSources& sources, std::string& modality, ColorMap& base,
                            ColorMap& fusion)
{
    if (sources.followsCurrentFusionMap) {
        fusion = ColorMaps::GetColorMap(views::GetFusionServices().GetCurrentFusionColorMapId());
        // The partner is named for the map's normal form; an inverted form has the same partner.
        base = ColorMaps::GetPartnerColorMap(ColorMaps::NormalizeFusionColorMap(fusion).GetIdentifier());
        return;
    }
    // The fused and the third series as the popup menu's fusion items see them.
    views::FusionServices::SeriesRef fused;
    views::FusionServices::SeriesRef third;
    views::GetFusionServices().GetFusionSeries(view, fused, third);
    const std::string fusedModality = FusionSettings::ModalityOf(fused);
    if (sources.hasBaseSeries && fused) {
        if (modality.empty())
            modality = sources.baseModality;
        const std::string thirdModality = FusionSettings::ModalityOf(third);
        if (!base)
            base = FusionBaseMap(modality, fusedModality, thirdModality);
        fusion = FusionOverlayMap(modality, fusedModality, thirdModality);
        return;
    }
    if (sources.hasBaseSeries && !base) {
        if (modality.empty())
            modality = sources.baseModality;
        base = FromSettingsColorMap(Settings::GetModalityBaseColorMap(modality));
    }
    if (fused)
        fusion = FromSettingsColorMap(Settings::GetModalityFusionColorMap(fusedModality));
}

}

std::pair<ColorMap, ColorMap> CBaseView::GetColorMaps(const char* modalityIn)
{
    std::string modality = modalityIn != nullptr ? modalityIn : "";
    const bool modalityGiven = !modality.empty();
    ColorMap base;
    ColorMap fusion;
    if (CSegment* segment = GetSegment()) {
        base = segment->GetBaseColorMap();
        fusion = segment->GetFusedColorMap();
    }
    if (frames::HasViewTypeBits(GetViewType(), frames::ViewType::ThreeD)) {
        FillFromThreeDView(views::GetThreeDViewServices().GetThreeDColorMapSources(*this), modality, base, fusion);
        return {base, fusion};
    }
    if (views::FusionServices& fusionViews = views::GetFusionServices(); fusionViews.IsFusionView(*this)) {
        FillFromFusionSettings(*this, fusionViews.GetFusionColorMapSources(*this), modality, base, fusion);
        return {base, fusion};
    }
    if (base)
        return {base, fusion};
    if (auto* imageView = dynamic_cast<CImageView*>(this); imageView != nullptr && !modalityGiven) {
        // An image with a palette of its own (read under its lock) shows in it.
        if (const utility::intrusive_ptr<odm::Image> shown = imageView->GetShownObject().image)
            base = shown->GetPaletteColorMap();
    }
    if (!base) {
        if (auto* context = dynamic_cast<CViewContext*>(this)) {
            if (const utility::intrusive_ptr<odm::Series> series = context->GetShownObject(false)) {
                if (modality.empty()) {
                    const std::lock_guard lock(series->GetLock());
                    modality = series->GetModality();
                }
                base = FromSettingsColorMap(Settings::GetModalityDefaultColorMap(modality));
            }
        }
    }
    return {base, fusion};
}

void CBaseView::RefreshColorMaps()
{
    NotifyViewChanged();
}

void CBaseView::OnGraphWindowChanged()
{
    if (IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::WindowLevelPresetChanged);
}

// The graph tells of a recomputed window through these two; both mean the same to a view.
void CBaseView::OnSubtractionRemoved()
{
    OnGraphWindowChanged();
}

void CBaseView::OnSubtractionUnavailable()
{
    OnGraphWindowChanged();
}
