#pragma once
// The sampled volume of one image list: a volume cube over the list's slices, 8- or 16-bit by
// the sample size of the normalized frames it binds, whose pixels are bound from the normalized list only while
// a plane is sampled. Sections, slabs and region tools resample through it.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"
#include "objectmodel/CGenericVolumeCube.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/NormalizedImageList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace odm {

class Image;

// Held by one owner only (a section, next to the holder of its normalized list): it borrows that
// list, so a second reference could outlive it.
class VoxelVolume {
public:
    // Builds the cube from the list's images in list order (empty entries are no slices); the
    // normalized list lends their frames while sampling and must outlive the volume. The sample
    // size is that of the first image's normalized frames. Without a usable cube (fewer than two
    // slices, a slice without plane geometry or of another size, slices at one position, a
    // sample size other than 8 or 16 bits) the volume keeps its slices and samples nothing.
    VoxelVolume(utility::intrusive_ptr<ImageList_C> images, NormalizedImageList& normalized);
    // Deletes the cube and releases the slices.
    ~VoxelVolume();
    VoxelVolume(const VoxelVolume&) = delete;
    VoxelVolume& operator=(const VoxelVolume&) = delete;

    // Corner 0..7 of the volume's box in patient coordinates (the cube's corner order); the
    // origin without a cube or for any other index.
    zolib::Point3 GetCorner(int index) const;
    // The slice image (counted) or null outside 0 .. GetSliceCount() - 1.
    utility::intrusive_ptr<Image> GetSlice(int index) const;
    int GetSliceCount() const;
    // The cube's even-spacing flag and its slice spacing; false and 0 without a cube.
    bool HasEvenSlices() const;
    double GetSliceSpacing() const;
    // Of the first slice through the normalized list; 0xFFFF and 0 without slices.
    std::int32_t GetMinStoredValue() const;
    std::int32_t GetMaxStoredValue() const;
    // Of the first slice; 1 and 0 without slices.
    double GetRescaleSlope() const;
    double GetRescaleIntercept() const;
    // 1 or 2: the cube's sample size; 0 without a cube.
    int GetBytesPerSample() const;
    bool HasCube() const { return m_cube != nullptr; }

    // Lets the cube sample the plane that `imageToPatient` maps from unit coordinates into
    // width x height samples (rows every `stride` bytes), one at each pixel centre of a
    // width x height image whose unit square runs from the outer edge of its first pixel at
    // (0, 0) to the outer edge of its last at (1, 1), as an image plane geometry maps it:
    // sample (column, row) lies on ((column + 0.5) / width, (row + 0.5) / height). The points
    // (0.5 / width, 0.5 / height), ((width - 0.5) / width, 0.5 / height) and
    // (0.5 / width, (height - 0.5) / height) are mapped through the transform and handed to the
    // cube as its first sample, the last sample of the first row and the last sample of the
    // first column; a width or height of 1 puts the single column or row at 0.5.
    // The mask, when given, gets 1 inside the volume and 0 outside. The slices' frames are bound
    // from the normalized list for the call and released after it. False, nothing written,
    // without a cube, when a slice's frame cannot be had or does not hold the slice's samples,
    // or when the cube refuses. One plane is sampled at a time; callers on other threads wait.
    bool SampleThroughTransform(int width, int height, void* buffer, int stride, std::uint8_t* mask, int maskStride,
                                const zolib::Transformation3& imageToPatient) const;

private:
    void BuildCube(int bytesPerSample);

    utility::intrusive_ptr<ImageList_C> m_images;
    NormalizedImageList& m_normalized;                   // The caller keeps it alive (see the constructor).
    std::vector<utility::intrusive_ptr<Image>> m_slices; // list order
    std::unique_ptr<zolib::CGenericVolumeCube> m_cube;
    // Per slice of the prepared cube, the index into m_slices of its image.
    std::vector<std::size_t> m_cubeOrder;
    int m_bytesPerSample = 0;
    // Guards the cube's bound buffers and every query of the normalized list made here: one
    // plane is sampled at a time, each sampling spread over the cube's own threads.
    mutable std::mutex m_sampleLock;
};
}
