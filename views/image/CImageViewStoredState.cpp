// The display state an image view keeps in its shown image, so that the image comes back the
// way it was left: zoom and pan, window/level, inversion and the subtraction.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "settings/BehaviourSettings.h"

namespace {

void StoreWindowLevelInImage(odm::Image& image, const ImageData::WindowLevelPreset& preset)
{
    // Only slices keep a current preset of their own.
    if (auto* slice = dynamic_cast<Slice_C*>(&image))
        slice->SetCurrentWindowLevelPreset(preset);
}

}

bool CImageView::StoreDisplayStateInImage(std::uint32_t flags)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    if (HasAllMarks(flags, SettingsMark::Zoom | SettingsMark::Pan)) {
        double panX = 0, panY = 0;
        GetPan(panX, panY);
        image->SetZoomPan(CBaseView::GetZoom(), panX, panY);
    }
    if (HasMark(flags, SettingsMark::WindowLevel))
        StoreWindowLevelInImage(*image, GetWindowLevelPreset());
    if (HasMark(flags, SettingsMark::Invert))
        image->SetInverted(IsInverted());
    if (HasMark(flags, SettingsMark::Processing))
        StoreSubtractionInImage();
    // Every frame's kept display goes stale: thumbnails and cached graphs show the new state.
    image->MarkCachedGraphsStale();
    return true;
}

bool CImageView::ApplySubtractionFromImage()
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    using ImageData::ImageProcessingType;
    const bool processingChangedBefore = HasMark(GetChangedMarks(), SettingsMark::Processing);
    std::uint32_t modeBits = 0;
    std::unique_ptr<ImageData::SubtractionMasksGroup> masks;
    if (image->IsSubtractionActive()) {
        // A mask group assigned to the image is the view's; without one each frame takes the
        // image's own masks. The view works on a copy: another thread may replace the image's.
        if (image->IsMaskSubtraction())
            masks = image->CopyAssignedSubtractionMasks();
        modeBits =
            masks != nullptr ? ImageProcessingType::kSubtractViewMasks : ImageProcessingType::kSubtractImageMasks;
        if (Settings::GetAnatomicBackgroundInDSA())
            modeBits |= ImageProcessingType::kAnatomicBackground;
    }
    SetSubtraction(modeBits, masks.get(), false);
    // The image's own subtraction is no change the user made.
    if (!processingChangedBefore)
        ClearChanged(MarkBits(SettingsMark::Processing));
    return true;
}

void CImageView::StoreSubtractionInImage()
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return;
    using ImageData::ImageProcessingType;
    const bool on = IsSubtractionOn();
    const ImageProcessingType& own = GetProcessingType();
    const ImageData::SubtractionMasksGroup* masks = on && UsesViewMasks() ? own.masks.get() : nullptr;
    const bool background = (own.flags & ImageProcessingType::kAnatomicBackground) != 0;
    ImageProcessingType stored = image->GetStoredProcessingType();
    stored.SetSubtraction(on, masks, &background);
    image->SetStoredProcessingType(stored);
    ImageData::Graph* graph = GetViewGraph();
    if (on && graph != nullptr) {
        if (const ImageData::SubtractionMasksGroup* graphMasks = graph->GetSubtractionMasks()) {
            image->ReplaceSubtractionMasks(*graphMasks);
            graph->Invalidate(ImageData::kSubtractionStage, true);
        }
    } else if (!on) {
        StoreWindowLevelInImage(*image, GetWindowLevelPreset());
    }
}
