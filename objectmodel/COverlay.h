#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/events/intrusive_ptr.h"
#include "dicom/ByteRangeRecord.h"
#include "dicom/Forward.h"
#include "objectmodel/OverlaySet.h"

namespace odm {

// The overlays of an image or of a presentation state: planes grouped in sets, turned into
// tiles per frame on request. One re-entrant lock covers every public operation, the lazy tile
// builds and the reads from the stored object included.
class COverlay {
public:
    COverlay(const COverlay&) = delete;
    COverlay& operator=(const COverlay&) = delete;
    virtual ~COverlay();

    // The overlays of image frame `frame`, one container per set that has tiles for it. The
    // containers live as long as the holder.
    virtual std::vector<const OverlayTileContainer*> GetTileContainers(std::int32_t frame) = 0;
    virtual bool HasOverlays() = 0;

    // Adds a copy of plane to the holder's own set (the import's planes of an image).
    void AddPlane(const OverlayPlane& plane);
    // Bits allocated of the image's pixel data, for planes in the pixel data.
    void SetPixelBitsAllocated(std::int32_t bits);
    // The byte ranges of the own set's planes that have a data element, both offsets the data
    // offset.
    std::vector<LocalStudies::ByteRangeRecord> GetDataRanges();

    // For callers that must hold the lock across several calls (the image collecting its
    // ranges); taken before any image lock is released to it.
    std::recursive_mutex& GetLock() { return m_lock; }

protected:
    COverlay(utility::intrusive_ptr<LocalStudies::IDicomObject> object, bool allFrames);

    std::recursive_mutex m_lock;  // Guards everything below and in the derived holders.
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    OverlaySet m_ownSet;
};

}
