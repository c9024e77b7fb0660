#pragma once
// Resamples a frame for the zoom/pan stage into a new buffer of the imaging kit: the source
// mapped onto a target rectangle by a factor and a shift per axis.
#include "platform/imaging/ImageResize.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ImageData {

// Resampling modes of the zoom/pan stage's "InterpolationMode" setting.
enum class ZoomInterpolation { Nearest = 0, Linear = 1, Cubic = 2, Supersample = 3 };

// Pixel format: high four bits the channel count (1, 3 or 4), low four bits bytes per sample
// (1 or 2).
constexpr std::uint32_t PixelFormatCode(std::uint32_t channels, std::uint32_t bytesPerSample)
{
    return (channels << 4) | bytesPerSample;
}

struct ResizedFrame {
    void* buffer = nullptr;   // from AllocateImage8/16; the caller frees it with FreeImage
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowStride = 0;
};

// Where a resize reads: the source frame, and for 16-bit grey samples shown as 8-bit ones the
// table each sample is read through (65,536 entries), as if the frame had been mapped first.
struct ResizeSource {
    const void* pixels = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowStride = 0;
    const std::uint8_t* table = nullptr;
};

// What a resize kept of an earlier output: output pixel (x, y) is the earlier output's pixel
// (x + dx, y + dy) wherever columnKept[x] and rowKept[y] are set.
struct ResizeReuse {
    int dx = 0;
    int dy = 0;
    std::vector<char> columnKept;
    std::vector<char> rowKept;

    // Over an output of the vectors' size: `kept` for each run of kept pixels of a row (its
    // columns [first, end) and row y), `changed` for each region of the others.
    void Visit(const std::function<void(int first, int end, int y)>& kept,
               const std::function<void(const ResizeRegion& region)>& changed) const;
};

// One resize prepared: the output size and how each output sample is made.
class FrameResize {
public:
    // Output of int(target + 0.5) per axis. A source of the output's size with factors that keep
    // it is copied unchanged; a target smaller than the covered source along both axes becomes
    // area-averaged when `allowSupersampling` (nearest neighbour otherwise) unless the mode is
    // nearest. Only negative shifts move the source (the target starts where the visible part
    // does). False for an unknown format (a table needs 8-bit grey output) or an empty covered
    // extent.
    [[nodiscard]] bool Prepare(const ResizeSource& source, std::uint32_t formatCode, double factorX, double factorY,
                               double shiftX, double shiftY, double targetWidth, double targetHeight,
                               ZoomInterpolation interpolation, bool allowSupersampling);
    // A new buffer with every output sample; false, with nothing allocated, when allocating fails.
    [[nodiscard]] bool Run(ResizedFrame& out) const;
    // The same output, taking from `earlier` (the output of `previous` over the same source and
    // table) every sample this resize would compute alike: a pan by whole view pixels computes
    // only what came into view. `reuse` tells what was kept (nothing when the two differ in
    // source, table or format).
    [[nodiscard]] bool RunReusing(const FrameResize& previous, const ResizedFrame& earlier, ResizedFrame& out,
                                  ResizeReuse& reuse) const;

    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }

private:
    void Compute(const ResizedFrame& out, const ResizeRegion& region) const;

    ResizeSource m_source;
    std::uint32_t m_channels = 0;
    std::uint32_t m_bytes = 0;   // of an output sample
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    double m_shiftX = 0;
    double m_shiftY = 0;
    bool m_copy = false;
    ResizePlan m_plan;
};

// Prepares and runs a FrameResize over a source without table; false, with nothing allocated,
// where either fails.
[[nodiscard]] bool ResizeFrame(const void* source, std::uint32_t width, std::uint32_t height, std::uint32_t rowStride,
                               std::uint32_t formatCode, double factorX, double factorY, double shiftX, double shiftY,
                               double targetWidth, double targetHeight, ZoomInterpolation interpolation,
                               bool allowSupersampling, ResizedFrame& out);

}
