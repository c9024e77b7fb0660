#pragma once
// The rays of a reprojection through a slice stack. Coordinates are volume coordinates: x along
// the image rows and y down the columns as fractions of the image (0 to 1 across it), z along
// the stacking axis in mm relative to the volume centre. A ray is marched along the axis it lies
// closer to than the voxel diagonal, one nearest sample per slice (z) or per column or row (x,
// y); every sample adds its excess over the stack's smallest sample to the ray's sum, which
// starts at that smallest sample. Since that is the smallest of all samples, the sum of n samples
// is their plain total less (n - 1) times it, which is how it is counted.
#include "core/geometry/Point3.h"
#include "toolspanel/drr/DrrSliceStack.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace toolspanel {

enum class DrrAxis { None, X, Y, Z };

// The axis to march along for the beam, or None when the beam lies closer to none of the three
// than the voxel diagonal does.
DrrAxis ChooseDrrMarchingAxis(const zolib::Point3& beam, const zolib::Point3& voxelDiagonal);

// A sum as the image stores it: at most 2^31 - 1.
std::int32_t SaturateDrrSum(std::int64_t sum);

class DrrVolume {
public:
    // The stack must outlive the volume.
    explicit DrrVolume(const DrrSliceStack& stack);

    // The smallest sample of every slice, read unsigned (0 for sample sizes that are not read).
    std::uint32_t GetMinimum() const { return m_minimum; }
    // The sum along the ray from a to b (normalised coordinates). A ray without a component
    // along the axis, or one that meets no slice (or no slice interval), keeps the minimum.
    std::int32_t March(DrrAxis axis, const zolib::Point3& a, const zolib::Point3& b) const;
    // The sums of the rays from a to each of `ends`, into `sums` (as long): each the same as
    // March(axis, a, end). Along z the rays of the band are marched slice by slice, so that the
    // part of a slice they cross is read once for all of them.
    void MarchBand(DrrAxis axis, const zolib::Point3& a, std::span<const zolib::Point3> ends,
                   std::span<std::int32_t> sums) const;

private:
    template <class Sample>
    void MarchZBand(const zolib::Point3& a, std::span<const zolib::Point3> ends, std::span<std::int32_t> sums) const;
    // The total of the samples of slices begin to end - 1 along the ray, all inside the image.
    template <class Sample>
    std::int64_t SumRun(double originX, double stepX, double originY, double stepY, std::int32_t begin,
                        std::int32_t end) const;
    // The totals of two rays over the same slices begin to end - 1, both inside the image there.
    template <class Sample>
    std::array<std::int64_t, 2> SumRuns(std::array<double, 2> originX, std::array<double, 2> stepX,
                                        std::array<double, 2> originY, std::array<double, 2> stepY, std::int32_t begin,
                                        std::int32_t end) const;
    template <class Sample>
    std::int64_t MarchZ(const zolib::Point3& a, const zolib::Point3& b) const;
    // x and y marching: `along` 0 for x (one step per column), 1 for y (one step per row).
    template <class Sample>
    std::int64_t MarchInPlane(int along, const zolib::Point3& a, const zolib::Point3& b) const;
    template <class Sample>
    std::int64_t March(DrrAxis axis, const zolib::Point3& a, const zolib::Point3& b) const;
    // The lower end of the slice interval that holds z, searched outwards from `start`; -1 when
    // none does.
    std::int32_t FindInterval(double z, std::int32_t start) const;
    std::int32_t FirstGuess(double z) const;

    const DrrSliceStack& m_stack;
    std::vector<const std::uint8_t*> m_pixels;
    std::int32_t m_bytesPerSample = 0;
    std::uint32_t m_minimum = 0;
    std::int32_t m_count = 0;
    double m_first = 0.0;
    double m_last = 0.0;
    // Whether the slice positions never turn back: a ray's slices inside the image are then all
    // those where it is inside, since each coordinate moves one way along the ray.
    bool m_monotone = false;
    // Whether every slice position is a number: a coordinate along a ray is then one as well.
    bool m_finite = false;
};

}
