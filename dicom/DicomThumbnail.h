#pragma once
// A small picture of one frame of a stored object, kept in the store beside the object: plain
// (kind 0), subtracted without anatomic background (kind 1) or subtracted with it (kind 2). A
// subtracted thumbnail carries the mask description it was made with.
#include "core/events/counted_base.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LocalStudies {

class DicomThumbnail : public counted_base<DicomThumbnail> {
public:
    static constexpr std::int32_t kPlain = 0;
    static constexpr std::int32_t kSubtracted = 1;
    static constexpr std::int32_t kSubtractedWithBackground = 2;

    // `frame` is the 0-based frame of the object; the value range is that of the stored pixels.
    DicomThumbnail(std::int32_t frame, double valueRangeStart, double valueRangeEnd);
    ~DicomThumbnail() override = default;

    // Takes the picture: `height` rows of `rowPitch` bytes at `pixels`, each row holding `width`
    // pixels of `bitsPerPixel` (8 or 16 grey, 24 or 48 colour). The two reserved arguments are
    // 0. False, keeping nothing, when the arguments do not describe such rows or there is no
    // memory for them.
    [[nodiscard]] bool Fill(std::int32_t kind, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                            std::int32_t reserved1, std::int32_t reserved2, double slope, double smallest,
                            double largest, const void* pixels, std::size_t rowPitch);

    // Copies the rows into `target` with `targetStride` bytes per row. Without a target only the
    // size needed (targetStride × height) is reported in `size`. False when the thumbnail holds
    // no pixels, the stride is below one row's bytes, or `size` is smaller than needed; otherwise
    // `size` becomes the bytes written.
    [[nodiscard]] bool CopyPixels(void* target, std::size_t targetStride, std::size_t* size) const;

    std::size_t RowBytes() const;
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; } // rows packed

    std::int32_t frame;
    std::int32_t kind = kPlain;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    double slope = 1.0;
    double smallest = 0.0;   // smallest and largest stored value shown
    double largest = 0.0;
    double valueRangeStart;  // the value range of the object's pixels
    double valueRangeEnd;

    // Mask description of a subtracted thumbnail.
    std::int32_t maskOperation = 0; // non-zero: time-interval differencing
    std::int32_t liveFrame = 0;
    std::int32_t columnShift = 0;
    std::int32_t rowShift = 0;
    std::int32_t tidOffset = 0;     // offset of the time-interval differencing
    std::vector<std::int32_t> maskFrames;
    std::vector<std::int32_t> maskAveraging;

private:
    std::vector<std::uint8_t> m_pixels;
};

}
