/*
 * Answers yes-or-no questions and one count about how the images of a series are arranged. The
 * answers come from the dimension tables, compared with the size of the image list, and from the
 * geometric image list. Nothing is kept here: each call reads tables and lists that the series
 * builds when needed.
 */
#include "objectmodel/SeriesBase_C.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace odm {

bool SeriesBase_C::HasMultiDimensionalSplit()
{
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    if (m_dimensionGroups.size() < 2)
        return false;
    const utility::intrusive_ptr<ImageList_C> list = GetImageList();
    const std::size_t imageCount = list ? list->size() : 0;
    // A dimension with a single position, or with one position per image, still counts: for 12
    // images, 1 to 12 positions qualify.
    return std::any_of(m_dimensionGroups.begin(), m_dimensionGroups.end(), [imageCount](const auto& positions) {
        return !positions.empty() && positions.size() <= imageCount;
    });
}

bool SeriesBase_C::HasSplittingDimension()
{
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    const utility::intrusive_ptr<ImageList_C> list = GetImageList();
    const std::size_t imageCount = list ? list->size() : 0;
    // Stricter than HasMultiDimensionalSplit at both ends, but one dimension is enough: for 12
    // images, 2 to 11 positions qualify.
    return std::any_of(m_dimensionGroups.begin(), m_dimensionGroups.end(), [imageCount](const auto& positions) {
        return positions.size() > 1 && positions.size() < imageCount;
    });
}

bool SeriesBase_C::HasValidPlaneTransform()
{
    const utility::intrusive_ptr<ImageList_C> list = GetGeometricImageList(false);
    if (!list)
        return false;
    return std::any_of(list->begin(), list->end(), [](const utility::intrusive_ptr<Image>& image) {
        ImagePlaneGeometry geometry;
        return image && image->CopyPlaneGeometry(geometry) && (geometry.GetFlags() & ImagePlaneGeometry::kValid) != 0;
    });
}

std::int32_t SeriesBase_C::GetGeometricMultiFrameCount()
{
    const std::lock_guard guard(GetLock());
    // Called only for its side effect: building the list also settles the count returned below.
    if (!m_geometricList)
        static_cast<void>(GetGeometricImageList(false));
    return m_geometricMultiFrameCount;
}

}
