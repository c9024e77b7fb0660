#pragma once
// What the segments use of the registrations and the fusion views: the fusion image and section
// views made in a pane or in place of a view, their orthogonal planes, colour map and value ranges,
// whether selections can be fused and whether a fusion view shows its fusion, a segment's held
// references before its view is converted, and the working area of the manual-registration tool
// window. The stand-in answers until registration/ registers its services: no fusion view is made,
// nothing fuses, and no tool window works on an area.
#include "app/core/ServiceSlot.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>

class CWorkingAreaWnd;
class FusionSettings;

namespace ColorMaps {
struct ColorMap;
}

namespace ImageData {
class ViewSettings;
}

namespace workspace {

class FusionServices {
public:
    virtual ~FusionServices() = default;

    // --- Fusion views made in a pane or in place of a view (null when none is made) ---------------
    [[nodiscard]] virtual ISegmentView* CreateFusionImageView(ISegmentPane& pane, const FusionSettings& fusion,
                                                              const ImageData::ViewSettings& settings) = 0;
    // Line points only for a segment of a linked pair (null otherwise).
    [[nodiscard]] virtual ISegmentView* CreateFusionSectionView(ISegmentPane& pane, const zolib::Plane& plane,
                                                                const FusionSettings& fusion,
                                                                const ImageData::ViewSettings& settings,
                                                                std::int32_t orientation,
                                                                const zolib::Point3* lineStart,
                                                                const zolib::Point3* lineEnd) = 0;
    // A fusion section view through the plane with the fusion and view settings in place of
    // `view`; null as well when the view has no pane or the fusion settings lack either series of
    // the pair.
    virtual ISegmentView* ReplaceWithFusionSectionView(ISegmentView& view, const zolib::Plane& plane,
                                                       const FusionSettings& fusion,
                                                       const ImageData::ViewSettings& settings,
                                                       std::int32_t orientation) = 0;
    // Clears the segment's two held object references before its view is replaced.
    virtual void ClearHeldReferences(CSegment& segment, ISegmentView* view, bool flag) = 0;
    // Turns the fusion section view's orthogonal planes by the two steps.
    virtual void RotateOrthogonalPlanes(ISegmentView& view, std::int32_t first, std::int32_t second) = 0;

    // --- The fusion's colour map and values -----------------------------------------------------------
    // The colour map of the fusion settings' map kind with their map parameter: for a fusion view
    // (may be null) the map it holds for that kind, else the standard map of the kind; false when
    // the settings choose none.
    [[nodiscard]] virtual bool GetFusionColorMap(const FusionSettings& fusion, const ISegmentView* view,
                                                 ColorMaps::ColorMap& map) = 0;
    // The pixel value ranges of the fused and the base series; false when the settings hold no
    // fused data.
    [[nodiscard]] virtual bool GetFusedValueRange(const FusionSettings& fusion, std::int32_t& minimum,
                                                  std::int32_t& maximum) = 0;
    [[nodiscard]] virtual bool GetBaseValueRange(const FusionSettings& fusion, std::int32_t& minimum,
                                                 std::int32_t& maximum) = 0;
    virtual bool CanFuseWithSeries(const ImageSelection& base, const ImageSelection& selection) = 0;
    virtual bool CanFuseSelections(const ImageSelection& first, const ImageSelection& second) = 0;
    // Whether a fusion view shows its fusion now; the fused image display switched on or off.
    virtual bool IsFusionDisplayOn(const ISegmentView& view) = 0;
    virtual void SetFusionShown(ISegmentView& view, bool shown) = 0;

    // --- The manual-registration tool window --------------------------------------------------------
    // The working area the main frame's tool window works on; null when the tool window does not
    // exist or works on none.
    virtual CWorkingAreaWnd* GetManualRegistrationWorkingArea() = 0;
    // The tool window works on the area from now on; null detaches it and resets the tool.
    virtual void SetManualRegistrationWorkingArea(CWorkingAreaWnd* area) = 0;
};

class FusionStandIn : public FusionServices {
public:
    // Fusion views made in a pane or in place of a view.
    ISegmentView* CreateFusionImageView(ISegmentPane&, const FusionSettings&, const ImageData::ViewSettings&) override
    {
        return nullptr;
    }
    ISegmentView* CreateFusionSectionView(ISegmentPane&, const zolib::Plane&, const FusionSettings&,
                                          const ImageData::ViewSettings&, std::int32_t, const zolib::Point3*,
                                          const zolib::Point3*) override
    {
        return nullptr;
    }
    ISegmentView* ReplaceWithFusionSectionView(ISegmentView&, const zolib::Plane&, const FusionSettings&,
                                               const ImageData::ViewSettings&, std::int32_t) override
    {
        return nullptr;
    }
    void ClearHeldReferences(CSegment&, ISegmentView*, bool) override {}
    void RotateOrthogonalPlanes(ISegmentView&, std::int32_t, std::int32_t) override {}
    // The fusion's colour map and values.
    bool GetFusionColorMap(const FusionSettings&, const ISegmentView*, ColorMaps::ColorMap&) override { return false; }
    bool GetFusedValueRange(const FusionSettings&, std::int32_t&, std::int32_t&) override { return false; }
    bool GetBaseValueRange(const FusionSettings&, std::int32_t&, std::int32_t&) override { return false; }
    bool CanFuseWithSeries(const ImageSelection&, const ImageSelection&) override { return false; }
    bool CanFuseSelections(const ImageSelection&, const ImageSelection&) override { return false; }
    bool IsFusionDisplayOn(const ISegmentView&) override { return false; }
    void SetFusionShown(ISegmentView&, bool) override {}
    // The manual-registration tool window.
    CWorkingAreaWnd* GetManualRegistrationWorkingArea() override { return nullptr; }
    void SetManualRegistrationWorkingArea(CWorkingAreaWnd*) override {}
};

// Null returns to the stand-in.
void SetFusionServices(std::unique_ptr<FusionServices> services);
FusionServices& GetFusionServices();
// A test's answers while the override lives.
app::ServiceOverride<FusionServices> OverrideFusionServices(FusionServices& services);
}
