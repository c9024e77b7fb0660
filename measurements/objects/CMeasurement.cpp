#include "measurements/objects/CMeasurement.h"

#include "core/dicomtext/GenerateUid.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/MeasurementContainerMutex.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"

#include <dcmtk/dcmdata/dcitem.h>

namespace {

// The root every measurement UID is made under.
constexpr const char* kMeasurementUidRoot = "1.3.6.1.4.1.32473.2.5.4";

std::wstring WidenAscii(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace

CMeasurement::CMeasurement(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : m_owner(std::move(owner)),
      m_type(type),
      m_uid(WidenAscii(GenerateUid(kMeasurementUidRoot))),
      m_settings(std::make_unique<CMeasurementSettings>(type, nullptr))
{
}

CMeasurement::CMeasurement(const CMeasurement& other)
    : counted_base<CMeasurement>(),
      m_owner(other.m_owner),
      m_type(other.m_type),
      m_locked(other.m_locked),
      m_uid(other.m_uid),
      m_linkState(other.m_linkState),
      m_transversalId(other.m_transversalId),
      m_recomputePending(other.m_recomputePending),
      m_hasOwnCalibration(other.m_hasOwnCalibration),
      m_ownSpacingX(other.m_ownSpacingX),
      m_ownSpacingY(other.m_ownSpacingY),
      m_settings(std::make_unique<CMeasurementSettings>(*other.m_settings)),
      m_storageMode(other.m_storageMode),
      m_auxiliaryPoints1(other.m_auxiliaryPoints1),
      m_auxiliaryPoints2(other.m_auxiliaryPoints2),
      m_snapshot(other.m_snapshot),
      m_dragAnchor(other.m_dragAnchor),
      m_hotPoint(other.m_hotPoint),
      m_loaded(other.m_loaded)
{
    m_groups.reserve(other.m_groups.size());
    for (const auto& group : other.m_groups)
        m_groups.push_back(std::make_unique<CMeasurementPointGroup>(*group));
}

CMeasurement::~CMeasurement() = default;

void CMeasurement::SetContainerMutex(utility::intrusive_ptr<Measurement::MeasurementContainerMutex> mutex)
{
    m_containerLock = std::move(mutex);
}

// --- Virtual operations ------------------------------------------------------------------------

HRESULT CMeasurement::SaveToItem(DcmItem&, dcmcs::ConvertUTF16xToIR<wchar_t>&)
{
    return E_FAIL;
}

void CMeasurement::LoadFromItem(std::int32_t& status, DcmItem&, dcmcs::ConvertIRToUTF16x<wchar_t>&)
{
    status = kMeasurementUnrecognised;
}

bool CMeasurement::IsLocked() const
{
    return m_locked;
}

void CMeasurement::Lock()
{
    m_locked = true;
}

void CMeasurement::Unlock()
{
    m_locked = false;
}

bool CMeasurement::IsOnSeries(const odm::SeriesBase_C* series)
{
    if (series == nullptr)
        return false;
    for (const auto& group : m_groups) {
        if (group->GetSeries().get() == series)
            return true;
    }
    return false;
}

bool CMeasurement::ReferencesDataObject(const void*)
{
    return false;
}

void CMeasurement::OnLinkedViewUpdate(CBaseView*, std::intptr_t) {}

double CMeasurement::GetCalibrationLength(CBaseView*, std::int32_t)
{
    return 0.0;
}

void CMeasurement::OnCalibrationChanged(double, CBaseView*, std::int32_t) {}

MeasurementValueMap* CMeasurement::GetCellValues(CBaseView*)
{
    return nullptr;
}

MeasurementValueMap* CMeasurement::GetValues(CBaseView*, std::int32_t)
{
    return nullptr;
}

CMeasurementText* CMeasurement::GetValueLabel(CBaseView*, bool)
{
    return nullptr;
}

bool CMeasurement::HasValueLabel(CBaseView*)
{
    return false;
}

bool CMeasurement::IsValueLabelCurrent(const CMeasurementText*)
{
    return false;
}

bool CMeasurement::UpdateValueLabel(CBaseView*, std::int32_t)
{
    return false;
}

bool CMeasurement::ReservedSlot()
{
    return false;
}

bool CMeasurement::UpdateValues(CBaseView*, bool, std::int32_t)
{
    return true;
}

bool CMeasurement::GetValueText(std::wstring&, std::int32_t, std::int32_t)
{
    return false;
}

bool CMeasurement::IntersectRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurement::EnclosesRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurement::CollectSegments(CBaseView*, std::int32_t, std::int32_t, std::vector<Segment>&, std::int32_t)
{
    return false;
}

bool CMeasurement::GetScreenPolyline(CBaseView*, std::int32_t, std::int32_t, std::vector<zolib::Point2>&, std::int32_t)
{
    return false;
}

zolib::Point2 CMeasurement::GetPointAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t, std::int32_t)
{
    return {};
}

zolib::Point2 CMeasurement::GetRatioAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t, std::int32_t)
{
    return {};
}

bool CMeasurement::AllowsFixedFont()
{
    return true;
}

// --- Point groups --------------------------------------------------------------------------------

CMeasurementPointGroup* CMeasurement::GetGroup(std::int32_t index) const
{
    if (index < 0 || index >= GetGroupCount())
        return nullptr;
    return m_groups[static_cast<std::size_t>(index)].get();
}

zolib::Plane CMeasurement::GetGroupPlane(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    return group != nullptr ? group->GetPlane() : zolib::Plane(1.0, 0.0, 0.0, 1e-10);
}

utility::intrusive_ptr<odm::SeriesBase_C> CMeasurement::GetGroupSeries(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    if (group == nullptr)
        return nullptr;
    return utility::downcast<odm::SeriesBase_C>(group->GetSeries());
}

utility::intrusive_ptr<odm::Image> CMeasurement::GetGroupImage(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    return group != nullptr ? group->GetImage() : nullptr;
}

std::int32_t CMeasurement::GetGroupFrame(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    return group != nullptr ? group->GetFrame() : 0;
}

std::int32_t CMeasurement::GetPointCount() const
{
    std::int32_t count = 0;
    for (const auto& group : m_groups)
        count += group->GetPointCount();
    return count;
}

bool CMeasurement::RecomputeValues(CBaseView* view, std::int32_t flags)
{
    m_labelOutdated = true;
    if (view != nullptr && HasValueLabel(view) &&
        (view->GetViewType() & measurements::kSectionViewTypeBits) == measurements::kSectionViewTypeBits)
        m_sectionValuesOutdated = true;
    return UpdateValues(view, true, flags);
}

bool CMeasurement::IsValueShown(std::int32_t index) const
{
    if (m_settings == nullptr || index < 0 || index >= static_cast<std::int32_t>(m_settings->GetSwitches().size()))
        return false;
    return m_settings->GetSwitches()[static_cast<std::size_t>(index)];
}
