#include "frames/main/SeriesOrders.h"

#include "objectmodel/CompareImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace frames {

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// What the image order reads of one image, taken before the sort: the image's own keys, the
// place of its series in display order and that series' image sort mode.
struct ImageOrderKeys {
    odm::ImageSortKeys image;
    std::size_t seriesRank = 0;
    std::int32_t sortMode = odm::SortMode::kNone;
};

std::vector<ImageOrderKeys> ReadKeys(const std::vector<const odm::Image*>& images)
{
    // The distinct series, each asked for its place and mode once. Neighbouring images mostly
    // share a series, so the last one found is tried first.
    struct SeriesSlot {
        SeriesPtr series; // null for a series of another kind: its images count as without one
        std::size_t rank = 0;
        std::int32_t sortMode = odm::SortMode::kNone;
    };
    constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::vector<SeriesSlot> slots;
    std::unordered_map<const odm::Series*, std::size_t> slotOf;
    std::vector<std::size_t> imageSlots(images.size(), kNoSlot);
    std::vector<ImageOrderKeys> keys(images.size());
    const odm::Series* lastSeries = nullptr;
    std::size_t lastSlot = kNoSlot;
    for (std::size_t i = 0; i < images.size(); ++i) {
        keys[i].image = odm::GetSortKeys(images[i]);
        if (images[i] == nullptr)
            continue;
        const utility::intrusive_ptr<odm::Series> series = images[i]->GetSeries();
        if (!series)
            continue;
        if (series.get() != lastSeries) {
            const auto [found, added] = slotOf.emplace(series.get(), slots.size());
            if (added)
                slots.push_back({SeriesPtr(dynamic_cast<odm::SeriesBase_C*>(series.get()))});
            lastSeries = series.get();
            lastSlot = found->second;
        }
        imageSlots[i] = lastSlot;
    }

    std::vector<SeriesPtr> distinct;
    distinct.reserve(slots.size());
    for (const SeriesSlot& slot : slots) {
        if (slot.series)
            distinct.push_back(slot.series);
    }
    odm::SeriesBase_C::SortByDisplayOrder(distinct);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        SeriesSlot& slot = slots[slotOf[distinct[i].get()]];
        // Rank 0 is kept for the images without a series.
        slot.rank = i + 1;
        slot.sortMode = distinct[i]->GetOrdering();
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (imageSlots[i] != kNoSlot) {
            keys[i].seriesRank = slots[imageSlots[i]].rank;
            keys[i].sortMode = slots[imageSlots[i]].sortMode;
        }
    }
    return keys;
}

bool Before(const ImageOrderKeys& a, const ImageOrderKeys& b)
{
    if (a.seriesRank != b.seriesRank)
        return a.seriesRank < b.seriesRank;
    return odm::CompareSortKeys(a.sortMode, a.image, b.image);
}

}

std::vector<std::size_t> ImageOrderPermutation(const std::vector<const odm::Image*>& images, ImageOrder order)
{
    const std::vector<ImageOrderKeys> keys = ReadKeys(images);
    std::vector<std::size_t> permutation(images.size());
    std::iota(permutation.begin(), permutation.end(), std::size_t{0});
    // The reverse order is the forward one with its two elements exchanged, at both levels:
    // the series last to first, each series' images in the mirror of its mode, and the images
    // without a series after every series.
    if (order == ImageOrder::kForward) {
        std::stable_sort(permutation.begin(), permutation.end(),
                         [&keys](std::size_t a, std::size_t b) { return Before(keys[a], keys[b]); });
    } else {
        std::stable_sort(permutation.begin(), permutation.end(),
                         [&keys](std::size_t a, std::size_t b) { return Before(keys[b], keys[a]); });
    }
    return permutation;
}

void SortImages(std::vector<utility::intrusive_ptr<odm::Image>>& images, ImageOrder order)
{
    std::vector<const odm::Image*> plain;
    plain.reserve(images.size());
    for (const utility::intrusive_ptr<odm::Image>& image : images)
        plain.push_back(image.get());
    MoveToPermutation(images, ImageOrderPermutation(plain, order));
}

bool ReplaceByLinkedImage(utility::intrusive_ptr<odm::Image>& image)
{
    if (!image || !image->HasLinkedImage())
        return false;
    utility::intrusive_ptr<odm::Image> linked = image->GetLinkedImage();
    if (!linked)
        return false;
    image = std::move(linked);
    return true;
}

void SortStudiesByRecency(std::vector<utility::intrusive_ptr<Study_C>>& studies)
{
    // Each study's date-time value is read once, under its lock; an undated study counts 0.
    struct Entry {
        utility::intrusive_ptr<Study_C> study;
        double value = 0.0;
    };
    std::vector<Entry> entries;
    entries.reserve(studies.size());
    for (utility::intrusive_ptr<Study_C>& study : studies) {
        const double value = study ? study->GetDateTimeValue() : 0.0;
        entries.push_back({std::move(study), value});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (!a.study || !b.study)
            return a.study && !b.study;
        return a.value > b.value;
    });
    studies.clear();
    for (Entry& entry : entries)
        studies.push_back(std::move(entry.study));
}

}
