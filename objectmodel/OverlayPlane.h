#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/intrusive_ptr.h"
#include "dicom/DicomDataCursor.h"

namespace odm {

// One overlay plane of a repeating group 60xx: its geometry and where its bits lie in the
// stored object, or the bits themselves when the data set holds them.
struct OverlayPlane {
    std::int32_t rows = 0;
    bool hasRows = false;
    std::int32_t columns = 0;
    bool hasColumns = false;
    // 0x6000 to 0x601E.
    std::int32_t group = 0;
    std::wstring type;  // "G" graphics, "R" region of interest
    bool hasType = false;
    // Overlay Origin, 1-based; the attribute gives the row first.
    std::int32_t originColumn = 0;
    std::int32_t originRow = 0;
    bool hasOrigin = false;
    std::wstring description;
    bool hasDescription = false;
    std::wstring subtype;
    bool hasSubtype = false;
    std::wstring label;
    bool hasLabel = false;
    std::int32_t bitPosition = 0;
    // The bits are bit bitPosition of each pixel of the pixel data rather than Overlay Data.
    bool inPixelData = false;
    // Byte range of the element value that holds the bits, in the stored object.
    std::uint64_t dataOffset = 0;
    std::uint32_t dataLength = 0;
    // Byte-swap unit of every read of that value: 0 or 1 for none, else 2, 4 or 8.
    std::int32_t swapUnit = 0;
    bool hasFrameCount = false;
    std::int32_t frameCount = 0;
    // 1-based image frame of the first overlay frame.
    bool hasFrameOrigin = false;
    std::int32_t imageFrameOrigin = 0;
    // The Overlay Data or Pixel Data element.
    utility::intrusive_ptr<DicomServices::DicomDataCursor> dataElement;
    // The Overlay Data value, when the store read it with the data set (short values) and so
    // left no place in the file to read it from; dataOffset is then 0 and dataLength its size.
    // Its bytes are in little-endian order, which the tiles read: OW words as the toolkit holds
    // them, in this (little-endian) host's order whatever the file's transfer syntax; OB bytes
    // as stored.
    std::vector<std::uint8_t> heldData;

    // Rows, columns and origin are all known: only then can the plane be placed.
    bool IsPlaceable() const { return hasRows && hasColumns && hasOrigin && rows > 0 && columns > 0; }
};

}
