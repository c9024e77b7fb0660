#pragma once
// What the section views and projections use of the ROIs and structures: the view that carries
// the application's ROI constraint polygon with its corners and its drawing, which a plane change
// of that view discards (and its painting when the corners span no area), the
// field of a structure's geometry that limits a projection to a region, the 3D magic wand that a
// section view starts, and the application's ROI tool mode flag, which picks the cursors of the
// contour tools. The stand-in answers until roi/ registers its services: no view carries a
// polygon, no structure has a field, the region growing declines every wand and the mode is off.
#include "app/core/ServiceSlot.h"
#include "core/geometry/Point2.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBaseView;
class CDC;
class IStructure;

namespace zolib {
class Bitmap;
struct Point3;
}

namespace mpr {

class CSection;

// A 3D magic-wand region growing started from a point of a section view: the view's section, the
// seed (image coordinates of the section) with the region the 2D wand grew around it (null when
// none), the window/level the view showed, the section's image plane, and how far the growing
// may reach along the normal above and below the current depth (whole millimetres).
// The section is the view's own and lives only for the call it is handed to: an engine that
// grows later copies what it reads of it then. The region is the request's, kept for as long as
// any copy of the request holds it.
struct CMagicWandMPR {
    const CSection* section = nullptr;
    zolib::Point2 seed;
    std::shared_ptr<const zolib::Bitmap> region;
    ImageData::WindowLevelPreset preset;
    ImagePlaneGeometry plane;
    double depthAbove = 0.0;
    double depthBelow = 0.0;
};

// What the field of a structure reads outside the region it was sampled over.
inline constexpr float kOutsideStructureField = -90000.0f;

// The field of a structure's geometry: a signed value at every patient point, negative on one
// side of the structure's surface and positive on the other, read between the points it was
// sampled at. Any thread may read it.
class StructureField {
public:
    virtual ~StructureField() = default;

    // The value at `patient` (mm); kOutsideStructureField beyond the sampled region.
    virtual float Sample(const zolib::Point3& patient) const = 0;
    // The distance (mm) between the field's sample points: within it the value changes by about
    // that much at most.
    virtual double GetVoxelSize() const = 0;
};

// Whether a structure's field can be read now.
enum class StructureFieldState {
    None,      // the structure has no geometry or its geometry no sampled field
    Computing, // the geometry is still being computed on its own thread; ask again
    Ready,
};

class StructureServices {
public:
    virtual ~StructureServices() = default;

    // The view the ROI constraint polygon was drawn in, or null when there is no polygon.
    virtual CBaseView* GetConstraintPolygonView() = 0;
    // The polygon is discarded; the caller redraws the view that carried it.
    virtual void DiscardConstraintPolygon() = 0;
    // The polygon's corners in normalised image coordinates of the view that carries it; empty
    // without a polygon.
    virtual std::vector<zolib::Point2> GetConstraintPolygonPoints() = 0;
    // The polygon painted over the view that carries it.
    virtual void DrawConstraintPolygon(CBaseView& view, CDC& dc) = 0;
    // The structure's sampled field; `field` is set only with Ready. Any thread may ask.
    virtual StructureFieldState GetStructureField(IStructure& structure,
                                                  std::shared_ptr<const StructureField>& field) = 0;
    // Whether the region growing takes the request; the request handed to the application's
    // region-growing engine. The request's section is valid only during the call.
    virtual bool AcceptsMagicWand(const CMagicWandMPR& request) = 0;
    virtual void StartMagicWand(const CMagicWandMPR& request) = 0;
    // The application's ROI tool mode flag.
    virtual bool IsRoiToolModeOn() = 0;
};

class StructureStandIn : public StructureServices {
public:
    CBaseView* GetConstraintPolygonView() override { return nullptr; }
    void DiscardConstraintPolygon() override {}
    std::vector<zolib::Point2> GetConstraintPolygonPoints() override { return {}; }
    void DrawConstraintPolygon(CBaseView&, CDC&) override {}
    StructureFieldState GetStructureField(IStructure&, std::shared_ptr<const StructureField>&) override
    {
        return StructureFieldState::None;
    }
    bool AcceptsMagicWand(const CMagicWandMPR&) override { return false; }
    void StartMagicWand(const CMagicWandMPR&) override {}
    bool IsRoiToolModeOn() override { return false; }
};

// Null returns to the stand-in.
void SetStructureServices(std::unique_ptr<StructureServices> services);
StructureServices& GetStructureServices();
// A test's answers while the override lives.
app::ServiceOverride<StructureServices> OverrideStructureServices(StructureServices& services);

}
