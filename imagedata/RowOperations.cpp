/*
 * Converts, sums, scales, copies and compares rows of unsigned 8- and 16-bit samples. The paired
 * overloads are thin: they pass their arguments to one template, which takes the sample type from
 * the pointers, and RowAt finds a row from its byte stride. A sum starts with
 * ConvertRowsToAccumulator, which overwrites the 32-bit rows, goes on with AddRowsToAccumulator
 * and ends in ScaleAccumulatorToRows. The max and min functions instead gather directly in the
 * destination, which must hold samples beforehand. Nothing here keeps state between calls, and the
 * row functions do nothing for a width or height below 1.
 */
#include "imagedata/RowOperations.h"

#include "platform/imaging/ImageAllocation.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace ImageData {
namespace {

constexpr std::size_t kAccumulatorAlignment = 64;
constexpr std::size_t kAccumulatorRowPadding = 16;

// Strides count bytes, so the step is taken on a byte pointer and cast back: row 3 at a stride of
// 1024 lies 3072 bytes on, whatever T is. The row number is widened before the multiplication,
// which could otherwise overflow int in very large images. The stride must keep rows aligned for
// T.
template <typename T>
T* RowAt(T* base, int stride, int row)
{
    using Byte = std::conditional_t<std::is_const_v<T>, const std::uint8_t, std::uint8_t>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + static_cast<std::ptrdiff_t>(row) * stride);
}

bool HasSize(int width, int height)
{
    return width > 0 && height > 0;
}

// Rounds half to even under the default rounding mode, after clamping in single precision so
// that the conversion to the sample type is exact; a value that is not a number gives 0.
template <typename Sample>
Sample RoundAndClamp(float value)
{
    constexpr float kHighest = static_cast<float>(std::numeric_limits<Sample>::max());
    // A comparison with NaN is false, so NaN takes the 0 branch here.
    value = value > 0.0f ? value : 0.0f;
    value = value < kHighest ? value : kHighest;
    // For 8 bits, 2.5 gives 2, 3.5 gives 4, and 300 was already cut to 255.
    return static_cast<Sample>(std::nearbyint(value));
}

template <typename Sample>
void Convert(const Sample* source, int sourceStride, std::int32_t* destination, int destinationStride, int width,
             int height)
{
    for (int y = 0; y < height; ++y) {
        const Sample* in = RowAt(source, sourceStride, y);
        std::int32_t* out = RowAt(destination, destinationStride, y);
        for (int x = 0; x < width; ++x)
            out[x] = in[x];
    }
}

// The caller has to keep the sums within the signed 32-bit range: 32768 layers of 65535 add up to
// 2147450880 and still fit, one more would not.
template <typename Sample>
void Add(const Sample* source, int sourceStride, std::int32_t* destination, int destinationStride, int width,
         int height)
{
    for (int y = 0; y < height; ++y) {
        const Sample* in = RowAt(source, sourceStride, y);
        std::int32_t* out = RowAt(destination, destinationStride, y);
        for (int x = 0; x < width; ++x)
            out[x] += in[x];
    }
}

// For a mean, the factor is one over the number of layers: 8 layers summing to 1000 give 1000 x
// 0.125 = 125. Sums above 2^24 may lose their lowest bits in the conversion to float.
template <typename Sample>
void Scale(const std::int32_t* source, int sourceStride, Sample* destination, int destinationStride, int width,
           int height, float factor, float offset)
{
    for (int y = 0; y < height; ++y) {
        const std::int32_t* in = RowAt(source, sourceStride, y);
        Sample* out = RowAt(destination, destinationStride, y);
        for (int x = 0; x < width; ++x)
            out[x] = RoundAndClamp<Sample>(static_cast<float>(in[x]) * factor + offset);
    }
}

template <typename Sample>
void Copy(const Sample* source, int sourceStride, Sample* destination, int destinationStride, int width, int height)
{
    // A negative width would become a huge byte count in the cast below; a height below 1 simply
    // runs no loop.
    if (width <= 0)
        return;
    // Covers the samples only, so padding in the destination keeps its bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Sample);
    for (int y = 0; y < height; ++y)
        std::memcpy(RowAt(destination, destinationStride, y), RowAt(source, sourceStride, y), rowBytes);
}

// The plain comparison is the common case (slabs of one volume); it gets its own loop so that
// it vectorises without the float conversions.
template <typename Sample, typename Choose>
void Every(const Sample* source, int sourceStride, Sample* destination, int destinationStride, int width, int height,
           float scale, float offset, Choose choose)
{
    // Exactly 1 and 0, the default arguments, take the plain loop; any other pair, however close,
    // goes through rounding.
    const bool plain = scale == 1.0f && offset == 0.0f;
    for (int y = 0; y < height; ++y) {
        const Sample* in = RowAt(source, sourceStride, y);
        Sample* out = RowAt(destination, destinationStride, y);
        if (plain) {
            for (int x = 0; x < width; ++x)
                out[x] = choose(out[x], in[x]);
        } else {
            // Only the source is scaled, and it is rounded and clamped before the comparison: at 8
            // bits, source 100 with scale 2 and offset 10 becomes 210, so against a destination of
            // 200 the maximum is 210 and the minimum 200.
            for (int x = 0; x < width; ++x)
                out[x] = choose(out[x], RoundAndClamp<Sample>(static_cast<float>(in[x]) * scale + offset));
        }
    }
}

template <typename Sample>
Sample Larger(Sample a, Sample b)
{
    return a < b ? b : a;
}

template <typename Sample>
Sample Smaller(Sample a, Sample b)
{
    return b < a ? b : a;
}

}

std::int32_t* AllocAccumulator32(int width, int height, int& stride)
{
    // Cleared first, so that each failing return leaves a stride of 0.
    stride = 0;
    if (!HasSize(width, height))
        return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::int32_t);
    // Rounds up to a multiple of 16: a width of 5 takes 20 bytes and gets a 32-byte row.
    const std::size_t paddedRow =
        (rowBytes + kAccumulatorRowPadding - 1) / kAccumulatorRowPadding * kAccumulatorRowPadding;
    // The stride has to fit the int handed back, and the division tests the total size without
    // forming a product that overflows. HasSize has already ruled out a height of zero.
    if (paddedRow > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        paddedRow > std::numeric_limits<std::size_t>::max() / static_cast<std::size_t>(height))
        return nullptr;
    void* buffer = AllocateAligned(paddedRow * static_cast<std::size_t>(height), kAccumulatorAlignment);
    if (buffer == nullptr)
        return nullptr;
    stride = static_cast<int>(paddedRow);
    return static_cast<std::int32_t*>(buffer);
}

void FreeImageBuffer(void* buffer)
{
    FreeImage(buffer);
}

void ConvertRowsToAccumulator(const std::uint8_t* source, int sourceStride, std::int32_t* destination,
                              int destinationStride, int width, int height)
{
    Convert(source, sourceStride, destination, destinationStride, width, height);
}

void ConvertRowsToAccumulator(const std::uint16_t* source, int sourceStride, std::int32_t* destination,
                              int destinationStride, int width, int height)
{
    Convert(source, sourceStride, destination, destinationStride, width, height);
}

void AddRowsToAccumulator(const std::uint8_t* source, int sourceStride, std::int32_t* destination,
                          int destinationStride, int width, int height)
{
    Add(source, sourceStride, destination, destinationStride, width, height);
}

void AddRowsToAccumulator(const std::uint16_t* source, int sourceStride, std::int32_t* destination,
                          int destinationStride, int width, int height)
{
    Add(source, sourceStride, destination, destinationStride, width, height);
}

void ScaleAccumulatorToRows(const std::int32_t* source, int sourceStride, std::uint8_t* destination,
                            int destinationStride, int width, int height, float factor, float offset)
{
    Scale(source, sourceStride, destination, destinationStride, width, height, factor, offset);
}

void ScaleAccumulatorToRows(const std::int32_t* source, int sourceStride, std::uint16_t* destination,
                            int destinationStride, int width, int height, float factor, float offset)
{
    Scale(source, sourceStride, destination, destinationStride, width, height, factor, offset);
}

void CopyRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int destinationStride, int width,
              int height)
{
    Copy(source, sourceStride, destination, destinationStride, width, height);
}

void CopyRows(const std::uint16_t* source, int sourceStride, std::uint16_t* destination, int destinationStride,
              int width, int height)
{
    Copy(source, sourceStride, destination, destinationStride, width, height);
}

void MaxEveryRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int destinationStride,
                  int width, int height, float scale, float offset)
{
    Every(source, sourceStride, destination, destinationStride, width, height, scale, offset, Larger<std::uint8_t>);
}

void MaxEveryRows(const std::uint16_t* source, int sourceStride, std::uint16_t* destination, int destinationStride,
                  int width, int height, float scale, float offset)
{
    Every(source, sourceStride, destination, destinationStride, width, height, scale, offset, Larger<std::uint16_t>);
}

void MinEveryRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int destinationStride,
                  int width, int height, float scale, float offset)
{
    Every(source, sourceStride, destination, destinationStride, width, height, scale, offset, Smaller<std::uint8_t>);
}

void MinEveryRows(const std::uint16_t* source, int sourceStride, std::uint16_t* destination, int destinationStride,
                  int width, int height, float scale, float offset)
{
    Every(source, sourceStride, destination, destinationStride, width, height, scale, offset, Smaller<std::uint16_t>);
}

// The AND is bitwise: 1 and 2 are both non-zero but give 0, so masks need common bits, such as
// 255, to intersect. Each byte depends only on the same position, so the destination may be one of
// the sources with the same stride.
void AndRows(const std::uint8_t* first, int firstStride, const std::uint8_t* second, int secondStride,
             std::uint8_t* destination, int destinationStride, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = RowAt(first, firstStride, y);
        const std::uint8_t* b = RowAt(second, secondStride, y);
        std::uint8_t* out = RowAt(destination, destinationStride, y);
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<std::uint8_t>(a[x] & b[x]);
    }
}

void SetRows(std::uint8_t* destination, int destinationStride, int width, int height, std::uint8_t value)
{
    // Same guard as in Copy, since memset takes an unsigned length.
    if (width <= 0)
        return;
    for (int y = 0; y < height; ++y)
        std::memset(RowAt(destination, destinationStride, y), value, static_cast<std::size_t>(width));
}

}
