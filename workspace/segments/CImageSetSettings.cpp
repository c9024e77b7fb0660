// The view-settings operations of the image set: merging bags into the common settings and the
// entries, and taking entries back to what they were given when they were made.
#include "workspace/segments/CImageSet.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/Orientation.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <memory>

namespace {

using ImageData::ViewSettings;

bool BelongsToSeries(const CImageSet::ITEM& entry, const odm::Series* series)
{
    return ImageBelongsToSeries(entry.image.get(), series);
}

bool BelongsToStudy(const CImageSet::ITEM& entry, const odm::IStudy* study)
{
    return ImageBelongsToStudy(entry.image.get(), study);
}

void ResetPresetSlots(ViewSettings& bag, bool includeThird, std::int32_t state)
{
    // SetPresetStates takes the state plus one and also switches fusion off.
    bag.SetPresetStates(includeThird, state + 1);
}

void ResetZoomAndPan(ViewSettings& bag, std::int32_t state)
{
    bag.zoom = 1.0;
    bag.zoomState = state;
    bag.panX = bag.panY = 0.0;
    bag.panState = state;
}

}

void CImageSet::ApplyViewSettingsToAll(const ViewSettings& settings, bool replace)
{
    std::lock_guard guard(m_lock);
    if (replace)
        m_commonSettings = settings;
    else
        m_commonSettings.Merge(&settings, false, true);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        ApplyViewSettingsToImage(static_cast<std::uint32_t>(i), settings, replace);
}

void CImageSet::ApplyViewSettingsToImage(std::uint32_t index, const ViewSettings& settings, bool replace)
{
    std::lock_guard guard(m_lock);
    if (index >= m_entries.size() || !m_entries[index].HasBothBags())
        return;
    ITEM& entry = m_entries[index];
    if (replace)
        *entry.current = *entry.initial;
    bool identityClears = true;
    const bool identity = settings.processingPresent && settings.processing.orientationSet &&
                          settings.processing.orientation == ImageData::kOrientationReset;
    if (identity && entry.initial->processingPresent && entry.initial->processing.orientationSet) {
        // The identity operation brings back the image's own orientation instead of clearing it.
        const std::int32_t code = entry.initial->processing.orientation;
        entry.current->processing.SetOrientation(&code, false, true);
        entry.current->processingPresent = true;
        identityClears = false;
    }
    entry.current->Merge(&settings, false, identityClears);
}

bool CImageSet::ApplyToMatchingLocked(const ViewSettings& settings, bool replace,
                                      const std::function<bool(const ITEM&)>& matches)
{
    bool all = true;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].Refresh();
        if (matches(m_entries[i]))
            ApplyViewSettingsToImage(static_cast<std::uint32_t>(i), settings, replace);
        else
            all = false;
    }
    return all;
}

void CImageSet::ApplyViewSettingsToSeries(const ViewSettings& settings, const odm::Series* series, bool replace)
{
    std::lock_guard guard(m_lock);
    if (!series)
        return;
    const bool all = ApplyToMatchingLocked(settings, replace,
                                           [series](const ITEM& entry) { return BelongsToSeries(entry, series); });
    if (all) {
        if (replace)
            m_commonSettings = settings;
        else
            m_commonSettings.Merge(&settings, false, true);
    }
}

void CImageSet::ApplyViewSettingsToStudy(const ViewSettings& settings, const odm::IStudy* study, bool replace)
{
    std::lock_guard guard(m_lock);
    if (!study)
        return;
    const bool all =
        ApplyToMatchingLocked(settings, replace, [study](const ITEM& entry) { return BelongsToStudy(entry, study); });
    if (all) {
        if (replace)
            m_commonSettings = settings;
        else
            m_commonSettings.Merge(&settings, false, true);
    }
}

void CImageSet::ResetAllViewSettings(std::int32_t state)
{
    std::lock_guard guard(m_lock);
    // The landed reset keeps a subtraction that was set explicitly in the common settings.
    if (state == ViewSettings::kAbsent)
        m_commonSettings.SetAll(false);
    else
        m_commonSettings.SetAll(true);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        ResetImageViewSettings(static_cast<std::uint32_t>(i));
}

void CImageSet::ResetImageViewSettings(std::uint32_t index)
{
    std::lock_guard guard(m_lock);
    if (index >= m_entries.size() || !m_entries[index].HasBothBags())
        return;
    ITEM& entry = m_entries[index];
    bool hadSubtraction = false;
    bool subtractionOn = false;
    std::unique_ptr<ImageData::SubtractionMasksGroup> masks;
    const ImageData::ImageProcessingType& before = entry.current->processing;
    if (entry.current->processingPresent && before.subtractionSet) {
        hadSubtraction = true;
        subtractionOn = before.IsSubtracted();
        if (before.masks)
            masks = std::make_unique<ImageData::SubtractionMasksGroup>(*before.masks);
    }
    ViewSettings reset = *entry.initial;
    if (reset.zoomState == ViewSettings::kAbsent || reset.panState == ViewSettings::kAbsent)
        ResetZoomAndPan(reset, ViewSettings::kReset);
    if (reset.invertedState == ViewSettings::kAbsent) {
        reset.invertedState = ViewSettings::kReset;
        reset.inverted = false;
    }
    // Without a value for the subtracted kinds the two slots start over; without one for the
    // plain kinds the third slot too.
    if (!reset.HasPresetFor(ViewSettings::Slot::Subtracted)) {
        reset.fusionPresent = false;
        reset.presetSubtractedState = reset.presetPlainState = ViewSettings::kReset;
    }
    if (!reset.HasPresetFor(ViewSettings::Slot::Plain)) {
        reset.fusionPresent = false;
        reset.presetSubtractedState = reset.presetPlainState = reset.presetThirdState = ViewSettings::kReset;
    }
    *entry.current = reset;
    if (hadSubtraction) {
        entry.current->SetSubtraction(subtractionOn, masks.get(), nullptr);
    }
}

void CImageSet::ResetWindowLevelOfAll(bool includeThird, std::int32_t state)
{
    std::lock_guard guard(m_lock);
    ResetPresetSlots(m_commonSettings, includeThird, state);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        ResetImageWindowLevel(static_cast<std::uint32_t>(i), state);
}

void CImageSet::ResetImageWindowLevel(std::uint32_t index, std::int32_t state)
{
    std::lock_guard guard(m_lock);
    if (index >= m_entries.size() || !m_entries[index].HasBothBags())
        return;
    ViewSettings& current = *m_entries[index].current;
    const ViewSettings& initial = *m_entries[index].initial;
    const auto take = [state](std::int32_t initialState, std::int32_t& currentState,
                              const ImageData::WindowLevelPreset& from, ImageData::WindowLevelPreset& to) {
        if (initialState == ViewSettings::kAbsent) {
            currentState = state;
        } else {
            currentState = initialState;
            to = from;
        }
    };
    take(initial.presetSubtractedState, current.presetSubtractedState, initial.presetSubtracted,
         current.presetSubtracted);
    take(initial.presetPlainState, current.presetPlainState, initial.presetPlain, current.presetPlain);
    take(initial.presetThirdState, current.presetThirdState, initial.presetThird, current.presetThird);
    current.fusionPresent = initial.fusionPresent;
    if (initial.fusionPresent)
        current.fusion = initial.fusion;
}

bool CImageSet::ResetWindowLevelOfMatchingLocked(std::int32_t state, const std::function<bool(const ITEM&)>& matches)
{
    if (m_entries.empty())
        return true;
    bool all = true;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].Refresh();
        if (matches(m_entries[i]))
            ResetImageWindowLevel(static_cast<std::uint32_t>(i), state);
        else
            all = false;
    }
    return all;
}

void CImageSet::ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state)
{
    std::lock_guard guard(m_lock);
    if (!series)
        return;
    if (ResetWindowLevelOfMatchingLocked(state, [series](const ITEM& entry) { return BelongsToSeries(entry, series); }))
        ResetPresetSlots(m_commonSettings, true, state);
}

void CImageSet::ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state)
{
    std::lock_guard guard(m_lock);
    if (!study)
        return;
    if (ResetWindowLevelOfMatchingLocked(state, [study](const ITEM& entry) { return BelongsToStudy(entry, study); }))
        ResetPresetSlots(m_commonSettings, true, state);
}

void CImageSet::ResetThirdPresetOfAll(std::int32_t state)
{
    std::lock_guard guard(m_lock);
    m_commonSettings.presetThirdState = state;
    for (ITEM& entry : m_entries) {
        if (!entry.HasBothBags())
            continue;
        if (entry.initial->presetThirdState != ViewSettings::kAbsent) {
            entry.current->presetThirdState = entry.initial->presetThirdState;
            entry.current->presetThird = entry.initial->presetThird;
        } else {
            entry.current->presetThirdState = state;
        }
    }
}

void CImageSet::ResetInvertOfAll(std::int32_t state)
{
    std::lock_guard guard(m_lock);
    m_commonSettings.invertedState = state;
    m_commonSettings.inverted = false;
    for (ITEM& entry : m_entries) {
        if (!entry.HasBothBags())
            continue;
        if (entry.initial->invertedState != ViewSettings::kAbsent) {
            entry.current->SetInverted(entry.initial->inverted);
        } else {
            entry.current->invertedState = state;
            entry.current->inverted = false;
        }
    }
}

void CImageSet::ResetZoomAndPanOfAll(std::int32_t state)
{
    std::lock_guard guard(m_lock);
    ResetZoomAndPan(m_commonSettings, state);
    for (ITEM& entry : m_entries) {
        if (!entry.HasBothBags())
            continue;
        const ViewSettings& initial = *entry.initial;
        if (initial.zoomState != ViewSettings::kAbsent && initial.panState != ViewSettings::kAbsent)
            entry.current->SetZoomAndPan(initial.zoom, initial.panX, initial.panY);
        else
            ResetZoomAndPan(*entry.current, state);
    }
}

void CImageSet::SetOrientationOfAll(std::int32_t operation)
{
    std::lock_guard guard(m_lock);
    m_commonSettings.SetOrientation(&operation, true);
    if (m_commonSettings.zoomState != ViewSettings::kAbsent && m_commonSettings.zoom != 0.0) {
        ResetZoomAndPan(m_commonSettings, ViewSettings::kReset);
    } else if (m_commonSettings.panState != ViewSettings::kAbsent) {
        m_commonSettings.panState = ViewSettings::kReset;
        m_commonSettings.panX = m_commonSettings.panY = 0.0;
    }
    for (ITEM& entry : m_entries) {
        if (!entry.current)
            continue;
        ViewSettings& bag = *entry.current;
        if (bag.zoomState != ViewSettings::kAbsent && bag.zoom != 0.0)
            bag.SetZoomAndPan(1.0, 0.0, 0.0);
        else if (bag.panState != ViewSettings::kAbsent)
            bag.SetPan(0.0, 0.0);
        bag.SetOrientation(&operation, true);
    }
}

void CImageSet::ClearSubtractionOfAll()
{
    std::lock_guard guard(m_lock);
    m_commonSettings.ClearSubtractionSetting();
    for (ITEM& entry : m_entries) {
        if (entry.current)
            entry.current->ClearSubtractionSetting();
    }
}

void CImageSet::SetImageSubtractionMasks(std::uint32_t index, const ImageData::SubtractionMasksGroup* group)
{
    std::lock_guard guard(m_lock);
    if (index >= m_entries.size() || group == nullptr)
        return;
    ITEM& entry = m_entries[index];
    if (!entry.current) {
        entry.current = std::make_unique<ViewSettings>(m_commonSettings);
        entry.initial = std::make_unique<ViewSettings>();
    }
    entry.current->SetSubtraction(true, group, nullptr);
}
