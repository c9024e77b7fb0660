#pragma once
// The kit's inverse transforms of the video decoder: 8 x 8 blocks of 16-bit DCT coefficients in
// raster order (row = vertical frequency) turned into samples or residuals, and the saturating
// additions that put a residual onto a prediction. The full transforms are accurate to the
// inverse DCT accuracy standard of video decoding: within 1 of the exact transform, rounded to
// nearest, everywhere.
//
// These are internal contracts of the decoder, which saturates its coefficients to
// -2048 .. 2047 before it calls: nothing is checked per call (assertions only in the test build).
// Residual blocks are 64 samples in a row, a stride of 16 bytes.
#include <cstddef>
#include <cstdint>

// The full transform, rounded and saturated to 0 .. 255, rows `destinationStride` bytes apart.
void InverseDct8x8To8u(const std::int16_t* coefficients, std::uint8_t* destination,
                       std::ptrdiff_t destinationStride);
// A block whose only coefficient is the DC: every sample DC / 8 truncated towards zero,
// saturated to 0 .. 255. Reads coefficients[0] only.
void InverseDctDcOnlyTo8u(const std::int16_t* coefficients, std::uint8_t* destination,
                          std::ptrdiff_t destinationStride);
// The full transform, rounded and saturated to -256 .. 255 (the range a residual can matter in).
void InverseDct8x8To16s(const std::int16_t* coefficients, std::int16_t* residual);
// The same for a block whose coefficients outside the top-left 4 x 4 are zero; those are not
// read.
void InverseDct4x4To16s(const std::int16_t* coefficients, std::int16_t* residual);

// Every sample of the 8 x 8 block plus `value`, saturated to 0 .. 255.
void AddConstantSaturate8x8(int value, std::uint8_t* block, std::ptrdiff_t stride);
// Every sample of the 8 x 8 block plus its residual sample, saturated to 0 .. 255.
void AddResidualSaturate8x8(const std::int16_t* residual, std::uint8_t* block, std::ptrdiff_t stride);
