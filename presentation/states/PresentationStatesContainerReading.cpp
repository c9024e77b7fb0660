#include "presentation/states/PresentationStatesContainer_C.h"

#include "dicom/StoredObjectInterfaces.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

std::string TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The element's whole value (all values) without surrounding spaces; nothing when it is absent.
std::optional<std::string> ReadTrimmed(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    if (item.findAndGetOFStringArray(tag, value).bad())
        return std::nullopt;
    return TrimSpaces(std::string_view(value.c_str(), value.length()));
}

DcmSequenceOfItems* FindSequence(DcmItem& item, const DcmTagKey& tag)
{
    DcmSequenceOfItems* sequence = nullptr;
    if (item.findAndGetSequence(tag, sequence).bad())
        return nullptr;
    return sequence;
}

// One Referenced Frame Number value as a 0-based frame. A value that is not a decimal integer
// or does not fit 32 bits is no frame, like 0 and negative ones, so nothing downstream meets a
// number it cannot hold.
std::optional<std::int32_t> ToFrameIndex(std::string_view text)
{
    const std::string value = TrimSpaces(text);
    std::string_view digits(value);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (number < 1)
        return std::nullopt;
    return number - 1;
}

std::vector<std::int32_t> ReadFrames(DcmItem& item)
{
    std::vector<std::int32_t> frames;
    OFString value;
    if (item.findAndGetOFStringArray(DCM_ReferencedFrameNumber, value).bad() || value.empty())
        return frames;
    const std::string_view text(value.c_str(), value.length());
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\\', start), text.size());
        if (const auto frame = ToFrameIndex(text.substr(start, end - start)))
            frames.push_back(*frame);
        start = end + 1;
    }
    return frames;
}

// The images the items of `sequence` refer to, item i giving item index i. An item without
// images of its own applies to every image of the Referenced Series Sequence; those are read
// once per walk, and never while that sequence is the one walked, whose items without images
// contribute nothing.
void CollectFromItems(DcmItem& dataset, DcmSequenceOfItems& sequence, std::vector<ReferencedImageEntry>& entries)
{
    std::optional<std::vector<ReferencedImageEntry>> seriesImages;
    const unsigned long count = sequence.card();
    for (unsigned long i = 0; i < count; ++i) {
        DcmItem* item = sequence.getItem(i);
        if (item == nullptr)
            continue;
        const auto itemIndex = static_cast<std::int32_t>(i);
        DcmSequenceOfItems* images = FindSequence(*item, DCM_ReferencedImageSequence);
        if (images != nullptr && images->card() > 0) {
            for (unsigned long j = 0; j < images->card(); ++j) {
                DcmItem* image = images->getItem(j);
                const std::optional<std::string> uid =
                    image != nullptr ? ReadTrimmed(*image, DCM_ReferencedSOPInstanceUID) : std::nullopt;
                if (!uid || uid->empty())
                    continue;
                entries.push_back({*uid, ReadFrames(*image), itemIndex});
            }
            continue;
        }
        DcmSequenceOfItems* series = FindSequence(dataset, DCM_ReferencedSeriesSequence);
        if (series == nullptr || series == &sequence)
            continue;
        if (!seriesImages) {
            seriesImages.emplace();
            CollectFromItems(dataset, *series, *seriesImages);
        }
        for (const ReferencedImageEntry& entry : *seriesImages)
            entries.push_back({entry.sopInstanceUid, entry.frames, itemIndex});
    }
}

std::string ReadSopClassUid(DcmItem& dataset)
{
    return ReadTrimmed(dataset, DCM_SOPClassUID).value_or(std::string());
}

}

void PresentationStatesContainer_C::ReadReferencedSeries(const ObjectPtr& object)
{
    std::lock_guard guard(m_lock);
    m_referencedSeries.clear();
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    DcmDataset* items = dataset != nullptr ? dataset->GetDcmDataset() : nullptr;
    if (items == nullptr)
        return;
    DcmSequenceOfItems* series = FindSequence(*items, DCM_ReferencedSeriesSequence);
    if (series == nullptr)
        return;
    for (unsigned long i = 0; i < series->card(); ++i) {
        DcmItem* item = series->getItem(i);
        const std::optional<std::string> seriesUid =
            item != nullptr ? ReadTrimmed(*item, DCM_SeriesInstanceUID) : std::nullopt;
        if (!seriesUid)
            continue;
        DcmSequenceOfItems* images = FindSequence(*item, DCM_ReferencedImageSequence);
        if (images == nullptr)
            continue;
        for (unsigned long j = 0; j < images->card(); ++j) {
            DcmItem* image = images->getItem(j);
            const std::optional<std::string> uid =
                image != nullptr ? ReadTrimmed(*image, DCM_ReferencedSOPInstanceUID) : std::nullopt;
            // The first series that lists an image wins.
            if (uid)
                m_referencedSeries.emplace(*uid, *seriesUid);
        }
    }
}

void PresentationStatesContainer_C::ReadSequenceModules(const ObjectPtr& object, const DcmTagKey& sequenceKey,
                                                        bool maskFlag)
{
    std::lock_guard guard(m_lock);
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    DcmDataset* items = dataset != nullptr ? dataset->GetDcmDataset() : nullptr;
    if (items == nullptr)
        return;
    const std::string sopClassUid = ReadSopClassUid(*items);
    DcmSequenceOfItems* sequence = FindSequence(*items, sequenceKey);
    if (sequence == nullptr)
        return;
    std::vector<ReferencedImageEntry> entries;
    CollectReferencedImages(*items, sequence, maskFlag, entries);
    ReadModules(object, entries, sopClassUid, &sequenceKey, nullptr);
}

void PresentationStatesContainer_C::ReadTopLevelModules(const ObjectPtr& object, const std::vector<DcmTagKey>& keyList)
{
    std::lock_guard guard(m_lock);
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    DcmDataset* items = dataset != nullptr ? dataset->GetDcmDataset() : nullptr;
    if (items == nullptr)
        return;
    for (const DcmTagKey& key : keyList)
        if (!items->tagExists(key))
            return;
    const std::string sopClassUid = ReadSopClassUid(*items);
    std::vector<ReferencedImageEntry> entries;
    CollectReferencedImages(*items, nullptr, false, entries);
    if (entries.empty())
        return;
    ReadModules(object, entries, sopClassUid, nullptr, &keyList);
}

void PresentationStatesContainer_C::ReadModules(const ObjectPtr& object,
                                                const std::vector<ReferencedImageEntry>& entries,
                                                const std::string& sopClassUid, const DcmTagKey* sequenceKey,
                                                const std::vector<DcmTagKey>* keyList)
{
    for (const ReferencedImageEntry& entry : entries) {
        const auto series = m_referencedSeries.find(entry.sopInstanceUid);
        if (series == m_referencedSeries.end())
            continue;
        const StatePtr state = CreateModule(object, entry.sopInstanceUid, series->second, sopClassUid, entry.frames,
                                            entry.itemIndex, sequenceKey, keyList);
        // A module that cannot read itself is dropped; the object's other modules still count.
        if (state != nullptr && state->Read())
            RegisterModule(state);
    }
}

void PresentationStatesContainer_C::CollectReferencedImages(DcmItem& dataset, DcmSequenceOfItems* sequence,
                                                            bool maskFlag, std::vector<ReferencedImageEntry>& entries)
{
    entries.clear();
    if (sequence != nullptr && !maskFlag) {
        CollectFromItems(dataset, *sequence, entries);
        return;
    }
    DcmSequenceOfItems* series = FindSequence(dataset, DCM_ReferencedSeriesSequence);
    if (series == nullptr || series == sequence || series->card() == 0)
        return;
    CollectFromItems(dataset, *series, entries);
    // Top-level modules stand for no item; the mask subtraction module concerns every image
    // of the series and reads its own items.
    const std::int32_t itemIndex = sequence == nullptr ? -1 : 0;
    for (ReferencedImageEntry& entry : entries)
        entry.itemIndex = itemIndex;
}

void PresentationStatesContainer_C::RegisterModule(const StatePtr& state)
{
    std::lock_guard guard(m_lock);
    std::unique_ptr<ImagePresentationStatesContainer_C>& container = m_imageContainers[state->GetReferencedImageUID()];
    if (container == nullptr)
        container = std::make_unique<ImagePresentationStatesContainer_C>();
    container->AddState(state);
}
