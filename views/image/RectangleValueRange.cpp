// The region's extremes: a plain scan, and a vector scan of eight 16-bit samples (or sixteen
// 8-bit ones) per step for the one- and two-byte depths (three-byte pixels take the plain scan: their mean needs a division
// per pixel and they are rare in the views that offer the rectangle).
#include "views/image/RectangleValueRange.h"

#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/ProcessorFeatures.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace views {
namespace {

// Copies the bytes instead of dereferencing a cast pointer, because a row may start at an address
// that is not aligned for Sample.
template <typename Sample>
Sample Load(const std::uint8_t* at)
{
    Sample value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

// Widens to a signed 32-bit value, so 16-bit samples up to 65535 stay positive and can be compared
// directly.
std::int32_t SampleAt(const std::uint8_t* row, int column, int bytesPerPixel)
{
    const std::uint8_t* at = row + std::size_t(column) * std::size_t(bytesPerPixel);
    switch (bytesPerPixel) {
    case 1:
        return *at;
    case 2:
        return Load<std::uint16_t>(at);
    default:
        // The sum, at most 765, is formed in 32 bits before dividing, and the division truncates:
        // 10, 20 and 25 give 55 / 3 = 18.
        return (std::int32_t{at[0]} + at[1] + at[2]) / 3;
    }
}

// Only widens the range it is given, so low and high must already hold a sample of the region. The
// depth is a template argument, which lets the switch in SampleAt be settled at compile time
// instead of for each pixel.
template <int Bytes>
void ScanRowsPlain(const ValueRegion& region, std::int32_t& low, std::int32_t& high)
{
    for (int y = region.firstRow; y < region.endRow; ++y) {
        const std::uint8_t* row = region.pixels + std::size_t(y) * region.rowStride;
        for (int x = region.firstColumn; x < region.endColumn; ++x) {
            const std::int32_t value = SampleAt(row, x, Bytes);
            low = value < low ? value : low;
            high = value > high ? value : high;
        }
    }
}

// Must pass before StartAtFirstPixel, which reads through the pointer without a check of its own.
bool HasSupportedDepth(const ValueRegion& region)
{
    return region.pixels != nullptr && region.bytesPerPixel >= 1 && region.bytesPerPixel <= 3;
}

// The extract zero-extends, so a minimum above 32767 still comes back positive.
QV_TARGET_AVX2 std::int32_t LaneMinimum(__m128i lanes)
{
    // The unsigned minimum of eight lanes sits in the low lane.
    return _mm_extract_epi16(_mm_minpos_epu16(lanes), 0);
}

QV_TARGET_AVX2 std::int32_t LaneMaximum(__m128i lanes)
{
    // The instruction set has a horizontal minimum for words but no maximum. Inverting the bits
    // reverses the order: a largest lane of 65000 becomes the smallest, 535, and 65535 - 535 gives
    // 65000 back.
    const __m128i inverted = _mm_xor_si128(lanes, _mm_set1_epi16(-1));
    return 0xffff - _mm_extract_epi16(_mm_minpos_epu16(inverted), 0);
}

// Bytes: sixteen samples a step in 8-bit lanes, folded into the 16-bit lanes at the end.
QV_TARGET_AVX2 void ScanBytesVector(const ValueRegion& region, std::int32_t& low, std::int32_t& high)
{
    const int columns = region.endColumn - region.firstColumn;
    // Full steps only, so that no load reads past the region's last column: of 37 columns, 32 go
    // through the lanes and the last 5 through the scalar loop.
    const int vectorColumns = columns - columns % 16;
    // Every lane starts at the seed, so a region narrower than 16 columns folds back to the seed
    // and leaves the scalar result intact. The cast keeps the bit pattern: 200 is stored as -56,
    // but the unsigned compares read it as 200.
    __m128i lanesLow = _mm_set1_epi8(static_cast<char>(low));
    __m128i lanesHigh = _mm_set1_epi8(static_cast<char>(high));
    for (int y = region.firstRow; y < region.endRow; ++y) {
        const std::uint8_t* row = region.pixels + std::size_t(y) * region.rowStride + std::size_t(region.firstColumn);
        for (int x = 0; x < vectorColumns; x += 16) {
            const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            lanesLow = _mm_min_epu8(lanesLow, values);
            lanesHigh = _mm_max_epu8(lanesHigh, values);
        }
        for (int x = vectorColumns; x < columns; ++x) {
            const std::int32_t value = row[x];
            low = value < low ? value : low;
            high = value > high ? value : high;
        }
    }
    // Interleaving with zero turns each byte into a word of the same value, which the word-only
    // horizontal minimum needs. The low and high halves together cover all sixteen lanes, and low
    // already holds the result of the leftover columns.
    const __m128i zero = _mm_setzero_si128();
    low =
        std::min({low, LaneMinimum(_mm_unpacklo_epi8(lanesLow, zero)), LaneMinimum(_mm_unpackhi_epi8(lanesLow, zero))});
    high = std::max(
        {high, LaneMaximum(_mm_unpacklo_epi8(lanesHigh, zero)), LaneMaximum(_mm_unpackhi_epi8(lanesHigh, zero))});
}

// Words: eight samples a step.
QV_TARGET_AVX2 void ScanWordsVector(const ValueRegion& region, std::int32_t& low, std::int32_t& high)
{
    constexpr int Bytes = 2;
    const int columns = region.endColumn - region.firstColumn;
    const int vectorColumns = columns - columns % 8;
    // As with bytes, only the bits matter: 40000 becomes -25536 as a short, and the unsigned
    // compares see 40000 again.
    __m128i lanesLow = _mm_set1_epi16(static_cast<short>(low));
    __m128i lanesHigh = _mm_set1_epi16(static_cast<short>(high));
    for (int y = region.firstRow; y < region.endRow; ++y) {
        // The stride is in bytes but the column counts samples, so only the column is scaled by
        // the sample size.
        const std::uint8_t* row =
            region.pixels + std::size_t(y) * region.rowStride + std::size_t(region.firstColumn) * Bytes;
        for (int x = 0; x < vectorColumns; x += 8) {
            const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + std::size_t(x) * Bytes));
            lanesLow = _mm_min_epu16(lanesLow, values);
            lanesHigh = _mm_max_epu16(lanesHigh, values);
        }
        for (int x = vectorColumns; x < columns; ++x) {
            // Here x counts from firstColumn, since row is already moved there; in ScanRowsPlain
            // it is the column of the frame.
            const std::int32_t value = SampleAt(row, x, Bytes);
            low = value < low ? value : low;
            high = value > high ? value : high;
        }
    }
    low = std::min(low, LaneMinimum(lanesLow));
    high = std::max(high, LaneMaximum(lanesHigh));
}

// The first pixel of the first row; the caller checked the depth.
void StartAtFirstPixel(const ValueRegion& region, std::int32_t& low, std::int32_t& high)
{
    // Reads without looking at the end row or column, so even an empty region needs one readable
    // pixel at its first row and column.
    low = high = SampleAt(region.pixels + std::size_t(region.firstRow) * region.rowStride, region.firstColumn,
                          region.bytesPerPixel);
}

}

ValueRange ScanValueRangePlain(const ValueRegion& region)
{
    if (!HasSupportedDepth(region))
        return {};
    std::int32_t low = 0;
    std::int32_t high = 0;
    StartAtFirstPixel(region, low, high);
    switch (region.bytesPerPixel) {
    case 1:
        ScanRowsPlain<1>(region, low, high);
        break;
    case 2:
        ScanRowsPlain<2>(region, low, high);
        break;
    // Only depth 3 gets here, as the check above turned away everything outside 1 to 3.
    default:
        ScanRowsPlain<3>(region, low, high);
        break;
    }
    return {low, high};
}

ValueRange ScanValueRangeVector(const ValueRegion& region)
{
    // Regions that fail the check also go to the plain scan, which answers 0 and 0 for them; below
    // this line the depth is 1 or 2.
    if (!HasSupportedDepth(region) || region.bytesPerPixel == 3)
        return ScanValueRangePlain(region);
    std::int32_t low = 0;
    std::int32_t high = 0;
    StartAtFirstPixel(region, low, high);
    if (region.bytesPerPixel == 1)
        ScanBytesVector(region, low, high);
    else
        ScanWordsVector(region, low, high);
    return {low, high};
}

ValueRange ScanValueRange(const ValueRegion& region)
{
    // This test keeps the AVX2 functions off processors that lack those instructions, where they
    // would fault.
    return ImagingKitUsesAvx2() ? ScanValueRangeVector(region) : ScanValueRangePlain(region);
}

}
