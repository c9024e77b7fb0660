#pragma once
// A structure's field sampled on a voxel grid of its own, read trilinearly between the grid
// points: the form in which a structure's geometry hands its field to the projections.
#include "core/geometry/Point3.h"
#include "mpr/neighbours/Structures.h"

#include <cstdint>
#include <vector>

// Grid point (i, j, k) holds values[(k * rows + j) * columns + i]; a patient point p lies at grid
// coordinates patientToGrid * (p.x, p.y, p.z, 1).
class GridStructureField final : public mpr::StructureField {
public:
    // Trilinear between the eight grid points around the point's grid coordinates;
    // kOutsideStructureField beyond the first or last grid point on any axis, or when the values
    // do not fill the grid.
    float Sample(const zolib::Point3& patient) const override;
    double GetVoxelSize() const override { return voxelSize; }

    zolib::Point3 PatientToGrid(const zolib::Point3& patient) const;

    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t slices = 0;
    double patientToGrid[3][4] = {};
    double voxelSize = 0.0; // mm
    std::vector<float> values;
};
