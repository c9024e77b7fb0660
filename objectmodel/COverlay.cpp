/*
 * Implements what all overlay holders share: the set of planes that belongs directly to the
 * holder, changed and read under the re-entrant lock.
 */
#include "objectmodel/COverlay.h"

#include "dicom/StoredObjectInterfaces.h"

namespace odm {

// Members are initialised in declaration order, so m_object copies the pointer before m_ownSet
// moves it away; reversing the declarations would leave m_object without it.
COverlay::COverlay(utility::intrusive_ptr<LocalStudies::IDicomObject> object, bool allFrames)
    : m_object(object), m_ownSet(std::move(object), OverlayLayer{}, allFrames)
{
}

COverlay::~COverlay() = default;

void COverlay::AddPlane(const OverlayPlane& plane)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_ownSet.planes.push_back(plane);
}

void COverlay::SetPixelBitsAllocated(std::int32_t bits)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_ownSet.pixelBitsAllocated = bits;
}

std::vector<LocalStudies::ByteRangeRecord> COverlay::GetDataRanges()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<LocalStudies::ByteRangeRecord> ranges;
    // Planes without a data element are skipped.
    for (const OverlayPlane& plane : m_ownSet.planes)
        if (plane.dataElement)
            ranges.push_back({plane.dataOffset, plane.dataOffset, plane.dataLength});
    return ranges;
}

}
