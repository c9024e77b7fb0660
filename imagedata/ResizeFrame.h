#pragma once
// Resamples a frame for the zoom/pan stage into a new buffer of the imaging kit: the source
// mapped onto a target rectangle by a factor and a shift per axis.
#include <cstdint>

namespace ImageData {

// Resampling modes of the zoom/pan stage's "InterpolationMode" setting.
enum class ZoomInterpolation { Nearest = 0, Linear = 1, Cubic = 2, Supersample = 3 };

// Pixel format: high four bits the channel count (1, 3 or 4), low four bits bytes per sample
// (1 or 2).
[[nodiscard]] constexpr std::uint32_t PixelFormatCode(std::uint32_t channels, std::uint32_t bytesPerSample)
{
    return (channels << 4) | bytesPerSample;
}

struct ResizedFrame {
    void* buffer = nullptr;   // from AllocateImage8/16; the caller frees it with FreeImage
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowStride = 0;
};

// Output of int(target + 0.5) per axis. A source of the output's size with factors that keep it
// is copied unchanged; a target smaller than the covered source along both axes becomes
// area-averaged when `allowSupersampling` (nearest neighbour otherwise) unless the mode is
// nearest. Only negative shifts move the source (the target starts where the visible part does).
// False, with nothing allocated, for an unknown format, an empty covered extent or a failed
// allocation or resize.
[[nodiscard]] bool ResizeFrame(const void* source, std::uint32_t width, std::uint32_t height, std::uint32_t rowStride,
                               std::uint32_t formatCode, double factorX, double factorY, double shiftX, double shiftY,
                               double targetWidth, double targetHeight, ZoomInterpolation interpolation,
                               bool allowSupersampling, ResizedFrame& out);

}
