#include "imagedata/ViewSettings.h"
#include "imagedata/DataProperties.h"

namespace ImageData {
namespace {

constexpr std::int32_t kCentred = kAlignCentred;

}

bool ViewSettings::IsEmptyFor(unsigned items) const
{
    if ((items & kResetAll) != 0 && resetAll)
        return false;
    if ((items & kZoom) != 0 && zoomState != kAbsent)
        return false;
    if ((items & kPan) != 0 && panState != kAbsent)
        return false;
    if ((items & kInverted) != 0 && invertedState != kAbsent)
        return false;
    if ((items & kPresets) != 0 &&
        (presetSubtractedState != kAbsent || presetPlainState != kAbsent || presetThirdState != kAbsent))
        return false;
    if ((items & kProcessing) != 0 && processingPresent)
        return false;
    if ((items & kAlignment) != 0 && alignmentPresent)
        return false;
    return true;
}

bool ViewSettings::IsEmpty() const
{
    return IsEmptyFor(kResetAll | kZoomAndPan | kInverted | kPresets | kProcessing | kAlignment) && !fusionPresent;
}

void ViewSettings::SetAll(bool reset)
{
    const std::int32_t state = reset ? kReset : kAbsent;
    zoomState = panState = invertedState = state;
    presetSubtractedState = presetPlainState = presetThirdState = state;
    zoom = 1.0;
    panX = panY = 0;
    inverted = false;
    fusionPresent = false;
    if (reset && (processing.subtractionSet || processing.backgroundSet)) {
        processing.ClearOrientationQuietly();
        processing.ClearFilterQuietly();
    } else {
        processing = ImageProcessingType();
        processingPresent = false;
    }
    resetAll = reset;
}

bool ViewSettings::GetZoom(double& value) const
{
    value = zoomState == kSet ? zoom : 1.0;
    return zoomState == kSet;
}

bool ViewSettings::GetPan(double& x, double& y) const
{
    const bool set = panState == kSet;
    x = set ? panX : 0;
    y = set ? panY : 0;
    return set;
}

bool ViewSettings::GetZoomAndPan(double& zoomValue, double& x, double& y) const
{
    const bool zoomSet = GetZoom(zoomValue);
    const bool panSet = GetPan(x, y);
    return zoomSet && panSet;
}

bool ViewSettings::GetInverted(bool& value) const
{
    value = invertedState == kSet && inverted;
    return invertedState == kSet;
}

bool ViewSettings::GetProcessingType(ImageProcessingType& value) const
{
    if (processingPresent)
        value = processing;
    return processingPresent;
}

bool ViewSettings::GetAlignment(std::int32_t& value) const
{
    if (alignmentPresent)
        value = alignment;
    return alignmentPresent;
}

bool ViewSettings::GetWindowLevelPreset(Slot slot, WindowLevelPreset& value) const
{
    const bool plain = slot == Slot::Plain;
    if ((plain ? presetPlainState : presetSubtractedState) != kSet)
        return false;
    value = plain ? presetPlain : presetSubtracted;
    return true;
}

bool ViewSettings::GetThirdPreset(WindowLevelPreset& value) const
{
    if (presetThirdState != kSet)
        return false;
    value = presetThird;
    return true;
}

bool ViewSettings::GetFusionSettings(Fusion& value) const
{
    if (fusionPresent)
        value = fusion;
    return fusionPresent;
}

bool ViewSettings::IsPresetReset(Slot slot) const
{
    return (slot == Slot::Plain ? presetPlainState : presetSubtractedState) == kReset;
}

bool ViewSettings::HasPresetFor(Slot slot) const
{
    const bool subtracted = slot == Slot::Subtracted;
    if ((subtracted ? presetSubtractedState : presetPlainState) == kSet)
        return true;
    if (!fusionPresent)
        return false;
    const std::int32_t kind = fusion.presets[0].kind;
    return subtracted ? IsSubtractedPresetKind(kind) : IsPlainPresetKind(kind);
}

void ViewSettings::SetZoom(double value)
{
    zoom = value;
    zoomState = kSet;
    resetAll = false;
}

void ViewSettings::SetPan(double x, double y)
{
    panX = x;
    panY = y;
    panState = kSet;
    resetAll = false;
}

void ViewSettings::SetZoomAndPan(double zoomValue, double x, double y)
{
    SetZoom(zoomValue);
    SetPan(x, y);
}

void ViewSettings::SetInverted(bool value)
{
    inverted = value;
    invertedState = kSet;
    resetAll = false;
}

void ViewSettings::SetWindowLevelPreset(const WindowLevelPreset& preset)
{
    if (IsSubtractedPresetKind(preset.kind)) {
        presetSubtracted = preset;
        presetSubtractedState = kSet;
    } else if (IsPlainPresetKind(preset.kind)) {
        presetPlain = preset;
        presetPlainState = kSet;
    } else {
        return;
    }
    fusionPresent = false;
    resetAll = false;
}

void ViewSettings::SetThirdPreset(const WindowLevelPreset& preset)
{
    if (IsSubtractedPresetKind(preset.kind))
        return;
    presetThird = preset;
    presetThirdState = kSet;
    resetAll = false;
}

void ViewSettings::SetPresetStates(bool includeThird, std::int32_t value)
{
    presetSubtractedState = presetPlainState = value - 1;
    if (includeThird)
        presetThirdState = value - 1;
    fusionPresent = false;
    resetAll = false;
}

void ViewSettings::SetFusionSettings(const Fusion& value)
{
    fusion = value;
    fusionPresent = true;
    presetPlainState = kSet;
    resetAll = false;
}

void ViewSettings::SetAlignment(std::int32_t code)
{
    if (!alignmentPresent)
        alignment = kCentred;
    if ((code & kAlignHorizontalBits) != 0)
        alignment = (alignment & ~kAlignHorizontalBits) | (code & kAlignHorizontalBits);
    if ((code & kAlignVerticalBits) != 0)
        alignment = (alignment & ~kAlignVerticalBits) | (code & kAlignVerticalBits);
    alignmentPresent = true;
    resetAll = false;
}

void ViewSettings::MarkProcessingSet()
{
    processingPresent = true;
    resetAll = false;
}

void ViewSettings::SetSubtraction(bool on, const SubtractionMasksGroup* group, const bool* background)
{
    processing.SetSubtraction(on, group, background);
    MarkProcessingSet();
}

void ViewSettings::SetAnatomicBackground(bool on)
{
    processing.SetAnatomicBackground(on);
    MarkProcessingSet();
}

void ViewSettings::SetFilter(std::uint32_t kind, std::int32_t level)
{
    processing.SetFilter(kind, level);
    MarkProcessingSet();
}

void ViewSettings::SetOrientation(const std::int32_t* code, bool resetAllowed)
{
    processing.SetOrientation(code, true, resetAllowed);
    MarkProcessingSet();
}

void ViewSettings::ApplyOrientationOperation(ImageProcessingType::OrientationOperation operation)
{
    processing.ApplyOrientationOperation(operation);
    MarkProcessingSet();
}

void ViewSettings::MergeProcessing(const ImageProcessingType* source, bool selective, bool resetAllowed)
{
    processing.Merge(source, selective, resetAllowed);
    MarkProcessingSet();
}

void ViewSettings::Clear(unsigned items)
{
    if ((items & kPresets) != 0)
        presetSubtractedState = presetPlainState = presetThirdState = kAbsent;
    if ((items & kZoom) != 0) {
        zoomState = kAbsent;
        zoom = 1.0;
    }
    if ((items & kPan) != 0) {
        panState = kAbsent;
        panX = panY = 0;
    }
    if ((items & kInverted) != 0) {
        invertedState = kAbsent;
        inverted = false;
    }
    if ((items & kProcessing) != 0) {
        processing = ImageProcessingType();
        processingPresent = false;
    }
    if ((items & kAlignment) != 0) {
        alignment = kCentred;
        alignmentPresent = false;
    }
}

void ViewSettings::ClearSubtractionSetting()
{
    processing.ClearSubtraction();
    processing.SetAnatomicBackground(false);
    if (processing.flags == 0)
        processingPresent = false;
}

void ViewSettings::Merge(const ViewSettings* source, bool full, bool resetAllowed)
{
    if (source == nullptr)
        return;
    if (full) {
        *this = *source;
        return;
    }
    if (source->resetAll)
        SetAll(true);
    if (source->zoomState == kSet)
        SetZoom(source->zoom);
    else if (source->zoomState == kReset)
        zoomState = kReset, zoom = 1.0;
    if (source->panState == kSet)
        SetPan(source->panX, source->panY);
    else if (source->panState == kReset)
        panState = kReset, panX = panY = 0;
    if (source->invertedState == kSet)
        SetInverted(source->inverted);
    else if (source->invertedState == kReset)
        invertedState = kReset, inverted = false;
    if (source->presetSubtractedState == kSet)
        SetWindowLevelPreset(source->presetSubtracted);
    else if (source->presetSubtractedState == kReset)
        presetSubtractedState = kReset;
    if (source->presetPlainState == kSet)
        SetWindowLevelPreset(source->presetPlain);
    else if (source->presetPlainState == kReset)
        presetPlainState = kReset;
    if (source->presetThirdState == kSet)
        SetThirdPreset(source->presetThird);
    else if (source->presetThirdState == kReset)
        presetThirdState = kReset;
    bool subtractionChanged = false;
    if (source->processingPresent) {
        const std::uint32_t before = processing.flags & ImageProcessingType::kSubtractionFlags;
        MergeProcessing(&source->processing, true, resetAllowed);
        subtractionChanged = (processing.flags & ImageProcessingType::kSubtractionFlags) != before;
    }
    if (source->alignmentPresent)
        SetAlignment(source->alignment);
    if (source->fusionPresent)
        SetFusionSettings(source->fusion);
    else if (subtractionChanged)
        fusionPresent = false;
    if (source->resetAll)
        resetAll = true;
}

ViewSettings ViewSettings::CopyWithoutView(const ViewSettings& source)
{
    ViewSettings copy(source);
    copy.Clear(kZoomAndPan | kProcessing | kAlignment);
    return copy;
}

}
