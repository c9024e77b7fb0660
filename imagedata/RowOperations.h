#pragma once
// Row operations over width x height samples with separate strides in bytes: the building blocks
// of slabs and projections. Plain loops written for the vectoriser; rows may be padded.
#include <cstdint>

namespace ImageData {

// A width x height array of 32-bit signed integers, 64-byte aligned, rows padded to 16 bytes;
// `stride` receives the row stride in bytes. Null for a size below 1 or when memory is short.
// Freed with FreeImageBuffer.
std::int32_t* AllocAccumulator32(int width, int height, int& stride);
void FreeImageBuffer(void* buffer);

// Unsigned 8- or 16-bit rows widened into 32-bit rows.
void ConvertRowsToAccumulator(const std::uint8_t* source, int sourceStride, std::int32_t* destination,
                              int destinationStride, int width, int height);
void ConvertRowsToAccumulator(const std::uint16_t* source, int sourceStride, std::int32_t* destination,
                              int destinationStride, int width, int height);
// Unsigned 8- or 16-bit rows added to 32-bit rows.
void AddRowsToAccumulator(const std::uint8_t* source, int sourceStride, std::int32_t* destination,
                          int destinationStride, int width, int height);
void AddRowsToAccumulator(const std::uint16_t* source, int sourceStride, std::int32_t* destination,
                          int destinationStride, int width, int height);
// destination = round(source x factor + offset) in single precision, halves to even, clamped to
// 0..255 or 0..65535.
void ScaleAccumulatorToRows(const std::int32_t* source, int sourceStride, std::uint8_t* destination,
                            int destinationStride, int width, int height, float factor, float offset);
void ScaleAccumulatorToRows(const std::int32_t* source, int sourceStride, std::uint16_t* destination,
                            int destinationStride, int width, int height, float factor, float offset);
void CopyRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int destinationStride, int width,
              int height);
void CopyRows(const std::uint16_t* source, int sourceStride, std::uint16_t* destination, int destinationStride,
              int width, int height);
// destination = max or min(destination, source x scale + offset), unsigned; the plain comparison
// when scale is 1 and offset 0. Scaled values are rounded half to even and clamped to the
// sample's range.
void MaxEveryRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int destinationStride,
                  int width, int height, float scale = 1.0f, float offset = 0.0f);
void MaxEveryRows(const std::uint16_t* source, int sourceStride, std::uint16_t* destination, int destinationStride,
                  int width, int height, float scale = 1.0f, float offset = 0.0f);
void MinEveryRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int destinationStride,
                  int width, int height, float scale = 1.0f, float offset = 0.0f);
void MinEveryRows(const std::uint16_t* source, int sourceStride, std::uint16_t* destination, int destinationStride,
                  int width, int height, float scale = 1.0f, float offset = 0.0f);
// destination = first AND second, 8-bit.
void AndRows(const std::uint8_t* first, int firstStride, const std::uint8_t* second, int secondStride,
             std::uint8_t* destination, int destinationStride, int width, int height);
// Every sample of the rows := value, 8-bit.
void SetRows(std::uint8_t* destination, int destinationStride, int width, int height, std::uint8_t value);

}
