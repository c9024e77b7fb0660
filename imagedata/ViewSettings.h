#pragma once
// A bag of optional view settings handed from one view to others (synchronisation, copying a
// layout). Each setting is absent, reset to its default, or set.
#include "imagedata/ImageProcessingType.h"
#include "imagedata/WindowLevelPreset.h"
#include <cstdint>

namespace ImageData {
class SubtractionMasksGroup;

class ViewSettings {
public:
    // States of an optional setting.
    static constexpr std::int32_t kAbsent = -1;
    static constexpr std::int32_t kReset = 0;
    static constexpr std::int32_t kSet = 1;

    // Items named by IsEmptyFor and Clear.
    static constexpr unsigned kResetAll = 0x01;
    static constexpr unsigned kZoom = 0x02;
    static constexpr unsigned kPan = 0x04;
    static constexpr unsigned kZoomAndPan = kZoom | kPan;
    static constexpr unsigned kInverted = 0x08;
    static constexpr unsigned kPresets = 0x10;
    static constexpr unsigned kProcessing = 0x20;
    static constexpr unsigned kAlignment = 0x40;

    enum class Slot { Plain, Subtracted };

    // A relative window/level change: the relative width and centre (real numbers, a width of
    // 0.5 halves the reference's) and the reference and given presets.
    struct Fusion {
        double first = 0;
        double second = 0;
        WindowLevelPreset presets[2];
    };

    ViewSettings() = default;
    ViewSettings(const ViewSettings&) = default;
    ViewSettings& operator=(const ViewSettings&) = default;
    virtual ~ViewSettings() = default;

    // True when every item named in `items` is absent.
    virtual bool IsEmptyFor(unsigned items) const;
    virtual bool IsEmpty() const;
    // Every item reset (with `reset`) or made absent. With `reset`, a processing description
    // whose subtraction or background was set explicitly keeps them and loses only its
    // orientation and filter.
    virtual void SetAll(bool reset);

    // Each getter copies the item out and tells whether it is set; otherwise the default.
    bool GetZoom(double& value) const;
    bool GetPan(double& x, double& y) const;
    bool GetZoomAndPan(double& zoomValue, double& x, double& y) const;
    bool GetInverted(bool& value) const;
    bool GetProcessingType(ImageProcessingType& value) const;
    bool GetAlignment(std::int32_t& value) const;
    bool GetWindowLevelPreset(Slot slot, WindowLevelPreset& value) const;
    bool GetThirdPreset(WindowLevelPreset& value) const;
    bool GetFusionSettings(Fusion& value) const;
    bool IsPresetReset(Slot slot) const;
    // The slot is set, or fusion settings are present whose first preset belongs to the slot.
    bool HasPresetFor(Slot slot) const;

    void SetZoom(double value);
    void SetPan(double x, double y);
    void SetZoomAndPan(double zoomValue, double x, double y);
    void SetInverted(bool value);
    // Into the slot the preset's kind selects (other kinds are ignored); removes fusion settings.
    void SetWindowLevelPreset(const WindowLevelPreset& preset);
    // Any kind but the subtracted ones.
    void SetThirdPreset(const WindowLevelPreset& preset);
    // The preset states := value - 1 (1: reset, 0: absent); removes fusion settings.
    void SetPresetStates(bool includeThird, std::int32_t value);
    void SetFusionSettings(const Fusion& value);
    // Replaces the horizontal bits when `code` has any, the vertical bits likewise; starts
    // from centred when no alignment is present.
    void SetAlignment(std::int32_t code);
    void SetSubtraction(bool on, const SubtractionMasksGroup* group, const bool* background);
    void SetAnatomicBackground(bool on);
    void SetFilter(std::uint32_t kind, std::int32_t level);
    void SetOrientation(const std::int32_t* code, bool resetAllowed);
    void ApplyOrientationOperation(ImageProcessingType::OrientationOperation operation);
    void MergeProcessing(const ImageProcessingType* source, bool selective, bool resetAllowed);

    // Makes the named items absent.
    void Clear(unsigned items);
    // Drops subtraction and background; the description stops being present when nothing of
    // it is left.
    void ClearSubtractionSetting();
    // Null does nothing; `full` copies; otherwise each item of `source` is taken as it is set.
    void Merge(const ViewSettings* source, bool full, bool resetAllowed);
    // A full copy of `source` without its zoom, pan, processing and alignment.
    static ViewSettings CopyWithoutView(const ViewSettings& source);

    bool resetAll = false;
    double zoom = 1.0;
    std::int32_t zoomState = kAbsent;
    double panX = 0;
    double panY = 0;
    std::int32_t panState = kAbsent;
    bool inverted = false;
    std::int32_t invertedState = kAbsent;
    WindowLevelPreset presetSubtracted;
    std::int32_t presetSubtractedState = kAbsent;
    WindowLevelPreset presetPlain;
    std::int32_t presetPlainState = kAbsent;
    WindowLevelPreset presetThird;
    std::int32_t presetThirdState = kAbsent;
    ImageProcessingType processing;
    bool processingPresent = false;
    std::int32_t alignment = 17;
    bool alignmentPresent = false;
    Fusion fusion;
    bool fusionPresent = false;

private:
    void MarkProcessingSet();
};

}
