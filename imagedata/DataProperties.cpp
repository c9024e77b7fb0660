/*
 * Holds the display parameters and records which stages a change affects. Setters store a value
 * and, when asked, set the bits of the stages that apply it in the dirty mask; they never enable a
 * stage. ApplyViewSettings passes zoom, pan, inversion and presets through these setters, and a
 * preset's kind decides which of the two slots it lands in.
 */
#include "imagedata/DataProperties.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/Data.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/ViewSettings.h"

namespace ImageData {

bool IsSubtractedPresetKind(std::int32_t kind) { return kind == 1 || kind == 3 || kind == 5 || kind == 6; }
bool IsPlainPresetKind(std::int32_t kind) { return kind == 0 || kind == 2 || kind == 4; }

DataProperties::DataProperties(const Data* node) { Init(node); }
DataProperties::DataProperties(const DataProperties& other) = default;
DataProperties& DataProperties::operator=(const DataProperties& other) = default;
DataProperties::~DataProperties() = default;

// The defaults come from the NoInit constructor because the public one calls Init and would
// recurse without end. Geometry and the grey option are set afterwards, since the assignment
// overwrites every field.
void DataProperties::Init(const Data* node)
{
    *this = DataProperties(NoInit{});
    geometry = node != nullptr ? node->geometry : FrameGeometry{0, 0, 0, 0, 0, 0, 1, 0, 0};
    extendedGray = GetGlobalSettingsProvider().ExtendiGray();
}

// Narrower than Init: geometry, object, zoom, pan and pixel spacing keep their values.
void DataProperties::ResetProcessing()
{
    presetSubtracted.Reset();
    presetPlain.Reset();
    inverted = false;
    automaticWindow = false;
    anatomicBackground = false;
    processing = ImageProcessingType();
    enabledMask = 0;
    dirtyMask = 0;
    // Differs from the initial kAlignCentred, but 0 has none of the left, right, top or bottom
    // bits and so also reads as centred.
    alignment = 0;
}

namespace {

// Shifting a 32-bit value by 32 or more is undefined, so such stages get an empty bit. Stage 9
// gives 0x200; stage 40 gives 0, which makes tests false and leaves the masks unchanged.
std::uint32_t StageBit(unsigned stage) { return stage < 32 ? std::uint32_t{1} << stage : 0; }

}

bool DataProperties::HasStage(unsigned stage) const { return (enabledMask & StageBit(stage)) != 0; }
void DataProperties::EnableStage(unsigned stage) { enabledMask |= StageBit(stage); }
void DataProperties::DisableStage(unsigned stage) { enabledMask &= ~StageBit(stage); }
bool DataProperties::IsStageDirty(unsigned stage) const { return (dirtyMask & StageBit(stage)) != 0; }
void DataProperties::MarkStageDirty(unsigned stage) { dirtyMask |= StageBit(stage); }
void DataProperties::ClearStageDirty(unsigned stage) { dirtyMask &= ~StageBit(stage); }

void DataProperties::SetWindowLevelPreset(const WindowLevelPreset& preset, MarkDirty mark)
{
    // Kind 5 replaces the subtracted preset and kind 4 the plain one; kind 9 returns before any
    // stage is marked.
    if (IsSubtractedPresetKind(preset.kind))
        presetSubtracted = preset;
    else if (IsPlainPresetKind(preset.kind))
        presetPlain = preset;
    else
        return;
    if (mark == MarkDirty::Yes) {
        MarkStageDirty(kStagePreZoomWindowLevel);
        MarkStageDirty(kStagePostZoomWindowLevel);
    }
}

// The description only selects the slot; the preset is always this record's. The result refers
// into the record, so it shows later changes and must not outlive it.
const WindowLevelPreset& DataProperties::GetActivePreset(const ImageProcessingType* description) const
{
    const ImageProcessingType& used = description != nullptr ? *description : processing;
    return used.IsSubtracted() ? presetSubtracted : presetPlain;
}

void DataProperties::SetInverted(bool value, MarkDirty mark)
{
    inverted = value;
    if (mark == MarkDirty::Yes) {
        MarkStageDirty(kStagePreZoomWindowLevel);
        MarkStageDirty(kStagePostZoomWindowLevel);
    }
}

void DataProperties::SetZoom(double value, MarkDirty mark)
{
    zoom = value;
    if (mark == MarkDirty::Yes)
        MarkStageDirty(kStageZoomPan);
}

void DataProperties::SetPan(double x, double y, MarkDirty mark)
{
    pan = Vector{x, y};
    if (mark == MarkDirty::Yes)
        MarkStageDirty(kStageZoomPan);
}

void DataProperties::SetPixelSpacing(double row, double column) { pixelSpacing = Spacing{row, column}; }

void DataProperties::SetOrientation(std::int32_t code) { processing.SetOrientation(&code, false, false); }

// Copies the filter kind and level alone; the rest of the processing description stays.
void DataProperties::SetFilterFrom(const ImageProcessingType& other)
{
    std::uint32_t kind = 0;
    std::int32_t level = 0;
    other.GetFilter(kind, level);
    processing.SetFilter(kind, level);
}

// An item the settings lack leaves its field as it was, except the two background and window
// flags, which fall back to false without a processing description.
void DataProperties::ApplyViewSettings(const ViewSettings& settings)
{
    double zoomValue = 1.0;
    if (settings.GetZoom(zoomValue))
        SetZoom(zoomValue, MarkDirty::Yes);
    double x = 0, y = 0;
    if (settings.GetPan(x, y))
        SetPan(x, y, MarkDirty::Yes);
    bool invertedValue = false;
    if (settings.GetInverted(invertedValue))
        SetInverted(invertedValue, MarkDirty::Yes);
    ImageProcessingType description;
    if (settings.GetProcessingType(description)) {
        SetFilterFrom(description);
        anatomicBackground = (description.flags & ImageProcessingType::kAnatomicBackground) != 0;
        automaticWindow = (description.flags & ImageProcessingType::kSubtractImageMasks) != 0;
    } else {
        anatomicBackground = false;
        automaticWindow = false;
    }
    WindowLevelPreset preset;
    // SetWindowLevelPreset picks the slot by kind, so the kind is checked against the slot it was
    // read from. Otherwise a preset of kind 3 found in the plain slot would overwrite the
    // subtracted one.
    if (settings.GetWindowLevelPreset(ViewSettings::Slot::Plain, preset) && IsPlainPresetKind(preset.kind))
        SetWindowLevelPreset(preset, MarkDirty::Yes);
    if (settings.GetWindowLevelPreset(ViewSettings::Slot::Subtracted, preset) && IsSubtractedPresetKind(preset.kind))
        SetWindowLevelPreset(preset, MarkDirty::Yes);
}

}
