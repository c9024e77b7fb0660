/*
 * Stands in for an image and the views that show it, so that a test can build stages from fields
 * it sets beforehand. A test fills an image, points the view's `image` at it and passes the view
 * to the code under test, which reads its answers and may write back through setters and returned
 * references. The section view adds pixel spacing and reprojection answers to the same base.
 * Nearly all answers are independent of each other, so a test must set each one its case relies
 * on. Raw pointers are borrowed: what they point to has to outlive its use through the view or
 * image.
 */
#pragma once
// A view and an image with fixed answers, for building stages and graphs without the view
// classes. Every answer is a public field; calls that tell the view something are counted.
#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ImageViewDataProvider.h"
#include "imagedata/SectionViewDataProvider.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "dicom/StoredObjectInterfaces.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ImageDataTests {

class TestDisplayedImage : public ImageData::DisplayedImageDataProvider {
public:
    TestDisplayedImage() = default;
    TestDisplayedImage(const TestDisplayedImage&) = delete;
    TestDisplayedImage& operator=(const TestDisplayedImage&) = delete;
    virtual ~TestDisplayedImage() = default;

    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return dicomObject; }
    ImageData::DICOM* GetDataSource() override { return dataSource; }
    std::string GetModality() override { return modality; }
    // Overwrites the caller's object with a copy, so later changes to it do not reach this image,
    // unlike the view's GetProcessingType, which returns a reference.
    void GetProcessingType(ImageData::ImageProcessingType& out) override { out = processing; }
    bool IsInverted() override { return inverted; }
    bool IsSubtractionActive() override { return subtractionActive; }
    bool IsDefaultSubtraction() override { return defaultSubtraction; }
    bool IsMaskSubtraction() override { return maskSubtraction; }
    bool GetAnatomicBackground() override { return anatomicBackground; }
    ImageData::WindowLevelPreset GetDefaultWindowLevelPreset(bool subtracted) override
    {
        return subtracted ? defaultPresetSubtracted : defaultPreset;
    }
    ImageData::WindowLevelPreset GetDefaultWindowLevelPresetFor(const ImageData::ImageProcessingType* p) override
    {
        // A null argument falls back to the image's own `processing`. If that is subtracted,
        // passing null gives defaultPresetSubtracted, while passing an unsubtracted type still
        // gives defaultPreset.
        const ImageData::ImageProcessingType& used = p != nullptr ? *p : processing;
        return used.IsSubtracted() ? defaultPresetSubtracted : defaultPreset;
    }
    ImageData::WindowLevelPreset GetCurrentWindowLevelPreset(bool subtracted) override
    {
        return subtracted ? currentPresetSubtracted : currentPreset;
    }
    ImageData::WindowLevelPreset GetSubtractedWindowLevelPreset() override { return subtractedPreset; }
    bool FindWindowLevelPresetByKind(std::int32_t kind, ImageData::WindowLevelPreset& preset) override
    {
        // The first match wins when two presets share a kind. On a miss `preset` keeps what the
        // caller put in it, so the return value has to be checked.
        for (const ImageData::WindowLevelPreset& p : ownPresets)
            if (p.kind == kind) {
                preset = p;
                return true;
            }
        return false;
    }
    void GetStoredZoomAndPan(double& zoom, double& panX, double& panY) override
    {
        zoom = storedZoom;
        panX = storedPanX;
        panY = storedPanY;
    }
    double GetColumnSpacing() override { return columnSpacing; }
    double GetRowSpacing() override { return rowSpacing; }
    const ImageData::IntensityCurve* GetFirstIntensityCurve() override { return firstCurve; }
    const ImageData::IntensityCurve* GetSecondIntensityCurve() override { return secondCurve; }
    const ImageData::SubtractionMasksGroup* GetSubtractionMasks() override { return masks; }
    const ImageData::SubtractionMasksGroup* GetAssignedSubtractionMasks() override { return assignedMasks; }
    std::unique_ptr<ImageData::SubtractionMasksGroup> CopySubtractionMasks() override
    {
        // The caller owns the result, while `masks` itself stays with the test that set it.
        return ImageData::SubtractionMasksGroup::CopyOf(masks);
    }
    std::unique_ptr<ImageData::SubtractionMasksGroup> CopyAssignedSubtractionMasks() override
    {
        return ImageData::SubtractionMasksGroup::CopyOf(assignedMasks);
    }

    utility::intrusive_ptr<LocalStudies::IDicomObject> dicomObject;
    ImageData::DICOM* dataSource = nullptr;
    std::string modality;
    ImageData::ImageProcessingType processing;
    bool inverted = false;
    // These flags are not derived from `processing` or from the mask pointers: setting masks, for
    // example, leaves IsSubtractionActive false until this flag is set too.
    bool subtractionActive = false;
    bool defaultSubtraction = false;
    bool maskSubtraction = false;
    bool anatomicBackground = false;
    ImageData::WindowLevelPreset defaultPreset;
    ImageData::WindowLevelPreset defaultPresetSubtracted;
    ImageData::WindowLevelPreset currentPreset;
    ImageData::WindowLevelPreset currentPresetSubtracted;
    // Returned only by GetSubtractedWindowLevelPreset; the two getters that take a `subtracted`
    // flag use the fields above instead.
    ImageData::WindowLevelPreset subtractedPreset;
    // Searched in order by FindWindowLevelPresetByKind.
    std::vector<ImageData::WindowLevelPreset> ownPresets;
    double storedZoom = 0;
    double storedPanX = 0;
    double storedPanY = 0;
    double columnSpacing = 1;
    double rowSpacing = 1;
    const ImageData::IntensityCurve* firstCurve = nullptr;
    const ImageData::IntensityCurve* secondCurve = nullptr;
    // Separate from assignedMasks: setting one leaves the other null, so a test can tell which of
    // the two the code under test reads.
    const ImageData::SubtractionMasksGroup* masks = nullptr;
    const ImageData::SubtractionMasksGroup* assignedMasks = nullptr;
};

// An image view: a bitmap view that shows frames of one image.
class TestViewProvider : public ImageData::BitmapViewDataProvider, public ImageData::ImageViewDataProvider {
public:
    TestViewProvider() = default;
    TestViewProvider(const TestViewProvider&) = delete;
    TestViewProvider& operator=(const TestViewProvider&) = delete;
    virtual ~TestViewProvider() = default;

    // ViewDataProvider
    ImageData::WindowLevelPreset GetWindowLevelPreset() override { return preset; }
    bool ResolveWindowLevelPreset(ImageData::WindowLevelPreset& p) override
    {
        // Counted before the answer is worked out, so refused presets count as well.
        ++resolveCalls;
        // A set `resolve` decides alone and may change the preset in place; acceptPresets is then
        // not consulted.
        return resolve ? resolve(p) : acceptPresets;
    }
    // Returned by reference, so whatever the caller writes is visible to the test in `properties`
    // afterwards.
    ImageData::DataProperties& GetDataProperties() override { return properties; }
    ImageData::ImageProcessingType& GetProcessingType() override { return processing; }
    bool IsInverted() override { return inverted; }
    // Derived from the two mask flags, so it cannot disagree with UsesImageMasks and
    // UsesViewMasks. Setting either one is enough to turn it on.
    bool IsSubtractionOn() override { return viewMasks || imageMasks; }
    bool UsesImageMasks() override { return imageMasks; }
    bool UsesViewMasks() override { return viewMasks; }
    bool ShowsAnatomicBackground() override { return anatomicBackground; }
    bool IsFilterOn() override { return filterOn; }
    bool IsRotationOn() override { return rotationOn; }
    bool CanFilter() override { return canFilter; }
    bool CanProcess() override { return canProcess; }
    bool SetFilter(std::int32_t kind, std::int32_t level, bool notify) override
    {
        ++setFilterCalls;
        filterKind = kind;
        filterLevel = level;
        // Kind 0 switches the filter off, whatever the level. SetFilter(0, 5, true) leaves
        // filterOn false but still records level 5.
        filterOn = kind != 0;
        (void)notify;
        // Succeeds even when canFilter is false; that field only feeds CanFilter.
        return true;
    }
    double GetZoom() override { return zoom; }
    void OnSubtractionRemoved() override { ++subtractionRemovedCalls; }
    void OnSubtractionUnavailable() override { ++subtractionUnavailableCalls; }
    std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap> GetColorMaps(const char*) override
    {
        // The name is ignored. The first map is the same one GetColorMap returns.
        return {colorMap, fusionColorMap};
    }
    ColorMaps::ColorMap GetColorMap() override { return colorMap; }
    void GetClientSize(std::int32_t& width, std::int32_t& height) override
    {
        width = clientWidth;
        height = clientHeight;
    }
    std::int32_t GetAlignment() override { return alignment; }

    // BitmapViewDataProvider
    ImageData::Graph* GetGraph(bool) override { return graph; }
    utility::intrusive_ptr<ImageData::Source> GetSource() override { return source; }
    void GetPan(double& x, double& y) override
    {
        x = panX;
        y = panY;
    }
    void GetPanCorrection(double& x, double& y) override
    {
        x = panCorrectionX;
        y = panCorrectionY;
    }
    ImageData::DisplayedImageDataProvider* GetDisplayedImage() override { return image; }

    // ImageViewDataProvider
    unsigned GetCurrentFrame(bool mapThroughMasks) override
    {
        // The mapped number is given only if the caller asks for it and subtraction is on. With
        // currentFrame 3, mappedFrame 1 and imageMasks set, passing true gives 1 and passing false
        // gives 3; with both mask flags off, either call gives 3.
        return mapThroughMasks && IsSubtractionOn() ? mappedFrame : currentFrame;
    }
    // Leaves mappedFrame alone, so a test that reads mapped frames after a change must update that
    // field itself.
    void SetCurrentFrame(unsigned frameIndex) override { currentFrame = frameIndex; }

    ImageData::WindowLevelPreset preset;
    // Answer of ResolveWindowLevelPreset when `resolve` is not set.
    bool acceptPresets = true;
    std::function<bool(ImageData::WindowLevelPreset&)> resolve;
    ImageData::DataProperties properties;
    ImageData::ImageProcessingType processing;
    bool inverted = false;
    bool viewMasks = false;
    bool imageMasks = false;
    bool anatomicBackground = false;
    bool filterOn = false;
    std::int32_t filterKind = 0;
    std::int32_t filterLevel = 0;
    bool rotationOn = false;
    bool canFilter = true;
    bool canProcess = true;
    double zoom = 1.0;
    ColorMaps::ColorMap colorMap;
    ColorMaps::ColorMap fusionColorMap;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::int32_t alignment = ImageData::kAlignCentred;
    // GetGraph returns this whatever its argument and builds nothing, so it is null unless a test
    // sets it.
    ImageData::Graph* graph = nullptr;
    utility::intrusive_ptr<ImageData::Source> source;
    double panX = 0, panY = 0;
    double panCorrectionX = 0, panCorrectionY = 0;
    // Not owned; declare the image before the view so that it is destroyed after it.
    ImageData::DisplayedImageDataProvider* image = nullptr;
    unsigned currentFrame = 0;
    unsigned mappedFrame = 0;

    // The counters start at zero and are never reset here, so a test that checks a single step
    // compares against the value before it.
    int resolveCalls = 0;
    int setFilterCalls = 0;
    int subtractionRemovedCalls = 0;
    int subtractionUnavailableCalls = 0;
};

// A section (or, with `reprojection`, a reprojection) view.
class TestSectionViewProvider : public TestViewProvider, public ImageData::SectionViewDataProvider {
public:
    void GetSectionPixelSpacing(double& row, double& column) override
    {
        // Row spacing comes first, then column spacing; unequal test values reveal a caller that
        // swaps them.
        row = sectionRowSpacing;
        column = sectionColumnSpacing;
    }
    bool IsReprojection() override { return reprojection; }
    double GetReprojectionMaximum() override { return reprojectionMaximum; }

    double sectionRowSpacing = 1;
    double sectionColumnSpacing = 1;
    // Only sets the answer of IsReprojection; reprojectionMaximum is returned whether or not this
    // is true.
    bool reprojection = false;
    double reprojectionMaximum = 0;
};

}
