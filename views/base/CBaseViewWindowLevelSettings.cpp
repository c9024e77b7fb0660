// The processing of a view and the settings bags applied to it.
#include "views/base/CBaseView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/ViewSettings.h"

using ImageData::ImageProcessingType;
using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;

namespace {

bool HasSubtractionPart(const ImageProcessingType& processing)
{
    return processing.subtractionSet || processing.IsSubtracted();
}

bool HasFilterPart(const ImageProcessingType& processing)
{
    return processing.filterSet || (processing.flags & ImageProcessingType::kFilterFlags) != 0;
}

// The subtraction of a description as the view's subtraction operation takes it.
std::uint32_t SubtractionModeOf(const ImageProcessingType& processing)
{
    return processing.flags & (ImageProcessingType::kSubtractionFlags | ImageProcessingType::kAnatomicBackground);
}
}

std::int32_t CBaseView::GetDefaultFilterLevel()
{
    return 0;
}

void CBaseView::ResetProcessing()
{
    m_processing.Reset();
    RebuildGraph(1, 0);
}

bool CBaseView::TakeOrientationOf(const ImageProcessingType& processing)
{
    if (!processing.orientationSet || processing.orientation == m_processing.orientation)
        return false;
    // The code is taken as it stands: the description holds the result of the turn, not the turn.
    m_processing.SetOrientation(&processing.orientation, false, true);
    return true;
}

void CBaseView::SetProcessing(const ImageProcessingType* processing, bool merge)
{
    if (processing == nullptr) {
        ResetProcessing();
        return;
    }
    // A description that sets the orientation turns the view to it: that is how the scope and the
    // segment hand a turn or flip to each of their views, which keep the result for every image.
    const bool turned = TakeOrientationOf(*processing);
    if (merge) {
        if (HasSubtractionPart(*processing))
            SetSubtraction(SubtractionModeOf(*processing), processing->masks.get(), false);
        if (!HasFilterPart(*processing)) {
            if (turned)
                RebuildGraph(1, 0);
            return;
        }
    } else if (HasSubtractionPart(*processing) || HasSubtractionPart(m_processing)) {
        SetSubtraction(SubtractionModeOf(*processing), processing->masks.get(), false);
    }

    // Merged in, the description comes with settings handed to the view, as its scope and its
    // segment hand them to each of their views without announcing the change themselves.
    const bool handedIn = merge;
    std::uint32_t kind = 0;
    std::int32_t level = 0;
    processing->GetFilter(kind, level);
    if (merge && level == 0) {
        level = GetDefaultFilterLevel();
        merge = false;
    }
    // Merged into a filter the view has already, a description without a filter kind keeps it.
    if (merge && (m_processing.flags & ImageProcessingType::kFilterFlags) != 0 && kind == 0)
        kind = m_processing.flags & ImageProcessingType::kFilterFlags;
    std::uint32_t previousKind = 0;
    std::int32_t previousLevel = 0;
    m_processing.GetFilter(previousKind, previousLevel);
    m_processing.SetFilter(kind, level);
    m_processing.changed = true;
    std::uint32_t newKind = 0;
    std::int32_t newLevel = 0;
    m_processing.GetFilter(newKind, newLevel);
    // The tools that show the selected view's filter learn of such a change as of the view's own.
    if (handedIn && (newKind != previousKind || newLevel != previousLevel) && IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::ViewFilterChanged);
    RebuildGraph(1, 0);
}

void CBaseView::ApplyViewSettings(const ViewSettings* settings, bool resetUnset)
{
    if (settings == nullptr)
        return;
    if (settings->resetAll) {
        // The reset stands for zoom, invert, processing and window/level alike.
        ResetView();
    } else {
        ApplyZoomSetting(*settings, resetUnset);
        ApplyInvertSetting(*settings, resetUnset);
        ApplyProcessingSetting(*settings, resetUnset);
        ApplyWindowLevelSetting(*settings, resetUnset);
    }
    std::int32_t alignment = 0;
    if (settings->GetAlignment(alignment))
        SetOrientationBits(static_cast<std::uint32_t>(alignment), false);
    else if (resetUnset)
        SetOrientationBits(kDefaultAlignment, false);
}

void CBaseView::ApplyZoomSetting(const ViewSettings& settings, bool resetUnset)
{
    double zoom = 1.0;
    if (settings.GetZoom(zoom)) {
        if (m_zoomMode == views::kNativeSizeZoomMode)
            SetNativeSize(true);
        else
            SetZoom(zoom);
        SetZoomAndPanMark(true);
    } else if (resetUnset) {
        if (m_zoomMode == views::kNativeSizeZoomMode)
            SetNativeSize(true);
        else
            SetZoom(GetZoomFactor());
        SetZoomAndPanMark(false);
    }
}

void CBaseView::ApplyInvertSetting(const ViewSettings& settings, bool resetUnset)
{
    bool invert = false;
    if (settings.GetInverted(invert)) {
        if (invert != m_invert) {
            SetInvert(invert, false);
            SetInvertMark(true);
        }
    } else if (resetUnset) {
        SetInvert(GetDefaultInvert(), false);
        SetInvertMark(false);
    }
}

void CBaseView::ApplyProcessingSetting(const ViewSettings& settings, bool resetUnset)
{
    ImageProcessingType processing;
    if (settings.GetProcessingType(processing)) {
        SetProcessing(&processing, !resetUnset);
    } else if (resetUnset) {
        ResetProcessing();
        SetProcessingMark(false);
    }
}

void CBaseView::ApplyWindowLevelSetting(const ViewSettings& settings, bool resetUnset)
{
    const ViewSettings::Slot slot =
        SelectsFirstPresetSlot() ? ViewSettings::Slot::Subtracted : ViewSettings::Slot::Plain;
    if (settings.HasPresetFor(slot)) {
        ViewSettings::Fusion fusion;
        WindowLevelPreset preset;
        // Fusion settings mark a slot as set as well; they come first.
        if (settings.GetFusionSettings(fusion))
            ChangeWindowLevel(fusion.first, fusion.second, fusion.presets[1], false);
        else if (settings.GetWindowLevelPreset(slot, preset))
            SetWindowLevel(preset, false);
        SetWindowLevelMark(true);
    } else if (settings.IsPresetReset(slot)) {
        ResetWindowLevel();
        SetWindowLevelMark(true);
    } else if (resetUnset) {
        WindowLevelPreset preset;
        if (GetDefaultWindowLevelPreset(preset)) {
            SetWindowLevel(preset, false);
            ClearModified(MarkBits(SettingsMark::WindowLevel));
        } else {
            ResetWindowLevelInScope(false);
        }
    }
}

bool CBaseView::GetDefaultInvert()
{
    return false;
}
