// The image view's window/level answers: the preset its graph applies, the one its segment keeps,
// a preset found again in a new image, and what the image itself proposes.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "platform/base/Utf8.h"
#include "workspace/segments/CSegment_Image.h"

#include <algorithm>
#include <mutex>

using ImageData::WindowLevelPreset;

ImageData::WindowLevelPreset CImageView::GetWindowLevelPreset()
{
    if (ImageData::Graph* graph = m_graph) {
        {
            // While this thread paints a frame cine prepared, the frame's window is the one on
            // screen; the cine thread and the view change these marks under the cine lock.
            const std::lock_guard lock(m_cine.cineLock);
            if (m_cine.framePending && m_cine.paintThreadId == ::GetCurrentThreadId())
                return m_cine.windowLevel;
        }
        return graph->GetWindowLevelPreset(-1);
    }
    const ImagePtr image = GetCurrentImage();
    return image ? image->GetCurrentWindowLevelPreset(IsSubtractionOn()) : WindowLevelPreset{};
}

bool CImageView::GetImageWindowLevelPreset(std::uint32_t number, WindowLevelPreset& preset)
{
    const ImagePtr image = GetCurrentImage();
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    return slice != nullptr && slice->GetWindowLevelPreset(number, preset);
}

ImageData::WindowLevelPreset& CImageView::GetSegmentWindowLevelPreset(WindowLevelPreset& out, bool secondSlot)
{
    out = WindowLevelPreset{};
    if (!GetShownObject(secondSlot))
        return out;
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return out;
    if (const auto* segment = dynamic_cast<const CSegment_Image*>(GetSegment())) {
        ImageData::ViewSettings settings;
        WindowLevelPreset kept;
        const auto slot = secondSlot ? ImageData::ViewSettings::Slot::Subtracted : ImageData::ViewSettings::Slot::Plain;
        if (segment->GetImageViewSettings(image, settings) && settings.GetWindowLevelPreset(slot, kept)) {
            out = kept;
            return out;
        }
    }
    out = image->GetDefaultWindowLevelPreset(secondSlot);
    return out;
}

bool CImageView::RecallPreviousPreset(WindowLevelPreset& preset)
{
    const ImagePtr image = GetCurrentImage();
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    if (preset.shape == WindowLevelPreset::kShapeData) {
        // A table is the same only by its explanation; its name says nothing about it.
        if (!preset.voiLutData || slice == nullptr)
            return false;
        WindowLevelPreset found;
        if (!slice->FindLutWindowLevelPreset(platform::Utf8ToWide(preset.voiLutData->GetExplanation()), found))
            return false;
        preset = found;
        return true;
    }
    if (slice != nullptr && !preset.name.empty()) {
        WindowLevelPreset found;
        found.shape = preset.shape;
        if (slice->FindWindowLevelPreset(platform::Utf8ToWide(preset.name), found)) {
            found.shape = preset.shape;
            preset = found;
            return true;
        }
    }
    return CBaseView::RecallPreviousPreset(preset);
}

bool CImageView::GetDefaultWindowLevelPreset(WindowLevelPreset& out, bool subtraction)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    const WindowLevelPreset current = image->GetCurrentWindowLevelPreset(subtraction);
    if (current == WindowLevelPreset{})
        return false;
    out = current;
    return true;
}

bool CImageView::GetDefaultWindowLevelPreset(WindowLevelPreset& preset)
{
    return GetDefaultWindowLevelPreset(preset, IsSubtractionOn());
}

std::uint32_t CImageView::GetStoredOrientationCode()
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return 0;
    const std::lock_guard lock(image->GetLock());
    return static_cast<std::uint32_t>(std::max(image->GetStoredProcessingType().orientation, 0));
}
