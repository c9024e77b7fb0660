#pragma once
// How the pixel data of one stored DICOM image is laid out, as the importer describes it to the
// frame source: the stored sample form, the encoding, the frame count and the stored value range.
#include <cstdint>

namespace ImageData {

struct DicomPixelDescription {
    std::int32_t size = sizeof(DicomPixelDescription);  // the record's own size in bytes
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t rowStride = 0;            // bytes per stored row: bytes per sample x samples x columns
    std::int32_t samplesPerPixel = 1;      // 1 or 3
    std::int32_t bitsAllocatedRounded = 8; // bits allocated rounded up to 8 or 16
    std::int32_t bitsStored = 8;           // 1 to 16
    std::int32_t bitsAllocated = 8;        // 8, 12 (packed 12-bit samples) or 16
    std::int32_t highBit = 7;              // bitsStored - 1 up to bitsAllocated - 1
    std::int32_t planarConfiguration = 0;  // 0 interleaved, 1 colour-by-plane
    // 0 native, 1 JPEG, 2 RLE, 3 JPEG 2000, 4 MPEG-2, 5 JPEG-LS, 6 MPEG-4 family (AVC, HEVC)
    std::int32_t encodingKind = 0;
    // 0 MONOCHROME1, 1 MONOCHROME2, 2 RGB, 3 YBR_FULL and the other YBR forms, 4 PALETTE COLOR,
    // 5 YBR_FULL_422
    std::int32_t photometric = 1;
    std::int32_t pixelRepresentation = 0;  // 0 unsigned, 1 signed
    std::int32_t firstFrame = 0;           // the object's frame that is frame 0 of the source
    std::int32_t frameCount = 1;           // at least 1
    // Non-zero when a frame's bytes are a run of items, each with its 8-byte item header.
    std::int32_t multiItem = 0;
    std::int32_t paddingValue = -1;        // Pixel Padding Value, -1 when absent
    std::int32_t paddingRangeLimit = -1;   // Pixel Padding Range Limit, -1 when absent
    double rescaleSlope = 1.0;             // as the data set gives them
    double rescaleIntercept = 0.0;
    std::int32_t scanFrame = 0;            // frame decoded to find the stored range
    // Smallest and Largest Image Pixel Value in the data set's representation; -65536 and 65536
    // when not known.
    std::int32_t smallestStored = -65536;
    std::int32_t largestStored = 65536;
};

}
