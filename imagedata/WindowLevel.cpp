/*
 * Turns a frame's samples into display values by a window or a lookup table, and keeps the bitmap
 * header and palette that go with the result. State comes from a view or a saved record, is
 * changed through the setters, and settles in m_preset and the flags for inversion, colour map and
 * automatic mode. For output, PlanOutput picks the format, MakeDescriptor describes the mapping,
 * and MapFrame applies the table that TakeLut finds or builds. Presets are in rescaled values,
 * which ToStored takes back to stored ones. The preset, the LUT slots and the bitmap info each
 * have their own lock.
 */
#include "imagedata/WindowLevel.h"

#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/DICOM.h"
#include "imagedata/DataProperties.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Fusion.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Lut.h"
#include "imagedata/SectionViewDataProvider.h"
#include "imagedata/Source.h"
#include "imagedata/StageId.h"
#include "imagedata/Subtraction.h"
#include "platform/base/BitmapInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ImageData {
namespace {

constexpr std::int32_t kGreyMap = 0;
constexpr std::int32_t kGreyMapInverted = 3;

bool IsGreyIdentifier(std::int32_t id) { return id == kGreyMap || id == kGreyMapInverted; }

// Cuts downwards to thousandths: 1.2349 gives 1.234. Gammas that differ only beyond that reach the
// descriptors as equal values, so they do not call for a new table.
double RoundGamma(double gamma) { return std::floor(gamma * 1000.0) * 0.001; }

// A window bound turned into an integer: truncated, and NaN or values beyond any frame as 0
// or the limit, so that a broken preset cannot overflow the conversion.
double TruncateWindowValue(double value)
{
    // The NaN test has to come first: NaN compares false with both limits, so clamping would not
    // remove it.
    if (std::isnan(value))
        return 0;
    return std::trunc(std::clamp(value, -2147483648.0, 2147483647.0));
}

}

// Works in the levels of a subtraction result, whose zero level lies mid-range. With 16 bits,
// highBit 11 and a largest value of 3048, the spread from 2048 is 1000, which gives width 1000 and
// centre 2548: the window starts at the zero level. With anatomic background the width is 900 and
// the centre 2120, so that levels below zero fall inside the window too.
AutomaticWindow ComputeAutomaticWindow(std::int32_t maxValue, std::uint32_t bitsAllocated, std::int32_t highBit,
                                       bool anatomicBackground)
{
    AutomaticWindow result;
    std::int64_t zero = -1;
    if (bitsAllocated == 8)
        zero = 128;
    else if (bitsAllocated == 16 && highBit >= 0 && highBit < 16)
        zero = std::int64_t{1} << highBit;
    // Still -1 means that no zero level is known for the format; UpdateAutomaticWindow also gets
    // here by passing 0 bits. A largest value of 255 then gives width 255 and centre 127.
    if (zero < 0) {
        result.width = maxValue;
        result.centre = maxValue / 2; // NOLINT(bugprone-integer-division): the window is in whole levels
        return result;
    }
    // The absolute value keeps the width from going negative when the largest value lies below the
    // zero level: 2000 against 2048 gives 48.
    const std::int64_t spread = std::llabs(std::int64_t{maxValue} - zero);
    if (anatomicBackground) {
        result.width = std::trunc(0.9 * static_cast<double>(spread));
        result.centre = std::trunc(result.width * 0.08 + static_cast<double>(zero));
    } else {
        result.width = static_cast<double>(spread);
        result.centre = static_cast<double>(zero + spread / 2); // NOLINT(bugprone-integer-division): whole levels
    }
    return result;
}

WindowLevel::WindowLevel(std::uint32_t stageType, Graph* graph, ViewDataProvider& provider)
    : Processing(ManagedMemory::PoolReference::Processing, graph)
{
    m_stageType = static_cast<std::int32_t>(stageType);
    InitFromView(provider);
}

WindowLevel::WindowLevel(std::uint32_t stageType, Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = static_cast<std::int32_t>(stageType);
    m_colorMap = properties.colorMap;
    m_extendedGrey = properties.extendedGray;
    m_airSuppression = properties.airSuppression;
    m_smartInvert = properties.smartInvert;
    m_inverted = properties.inverted;
    m_anatomicBackground = properties.anatomicBackground;
    if (properties.presetSubtracted.kind == WindowLevelPreset::kKindAutomaticSubtracted) {
        m_automatic = true;
        // The saved values go in before the update, which leaves them alone when the graph has no
        // subtraction stage.
        m_preset = properties.presetSubtracted;
        UpdateAutomaticWindow(false);
    } else {
        m_preset = properties.GetActivePreset(nullptr);
    }
}

WindowLevel::~WindowLevel()
{
    // Out of the pool list before the slots go, so that no eviction reaches a half-gone stage.
    Unlink();
}

// Fills the state in layers, the later ones winning: global settings and the view's source, then a
// preset chosen by the kind of view, then the saved record if it is marked dirty for this stage.
// The record has to come last, as it overrides both the preset and the inversion taken from the
// image.
void WindowLevel::InitFromView(ViewDataProvider& provider)
{
    GlobalSettingsProvider& settings = GetGlobalSettingsProvider();
    m_extendedGrey = settings.ExtendiGray();
    auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider);
    DisplayedImageDataProvider* image = bitmap != nullptr ? bitmap->GetDisplayedImage() : nullptr;
    const std::string modality = image != nullptr ? image->GetModality() : std::string();
    if (bitmap != nullptr) {
        if (auto source = bitmap->GetSource()) {
            geometry = source->geometry;
            if ((provider.GetProcessingType().orientation & 2) != 0)
                std::swap(geometry.width, geometry.height);
        }
        m_inverted = provider.IsInverted();
        SetColorMap(provider.GetColorMap(), m_extendedGrey);
        m_airSuppression = settings.AirSuppression(modality);
        m_smartInvert = settings.SmartInvert(modality);
    }
    m_anatomicBackground = provider.IsSubtractionOn() ? provider.ShowsAnatomicBackground()
                                                      : settings.AnatomicBackgroundInDSA();

    auto* section = dynamic_cast<SectionViewDataProvider*>(&provider);
    if (section != nullptr && section->IsReprojection()) {
        // The window spans the whole range of the reprojection: a maximum of 4095 gives width 4096
        // and centre 2047.5.
        const double maximum = section->GetReprojectionMaximum();
        m_preset.width = maximum + 1;
        m_preset.centre = maximum * 0.5;
        m_preset.shape = WindowLevelPreset::kShapeLinear;
        m_preset.shapeValue = 0;
        m_preset.kind = WindowLevelPreset::kKindUser;
    } else if (section != nullptr && image != nullptr) {
        if (DICOM* frames = image->GetDataSource())
            geometry.photometric = frames->geometry.photometric;
        // Only width and centre are taken from the image's preset. The curve comes from the
        // settings for the modality, and is linear when ParseShapeName answers 0.
        const WindowLevelPreset current = image->GetCurrentWindowLevelPreset(false);
        m_preset.width = current.width;
        m_preset.centre = current.centre;
        m_preset.shapeValue = settings.DefaultShapeVal(modality);
        const std::int32_t shape = ParseShapeName(settings.TypeGrayScale(modality));
        m_preset.shape = shape != 0 ? static_cast<std::uint32_t>(shape) : WindowLevelPreset::kShapeLinear;
        m_preset.kind = WindowLevelPreset::kKindList;
    } else if (image != nullptr) {
        const bool subtracted = provider.IsSubtractionOn();
        // Once the view asks for the automatic window, the image's preset is not read; width and
        // centre are then up to UpdateAutomaticWindow.
        if (subtracted && provider.GetWindowLevelPreset().kind == WindowLevelPreset::kKindAutomaticSubtracted)
            m_automatic = true;
        m_inverted = image->IsInverted();
        if (!m_automatic) {
            m_preset = image->GetCurrentWindowLevelPreset(subtracted);
            if (m_preset.kind == WindowLevelPreset::kKindAutomaticSubtracted)
                m_automatic = true;
        }
    }

    DataProperties& record = provider.GetDataProperties();
    const auto stage = static_cast<unsigned>(m_stageType);
    // The dirty mark is cleared below, so the same change is not taken up a second time. A preset
    // that is empty or does not resolve is passed over, yet the inversion is still taken from the
    // record.
    if (record.IsStageDirty(stage)) {
        ImageProcessingType imageProcessing;
        const ImageProcessingType* processing = &record.processing;
        // The record's own processing selects the active preset only if it says something about
        // subtraction; otherwise that of the image does.
        if (!record.processing.subtractionSet && image != nullptr) {
            image->GetProcessingType(imageProcessing);
            processing = &imageProcessing;
        }
        WindowLevelPreset stored = record.GetActivePreset(processing);
        if (stored.kind != WindowLevelPreset::kKindNone && provider.ResolveWindowLevelPreset(stored)) {
            m_automatic = stored.kind == WindowLevelPreset::kKindAutomaticSubtracted;
            WindowLevelPreset own;
            if (stored.kind == WindowLevelPreset::kKindImageSubtracted && image != nullptr &&
                image->FindWindowLevelPresetByKind(WindowLevelPreset::kKindImageSubtracted, own))
                stored = own;
            m_preset = stored;
        }
        m_inverted = record.inverted;
        record.ClearStageDirty(stage);
    }
}

void WindowLevel::Release()
{
    Processing::Release();
    // Moved out under the lock but let go after it: these two outlive the inner block, so the
    // slots' references are not dropped while m_lutLock is held. TakeLut fills the empty slots
    // again.
    utility::intrusive_ptr<ImageDataLut::Lut> pixel;
    utility::intrusive_ptr<ImageDataLut::Lut> palette;
    {
        std::lock_guard lock(m_lutLock);
        pixel = std::move(m_pixelLut);
        palette = std::move(m_paletteLut);
    }
}

// Leaves the pool list before the cached frame goes, as the destructor does. The LUT slots stay,
// since TakeLut compares descriptors and replaces a table that no longer fits.
void WindowLevel::Invalidate()
{
    m_computed = false;
    Unlink();
    ReleaseCachedFrame();
}

// Returns a copy made under the lock, so that width and centre belong together even while
// UpdateAutomaticWindow is writing them.
WindowLevelPreset WindowLevel::GetPreset() const
{
    std::lock_guard lock(m_presetLock);
    return m_preset;
}

// The name means that this method takes m_presetLock itself; call it without holding the lock.
void WindowLevel::SetPresetLocked(const WindowLevelPreset& preset)
{
    std::lock_guard lock(m_presetLock);
    m_preset = preset;
}

// True would tell the setters that a change can show without a new frame from this stage, so that
// they keep the cached one and return false.
bool WindowLevel::DefersToPostZoom() { return false; }

// ToStored divides by these values and UpdateAutomaticWindow multiplies by them. Both have to get
// them here, or an automatic window would not come back to the levels it was computed in.
void WindowLevel::RescaleValues(double& slope, double& intercept) const
{
    // The graph's source when the chain starts at a frame selector, else the chain's first node.
    if (SelectedSource() != nullptr) {
        slope = m_graph->GetRescaleSlope(0);
        intercept = m_graph->GetRescaleIntercept(0);
        return;
    }
    const Data* start = ChainStart();
    slope = start != nullptr ? start->GetRescaleSlope() : GetRescaleSlope();
    intercept = start != nullptr ? start->GetRescaleIntercept() : GetRescaleIntercept();
}

// Inverts value = slope * stored + intercept. Width is a distance and takes only the slope: with
// slope 2 and intercept -1024, width 400 and centre 40 become 200 and 532.
WindowLevel::StoredWindow WindowLevel::ToStored(const WindowLevelPreset& preset) const
{
    double slope = 1, intercept = 0;
    RescaleValues(slope, intercept);
    StoredWindow window;
    window.width = preset.width / slope;
    window.centre = (preset.centre - intercept) / slope;
    return window;
}

// Null without a graph, without a frame selector at its stage, or when the selector has no source;
// callers then turn to ChainStart. The plain pointer holds no reference of its own.
Source* WindowLevel::SelectedSource() const
{
    auto* selector = m_graph != nullptr ? dynamic_cast<FrameSelector*>(m_graph->GetStage(kFrameSelectorStage)) : nullptr;
    return selector != nullptr ? selector->GetSource().get() : nullptr;
}

// Follows the inputs to the first node that is not a processing stage, or to a stage that has no
// input. A stage without input is its own start, so the result is not null.
const Data* WindowLevel::ChainStart() const
{
    const Data* node = this;
    while (const auto* stage = dynamic_cast<const Processing*>(node)) {
        if (stage->GetInput() == nullptr)
            return stage;
        node = stage->GetInput();
    }
    return node;
}

// Starts at the input, so this stage is not its own answer. A node that is not a processing stage
// ends the walk with null.
WindowLevel* WindowLevel::NearestWindowLevelUpChain() const
{
    for (Data* node = m_input; node != nullptr;) {
        if (auto* level = dynamic_cast<WindowLevel*>(node))
            return level;
        auto* stage = dynamic_cast<Processing*>(node);
        node = stage != nullptr ? stage->GetInput() : nullptr;
    }
    return nullptr;
}

// Asks the graph, not the view. The two can differ, and UpdateFromProvider uses that to notice a
// view that has stopped subtracting while its graph still does.
bool WindowLevel::GraphSubtracts() const
{
    return m_graph != nullptr && m_graph->GetStage(kSubtractionStage) != nullptr;
}

bool WindowLevel::ShowsFusedImage() const
{
    auto* fusion = m_graph != nullptr ? dynamic_cast<Fusion*>(m_graph->GetStage(kFusionStage)) : nullptr;
    return fusion != nullptr && fusion->GetFusedGraph() != nullptr;
}

utility::intrusive_ptr<Histogram::ValueCounts::Instance> WindowLevel::FetchValueCounts() const
{
    return m_graph != nullptr ? m_graph->GetValueCounts() : nullptr;
}

ColorMaps::ColorMap WindowLevel::GetDisplayColorMap() const
{
    if (!m_colorMap)
        return {};
    // Three conditions can each turn the map over: the inverted flag, photometric 0 and a
    // subtraction in the graph. Two of them cancel, so an inverted image with photometric 0 uses
    // the map as it is, and the same image in a subtracting graph uses it flipped.
    const bool flip = (m_inverted.load() != (geometry.photometric == 0)) != GraphSubtracts();
    return flip ? m_colorMap.Flipped() : m_colorMap;
}

ColorMaps::ColorMap WindowLevel::EffectiveDisplayColorMap() const
{
    // Without a map of its own the view shows grey: the grey map in the half the display needs.
    if (m_colorMap)
        return GetDisplayColorMap();
    // Same rule as in GetDisplayColorMap. The two have to stay in step, or choosing a colour map
    // would swap light and dark.
    const bool flip = (m_inverted.load() != (geometry.photometric == 0)) != GraphSubtracts();
    return ColorMaps::GetColorMap(flip ? kGreyMapInverted : kGreyMap);
}

// With a colour map set, the stage's own flag decides alone. Without one the global setting has to
// agree; it is asked on each call, so the answer can change without a setter being called.
bool WindowLevel::IsExtendedGreyActive() const
{
    if (m_colorMap)
        return m_extendedGrey;
    return m_extendedGrey && GetGlobalSettingsProvider().ExtendiGray();
}

bool WindowLevel::TakeAutoWindowChanged(bool clear)
{
    // Reading and clearing in one exchange keeps a change raised in between from being lost.
    return clear ? m_autoWindowChanged.exchange(false) : m_autoWindowChanged.load();
}

bool WindowLevel::TakeWindowChanged()
{
    return m_windowChanged.exchange(false);
}

void WindowLevel::InvalidateAndRebuild()
{
    Invalidate();
    RebuildPalette();
}

bool WindowLevel::SetPreset(const WindowLevelPreset& preset, ViewDataProvider* provider)
{
    // Automatic mode takes its window from the subtraction, so the numbers in the given preset are
    // not used. The result is true only when the mode went from off to on, as SetAutomatic may
    // choose the image's own preset and leave it off.
    if (preset.kind == WindowLevelPreset::kKindAutomaticSubtracted) {
        const bool wasOff = !m_automatic;
        const bool changed = SetAutomatic(true, provider) && wasOff && m_automatic;
        if (changed)
            m_windowChanged = true;
        return changed;
    }
    const WindowLevelPreset current = GetPreset();
    // A user window for the plain image and one for the subtracted image do not replace each
    // other.
    if ((preset.kind == WindowLevelPreset::kKindUser && current.kind == WindowLevelPreset::kKindUserSubtracted) ||
        (preset.kind == WindowLevelPreset::kKindUserSubtracted && current.kind == WindowLevelPreset::kKindUser))
        return false;
    // Resolved on a copy and before anything is stored, so a preset that the view cannot resolve
    // leaves the stage as it was.
    WindowLevelPreset resolved = preset;
    if (provider != nullptr && !provider->ResolveWindowLevelPreset(resolved))
        return false;

    WindowLevelPreset next = current;
    bool changed = false;
    // Notes whether a field really differs, so that setting the same preset again keeps the cached
    // frame.
    auto take = [&changed](auto& field, const auto& value) {
        if (!(field == value)) {
            field = value;
            changed = true;
        }
    };
    take(next.width, resolved.width);
    take(next.centre, resolved.centre);
    take(next.shapeValue, resolved.shapeValue);
    take(next.gamma, resolved.gamma);
    take(next.kind, resolved.kind);
    // Compared by object, not by content: an equal table held in another object counts as a
    // change.
    if (next.voiLutData.get() != resolved.voiLutData.get()) {
        next.voiLutData = resolved.voiLutData;
        changed = true;
    }
    take(next.shape, resolved.shape);
    next.name = resolved.name;   // A new name alone changes nothing shown.
    SetPresetLocked(next);
    // Any ordinary preset that gets this far ends automatic mode, or the next automatic update
    // would overwrite its width and centre.
    m_automatic = false;
    if (changed) {
        m_windowChanged = true;
        InvalidateAndRebuild();
    }
    return changed;
}

// The default that the image holds for the view's processing goes before its current preset,
// unless that default is of a plain kind.
WindowLevelPreset WindowLevel::ImagePresetFor(ViewDataProvider& provider, DisplayedImageDataProvider& image) const
{
    WindowLevelPreset preset = image.GetCurrentWindowLevelPreset(provider.IsSubtractionOn());
    const WindowLevelPreset forProcessing = image.GetDefaultWindowLevelPresetFor(&provider.GetProcessingType());
    if (!IsPlainPresetKind(forProcessing.kind))
        preset = forProcessing;
    return preset;
}

bool WindowLevel::SetAutomatic(bool on, ViewDataProvider* provider)
{
    // Compares with the old mode, so it has to stand before the branches below that set
    // m_automatic.
    if (on != m_automatic && m_extendedGreyInUse)
        Invalidate();
    auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(provider);
    DisplayedImageDataProvider* image = bitmap != nullptr ? bitmap->GetDisplayedImage() : nullptr;
    if (on) {
        WindowLevelPreset own;
        // A subtracted preset that comes with the image goes before a computed window; automatic
        // mode is then off although it was asked for.
        if (image != nullptr && image->FindWindowLevelPresetByKind(WindowLevelPreset::kKindImageSubtracted, own)) {
            SetPresetLocked(own);
            m_automatic = false;
        } else {
            m_automatic = true;
            // The result is not needed, as the frame is dropped either way. While the source is
            // loading, the old width and centre stay.
            UpdateAutomaticWindow(true);
        }
        InvalidateAndRebuild();
        return true;
    }
    if (image != nullptr && provider != nullptr)
        SetPresetLocked(ImagePresetFor(*provider, *image));
    if (provider != nullptr && ReenterAutomatic(*provider)) {
        InvalidateAndRebuild();
        return true;
    }
    return false;
}

// Turns automatic mode on again if the graph subtracts, the view's preset is not one of the other
// subtracted kinds, and the image has an active subtraction with an automatic preset. It sets just
// the flag; width and centre come from UpdateAutomaticWindow.
bool WindowLevel::ReenterAutomatic(ViewDataProvider& provider)
{
    if (m_automatic || !GraphSubtracts())
        return false;
    const std::int32_t kind = provider.GetWindowLevelPreset().kind;
    if (kind == WindowLevelPreset::kKindImageSubtracted || kind == WindowLevelPreset::kKindListSubtracted ||
        kind == WindowLevelPreset::kKindUserSubtracted)
        return false;
    auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider);
    DisplayedImageDataProvider* image = bitmap != nullptr ? bitmap->GetDisplayedImage() : nullptr;
    if (image == nullptr || !image->IsSubtractionActive() ||
        image->GetSubtractedWindowLevelPreset().kind != WindowLevelPreset::kKindAutomaticSubtracted)
        return false;
    m_automatic = true;
    return true;
}

bool WindowLevel::SetInverted(bool inverted)
{
    m_inverted = inverted;
    RebuildPalette();
    // The inversion can be in the pixels as well as in the palette. With both air suppression and
    // smart invert on, MakeDescriptor gives padding samples another value when m_inverted changes,
    // so the frame depends on the flag. A padding value of -1 means that there is none.
    const bool paddingIndependent = geometry.paddingValue == -1 || !m_airSuppression || !m_smartInvert;
    if (!m_extendedGreyInUse && paddingIndependent && DefersToPostZoom())
        return false;
    Invalidate();
    return true;
}

bool WindowLevel::SetColorMap(const ColorMaps::ColorMap& map, bool extendedGrey)
{
    // Worked out before the members change. IsExtendedGreyActive is compared too, because the
    // global setting may have changed while the stage's own flag did not. The last test catches a
    // frame still in extended grey after that has been turned off.
    const bool acts = !(map == m_colorMap) || extendedGrey != m_extendedGrey || extendedGrey != IsExtendedGreyActive() ||
                      (m_extendedGreyInUse && !extendedGrey);
    if (!acts)
        return false;
    m_extendedGrey = extendedGrey;
    m_colorMap = map;
    // The new map is already stored here, so this false means that the frame stays valid, not that
    // nothing changed.
    if (DefersToPostZoom() && !m_extendedGreyInUse)
        return false;
    InvalidateAndRebuild();
    return true;
}

// Leaves the extended grey flag alone and, unlike SetColorMap, drops the frame without asking
// DefersToPostZoom.
bool WindowLevel::SetColorMapOnly(const ColorMaps::ColorMap& map)
{
    if (map == m_colorMap)
        return false;
    m_colorMap = map;
    InvalidateAndRebuild();
    return true;
}

bool WindowLevel::SetDisplayBits(std::int32_t bits)
{
    if (bits == m_displayBits)
        return false;
    // PlanOutput derives the format from this value: 0 leaves extended grey possible, below 9
    // gives 8-bit samples, and from 9 on the depth is used itself, up to 16. A frame of the old
    // depth no longer fits.
    m_displayBits = bits;
    Invalidate();
    return true;
}

bool WindowLevel::SetAirSuppression(bool on)
{
    // Asked before and after the flag is set, since the frame has to go when the answer changes.
    const bool before = DefersToPostZoom();
    m_airSuppression = on;
    if (before == DefersToPostZoom() && !m_extendedGreyInUse)
        return false;
    Invalidate();
    return true;
}

bool WindowLevel::SetSmartInvert(bool on)
{
    m_smartInvert = on;
    if (DefersToPostZoom() && !m_extendedGreyInUse)
        return false;
    Invalidate();
    return true;
}

// Switches off only the mode; the last computed width and centre stay in the preset.
void WindowLevel::ResetAutomatic()
{
    m_automatic = false;
    InvalidateAndRebuild();
}

// Follows the view in one of three ways: recompute the automatic window while the view subtracts,
// return to the image's preset when only the graph still does, or else take over inversion and
// automatic mode. True means that the frame was dropped.
bool WindowLevel::UpdateFromProvider(ViewDataProvider& provider)
{
    auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider);
    DisplayedImageDataProvider* image = bitmap != nullptr ? bitmap->GetDisplayedImage() : nullptr;
    if (provider.IsSubtractionOn())
        m_anatomicBackground = provider.ShowsAnatomicBackground();
    bool changed = false;
    bool inverted = m_inverted;
    if (provider.IsSubtractionOn()) {
        // With no subtraction stage there is nothing to compute: UpdateAutomaticWindow returns
        // false, and the flag waits for a graph that has one.
        if (!GraphSubtracts())
            m_automatic = true;
        changed = UpdateAutomaticWindow(true);
    } else if (GraphSubtracts() && image != nullptr) {
        WindowLevelPreset preset = ImagePresetFor(provider, *image);
        if (provider.ResolveWindowLevelPreset(preset))
            SetPresetLocked(preset);
        changed = true;
    } else {
        // Kept in a local until it has been compared with m_inverted, which is set further down.
        inverted = provider.IsInverted();
        const bool automaticEntered = ReenterAutomatic(provider);
        changed = inverted != m_inverted || automaticEntered;
    }
    if (!changed)
        return false;
    m_inverted = inverted;
    Invalidate();
    // The info has to exist before the palette is rebuilt, as BuildPalette returns at once without
    // it.
    EnsureBitmapInfo();
    RebuildPalette();
    return true;
}

void WindowLevel::SaveState(DataProperties& properties)
{
    properties.EnableStage(kStageHistogram);
    properties.EnableStage(kStagePreZoomWindowLevel);
    properties.EnableStage(kStagePostZoomWindowLevel);
    properties.SetWindowLevelPreset(GetPreset(), MarkDirty::Yes);
    properties.automaticWindow = m_automatic;
    properties.SetInverted(m_inverted, MarkDirty::Yes);
    properties.airSuppression = m_airSuppression;
    properties.smartInvert = m_smartInvert;
    // A colour map already in the record is kept. Map and extended grey flag are written as a pair
    // or not at all.
    if (!properties.colorMap) {
        properties.colorMap = m_colorMap;
        properties.extendedGray = m_extendedGrey;
    }
}

// Puts the window computed from the subtraction into m_preset and tells whether width or centre
// moved. It is also false when nothing was computed: automatic mode off, no subtraction in the
// graph or, with loadTest, a source that is still loading.
bool WindowLevel::UpdateAutomaticWindow(bool loadTest)
{
    if (!m_automatic || !GraphSubtracts())
        return false;
    if (loadTest) {
        Source* source = SelectedSource();
        if (source == nullptr)
            source = dynamic_cast<Source*>(const_cast<Data*>(ChainStart()));
        if (source != nullptr && source->IsLoading())
            return false;
    }
    // The subtraction stage up the chain gives the zero level and the largest value.
    Processing* subtraction = nullptr;
    // A subtraction among this stage's own inputs goes first, and its sample format then tells
    // where the zero level lies. One found only through the graph is passed on with 0 bits below,
    // which gives a window from 0 to the largest value.
    for (Data* node = m_input; node != nullptr;) {
        auto* stage = dynamic_cast<Processing*>(node);
        if (stage == nullptr)
            break;
        if (stage->GetStageType() == static_cast<std::int32_t>(kSubtractionStage)) {
            subtraction = stage;
            break;
        }
        node = stage->GetInput();
    }
    const bool walkedToSubtraction = subtraction != nullptr;
    if (subtraction == nullptr)
        subtraction = m_graph->GetStage(kSubtractionStage);
    std::int32_t maxValue = 0;
    bool anatomicBackground = m_anatomicBackground;
    if (auto* stage = dynamic_cast<Subtraction*>(subtraction)) {
        maxValue = stage->GetMaxValue();
        anatomicBackground = stage->GetAnatomicBackground();
    } else {
        // Another node in the subtraction's place: its frame's largest sample.
        FrameData frame;
        subtraction->GetFrame(frame);
        maxValue = LargestSample(frame, subtraction->geometry);
    }
    const AutomaticWindow window =
        ComputeAutomaticWindow(maxValue, walkedToSubtraction ? subtraction->geometry.bitsAllocated : 0,
                               subtraction->geometry.highBit, anatomicBackground);

    double slope = 1, intercept = 0;
    RescaleValues(slope, intercept);
    // Goes from levels to rescaled values, the unit of presets: with slope 2 and intercept -1024,
    // width 900 and centre 2120 become 1800 and 3216, which ToStored turns into 900 and 2120
    // again.
    const double width = TruncateWindowValue(slope * window.width);
    const double centre = TruncateWindowValue(intercept + slope * window.centre);
    m_autoWindowChanged = true;
    std::lock_guard lock(m_presetLock);
    // Compared and written under one lock, so GetPreset returns either the old window or the new
    // one. Shape and gamma keep their values.
    const bool changed = width != m_preset.width || centre != m_preset.centre;
    m_preset.width = width;
    m_preset.centre = centre;
    m_preset.kind = WindowLevelPreset::kKindAutomaticSubtracted;
    return changed;
}

void WindowLevel::EnsureBitmapInfo()
{
    bool created = false;
    {
        std::lock_guard lock(m_bitmapLock);
        if (!m_bitmapInfo) {
            m_bitmapInfo.reset(new (std::nothrow) BITMAPINFO256{});
            created = m_bitmapInfo != nullptr;
        }
    }
    // Filled only after the lock is released, as RefreshHeader and WritePalette take it
    // themselves. The flag leaves this to the thread that made the info. If memory runs out, the
    // pointer stays null and the methods using it return early.
    if (created) {
        RefreshHeader();
        RebuildPalette();
    }
}

void WindowLevel::RefreshHeader()
{
    std::lock_guard lock(m_bitmapLock);
    if (!m_bitmapInfo)
        return;
    BITMAPINFOHEADER& header = m_bitmapInfo->bmiHeader;
    const std::uint32_t bitsPerSample =
        m_displayBits > 0 ? static_cast<std::uint32_t>(m_displayBits) : geometry.bitsAllocated;
    const auto samples = static_cast<std::uint32_t>(std::max(geometry.samplesPerPixel, 1));
    // The header's width comes from the stride, so that it includes the bytes that fill up a row:
    // 101 pixels of 8 bits in a stride of 104 give 104. The lower bound of 1 keeps the division
    // defined.
    const std::uint32_t bytesPerPixel = std::max<std::uint32_t>(1, samples * geometry.bitsAllocated / 8);
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(geometry.rowStride / bytesPerPixel);
    // A negative height marks a top-down bitmap, whose first row is the top one.
    header.biHeight = -static_cast<LONG>(geometry.height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(samples * bitsPerSample);
    header.biCompression = BI_RGB;
}

const BITMAPINFO256* WindowLevel::GetBitmapInfo()
{
    EnsureBitmapInfo();
    // MapFrame changes the geometry, so the header is brought up to date on each call. The pointer
    // returned is to the stage's own object and is used without the lock; it must not be kept past
    // ReleaseBitmapInfo.
    RefreshHeader();
    std::lock_guard lock(m_bitmapLock);
    return m_bitmapInfo.get();
}

void WindowLevel::ReleaseBitmapInfo()
{
    std::lock_guard lock(m_bitmapLock);
    m_bitmapInfo.reset();
}

// Matches the 256 entries to the frame format. For 16-bit grey they hold colours only, with no
// window in them. For 8-bit samples the window is folded in through a ramp that picks the colour
// for each sample value. Other formats leave the palette as it is.
void WindowLevel::BuildPalette(const FrameGeometry& format)
{
    {
        std::lock_guard lock(m_bitmapLock);
        if (!m_bitmapInfo)
            return;
    }
    const bool grey = format.samplesPerPixel == 1;
    if (format.bitsAllocated == 16 && grey) {
        const ColorMaps::ColorMap map = EffectiveDisplayColorMap();
        WritePalette(map, nullptr);
        return;
    }
    if (format.bitsAllocated != 8)
        return;
    ColorMaps::ColorMap map = EffectiveDisplayColorMap();
    // Three-sample frames do not take the chosen colour map. They get grey, turned over by the
    // inverted flag and photometric 0 alone.
    if (format.samplesPerPixel == 3)
        map = ColorMaps::GetColorMap((m_inverted.load() != (format.photometric == 0)) ? kGreyMapInverted : kGreyMap);
    const WindowLevelPreset preset = GetPreset();
    std::array<std::uint8_t, 256> ramp{};
    for (std::uint32_t i = 0; i < 256; ++i)
        ramp[i] = static_cast<std::uint8_t>(i);
    // In these cases entry i keeps colour i and the palette carries no window. The value counts,
    // the table data and the separate value for padding samples go only into the descriptor that
    // MakeDescriptor builds.
    const bool identity = (format.paddingValue != -1 && m_airSuppression) ||
                          preset.shape == WindowLevelPreset::kShapeHistogram ||
                          preset.shape == WindowLevelPreset::kShapeData;
    if (!identity) {
        std::unique_ptr<ImageDataLut::LutDescriptor> descriptor;
        const StoredWindow window = ToStored(preset);
        if (preset.shape == WindowLevelPreset::kShapeExponential || preset.shape == WindowLevelPreset::kShapeSigmoid) {
            std::unique_ptr<ImageDataLut::ShapedLutDescriptor> shaped;
            if (preset.shape == WindowLevelPreset::kShapeExponential)
                shaped = std::make_unique<ImageDataLut::ExponentialLutDescriptor>();
            else
                shaped = std::make_unique<ImageDataLut::SigmoidLutDescriptor>();
            shaped->width = window.width;
            shaped->centre = window.centre;
            // The preset holds the shape value in hundredths: 250 gives a factor of 2.5.
            shaped->shapeFactor = preset.shapeValue / 100.0;
            descriptor = std::move(shaped);
        } else {
            auto linear = std::make_unique<ImageDataLut::LinearLutDescriptor>();
            linear->width = window.width;
            linear->centre = window.centre;
            descriptor = std::move(linear);
        }
        descriptor->inputBits = 8;
        descriptor->inputSamples = 1;
        descriptor->outputBits = 8;
        descriptor->outputSamples = 1;
        descriptor->outputMax = 255;
        descriptor->gamma = RoundGamma(preset.gamma);
        // The map chosen above already carries the inversion; a second one here would cancel it.
        descriptor->inverted = false;
        // Without a table the ramp keeps its identity values. The palette has a LUT slot of its
        // own, so it and the pixel LUT do not push each other out.
        if (auto lut = TakeLut(m_paletteLut, *descriptor); lut && lut->GetTable() != nullptr)
            for (std::uint32_t i = 0; i < 256; ++i)
                ramp[i] = static_cast<std::uint8_t>(std::min<std::uint32_t>(lut->GetValue(i), 255));
    }
    WritePalette(map, &ramp);
}

void WindowLevel::WritePalette(const ColorMaps::ColorMap& map, const std::array<std::uint8_t, 256>* ramp)
{
    const ColorMaps::ColorMapForm* form = map.GetForm();
    std::lock_guard lock(m_bitmapLock);
    // Checked again, since the lock was free after BuildPalette's test and ReleaseBitmapInfo may
    // have run.
    if (!m_bitmapInfo)
        return;
    for (std::uint32_t i = 0; i < 256; ++i) {
        const std::uint32_t index = ramp != nullptr ? (*ramp)[i] : i;
        // Colours are 0xRRGGBB. Without a form the index fills all three parts: 128 gives
        // 0x808080.
        const std::uint32_t colour = form != nullptr ? form->table[index] : index * 0x010101u;
        RGBQUAD& entry = m_bitmapInfo->bmiColors[i];
        entry.rgbBlue = static_cast<BYTE>(colour & 0xFF);
        entry.rgbGreen = static_cast<BYTE>((colour >> 8) & 0xFF);
        entry.rgbRed = static_cast<BYTE>((colour >> 16) & 0xFF);
        entry.rgbReserved = 0;
    }
}

// Decides on the output format and on where the inversion happens, without changing the stage;
// MapFrame puts the plan into effect.
WindowLevel::MappingPlan WindowLevel::PlanOutput(const FrameGeometry& input, bool postZoom) const
{
    MappingPlan plan;
    plan.output = input;
    const ColorMaps::ColorMap display = EffectiveDisplayColorMap();
    const bool samplesOne = input.samplesPerPixel == 1;
    const std::uint32_t samples = static_cast<std::uint32_t>(std::max(input.samplesPerPixel, 1));
    if (m_displayBits == 0 && IsExtendedGreyActive() && !ShowsFusedImage() && samplesOne &&
        IsGreyIdentifier(display.GetIdentifier())) {
        plan.extendedGrey = true;
        if (postZoom) {
            plan.output.bitsAllocated = 8;
            plan.output.highBit = 7;
            plan.output.samplesPerPixel = 4;
            plan.output.rowStride = input.width * 4;
            plan.inverted = display.GetIdentifier() == kGreyMapInverted;
        } else {
            // Before the zoom the frame keeps one 16-bit sample. highBit 10 allows values up to
            // 2047, enough for the maximum of 1530 set in MakeDescriptor. The inversion is left to
            // the post-zoom plan, so that it is not done twice.
            plan.output.bitsAllocated = 16;
            plan.output.highBit = 10;
            plan.output.samplesPerPixel = 1;
            plan.output.rowStride = input.width * 2;
            plan.inverted = false;
        }
    } else if (m_displayBits < 9) {
        plan.output.bitsAllocated = 8;
        plan.output.highBit = 7;
        // Rows are rounded up to four bytes: 101 pixels take 104 bytes, or 304 with three samples.
        // One-sample frames are not inverted here, because their palette does it.
        plan.output.rowStride = (input.width * samples + 3) & ~3u;
        plan.inverted = !samplesOne && m_inverted;
    } else {
        // A depth of 10 is stored in 16 bits with highBit 9. The inversion goes into the samples,
        // with photometric 0 counting as one more, since 256 palette entries cannot cover such
        // values.
        const auto bits = static_cast<std::uint32_t>(std::min(m_displayBits, 16));
        plan.output.bitsAllocated = (bits + 7) / 8 * 8;
        plan.output.highBit = static_cast<std::int32_t>(bits) - 1;
        plan.output.rowStride = input.width * (plan.output.bitsAllocated / 8) * samples;
        plan.inverted = m_inverted.load() != (input.photometric == 0);
    }
    return plan;
}

std::unique_ptr<ImageDataLut::LutDescriptor>
WindowLevel::MakeDescriptor(const FrameGeometry& input, const MappingPlan& plan, const WindowLevelPreset& preset,
                            const StoredWindow& window,
                            const utility::intrusive_ptr<Histogram::ValueCounts::Instance>& counts) const
{
    using namespace ImageDataLut;
    std::unique_ptr<LutDescriptor> descriptor;
    bool ignorePadding = plan.ignorePadding;
    switch (preset.shape) {
    case WindowLevelPreset::kShapeHistogram: {
        auto d = std::make_unique<HistogramLutDescriptor>();
        d->width = window.width;
        d->centre = window.centre;
        d->histogram = counts;
        descriptor = std::move(d);
        break;
    }
    case WindowLevelPreset::kShapeData: {
        auto d = std::make_unique<DataLutDescriptor>();
        d->voiLutData = preset.voiLutData;
        d->widthAdjust = window.width;
        d->centreAdjust = window.centre;
        descriptor = std::move(d);
        break;
    }
    default:
        // A curve needs a shape value other than 0 and a window wider than one level; without them
        // the mapping falls back to linear.
        if ((preset.shape == WindowLevelPreset::kShapeSigmoid || preset.shape == WindowLevelPreset::kShapeExponential) &&
            preset.shapeValue != 0 && window.width > 1) {
            std::unique_ptr<ShapedLutDescriptor> d;
            if (preset.shape == WindowLevelPreset::kShapeSigmoid)
                d = std::make_unique<SigmoidLutDescriptor>();
            else
                d = std::make_unique<ExponentialLutDescriptor>();
            d->width = window.width;
            d->centre = window.centre;
            d->shapeFactor = preset.shapeValue / 100.0;
            descriptor = std::move(d);
        } else {
            auto d = std::make_unique<LinearLutDescriptor>();
            d->width = window.width;
            d->centre = window.centre;
            // With a window this narrow, padding samples go through the mapping like the others
            // instead of getting a value of their own.
            if (window.width <= 1)
                ignorePadding = true;
            descriptor = std::move(d);
        }
        break;
    }
    descriptor->inputBits = static_cast<std::int32_t>(input.bitsAllocated);
    descriptor->inputSamples = input.samplesPerPixel;
    descriptor->outputBits = static_cast<std::int32_t>(plan.output.bitsAllocated);
    descriptor->outputSamples = plan.output.samplesPerPixel;
    // highBit 7 gives 255, highBit 9 gives 1023.
    descriptor->outputMax = plan.extendedGrey ? 1530 : static_cast<std::int32_t>((1u << (plan.output.highBit + 1)) - 1);
    descriptor->gamma = RoundGamma(preset.gamma);
    descriptor->inverted = plan.inverted;
    if (!ignorePadding && input.paddingValue != -1 && m_airSuppression) {
        std::int32_t first = input.paddingValue;
        // The limit may lie on either side of the padding value, or be -1 for a single value: 2000
        // with limit 1900 gives the range 1900 to 2000. A negative lower end is raised to 0 before
        // the unsigned cast.
        std::int32_t last = input.paddingRangeLimit == -1 ? input.paddingValue : input.paddingRangeLimit;
        if (last < first)
            std::swap(first, last);
        // Smart invert swaps the padding value so that it looks the same once the palette has
        // turned over. With 8 bits and photometric 1 the value is 0, and 255 when inverted; with
        // photometric 0 it is 255, and 0 when inverted. Without smart invert the value stays, and
        // the padding turns over with the image.
        const std::int32_t g = m_inverted && m_smartInvert ? descriptor->outputMax : 0;
        descriptor->overrideFirst = static_cast<std::uint32_t>(std::max(first, 0));
        descriptor->overrideLast = last;
        descriptor->overrideValue = input.photometric == 1 ? g : descriptor->outputMax - g;
    }
    return descriptor;
}

// Keeps one table per slot and reuses it while the descriptor compares equal. A new one is built
// outside the lock, so other threads are not held up. Two threads may then build at the same time:
// each returns its own table, and the later one stays in the slot.
utility::intrusive_ptr<ImageDataLut::Lut> WindowLevel::TakeLut(utility::intrusive_ptr<ImageDataLut::Lut>& slot,
                                                               const ImageDataLut::LutDescriptor& descriptor)
{
    {
        std::lock_guard lock(m_lutLock);
        if (slot && slot->GetDescriptor().Compare(descriptor) == 0)
            return slot;
    }
    utility::intrusive_ptr<ImageDataLut::Lut> lut = descriptor.GetLut();
    utility::intrusive_ptr<ImageDataLut::Lut> previous;
    {
        std::lock_guard lock(m_lutLock);
        previous = std::exchange(slot, lut);
    }
    return lut;
}

utility::intrusive_ptr<ImageDataLut::Lut> WindowLevel::TakePixelLut(const ImageDataLut::LutDescriptor& descriptor)
{
    return TakeLut(m_pixelLut, descriptor);
}

// Sized from geometry, which must hold the output format first. The product is taken in 64 bits,
// as a stride of 70000 by 70000 rows exceeds 32. If no memory is granted, the frame is returned
// unfilled and MapFrame gives up.
FrameData WindowLevel::AllocateOutput()
{
    ManagedMemory::Token token = AllocateToken(std::uint64_t{geometry.rowStride} * geometry.height);
    FrameData out;
    if (token.IsEmpty())
        return out;
    LendFrame(out, new ImageFrameRelease_Token(std::move(token)));
    return out;
}

FrameData WindowLevel::MapFrame(const FrameData& input, const FrameGeometry& inputFormat, const MappingPlan& plan,
                                const WindowLevelPreset& preset, const StoredWindow& window,
                                const utility::intrusive_ptr<Histogram::ValueCounts::Instance>& counts)
{
    // Set before AllocateOutput, which sizes the frame from it. For the same reason inputFormat
    // must not refer to this stage's geometry: MakeDescriptor reads it only afterwards.
    geometry = plan.output;
    FrameData out = AllocateOutput();
    if (!out.IsValid())
        return out;
    bool applied = false;
    if (auto descriptor = MakeDescriptor(inputFormat, plan, preset, window, counts)) {
        if (auto lut = TakeLut(m_pixelLut, *descriptor))
            applied = lut->Apply(input, out);
    }
    // Without a usable table the frame is cleared, so that leftover memory contents are not shown.
    if (!applied)
        std::memset(out.pixels, 0, out.byteSize);
    return out;
}

std::int32_t WindowLevel::LargestSample(const FrameData& frame, const FrameGeometry& format)
{
    if (!frame.IsValid() || format.width == 0 || format.height == 0)
        return 0;
    const std::uint64_t samples = std::uint64_t{format.width} * static_cast<std::uint32_t>(std::max(format.samplesPerPixel, 1));
    const std::uint32_t bytes = format.bitsAllocated / 8;
    // The last row needs only its samples, not the whole stride: 10 rows of 101 bytes at stride
    // 104 need 104 * 9 + 101 = 1037 bytes. A smaller buffer gives 0 instead of a read past its
    // end.
    if ((bytes != 1 && bytes != 2) || std::uint64_t{format.rowStride} * (format.height - 1) + samples * bytes > frame.byteSize)
        return 0;
    std::int32_t largest = 0;
    for (std::uint32_t y = 0; y < format.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::uint64_t{format.rowStride} * y;
        for (std::uint64_t i = 0; i < samples; ++i) {
            std::int32_t v = row[i];
            if (bytes == 2) {
                std::uint16_t s;
                // Copied because a row need not be aligned for 16-bit access. Samples count as
                // unsigned, so 0xFFFF is 65535.
                std::memcpy(&s, row + 2 * i, 2);
                v = s;
            }
            largest = std::max(largest, v);
        }
    }
    return largest;
}

}
