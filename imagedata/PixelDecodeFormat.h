#pragma once
// What the pixel decoders know of a frame: the stored description and the output row stride.
#include <cstdint>

namespace ImageData {

struct PaletteTable;

struct PixelDecodeFormat {
    int columns = 0;
    int rows = 0;
    std::uint32_t rowStride = 0;  // bytes per output row
    int samplesPerPixel = 1;
    int bitsAllocated = 8;        // stored: 8, 12 (packed 12-bit samples) or 16
    int bitsStored = 8;
    int highBit = 7;
    int planarConfiguration = 0;  // 0 interleaved, 1 colour-by-plane
    // 0 MONOCHROME1, 1 MONOCHROME2, 2 RGB, 3 YBR_FULL and the other YBR forms, 4 PALETTE COLOR,
    // 5 YBR_FULL_422
    int photometric = 1;
    int pixelRepresentation = 0;  // 0 unsigned, 1 signed
    // 0 native, 1 JPEG, 2 RLE, 3 JPEG 2000, 4 MPEG-2, 5 JPEG-LS, 6 MPEG-4 family
    int encodingKind = 0;
    bool multiItem = false;       // the frame's bytes are a run of items with their 8-byte headers
    const PaletteTable* palette = nullptr;  // photometric 4 only; the caller keeps it alive
    // Pixel padding value and range limit as the data set gives them, -1 when absent.
    std::int32_t paddingValue = -1;
    std::int32_t paddingRangeLimit = -1;
    // The same two in the output form, written by ConvertPixels from the two above, so that
    // converting any number of frames gives the same values.
    std::int32_t outputPaddingValue = -1;
    std::int32_t outputPaddingRangeLimit = -1;
};

}
