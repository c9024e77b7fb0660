// The segment's view-setting changes: each builds a bag for one change, merges it into the images
// of the whole set, a series or a study, and has the views show the result.
#include "workspace/segments/CSegment.h"

#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <set>

namespace {

using ImageData::ViewSettings;

// Whether the fused series lies in the scope of a preset: the whole set, that series, or a
// series of that study. The study wins over the series.
bool ScopeCoversFusedSeries(const FusionSettings::SeriesPtr& fused, const odm::Series* series, const odm::IStudy* study)
{
    if (!fused)
        return false;
    if (study != nullptr)
        return fused->GetStudy().get() == study;
    if (series != nullptr)
        return static_cast<const odm::Series*>(fused.get()) == series;
    return true;
}

// The view takes its settings from the segment anew and is redrawn; after a reset it is also
// marked as showing the images' own settings again.
void ReapplyToView(const CSegment& segment, ISegmentView& view, bool fullReset)
{
    ViewSettings settings;
    segment.GetViewSettingsOfView(settings, &view, false);
    view.ApplySegmentSettings(settings, true);
    if (fullReset)
        view.SetAllMark(true);
    view.Invalidate(FALSE);
}

// Every view of the grid takes its settings from the segment anew and is redrawn.
void ReapplyToViews(const CSegment& segment)
{
    for (const auto& entry : segment.GetViewGrid())
        ReapplyToView(segment, *entry.first, false);
}

}

// ------------------------------------------------------------------ merging and re-applying

void CSegment::ApplyViewSettings(const ViewSettings& settings, bool reapply, bool replace, const odm::Series* series,
                                 const odm::IStudy* study)
{
    if (study != nullptr)
        ApplyViewSettingsToStudy(settings, study, replace);
    else if (series != nullptr)
        ApplyViewSettingsToSeries(settings, series, replace);
    else
        ApplyViewSettingsToAll(settings, replace);
    if (reapply)
        ReapplyToViews(*this);
}

// ------------------------------------------------------------------ one change for every image

void CSegment::SetInverted(bool inverted)
{
    ViewSettings settings;
    settings.SetInverted(inverted);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetWindowLevelPreset(const ImageData::WindowLevelPreset& preset)
{
    // A kind without a slot leaves the bag empty; the views still take their settings anew.
    ViewSettings settings;
    settings.SetWindowLevelPreset(preset);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetThirdWindowLevelPreset(const ImageData::WindowLevelPreset& preset)
{
    ViewSettings settings;
    settings.SetThirdPreset(preset);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetFusionParameters(const ViewSettings::Fusion& parameters)
{
    ViewSettings settings;
    settings.SetFusionSettings(parameters);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetImageFilter(std::uint32_t kind, std::int32_t level)
{
    ViewSettings settings;
    settings.SetFilter(kind, level);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetSubtraction(bool on, const bool* extraFlag)
{
    // Switched on without a mask group: each image subtracts its own masks.
    ViewSettings settings;
    settings.SetSubtraction(on, nullptr, extraFlag);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetSubtractionFlag(bool on)
{
    ViewSettings settings;
    settings.SetAnatomicBackground(on);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::SetOrientation(std::int32_t code)
{
    SetOrientationOfAll(code);
    ReapplyToViews(*this);
}

void CSegment::ApplyWindowLevelPresets(const ImageData::WindowLevelPreset* first, const odm::Series* firstSeries,
                                       const odm::IStudy* firstStudy, const ImageData::WindowLevelPreset* second,
                                       const odm::Series* secondSeries, const odm::IStudy* secondStudy)
{
    const FusionSettings fusion = GetFusionSettings();
    const FusionSettings::SeriesPtr fused = fusion.GetFusedSeries().series;
    const auto apply = [this, &fused](const ImageData::WindowLevelPreset& preset, const odm::Series* series,
                                      const odm::IStudy* study) {
        ViewSettings settings;
        settings.SetWindowLevelPreset(preset);
        ApplyViewSettings(settings, false, false, series, study);
        // The fused series is shown over every image, so its preset goes to all of them.
        if (ScopeCoversFusedSeries(fused, series, study)) {
            ViewSettings third;
            third.SetThirdPreset(preset);
            ApplyViewSettingsToAll(third, false);
        }
    };
    if (first != nullptr)
        apply(*first, firstSeries, firstStudy);
    if (second != nullptr)
        apply(*second, secondSeries, secondStudy);
    ReapplyToViews(*this);
}

// ------------------------------------------------------------------ back to the images' own settings

void CSegment::ResetViewSettings()
{
    if (m_primarySegment != nullptr && IsSynchronised() && Settings::GetEnableSyncSequenceZoomPan())
        m_primarySegment->ResetZoomAndPan(false);
    ResetAllViewSettings(ViewSettings::kReset);
    for (const auto& entry : m_viewGrid)
        ReapplyToView(*this, *entry.first, true);
    if (m_syncGroup && Settings::GetEnableSyncSequenceZoomPan())
        m_syncGroup->ResetZoomAndPanOfSynced();
}

void CSegment::ResetViewSettingsOf(const odm::Series* series, const odm::IStudy* study)
{
    // An entry matches as the set's own series and study operations match it.
    std::set<const odm::Image*> reset;
    CImageSet& set = GetImageSet();
    const std::uint32_t count = set.GetCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        const ImagePtr image = set.GetImage(index);
        if (!image)
            continue;
        const bool inSeries = ImageBelongsToSeries(image.get(), series);
        const bool inStudy = ImageBelongsToStudy(image.get(), study);
        if (!inSeries && !inStudy)
            continue;
        set.ResetImageViewSettings(index);
        reset.insert(image.get());
    }
    if (reset.empty())
        return;
    for (const auto& entry : m_viewGrid) {
        const ImagePtr current = GetContextImageOfView(*entry.first);
        if (current && reset.count(current.get()) != 0)
            ReapplyToView(*this, *entry.first, true);
    }
}

// ------------------------------------------------------------------ the settings of one image

void CSegment::SetImageSubtraction(const ImagePtr& image, bool on, const ImageData::SubtractionMasksGroup* group,
                                   const bool* extraOption)
{
    CImageSet& set = GetImageSet();
    const std::uint32_t index = set.IndexOf(image);
    if (index == CImageSet::kNoIndex)
        return;
    set.SetImageSubtractionMasks(index, group);
    ViewSettings settings;
    settings.SetSubtraction(on, group, extraOption);
    ApplyViewSettingsToImage(index, settings, false);
}

bool CSegment::HasImageViewSettings(const ImagePtr& image) const
{
    ViewSettings initial;
    return GetImageSetConst().GetInitialViewSettings(image, initial);
}
