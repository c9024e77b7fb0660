// The orders of thumbnail items.
#include "thumbnails/model/ThumbItemOrders.h"

#include "objectmodel/CompareImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CWaveForm.h"
#include "studies/StudyContainers.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace thumbnails {
namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Modes 4 to 7 (by instance number or by acquisition number) place virtual images among the
// images by number.
constexpr std::int32_t kNumberedModesBit = 4;
constexpr std::int32_t kReverseBit = 1;
// Images sort modes run from 0 to 11; any other mode orders nothing.
constexpr std::int32_t kModeCount = 12;

bool IsKnownMode(std::int32_t mode)
{
    return mode >= 0 && mode < kModeCount;
}

bool IsReverse(std::int32_t mode)
{
    return (mode & kReverseBit) != 0;
}

bool PlacesVirtualImagesByNumber(std::int32_t mode)
{
    return (mode & kNumberedModesBit) != 0;
}

// A reverse mode exchanges the two keys instead of inverting the answer: an inverted "less"
// would put every item before itself and each of two equal keys before the other, which no sort
// may be given.
bool LessInMode(std::int32_t a, std::int32_t b, std::int32_t mode)
{
    return IsReverse(mode) ? b < a : a < b;
}

ThumbObjectType TypeOf(const CThumbItemInfo& item)
{
    return item.GetObject().GetType();
}

// The images sort mode of the item's series; nothing when the item has no series or its series
// has a mode outside the known ones.
std::optional<std::int32_t> KnownModeOf(const CThumbItemInfo& item)
{
    const SeriesPtr series = item.GetObject().GetSeries();
    if (!series || !IsKnownMode(series->GetOrdering()))
        return std::nullopt;
    return series->GetOrdering();
}

// The images of a's series' mode; false when a's image has no series.
bool CompareItemImages(const CThumbItemInfo& a, const CThumbItemInfo& b)
{
    const std::optional<std::int32_t> mode = KnownModeOf(a);
    return mode && odm::CompareImages(*mode, a.GetObject().GetImage(), b.GetObject().GetImage());
}

std::string SopInstanceUidOf(const CThumbItemInfo& item)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = item.GetObject().GetDicomObject();
    return object ? object->GetSOPInstanceUID() : std::string();
}

// Sorts `values` by `less`, stably. The standard sorts' inner insertion loops run without bounds
// checks, trusting the order to stop them: the unstable sort needs a strict weak order, which the
// plane modes' tolerances do not give, and even the stable one needs an order that answers the
// same twice, which a comparison that loads an object's data set on the way does not promise.
// This merge sort checks a bound at every step, whatever the order answers.
template <class Value, class Less>
void MergeSortInBounds(std::vector<Value>& values, const Less& less)
{
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(values.size());
    if (count < 2)
        return;
    std::vector<Value> to(values.size());
    for (std::ptrdiff_t width = 1; width < count; width *= 2) {
        for (std::ptrdiff_t low = 0; low < count; low += 2 * width) {
            const std::ptrdiff_t middle = std::min(low + width, count);
            const std::ptrdiff_t high = std::min(low + 2 * width, count);
            // std::merge takes from the second run only when its value is less: stable.
            std::merge(std::make_move_iterator(values.begin() + low), std::make_move_iterator(values.begin() + middle),
                       std::make_move_iterator(values.begin() + middle), std::make_move_iterator(values.begin() + high),
                       to.begin() + low, less);
        }
        values.swap(to);
    }
}

// What the series item order reads of one item, read once before a sort.
struct SeriesItemKeys {
    CThumbItemInfo item;
    bool image = false;
    bool virtualImage = false;
    bool hasSeries = false;
    std::int32_t mode = 0;
    // The image's instance number or the virtual image's number.
    std::int32_t number = 0;
    // Images only; they point into the image, which `item` keeps.
    odm::ImageSortKeys imageKeys;
};

SeriesItemKeys ReadSeriesItemKeys(CThumbItemInfo&& item)
{
    SeriesItemKeys keys;
    const ThumbObject& object = item.GetObject();
    if (object.GetType() == ThumbObjectType::Image) {
        if (const utility::intrusive_ptr<odm::Image> image = object.GetImage()) {
            keys.image = true;
            keys.number = image->GetInstanceNumber();
            keys.imageKeys = odm::GetSortKeys(image.get());
        }
    } else if (object.GetType() == ThumbObjectType::VirtualImage) {
        if (const utility::intrusive_ptr<odm::VirtualImage_C> virtualImage = object.GetVirtualImage()) {
            keys.virtualImage = true;
            keys.number = virtualImage->GetInstanceNumber();
        }
    }
    if (const SeriesPtr series = object.GetSeries()) {
        keys.hasSeries = true;
        keys.mode = series->GetOrdering();
    }
    keys.item = std::move(item);
    return keys;
}

// SeriesItemLess over keys read before.
bool SeriesKeysLess(const SeriesItemKeys& a, const SeriesItemKeys& b)
{
    if ((!a.image && !a.virtualImage) || (!b.image && !b.virtualImage) || !a.hasSeries || !IsKnownMode(a.mode))
        return false;
    if (a.image && b.image)
        return odm::CompareSortKeys(a.mode, a.imageKeys, b.imageKeys);
    if (a.virtualImage && b.virtualImage)
        return LessInMode(a.number, b.number, a.mode);
    return PlacesVirtualImagesByNumber(a.mode) && LessInMode(a.number, b.number, a.mode);
}

// The orders of the lists of one object type.
struct Less_ThumbItems {
    bool operator()(const CThumbItemInfo& a, const CThumbItemInfo& b) const
    {
        const ThumbObjectType typeA = TypeOf(a);
        const ThumbObjectType typeB = TypeOf(b);
        if (typeA == ThumbObjectType::VirtualImage || typeB == ThumbObjectType::VirtualImage)
            return VirtualImageLess(a, b);
        if (typeA != typeB)
            return false;
        switch (typeA) {
        case ThumbObjectType::Image:
            return CompareItemImages(a, b);
        case ThumbObjectType::Waveform:
            return CWaveForm::LessByDateTime(a.GetObject().GetWaveform(), b.GetObject().GetWaveform());
        case ThumbObjectType::Report:
            return IReport::LessByDateTime(a.GetObject().GetReport(), b.GetObject().GetReport());
        case ThumbObjectType::OtherObject:
            return SopInstanceUidOf(a) < SopInstanceUidOf(b);
        default:
            return false;
        }
    }
};

}

bool SeriesItemLess(const CThumbItemInfo& a, const CThumbItemInfo& b)
{
    // Only the plain image and virtual-image references take part; a key-object pair does not.
    const utility::intrusive_ptr<odm::Image> imageA =
        TypeOf(a) == ThumbObjectType::Image ? a.GetObject().GetImage() : nullptr;
    const utility::intrusive_ptr<odm::Image> imageB =
        TypeOf(b) == ThumbObjectType::Image ? b.GetObject().GetImage() : nullptr;
    const utility::intrusive_ptr<odm::VirtualImage_C> virtualA =
        TypeOf(a) == ThumbObjectType::VirtualImage ? a.GetObject().GetVirtualImage() : nullptr;
    const utility::intrusive_ptr<odm::VirtualImage_C> virtualB =
        TypeOf(b) == ThumbObjectType::VirtualImage ? b.GetObject().GetVirtualImage() : nullptr;
    if ((!imageA && !virtualA) || (!imageB && !virtualB))
        return false;
    if (imageA && imageB)
        return CompareItemImages(a, b);

    const std::optional<std::int32_t> known = KnownModeOf(a);
    if (!known)
        return false;
    const std::int32_t mode = *known;
    if (virtualA && virtualB)
        return LessInMode(virtualA->GetInstanceNumber(), virtualB->GetInstanceNumber(), mode);
    if (!PlacesVirtualImagesByNumber(mode))
        return false;
    if (imageA)
        return LessInMode(imageA->GetInstanceNumber(), virtualB->GetInstanceNumber(), mode);
    return LessInMode(virtualA->GetInstanceNumber(), imageB->GetInstanceNumber(), mode);
}

bool VirtualImageLess(const CThumbItemInfo& a, const CThumbItemInfo& b)
{
    const std::optional<std::int32_t> known = KnownModeOf(a);
    if (!known)
        return false;
    const std::int32_t mode = *known;
    const utility::intrusive_ptr<odm::VirtualImage_C> virtualA = a.GetObject().GetVirtualImage();
    const utility::intrusive_ptr<odm::VirtualImage_C> virtualB = b.GetObject().GetVirtualImage();
    if (virtualA && virtualB)
        return LessInMode(virtualA->GetInstanceNumber(), virtualB->GetInstanceNumber(), mode);

    const utility::intrusive_ptr<odm::Image> imageA = a.GetObject().GetImage();
    const utility::intrusive_ptr<odm::Image> imageB = b.GetObject().GetImage();
    if ((!imageA && !virtualA) || (!imageB && !virtualB))
        return false;
    if (PlacesVirtualImagesByNumber(mode)) {
        const std::int32_t keyA = imageA ? imageA->GetInstanceNumber() : virtualA->GetInstanceNumber();
        const std::int32_t keyB = imageB ? imageB->GetInstanceNumber() : virtualB->GetInstanceNumber();
        return LessInMode(keyA, keyB, mode);
    }
    return static_cast<std::int32_t>(TypeOf(a)) < static_cast<std::int32_t>(TypeOf(b));
}

bool KeyObjectItemLess(const CThumbItemInfo& a, const CThumbItemInfo& b)
{
    const SeriesPtr seriesA = a.GetObject().GetSeries();
    const SeriesPtr seriesB = b.GetObject().GetSeries();
    if (seriesA == seriesB) {
        if (a.GetObject().GetVirtualImage() || b.GetObject().GetVirtualImage())
            return VirtualImageLess(a, b);
        return CompareItemImages(a, b);
    }
    // Compare puts every series after none; an item without series asks b's series the other way
    // round.
    if (!seriesA)
        return seriesB->Compare(seriesA) < 0;
    return seriesA->Compare(seriesB) > 0;
}

ThumbItemLess LessThumbItems()
{
    return Less_ThumbItems{};
}

void SortThumbItems(std::vector<CThumbItemInfo>::iterator first, std::vector<CThumbItemInfo>::iterator last,
                    const ThumbItemLess& less)
{
    std::vector<CThumbItemInfo> items(std::make_move_iterator(first), std::make_move_iterator(last));
    MergeSortInBounds(items, [&less](const CThumbItemInfo& a, const CThumbItemInfo& b) { return less(a, b); });
    std::move(items.begin(), items.end(), first);
}

void SortSeriesItems(std::vector<CThumbItemInfo>::iterator first, std::vector<CThumbItemInfo>::iterator last)
{
    std::vector<SeriesItemKeys> keys;
    keys.reserve(static_cast<std::size_t>(last - first));
    for (auto item = first; item != last; ++item)
        keys.push_back(ReadSeriesItemKeys(std::move(*item)));
    MergeSortInBounds(keys, SeriesKeysLess);
    for (SeriesItemKeys& each : keys)
        *first++ = std::move(each.item);
}
}
