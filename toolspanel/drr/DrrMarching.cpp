#include "toolspanel/drr/DrrMarching.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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
    m_pixels.reserve(stack.size());
    for (const ImageData::FrameData& frame : stack.frames)
        m_pixels.push_back(static_cast<const std::uint8_t*>(frame.pixels));
    if (m_bytesPerSample == 0 || m_count == 0)
        return;
    std::uint32_t minimum = std::numeric_limits<std::uint32_t>::max();
    const std::size_t samples = static_cast<std::size_t>(stack.width) * static_cast<std::size_t>(stack.height);
    for (const std::uint8_t* pixels : m_pixels) {
        if (m_bytesPerSample == 1) {
            for (std::size_t i = 0; i < samples; ++i)
                minimum = std::min<std::uint32_t>(minimum, pixels[i]);
        } else {
            for (std::size_t i = 0; i < samples; ++i) {
                std::uint16_t value = 0;
                std::memcpy(&value, pixels + 2 * i, 2);
                minimum = std::min<std::uint32_t>(minimum, value);
            }
        }
    }
    m_minimum = samples > 0 ? minimum : 0;
}

std::uint32_t DrrVolume::Sample(std::size_t slice, std::int32_t row, std::int32_t column) const
{
    const std::size_t index =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(m_stack.width) + static_cast<std::size_t>(column);
    const std::uint8_t* pixels = m_pixels[slice];
    if (m_bytesPerSample == 2) {
        std::uint16_t value = 0;
        std::memcpy(&value, pixels + 2 * index, 2);
        return value;
    }
    if (m_bytesPerSample == 1)
        return pixels[index];
    return 0;
}

// A fraction below 1 times the size can round up to the size itself; the last column or row is
// the nearest sample then.
std::int32_t DrrVolume::Column(double x) const
{
    return std::min(static_cast<std::int32_t>(x * m_stack.width), m_stack.width - 1);
}

std::int32_t DrrVolume::Row(double y) const
{
    return std::min(static_cast<std::int32_t>(y * m_stack.height), m_stack.height - 1);
}

std::int32_t DrrVolume::March(DrrAxis axis, const zolib::Point3& a, const zolib::Point3& b) const
{
    std::int64_t sum = m_minimum;
    if (m_count > 0) {
        switch (axis) {
        case DrrAxis::Z:
            sum += MarchZ(a, b);
            break;
        case DrrAxis::X:
            sum += MarchInPlane(0, a, b);
            break;
        case DrrAxis::Y:
            sum += MarchInPlane(1, a, b);
            break;
        case DrrAxis::None:
            break;
        }
    }
    return SaturateDrrSum(sum);
}

std::int64_t DrrVolume::MarchZ(const zolib::Point3& a, const zolib::Point3& b) const
{
    const double span = b.z - a.z;
    // A ray parallel to the slices meets each of them nowhere or everywhere: it adds nothing.
    if (span == 0.0)
        return 0;
    const zolib::Point3 step = (b - a) / span;
    const zolib::Point3 origin = a - step * a.z;
    const auto at = [&](std::int32_t k) { return origin + step * m_stack.positions[static_cast<std::size_t>(k)]; };
    std::int32_t k = m_count - 1;
    for (; k >= 0; --k) {
        const zolib::Point3 q = at(k);
        if (InUnit(q.x) && InUnit(q.y))
            break;
    }
    std::int64_t excess = 0;
    for (; k >= 0; --k) {
        const zolib::Point3 q = at(k);
        if (!InUnit(q.x) || !InUnit(q.y))
            break;
        const std::uint32_t value = Sample(static_cast<std::size_t>(k), Row(q.y), Column(q.x));
        if (value >= m_minimum)
            excess += value - m_minimum;
    }
    return excess;
}

bool DrrVolume::WithinStack(double z) const
{
    if (m_last > m_first)
        return z >= m_first && z < m_last;
    if (m_last < m_first)
        return z > m_last && z <= m_first;
    // Every slice at one position: there is no interval to sample.
    return false;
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
    const double last = static_cast<double>(steps - 1);
    const auto at = [&](std::int32_t j) { return origin + step * (j / last); };
    const auto inside = [&](const zolib::Point3& q) { return InUnit(along == 0 ? q.y : q.x) && WithinStack(q.z); };

    std::int32_t j = steps - 2;
    for (; j >= 0; --j) {
        if (inside(at(j)))
            break;
    }
    std::int64_t excess = 0;
    std::int32_t interval = -1;
    for (; j >= 0; --j) {
        const zolib::Point3 q = at(j);
        if (!inside(q))
            break;
        interval = FindInterval(q.z, interval < 0 ? FirstGuess(q.z) : interval);
        if (interval < 0)
            continue;
        const std::uint32_t value = Sample(static_cast<std::size_t>(interval), Row(q.y), Column(q.x));
        if (value >= m_minimum)
            excess += value - m_minimum;
    }
    return excess;
}

}
