#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"

namespace zolib {

// One image of a stack: unitToPatient maps (0, 0) to the centre of the first pixel and (1, 1) to
// the centre of the last (u along the columns, v along the rows). Prepare fills plane.
struct VolumeSlice {
    Transformation3 unitToPatient;
    Plane plane;

    VolumeSlice() = default;
    explicit VolumeSlice(const Transformation3& transform) : unitToPatient(transform) {}
    VolumeSlice(const VolumeSlice& other) = default;
    VolumeSlice& operator=(const VolumeSlice& other)
    {
        unitToPatient.CopyValues(other.unitToPatient);
        plane = other.plane;
        return *this;
    }
};

// The caller's stack of parallel slices. Prepare may reverse the order of slices, and the pixel
// buffers bound afterwards follow the order it leaves.
struct VolumeSliceList {
    std::vector<VolumeSlice> slices;
    // Written where a plane leaves the volume (its low 8 or 16 bits).
    std::int32_t fillValue = 0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
};

// A sampled volume over a stack of slices whose pixels stay in the caller's buffers; unevenly
// spaced stacks are resampled onto an even grid by weighting neighbouring slices, without
// copying pixels.
//
// Index coordinates: x over columns 0 .. columns - 1, y over rows 0 .. rows - 1, z from 1 at the
// first sampled slice to GetSliceCount() at the last.
//
// Order of use: Prepare once, then any number of bind, reslice, unbind rounds; buffers stay
// valid while bound. Reslice may run on several threads at once once the buffers are bound.
class CGenericVolumeCube {
public:
    virtual ~CGenericVolumeCube();

    // True when the cube can be sampled; false for fewer than two slices, slices at the same or
    // nearly the same position, or a degenerate geometry. A second call after success answers
    // true at once.
    [[nodiscard]] virtual bool Prepare(VolumeSliceList& list) = 0;
    // One buffer of rows x columns voxels per slice, in the order of the prepared list.
    [[nodiscard]] virtual bool BindSliceBuffers(const void* const* buffers) = 0;
    // Fills width x height samples (rows start every outputStride bytes) of the plane through
    // origin (the first sample), rowEnd (the last sample of the first row) and columnEnd (the
    // last sample of the first column), patient coordinates. The volume reaches from the first
    // sampled slice to the last (index z from 1 to GetSliceCount()); samples beyond either end
    // take the fill value like those beside the columns or rows. With a mask, each mask byte is 1
    // where the volume was sampled and 0 where the fill value was written. A width or height
    // of 1 samples a single column or row at the origin. False, nothing written, when the cube
    // is not prepared, its buffers are not bound or a size is below 1.
    [[nodiscard]] virtual bool Reslice(int width, int height, void* output, int outputStride, std::uint8_t* mask,
                                       int maskStride, const Point3& rowEnd, const Point3& columnEnd,
                                       const Point3& origin) const = 0;
    virtual bool UnbindSliceBuffers() = 0;
    // Corners 0 to 3: the last sampled slice at unit (0, 0), (0, 1), (1, 1), (1, 0); 4 to 7 the
    // first in the same order. The origin for any other index.
    virtual Point3 GetCorner(int index) const = 0;
    virtual int GetSliceCount() const = 0;
    virtual int GetColumns() const = 0;
    virtual int GetRows() const = 0;
    virtual bool IsRegular() const = 0;
    // The slice spacing of a regular stack; 0 for a resampled one.
    virtual double GetSliceSpacing() const = 0;
};

// 8-bit voxels for a depth of 8, 16-bit voxels for any other.
std::unique_ptr<CGenericVolumeCube> CreateVolumeCube(int bitDepth);

}
