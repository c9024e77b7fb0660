/*
 * Serves an image's overlays from the base class's own set alone, with the set's all-frames flag
 * off.
 */
#include "objectmodel/COverlayForEmbeddedImages.h"

#include "dicom/StoredObjectInterfaces.h"

namespace odm {

COverlayForEmbeddedImages::COverlayForEmbeddedImages(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
    : COverlay(std::move(object), false)
{
}

std::vector<const OverlayTileContainer*> COverlayForEmbeddedImages::GetTileContainers(std::int32_t frame)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<const OverlayTileContainer*> containers;
    if (const OverlayTileContainer* own = m_ownSet.GetTileContainer(frame))
        containers.push_back(own);
    return containers;
}

bool COverlayForEmbeddedImages::HasOverlays()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Tests for planes, not tiles, so this can be true while a given frame gets no container.
    return !m_ownSet.planes.empty();
}

}
