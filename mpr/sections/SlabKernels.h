#pragma once
// Slabs: the section plane swept along its normal, a plain cached plane sampled every step of
// depth, and the planes combined sample by sample into one image by their maximum, minimum or
// average. Every slice is an ordinary cached section (its key has no slab), so a slab shares its
// slices with plain sections and with the other slab modes at the same depths.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/CacheKey.h"

#include <cstdint>

class ImagePlaneGeometry;

namespace odm {
class VoxelVolume;
}

namespace Section {
class CacheManager;
}

namespace mpr {

// The section's slab modes; any other value computes no slab.
enum SlabMode : std::int32_t {
    kSlabNone = 0,
    kSlabMaximum = 1,
    kSlabMinimum = 2,
    kSlabAverage = 3,
};

// Below this thickness (mm) a slab mode computes the plain plane. NaN and negative thicknesses
// count as below it.
inline constexpr double kMinimumSlabThickness = 0.2;
bool IsSlab(std::int32_t mode, double thickness);

// The slice depths (d coefficients of planes sharing the section's normal) of a slab of
// `thickness` around the plane's `d`, trimmed to the volume's depth range [depthMinimum,
// depthMaximum] of n.p and inwards to multiples of 0.1 mm; `end` carries 0.01 of slack.
struct SlabRange {
    double start = 0.0;
    double end = 0.0;
};
SlabRange ComputeSlabRange(double d, double thickness, double depthMinimum, double depthMaximum);

// The distance between slices: the row sampling spacing on the 0.1 mm grid (halves away from
// zero), never below 0.1 so that the slice loop always advances.
double ComputeSlabStep(double rowSamplingSpacing);

// What a slab kernel works with. The output is the caller's (normally the slab's own cache item,
// which the caller publishes); the kernel finds or creates, fills, publishes and releases one
// plain cached item per slice.
struct SlabRequest {
    // key.width x key.height samples of key.bytesPerPixel bytes, rows every outputStride bytes.
    void* output = nullptr;
    int outputStride = 0;
    // Optional validity mask (1 where every slice lay inside the volume), one byte per sample.
    std::uint8_t* mask = nullptr;
    int maskStride = 0;
    // Slice depths from ComputeSlabRange.
    double start = 0.0;
    double end = 0.0;
    // The section plane; its d is replaced by each slice's depth.
    zolib::Plane plane;
    // The section's key; the kernel resets its slab mode and thickness and moves its centre to
    // each slice.
    Section::CacheKey key;
    // Scratch record the kernel sets up for each slice it samples.
    ImagePlaneGeometry* geometry = nullptr;
    double rowSpacing = 0.0;
    double columnSpacing = 0.0;
    // The image's rows run along rowDirection, its columns along minus up.
    zolib::Point3 rowDirection;
    zolib::Point3 up;
    // Null: nothing can be sampled.
    const odm::VoxelVolume* volume = nullptr;
    // Two opposite corners of the volume's box; each slice is centred on their projection.
    zolib::Point3 firstCorner;
    zolib::Point3 secondCorner;
    // The cache the slices are found in and published to.
    Section::CacheManager* cache = nullptr;
    // False: the slices sampled here are not published; each one goes once the slab has used it.
    bool publishSlices = true;
};

// Runs the kernel of `mode` (maximum, minimum, average) for the key's sample size (1 or 2 bytes)
// on the calling thread; the voxel volume samples each missing slice in parallel. False, the
// output not complete and no slice item created, without a voxel volume, cache or geometry
// record, for another mode or sample size, or a non-finite range; false also when a slice cannot
// be created or sampled (that slice is not published). Every slice item found or created is
// released before it returns.
[[nodiscard]] bool CalculateSlab(std::int32_t mode, SlabRequest& request);

}
