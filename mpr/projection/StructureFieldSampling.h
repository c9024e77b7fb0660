#pragma once
// Reading a structure's sampled field: patient points to grid coordinates and trilinear samples
// between the grid points.
#include "core/geometry/Point3.h"

namespace mpr {
struct StructureField;
}

// What the field reads outside its grid.
inline constexpr float kOutsideStructureField = -90000.0f;

zolib::Point3 PatientToFieldGrid(const mpr::StructureField& field, const zolib::Point3& patient);
// Trilinear between the eight grid points around `grid`; kOutsideStructureField beyond the first
// or last grid point on any axis.
float SampleStructureField(const mpr::StructureField& field, const zolib::Point3& grid);
