/*
 * Splits interleaved curve samples by dimension and converts them to doubles. DistributeCurveData
 * gathers the samples of one stored dimension at a time into a buffer and passes it to SetData,
 * which keeps the raw bytes and fills the values. Both rely on the curve's point count and value
 * representation, so these must be set, and the dimensions added, before data is handed over.
 */
#include "objectmodel/Curve_C.h"

#include <cstring>

namespace odm {

namespace {

// The caller sizes values beforehand, and bytes must hold that many samples.
template <typename Sample>
void Convert(const std::uint8_t* bytes, std::vector<double>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        Sample sample;
        // Copying avoids reading a Sample through a byte pointer that may not be aligned for it.
        std::memcpy(&sample, bytes + i * sizeof(Sample), sizeof(Sample));
        values[i] = static_cast<double>(sample);
    }
}

}

Curve_C::CurveDimension::CurveDimension(Curve_C& owner) : curve(owner) {}

bool Curve_C::CurveDimension::SetData(const void* samples, std::size_t length)
{
    const std::size_t size = curve.GetSampleSize();
    const std::size_t count = curve.pointCount > 0 ? static_cast<std::size_t>(curve.pointCount) : 0;
    if (size == 0) {
        values.assign(count, 0.0);
        rawData.clear();
        return false;
    }
    // The point count comes from the file and the data may be shorter.
    if (samples == nullptr && count > 0)
        return false;
    // Dividing the length avoids the product count * size, which could overflow for a huge point
    // count.
    if (length / size < count)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(samples);
    rawData.assign(bytes, bytes + count * size);
    values.assign(count, 0.0);
    switch (curve.valueRepresentation) {
    case kUnsigned16: Convert<std::uint16_t>(rawData.data(), values); break;
    case kSigned16: Convert<std::int16_t>(rawData.data(), values); break;
    case kFloat32: Convert<float>(rawData.data(), values); break;
    case kFloat64: Convert<double>(rawData.data(), values); break;
    case kSigned32: Convert<std::int32_t>(rawData.data(), values); break;
    default: break;
    }
    return true;
}

std::size_t Curve_C::GetSampleSize() const
{
    switch (valueRepresentation) {
    case kUnsigned16:
    case kSigned16: return 2;
    case kFloat32:
    case kSigned32: return 4;
    case kFloat64: return 8;
    default: return 0;
    }
}

std::int32_t Curve_C::AddDimension(std::unique_ptr<CurveDimension> dimension)
{
    if (!dimension || dimension->index < 0)
        return -1;
    const auto at = static_cast<std::size_t>(dimension->index);
    // Growing the list leaves null slots before the new one: index 2 in an empty list gives three
    // slots, the first two null. Code that walks dimensions must therefore test for null.
    if (dimensions.size() <= at)
        dimensions.resize(at + 1);
    // A dimension already at this index is destroyed here, so pointers to it from GetDimension
    // become invalid.
    dimensions[at] = std::move(dimension);
    return static_cast<std::int32_t>(at);
}

Curve_C::CurveDimension* Curve_C::GetDimension(std::int32_t i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= dimensions.size())
        return nullptr;
    return dimensions[static_cast<std::size_t>(i)].get();
}

bool Curve_C::DistributeCurveData(const void* data, std::size_t length)
{
    const std::size_t size = GetSampleSize();
    if (size == 0 || pointCount < 0)
        return false;
    std::vector<CurveDimension*> stored;
    for (const auto& dimension : dimensions)
        if (dimension && dimension->dataDescriptor != 0)
            stored.push_back(dimension.get());
    // The stride is the size of one point. With two stored dimensions of 16-bit samples it is 4
    // bytes, and the second dimension's sample of point 3 lies at 3 * 4 + 2 = 14.
    const std::size_t stride = stored.size() * size;
    const auto count = static_cast<std::size_t>(pointCount);
    // The test for an empty list has to come first, because the stride is then 0 and the division
    // would be by zero.
    if (stored.empty() || data == nullptr || length / stride < count)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::vector<std::uint8_t> samples(count * size);
    for (std::size_t j = 0; j < stored.size(); ++j) {
        for (std::size_t p = 0; p < count; ++p)
            std::memcpy(&samples[p * size], bytes + p * stride + j * size, size);
        if (!stored[j]->SetData(samples.data(), samples.size()))
            return false;
    }
    return true;
}

}
