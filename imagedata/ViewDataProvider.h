#pragma once
// What a view tells its graph: the settings the stages read when the graph is built from the
// view or brought up to date with it. Every view implements it; narrower interfaces for bitmap,
// image, fusion and section views are found on the same object by dynamic type, and a view
// that lacks one simply lacks the feature.
#include "imagedata/ColorMap.h"
#include "imagedata/WindowLevelPreset.h"

#include <cstdint>
#include <utility>

namespace ImageData {
class DataProperties;
class ImageProcessingType;

class ViewDataProvider {
public:
    // The view's current window/level preset.
    virtual WindowLevelPreset GetWindowLevelPreset() = 0;
    // Turns a preset given as bounds, percentages of the series' value range or SUV values into
    // absolute centre and width for this view's image; false when it cannot.
    [[nodiscard]] virtual bool ResolveWindowLevelPreset(WindowLevelPreset& preset) = 0;
    virtual DataProperties& GetDataProperties() = 0;
    virtual ImageProcessingType& GetProcessingType() = 0;
    virtual bool IsInverted() = 0;
    // Subtraction wanted: either of the next two.
    virtual bool IsSubtractionOn() = 0;
    // Subtraction with the mask group of the displayed image.
    virtual bool UsesImageMasks() = 0;
    // Subtraction with the mask group of the view's processing description.
    virtual bool UsesViewMasks() = 0;
    virtual bool ShowsAnatomicBackground() = 0;
    virtual bool IsFilterOn() = 0;
    virtual bool IsRotationOn() = 0;
    // The displayed image can be filtered; false in views without an image.
    virtual bool CanFilter() = 0;
    virtual bool CanProcess() = 0;
    // Sets the view's filter and, with `notify`, tells its listeners; (0, 0, false) switches
    // filtering off.
    virtual bool SetFilter(std::int32_t kind, std::int32_t level, bool notify) = 0;
    // The view's zoom factor; 0 when the view has none.
    virtual double GetZoom() = 0;
    // The graph has dropped the subtraction stage.
    virtual void OnSubtractionRemoved() = 0;
    // The subtraction stage holds no computed frame after an update.
    virtual void OnSubtractionUnavailable() = 0;
    // Base and fusion colour map of the view for a modality.
    virtual std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap> GetColorMaps(const char* modality) = 0;
    // The colour map the window/level stages apply.
    virtual ColorMaps::ColorMap GetColorMap() = 0;
    // Width and height of the view's drawing area; 0 when the view has no window.
    virtual void GetClientSize(std::int32_t& width, std::int32_t& height) = 0;
    // The view's alignment code for the zoom/pan stage.
    virtual std::int32_t GetAlignment() = 0;

    // The view shows values derived from the stored ones: its processing subtracts (with the
    // view's or the image's masks), so its values are differences, whose range is the view's
    // own and not that of the series' stored images.
    bool HasDerivedValues();

protected:
    ViewDataProvider() = default;
    ViewDataProvider(const ViewDataProvider&) = default;
    ViewDataProvider& operator=(const ViewDataProvider&) = default;
    // Views are never deleted through this interface.
    ~ViewDataProvider() = default;
};

}
