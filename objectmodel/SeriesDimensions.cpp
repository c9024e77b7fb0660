// The stacks of a multi-dimensional series: which dimensions split it, the keys that name its
// stacks, and each stack's image lists, volume and value range, cached in the stack's record
// against the series' stamps.
#include "objectmodel/SeriesBase_C.h"

#include "imagedata/DICOM.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VolumeListRule.h"
#include "objectmodel/Volume_C.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>

namespace odm {
namespace {

// The value an image without a frame source counts with in a stack's value range.
constexpr double kValueWithoutSource = 65536.0;

// The images of `source` whose dimension index matches `key`, in source order. An image without
// an index counts as the index (-1).
utility::intrusive_ptr<ImageList_C> ImagesMatching(const ImageList_C* source, const SeriesBase_C::PositionKey& key)
{
    ImageList_C::ImageVector kept;
    // A null source still gives an empty list rather than null, so a slot filled from here holds a
    // list even when nothing matched, and IsCurrent can tell it from a slot that was never filled.
    if (source) {
        for (const utility::intrusive_ptr<Image>& image : *source) {
            if (!image)
                continue;
            std::vector<std::int32_t> index = image->GetDimensionIndexValues();
            if (index.empty())
                index.push_back(-1);
            if (DimensionIndex::Matches(index, key))
                kept.push_back(image);
        }
    }
    return utility::intrusive_ptr<ImageList_C>(new ImageList_C(std::move(kept)));
}

// Both tests are needed: a slot without a list is never current, even if its stamp happens to
// equal the wanted one. A build that yields null is therefore tried again on the next request.
bool IsCurrent(const Series::DimensionGroup::ListSlot& slot, std::int32_t stamp)
{
    return slot.list && slot.stamp == stamp;
}

}

// The caller holds the series lock. The tables are rebuilt lazily, on the first use after they
// were marked dirty, so a pointer into them should not be carried across a call that may end up
// here.
void SeriesBase_C::EnsureDimensionTablesLocked()
{
    if (m_dimensionTablesDirty)
        RebuildDimensionTables();
}

// The place of the -1 in the key selects the dimension: (2, -1, 5) has it at index 1 and is looked
// up in m_dimensionGroups[1]. The result points into that map, so it may be used only under the
// series lock and while the tables stay as they are.
Series::DimensionGroup* SeriesBase_C::FindPositionLocked(const PositionKey& key)
{
    EnsureDimensionTablesLocked();
    const std::int32_t dimension = DimensionIndex::Find(key, -1);
    if (dimension < 0 || static_cast<std::size_t>(dimension) >= m_dimensionGroups.size())
        return nullptr;
    DimensionGroupMap& positions = m_dimensionGroups[static_cast<std::size_t>(dimension)];
    const auto found = positions.find(key);
    return found == positions.end() ? nullptr : &found->second;
}

std::vector<std::int32_t> SeriesBase_C::GetSplittingDimensions()
{
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    const utility::intrusive_ptr<ImageList_C> images = GetImageList();
    const std::size_t imageCount = images ? images->size() : 0;
    std::vector<std::int32_t> splitting;
    for (std::size_t d = 0; d < m_dimensionGroups.size(); ++d) {
        const std::size_t positions = m_dimensionGroups[d].size();
        // A dimension splits the series only if it has fewer positions than there are images. With
        // 40 images, 4 positions qualify, while 40 positions do not, and neither does an empty
        // dimension. A series with one image or none has no splitting dimension.
        if (positions >= 1 && positions < imageCount)
            splitting.push_back(static_cast<std::int32_t>(d));
    }
    return splitting;
}

bool SeriesBase_C::IsSplittingDimension(std::int32_t dimension)
{
    // Answered before the lock is taken or the tables are built: the whole series is accepted even
    // when no dimension splits it.
    if (dimension == kWholeSeriesDimension)
        return true;
    const std::vector<std::int32_t> splitting = GetSplittingDimensions();
    return std::find(splitting.begin(), splitting.end(), dimension) != splitting.end();
}

std::int32_t SeriesBase_C::GetNextSplittingDimension(std::int32_t current)
{
    const std::vector<std::int32_t> splitting = GetSplittingDimensions();
    if (splitting.empty())
        return -1;
    const auto found = std::find(splitting.begin(), splitting.end(), current);
    // The step wraps around: with {0, 2} splitting, 0 leads to 2 and 2 back to 0. A current value
    // that is not in the list, such as 1, starts at the front. The end test must come first, since
    // std::next may not be applied to end().
    if (found == splitting.end() || std::next(found) == splitting.end())
        return splitting.front();
    return *std::next(found);
}

SeriesBase_C::PositionKey SeriesBase_C::GetDimensionPosition(std::int32_t dimension, const PositionKey* partialKey)
{
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    if (dimension < 0 || static_cast<std::size_t>(dimension) >= m_dimensionGroups.size())
        return {};
    const DimensionGroupMap& positions = m_dimensionGroups[static_cast<std::size_t>(dimension)];
    // Without a partial key, the map's first key stands for the dimension.
    if (partialKey == nullptr || partialKey->empty())
        return positions.empty() ? PositionKey{} : positions.begin()->first;
    PositionKey key = *partialKey;
    // The dimension's own entry becomes the open one: for dimension 1, (2, 4, 5) turns into (2,
    // -1, 5). The caller's key is left untouched, and a combination the table does not hold gives
    // an empty key.
    DimensionIndex::Set(key, dimension, -1);
    return positions.contains(key) ? key : PositionKey{};
}

SeriesBase_C::PositionKey SeriesBase_C::GetFirstPosition()
{
    // The calls below take the same lock again, so it must be one that its owning thread can take
    // repeatedly. Holding it across both keeps the dimension and its key from the same state of
    // the tables.
    const std::lock_guard guard(GetLock());
    const std::vector<std::int32_t> splitting = GetSplittingDimensions();
    if (splitting.empty())
        return {};
    return GetDimensionPosition(splitting.front(), nullptr);
}

SeriesBase_C::PositionKey SeriesBase_C::GetDefaultPosition()
{
    const std::lock_guard guard(GetLock());
    PositionKey first = GetFirstPosition();
    if (!first.empty())
        return first;
    // Reached when no dimension splits, for example when each has as many positions as there are
    // images. The tables can be read directly because GetFirstPosition has already brought them up
    // to date.
    for (const DimensionGroupMap& positions : m_dimensionGroups) {
        if (!positions.empty())
            return positions.begin()->first;
    }
    return {};
}

void SeriesBase_C::GetDimensionPositions(std::int32_t dimension, std::vector<PositionKey>& keys, bool volumesOnly)
{
    // Cleared before any check, so an unknown dimension leaves the caller with an empty vector,
    // not with earlier keys.
    keys.clear();
    const std::lock_guard guard(GetLock());
    EnsureDimensionTablesLocked();
    if (dimension == kWholeSeriesDimension) {
        // The whole series is represented by one empty key, the same key GetVolumeAt takes as a
        // request for the series' own volume. With volumesOnly it is given only if that volume has
        // at least two images.
        const utility::intrusive_ptr<ImageList_C> volume = volumesOnly ? GetVolumeImageList() : nullptr;
        if (!volumesOnly || (volume && volume->size() >= 2))
            keys.emplace_back();
        return;
    }
    if (dimension < 0 || static_cast<std::size_t>(dimension) >= m_dimensionGroups.size())
        return;
    // The keys are copied first: the volume lists below are built while the map is walked.
    for (const auto& entry : m_dimensionGroups[static_cast<std::size_t>(dimension)])
        keys.push_back(entry.first);
    if (volumesOnly) {
        // Testing a key builds and caches its volume list, so the first filtered call does the
        // work that later ones reuse. Stacks with no list or a single image are dropped.
        std::erase_if(keys, [this](const PositionKey& key) {
            const utility::intrusive_ptr<ImageList_C> volume = GetPositionVolumeImageList(key);
            return !volume || volume->size() < 2;
        });
    }
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetPositionImageList(const PositionKey& key)
{
    const std::lock_guard guard(GetLock());
    DimensionGroup* position = FindPositionLocked(key);
    if (position == nullptr)
        return nullptr;
    // An outdated list is replaced by a new object, not altered here, so a caller still holding
    // the earlier one keeps it unchanged.
    if (IsCurrent(position->imageList, ImageSetStampLocked()))
        return position->imageList.list;
    const utility::intrusive_ptr<ImageList_C> source = GetImageList();
    // Looked up again: building the series' list must not be assumed to leave the tables alone.
    position = FindPositionLocked(key);
    if (position == nullptr)
        return nullptr;
    position->imageList.list = ImagesMatching(source.get(), key);
    // Read after GetImageList has run, so the list is recorded against the stamp in force once its
    // source exists.
    position->imageList.stamp = ImageSetStampLocked();
    return position->imageList.list;
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetPositionGeometricImageList(const PositionKey& key, bool resorted)
{
    const std::lock_guard guard(GetLock());
    DimensionGroup* position = FindPositionLocked(key);
    if (position == nullptr)
        return nullptr;
    if (!IsCurrent(position->geometricList, ImageSetStampLocked())) {
        const utility::intrusive_ptr<ImageList_C> source = GetGeometricImageList(false);
        position = FindPositionLocked(key);
        if (position == nullptr)
            return nullptr;
        position->geometricList.list = ImagesMatching(source.get(), key);
        position->geometricList.stamp = ImageSetStampLocked();
    }
    if (!resorted)
        return position->geometricList.list;
    // The sorted list is derived from the geometric one, which the step above has made current. It
    // has its own slot and stamp, so sorting is done only when asked for and once per image set.
    if (!IsCurrent(position->sortedGeometricList, ImageSetStampLocked())) {
        position->sortedGeometricList.list = utility::intrusive_ptr<ImageList_C>(
            new ImageList_C(position->geometricList.list->GetImages(), kOrderSlicePosition));
        position->sortedGeometricList.stamp = ImageSetStampLocked();
    }
    return position->sortedGeometricList.list;
}

utility::intrusive_ptr<ImageList_C> SeriesBase_C::GetPositionVolumeImageList(const PositionKey& key)
{
    const std::lock_guard guard(GetLock());
    DimensionGroup* position = FindPositionLocked(key);
    if (position == nullptr)
        return nullptr;
    if (IsCurrent(position->volumeList, ImageSetStampLocked()))
        return position->volumeList.list;
    const utility::intrusive_ptr<ImageList_C> geometric = GetPositionGeometricImageList(key, false);
    position = FindPositionLocked(key);
    if (position == nullptr || !geometric)
        return nullptr;
    // Built from the unsorted geometric list. A null result is not treated as cached, so the next
    // call builds again.
    position->volumeList.list = BuildVolumeImageList(geometric.get());
    position->volumeList.stamp = ImageSetStampLocked();
    return position->volumeList.list;
}

utility::intrusive_ptr<Volume_C> SeriesBase_C::GetVolumeAt(const PositionKey& key)
{
    if (key.empty())
        return GetVolume();
    const std::lock_guard guard(GetLock());
    // This must come before the stamps are compared below: it brings volumeList and its stamp up
    // to date.
    const utility::intrusive_ptr<ImageList_C> list = GetPositionVolumeImageList(key);
    DimensionGroup* position = FindPositionLocked(key);
    if (position == nullptr || !list)
        return nullptr;
    if (!position->volume)
        position->volume = utility::intrusive_ptr<Volume_C>(new Volume_C());
    // The volume object stays; only its list follows the rebuilt volume lists.
    if (position->volumeStamp != position->volumeList.stamp || position->volume->GetImageList() != list) {
        // The stamp reveals a rebuilt list; comparing the lists also catches a newly created
        // volume that has not been given one yet.
        position->volume->SetImageList(list);
        position->volumeStamp = position->volumeList.stamp;
    }
    return position->volume;
}

std::optional<std::pair<double, double>> SeriesBase_C::GetPositionValueRange(const PositionKey& key)
{
    // An empty key gets no range here, unlike in GetVolumeAt, where it stands for the whole
    // series.
    if (key.empty())
        return std::nullopt;
    const std::lock_guard guard(GetLock());
    DimensionGroup* position = FindPositionLocked(key);
    if (position == nullptr)
        return std::nullopt;
    // Taken before the images are examined and stored with the result, so if the content stamp
    // moves meanwhile, the range counts as outdated on the next call.
    const std::int32_t stamp = ContentStampLocked();
    // A stamp of 0 never counts as a hit. A stored empty range does, and is returned until the
    // stamp changes.
    if (position->valueRangeStamp == stamp && position->valueRangeStamp != 0)
        return position->valueRange;

    const utility::intrusive_ptr<ImageList_C> images = GetPositionImageList(key);
    std::optional<std::pair<double, double>> range;
    if (images && !images->empty() && images->GetLoadState().first) {
        double smallest = 0.0;
        double largest = 0.0;
        bool first = true;
        for (const utility::intrusive_ptr<Image>& image : *images) {
            if (!image)
                continue;
            // One image without a source widens the range: together with an image of 0 to 4095 the
            // result is 0 to 65536.
            double low = kValueWithoutSource;
            double high = kValueWithoutSource;
            if (const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource()) {
                low = source->GetMinimumValue();
                high = source->GetMaximumValue();
            }
            // The first image sets both ends; otherwise the initial 0.0 would count as a value,
            // and images of 100 to 900 would give 0 to 900.
            smallest = first ? low : std::min(smallest, low);
            largest = first ? high : std::max(largest, high);
            first = false;
        }
        if (!first)
            range.emplace(smallest, largest);
    }
    // Fetching the image list may have rebuilt the tables, so the earlier pointer is not reused.
    position = FindPositionLocked(key);
    if (position == nullptr)
        return std::nullopt;
    position->valueRange = range;
    position->valueRangeStamp = stamp;
    return range;
}

}
