// The plain and the key-object groupings of a mammography segment's whole set.
#include "workspace/segments/MammographySplitSets.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/MammographyDisplaySettings.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/IObjectSelectionImageSet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

using MammoImagePtr = utility::intrusive_ptr<odm::Image>;

// Which stack an image belongs to: its series (by identity), its laterality text, its view kind
// and its modifier kinds. A code the object model does not know reads as kind 0 (an unknown
// modifier is left out of the list), so such images share one key.
struct MammographyKey {
    const odm::Series* series = nullptr;
    std::wstring laterality;
    std::int32_t view = 0;
    std::vector<std::int32_t> modifiers;

    // The same stack apart from the series, which the key-object grouping takes from the list.
    bool SameView(const MammographyKey& other) const
    {
        return laterality == other.laterality && view == other.view && modifiers == other.modifiers;
    }
    friend bool operator<(const MammographyKey& a, const MammographyKey& b)
    {
        if (a.series != b.series)
            return std::less<const odm::Series*>{}(a.series, b.series);
        if (a.laterality != b.laterality)
            return a.laterality < b.laterality;
        if (a.view != b.view)
            return a.view < b.view;
        // Lexicographic: a list that is a prefix of a longer one goes first.
        return a.modifiers < b.modifiers;
    }
};

// What the groupings read of one image, taken once.
struct MammographyValues {
    MammographyKey key;
    bool tomosynthesis = false;
    std::int32_t intent = 0; // 1 "FOR PROCESSING", 2 "FOR PRESENTATION", 0 neither
    bool renormalized = false;
};

// A type text names a renormalised image; only texts longer than their first values are searched.
bool NamesRenormalized(const odm::OptionalValue<std::wstring>& type)
{
    return type.present && type.value.size() > 12 && type.value.find(L"\\RENORMALIZED") != std::wstring::npos;
}

MammographyValues ReadMammographyValues(const odm::Image& image)
{
    MammographyValues values;
    std::lock_guard guard(image.GetLock());
    // The image's own attribute (the whole text), not the single letter a concrete image keeps.
    const odm::ImageAttributes& attributes = image;
    values.key.series = image.GetSeries().get();
    values.key.laterality = attributes.GetLaterality().ValueOr(std::wstring());
    values.key.view = attributes.GetMammographyView().kind;
    values.key.modifiers = attributes.GetMammographyView().modifiers;
    values.tomosynthesis = image.IsTomosynthesis();
    values.intent = attributes.GetPresentationIntent();
    values.renormalized = NamesRenormalized(attributes.GetImageType());
    return values;
}

// Each mammogram alone; the slices of a tomosynthesis stack together, in the whole set's order
// and with their view settings, wherever they lie in the whole set.
std::vector<std::unique_ptr<CImageSet>> GroupPlainly(std::vector<CImageSet::ITEM>& entries)
{
    std::vector<std::vector<const CImageSet::ITEM*>> groups;
    std::map<MammographyKey, std::size_t> stacks;
    for (CImageSet::ITEM& entry : entries) {
        entry.Refresh();
        // An entry whose image is gone has nothing to show.
        if (!entry.image)
            continue;
        MammographyValues values = ReadMammographyValues(*entry.image);
        if (!values.tomosynthesis) {
            groups.push_back({&entry});
            continue;
        }
        const auto [found, opened] = stacks.try_emplace(std::move(values.key), groups.size());
        if (opened)
            groups.emplace_back();
        groups[found->second].push_back(&entry);
    }
    std::vector<std::unique_ptr<CImageSet>> sets;
    sets.reserve(groups.size());
    for (const auto& group : groups) {
        std::vector<CImageSet::ITEM> copies;
        copies.reserve(group.size());
        for (const CImageSet::ITEM* entry : group)
            copies.push_back(*entry);
        sets.push_back(std::make_unique<CImageSet>(copies));
    }
    return sets;
}

// One candidate of a key-object group with its sort keys.
struct StackImage {
    MammoImagePtr image;
    std::int32_t intentRank = 0; // "FOR PRESENTATION", then "FOR PROCESSING", then neither
    bool renormalized = false;
};

std::int32_t IntentRank(std::int32_t intent)
{
    return intent == 2 ? 0 : intent == 1 ? 1 : 2;
}

// Every image of the series in the stack of `values`, presentation before processing, renormalised
// images first, then in the series' own order. Images for processing only when the user shows them.
std::vector<MammoImagePtr> CollectStack(const MammoImagePtr& image, const MammographyValues& values,
                                        bool showForProcessing)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfImage(image.get());
    const utility::intrusive_ptr<odm::ImageList_C> list = series ? series->GetImageList() : nullptr;
    if (!list)
        return {image};
    std::vector<StackImage> stack;
    for (const MammoImagePtr& candidate : *list) {
        if (!candidate)
            continue;
        const MammographyValues other = ReadMammographyValues(*candidate);
        if (other.tomosynthesis != values.tomosynthesis || !other.key.SameView(values.key))
            continue;
        if (other.intent == 1 && !showForProcessing)
            continue;
        stack.push_back({candidate, IntentRank(other.intent), other.renormalized});
    }
    // The candidates come in the series' own order: its list was sorted once by CompareImages
    // under the series' sort mode, so a stable sort on intent and renormalisation leaves them in
    // the order that comparison gives, without comparing them again; two entries of the same
    // image tie.
    std::stable_sort(stack.begin(), stack.end(), [](const StackImage& a, const StackImage& b) {
        if (a.intentRank != b.intentRank)
            return a.intentRank < b.intentRank;
        return a.renormalized && !b.renormalized;
    });
    std::vector<MammoImagePtr> images;
    images.reserve(stack.size());
    for (StackImage& entry : stack)
        images.push_back(std::move(entry.image));
    return images;
}

// Each referenced mammogram alone; each referenced tomosynthesis slice brings its whole stack
// from its series. Entries are not merged, and a stack whose every image is left out gives an
// empty set.
std::vector<std::unique_ptr<CImageSet>> GroupByKeyObject(std::vector<CImageSet::ITEM>& entries)
{
    const bool showForProcessing = Settings::GetMammoShowForProcessing();
    std::vector<std::unique_ptr<CImageSet>> sets;
    for (CImageSet::ITEM& entry : entries) {
        entry.Refresh();
        if (!entry.image)
            continue;
        const MammographyValues values = ReadMammographyValues(*entry.image);
        if (!values.tomosynthesis) {
            sets.push_back(std::make_unique<CImageSet>(std::vector<MammoImagePtr>{entry.image}));
            continue;
        }
        sets.push_back(std::make_unique<CImageSet>(CollectStack(entry.image, values, showForProcessing)));
    }
    return sets;
}

}

std::vector<std::unique_ptr<CImageSet>> BuildMammographySplitSets(CImageSet& wholeSet)
{
    const auto guard = wholeSet.Lock();
    std::vector<CImageSet::ITEM>& entries = wholeSet.EntriesLocked();
    if (dynamic_cast<const IObjectSelectionImageSet*>(&wholeSet) != nullptr)
        return GroupByKeyObject(entries);
    return GroupPlainly(entries);
}
