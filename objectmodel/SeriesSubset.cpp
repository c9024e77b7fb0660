/*
 * Resolves a series and position key to image lists, a projection verdict or the neighbouring
 * positions, by forwarding to the series. The empty key selects the series' whole-series methods,
 * any other key the per-position ones. A subset without a series answers with empty or default
 * values instead of failing. Navigation depends on the first -1 entry of the key, which marks the
 * dimension to move along.
 */
#include "objectmodel/SeriesSubset.h"

#include "objectmodel/DimensionIndex.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <cstddef>
#include <utility>

namespace odm {
namespace {

// A new object on each call, so no two callers share a list that one of them might fill.
utility::intrusive_ptr<ImageList_C> EmptyList()
{
    return utility::intrusive_ptr<ImageList_C>(new ImageList_C());
}

}

SeriesSubset::SeriesSubset(utility::intrusive_ptr<SeriesBase_C> subsetSeries, std::vector<std::int32_t> subsetKey)
    : series(std::move(subsetSeries)), key(std::move(subsetKey))
{
}

utility::intrusive_ptr<ImageList_C> SeriesSubset::GetImageList() const
{
    if (!series)
        return EmptyList();
    return key.empty() ? series->GetImageList() : series->GetPositionImageList(key);
}

utility::intrusive_ptr<Image> SeriesSubset::GetFirstImage() const
{
    const utility::intrusive_ptr<ImageList_C> images = GetImageList();
    return images ? images->GetFirst() : nullptr;
}

utility::intrusive_ptr<ImageList_C> SeriesSubset::GetGeometricImageList() const
{
    if (!series)
        return EmptyList();
    return key.empty() ? series->GetGeometricImageList(false) : series->GetPositionGeometricImageList(key, false);
}

utility::intrusive_ptr<ImageList_C> SeriesSubset::GetVolumeImageList() const
{
    if (!series)
        return EmptyList();
    return key.empty() ? series->GetVolumeImageList() : series->GetPositionVolumeImageList(key);
}

std::int64_t SeriesSubset::GetImageCount() const
{
    if (!series)
        return 0;
    const utility::intrusive_ptr<ImageList_C> images = GetImageList();
    return images ? static_cast<std::int64_t>(images->size()) : 0;
}

bool SeriesSubset::CanProject() const
{
    // The key is passed on even when empty, which IsProjectable takes as the whole series.
    return series && series->IsProjectable(key);
}

void SeriesSubset::SelectFirstPosition()
{
    if (!series)
        return;
    const std::int32_t freeDimension = DimensionIndex::Find(key, -1);
    // A key without an open entry, the empty key included, stays as it is, so a whole-series
    // subset is not narrowed.
    if (freeDimension < 0)
        return;
    // Both branches replace the entire key, not just its open entry.
    if (series->IsSplittingDimension(freeDimension))
        key = series->GetDimensionPosition(freeDimension, nullptr);
    else
        key = series->GetFirstPosition();
}

// Without a series or an open entry the cursor keeps its defaults: no positions, current -1 and 0
// dimensions.
DimensionCursor SeriesSubset::GetDimensionCursor(bool volumesOnly) const
{
    DimensionCursor cursor;
    if (!series)
        return cursor;
    const std::int32_t freeDimension = DimensionIndex::Find(key, -1);
    if (freeDimension < 0)
        return cursor;
    series->GetDimensionPositions(freeDimension, cursor.positions, volumesOnly);
    // If the key equals the second of three positions, current becomes 1. It stays -1 when the
    // list does not contain the key, so callers must check before indexing.
    for (std::size_t i = 0; i < cursor.positions.size(); ++i) {
        if (DimensionIndex::Equals(cursor.positions[i], key)) {
            cursor.current = static_cast<std::int32_t>(i);
            break;
        }
    }
    cursor.dimensions = static_cast<std::int32_t>(series->GetSplittingDimensions().size());
    return cursor;
}

SeriesSubset SeriesSubset::FromImagePair(const utility::intrusive_ptr<Image>& first, const utility::intrusive_ptr<Image>& second)
{
    if (!first || !second)
        return {};
    const utility::intrusive_ptr<Series> pairSeries = first->GetSeries();
    // Two images that both lack a series pass this comparison; the null check after the cast turns
    // them away.
    if (pairSeries != second->GetSeries())
        return {};
    // Images outside any concrete series name no stack: the subset without series has no key.
    utility::intrusive_ptr<SeriesBase_C> firstSeries = utility::dynamic_pointer_cast<SeriesBase_C>(pairSeries);
    if (!firstSeries)
        return {};
    const std::int32_t difference = DimensionIndex::SingleDifference(first.get(), second.get());
    std::vector<std::int32_t> subsetKey = first->GetDimensionIndexValues();
    // Indexes {1,2,3} and {1,2,5} differ only in dimension 2 and give {1,2,-1}. Without a single
    // differing dimension, the first entry is opened instead: {1,2,3} and {4,2,5} give {-1,2,3}.
    // An image without index values gives the empty key, hence the whole series.
    if (difference >= 0)
        DimensionIndex::Set(subsetKey, difference, -1);
    else if (!subsetKey.empty())
        subsetKey[0] = -1;
    return SeriesSubset(std::move(firstSeries), std::move(subsetKey));
}

}
