/*
 * Builds the image lists of a series on demand and keeps them until DropImageListsLocked discards
 * them together. They form a chain: the image set gives the list in the current ordering, that
 * list gives the geometric one, and from this come the copy sorted by slice position and the
 * volume list. The list getters call one another while already holding the series lock, so that
 * lock has to be recursive.
 */
#include "objectmodel/SeriesBase_C.h"

#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "objectmodel/VolumeListRule.h"

#include <utility>
#include <vector>

namespace odm {

std::int32_t SeriesBase_C::GetOrdering() const
{
    const std::lock_guard guard(GetLock());
    return m_ordering;
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::MakeImageSetListLocked(std::int32_t ordering) const
{
    ImageList_C::ImageVector images(m_images.begin(), m_images.end());
    if (ordering == kOrderIdentity)
        return utility::intrusive_ptr<ImageList_C>(new ImageList_C(std::move(images)));
    return utility::intrusive_ptr<ImageList_C>(new ImageList_C(images, ordering));
}

// Only the list in the series' own ordering is cached; a request for another ordering builds a new
// list on every call.
utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetOrderedImageList(std::int32_t ordering)
{
    const std::lock_guard guard(GetLock());
    if (m_currentList && ordering == m_ordering)
        return m_currentList;
    utility::intrusive_ptr<ImageList_C> list = MakeImageSetListLocked(ordering);
    if (!m_currentList && ordering == m_ordering)
        m_currentList = list;
    return list;
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetImageList()
{
    const std::lock_guard guard(GetLock());
    return GetOrderedImageList(m_ordering);
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetGeometricImageList(bool resorted)
{
    const std::lock_guard guard(GetLock());
    if (!m_geometricList) {
        const utility::intrusive_ptr<ImageList_C> current = GetImageList();
        ImageList_C::ImageVector kept;
        std::int32_t multiFrame = 0;
        bool leftOut = false;
        for (const utility::intrusive_ptr<Image>& image : *current) {
            if (!image)
                continue;
            if (image->IsLocalizer())
                continue;
            const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
            if ((source && source->IsMultiFrame()) || !image->HasPlaneGeometry()) {
                leftOut = true;
                continue;
            }
            if (source && source->GetFrameCount() > 1)
                ++multiFrame;
            kept.push_back(image);
        }
        m_geometricMultiFrameCount = multiFrame;
        // Skipped localizers do not count as left out. One localizer and 20 slices, one of them
        // without plane geometry, keep 19 images and give kGeometryIncomplete; localizers alone
        // keep nothing and give kGeometryMissing.
        m_geometryStatus = kept.empty() ? kGeometryMissing : (leftOut ? kGeometryIncomplete : kGeometryConsistent);
        m_geometricList = utility::intrusive_ptr<ImageList_C>(new ImageList_C(std::move(kept)));
        // A sorted copy belongs to the list it was sorted from.
        m_sortedGeometricList = nullptr;
    }
    if (!resorted)
        return m_geometricList;
    if (!m_sortedGeometricList)
        m_sortedGeometricList =
            utility::intrusive_ptr<ImageList_C>(new ImageList_C(m_geometricList->GetImages(), kOrderSlicePosition));
    return m_sortedGeometricList;
}

std::int32_t SeriesBase_C::GetGeometryStatus()
{
    const std::lock_guard guard(GetLock());
    // Called for its side effect: the status is set while the geometric list is built, so it
    // describes the current images only once that list exists.
    GetGeometricImageList(false);
    return m_geometryStatus;
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetVolumeImageList()
{
    const std::lock_guard guard(GetLock());
    if (m_volumeList)
        return m_volumeList;

    // The same rule as each stack's volume list, so that both agree on what belongs together.
    const utility::intrusive_ptr<ImageList_C> geometric = GetGeometricImageList(false);
    m_volumeList = BuildVolumeImageList(geometric.get());
    return m_volumeList;
}

// The caller holds the lock. The lists go together because a geometric or volume list left behind
// would still describe the earlier images.
void SeriesBase_C::DropImageListsLocked()
{
    m_geometricList = nullptr;
    m_sortedGeometricList = nullptr;
    m_volumeList = nullptr;
    m_currentList = nullptr;
    ++m_clearCount;
    ++m_loadCount;
    m_volume->SetImageList(nullptr);
}

// Selects the whole series when its current list has images; otherwise the first position, in the
// order of the splitting dimensions, whose list is not empty. The result is an empty subset when
// no position has images.
SeriesSubset SeriesBase_C::GetDefaultImageSelection()
{
    const utility::intrusive_ptr<SeriesBase_C> self(this);
    const utility::intrusive_ptr<ImageList_C> current = GetImageList();
    if (current && !current->empty())
        return SeriesSubset(self);
    std::vector<PositionKey> keys;
    for (const std::int32_t dimension : GetSplittingDimensions()) {
        GetDimensionPositions(dimension, keys, false);
        for (const PositionKey& key : keys) {
            const utility::intrusive_ptr<ImageList_C> images = GetPositionImageList(key);
            if (images && !images->empty())
                return SeriesSubset(self, key);
        }
    }
    return {};
}
}
