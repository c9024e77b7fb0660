#pragma once
// Turns the encoded bytes of one frame into the frame source's output form: unsigned samples
// with the stored bits in place, colour as blue, green, red, palette images as 8-bit colour.
// The decoders write into a buffer already allocated at the output size and report only
// success; on failure the caller zeroes the buffer and the frame shows black. They keep no state
// between calls, so any number run in parallel.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ImageData {

struct PixelDecodeFormat;

// The sample precision of the first start-of-frame marker, 0 when none is found. With multiItem
// the bytes start with an item header whose length bounds the scan.
int FindJpegPrecision(const std::uint8_t* data, std::size_t length, bool multiItem);

// JPEG (baseline, extended, lossless): the decoder chosen by precision, items fed one by one.
// precision, when given, receives the precision found.
[[nodiscard]] bool DecodeJpeg(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format,
                              std::uint8_t* output, std::size_t outputSize, int* precision = nullptr);
[[nodiscard]] bool DecodeRle(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format,
                             std::uint8_t* output, std::size_t outputSize);
// A codestream whose header announces another image than the format (size, components, sample
// depth) is refused before anything is decoded. reason, when given, receives why a frame failed.
[[nodiscard]] bool DecodeJpeg2000(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format,
                                  std::uint8_t* output, std::size_t outputSize, std::string* reason = nullptr);
[[nodiscard]] bool DecodeJpegLs(const std::uint8_t* data, std::size_t length, const PixelDecodeFormat& format,
                                std::uint8_t* output, std::size_t outputSize);

// Stored: the source is the frame as stored (native data); Decoded: a decoder has written it.
enum class PixelSource { Stored, Decoded };

// The last step of every path: signed samples moved into unsigned form, bits outside the stored
// ones cleared, packed 12-bit samples unpacked, planes interleaved and colour put in blue, green,
// red order; the padding value and range limit of the format are moved alike. Source and
// destination may be the same buffer. Stored bytes missing from a short source count as zero.
// Depths other than 8, 12 and 16 bits give a zero frame.
void ConvertPixels(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                   std::size_t destinationSize, PixelSource kind, PixelDecodeFormat& format);

// The padding value and range limit of the format in the output form that ConvertPixels gives
// the samples (a signed padding moved into unsigned form like the samples), without converting a
// frame; -1 stays -1.
void ComputeOutputPadding(PixelDecodeFormat& format);
}
