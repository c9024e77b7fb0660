// The probe's identity, its copy, its placement with the press and its move, and the records in
// which the views keep their readings of it.
#include "measurements/objects/CMeasurementProbe.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/CellValueRecords.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementCellValues.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"

#include <memory>
#include <utility>

namespace {

// A record's copy of its own: the values and the box are the copy's, not shared with the original.
MeasurementCellState CopyRecord(const MeasurementCellState& record)
{
    MeasurementCellState copy;
    copy.index = record.index;
    if (record.values != nullptr)
        copy.values = std::make_shared<MeasurementCellValues>(*record.values);
    if (record.label != nullptr)
        copy.label = std::make_shared<CMeasurementText>(*record.label);
    return copy;
}
}

CMeasurementProbe::CMeasurementProbe(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DPoint(std::move(owner), frames::PROBE)
{
    m_ownRecord.values = std::make_shared<MeasurementCellValues>();
}

CMeasurementProbe::CMeasurementProbe(const CMeasurementProbe& other)
    : CMeasurement2DPoint(other), m_readingCounter(other.m_readingCounter), m_ownRecord(CopyRecord(other.m_ownRecord))
{
}

CMeasurementProbe::~CMeasurementProbe() = default;

void CMeasurementProbe::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementProbe(*this));
}

std::int32_t CMeasurementProbe::BeginCreation(CBaseView* view)
{
    CMeasurement2DPoint::BeginCreation(view);
    // The manager begins a probe at the press: the point goes where the cursor is.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press)) {
        std::int32_t creation = 0;
        AddGroupAtScreen(press, view, creation);
    }
    std::int32_t point = 0;
    std::int32_t group = 0;
    GetLabelPoint(point, group);
    std::wstring text;
    if (const CMeasurementPointGroup* labelGroup = GetGroup(group))
        text = GetValueText(view, labelGroup->GetValues(), 0);
    SetHomeView(view);
    UpdateLabel(view, std::move(text));
    return 0;
}

bool CMeasurementProbe::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    // The reading the move makes is the probe's own value again.
    SetHomeView(view);
    return CMeasurement2DPoint::Drag(point, view, hitFlags);
}

void CMeasurementProbe::AdvanceReading()
{
    m_readingCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_readingCounter) + 1U);
    if (m_readingCounter == MeasurementCellState::kNotDrawn)
        m_readingCounter = 0;
}

std::int32_t CMeasurementProbe::IndexBehind() const
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_readingCounter) - 1U);
}

bool CMeasurementProbe::TakeHomeView(CBaseView* view)
{
    CBaseView* expected = view;
    return view != nullptr && m_homeView.compare_exchange_strong(expected, nullptr);
}

bool CMeasurementProbe::IsOnViewPlane(CBaseView* view) const
{
    return view != nullptr && view->GetTransversalId() == GetTransversalId();
}

MeasurementCellState* CMeasurementProbe::GetStatisticsRecord(CBaseView* view, bool create)
{
    std::int32_t point = 0;
    std::int32_t group = 0;
    GetLabelPoint(point, group);
    const auto newBox = [point] {
        return std::make_shared<CMeasurementText>(static_cast<std::uint32_t>(point), std::wstring(),
                                                  CMeasurementText::TEXT);
    };
    // A record unread (index -1) gets its box once: the counter's first reading index is -1 as
    // well, and a box made anew at every reading would lose where the user put it, and be freed
    // under a caller still drawing the one it was handed.
    if (view != nullptr && view->GetSegment() != nullptr) {
        MeasurementCellState* record = measurements::GetCellValueRecord(*this, view, create, m_readingCounter);
        if (record != nullptr && create && record->index == MeasurementCellState::kNotDrawn) {
            record->index = IndexBehind();
            if (record->label == nullptr)
                record->label = newBox();
        }
        return record;
    }
    if (m_ownRecord.label == nullptr)
        m_ownRecord.label = newBox();
    if (m_ownRecord.values == nullptr)
        m_ownRecord.values = std::make_shared<MeasurementCellValues>();
    m_ownRecord.index = IndexBehind();
    return &m_ownRecord;
}

CMeasurementText* CMeasurementProbe::GetValueLabel(CBaseView* view, bool create)
{
    MeasurementCellState* record = GetStatisticsRecord(view, create);
    return record != nullptr ? record->label.get() : nullptr;
}

bool CMeasurementProbe::HasValueLabel(CBaseView*)
{
    return GetTransversalId() == 0;
}

bool CMeasurementProbe::IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label)
{
    const MeasurementCellState* record = GetStatisticsRecord(view, false);
    return record != nullptr && record->label.get() == label && record->index == m_readingCounter;
}
