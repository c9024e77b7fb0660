#include "objectmodel/SeriesBase_C.h"

#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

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
        for (const utility::intrusive_ptr<Image>& image : *current) {
            if (!image)
                continue;
            const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
            if (source && source->IsMultiFrame())
                continue;
            if (image->IsLocalizer() || !image->HasPlaneGeometry())
                continue;
            if (source && source->GetFrameCount() > 1)
                ++multiFrame;
            kept.push_back(image);
        }
        m_geometricMultiFrameCount = multiFrame;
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

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetVolumeImageList()
{
    const std::lock_guard guard(GetLock());
    if (m_volumeList)
        return m_volumeList;

    const utility::intrusive_ptr<ImageList_C> geometric = GetGeometricImageList(false);
    struct Reference {
        std::int32_t rows = 0;
        std::int32_t columns = 0;
        double horizontalSpacing = 0.0;
        double verticalSpacing = 0.0;
        std::string sopClassUid;
        zolib::Point3 normal;
    };
    std::optional<Reference> reference;
    std::set<double> positions;
    ImageList_C::ImageVector accepted;
    for (const utility::intrusive_ptr<Image>& image : *geometric) {
        const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
        if (source && source->GetFrameCount() >= 2)
            continue;
        ImagePlaneGeometry geometry;
        if (!image->CopyPlaneGeometry(geometry))
            continue;
        const zolib::Plane& plane = geometry.GetPlane();
        const zolib::Point3 normal = plane.GetNormal();
        if (!reference) {
            reference = Reference{image->GetRows(), image->GetColumns(), image->GetHorizontalSpacing(),
                                  image->GetVerticalSpacing(), image->GetSopClassUid(), normal};
        } else {
            // Exact comparisons: a NaN spacing or angle never matches.
            const bool sameShape = image->GetRows() == reference->rows && image->GetColumns() == reference->columns &&
                                   image->GetHorizontalSpacing() == reference->horizontalSpacing &&
                                   image->GetVerticalSpacing() == reference->verticalSpacing &&
                                   image->GetSopClassUid() == reference->sopClassUid;
            if (!sameShape || !(zolib::Point3::AngleTo(normal, reference->normal) <= 1e-6))
                continue;
        }
        // The position along the normal; of two images at exactly the same position the first
        // is kept. A NaN position equals none, so it is never taken for a duplicate.
        const double position = -plane.D();
        if (!std::isnan(position) && !positions.insert(position).second)
            continue;
        accepted.push_back(image);
    }
    m_volumeList = utility::intrusive_ptr<ImageList_C>(new ImageList_C(std::move(accepted)));
    return m_volumeList;
}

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

}
