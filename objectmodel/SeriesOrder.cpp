// The display order of series (Compare and the sort built on it), the order of the thumbnail
// grid, and the line of text that lists a series.
#include "objectmodel/SeriesBase_C.h"

#include "objectmodel/CompareDateTime.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "platform/resources/StringTable.h"
#include "settings/ThumbnailPaneSettings.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <numeric>
#include <utility>

namespace odm {
namespace {

// What the display order reads of one series, copied under that series' lock alone (and the
// study number under the study's lock afterwards), so that no comparison holds two series
// locks at once.
struct DisplayOrderKey {
    const SeriesBase_C* series = nullptr;
    std::string modality;
    std::int32_t number = -1;
    std::int32_t subNumber = -1;
    DateTimeRecord studyDate;
    DateTimeRecord studyTime;
    DateTimeRecord seriesDate;
    DateTimeRecord seriesTime;
    bool hasImage = false;
    std::int32_t acquisitionDate = -1;
    std::int32_t acquisitionTime = -1;
    utility::intrusive_ptr<IStudy> study;
    std::int32_t studyNumber = 0;
    std::int32_t runningIndex = 0;
};

DisplayOrderKey ReadDisplayOrderKey(SeriesBase_C& series)
{
    DisplayOrderKey key;
    key.series = &series;
    {
        std::lock_guard lock(series.GetLock());
        key.modality = series.GetModality();
        key.number = series.GetSeriesNumber();
        key.subNumber = series.GetSubNumber();
        key.studyDate = series.GetStudyDate();
        key.studyTime = series.GetStudyTime();
        key.seriesDate = series.GetSeriesDate();
        key.seriesTime = series.GetSeriesTime();
        if (const auto list = series.GetImageList()) {
            if (const auto first = list->GetFirst()) {
                key.hasImage = true;
                key.acquisitionDate = first->GetAcquisitionDate();
                key.acquisitionTime = first->GetAcquisitionTime();
            }
        }
        key.study = series.GetStudy();
        key.runningIndex = series.GetRunningIndex();
    }
    if (key.study)
        key.studyNumber = key.study->GetStudyNumber();
    return key;
}

// `other` minus `mine`, kept within 32 bits: only its sign orders, and a plain 32-bit
// difference of two far-apart numbers would turn the sign around.
std::int32_t Difference(std::int64_t other, std::int64_t mine)
{
    const std::int64_t difference = other - mine;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ByIdentity(const void* mine, const void* other)
{
    return std::less<const void*>{}(mine, other) ? 1 : -1;
}

// The order that decides when nothing else does: +1 when `mine` comes first.
std::int32_t FinalOrder(const DisplayOrderKey& mine, const DisplayOrderKey& other)
{
    if (mine.study == other.study) {
        if (mine.runningIndex != other.runningIndex)
            return mine.runningIndex < other.runningIndex ? 1 : -1;
        return ByIdentity(mine.series, other.series);
    }
    if (!mine.study)
        return 1;
    if (!other.study)
        return -1;
    if (mine.studyNumber != other.studyNumber)
        return mine.studyNumber < other.studyNumber ? 1 : -1;
    return ByIdentity(mine.study.get(), other.study.get());
}

// Positive when `mine` is shown before `other`; the two keys belong to different series.
std::int32_t CompareKeys(const DisplayOrderKey& mine, const DisplayOrderKey& other)
{
    if (const int byModality = std::strcmp(other.modality.c_str(), mine.modality.c_str()); byModality != 0)
        return byModality;
    if (other.number != mine.number)
        return Difference(other.number, mine.number);
    if (mine.number != -1 && other.subNumber != mine.subNumber)
        return Difference(other.subNumber, mine.subNumber);
    for (const auto field : {&DisplayOrderKey::studyDate, &DisplayOrderKey::studyTime, &DisplayOrderKey::seriesDate,
                             &DisplayOrderKey::seriesTime}) {
        if (const std::int32_t byDate = CompareDateTime(mine.*field, other.*field); byDate != 0)
            return byDate;
    }
    // Only when both series have images: a series without images is placed by the final order,
    // which is why this comparison is no strict weak order once series with and without
    // images meet (see SortByDisplayOrder).
    if (mine.hasImage && other.hasImage) {
        if (other.acquisitionDate != mine.acquisitionDate)
            return Difference(other.acquisitionDate, mine.acquisitionDate);
        if (other.acquisitionTime != mine.acquisitionTime)
            return Difference(other.acquisitionTime, mine.acquisitionTime);
    }
    return FinalOrder(mine, other);
}

}

std::int32_t SeriesBase_C::Compare(const utility::intrusive_ptr<SeriesBase_C>& other) const
{
    if (other.get() == this)
        return 0;
    if (!other)
        return -1;
    // Reading builds the current-order list when it is not cached yet; the series itself does
    // not change.
    const DisplayOrderKey mine = ReadDisplayOrderKey(const_cast<SeriesBase_C&>(*this));
    const DisplayOrderKey theirs = ReadDisplayOrderKey(*other);
    return CompareKeys(mine, theirs);
}

namespace {

// Sorts `series` by a comparison of their keys, each series read once, so that the comparison is
// a fixed function of the keys while the sort runs, whatever other threads do to the series
// meanwhile. A merge sort stays within the array for any such comparison, even one that is not a
// strict weak order (the display order is not, once series with and without images meet); an
// introsort's unguarded partition would not.
template <typename Less>
void SortByKeys(std::vector<utility::intrusive_ptr<SeriesBase_C>>& series, Less less)
{
    std::vector<DisplayOrderKey> keys;
    keys.reserve(series.size());
    for (const auto& entry : series)
        keys.push_back(entry ? ReadDisplayOrderKey(*entry) : DisplayOrderKey{});
    std::vector<std::size_t> order(series.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return less(keys[a], keys[b]); });
    std::vector<utility::intrusive_ptr<SeriesBase_C>> sorted;
    sorted.reserve(series.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(series[index]));
    series = std::move(sorted);
}

// The thumbnail order of two different series by their keys, under the sorting mode.
bool LessForThumbnailsByKeys(int mode, const DisplayOrderKey& a, const DisplayOrderKey& b)
{
    if (mode == 0)
        return CompareKeys(a, b) > 0;
    if (mode == 1) {
        // Later series first; undated series keep the display order among themselves.
        if (a.seriesDate.year < 0 && b.seriesDate.year < 0)
            return CompareKeys(a, b) > 0;
        // CompareDateTime is positive when its first record is the earlier one.
        if (const std::int32_t byDate = CompareDateTime(a.seriesDate, b.seriesDate); byDate != 0)
            return byDate < 0;
        if (const std::int32_t byTime = CompareDateTime(a.seriesTime, b.seriesTime); byTime != 0)
            return byTime < 0;
    }
    return FinalOrder(a, b) > 0;
}

}

void SeriesBase_C::SortByDisplayOrder(std::vector<utility::intrusive_ptr<SeriesBase_C>>& series)
{
    // A null entry comes first, as Compare puts every series after null.
    SortByKeys(series, [](const DisplayOrderKey& a, const DisplayOrderKey& b) {
        if (!a.series || !b.series)
            return !a.series && b.series;
        return a.series != b.series && CompareKeys(a, b) > 0;
    });
}

bool SeriesBase_C::LessForThumbnails(const utility::intrusive_ptr<SeriesBase_C>& a,
                                     const utility::intrusive_ptr<SeriesBase_C>& b)
{
    if (!a || !b || a == b)
        return false;
    // Each series is read under its own lock alone, one after the other.
    return LessForThumbnailsByKeys(Settings::GetThumbnailsSeriesSortingMode(), ReadDisplayOrderKey(*a),
                                   ReadDisplayOrderKey(*b));
}

void SeriesBase_C::SortForThumbnails(std::vector<utility::intrusive_ptr<SeriesBase_C>>& series)
{
    // The mode is read once too. A null entry is before and after nothing.
    const int mode = Settings::GetThumbnailsSeriesSortingMode();
    SortByKeys(series, [mode](const DisplayOrderKey& a, const DisplayOrderKey& b) {
        if (!a.series || !b.series || a.series == b.series)
            return false;
        return LessForThumbnailsByKeys(mode, a, b);
    });
}

std::wstring SeriesBase_C::GetListText(bool withoutDescription)
{
    const std::wstring label = FormatLabel(this, 15, L" ");

    std::int64_t count = 0;
    if (const auto list = GetImageList())
        count = static_cast<std::int64_t>(list->size());
    if (const auto placeholders = GetVirtualImages(true)) {
        count += std::count_if(placeholders->GetItems().begin(), placeholders->GetItems().end(),
                               [](const utility::intrusive_ptr<VirtualImage_C>& item) { return item && item->IsPending(); });
    }

    // The table's text takes the count as its only argument; the buffer bounds what it writes.
    std::wstring countText;
    const std::wstring format = LoadStringText(IDS__X_SLICES_);
    wchar_t buffer[256];
    const int written = std::swprintf(buffer, std::size(buffer), format.c_str(),
                                      static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max())));
    if (written > 0)
        countText.assign(buffer, static_cast<std::size_t>(written));

    std::wstring description;
    if (!withoutDescription)
        description = GetSeriesDescription();
    if (!description.empty())
        return label + L" (" + description + L", " + countText + L")";
    return label + L" (" + countText + L")";
}

}
