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

bool CMeasurement::PrepareForView(CBaseView*, std::int32_t)
{
    return false;
}

HRESULT CMeasurement::SaveToItem(DcmItem&, dcmcs::ConvertUTF16xToIR<wchar_t>&)
{
    return E_FAIL;
}

void CMeasurement::LoadFromItem(std::int32_t& status, DcmItem&, dcmcs::ConvertIRToUTF16x<wchar_t>&)
{
    status = kMeasurementUnrecognised;
}

std::int32_t CMeasurement::Relink()
{
    return m_linkState;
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

std::int32_t CMeasurement::BeginCreation(CBaseView*)
{
    m_storageMode = kStorageUndecided;
    m_labelOutdated = false;
    m_sectionValuesOutdated = false;
    m_recomputePending = false;
    m_hasOwnCalibration = false;
    m_hotLabel = nullptr;
    m_hotLabelGroup = -1;
    m_loaded = false;
    m_linkState = kMeasurementLinked;
    return 0;
}

std::int32_t CMeasurement::AddPoint(const zolib::Point3&, CBaseView*, std::int32_t,
                                    const utility::intrusive_ptr<odm::Image>&, const zolib::Plane&)
{
    return -1;
}

std::int32_t CMeasurement::AddPointAtScreen(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::AddGroup(std::unique_ptr<CMeasurementPointGroup> group)
{
    m_groups.push_back(std::move(group));
    return static_cast<std::int32_t>(m_groups.size()) - 1;
}

std::int32_t CMeasurement::AddGroupAtScreen(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::CreateGroup(const zolib::Point3&, CBaseView*, std::int32_t)
{
    return 0;
}

std::int32_t CMeasurement::AddPointOnClick(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::MovePoint(std::int32_t, std::int32_t, POINT, CBaseView*)
{
    return -1;
}

bool CMeasurement::GetPointByIndex(std::int32_t globalIndex, CBaseView* view, zolib::Point3& point, std::int32_t flags)
{
    std::int32_t first = 0;
    for (std::int32_t group = 0; group < GetGroupCount(); ++group) {
        const std::int32_t count = m_groups[static_cast<std::size_t>(group)]->GetPointCount();
        if (globalIndex >= first && globalIndex < first + count)
            return GetPoint(globalIndex - first, group, view, point, flags);
        first += count;
    }
    return false;
}

bool CMeasurement::GetScreenPointByIndex(std::int32_t globalIndex, CBaseView* view, POINT& point, std::int32_t flags)
{
    std::int32_t first = 0;
    for (std::int32_t group = 0; group < GetGroupCount(); ++group) {
        const std::int32_t count = m_groups[static_cast<std::size_t>(group)]->GetPointCount();
        if (globalIndex >= first && globalIndex < first + count)
            return GetScreenPoint(globalIndex - first, group, view, point, flags);
        first += count;
    }
    return false;
}

bool CMeasurement::GetImagePoint(std::int32_t, std::int32_t, CBaseView*, zolib::Point2&)
{
    return false;
}

bool CMeasurement::GetPoint(std::int32_t, std::int32_t, CBaseView*, zolib::Point3&, std::int32_t)
{
    return false;
}

bool CMeasurement::GetScreenPoint(std::int32_t, std::int32_t, CBaseView*, POINT&, std::int32_t)
{
    return false;
}

bool CMeasurement::GetPointDefault(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                                   std::int32_t flags)
{
    return GetPoint(point, group, view, out, flags & ~1);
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

std::int32_t CMeasurement::GetVisiblePointsOnTransversal(std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::GetVisiblePointsOnSection(const CSection*, double, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::GetVisiblePointsOnImage(const odm::Image*, std::int32_t, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::GetVisiblePoints(CBaseView*, std::int32_t)
{
    return -1;
}

HRESULT CMeasurement::Draw(CDC&, CBaseView*, std::int32_t)
{
    return 0;
}

void CMeasurement::DrawExtra(CDC&, CBaseView*, std::int32_t) {}

void CMeasurement::DrawEditMarks(CDC&, CBaseView*, std::int32_t) {}

void CMeasurement::OnLinkedViewUpdate(CBaseView*, std::intptr_t) {}

bool CMeasurement::HitTest(POINT, CBaseView*, bool& changed, std::int32_t&)
{
    changed = false;
    return false;
}

bool CMeasurement::Drag(POINT, CBaseView*, std::int32_t&)
{
    return false;
}

bool CMeasurement::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    bool changed = false;
    HitTest(point, view, changed, hitFlags);
    return changed;
}

void CMeasurement::GetHitFlags(std::int32_t& out, CBaseView*, std::int32_t hitFlags)
{
    out = hitFlags != 0 && (hitFlags & 0x1000) == 0 ? 64 : 0;
}

void CMeasurement::OnCreationStep(CBaseView*, std::int32_t, std::int32_t& code)
{
    code = 16;
}

void CMeasurement::OnImageChanged(CBaseView*, const utility::intrusive_ptr<odm::Image>&, std::int32_t,
                                  std::int32_t& code)
{
    code = 0;
}

void CMeasurement::OnFrameChanged(CBaseView*, std::int32_t, std::int32_t) {}

void CMeasurement::ReplaceImage(const odm::Image*, const utility::intrusive_ptr<odm::Image>&) {}

void CMeasurement::OnSectionStep(CBaseView*, std::int32_t flags, std::int32_t& code)
{
    code = (flags & 0x1000) != 0 ? 0 : 16;
}

void CMeasurement::OnPlaneChanged(CBaseView*, const zolib::Plane&, std::int32_t, std::int32_t& code)
{
    code = 512;
}

bool CMeasurement::GetLabelAnchor(CBaseView*, zolib::Point3&, std::int32_t)
{
    return false;
}

double CMeasurement::GetCalibrationLength(CBaseView*, std::int32_t)
{
    return 0.0;
}

void CMeasurement::OnCalibrationChanged(double, CBaseView*, std::int32_t) {}

std::pair<CMeasurementText*, std::int32_t> CMeasurement::HitTestLabel(POINT, CBaseView*, std::int32_t)
{
    return {nullptr, -1};
}

void CMeasurement::SetHotPoint(std::int32_t index, std::int32_t hitFlags, std::int32_t)
{
    m_hotPoint = index;
    SnapshotPoints(hitFlags);
}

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

void CMeasurement::SetOwnCalibration(double spacingX, double spacingY, CBaseView*, std::int32_t)
{
    m_ownSpacingX = spacingX;
    m_ownSpacingY = spacingY;
    m_hasOwnCalibration = true;
    m_recomputePending = true;
}

HCURSOR CMeasurement::GetHoverCursor(CBaseView*, HINSTANCE, std::int32_t)
{
    return nullptr;
}

HCURSOR CMeasurement::GetMoveCursor(CBaseView*, HINSTANCE, std::int32_t)
{
    return nullptr;
}

void CMeasurement::DragLabel(POINT, CBaseView*) {}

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

bool CMeasurement::IsShownOnView(CBaseView*)
{
    return false;
}

bool CMeasurement::IsShownOnImageView(CBaseView*, const odm::Image*)
{
    return false;
}

bool CMeasurement::IsShownOnSectionView(CBaseView*)
{
    return false;
}

void CMeasurement::SnapshotPoints(std::int32_t)
{
    m_snapshot.clear();
    std::int32_t index = 0;
    for (const auto& group : m_groups) {
        for (std::int32_t i = 0; i < group->GetPointCount(); ++i)
            m_snapshot.push_back({index++, group->GetPoint(i)});
    }
}

void CMeasurement::RestorePoints()
{
    for (const SnapshotPoint& snapshot : m_snapshot) {
        std::int32_t first = 0;
        for (const auto& group : m_groups) {
            const std::int32_t count = group->GetPointCount();
            if (snapshot.index >= first && snapshot.index < first + count) {
                group->SetPoint(snapshot.index - first, snapshot.point);
                break;
            }
            first += count;
        }
    }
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
