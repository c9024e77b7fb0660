/*
 * Resamples a stack of image slices on a plane given by three points, for 8-bit and 16-bit
 * unsigned voxels. VoxelVolume drives it in a fixed order: Prepare takes the slice geometry,
 * BindSliceBuffers lends one pixel buffer per slice, Reslice samples, and UnbindSliceBuffers lets
 * the buffers go. The slice map links these steps, as an entry names two source slices and the
 * weight that blends them.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "objectmodel/CGenericVolumeCube.h"

namespace zolib {

struct ArchX64 {};

template <typename Voxel, typename Arch>
class TVolumeCube : public CGenericVolumeCube {
public:
    TVolumeCube() = default;

    // May turn the whole list round, so buffers must be bound in the order the list has
    // afterwards, not the order it came in.
    [[nodiscard]] bool Prepare(VolumeSliceList& list) override;
    [[nodiscard]] bool BindSliceBuffers(const void* const* buffers) override;
    [[nodiscard]] bool Reslice(int width, int height, void* output, int outputStride, std::uint8_t* mask,
                               int maskStride, const Point3& rowEnd, const Point3& columnEnd,
                               const Point3& origin) const override;
    bool UnbindSliceBuffers() override;
    Point3 GetCorner(int index) const override;
    int GetSliceCount() const override { return m_sliceCount; }
    int GetColumns() const override { return m_columns; }
    int GetRows() const override { return m_rows; }
    bool IsRegular() const override { return m_regular; }
    double GetSliceSpacing() const override { return m_sliceSpacing; }

    // One sampled slice: the value at a pixel is A x weight + B x (1 - weight).
    struct MapEntry {
        const Voxel* bufferA = nullptr;
        const Voxel* bufferB = nullptr;
        std::int32_t sliceA = 0;
        std::int32_t sliceB = 0;
        // The default takes A alone. With A = 100, B = 200 and weight 0.25 the value is 25 + 150 =
        // 175.
        double weight = 1.0;
    };

private:
    struct Steps;
    void ResampleIrregular(const std::vector<double>& positions, double spacing);
    bool ComputeCornersAndTransforms(const VolumeSliceList& list);
    void SliceRows(const Steps& steps, int width, int height, std::uint8_t* output, int outputStride,
                   std::uint8_t* mask, int maskStride, bool planeOfSlice) const;

    // Guard entry, one entry per sampled slice, guard entry.
    std::vector<MapEntry> m_map;
    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_sliceCount = 0;
    std::int32_t m_inputSliceCount = 0;
    bool m_prepared = false;
    bool m_regular = false;
    bool m_bound = false;
    double m_sliceSpacing = 0.0;
    std::int32_t m_fillValue = 0;
    // Offsets d of the planes of the first and last sampled slice.
    double m_firstOffset = 0.0;
    double m_lastOffset = 0.0;
    Transformation3 m_patientToIndex;
    Transformation3 m_indexToPatient;
    std::array<Point3, 8> m_corners{};
};

template <typename Voxel>
class TVolumeCube_X64 : public TVolumeCube<Voxel, ArchX64> {};

// Includers do not instantiate these two themselves; another voxel type would need its own
// instantiation where the member bodies are visible.
extern template class TVolumeCube<std::uint8_t, ArchX64>;
extern template class TVolumeCube<std::uint16_t, ArchX64>;

}
