// The segment-wide view operations that every kind shares: turning or flipping every image,
// resetting chosen parts of the view settings, and the fusion record of a kind without fusion.
#include "workspace/segments/CSegment.h"

#include "imagedata/ImageProcessingType.h"
#include "objectmodel/FusionSettings.h"
#include "workspace/segments/ISegmentView.h"

void CSegment::ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation operation)
{
    // Only the orientation is set, so merging keeps everything else of every image.
    ImageData::ViewSettings settings;
    settings.ApplyOrientationOperation(operation);
    ApplyViewSettings(settings, true, false, nullptr, nullptr);
}

void CSegment::ResetViewSettingParts(std::uint32_t flags)
{
    const bool all = HasMark(flags, SettingsMark::ResetAll);
    constexpr std::uint32_t zoomAndPan = SettingsMark::Pan | SettingsMark::Zoom;
    if (all || (flags & zoomAndPan) == zoomAndPan)
        ResetZoomAndPanOfAll(false);
    // The third preset is reset only when asked for by its own bit.
    if (all || HasMark(flags, SettingsMark::WindowLevel))
        ResetWindowLevelOfAll(false, false);
    if (HasMark(flags, SettingsMark::Fusion))
        ResetThirdPresetOfAll(false);
    if (all || HasMark(flags, SettingsMark::Invert))
        ResetInvertOfAll(false);
    if (all || HasMark(flags, SettingsMark::Processing))
        ClearSubtractionOfAll();
    for (const auto& [view, position] : m_viewGrid)
        view->ClearModified(flags);
}

FusionSettings CSegment::GetFusionSettings() const
{
    return {};
}
