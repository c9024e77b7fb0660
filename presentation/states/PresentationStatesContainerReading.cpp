#include "presentation/states/PresentationStatesContainer_C.h"

#include "dicom/StoredObjectInterfaces.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <optional>

namespace {

// The object's data set, read from the store when it is not in memory; null when it cannot be
// had. `held` keeps it while its items are used.
DcmDataset* LoadDataset(const PresentationStatesContainer_C::ObjectPtr& object,
                        utility::intrusive_ptr<LocalStudies::IDataset>& held)
{
    held = object->GetDataset(true);
    return held != nullptr ? held->GetDcmDataset() : nullptr;
}

// A UID without its padding; nothing when it is absent or empty.
std::optional<std::string> ReadUid(const DcmItem* item, const DcmTagKey& tag)
{
    std::optional<std::string> uid = DatasetValues::ReadTextValue(item, tag);
    if (uid && uid->empty())
        return std::nullopt;
    return uid;
}

// The Referenced Frame Number values as 0-based frames. A value that is not an integer or does
// not fit 32 bits is no frame, like 0 and negative ones, so nothing downstream meets a number
// it cannot hold.
std::vector<std::int32_t> ReadFrames(const DcmItem& item)
{
    std::vector<std::int32_t> frames;
    const std::optional<std::string> text = DatasetValues::ReadText(&item, DCM_ReferencedFrameNumber);
    if (!text || text->empty())
        return frames;
    const std::size_t count = DatasetValues::SplitValues(*text).size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::optional<std::int32_t> number = DatasetValues::ReadInteger(&item, DCM_ReferencedFrameNumber, index);
        if (number && *number >= 1)
            frames.push_back(*number - 1);
    }
    return frames;
}

// The images the items of the sequence `sequenceKey` refer to, item i giving item index i. An
// item without images of its own applies to every image of the Referenced Series Sequence;
// those are read once per walk, and never while that sequence is the one walked, whose items
// without images contribute nothing.
void CollectFromItems(const DcmItem& dataset, const DcmTagKey& sequenceKey, std::vector<ReferencedImageEntry>& entries)
{
    std::optional<std::vector<ReferencedImageEntry>> seriesImages;
    const unsigned long count = DatasetValues::ItemCount(&dataset, sequenceKey);
    for (unsigned long i = 0; i < count; ++i) {
        const DcmItem* item = DatasetValues::Item(&dataset, sequenceKey, i);
        if (item == nullptr)
            continue;
        const auto itemIndex = static_cast<std::int32_t>(i);
        const unsigned long imageCount = DatasetValues::ItemCount(item, DCM_ReferencedImageSequence);
        if (imageCount > 0) {
            for (unsigned long j = 0; j < imageCount; ++j) {
                const DcmItem* image = DatasetValues::Item(item, DCM_ReferencedImageSequence, j);
                if (const std::optional<std::string> uid = ReadUid(image, DCM_ReferencedSOPInstanceUID))
                    entries.push_back({*uid, ReadFrames(*image), itemIndex});
            }
            continue;
        }
        if (sequenceKey == DCM_ReferencedSeriesSequence)
            continue;
        if (!seriesImages) {
            seriesImages.emplace();
            CollectFromItems(dataset, DCM_ReferencedSeriesSequence, *seriesImages);
        }
        for (const ReferencedImageEntry& entry : *seriesImages)
            entries.push_back({entry.sopInstanceUid, entry.frames, itemIndex});
    }
}

std::string ReadSopClassUid(const DcmItem& dataset)
{
    return DatasetValues::ReadTextValue(&dataset, DCM_SOPClassUID).value_or(std::string());
}

}

void PresentationStatesContainer_C::ReadReferencedSeries(const ObjectPtr& object)
{
    std::lock_guard guard(m_lock);
    m_referencedSeries.clear();
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    const DcmDataset* items = LoadDataset(object, dataset);
    if (items == nullptr)
        return;
    const unsigned long seriesCount = DatasetValues::ItemCount(items, DCM_ReferencedSeriesSequence);
    for (unsigned long i = 0; i < seriesCount; ++i) {
        const DcmItem* item = DatasetValues::Item(items, DCM_ReferencedSeriesSequence, i);
        const std::optional<std::string> seriesUid = ReadUid(item, DCM_SeriesInstanceUID);
        if (!seriesUid)
            continue;
        const unsigned long imageCount = DatasetValues::ItemCount(item, DCM_ReferencedImageSequence);
        for (unsigned long j = 0; j < imageCount; ++j) {
            const DcmItem* image = DatasetValues::Item(item, DCM_ReferencedImageSequence, j);
            // The first series that lists an image wins.
            if (const std::optional<std::string> uid = ReadUid(image, DCM_ReferencedSOPInstanceUID))
                m_referencedSeries.emplace(*uid, *seriesUid);
        }
    }
}

void PresentationStatesContainer_C::ReadSequenceModules(const ObjectPtr& object, const DcmTagKey& sequenceKey,
                                                        bool maskFlag)
{
    std::lock_guard guard(m_lock);
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    const DcmDataset* items = LoadDataset(object, dataset);
    if (items == nullptr || !DatasetValues::Has(items, sequenceKey))
        return;
    const std::string sopClassUid = ReadSopClassUid(*items);
    std::vector<ReferencedImageEntry> entries;
    CollectReferencedImages(*items, &sequenceKey, maskFlag, entries);
    ReadModules(object, entries, sopClassUid, &sequenceKey, nullptr);
}

void PresentationStatesContainer_C::ReadTopLevelModules(const ObjectPtr& object, const std::vector<DcmTagKey>& keyList)
{
    std::lock_guard guard(m_lock);
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    const DcmDataset* items = LoadDataset(object, dataset);
    if (items == nullptr)
        return;
    for (const DcmTagKey& key : keyList)
        if (!DatasetValues::Has(items, key))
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

void PresentationStatesContainer_C::CollectReferencedImages(const DcmItem& dataset, const DcmTagKey* sequenceKey,
                                                            bool maskFlag, std::vector<ReferencedImageEntry>& entries)
{
    entries.clear();
    if (sequenceKey != nullptr && !maskFlag) {
        CollectFromItems(dataset, *sequenceKey, entries);
        return;
    }
    CollectFromItems(dataset, DCM_ReferencedSeriesSequence, entries);
    // Top-level modules stand for no item; the mask subtraction module concerns every image
    // of the series and reads its own items.
    const std::int32_t itemIndex = sequenceKey == nullptr ? -1 : 0;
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
