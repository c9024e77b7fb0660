#pragma once
// What the section views and projections use of the ROIs and structures: the view that carries
// the application's ROI constraint polygon, which a plane change of that view discards, and the
// sampled field of a structure's geometry that limits a projection to a region. The stand-in
// answers until roi/ registers its services: no view carries a polygon and no structure has a
// field.
#include "app/core/ServiceSlot.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBaseView;
class IStructure;

namespace mpr {

// The field a structure's geometry samples in its own voxel grid: grid point (i, j, k) holds
// values[(k * rows + j) * columns + i]; a patient point p lies at grid coordinates
// patientToGrid * (p.x, p.y, p.z, 1).
struct StructureField {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t slices = 0;
    double patientToGrid[3][4] = {};
    double voxelSize = 0.0; // mm
    std::vector<float> values;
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
    // The structure's sampled field; `field` is set only with Ready. Any thread may ask.
    virtual StructureFieldState GetStructureField(IStructure& structure,
                                                  std::shared_ptr<const StructureField>& field) = 0;
};

class StructureStandIn : public StructureServices {
public:
    CBaseView* GetConstraintPolygonView() override { return nullptr; }
    void DiscardConstraintPolygon() override {}
    StructureFieldState GetStructureField(IStructure&, std::shared_ptr<const StructureField>&) override
    {
        return StructureFieldState::None;
    }
};

// Null returns to the stand-in.
void SetStructureServices(std::unique_ptr<StructureServices> services);
StructureServices& GetStructureServices();
// A test's answers while the override lives.
app::ServiceOverride<StructureServices> OverrideStructureServices(StructureServices& services);

}
