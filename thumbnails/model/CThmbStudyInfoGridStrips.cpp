// A grid's header strip and label: their texts, extent and drawing.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/SeriesBase_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/LoadCountedWord.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>

namespace {

// The series label of the grids: modality, number with sub-number, and "#index" without one.
constexpr std::uint32_t kSeriesLabelFlags = 15;

std::wstring CountedLine(std::uint64_t count, UINT wordId)
{
    // The counted word only needs to know whether the count is one, a few or many.
    const auto formCount =
        static_cast<std::int32_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::int32_t>::max()));
    return std::to_wstring(count) + L" " + thumbnails::LoadCountedWord(wordId, formCount);
}

std::wstring KeyObjectDescription(const CThumbGridInfo::SelectionPtr& selection)
{
    // Only key object selections carry a description text.
    const auto keyObjects = kos::KeyObjectSelection::From(selection);
    if (keyObjects == nullptr)
        return {};
    std::lock_guard guard(keyObjects->GetLock());
    return keyObjects->GetDescription();
}

std::wstring SeriesDescription(const CThumbGridInfo::SeriesPtr& series)
{
    return series != nullptr ? series->GetSeriesDescription() : std::wstring();
}

}

void CThmbStudyInfo::GetGridHeaderLines(const GridPtr& grid, std::wstring& first, std::wstring& second) const
{
    first.clear();
    second.clear();
    if (grid == nullptr || grid->GetGridInfo() == nullptr || IsAnnotationsFilterOn())
        return;
    const CThumbGridInfo& record = *grid->GetGridInfo();
    const std::int32_t kind = record.GetKind();
    if (kind != CThumbGridInfo::kKeyObjectGrid && GetSeriesDisplayMode() == kAllMode && !KeyObjectsFirst())
        return;

    const std::uint64_t shown = grid->GetShownItemCount();
    switch (kind) {
    case CThumbGridInfo::kWaveformsGrid:
        first = CountedLine(shown, IDS_DCMPQ_WAVEFORMS);
        break;
    case CThumbGridInfo::kReportsGrid:
        first = CountedLine(shown, IDS_DCMPQ_REPORTS);
        break;
    case CThumbGridInfo::kOtherObjectsGrid:
        first = CountedLine(shown, IDS_DCMPQ_OTHER_OBJECTS);
        break;
    case CThumbGridInfo::kMissingObjectsGrid:
        // A grid without items reads the empty item, whose missing count is 0.
        first = CountedLine(grid->GetItem(0).GetObject().GetMissingCount(), IDS_DCMPQ_MISSING_OBJECTS);
        break;
    case CThumbGridInfo::kSeriesGrid:
        if (record.GetSubKind() == CThumbGridInfo::kNoSubKind) {
            first = CountedLine(shown, IDS_DCMPQ_IMAGES);
        } else {
            const auto series = record.GetSeries();
            first = odm::SeriesBase_C::FormatLabel(series.get(), kSeriesLabelFlags, L" ");
        }
        break;
    default:
        first = CountedLine(shown, IDS_DCMPQ_IMAGES);
        break;
    }

    switch (kind) {
    case CThumbGridInfo::kSeriesGrid:
        second = SeriesDescription(record.GetSeries());
        break;
    case CThumbGridInfo::kKeyObjectGrid:
        second = KeyObjectDescription(record.GetKeyObjectSelection());
        break;
    case CThumbGridInfo::kAllImagesGrid:
        second = LoadResourceStringPart(IDS_ALLIMAGES, -1);
        break;
    default:
        break;
    }
}

std::int32_t CThmbStudyInfo::GetGridHeaderHeight(const GridPtr& grid) const
{
    if (IsAnnotationsFilterOn() || grid == nullptr || grid->GetGridInfo() == nullptr)
        return 0;
    const CThumbGridInfo& record = *grid->GetGridInfo();
    const std::int32_t kind = record.GetKind();
    if (kind == 0)
        return 0;
    const bool keyObjectsFirst = KeyObjectsFirst();
    if (kind != CThumbGridInfo::kKeyObjectGrid && GetSeriesDisplayMode() == kAllMode && !keyObjectsFirst)
        return 0;

    bool twoLines = false;
    switch (kind) {
    case CThumbGridInfo::kSeriesGrid:
        twoLines = !SeriesDescription(record.GetSeries()).empty();
        break;
    case CThumbGridInfo::kKeyObjectGrid:
        twoLines = !KeyObjectDescription(record.GetKeyObjectSelection()).empty();
        break;
    case CThumbGridInfo::kAllImagesGrid:
        twoLines = keyObjectsFirst;
        break;
    default:
        break;
    }
    return m_lineHeight + 4 + (twoLines ? m_lineHeight : 0);
}

void CThmbStudyInfo::DrawGridHeader(CDC&, const GridPtr&, const RECT&, std::int32_t, CFont*, POINT) {}
void CThmbStudyInfo::DrawGridLabel(CDC&, const GridPtr&, const RECT&, CFont*, CFont*, POINT) {}
