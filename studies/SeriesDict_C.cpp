/*
 * Keeps a study's series in an ordered set and derives cached lists from it on request. Insert,
 * and a merge that adopts information, drop those caches, and the next request rebuilds what it
 * needs. The lock is recursive, so methods can call one another while holding it. Clear,
 * FindSeriesOfImage and AssignSubNumbers first take the series out or copy them, then work on them
 * after releasing it.
 */
#include "studies/SeriesDict_C.h"

#include "imagedata/DICOM.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// What the numbering order reads of one series, each value under its own series' lock.
struct NumberingKey {
    SeriesDict_C::SeriesPtr series;
    std::uint32_t mappedNumber = 0;
    std::string uid;
    std::int32_t number = -1;
    bool hasImage = false;
    std::string firstUid;
    std::int32_t firstFrame = -1;
};

// Copies the values once, so the sort compares fixed data and takes no series lock in its
// comparisons. A series without a first image keeps the defaults.
NumberingKey ReadNumberingKey(const SeriesDict_C::SeriesPtr& series)
{
    NumberingKey key;
    key.series = series;
    const odm::MappedUIDKey_C uidKey = series->GetUIDKey();
    key.mappedNumber = uidKey.GetMappedNumber();
    key.uid = uidKey.GetUID();
    key.number = series->GetSeriesNumber();
    if (const auto list = series->GetImageList()) {
        if (const auto first = list->GetFirst()) {
            key.hasImage = true;
            key.firstUid = first->GetInstanceKey().uid;
            key.firstFrame = first->GetInstanceKey().frame;
        }
    }
    return key;
}

// Negative, zero or positive as `a` comes before, with or after `b` in the grouping order.
int CompareGroups(const NumberingKey& a, const NumberingKey& b)
{
    // Equal mapped numbers settle the UID part without comparing text. Different numbers with the
    // same text still fall through to the series number, so such series can share a group.
    if (a.mappedNumber != b.mappedNumber) {
        const int byUid = a.uid.compare(b.uid);
        if (byUid != 0)
            return byUid;
    }
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return 0;
}

// Refines the group order so that members of a group lie next to each other, which
// AssignSubNumbers relies on. Within a group, series without an image come first, then the first
// image's UID and frame decide.
bool NumberingLess(const NumberingKey& a, const NumberingKey& b)
{
    if (const int byGroup = CompareGroups(a, b); byGroup != 0)
        return byGroup < 0;
    if (a.hasImage != b.hasImage)
        return !a.hasImage;
    if (!a.hasImage)
        return false;
    if (const int byUid = a.firstUid.compare(b.firstUid); byUid != 0)
        return byUid < 0;
    return a.firstFrame < b.firstFrame;
}

// Whether the image's DICOM data holds more than one frame or video-encoded frames.
bool IsMultiFrameImage(const odm::Image& image)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    return source && source->IsMultiFrame();
}

}

bool SeriesDict_C::IdentityLess::operator()(const SeriesPtr& a, const SeriesPtr& b) const
{
    if (!a || !b)
        return std::less<const odm::SeriesBase_C*>{}(a.get(), b.get());
    if (a == b)
        return false;
    const utility::intrusive_ptr<odm::IStudy> ownerA = a->GetStudy();
    const utility::intrusive_ptr<odm::IStudy> ownerB = b->GetStudy();
    if (ownerA == ownerB) {
        // The set finds its elements by these values, so a series' running index, its owner and
        // the owner's study number must not change while it is in the set.
        const std::int32_t indexA = a->GetRunningIndex();
        const std::int32_t indexB = b->GetRunningIndex();
        if (indexA != indexB)
            return indexA < indexB;
        return std::less<const odm::SeriesBase_C*>{}(a.get(), b.get());
    }
    if (!ownerA || !ownerB)
        return std::less<const odm::IStudy*>{}(ownerA.get(), ownerB.get());
    const std::int32_t numberA = ownerA->GetStudyNumber();
    const std::int32_t numberB = ownerB->GetStudyNumber();
    if (numberA != numberB)
        return numberA < numberB;
    return std::less<const odm::IStudy*>{}(ownerA.get(), ownerB.get());
}

SeriesDict_C::SeriesDict_C() = default;

SeriesDict_C::~SeriesDict_C()
{
    Clear();
}

bool SeriesDict_C::Insert(SeriesPtr series)
{
    std::lock_guard guard(m_lock);
    if (!series)
        return false;
    if (m_series.contains(series))
        return false;
    m_series.insert(std::move(series));
    InvalidateLists();
    return true;
}

void SeriesDict_C::Clear()
{
    // Both containers are swapped into locals declared outside the locked block, so clearing the
    // series and dropping the references happen after this method has released the lock.
    std::set<SeriesPtr, IdentityLess> series;
    std::array<std::optional<SeriesList>, 4> lists;
    {
        std::lock_guard guard(m_lock);
        series.swap(m_series);
        lists.swap(m_lists);
    }
    for (const SeriesPtr& entry : series)
        entry->Clear();
}

SeriesDict_C::SeriesList SeriesDict_C::GetSeriesListLocked(bool withoutDerived)
{
    if (withoutDerived) {
        // The generation is read before the list is built. A derived image added during the build
        // then shows as a difference at the next request, and both filtered lists are built again.
        const std::uint64_t generation = odm::Series::GetDerivedImageGeneration();
        if (generation != m_filteredGeneration) {
            m_lists[1].reset();
            m_lists[3].reset();
            m_filteredGeneration = generation;
        }
    }
    std::optional<SeriesList>& slot = m_lists[withoutDerived ? 1 : 0];
    if (slot)
        return *slot;
    std::vector<SeriesPtr> elements;
    elements.reserve(m_series.size());
    for (const SeriesPtr& series : m_series) {
        if (!withoutDerived || !series->HasDerivedImages())
            elements.push_back(series);
    }
    slot.emplace(std::move(elements));
    return *slot;
}

SeriesDict_C::SeriesList SeriesDict_C::GetSeriesList(bool withoutDerived)
{
    std::lock_guard guard(m_lock);
    return GetSeriesListLocked(withoutDerived);
}

SeriesDict_C::SeriesList SeriesDict_C::GetSortedSeriesList(bool withoutDerived)
{
    std::lock_guard guard(m_lock);
    // The plain list first: it drops a stale filtered sorted list too.
    const SeriesList plain = GetSeriesListLocked(withoutDerived);
    std::optional<SeriesList>& slot = m_lists[withoutDerived ? 3 : 2];
    if (slot)
        return *slot;
    std::vector<SeriesPtr> elements(plain.begin(), plain.end());
    // The series' own sort: it stays in bounds although the display order is no strict weak
    // order once series with and without images meet.
    odm::SeriesBase_C::SortByDisplayOrder(elements);
    slot.emplace(std::move(elements));
    return *slot;
}

std::uint64_t SeriesDict_C::GetSeriesCount(bool withoutDerived)
{
    return GetSeriesList(withoutDerived).size();
}

// Walks the series in set order and the images in list order. The first image that settles the
// reference ends the search, even when the answer is null.
utility::intrusive_ptr<odm::Image> SeriesDict_C::FindImage(const std::string& uid, std::int32_t frame)
{
    std::lock_guard guard(m_lock);
    for (const SeriesPtr& series : m_series) {
        const utility::intrusive_ptr<odm::ImageList_C> list = series->GetImageList();
        if (!list)
            continue;
        for (const utility::intrusive_ptr<odm::Image>& image : *list) {
            if (!image)
                continue;
            const odm::ImageInstanceKey& primary = image->GetInstanceKey();
            const odm::ImageInstanceKey& secondary = image->GetSopInstanceKey();
            // For kind 3 the SOP instance key takes the place of the primary key in the UID test,
            // but the frame test below still reads the primary key.
            const odm::ImageInstanceKey& identity = primary.kind == 3 ? secondary : primary;
            if (identity.uid != uid && secondary.uid != uid)
                continue;
            if (primary.frame < 0) {
                // A whole object: a multi-frame one holds the frame or ends the search.
                if (!IsMultiFrameImage(*image))
                    return image;
                // With a frame count of 10, frame 9 gives this image, while frame 10 gives null
                // without looking at later images or series.
                if (frame < image->GetFrameCount(false))
                    return image;
                return nullptr;
            }
            // UID and frame have to match within the same key; a UID from one key and a frame from
            // the other do not count.
            if ((identity.uid == uid && identity.frame == frame) || (secondary.uid == uid && secondary.frame == frame))
                return image;
        }
    }
    return nullptr;
}

SeriesDict_C::SeriesPtr SeriesDict_C::FindSeriesOfImage(const std::string& uid, std::int32_t frame)
{
    const SeriesList list = GetSeriesList(false);
    for (const SeriesPtr& series : list) {
        if (series->FindImage(uid, frame))
            return series;
    }
    return nullptr;
}

void SeriesDict_C::InvalidateLists()
{
    // Declared before the guard and so destroyed after it: the old lists are released outside the
    // lock, unless the caller holds it, as Insert does.
    std::array<std::optional<SeriesList>, 4> dropped;
    std::lock_guard guard(m_lock);
    dropped.swap(m_lists);
}

// Sorts snapshots so that equal groups become runs, then numbers each run. stable_sort leaves
// series that compare equal in set order, which keeps the numbering repeatable.
void SeriesDict_C::AssignSubNumbers()
{
    std::vector<SeriesPtr> series;
    {
        std::lock_guard guard(m_lock);
        series.assign(m_series.begin(), m_series.end());
    }
    std::vector<NumberingKey> keys;
    keys.reserve(series.size());
    for (const SeriesPtr& entry : series)
        keys.push_back(ReadNumberingKey(entry));
    std::stable_sort(keys.begin(), keys.end(), NumberingLess);

    for (std::size_t begin = 0; begin < keys.size();) {
        std::size_t end = begin + 1;
        while (end < keys.size() && CompareGroups(keys[begin], keys[end]) == 0)
            ++end;
        if (end - begin == 1) {
            keys[begin].series->SetSubNumber(-1);
        } else {
            // New numbers start above the highest one in use, so none is given twice. Sub-numbers
            // -1, 2, -1 give next = 3 and end as 3, 2, 4; a group with no numbers yet gets 1, 2,
            // 3.
            std::int32_t next = 1;
            for (std::size_t i = begin; i < end; ++i)
                next = std::max(next, keys[i].series->GetSubNumber() + 1);
            for (std::size_t i = begin; i < end; ++i) {
                if (keys[i].series->GetSubNumber() < 1)
                    keys[i].series->SetSubNumber(next++);
            }
        }
        begin = end;
    }
}

// Tries adoption on every series first and looks for a delegate only when none adopts. The lock is
// held throughout, so the set cannot change between the two passes.
SeriesDict_C::SeriesPtr SeriesDict_C::MergeSeries(SeriesPtr series)
{
    if (!series)
        return nullptr;
    std::lock_guard guard(m_lock);
    for (const SeriesPtr& candidate : m_series) {
        // The same-series test: another series of this study with the same UID that holds only
        // placeholders takes the new series' information.
        if (candidate->AdoptSeriesInformation(series)) {
            // Adopted information can change the display order, which the cached sorted lists
            // would not show.
            InvalidateLists();
            return candidate;
        }
    }
    if (series->GetVirtualImagesAddedCount() != 0)
        return nullptr;
    const std::uint32_t mappedNumber = series->GetUIDKey().GetMappedNumber();
    for (const SeriesPtr& candidate : m_series) {
        // `series` may be in the dictionary already, and it must not become its own delegate.
        if (candidate == series || candidate->GetVirtualImagesAddedCount() == 0)
            continue;
        if (candidate->GetUIDKey().GetMappedNumber() == mappedNumber) {
            series->SetDelegate(candidate);
            break;
        }
    }
    return nullptr;
}
