#pragma once
// PNG pictures decoded as they are stored: the colour type and bit depth of the file, and the
// pixels with straight (not premultiplied) alpha. For readers that must tell a picture with its
// own alpha channel from one without, or that premultiply only when asked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The colour types of the PNG header.
inline constexpr int kPngGrey = 0;
inline constexpr int kPngRgb = 2;
inline constexpr int kPngPalette = 3;
inline constexpr int kPngGreyAlpha = 4;
inline constexpr int kPngRgba = 6;

struct PngImage {
    int width = 0;
    int height = 0;
    int colorType = 0;   // as stored in the file's header
    int bitDepth = 0;    // bits per channel (or per palette index) in the file
    // Rows top-down, 0xAARRGGBB words with straight alpha; pictures without alpha are opaque.
    // Sixteen-bit channels are taken as linear light and brought to eight-bit sRGB.
    std::vector<std::uint32_t> pixels;

    // Eight-bit red, green, blue and alpha: the only form that holds 32 bits per pixel.
    bool IsThirtyTwoBit() const { return colorType == kPngRgba && bitDepth == 8; }
};

// The picture in `bytes`; none, with `error` saying why, for bytes that are no PNG, a damaged or
// truncated one, or one larger than 256 MiB of pixels.
[[nodiscard]] std::optional<PngImage> ReadPngImage(const void* bytes, std::size_t size, std::string& error);

}
