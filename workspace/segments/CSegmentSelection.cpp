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
    const bool all = (flags & ISegmentView::kMarkResetAll) != 0;
    constexpr std::uint32_t zoomAndPan = ISegmentView::kMarkPan | ISegmentView::kMarkZoom;
    if (all || (flags & zoomAndPan) == zoomAndPan)
        ResetZoomAndPanOfAll(false);
    // The third preset is reset only when asked for by its own bit.
    if (all || (flags & ISegmentView::kMarkWindowLevel) != 0)
        ResetWindowLevelOfAll(false, false);
    if ((flags & ISegmentView::kMarkThirdPreset) != 0)
        ResetThirdPresetOfAll(false);
    if (all || (flags & ISegmentView::kMarkInvert) != 0)
        ResetInvertOfAll(false);
    if (all || (flags & ISegmentView::kMarkProcessing) != 0)
        ClearSubtractionOfAll();
    for (const auto& [view, position] : m_viewGrid)
        view->ResetDisplayParts(flags);
}

FusionSettings CSegment::GetFusionSettings() const
{
    return {};
}
