#pragma once
// How the pipeline reads an image: its stored object and frame source, its display state, its
// window/level presets, its spacing, its vendor value maps and its subtraction masks. The
// object model's image implements it.
#include "core/events/intrusive_ptr.h"
#include "dicom/Forward.h"
#include "imagedata/WindowLevelPreset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ImageData {
class DICOM;
class ImageProcessingType;
class IntensityCurve;
class SubtractionMasksGroup;

class DisplayedImageDataProvider {
public:
    virtual utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() = 0;
    // The image's frame source, not counted: the image keeps it alive.
    virtual DICOM* GetDataSource() = 0;
    // The owning series' modality; empty without a series.
    virtual std::string GetModality() = 0;
    virtual void GetProcessingType(ImageProcessingType& processing) = 0;
    virtual bool IsInverted() = 0;
    virtual bool IsSubtractionActive() = 0;
    virtual bool IsDefaultSubtraction() = 0;
    virtual bool IsMaskSubtraction() = 0;
    virtual bool GetAnatomicBackground() = 0;
    virtual WindowLevelPreset GetDefaultWindowLevelPreset(bool subtracted) = 0;
    // For the given processing description, or the image's own when null.
    virtual WindowLevelPreset GetDefaultWindowLevelPresetFor(const ImageProcessingType* processing) = 0;
    virtual WindowLevelPreset GetCurrentWindowLevelPreset(bool subtracted) = 0;
    virtual WindowLevelPreset GetSubtractedWindowLevelPreset() = 0;
    // The first preset of the kind; false when there is none.
    [[nodiscard]] virtual bool FindWindowLevelPresetByKind(std::int32_t kind, WindowLevelPreset& preset) = 0;
    virtual void GetStoredZoomAndPan(double& zoom, double& panX, double& panY) = 0;
    virtual double GetColumnSpacing() = 0;
    virtual double GetRowSpacing() = 0;
    // The vendor value maps: forward and inverse intensity curve; null when absent.
    virtual const IntensityCurve* GetFirstIntensityCurve() = 0;
    virtual const IntensityCurve* GetSecondIntensityCurve() = 0;
    // The working copy of the subtraction mask group, or null. The group may be replaced by
    // another thread: only a caller that keeps it from changing (holds the image's lock, or
    // owns the image alone) reads it through this pointer.
    virtual const SubtractionMasksGroup* GetSubtractionMasks() = 0;
    // The mask group assigned to the image, or null; the same holds as above.
    virtual const SubtractionMasksGroup* GetAssignedSubtractionMasks() = 0;
    // Copies of the two groups (null without one), taken while nothing can replace them.
    virtual std::unique_ptr<SubtractionMasksGroup> CopySubtractionMasks() = 0;
    virtual std::unique_ptr<SubtractionMasksGroup> CopyAssignedSubtractionMasks() = 0;

protected:
    DisplayedImageDataProvider() = default;
    DisplayedImageDataProvider(const DisplayedImageDataProvider&) = default;
    DisplayedImageDataProvider& operator=(const DisplayedImageDataProvider&) = default;
    ~DisplayedImageDataProvider() = default;
};

}
