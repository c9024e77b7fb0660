#pragma once
// Native DICOM frame sources whose samples the test knows: frames stored back to back in a
// stand-in object, each frame's samples row after row, little-endian, bitsAllocated / 8 bytes
// per sample.
#include "core/events/intrusive_ptr.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/PaletteTable.h"
#include "tests/imagedata/FakeDicomObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qvtest {

// How a native frame source is made.
struct SourceShape {
    std::int32_t columns = 3;
    std::int32_t rows = 3;
    std::int32_t bitsAllocated = 16;
    std::int32_t bitsStored = 16;
    std::int32_t samplesPerPixel = 1;
    std::int32_t pixelRepresentation = 0;
    std::int32_t frameCount = 1;
    std::int32_t encodingKind = 0;
    double slope = 1.0;
    double intercept = 0.0;
    std::int32_t padding = -1;      // Pixel Padding Value, -1 when absent
    std::int32_t paddingLimit = -1; // Pixel Padding Range Limit, -1 when absent
    // PALETTE COLOR: each (single) sample an index into a grey palette of 256 entries.
    bool palette = false;
};

// Samples beyond the frames are dropped; missing ones are 0. Video encodings (kinds 4 and 6)
// get the single frame-table entry such objects have.
template <class Sample = std::uint32_t>
utility::intrusive_ptr<ImageData::DICOM> MakeSource(const SourceShape& shape, const std::vector<Sample>& samples = {})
{
    const std::size_t bytes = static_cast<std::size_t>(shape.bitsAllocated / 8);
    const std::size_t frameBytes = static_cast<std::size_t>(shape.columns) * static_cast<std::size_t>(shape.rows) *
                                   static_cast<std::size_t>(shape.samplesPerPixel) * bytes;
    std::vector<std::uint8_t> file(frameBytes * static_cast<std::size_t>(shape.frameCount));
    for (std::size_t i = 0; i < samples.size() && (i + 1) * bytes <= file.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(samples[i]);
        std::memcpy(&file[i * bytes], &value, bytes);
    }

    ImageData::DicomPixelDescription description;
    description.columns = shape.columns;
    description.rows = shape.rows;
    description.rowStride = static_cast<std::int32_t>(static_cast<std::size_t>(shape.columns) *
                                                      static_cast<std::size_t>(shape.samplesPerPixel) * bytes);
    description.samplesPerPixel = shape.samplesPerPixel;
    description.bitsAllocatedRounded = shape.bitsAllocated;
    description.bitsAllocated = shape.bitsAllocated;
    description.bitsStored = shape.bitsStored;
    description.highBit = shape.bitsStored - 1;
    description.photometric = shape.palette ? 4 : shape.samplesPerPixel == 3 ? 2 : 1;
    description.pixelRepresentation = shape.pixelRepresentation;
    description.frameCount = shape.frameCount;
    description.encodingKind = shape.encodingKind;
    description.rescaleSlope = shape.slope;
    description.rescaleIntercept = shape.intercept;
    description.paddingValue = shape.padding;
    description.paddingRangeLimit = shape.paddingLimit;
    std::vector<ImageData::DicomFrameTableEntry> table;
    table.reserve(static_cast<std::size_t>(std::max(shape.frameCount, 0)));
    for (std::int32_t frame = 0; frame < shape.frameCount; ++frame)
        table.push_back({static_cast<std::uint64_t>(frame) * frameBytes, static_cast<std::uint32_t>(frameBytes)});
    if (shape.encodingKind == 4 || shape.encodingKind == 6)
        table.resize(1);
    ImageData::PaletteTable palette;
    for (int i = 0; shape.palette && i < 256; ++i) {
        const auto grey = static_cast<std::uint8_t>(i);
        palette.entries.push_back({grey, grey, grey, 0});
    }
    return ImageData::DICOM::Create(new qvtest::FakeDicomObject(std::move(file)), nullptr, description, table.data(),
                                    table.size(), shape.palette ? &palette : nullptr, false);
}

}
