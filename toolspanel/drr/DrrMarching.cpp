#include "toolspanel/drr/DrrMarching.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toolspanel {
namespace {

constexpr double kRightAngle = 1.570796326795;
constexpr double kStraightAngle = 3.14159265359;

// The angle between the vector and the axis, folded into [0, pi/2]: a ray marches the same way
// whichever way along the axis it runs.
double FoldedAngle(const zolib::Point3& v, const zolib::Point3& axis)
{
    const double length = v.Length();
    if (length == 0.0)
        return kRightAngle;
    const double cosine = std::clamp(zolib::Point3::Dot(v, axis) / length, -1.0, 1.0);
    const double angle = std::acos(cosine);
    return angle > kRightAngle ? kStraightAngle - angle : angle;
}

bool InUnit(double value)
{
    return value >= 0.0 && value < 1.0;
}

// The first index in [0, count) where the predicate no longer holds, for one that holds on a
// prefix of the indices only; count when it holds on all.
template <class Predicate>
std::int32_t EndOfPrefix(std::int32_t count, Predicate holds)
{
    std::int32_t low = 0;
    std::int32_t high = count;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (holds(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Narrows [begin, end) to the indices of [0, count) where at(k) lies in a range, for a function
// at that moves one way over the indices: the part below the range and the part above it are
// each a prefix or a suffix. below(v) is whether v is under the range, underTop(v) whether it is
// under its top end (that is, not above the range).
template <class At, class Below, class UnderTop>
void NarrowToRun(std::int32_t count, At at, Below below, UnderTop underTop, std::int32_t& begin, std::int32_t& end)
{
    if (at(0) <= at(count - 1)) {
        begin = std::max(begin, EndOfPrefix(count, [&](std::int32_t k) { return below(at(k)); }));
        end = std::min(end, EndOfPrefix(count, [&](std::int32_t k) { return underTop(at(k)); }));
    } else {
        begin = std::max(begin, EndOfPrefix(count, [&](std::int32_t k) { return !underTop(at(k)); }));
        end = std::min(end, EndOfPrefix(count, [&](std::int32_t k) { return !below(at(k)); }));
    }
}

// The run [begin, end) of slices where origin + step * position lies in [0, 1), for positions
// that never turn back: the coordinate, rounding included, then moves one way over the slices.
void InsideRun(double origin, double step, const double* positions, std::int32_t count, std::int32_t& begin,
               std::int32_t& end)
{
    NarrowToRun(
        count, [origin, step, positions](std::int32_t k) { return origin + step * positions[k]; },
        [](double v) { return v < 0.0; }, [](double v) { return v < 1.0; }, begin, end);
}
}

DrrAxis ChooseDrrMarchingAxis(const zolib::Point3& beam, const zolib::Point3& voxelDiagonal)
{
    const zolib::Point3 x{1.0, 0.0, 0.0};
    const zolib::Point3 y{0.0, 1.0, 0.0};
    const zolib::Point3 z{0.0, 0.0, 1.0};
    if (FoldedAngle(beam, z) < FoldedAngle(voxelDiagonal, z))
        return DrrAxis::Z;
    if (FoldedAngle(beam, x) < FoldedAngle(voxelDiagonal, x))
        return DrrAxis::X;
    if (FoldedAngle(beam, y) < FoldedAngle(voxelDiagonal, y))
        return DrrAxis::Y;
    return DrrAxis::None;
}

std::int32_t SaturateDrrSum(std::int64_t sum)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kSmallest = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(sum, kSmallest, kLargest));
}

DrrVolume::DrrVolume(const DrrSliceStack& stack) : m_stack(stack)
{
    m_count = static_cast<std::int32_t>(stack.size());
    if (m_count > 0) {
        m_first = stack.positions.front();
        m_last = stack.positions.back();
    }
    m_bytesPerSample = stack.bitsPerSample == 8 || stack.bitsPerSample == 16 ? stack.bitsPerSample / 8 : 0;
    m_monotone = std::is_sorted(stack.positions.begin(), stack.positions.end()) ||
                 std::is_sorted(stack.positions.rbegin(), stack.positions.rend());
    m_finite = std::all_of(stack.positions.begin(), stack.positions.end(),
                           [](double position) { return std::isfinite(position); });
    m_pixels.reserve(stack.size());
    for (const ImageData::FrameData& frame : stack.frames)
        m_pixels.push_back(static_cast<const std::uint8_t*>(frame.pixels));
    if (m_bytesPerSample == 0 || m_count == 0)
        return;
    std::uint32_t minimum = std::numeric_limits<std::uint32_t>::max();
    const std::size_t samples = static_cast<std::size_t>(stack.width) * static_cast<std::size_t>(stack.height);
    const auto slices = static_cast<std::int64_t>(m_pixels.size());
    const std::int32_t bytes = m_bytesPerSample;
    // Every sample of every slice is looked at: the slices are shared among the processors.
#pragma omp parallel for schedule(static) reduction(min : minimum)
    for (std::int64_t k = 0; k < slices; ++k) {
        const std::uint8_t* pixels = m_pixels[static_cast<std::size_t>(k)];
        if (bytes == 1) {
            std::uint8_t smallest = 0xFF;
            for (std::size_t i = 0; i < samples; ++i)
                smallest = std::min(smallest, pixels[i]);
            minimum = std::min<std::uint32_t>(minimum, smallest);
        } else {
            // Lane by lane over blocks of a fixed length, each sample offset by 0x8000 so that the
            // unsigned order becomes the signed one: the compiler keeps the lanes in vector
            // registers and takes their minimum once at the end.
            constexpr std::size_t kLanes = 32;
            std::uint16_t block[kLanes];
            std::int16_t lanes[kLanes];
            std::fill(std::begin(lanes), std::end(lanes), std::numeric_limits<std::int16_t>::max());
            std::size_t i = 0;
            for (; i + kLanes <= samples; i += kLanes) {
                std::memcpy(block, pixels + 2 * i, sizeof block);
                for (std::size_t j = 0; j < kLanes; ++j)
                    lanes[j] = std::min(lanes[j], static_cast<std::int16_t>(block[j] ^ 0x8000u));
            }
            const std::int16_t shifted = *std::min_element(std::begin(lanes), std::end(lanes));
            auto smallest = static_cast<std::uint16_t>(static_cast<std::uint16_t>(shifted) ^ 0x8000u);
            for (; i < samples; ++i) {
                std::uint16_t value = 0;
                std::memcpy(&value, pixels + 2 * i, 2);
                smallest = std::min(smallest, value);
            }
            minimum = std::min<std::uint32_t>(minimum, smallest);
        }
    }
    m_minimum = samples > 0 ? minimum : 0;
}

std::int32_t DrrVolume::March(DrrAxis axis, const zolib::Point3& a, const zolib::Point3& b) const
{
    std::int64_t sum = m_minimum;
    // Samples of other sizes all read 0, which is then the minimum as well: they add nothing.
    if (m_count > 0 && m_bytesPerSample == 2)
        sum += March<std::uint16_t>(axis, a, b);
    else if (m_count > 0 && m_bytesPerSample == 1)
        sum += March<std::uint8_t>(axis, a, b);
    return SaturateDrrSum(sum);
}

template <class Sample>
std::int64_t DrrVolume::March(DrrAxis axis, const zolib::Point3& a, const zolib::Point3& b) const
{
    switch (axis) {
    case DrrAxis::Z:
        return MarchZ<Sample>(a, b);
    case DrrAxis::X:
        return MarchInPlane<Sample>(0, a, b);
    case DrrAxis::Y:
        return MarchInPlane<Sample>(1, a, b);
    case DrrAxis::None:
        break;
    }
    return 0;
}

template <class Sample>
std::int64_t DrrVolume::MarchZ(const zolib::Point3& a, const zolib::Point3& b) const
{
    const double span = b.z - a.z;
    // A ray parallel to the slices meets each of them nowhere or everywhere: it adds nothing.
    if (span == 0.0)
        return 0;
    // Q(z) = origin + z * step, in x and y only: z is the slice position itself.
    const double stepX = (b.x - a.x) / span;
    const double stepY = (b.y - a.y) / span;
    const double originX = a.x - stepX * a.z;
    const double originY = a.y - stepY * a.z;
    const double* positions = m_stack.positions.data();
    const std::uint8_t* const* pixels = m_pixels.data();
    const double width = m_stack.width;
    const double height = m_stack.height;
    const std::int32_t lastColumn = m_stack.width - 1;
    const std::int32_t lastRow = m_stack.height - 1;
    const auto stride = static_cast<std::size_t>(m_stack.width);
    const std::uint32_t minimum = m_minimum;
    std::int32_t k = m_count - 1;
    for (; k >= 0; --k) {
        const double x = originX + stepX * positions[k];
        const double y = originY + stepY * positions[k];
        if (InUnit(x) && InUnit(y))
            break;
    }
    std::int64_t total = 0;
    std::int64_t samples = 0;
    for (; k >= 0; --k) {
        const double x = originX + stepX * positions[k];
        const double y = originY + stepY * positions[k];
        if (!InUnit(x) || !InUnit(y))
            break;
        // A fraction below 1 times the size can round up to the size: the last sample then.
        const std::int32_t column = std::min(static_cast<std::int32_t>(x * width), lastColumn);
        const std::int32_t row = std::min(static_cast<std::int32_t>(y * height), lastRow);
        Sample value;
        std::memcpy(&value,
                    pixels[k] +
                        sizeof(Sample) * (static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)),
                    sizeof(Sample));
        total += value;
        ++samples;
    }
    // Every sample is at least the minimum: the sum of the excesses.
    return total - samples * static_cast<std::int64_t>(minimum);
}

void DrrVolume::MarchBand(DrrAxis axis, const zolib::Point3& a, std::span<const zolib::Point3> ends,
                          std::span<std::int32_t> sums) const
{
    const std::size_t count = std::min(ends.size(), sums.size());
    if (axis == DrrAxis::Z && m_count > 0 && m_bytesPerSample == 2) {
        MarchZBand<std::uint16_t>(a, ends.first(count), sums.first(count));
    } else if (axis == DrrAxis::Z && m_count > 0 && m_bytesPerSample == 1) {
        MarchZBand<std::uint8_t>(a, ends.first(count), sums.first(count));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            sums[i] = March(axis, a, ends[i]);
    }
}

template <class Sample>
void DrrVolume::MarchZBand(const zolib::Point3& a, std::span<const zolib::Point3> ends,
                           std::span<std::int32_t> sums) const
{
    // A ray's slices inside the image form one run of k, found as MarchZ finds it: from the top
    // slice down to the first inside, then on while inside. Rays parallel to the slices have none.
    struct Ray {
        double originX = 0.0;
        double stepX = 0.0;
        double originY = 0.0;
        double stepY = 0.0;
        std::int32_t top = -1;
        std::int32_t bottom = 0;
        // The slices [first, second) the ray is known to be inside the image at, read without a
        // test; those rays are not marched in the pass over the slices below.
        std::pair<std::int32_t, std::int32_t> run{0, 0};
        std::int64_t total = 0;
        std::int64_t samples = 0;
    };
    const double* positions = m_stack.positions.data();
    std::vector<Ray> rays(ends.size());
    std::int32_t highest = -1;
    std::int32_t lowest = m_count;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const zolib::Point3& b = ends[i];
        const double span = b.z - a.z;
        if (span == 0.0)
            continue;
        Ray& ray = rays[i];
        ray.stepX = (b.x - a.x) / span;
        ray.stepY = (b.y - a.y) / span;
        ray.originX = a.x - ray.stepX * a.z;
        ray.originY = a.y - ray.stepY * a.z;
        if (m_monotone && m_finite && std::isfinite(ray.originX) && std::isfinite(ray.stepX) &&
            std::isfinite(ray.originY) && std::isfinite(ray.stepY)) {
            // Each coordinate is a monotone function of the position, rounding included: the
            // slices inside form one run, found by halving, and every one of them is read
            // without a test. The ray is marched here, on its own, and not in the pass below.
            std::int32_t begin = 0;
            std::int32_t end = m_count;
            InsideRun(ray.originX, ray.stepX, positions, m_count, begin, end);
            InsideRun(ray.originY, ray.stepY, positions, m_count, begin, end);
            if (begin < end) {
                ray.run = {begin, end};
                ray.samples = end - begin;
            }
            continue;
        }
        const auto inside = [&ray, positions](std::int32_t k) {
            return InUnit(ray.originX + ray.stepX * positions[k]) && InUnit(ray.originY + ray.stepY * positions[k]);
        };
        std::int32_t k = m_count - 1;
        while (k >= 0 && !inside(k))
            --k;
        if (k < 0)
            continue;
        ray.top = k;
        while (k >= 0 && inside(k))
            --k;
        ray.bottom = k + 1;
        highest = std::max(highest, ray.top);
        lowest = std::min(lowest, ray.bottom);
    }
    const std::uint8_t* const* pixels = m_pixels.data();
    const double width = m_stack.width;
    const double height = m_stack.height;
    const std::int32_t lastColumn = m_stack.width - 1;
    const std::int32_t lastRow = m_stack.height - 1;
    const auto stride = static_cast<std::size_t>(m_stack.width);
    for (std::int32_t k = highest; k >= lowest; --k) {
        const double position = positions[k];
        const std::uint8_t* slice = pixels[k];
        for (Ray& ray : rays) {
            if (k > ray.top || k < ray.bottom)
                continue;
            const double x = ray.originX + ray.stepX * position;
            const double y = ray.originY + ray.stepY * position;
            if (!InUnit(x) || !InUnit(y))
                continue;
            // A fraction below 1 times the size can round up to the size: the last sample then.
            const std::int32_t column = std::min(static_cast<std::int32_t>(x * width), lastColumn);
            const std::int32_t row = std::min(static_cast<std::int32_t>(y * height), lastRow);
            Sample value;
            std::memcpy(&value,
                        slice + sizeof(Sample) *
                                    (static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)),
                        sizeof(Sample));
            ray.total += value;
            ++ray.samples;
        }
    }
    // Rays with a known run two neighbours at a time over the slices both are inside at: they
    // read the same pages, and one position and one slice address serve both.
    for (std::size_t i = 0; i < rays.size(); ++i) {
        Ray& ray = rays[i];
        auto [begin, end] = ray.run;
        if (begin >= end)
            continue;
        if (i + 1 < rays.size() && rays[i + 1].run.first < rays[i + 1].run.second) {
            Ray& next = rays[i + 1];
            const std::int32_t low = std::max(begin, next.run.first);
            const std::int32_t high = std::min(end, next.run.second);
            if (low < high) {
                const std::array<std::int64_t, 2> totals =
                    SumRuns<Sample>({ray.originX, next.originX}, {ray.stepX, next.stepX}, {ray.originY, next.originY},
                                    {ray.stepY, next.stepY}, low, high);
                ray.total += totals[0];
                next.total += totals[1];
                // The rest of the next ray's run, marched when its turn comes.
                next.total += SumRun<Sample>(next.originX, next.stepX, next.originY, next.stepY, next.run.first, low) +
                              SumRun<Sample>(next.originX, next.stepX, next.originY, next.stepY, high, next.run.second);
                next.run = {0, 0};
                ray.total += SumRun<Sample>(ray.originX, ray.stepX, ray.originY, ray.stepY, begin, low) +
                             SumRun<Sample>(ray.originX, ray.stepX, ray.originY, ray.stepY, high, end);
                ++i;
                continue;
            }
        }
        ray.total += SumRun<Sample>(ray.originX, ray.stepX, ray.originY, ray.stepY, begin, end);
    }
    // The sum starts at the minimum and every sample adds its excess over it.
    const auto minimum = static_cast<std::int64_t>(m_minimum);
    for (std::size_t i = 0; i < rays.size(); ++i)
        sums[i] = SaturateDrrSum(rays[i].total - (rays[i].samples - 1) * minimum);
}

template <class Sample>
std::int64_t DrrVolume::SumRun(double originX, double stepX, double originY, double stepY, std::int32_t begin,
                               std::int32_t end) const
{
    const double* __restrict positions = m_stack.positions.data();
    const std::uint8_t* const* __restrict pixels = m_pixels.data();
    const double width = m_stack.width;
    const double height = m_stack.height;
    const std::int32_t lastColumn = m_stack.width - 1;
    const std::int32_t lastRow = m_stack.height - 1;
    const auto stride = static_cast<std::size_t>(m_stack.width);
    // The same point as MarchZ takes, so the same sample.
    std::int64_t total = 0;
#if defined(__SSE2__)
    // x and y side by side, with the same products and sums and the same truncation as one at a
    // time.
    const __m128d origin = _mm_set_pd(originY, originX);
    const __m128d step = _mm_set_pd(stepY, stepX);
    const __m128d size = _mm_set_pd(height, width);
#endif
    for (std::int32_t k = begin; k < end; ++k) {
#if defined(__SSE2__)
        const __m128d point = _mm_add_pd(origin, _mm_mul_pd(step, _mm_set1_pd(positions[k])));
        const __m128i scaled = _mm_cvttpd_epi32(_mm_mul_pd(point, size));
        // A fraction below 1 times the size can round up to the size: the last sample then.
        const std::int32_t column = std::min(_mm_cvtsi128_si32(scaled), lastColumn);
        const std::int32_t row = std::min(_mm_cvtsi128_si32(_mm_shuffle_epi32(scaled, 1)), lastRow);
#else
        const double x = originX + stepX * positions[k];
        const double y = originY + stepY * positions[k];
        // A fraction below 1 times the size can round up to the size: the last sample then.
        const std::int32_t column = std::min(static_cast<std::int32_t>(x * width), lastColumn);
        const std::int32_t row = std::min(static_cast<std::int32_t>(y * height), lastRow);
#endif
        Sample value;
        std::memcpy(&value,
                    pixels[k] +
                        sizeof(Sample) * (static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)),
                    sizeof(Sample));
        total += value;
    }
    return total;
}

template <class Sample>
std::array<std::int64_t, 2> DrrVolume::SumRuns(std::array<double, 2> originX, std::array<double, 2> stepX,
                                               std::array<double, 2> originY, std::array<double, 2> stepY,
                                               std::int32_t begin, std::int32_t end) const
{
#if defined(__SSE2__)
    const double* __restrict positions = m_stack.positions.data();
    const std::uint8_t* const* __restrict pixels = m_pixels.data();
    const std::int32_t lastColumn = m_stack.width - 1;
    const std::int32_t lastRow = m_stack.height - 1;
    const auto stride = static_cast<std::size_t>(m_stack.width);
    // As SumRun, for both rays in one pass.
    const __m128d origin0 = _mm_set_pd(originY[0], originX[0]);
    const __m128d step0 = _mm_set_pd(stepY[0], stepX[0]);
    const __m128d origin1 = _mm_set_pd(originY[1], originX[1]);
    const __m128d step1 = _mm_set_pd(stepY[1], stepX[1]);
    const __m128d size = _mm_set_pd(static_cast<double>(m_stack.height), static_cast<double>(m_stack.width));
    std::int64_t total0 = 0;
    std::int64_t total1 = 0;
    const auto offset = [lastColumn, lastRow, stride](__m128i scaled) {
        const std::int32_t column = std::min(_mm_cvtsi128_si32(scaled), lastColumn);
        const std::int32_t row = std::min(_mm_cvtsi128_si32(_mm_shuffle_epi32(scaled, 1)), lastRow);
        return sizeof(Sample) * (static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column));
    };
    for (std::int32_t k = begin; k < end; ++k) {
        const __m128d position = _mm_set1_pd(positions[k]);
        const __m128i scaled0 = _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(origin0, _mm_mul_pd(step0, position)), size));
        const __m128i scaled1 = _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(origin1, _mm_mul_pd(step1, position)), size));
        const std::uint8_t* slice = pixels[k];
        Sample value0;
        Sample value1;
        std::memcpy(&value0, slice + offset(scaled0), sizeof(Sample));
        std::memcpy(&value1, slice + offset(scaled1), sizeof(Sample));
        total0 += value0;
        total1 += value1;
    }
    return {total0, total1};
#else
    return {SumRun<Sample>(originX[0], stepX[0], originY[0], stepY[0], begin, end),
            SumRun<Sample>(originX[1], stepX[1], originY[1], stepY[1], begin, end)};
#endif
}

std::int32_t DrrVolume::FirstGuess(double z) const
{
    const double guess = (z - m_first) * m_count / (m_last - m_first);
    return static_cast<std::int32_t>(std::clamp(guess, 0.0, static_cast<double>(m_count - 2)));
}

std::int32_t DrrVolume::FindInterval(double z, std::int32_t start) const
{
    const auto holds = [&](std::int32_t u) {
        if (u < 0 || u > m_count - 2)
            return false;
        const double low = m_stack.positions[static_cast<std::size_t>(u)];
        const double high = m_stack.positions[static_cast<std::size_t>(u) + 1];
        return m_last > m_first ? (low <= z && z < high) : (high < z && z <= low);
    };
    for (std::int32_t k = 0; k < m_count; ++k) {
        if (holds(start + k))
            return start + k;
        if (k > 0 && holds(start - k))
            return start - k;
    }
    return -1;
}

template <class Sample>
std::int64_t DrrVolume::MarchInPlane(int along, const zolib::Point3& a, const zolib::Point3& b) const
{
    const std::int32_t steps = along == 0 ? m_stack.width : m_stack.height;
    // One column or row is no interval to step through (the loop would start at -1).
    if (steps < 2 || m_count < 2)
        return 0;
    const double span = along == 0 ? b.x - a.x : b.y - a.y;
    if (span == 0.0)
        return 0;
    const zolib::Point3 step = (b - a) / span;
    const zolib::Point3 origin = a - step * (along == 0 ? a.x : a.y);
    const double last = 1.0 / static_cast<double>(steps - 1);
    // The point of step j: the marched coordinate is j / (steps - 1), the other two follow it.
    const double crossOrigin = along == 0 ? origin.y : origin.x;
    const double crossStep = along == 0 ? step.y : step.x;
    const auto cross = [&](std::int32_t j) { return crossOrigin + crossStep * (j * last); };
    const auto depth = [&](std::int32_t j) { return origin.z + step.z * (j * last); };
    const double first = m_first;
    const double lastPosition = m_last;
    // Within the slice positions; slices all at one position have no interval between them.
    const auto within = [first, lastPosition](double z) {
        return lastPosition > first ? z >= first && z < lastPosition
                                    : lastPosition < first && z > lastPosition && z <= first;
    };
    const auto inside = [&](std::int32_t j) { return InUnit(cross(j)) && within(depth(j)); };

    // The steps j inside form one run from the top one inside down, marched while inside. When
    // every number is finite both coordinates move one way with j, rounding included, and the run
    // is found by halving; then no step is tested.
    std::int32_t j = steps - 2;
    std::int32_t runEnd = -1;
    if (m_finite && std::isfinite(crossOrigin) && std::isfinite(crossStep) && std::isfinite(origin.z) &&
        std::isfinite(step.z)) {
        std::int32_t begin = 0;
        std::int32_t end = steps - 1;
        NarrowToRun(
            steps - 1, cross, [](double v) { return v < 0.0; }, [](double v) { return v < 1.0; }, begin, end);
        if (lastPosition > first)
            NarrowToRun(
                steps - 1, depth, [first](double v) { return v < first; },
                [lastPosition](double v) { return v < lastPosition; }, begin, end);
        else if (lastPosition < first)
            NarrowToRun(
                steps - 1, depth, [lastPosition](double v) { return v <= lastPosition; },
                [first](double v) { return v <= first; }, begin, end);
        else
            end = begin;
        j = begin < end ? end - 1 : -1;
        runEnd = begin;
    } else {
        for (; j >= 0; --j) {
            if (inside(j))
                break;
        }
    }
    std::int64_t total = 0;
    std::int64_t samples = 0;
    std::int32_t interval = -1;
    const double* positions = m_stack.positions.data();
    const bool rising = m_last > m_first;
    const std::uint8_t* const* pixels = m_pixels.data();
    const double width = m_stack.width;
    const double height = m_stack.height;
    const std::int32_t lastColumn = m_stack.width - 1;
    const std::int32_t lastRow = m_stack.height - 1;
    const auto stride = static_cast<std::size_t>(m_stack.width);
    const std::uint32_t minimum = m_minimum;
    for (; j >= 0; --j) {
        const double c = cross(j);
        const double z = depth(j);
        if (j < runEnd || (runEnd < 0 && (!InUnit(c) || !within(z))))
            break;
        // The slice of the previous step holds most points; only a move searches.
        const bool kept = interval >= 0 && (rising ? positions[interval] <= z && z < positions[interval + 1]
                                                   : positions[interval + 1] < z && z <= positions[interval]);
        if (!kept)
            interval = FindInterval(z, interval < 0 ? FirstGuess(z) : interval);
        if (interval < 0)
            continue;
        const double marched = j * last;
        const double x = along == 0 ? marched : c;
        const double y = along == 0 ? c : marched;
        // A fraction below 1 times the size can round up to the size: the last sample then.
        const std::int32_t column = std::min(static_cast<std::int32_t>(x * width), lastColumn);
        const std::int32_t row = std::min(static_cast<std::int32_t>(y * height), lastRow);
        Sample value;
        std::memcpy(&value,
                    pixels[interval] +
                        sizeof(Sample) * (static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)),
                    sizeof(Sample));
        total += value;
        ++samples;
    }
    // Every sample is at least the minimum: the sum of the excesses.
    return total - samples * static_cast<std::int64_t>(minimum);
}

}
