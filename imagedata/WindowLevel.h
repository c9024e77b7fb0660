#pragma once
// The state both window/level stages share: window, shape, inversion, colour map, display bits,
// the padding options, the automatic window of subtracted displays, the two LUT slots and the
// bitmap header with its palette. The graph forwards every setter to both stages; the stage
// before zooming decides whether it maps the values itself, the stage after zooming maps what is
// still unmapped. For 8-bit grey data the window usually goes into the palette only.
#include "imagedata/ColorMap.h"
#include "imagedata/Histogram.h"
#include "imagedata/LutDescriptor.h"
#include "imagedata/Processing.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/base/Forward.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace ImageDataLut {
class Lut;
}

namespace ImageData {
class DisplayedImageDataProvider;
class Source;

// The window of a subtracted display from the largest value M of the subtraction result.
// `bitsAllocated` and `highBit` are those of the subtraction output (0 without a subtraction
// stage); width and centre are in stored values and truncated to integers.
struct AutomaticWindow {
    double width = 0;
    double centre = 0;
};
AutomaticWindow ComputeAutomaticWindow(std::int32_t maxValue, std::uint32_t bitsAllocated, std::int32_t highBit,
                                       bool anatomicBackground);

class WindowLevel : public Processing {
public:
    WindowLevel(std::uint32_t stageType, Graph* graph, ViewDataProvider& provider);
    WindowLevel(std::uint32_t stageType, Graph* graph, const DataProperties& properties);
    ~WindowLevel() override;

    // Drops the cached frame and both LUT slots.
    void Release() override;
    // Drops the cached frame only: the LUT last used stays in its slot for the next frame.
    void Invalidate() override;
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    void SaveState(DataProperties& properties) override;

    // Whether the stage before zooming leaves the mapping to the stage after it; false here.
    virtual bool DefersToPostZoom();
    bool GetAirSuppression() const { return m_airSuppression; }
    bool GetSmartInvert() const { return m_smartInvert; }
    // Fills the palette for frames of the given format (nothing before the header exists).
    void BuildPalette(const FrameGeometry& format);
    // Fills the palette for the format this stage's palette describes.
    virtual void RebuildPalette() {}

    // Setters: each returns whether the stage's output changed.
    bool SetPreset(const WindowLevelPreset& preset, ViewDataProvider* provider);
    bool SetAutomatic(bool on, ViewDataProvider* provider);
    bool SetInverted(bool inverted);
    bool SetColorMap(const ColorMaps::ColorMap& map, bool extendedGrey);
    bool SetColorMapOnly(const ColorMaps::ColorMap& map);
    bool SetDisplayBits(std::int32_t bits);
    bool SetAirSuppression(bool on);
    bool SetSmartInvert(bool on);
    void ResetAutomatic();

    WindowLevelPreset GetPreset() const;
    bool IsInverted() const { return m_inverted; }
    bool IsAutomatic() const { return m_automatic; }
    // The current window's width in stored values of the chain's first node.
    double GetStoredWindowWidth() const { return ToStored(GetPreset()).width; }
    std::int32_t GetDisplayBits() const { return m_displayBits; }
    bool IsExtendedGreyInUse() const { return m_extendedGreyInUse; }
    ColorMaps::ColorMap GetColorMap() const { return m_colorMap; }
    // The colour map in the half the display needs: the stored half flipped when (inverted XOR
    // lowest-value-white) differs from whether the graph subtracts.
    ColorMaps::ColorMap GetDisplayColorMap() const;
    bool IsExtendedGreyActive() const;
    bool TakeAutoWindowChanged(bool clear);
    // Whether a preset setter changed the window since the last take; the take clears it.
    bool TakeWindowChanged();

    // The header and palette describing the output frame; created on first use, refreshed from
    // the current geometry afterwards. Null when it cannot be allocated. The block stays valid
    // until ReleaseBitmapInfo or the stage's destruction.
    const BITMAPINFO256* GetBitmapInfo();
    void ReleaseBitmapInfo();

protected:
    // The window in stored units of the node's input.
    struct StoredWindow {
        double width = 0;
        double centre = 0;
    };
    // How a frame is mapped: the output geometry and the descriptor's choices.
    struct MappingPlan {
        FrameGeometry output;
        bool extendedGrey = false;
        bool inverted = false;
        bool ignorePadding = false;
    };

    StoredWindow ToStored(const WindowLevelPreset& preset) const;
    // The format the mapping writes, from the display depth and the colour map: extended grey
    // (16-bit levels before zooming, 32-bit colours after), 8 bits, or 9 to 16 bits.
    MappingPlan PlanOutput(const FrameGeometry& input, bool postZoom) const;
    // Builds the descriptor, takes the LUT through the pixel slot and applies it from `input` to
    // a new frame of `plan.output`; zero-filled when no LUT applies. Empty when the buffer cannot
    // be allocated.
    FrameData MapFrame(const FrameData& input, const FrameGeometry& inputFormat, const MappingPlan& plan,
                       const WindowLevelPreset& preset, const StoredWindow& window,
                       const utility::intrusive_ptr<Histogram::ValueCounts::Instance>& counts);
    // A new frame of this node's geometry, its buffer from the processing pool; `fill` writes it.
    FrameData AllocateOutput();
    // The LUT descriptor of the preset's shape (histogram, data, sigmoid, exponential, else
    // linear) for this input and output, with the padding range overridden under air
    // suppression. Never null: a shape it does not know maps linearly.
    std::unique_ptr<ImageDataLut::LutDescriptor> MakeDescriptor(
        const FrameGeometry& input, const MappingPlan& plan, const WindowLevelPreset& preset,
        const StoredWindow& window, const utility::intrusive_ptr<Histogram::ValueCounts::Instance>& counts) const;
    // The LUT of `descriptor` from `slot` when it was made for an equal one, else from the cache.
    utility::intrusive_ptr<ImageDataLut::Lut> TakeLut(utility::intrusive_ptr<ImageDataLut::Lut>& slot,
                                                      const ImageDataLut::LutDescriptor& descriptor);
    // TakeLut through the slot of the LUT that maps pixels.
    utility::intrusive_ptr<ImageDataLut::Lut> TakePixelLut(const ImageDataLut::LutDescriptor& descriptor);

    // Recomputes the automatic window (kind 6); true when width or centre changed. Without
    // `loadTest` a source still loading does not hold it back.
    bool UpdateAutomaticWindow(bool loadTest);
    // The largest sample of a frame of `format`; 0 for an empty frame or other depths.
    static std::int32_t LargestSample(const FrameData& frame, const FrameGeometry& format);
    // The display colour map, the grey map in the needed half when the view set none.
    ColorMaps::ColorMap EffectiveDisplayColorMap() const;
    void RefreshHeader();
    // Entry i = the map's colour at ramp[i] (at i without a ramp).
    void WritePalette(const ColorMaps::ColorMap& map, const std::array<std::uint8_t, 256>* ramp);
    // Whether the graph holds a subtraction stage.
    bool GraphSubtracts() const;
    // The source of the chain's frame selector, or null.
    Source* SelectedSource() const;
    // The rescale values that turn this chain's samples into real values.
    void RescaleValues(double& slope, double& intercept) const;
    // The first node of the chain (whose rescale values turn samples into real values).
    const Data* ChainStart() const;
    // The nearest window/level stage up the chain, or null.
    WindowLevel* NearestWindowLevelUpChain() const;
    // Whether a fused image is combined after these stages (extended grey is off then).
    bool ShowsFusedImage() const;
    utility::intrusive_ptr<Histogram::ValueCounts::Instance> FetchValueCounts() const;
    // Invalidates and refreshes the palette (the common tail of most setters).
    void InvalidateAndRebuild();
    void EnsureBitmapInfo();
    void SetPresetLocked(const WindowLevelPreset& preset);
    // Switches automatic mode back on when a subtracting graph shows an active subtraction whose
    // own preset is the automatic one, unless the view's preset is a subtracted one; true when it
    // did.
    bool ReenterAutomatic(ViewDataProvider& provider);
    // The image's preset for the view's subtraction state, as switching automatic mode off reads it.
    WindowLevelPreset ImagePresetFor(ViewDataProvider& provider, DisplayedImageDataProvider& image) const;

    std::int32_t m_displayBits = 0;
    bool m_airSuppression = false;
    bool m_smartInvert = false;
    ColorMaps::ColorMap m_colorMap;
    std::atomic<bool> m_autoWindowChanged{false};
    std::atomic<bool> m_windowChanged{false};
    std::atomic<bool> m_automatic{false};
    std::atomic<bool> m_inverted{false};
    std::atomic<bool> m_extendedGreyInUse{false};
    bool m_extendedGrey = false;
    // Whether the subtraction shows the full signed difference: the view's choice when it
    // subtracts, else the process setting; read for the automatic window.
    bool m_anatomicBackground = false;

private:
    void InitFromView(ViewDataProvider& provider);

    // Guards the preset: the automatic window is recomputed on whatever thread computes a frame.
    mutable std::mutex m_presetLock;
    WindowLevelPreset m_preset;

    // Guards the header block while it is created, refreshed, filled or dropped.
    std::mutex m_bitmapLock;
    std::unique_ptr<BITMAPINFO256> m_bitmapInfo;

    // The stage lock: guards the two LUT slots only. LUTs leaving a slot are released after it
    // is left (a LUT's last release may free accounted buffers, which takes the memory lock).
    std::mutex m_lutLock;
    utility::intrusive_ptr<ImageDataLut::Lut> m_pixelLut;
    utility::intrusive_ptr<ImageDataLut::Lut> m_paletteLut;
};

}
