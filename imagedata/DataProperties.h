#pragma once
// The parameter record from which a graph and its stages are built and into which they save
// their state: geometry, the enabled and dirty stage masks, the two window/level preset slots,
// zoom, pan, alignment, frame index, sub-fusion ranges, colour map and processing description.
#include "core/events/intrusive_ptr.h"
#include "dicom/Forward.h"
#include "imagedata/ColorMap.h"
#include "imagedata/FrameGeometry.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/IntensityCurve.h"
#include "imagedata/WindowLevelPreset.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ImageData {
class Data;
class SubtractionMasksGroup;
class ViewSettings;
class ViewDataProvider;

// Stage identifiers; each is also the bit number of the stage in the record's masks.
inline constexpr unsigned kStageFrameSelector = 1;
inline constexpr unsigned kStageSubFusion = 3;
inline constexpr unsigned kStageSubtraction = 4;
inline constexpr unsigned kStageFilter = 5;
inline constexpr unsigned kStageThumbnail = 6;
inline constexpr unsigned kStageHistogram = 7;
inline constexpr unsigned kStageRotate = 8;
inline constexpr unsigned kStagePreZoomWindowLevel = 9;
inline constexpr unsigned kStageZoomPan = 10;
inline constexpr unsigned kStagePostZoomWindowLevel = 11;
inline constexpr unsigned kStageFusion = 12;

// Alignment of the image in the view: bits 4 to 6 horizontally (0x20 left, 0x40 right,
// otherwise centred), bits 0 to 2 vertically (2 top, 4 bottom, otherwise centred).
inline constexpr std::int32_t kAlignCentred = 17;
inline constexpr std::int32_t kAlignHorizontalBits = 0x70;
inline constexpr std::int32_t kAlignVerticalBits = 0x07;

// Whether a setter marks the stages that apply the value as dirty.
enum class MarkDirty { No, Yes };

class DataProperties {
public:
    struct Rect {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Vector {
        double x = 0, y = 0;
    };
    struct Size {
        std::int32_t width = 0, height = 0;
    };
    struct Spacing {
        double row = 0, column = 0;
    };
    // First and second pair of a sub-fusion range; -1 throughout when none was set.
    using SubFusionRanges = std::array<std::int32_t, 4>;

    // With a node: its geometry; without: all zero but photometric 1.
    explicit DataProperties(const Data* node = nullptr);
    DataProperties(const DataProperties& other);
    DataProperties& operator=(const DataProperties& other);
    virtual ~DataProperties();

    // Every field to its default; reads the extended-grey option from the settings provider.
    void Init(const Data* node);
    void ResetProcessing();

    // Stage numbers above 31 are ignored: reads give false, writes change nothing.
    bool HasStage(unsigned stage) const;
    void EnableStage(unsigned stage);
    void DisableStage(unsigned stage);
    bool IsStageDirty(unsigned stage) const;
    void MarkStageDirty(unsigned stage);
    void ClearStageDirty(unsigned stage);

    // Kinds 1, 3, 5, 6 go to the subtracted slot, 0, 2, 4 to the plain one, others nowhere.
    void SetWindowLevelPreset(const WindowLevelPreset& preset, MarkDirty mark);
    // The subtracted slot when `processing` (or, when null, the record's) subtracts.
    const WindowLevelPreset& GetActivePreset(const ImageProcessingType* processing) const;
    void SetInverted(bool value, MarkDirty mark);
    void SetZoom(double value, MarkDirty mark);
    void SetPan(double x, double y, MarkDirty mark);
    void SetPixelSpacing(double row, double column);
    void SetOrientation(std::int32_t code);
    void SetSubFusionMain(const SubFusionRanges& ranges) { subFusionMain = ranges; }
    void SetSubFusionSecond(const SubFusionRanges& ranges) { subFusionSecond = ranges; }
    const SubFusionRanges& GetSubFusionMain() const { return subFusionMain; }
    const SubFusionRanges& GetSubFusionSecond() const { return subFusionSecond; }
    void SetSubFusionSource(Data* node) { subFusionSource = node; }
    void SetFilterFrom(const ImageProcessingType& other);
    // Takes every item the bag holds, marking the stages that apply it.
    void ApplyViewSettings(const ViewSettings& settings);
    // Takes the display state of a view and its graph: subtraction background, automatic window,
    // air suppression, smart invert, the user's preset, inversion, zoom, pan, object and the
    // fusion display type.
    void ReadFromView(ViewDataProvider& provider);
    // Empties the processing part, then lets the view's graph write its stages' parameters.
    void SaveGraphState(ViewDataProvider& provider);

    std::uint32_t enabledMask = 0;
    FrameGeometry geometry;
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    std::uint32_t dirtyMask = 0;
    std::string modality;
    std::int32_t fusionLevel = 100;
    bool fusionAdditive = false;
    WindowLevelPreset presetSubtracted;
    WindowLevelPreset presetPlain;
    bool inverted = false;
    bool automaticWindow = false;
    bool extendedGray = false;
    ColorMaps::ColorMap colorMap;
    bool airSuppression = false;
    bool smartInvert = false;
    Rect viewRect;
    double zoom = 1.0;   // 0: fit mode
    Vector frameOffset;
    Vector pan;
    double scale = 1.0;
    Vector anchorShift;
    Size lastInputSize;
    std::int32_t interpolationMode = 0;
    bool supersampling = false;
    Spacing pixelSpacing;
    std::int32_t alignment = kAlignCentred;
    const SubtractionMasksGroup* subtractionMasks = nullptr;   // Owned by the image or view.
    std::int32_t frameIndex = -1;   // -1 keeps the source's default
    bool anatomicBackground = false;
    // The subtraction stage's curves, given back to a stage built from the record; the third
    // is kept only to be carried along.
    std::optional<IntensityCurve> forwardCurve;
    std::optional<IntensityCurve> inverseCurve;
    std::optional<IntensityCurve> thirdCurve;
    Data* subFusionSource = nullptr;   // Owned by its graph.
    SubFusionRanges subFusionMain{-1, -1, -1, -1};
    SubFusionRanges subFusionSecond{-1, -1, -1, -1};
    ImageProcessingType processing;
    std::int32_t fusionDisplayType = 0;

private:
    // The defaults of the member initialisers, without asking the settings provider.
    struct NoInit {};
    explicit DataProperties(NoInit) {}
};

// Kinds of the two preset slots.
bool IsSubtractedPresetKind(std::int32_t kind);
bool IsPlainPresetKind(std::int32_t kind);
}
