// The item lists of a study block's grids: the tests by which the block chooses grids, and the
// items and group ends of one grid (or of the mode's whole list) by the filter and display mode.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/manager/CMeasurementManager.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/StudyContainers.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/ThumbItemOrders.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <mutex>
#include <utility>

namespace {

// Either no record was asked for, or the grid shows that very record.
bool ShowsRecord(const CThmbStudyInfo::GridPtr& grid, const CThmbStudyInfo::RecordPtr& record)
{
    return record == nullptr ||
           (grid != nullptr && grid->GetGridInfo() != nullptr && grid->GetGridInfo()->EqualsRecord(record));
}

void AppendGroupEnd(const CThmbStudyInfo::ItemList& items, CThmbStudyInfo::GroupEnds& groupEnds)
{
    if (!items.empty())
        groupEnds.push_back(static_cast<int>(items.size()) - 1);
}

// The series' images in its current order, then its placeholders. When the series holds its own
// placeholders both are taken under its lock, so that an image replacing a placeholder meanwhile
// is not listed twice. A series whose placeholders a delegate series holds has its images taken
// under its own lock and the delegate's placeholders read after that lock is released, one after
// the other, so that two series locks are never held together.
void AppendSeriesItems(odm::SeriesBase_C& series, CThmbStudyInfo::ItemList& items)
{
    utility::intrusive_ptr<odm::ImageList_C> images;
    utility::intrusive_ptr<odm::VirtualImageList> placeholders;
    utility::intrusive_ptr<odm::SeriesBase_C> delegate;
    {
        std::lock_guard guard(series.GetLock());
        images = series.GetImageList();
        delegate = series.GetDelegate();
        if (delegate == nullptr)
            placeholders = series.GetVirtualImagesUnlocked();
    }
    if (delegate != nullptr)
        placeholders = delegate->GetVirtualImages(true);
    const std::size_t imageCount = images != nullptr ? images->size() : 0;
    const std::size_t placeholderCount = placeholders != nullptr ? placeholders->size() : 0;
    items.reserve(items.size() + imageCount + placeholderCount);
    if (images != nullptr) {
        for (const utility::intrusive_ptr<odm::Image>& image : *images)
            items.emplace_back(image);
    }
    if (placeholders != nullptr) {
        for (const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder : placeholders->GetItems())
            items.emplace_back(ThumbObject(placeholder));
    }
}

void AppendWaveformItems(Study_C& study, CThmbStudyInfo::ItemList& items)
{
    for (const utility::intrusive_ptr<IWaveform>& waveform : study.GetWaveforms().GetWaveFormList(true))
        items.emplace_back(waveform);
}

}

bool CThmbStudyInfo::IsGridOfKind(const GridPtr& grid, std::int32_t kind)
{
    return grid != nullptr && grid->HasKindAndSubKind(kind, CThumbGridInfo::kNoSubKind);
}

const CThmbStudyInfo::GridPredicate CThmbStudyInfo::isBaseType = [](const GridPtr& grid) {
    return IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid) || IsGridOfKind(grid, CThumbGridInfo::kWaveformsGrid) ||
           IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid);
};

const CThmbStudyInfo::GridPredicate CThmbStudyInfo::isSigType = [](const GridPtr& grid) {
    return grid != nullptr && (grid->HasSubKind(1) || grid->HasSubKind(2) || grid->HasSubKind(3));
};

const CThmbStudyInfo::GridPredicate CThmbStudyInfo::isAnnotations = [](const GridPtr& grid) {
    return IsGridOfKind(grid, CThumbGridInfo::kAnnotationsGrid);
};

CThmbStudyInfo::GridPredicate CThmbStudyInfo::AllModePredicate()
{
    return [](const GridPtr& grid) {
        return IsGridOfKind(grid, CThumbGridInfo::kAllImagesGrid) || IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid);
    };
}

CThmbStudyInfo::GridPredicate CThmbStudyInfo::BasePredicateFor(RecordPtr record)
{
    return [record = std::move(record)](const GridPtr& grid) { return isBaseType(grid) && ShowsRecord(grid, record); };
}

CThmbStudyInfo::GridPredicate CThmbStudyInfo::SignaturePredicateFor(RecordPtr record)
{
    return [record = std::move(record)](const GridPtr& grid) { return isSigType(grid) && ShowsRecord(grid, record); };
}

bool CThmbStudyInfo::IsAnnotationsFilterOn() const
{
    return m_annotationsFilter && m_signatureFilter == nullptr;
}

void CThmbStudyInfo::AppendAnnotatedItems(ItemList& items, GroupEnds& groupEnds)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return;
    // The print composer shows no reformations, so measurements on planes have no view there.
    const CGenericFrameWnd* frame = m_palette != nullptr ? m_palette->m_frame : nullptr;
    const bool listPlanes = frame == nullptr || frame->GetFrameKind() != frames::kDicomPrintFrameKind;
    CMeasurementManager::MeasurementList onPlanes;
    for (const GridPtr& grid : GridsWhere(isBaseType)) {
        const SeriesPtr series =
            IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid) ? grid->GetGridInfo()->GetSeries() : nullptr;
        if (series == nullptr)
            continue;
        // Every annotated image is a group of its own.
        if (const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList()) {
            for (const utility::intrusive_ptr<odm::Image>& image : *images) {
                if (image == nullptr || !manager->HasMeasurementsOfImage(image.get()))
                    continue;
                items.emplace_back(image);
                AppendGroupEnd(items, groupEnds);
            }
        }
        if (!listPlanes)
            continue;
        manager->CollectMeasurementsReferencing(series.get(), onPlanes);
        if (onPlanes.empty())
            continue;
        for (const CMeasurementManager::MeasurementPtr& measurement : onPlanes)
            items.emplace_back(ThumbObject(measurement));
        AppendGroupEnd(items, groupEnds);
    }
}

void CThmbStudyInfo::AppendKeyObjectItems(const GridPtr& grid, ItemList& items)
{
    const utility::intrusive_ptr<kos::ObjectSelection> selection = grid->GetGridInfo()->GetKeyObjectSelection();
    const utility::intrusive_ptr<kos::KeyObjectSelection> keyObjects = kos::KeyObjectSelection::From(selection);
    if (keyObjects == nullptr)
        return;
    const kos::KeyObjectSelection::SliceContainerPtr slices = kos::GetKeyObjectVirtualSlices(keyObjects, m_study);
    const std::size_t first = items.size();
    std::int32_t virtualImages = 0;
    KeyObjectItems(selection, SplicedList<odm::VirtualSlice>(slices->OwnElements()), items, virtualImages);
    thumbnails::SortThumbItems(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                               thumbnails::KeyObjectItemLess);
    // The closing item stands for the referenced objects that no slice shows.
    if (keyObjects->GetReferences().size() > static_cast<std::size_t>(virtualImages))
        items.emplace_back(selection, utility::intrusive_ptr<odm::Image>());
}

void CThmbStudyInfo::BuildItems(const GridPtr& grid, ItemList& items, GroupEnds& groupEnds)
{
    const std::int32_t mode = GetSeriesDisplayMode();
    const bool filterOn = IsAnnotationsFilterOn();
    if ((!filterOn && mode != kAllMode && grid == nullptr) || mode == kSignatureMode)
        return;
    // A preferred mode read from the settings may be none of the known ones; it shows no list.
    if (!filterOn && mode != kAllMode && mode != kTabbedMode && mode != kSeparatedMode)
        return;
    items.clear();
    groupEnds.clear();

    if (filterOn) {
        AppendAnnotatedItems(items, groupEnds);
        return;
    }

    const bool keyObjectGrid = IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid);
    if (mode == kAllMode && !keyObjectGrid) {
        for (const GridPtr& each : GridsWhere(isBaseType)) {
            if (IsGridOfKind(each, CThumbGridInfo::kSeriesGrid)) {
                if (const SeriesPtr series = each->GetGridInfo()->GetSeries()) {
                    const std::size_t first = items.size();
                    AppendSeriesItems(*series, items);
                    // Only this series' range: the groups of different series never mix.
                    thumbnails::SortSeriesItems(items.begin() + static_cast<std::ptrdiff_t>(first), items.end());
                }
            } else if (IsGridOfKind(each, CThumbGridInfo::kWaveformsGrid) && m_study != nullptr) {
                AppendWaveformItems(*m_study, items);
            }
            AppendGroupEnd(items, groupEnds);
        }
        return;
    }

    const CThumbGridInfo* record = grid != nullptr ? grid->GetGridInfo().get() : nullptr;
    if (keyObjectGrid) {
        AppendKeyObjectItems(grid, items);
    } else if (const SeriesPtr series = record != nullptr ? record->GetSeries() : nullptr) {
        AppendSeriesItems(*series, items);
        thumbnails::SortSeriesItems(items.begin(), items.end());
    } else if (IsGridOfKind(grid, CThumbGridInfo::kWaveformsGrid) && m_study != nullptr) {
        AppendWaveformItems(*m_study, items);
    }
    AppendGroupEnd(items, groupEnds);
}
