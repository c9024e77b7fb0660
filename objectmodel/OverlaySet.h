#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/events/intrusive_ptr.h"
#include "dicom/Forward.h"
#include "objectmodel/OverlayLayer.h"
#include "objectmodel/OverlayPlane.h"
#include "objectmodel/OverlayTileContainer.h"

namespace odm {

// Overlay planes shown together with one layer's display attributes, and the tiles built from
// them per frame. Not locked itself: its holder's lock covers it.
class OverlaySet {
public:
    OverlaySet(utility::intrusive_ptr<LocalStudies::IDicomObject> object, OverlayLayer layer, bool allFrames);
    OverlaySet(OverlaySet&&) noexcept;
    OverlaySet& operator=(OverlaySet&&) noexcept;
    ~OverlaySet();

    // The overlay of image frame `frame` (0-based), built on the first request and kept for the
    // life of the set; null when it has no tile. Reads the bits from the stored object.
    const OverlayTileContainer* GetTileContainer(std::int32_t frame);

    // The plane's bits of one overlay frame, one byte (0 or 255) per pixel, rows x columns row
    // by row. For bits in the pixel data, pixelFrame is the frame of the pixel data that holds
    // them. False (bits untouched) when they cannot be read.
    bool ReadPlaneBits(const OverlayPlane& plane, std::int32_t overlayFrame, std::int32_t pixelFrame,
                       std::vector<std::uint8_t>& bits) const;

    // The stored object that holds the planes' bits.
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    OverlayLayer layer;
    // Bits allocated of the image's pixel data, for planes in the pixel data.
    std::int32_t pixelBitsAllocated = 0;
    std::vector<OverlayPlane> planes;
    // The bounding box of the planes (0-based image coordinates) at the last tile build.
    std::int32_t boxHeight = 0;
    std::int32_t boxWidth = 0;
    std::int32_t boxFirstColumn = 0;
    std::int32_t boxFirstRow = 0;
    // Presentation-state planes apply to every frame.
    bool allFrames = false;
    std::map<std::int32_t, std::unique_ptr<OverlayTileContainer>> tileCache;
};

}
