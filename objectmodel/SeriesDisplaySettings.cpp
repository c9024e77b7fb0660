// The series-wide display settings: what a view stores into its image (zoom and pan, inversion,
// window/level, subtraction) carried to the other images of the series, the resets, and the
// modality colour map reaching the display graphs the images keep.
//
// Each operation takes the current-order list once, under the series lock, and then changes the
// images one by one under their own locks; the series lock is never held while an image is
// changed. Images added after the list was taken keep their own settings.
#include "objectmodel/SeriesBase_C.h"

#include "dicom/Utf8Conversion.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Slice_C.h"
#include "settings/BehaviourSettings.h"

#include <mutex>
#include <string>

namespace odm {

namespace {

using ImageData::WindowLevelPreset;

// The images an operation with a localizer flag changes: those whose flag equals it, so that
// settings taken from a localizer never reach the slices and the other way round.
template <class Visit>
void ForEachSelected(const utility::intrusive_ptr<ImageList_C>& list, bool localizers, Visit visit)
{
    if (list == nullptr)
        return;
    for (const utility::intrusive_ptr<Image>& image : *list) {
        if (image != nullptr && image->IsLocalizer() == localizers)
            visit(*image);
    }
}

template <class Visit>
void ForEachImage(const utility::intrusive_ptr<ImageList_C>& list, Visit visit)
{
    if (list == nullptr)
        return;
    for (const utility::intrusive_ptr<Image>& image : *list) {
        if (image != nullptr)
            visit(image);
    }
}

// The preset logic belongs to the concrete image; other images have no presets to change.
Slice_C* AsSlice(Image& image) { return dynamic_cast<Slice_C*>(&image); }

std::wstring WideName(const WindowLevelPreset& preset)
{
    std::wstring wide;
    Utf8ToWide(preset.name.data(), preset.name.size(), wide);
    return wide;
}

// Subtraction with the image's assigned mask group: the processing description switched on
// with the default masks and the anatomic background given, the working group a copy of the
// assigned one. False, nothing changed, for an image without an assigned group.
bool SwitchSubtractionOnLocked(Image& image, bool anatomicBackground)
{
    const ImageData::SubtractionMasksGroup* assigned = image.GetAssignedSubtractionMasks();
    if (assigned == nullptr)
        return false;
    ImageData::ImageProcessingType processing = image.GetStoredProcessingType();
    processing.SetSubtraction(true, nullptr, &anatomicBackground);
    image.SetStoredProcessingType(processing);
    image.ReplaceSubtractionMasks(*assigned);
    return true;
}

void SwitchSubtractionOffLocked(Image& image)
{
    ImageData::ImageProcessingType processing = image.GetStoredProcessingType();
    processing.SetSubtraction(false, nullptr, nullptr);
    image.SetStoredProcessingType(processing);
}

// Subtracted display is asked for by an automatic subtraction window and by every subtracted
// kind (the odd kinds; 7 is none of them).
bool AsksForSubtractedPreset(std::int32_t kind)
{
    return kind == WindowLevelPreset::kKindAutomaticSubtracted || (kind % 2 != 0 && kind != 7);
}

}

void SeriesBase_C::StoreViewState(double zoom, double panX, double panY, bool localizers)
{
    // A zoom of 0 is "fit to window": the view has no factor of its own to pass on, and every
    // image keeps what it stored.
    if (!(zoom > 0))
        return;
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        std::lock_guard guard(image.GetLock());
        image.SetZoomPan(zoom, panX, panY);
    });
}

void SeriesBase_C::StoreViewState(bool inverted, bool localizers)
{
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        std::lock_guard guard(image.GetLock());
        image.SetInverted(inverted);
    });
}

void SeriesBase_C::ApplySubtractionFromView(bool preset, bool anatomicBackground, bool localizers)
{
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        std::lock_guard guard(image.GetLock());
        if (!SwitchSubtractionOnLocked(image, anatomicBackground))
            return;
        // With the preset flag the subtracted display starts from an automatic window; without
        // it an automatic window left from before is dropped.
        image.SetSubtractionAutoPreset(preset);
    });
}

void SeriesBase_C::ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& preset, bool localizers)
{
    if (preset.kind == WindowLevelPreset::kKindNone)
        return;
    const std::wstring name = WideName(preset);
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        Slice_C* slice = AsSlice(image);
        if (slice == nullptr)
            return;
        WindowLevelPreset chosen;
        if (preset.kind == WindowLevelPreset::kKindImage) {
            // The view shows its image's own preset: every image takes its own preset of that
            // name, and one without it the view's values, as a choice of its own.
            if (!slice->FindWindowLevelPreset(name, chosen)) {
                chosen = preset;
                chosen.kind = WindowLevelPreset::kKindList;
                chosen.name.clear();
            }
        } else {
            chosen = preset;
        }
        if (chosen.kind != WindowLevelPreset::kKindNone)
            slice->SetCurrentWindowLevelPreset(chosen);
    });
}

void SeriesBase_C::ApplyRelativeWindowLevel(double widthFactor, double centreShift,
                                            const ImageData::WindowLevelPreset& reference,
                                            const ImageData::WindowLevelPreset& viewPreset, bool localizers)
{
    if (reference.kind == WindowLevelPreset::kKindNone)
        return;
    const std::wstring name = WideName(reference);
    const bool subtracted = AsksForSubtractedPreset(reference.kind);
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        Slice_C* slice = AsSlice(image);
        if (slice == nullptr)
            return;
        // The window is carried relative to the image's own counterpart of the view's reference.
        WindowLevelPreset base = reference;
        if (!slice->FindWindowLevelPreset(name, base))
            base = slice->GetCurrentWindowLevelPreset(subtracted);
        WindowLevelPreset result = viewPreset;
        // When the base refuses a relative window the view's preset goes as it is.
        ImageData::ApplyRelativeWindow(widthFactor, centreShift, base, result, image.GetPixelIntensitySign());
        if (result.kind != WindowLevelPreset::kKindNone)
            slice->SetCurrentWindowLevelPreset(result);
    });
}

void SeriesBase_C::ResetDefaultWindowLevel(bool localizers)
{
    ImageData::ImageProcessingType subtracting;
    subtracting.SetSubtraction(true, nullptr, nullptr);
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        if (Slice_C* slice = AsSlice(image))
            slice->SetCurrentWindowLevelPreset(slice->GetDefaultWindowLevelPresetFor(&subtracting));
    });
}

void SeriesBase_C::ResetNativeWindowLevel(bool localizers)
{
    const ImageData::ImageProcessingType plain;
    ForEachSelected(GetImageList(), localizers, [&](Image& image) {
        if (Slice_C* slice = AsSlice(image))
            slice->SetCurrentWindowLevelPreset(slice->GetDefaultWindowLevelPresetFor(&plain));
    });
}

bool SeriesBase_C::ResetDisplaySettings(std::uint32_t flags, bool localizers)
{
    constexpr std::uint32_t kZoomAndPan = 0x01 | 0x02;
    constexpr std::uint32_t kWindowLevel = 0x04;
    constexpr std::uint32_t kInversion = 0x10;
    constexpr std::uint32_t kProcessing = 0x20;

    if ((flags & kZoomAndPan) == kZoomAndPan)
        StoreViewState(1.0, 0.0, 0.0, localizers);
    if ((flags & kWindowLevel) != 0) {
        ResetDefaultWindowLevel(localizers);
        ResetNativeWindowLevel(localizers);
    }
    if ((flags & kInversion) != 0)
        StoreViewState(false, localizers);
    if ((flags & kProcessing) != 0) {
        const bool alwaysSubtract = Settings::GetAlwaysUseDSA();
        const bool anatomicBackground = Settings::GetAnatomicBackgroundInDSA();
        // Only the selected images are reset, as with every other flag: a reset from a slice
        // view leaves the localizer's subtraction alone.
        ForEachSelected(GetImageList(), localizers, [&](Image& image) {
            std::lock_guard guard(image.GetLock());
            const bool subtract = alwaysSubtract || image.IsSubtractionRecommended();
            if (!subtract || !SwitchSubtractionOnLocked(image, anatomicBackground))
                SwitchSubtractionOffLocked(image);
        });
    }
    return true;
}

void SeriesBase_C::MarkDisplayGraphsStale()
{
    ForEachImage(GetImageList(), [](const utility::intrusive_ptr<Image>& image) { image->MarkCachedGraphsStale(); });
}

void SeriesBase_C::NotifyImagesChanged()
{
    ForEachImage(GetImageList(), [this](const utility::intrusive_ptr<Image>& image) {
        image->MarkCachedGraphsStale();
        ImageDisplayChanged.Emit(image);
    });
}

void SeriesBase_C::ResetValueConversion()
{
    ForEachImage(GetImageList(), [](const utility::intrusive_ptr<Image>& image) { image->ResetSuvEvaluation(); });
}

void SeriesBase_C::SetModalityColorMap(const ColorMaps::ColorMap& map, std::uint8_t kind)
{
    utility::intrusive_ptr<ImageList_C> list;
    ColorMaps::ColorMap released;
    {
        std::lock_guard guard(GetLock());
        released = std::move(m_modalityColorMap);
        m_modalityColorMap = map;
        m_modalityColorMapKind = kind;
        list = GetImageList();
    }
    ForEachImage(list, [&](const utility::intrusive_ptr<Image>& image) {
        // The image's own map wins over the modality's.
        const auto resolved = GetColorMap(image);
        image->ApplyColorMapToCachedGraphs(resolved.first);
    });
}

}
