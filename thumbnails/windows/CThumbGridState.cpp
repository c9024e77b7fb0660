// The grid's state and its cells' states as automation clients read them.
#include "app/automation/CompactJson.h"
#include "dicom/StoredObjectInterfaces.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/base/Utf8.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/SeriesLabel.h"
#include "thumbnails/windows/CThumbGrid.h"

#include "views/base/FrameKindWord.h"
#include "views/drawers/RectJson.h"

#include <json/value.h>

#include <cstdio>
#include <mutex>

namespace {

// In signature mode a grid's sub kind carries its signature state. A value outside 1 to 3 still
// yields a word, so the client's "state" key is never missing or empty.
const char* SignatureStateWord(std::int32_t subKind)
{
    switch (subKind) {
    case 1:
        return "valid";
    case 2:
        return "invalid";
    case 3:
        return "not signed";
    default:
        return "unknown";
    }
}

// A type without a case of its own reads "Unknown", so the result is never null and can be stored
// unchecked, unlike that of LoadStatusWord.
const char* ItemTypeWord(ThumbObjectType type)
{
    switch (type) {
    case ThumbObjectType::Image:
        return "Image";
    case ThumbObjectType::MPR:
        return "MPR";
    case ThumbObjectType::Waveform:
        return "Waveform";
    case ThumbObjectType::Kos:
        return "Kos";
    case ThumbObjectType::Report:
        return "Report";
    case ThumbObjectType::OtherObject:
        return "OtherObject";
    case ThumbObjectType::MissingObject:
        return "MissingObject";
    case ThumbObjectType::VirtualImage:
        return "VirtualImage";
    default:
        return "Unknown";
    }
}

// Null means the status has no word: 2, for instance, falls to the default. The caller tests for
// null and leaves the key out. 1 and 3 are the same values the load timer uses for a waiting and a
// failed cell.
const char* LoadStatusWord(std::int32_t status)
{
    switch (status) {
    case 0:
        return "Loaded";
    case 1:
        return "NotLoaded";
    case 3:
        return "Failed";
    default:
        return nullptr;
    }
}

// The flags can be combined, so the order of the tests decides. It is the order RingColour uses
// for the paint: a cell with both kSliceSelected and kSliceSlab reads "Selected", and only a cell
// with none of the three flags reads "Standard".
const char* BorderWord(unsigned flags)
{
    if ((flags & CThumbGrid::kSliceSelected) != 0)
        return "Selected";
    if ((flags & CThumbGrid::kSliceSequence) != 0)
        return "Sequence";
    if ((flags & CThumbGrid::kSliceSlab) != 0)
        return "Slab";
    return "Standard";
}

// The selection's handle, author and description; the texts only a key object selection has.
void WriteKosKeys(Json::Value& out, const utility::intrusive_ptr<kos::ObjectSelection>& selection)
{
    // The handle is the object's address as text. It tells apart selections that exist at the same
    // time, but it is no lasting identifier. A 64-bit address takes far fewer than 32 characters,
    // and snprintf would cut a longer text short instead of overrunning the buffer.
    char handle[32] = {};
    std::snprintf(handle, sizeof handle, "%p", static_cast<const void*>(selection.get()));
    out["KosHandle"] = handle;
    std::wstring author;
    std::wstring description;
    if (const auto keyObjects = kos::KeyObjectSelection::From(selection)) {
        // Both texts are copied under the selection's lock, and the conversion to UTF-8 waits
        // until it is released. A selection of another class, or a null one, skips this block and
        // gets empty texts, so all three keys are written in every case.
        const std::lock_guard lock(keyObjects->GetLock());
        author = keyObjects->GetObserverName();
        description = keyObjects->GetDescription();
    }
    out["KosAuthor"] = platform::WideToUtf8(author);
    out["KosDescription"] = platform::WideToUtf8(description);
}

// Both keys are written even for a null series, as empty strings, so clients need not test for
// their presence. The UIDs are copied out under the series' lock, which is released before the
// JSON is touched.
void WriteSeriesUids(Json::Value& out, const odm::Series* series)
{
    std::string seriesUid;
    std::string studyUid;
    if (series != nullptr) {
        const std::lock_guard lock(series->GetLock());
        seriesUid = series->GetUIDKey().GetUID();
        studyUid = series->GetStudyInstanceUID();
    }
    out["SeriesInstanceUID"] = seriesUid;
    out["StudyInstanceUID"] = studyUid;
}

// The lock is held from the first read to the return, so all the values describe the series at one
// moment. A null series gives an empty UID and the number -1 and takes no lock.
Json::Value SeriesIdentification(const odm::SeriesBase_C* series)
{
    Json::Value out(Json::objectValue);
    if (series == nullptr) {
        out["SeriesInstanceUID"] = "";
        out["SeriesIdentificationNumber"] = -1;
        return out;
    }
    const std::lock_guard lock(series->GetLock());
    out["SeriesInstanceUID"] = series->GetUIDKey().GetUID();
    if (const std::string modality = series->GetModality(); !modality.empty())
        out["Modality"] = modality;
    // -1 stands for a series without a number. Exactly one of the two keys is written: number 4
    // gives "SeriesNumber" 4, while -1 with running index 2 gives "SeriesIdentificationNumber" 2.
    if (const std::int32_t number = series->GetSeriesNumber(); number != -1)
        out["SeriesNumber"] = Json::Int(number);
    else
        out["SeriesIdentificationNumber"] = Json::Int(series->GetRunningIndex());
    // A sub number of 0 or below writes no key at all.
    if (const std::int32_t stack = series->GetSubNumber(); stack > 0)
        out["StackNumber"] = Json::Int(stack);
    return out;
}

std::wstring SeriesDescriptionOf(const odm::SeriesBase_C* series)
{
    if (series == nullptr)
        return {};
    // The returned string is built before the guard is destroyed, so the copy is still made under
    // the lock.
    const std::lock_guard lock(series->GetLock());
    return series->GetSeriesDescription();
}

}

// Builds the state in layers and returns as soon as the grid's case is settled. Study UID, columns
// and rows are written for every grid; "type" then tells the client which further keys to expect,
// and it is absent when the block or the record is missing. The order of the cases matters:
// signature mode first, then the modes that add nothing, key objects, series, and waveforms last.
Json::Value CThumbGrid::BuildStateJson() const
{
    Json::Value state(Json::objectValue);
    const bool hasStudy = m_block != nullptr && m_block->m_study != nullptr;
    state["studyInstanceUID"] = hasStudy ? m_block->m_study->GetStudyInstanceUID() : std::string();
    state["gridColumns"] = m_columns;
    state["gridRows"] = m_rows;
    if (m_block == nullptr || !m_record)
        return state;

    // The block is asked about a grid through a GridPtr, which takes a non-const grid, hence the
    // cast in this const method.
    const CThmbStudyInfo::GridPtr self(const_cast<CThumbGrid*>(this));
    const std::int32_t kind = m_record->GetKind();
    const auto count = Json::UInt(GetShownItemCount());
    const std::int32_t mode = m_block->GetSeriesDisplayMode();
    if (mode == CThmbStudyInfo::kSignatureMode) {
        state["type"] = "SIGNATURE";
        state["state"] = SignatureStateWord(m_record->GetSubKind());
        state["rect"] = views::RectJson(m_block->GetGridHeaderRectInPalette(self, true));
        switch (kind) {
        case CThumbGridInfo::kSeriesGrid: {
            state["content"] = "series";
            state["count"] = count;
            const auto series = m_record->GetSeries();
            std::string uid;
            std::string modality;
            if (series) {
                // The series is read under its lock; without a series both keys stay as empty
                // strings.
                const std::lock_guard lock(series->GetLock());
                uid = series->GetUIDKey().GetUID();
                modality = series->GetModality();
            }
            state["instanceUID"] = uid;
            state["modality"] = modality;
            break;
        }
        case CThumbGridInfo::kReportsGrid:
            state["content"] = "reports";
            state["count"] = count;
            break;
        case CThumbGridInfo::kWaveformsGrid:
            state["content"] = "waveforms";
            state["count"] = count;
            break;
        case CThumbGridInfo::kOtherObjectsGrid:
            state["content"] = "otherObjects";
            state["count"] = count;
            break;
        case CThumbGridInfo::kMissingObjectsGrid:
            state["content"] = "missingObjects";
            state["count"] = count;
            break;
        // Any other kind keeps type, state and rect but gets neither "content" nor "count".
        default:
            break;
        }
        return state;
    }
    // Tested after signature mode, which therefore reports in full even with the filter on. Here
    // the client gets just the three basic keys and no "type".
    if (m_block->IsAnnotationsFilterOn() || mode == CThmbStudyInfo::kAllMode)
        return state;

    const RECT rect = m_block->GetGridHeaderRectInPalette(self, true);
    // Both conditions count: a key object grid with some other sub kind fails this test and is
    // reported as "SERIES" below.
    if (kind == CThumbGridInfo::kKeyObjectGrid && m_record->GetSubKind() == CThumbGridInfo::kNoSubKind) {
        state["type"] = "KOS";
        Json::Value kos(Json::objectValue);
        WriteKosKeys(kos, m_record->GetKeyObjectSelection());
        kos["rect"] = views::RectJson(rect);
        state["kos"] = kos;
        return state;
    }
    if (kind != CThumbGridInfo::kWaveformsGrid) {
        const CThmbStudyInfo::SeriesPtr series = m_block->GetSeriesOfGrid(self);
        state["type"] = "SERIES";
        Json::Value info(Json::objectValue);
        info["seriesIdentification"] = SeriesIdentification(series.get());
        info["FormatedText"] = platform::WideToUtf8(thumbnails::SeriesLabel(series.get()));
        // Written as a string, unlike the numeric "count" of the other grid types; clients have to
        // read it as text.
        info["imagesCount"] = std::to_string(GetShownItemCount());
        std::wstring description;
        // The description comes from the first item's series, not from the series the block names
        // for the grid. The empty test must come first, since front() on an empty vector is
        // undefined. An empty grid, or one that starts with a waveform, gives an empty text.
        if (!m_items.empty() && m_items.front().GetType() != DragThumbItem::kWaveform)
            description = SeriesDescriptionOf(m_items.front().GetSeries().get());
        info["seriesDescription"] = platform::WideToUtf8(description);
        info["rect"] = views::RectJson(rect);
        state["seriesInfo"] = info;
        return state;
    }
    // Only a waveforms grid outside signature mode gets this far.
    state["type"] = "WAVEFORMS";
    state["rect"] = views::RectJson(rect);
    state["count"] = count;
    return state;
}

// Describes one cell by what its item holds: an image first, then a virtual image, and only
// without either by its type. An item of type Kos that has an image therefore gets the image's
// keys with the selection's added to them. Label, type, selected and border are written in every
// case.
Json::Value CThumbGrid::BuildCellJson(int item) const
{
    Json::Value cell(Json::objectValue);
    CThumbItemInfo copy = GetItem(item);
    ThumbObjectInfo info = copy.GetObjectInfo();
    cell["label"] = platform::WideToUtf8(info.caption);
    cell["type"] = ItemTypeWord(info.type);

    const bool isKos = info.type == ThumbObjectType::Kos;
    // The selection belongs to the grid's record, not to the item. Without a record it is null,
    // which WriteKosKeys turns into a null handle and empty texts.
    const auto gridSelection = m_record ? m_record->GetKeyObjectSelection() : nullptr;
    if (info.image) {
        Json::Value image(Json::objectValue);
        const odm::ImageInstanceKey& key = info.image->GetInstanceKey();
        image["SOPInstanceUID"] = key.uid;
        // Frame -1 means the key names no single frame, so both frame keys are left out. The type
        // is also left out when its kind has no word.
        if (key.frame != -1) {
            image["FrameID"] = Json::Int(key.frame);
            if (const char* word = views::FrameKindWord(key.kind))
                image["FrameType"] = word;
        }
        if (const std::int32_t representative = info.image->GetRepresentativeFrame(); representative != 0)
            image["RepresentativeFrameNumber"] = Json::Int(representative);
        WriteSeriesUids(image, info.image->GetSeries().get());
        if (const char* word = LoadStatusWord(info.loadStatus))
            image["OnDemandLoadStatus"] = word;
        if (isKos)
            WriteKosKeys(image, gridSelection);
        cell["image"] = image;
    } else if (info.virtualImage) {
        Json::Value image(Json::objectValue);
        image["SOPInstanceUID"] = info.virtualImage->GetSopInstanceUid();
        WriteSeriesUids(image, info.virtualImage->GetSeries().get());
        // A fixed word: no load status is read for a virtual image.
        image["OnDemandLoadStatus"] = "NotLoaded";
        if (isKos)
            WriteKosKeys(image, gridSelection);
        cell["image"] = image;
    } else {
        switch (info.type) {
        case ThumbObjectType::MPR:
            // Without a series the "mprSeries" key is missing altogether, whereas waveforms and
            // reports keep their object and fill it with empty strings.
            if (info.series) {
                Json::Value series(Json::objectValue);
                WriteSeriesUids(series, info.series.get());
                cell["mprSeries"] = series;
            }
            break;
        case ThumbObjectType::Waveform: {
            Json::Value series(Json::objectValue);
            series["SeriesInstanceUID"] = info.waveform ? info.waveform->GetSeriesInstanceUID() : std::string();
            series["StudyInstanceUID"] = info.waveform ? info.waveform->GetStudyInstanceUID() : std::string();
            cell["waveformSeries"] = series;
            break;
        }
        case ThumbObjectType::Kos: {
            Json::Value image(Json::objectValue);
            WriteKosKeys(image, gridSelection);
            cell["image"] = image;
            break;
        }
        case ThumbObjectType::Report: {
            Json::Value report(Json::objectValue);
            const auto object = info.report ? info.report->GetDicomObject() : nullptr;
            report["SOPInstanceUID"] = object ? object->GetSOPInstanceUID() : std::string();
            report["SeriesInstanceUID"] = info.report ? info.report->GetSeriesInstanceUID() : std::string();
            report["StudyInstanceUID"] = info.report ? info.report->GetStudyInstanceUID() : std::string();
            cell["report"] = report;
            break;
        }
        case ThumbObjectType::OtherObject: {
            Json::Value other(Json::objectValue);
            // The UIDs are read only after the data set has loaded. A null object or a failed load
            // gives three empty strings, and the && keeps a null object from being asked.
            const bool loaded = info.dicomObject && info.dicomObject->LoadDataset(false);
            other["SOPInstanceUID"] = loaded ? info.dicomObject->GetSOPInstanceUID() : std::string();
            other["SeriesInstanceUID"] = loaded ? info.dicomObject->GetSeriesInstanceUID() : std::string();
            other["StudyInstanceUID"] = loaded ? info.dicomObject->GetStudyInstanceUID() : std::string();
            cell["otherObject"] = other;
            break;
        }
        case ThumbObjectType::MissingObject: {
            Json::Value missing(Json::objectValue);
            missing["count"] = Json::UInt64(info.missingCount);
            cell["missing"] = missing;
            break;
        }
        default:
            break;
        }
    }
    // The range is tested first, so IsSelected is not asked about an index outside the grid.
    cell["selected"] = item >= 0 && item < GetItemCount() && IsSelected(item);

    ShownSlices slices;
    unsigned mask = ~0u;
    // Slices, mask and view come from one call and belong together. With a maximised view, the
    // mask drops kSliceSequence, so a cell whose slice has only that flag reads "Standard".
    IFrameView* view = GetActiveViewSlices(slices, mask);
    const odm::VirtualSlice imageSlice = info.image ? odm::VirtualSlice(info.image) : odm::VirtualSlice();
    // Without an image no slice is passed, and only the MPR and waveform tests against the active
    // view can then mark the cell as "Selected".
    cell["border"] = BorderWord(GetBorderFlags(info, info.image ? &imageSlice : nullptr, slices, mask, view));
    return cell;
}
