/*
 * Keeps a series' images, the counters and cached values that go with them, and the dimension
 * groups, under the series lock. The constructors enter the series in the process-wide registry
 * and reset the derived state; Clear and the destructor swap the images out under the lock and
 * release them after it. Images report back through NotifyImageLoadStatusChanged and
 * NoteDerivedImage. Dimension tables are dropped by InvalidateDimensionTables and filled again by
 * RebuildDimensionTables.
 */
#include "objectmodel/Series.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SerialRegistry.h"
#include "objectmodel/Volume_C.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace odm {

Series::Series()
{
    RegisterSerial();
    ResetDerivedState();
}

Series::Series(const SeriesBaseInfo_C& information) : SeriesBaseInfo_C(information)
{
    RegisterSerial();
    ResetDerivedState();
}

Series::~Series()
{
    SerialRegistry<Series>::Instance().Unregister(m_serial, this);
    // The images go after the lock: an image's destruction takes its own and the registry's.
    std::set<utility::intrusive_ptr<Image>> images;
    std::map<std::string, std::map<std::int32_t, utility::intrusive_ptr<Image>>> imagesByKey;
    {
        const std::lock_guard guard(GetLock());
        images.swap(m_images);
        imagesByKey.swap(m_imagesByKey);
        ResetClearedValues();
    }
}

void Series::RegisterSerial()
{
    m_serial = SerialRegistry<Series>::Instance().Register(this);
}

utility::intrusive_ptr<Series> Series::FindById(std::int32_t serial)
{
    return SerialRegistry<Series>::Instance().Find(serial);
}

void Series::ResetDerivedState()
{
    utility::intrusive_ptr<Volume_C> volume(new Volume_C());
    const std::lock_guard guard(GetLock());
    m_volume = std::move(volume);
    m_subNumber = -1;
    m_stackValues = {0, 1, 0, 0, 0};
    m_stackDisplayDefaults = {5.0, 1.0};
    m_clearCount = 0;
    m_loadCount = 0;
    m_changeCount = 0;
    m_loadCountSnapshot = 0;
    m_loadCountSnapshotValid = false;
    m_referencesCache.reset();
    m_derivedImagesCache.reset();
    m_modalityColorMap = {};
    m_modalityColorMapKind = 0;
    m_marked = false;
    m_multiFrameImageCount = 0;
    m_geometricImageCount = -1;
    m_geometricMultiFrameCount = -1;
}

void Series::Clear()
{
    // Both containers outlive the guard in the block below, so the references drop after the
    // unlock; an image destroyed by this takes its own lock.
    std::set<utility::intrusive_ptr<Image>> images;
    std::map<std::string, std::map<std::int32_t, utility::intrusive_ptr<Image>>> imagesByKey;
    {
        const std::lock_guard guard(GetLock());
        images.swap(m_images);
        imagesByKey.swap(m_imagesByKey);
        ++m_loadCount;
        ++m_clearCount;
        ResetClearedValues();
    }
}

void Series::ResetClearedValues()
{
    m_referencesCache.reset();
    m_derivedImagesCache.reset();
    m_multiFrameImageCount = 0;
    m_geometricImageCount = -1;
    m_geometricMultiFrameCount = -1;
    m_virtualImagesAdded = 0;
}

void Series::NotifyImageLoadStatusChanged(const utility::intrusive_ptr<Image>& image)
{
    {
        const std::lock_guard guard(GetLock());
        ++m_loadCount;
    }
    // Outside the lock: the handlers run on their own threads while this one waits.
    OnDemandLoadStatusChanged.Emit(image);
}

void Series::AddDimensionPosition(const std::vector<std::int32_t>& index)
{
    const std::lock_guard guard(GetLock());
    const std::size_t count = index.size();
    if (count == 0) {
        // An image without an index belongs to the one group of the whole series.
        if (m_dimensionGroups.empty())
            m_dimensionGroups.emplace_back();
        m_dimensionGroups[0].try_emplace(std::vector<std::int32_t>{-1});
        return;
    }
    // A new range starts inverted, so the first value sets both ends: for 5, min(0x7FFFFFFF, 5)
    // and max(0x80000000, 5) both give 5.
    if (m_dimensionRanges.size() < count)
        m_dimensionRanges.resize(count, {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()});
    if (m_dimensionGroups.size() < count)
        m_dimensionGroups.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto& [smallest, largest] = m_dimensionRanges[i];
        smallest = std::min(smallest, index[i]);
        largest = std::max(largest, index[i]);
        // Opening one dimension gives the group key: index {2, 5} enters {-1, 5} in dimension 0
        // and {2, -1} in dimension 1. An image at {3, 5} then meets the same group {-1, 5} in
        // dimension 0.
        std::vector<std::int32_t> key = index;
        key[i] = -1;
        m_dimensionGroups[i].try_emplace(std::move(key));
    }
}

void Series::RebuildDimensionTables()
{
    const std::lock_guard guard(GetLock());
    // AddDimensionPosition takes the series lock again, so this loop depends on that lock being
    // recursive. Positions are merged into the tables as they stand, so outdated groups have to be
    // dropped by InvalidateDimensionTables beforehand.
    for (const utility::intrusive_ptr<Image>& image : m_images)
        AddDimensionPosition(image->GetDimensionIndexValues());
    m_dimensionTablesDirty = false;
}

void Series::InvalidateDimensionTables()
{
    const std::lock_guard guard(GetLock());
    m_dimensionTablesDirty = true;
    // The cached lists, volume and projection answer of each group go with it; m_dimensionRanges
    // stays, so a rebuild can widen a range but not narrow it.
    m_dimensionGroups.clear();
}

bool Series::HasImageReferences() const
{
    const std::lock_guard guard(GetLock());
    if (m_referencesCache)
        return *m_referencesCache;
    for (const utility::intrusive_ptr<Image>& image : m_images) {
        // The image lock is taken inside the series lock. A thread that holds an image lock and
        // then waits for the series lock reverses that order and can deadlock with this loop.
        const std::lock_guard imageGuard(image->GetLock());
        if (image->HasReferencedInstances()) {
            m_referencesCache = true;
            return true;
        }
    }
    m_referencesCache = false;
    return false;
}

namespace {
std::atomic<std::uint64_t> g_derivedImageGeneration{0};
}

void Series::NoteDerivedImage()
{
    const std::lock_guard guard(GetLock());
    // An empty cache and a stored false both differ from true, so the generation moves on the
    // first call and stays put on later ones until the cache is emptied.
    if (m_derivedImagesCache != true)
        ++g_derivedImageGeneration;
    m_derivedImagesCache = true;
}

std::uint64_t Series::GetDerivedImageGeneration()
{
    return g_derivedImageGeneration.load();
}

void Series::SetUnsavedChanges(bool unsaved)
{
    const std::lock_guard guard(GetLock());
    m_unsavedChanges = unsaved;
}

bool Series::HasUnsavedChanges() const
{
    const std::lock_guard guard(GetLock());
    return m_unsavedChanges;
}

void Series::SetMarked(bool marked)
{
    const std::lock_guard guard(GetLock());
    m_marked = marked;
}

bool Series::IsMarked() const
{
    const std::lock_guard guard(GetLock());
    return m_marked;
}

void Series::SetSubNumber(std::int32_t subNumber)
{
    const std::lock_guard guard(GetLock());
    m_subNumber = subNumber;
}

std::int32_t Series::GetSubNumber() const
{
    const std::lock_guard guard(GetLock());
    return m_subNumber;
}

std::int32_t Series::GetClearCount() const
{
    const std::lock_guard guard(GetLock());
    return m_clearCount;
}

std::int32_t Series::GetLoadCount() const
{
    const std::lock_guard guard(GetLock());
    // The count can move as soon as the lock is released. A cache stamped with it must read it
    // before the images; read afterwards, a change in between would go unnoticed.
    return m_loadCount;
}

std::int64_t Series::GetChangeCount() const
{
    const std::lock_guard guard(GetLock());
    return m_changeCount;
}

}
