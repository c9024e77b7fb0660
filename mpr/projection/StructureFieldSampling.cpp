/*
 * Maps a patient point into grid coordinates with a 3×4 affine matrix, then blends the eight
 * surrounding values along x, y and z in turn. A point beyond the grid, or a grid without enough
 * values, gets the outside value before any element is read.
 */
#include "mpr/projection/StructureFieldSampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

zolib::Point3 GridStructureField::PatientToGrid(const zolib::Point3& patient) const
{
    const auto& m = patientToGrid;
    return {m[0][0] * patient.x + m[0][1] * patient.y + m[0][2] * patient.z + m[0][3],
            m[1][0] * patient.x + m[1][1] * patient.y + m[1][2] * patient.z + m[1][3],
            m[2][0] * patient.x + m[2][1] * patient.y + m[2][2] * patient.z + m[2][3]};
}

float GridStructureField::Sample(const zolib::Point3& patient) const
{
    using mpr::kOutsideStructureField;
    const std::int32_t nx = columns;
    const std::int32_t ny = rows;
    const std::int32_t nz = slices;
    if (nx <= 0 || ny <= 0 || nz <= 0 ||
        values.size() < static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * static_cast<std::size_t>(nz))
        return kOutsideStructureField;
    const zolib::Point3 grid = PatientToGrid(patient);
    // Written as a negated conjunction so that a NaN coordinate, which fails the comparisons, also
    // counts as outside; it must not reach the conversion to an integer below.
    if (!(grid.x >= 0.0 && grid.y >= 0.0 && grid.z >= 0.0 && grid.x <= nx - 1 && grid.y <= ny - 1 && grid.z <= nz - 1))
        return kOutsideStructureField;
    const auto lower = [](double coordinate, std::int32_t count) {
        // The cell's lower corner is at most count - 2, so the last grid point is read as the far
        // end of the last cell: with 5 points, 4.0 gives lower 3, upper 4 and fraction 1. An axis
        // with a single point gives 0 for both corners and fraction 0.
        return std::min(static_cast<std::int32_t>(std::floor(coordinate)), std::max(count - 2, 0));
    };
    const std::int32_t x0 = lower(grid.x, nx);
    const std::int32_t y0 = lower(grid.y, ny);
    const std::int32_t z0 = lower(grid.z, nz);
    const std::int32_t x1 = std::min(x0 + 1, nx - 1);
    const std::int32_t y1 = std::min(y0 + 1, ny - 1);
    const std::int32_t z1 = std::min(z0 + 1, nz - 1);
    const double fx = grid.x - x0;
    const double fy = grid.y - y0;
    const double fz = grid.z - z0;
    const auto at = [this, nx, ny](std::int32_t x, std::int32_t y, std::int32_t z) {
        return static_cast<double>(
            values[(static_cast<std::size_t>(z) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(y)) *
                       static_cast<std::size_t>(nx) +
                   static_cast<std::size_t>(x)]);
    };
    const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    const double front = lerp(lerp(at(x0, y0, z0), at(x1, y0, z0), fx), lerp(at(x0, y1, z0), at(x1, y1, z0), fx), fy);
    const double back = lerp(lerp(at(x0, y0, z1), at(x1, y0, z1), fx), lerp(at(x0, y1, z1), at(x1, y1, z1), fx), fy);
    return static_cast<float>(lerp(front, back, fz));
}
