#include "thumbnails/model/CThumbGridInfo.h"

#include "objectmodel/SeriesBase_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/Study_C.h"

#include <mutex>
#include <string>
#include <tuple>
#include <utility>

namespace {

// What the key object order compares of one selection, read under its lock at once so that a
// selection changed meanwhile is not compared half old, half new.
struct KeyObjectOrderValues {
    std::int32_t contentDate = -1;
    std::int32_t contentTime = -1;
    std::wstring description;
    std::wstring author;
    std::string sopInstanceUid;
};

KeyObjectOrderValues ReadKeyObjectOrderValues(const CThumbGridInfo::SelectionPtr& selection)
{
    KeyObjectOrderValues values;
    // A selection of another kind holds none of these and sorts as an empty key object selection.
    const auto keyObjects = kos::KeyObjectSelection::From(selection);
    if (keyObjects == nullptr)
        return values;
    std::lock_guard guard(keyObjects->GetLock());
    values.contentDate = keyObjects->GetContentDate();
    values.contentTime = keyObjects->GetContentTime();
    values.description = keyObjects->GetDescription();
    values.author = keyObjects->GetObserverName();
    values.sopInstanceUid = keyObjects->GetSOPInstanceUID();
    return values;
}

// Newest content first, then the texts and the UID ascending. Each selection is read under its
// own lock in turn: holding two selection locks at once could deadlock against another reader.
bool KeyObjectLess(const CThumbGridInfo::SelectionPtr& a, const CThumbGridInfo::SelectionPtr& b)
{
    const KeyObjectOrderValues first = ReadKeyObjectOrderValues(a);
    const KeyObjectOrderValues second = ReadKeyObjectOrderValues(b);
    return std::tie(second.contentDate, second.contentTime, first.description, first.author, first.sopInstanceUid) <
           std::tie(first.contentDate, first.contentTime, second.description, second.author, second.sopInstanceUid);
}

}

CThumbGridInfo::CThumbGridInfo(StudyPtr object, std::int32_t kind, std::int32_t subKind)
    : m_kind(kind), m_subKind(subKind), m_object(std::move(object))
{
}

CThumbGridInfo::~CThumbGridInfo() = default;

void CThumbGridInfo::SetSeries(SeriesPtr series)
{
    m_series = std::move(series);
}

void CThumbGridInfo::SetKeyObjectSelection(SelectionPtr selection)
{
    m_keyObjectSelection = std::move(selection);
}

CThumbGridInfo::SeriesPtr CThumbGridInfo::GetSeries() const
{
    // Only a series grid stands for its series; the series another kind of record holds (a
    // shown record's, for the order) is not what it shows.
    return m_kind == kSeriesGrid ? m_series : nullptr;
}

CThumbGridInfo::StudyPtr CThumbGridInfo::GetObject() const
{
    return m_object;
}

CThumbGridInfo::SelectionPtr CThumbGridInfo::GetKeyObjectSelection() const
{
    return m_keyObjectSelection;
}

bool operator==(const CThumbGridInfo& a, const CThumbGridInfo& b)
{
    if (a.m_kind != b.m_kind || a.m_subKind != b.m_subKind)
        return false;
    switch (a.m_kind) {
    case CThumbGridInfo::kSeriesGrid:
        return a.m_series == b.m_series;
    case CThumbGridInfo::kReportsGrid:
    case CThumbGridInfo::kWaveformsGrid:
    case CThumbGridInfo::kOtherObjectsGrid:
        return a.m_object == b.m_object;
    case CThumbGridInfo::kKeyObjectGrid:
        return a.m_keyObjectSelection == b.m_keyObjectSelection;
    case CThumbGridInfo::kMissingObjectsGrid:
        return true;
    default:
        return false;
    }
}

bool CThumbGridInfo::EqualsRecord(const RecordPtr& other) const
{
    return other != nullptr && *this == *other;
}

bool CThumbGridInfo::IsSeriesGrid(const SeriesPtr& series, std::int32_t subKind) const
{
    return m_kind == kSeriesGrid && m_subKind == subKind && m_series == series;
}

bool CThumbGridInfo::IsKeyObjectGrid(const SelectionPtr& selection) const
{
    return m_kind == kKeyObjectGrid && m_subKind == kNoSubKind && m_keyObjectSelection == selection;
}

bool CThumbGridInfo::IsObjectGrid(std::int32_t kind, std::int32_t subKind, const StudyPtr& object) const
{
    return m_kind == kind && m_subKind == subKind && m_object == object;
}

bool CThumbGridInfo::Less(const CThumbGridInfo& a, const CThumbGridInfo& b)
{
    if (a.m_subKind != b.m_subKind)
        return a.m_subKind < b.m_subKind;
    if (a.m_kind != b.m_kind) {
        if ((a.m_kind == kKeyObjectGrid || b.m_kind == kKeyObjectGrid) && Settings::GetThumbnailsKOTabFirst())
            return a.m_kind == kKeyObjectGrid;
        return a.m_kind < b.m_kind;
    }
    if (a.m_series != nullptr)
        return b.m_series == nullptr || odm::SeriesBase_C::LessForThumbnails(a.m_series, b.m_series);
    // The selection decides before the study: a key-object grid also names the study of its
    // block, and the grids of one block would otherwise never come into the key object order.
    if (a.m_keyObjectSelection != nullptr)
        return b.m_keyObjectSelection == nullptr || KeyObjectLess(a.m_keyObjectSelection, b.m_keyObjectSelection);
    if (a.m_object != nullptr)
        return b.m_object == nullptr || a.m_object->GetOpeningNumber() < b.m_object->GetOpeningNumber();
    return false;
}
