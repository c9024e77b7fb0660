#pragma once
// The kit's picture conversions of the video decoder: planar YCbCr of studio range to B, G, R
// pixels of full range, and the vertical filter that deinterlaces a plane.
#include <cstddef>
#include <cstdint>

// How the chroma planes are subsampled: 4:2:0 halves width and height, 4:2:2 the width only,
// 4:4:4 neither.
enum class ChromaFormat {
    Yuv420,
    Yuv422,
    Yuv444,
};

// A planar picture. Strides are in bytes and at least a row of their plane.
struct YCbCrPlanes {
    const std::uint8_t* y = nullptr;
    std::ptrdiff_t yStride = 0;
    const std::uint8_t* cb = nullptr;
    std::ptrdiff_t cbStride = 0;
    const std::uint8_t* cr = nullptr;
    std::ptrdiff_t crStride = 0;
};

// width x height pixels of `bytesPerPixel` (3: B, G, R; 4: B, G, R, 0) written from `target`
// on, rows `targetStride` bytes apart; a negative stride writes the picture bottom-up (target
// then points at the last row in memory, where the top picture row goes). Per pixel, in
// integers with 16 fraction bits:
//   R = (76284 (Y - 16) + 104595 (Cr - 128) + 32768) >> 16
//   G = (76284 (Y - 16) - 53281 (Cr - 128) - 25690 (Cb - 128) + 32768) >> 16
//   B = (76284 (Y - 16) + 132186 (Cb - 128) + 32768) >> 16
// each shifted arithmetically and clamped to 0 .. 255. A chroma sample serves every luma sample
// it covers, without interpolation. False, with nothing written, for a null plane or target, a
// size <= 0, a stride shorter than its row (the target's by its magnitude), an odd width
// (4:2:0, 4:2:2) or height (4:2:0), bytes per pixel other than 3 or 4, 4:2:2 into 4-byte pixels,
// or a picture whose byte counts overflow.
[[nodiscard]] bool ConvertYCbCrToBgr(ChromaFormat format, const YCbCrPlanes& planes, int width, int height,
                                     std::uint8_t* target, std::ptrdiff_t targetStride, int bytesPerPixel);

// The triangle deinterlacer of one plane: rows 0 and height - 1 copied, every other row
// (above + 2 x row + below) >> 2. Source and target do not overlap. False, with nothing written,
// for a null plane, a size <= 0, or a stride shorter than a row.
[[nodiscard]] bool DeinterlaceTriangle8(const std::uint8_t* source, std::ptrdiff_t sourceStride,
                                        std::uint8_t* target, std::ptrdiff_t targetStride, int width, int height);
