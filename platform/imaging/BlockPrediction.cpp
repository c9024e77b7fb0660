/*
 * Predicts fixed-size 8-bit blocks by copying, interpolating or averaging, with block size,
 * half-sample case and averaging resolved at compile time. The two half-sample entry points go
 * through Run, which picks one instance of Predict from a table, so the pixel loops hold no
 * run-time choice. The two plain copies skip the table and move rows with memcpy. Nothing is kept
 * between calls.
 */
#include "platform/imaging/BlockPrediction.h"

#include <cassert>
#include <cstring>

namespace {

using Predictor = void (*)(const std::uint8_t*, std::ptrdiff_t, std::uint8_t*, std::ptrdiff_t);

// With Average the old destination enters the result, so it must already hold the first
// prediction.
template <int Width, int Height, int Flags, bool Average>
void Predict(const std::uint8_t* __restrict reference, std::ptrdiff_t referenceStride,
             std::uint8_t* __restrict destination, std::ptrdiff_t destinationStride)
{
    for (int y = 0; y < Height; ++y) {
        const std::uint8_t* __restrict a = reference + y * referenceStride;
        // Without the vertical flag c stays on row a, so the row below the block is not needed;
        // with it the last pass reads row Height of the reference.
        const std::uint8_t* __restrict c = a + ((Flags & kHalfSampleVertical) != 0 ? referenceStride : 0);
        std::uint8_t* __restrict out = destination + y * destinationStride;
        for (int x = 0; x < Width; ++x) {
            unsigned v;
            // Four samples are summed before a single rounding: 10, 11, 10, 10 give 43 >> 2 = 10,
            // where rounding the pairs first would give 11 and 10, then 11.
            if constexpr (Flags == 0)
                v = a[x];
            else if constexpr (Flags == kHalfSampleHorizontal)
                v = (a[x] + a[x + 1] + 1u) >> 1;
            else if constexpr (Flags == kHalfSampleVertical)
                v = (a[x] + c[x] + 1u) >> 1;
            else
                v = (a[x] + a[x + 1] + c[x] + c[x + 1] + 2u) >> 2;
            // This rounds a second time, after the interpolation: out 20 and v 11 give 32 >> 1 =
            // 16.
            if constexpr (Average)
                v = (out[x] + v + 1u) >> 1;
            out[x] = static_cast<std::uint8_t>(v);
        }
    }
}

// The position of an entry is its flags value, 1 for horizontal and 2 for vertical, so entry 3
// interpolates between four samples.
template <int Width, int Height, bool Average>
constexpr Predictor kByFlags[4] = {Predict<Width, Height, 0, Average>, Predict<Width, Height, 1, Average>,
                                   Predict<Width, Height, 2, Average>, Predict<Width, Height, 3, Average>};

// [average][size][flags]
constexpr const Predictor* kPredictors[2][4] = {
    {kByFlags<16, 16, false>, kByFlags<16, 8, false>, kByFlags<8, 8, false>, kByFlags<8, 4, false>},
    {kByFlags<16, 16, true>, kByFlags<16, 8, true>, kByFlags<8, 8, true>, kByFlags<8, 4, true>},
};

void Run(bool average, PredictionBlock size, int flags, const std::uint8_t* reference, std::ptrdiff_t referenceStride,
         std::uint8_t* destination, std::ptrdiff_t destinationStride)
{
    // The enumerator's value is the column of kPredictors, so the order of PredictionBlock and
    // that of the table must change together.
    const auto sizeIndex = static_cast<unsigned>(size);
    assert(reference != nullptr && destination != nullptr);
    assert(sizeIndex < 4 && flags >= 0 && flags < 4);
    kPredictors[average ? 1 : 0][sizeIndex][flags & 3](reference, referenceStride, destination, destinationStride);
}

template <int Width, int Height>
void CopyBlock(const std::uint8_t* __restrict source, std::ptrdiff_t sourceStride,
               std::uint8_t* __restrict destination, std::ptrdiff_t destinationStride)
{
    assert(source != nullptr && destination != nullptr);
    for (int y = 0; y < Height; ++y)
        std::memcpy(destination + y * destinationStride, source + y * sourceStride, Width);
}

}

void CopyBlockHalfSample(PredictionBlock size, int flags, const std::uint8_t* reference,
                         std::ptrdiff_t referenceStride, std::uint8_t* destination, std::ptrdiff_t destinationStride)
{
    Run(false, size, flags, reference, referenceStride, destination, destinationStride);
}

void AverageBlockHalfSample(PredictionBlock size, int flags, const std::uint8_t* reference,
                            std::ptrdiff_t referenceStride, std::uint8_t* destination,
                            std::ptrdiff_t destinationStride)
{
    Run(true, size, flags, reference, referenceStride, destination, destinationStride);
}

void CopyBlock16x16(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* destination,
                    std::ptrdiff_t destinationStride)
{
    CopyBlock<16, 16>(source, sourceStride, destination, destinationStride);
}

void CopyBlock8x8(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* destination,
                  std::ptrdiff_t destinationStride)
{
    CopyBlock<8, 8>(source, sourceStride, destination, destinationStride);
}
