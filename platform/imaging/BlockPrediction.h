#pragma once
// The kit's block predictions of the video decoder: 8-bit single-channel blocks read from a
// reference picture at a whole or half sample position and copied, or averaged, into the picture
// being decoded. Half samples round as the video coding standard prescribes for its rounding
// control 0: (a + b + 1) >> 1 between two samples, (a + b + c + d + 2) >> 2 between four.
//
// These are internal contracts of the decoder, which checks every reference block against its
// plane before it calls: nothing is checked per call (assertions only in the test build).
// Strides are in bytes; reference and destination blocks do not overlap.
#include <cstddef>
#include <cstdint>

// Width x height of a predicted block.
enum class PredictionBlock {
    Block16x16,
    Block16x8,
    Block8x8,
    Block8x4,
};

// Bits of the half-sample flags.
inline constexpr int kHalfSampleHorizontal = 1;
inline constexpr int kHalfSampleVertical = 2;

// destination := the reference block interpolated as `flags` ask (0 to 3). The reference is read
// one column wider with the horizontal flag and one row taller with the vertical one.
void CopyBlockHalfSample(PredictionBlock size, int flags, const std::uint8_t* reference,
                         std::ptrdiff_t referenceStride, std::uint8_t* destination, std::ptrdiff_t destinationStride);
// destination := (destination + the interpolated reference + 1) >> 1, the second direction of a
// bidirectional prediction.
void AverageBlockHalfSample(PredictionBlock size, int flags, const std::uint8_t* reference,
                            std::ptrdiff_t referenceStride, std::uint8_t* destination,
                            std::ptrdiff_t destinationStride);

// Plain copies of the zero-vector prediction.
void CopyBlock16x16(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* destination,
                    std::ptrdiff_t destinationStride);
void CopyBlock8x8(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* destination,
                  std::ptrdiff_t destinationStride);
