/*
 * Tests a candidate grid against one description. Each constructor fills the fields of one kind of
 * test, and Matches lets the first set field decide alone: when it does not fit, the later fields
 * are not tried.
 */
#include "thumbnails/model/GridMatch.h"

#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <utility>

GridMatch::GridMatch(utility::intrusive_ptr<CThumbGridInfo> record) : record(std::move(record)) {}

GridMatch::GridMatch(utility::intrusive_ptr<kos::ObjectSelection> selection)
    : keyObjects(std::move(selection)), kind(CThumbGridInfo::kKeyObjectGrid)
{
}

GridMatch::GridMatch(utility::intrusive_ptr<odm::SeriesBase_C> series, std::int32_t subKind)
    : series(std::move(series)), sub(subKind), kind(CThumbGridInfo::kSeriesGrid)
{
}

// Copying and releasing the counted pointers needs the full pointee types, which the header only
// forward-declares, so these members are defaulted here.
GridMatch::~GridMatch() = default;
GridMatch::GridMatch(const GridMatch&) = default;
GridMatch& GridMatch::operator=(const GridMatch&) = default;

bool GridMatch::Matches(const CThumbGrid* candidate) const
{
    if (candidate == nullptr)
        return false;
    if (grid != nullptr)
        return candidate == grid.get();
    // Null for a closed grid, hence the check before each use below.
    const utility::intrusive_ptr<CThumbGridInfo>& candidateRecord = candidate->GetGridInfo();
    if (series != nullptr)
        return candidateRecord != nullptr && candidateRecord->IsSeriesGrid(series, sub);
    // Only this test reads `kind`; `sub` also serves the series test.
    if (object != nullptr)
        return candidateRecord != nullptr && candidateRecord->IsObjectGrid(kind, sub, object);
    if (keyObjects != nullptr)
        return candidateRecord != nullptr && candidateRecord->IsKeyObjectGrid(keyObjects);
    if (record != nullptr)
        return candidateRecord != nullptr && *candidateRecord == *record;
    if (window != nullptr)
        return candidate->GetSafeHwnd() == window;
    return false;
}
